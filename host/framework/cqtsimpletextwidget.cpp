// CQTSimpleTextWidget: a plain-text QTextEdit that commits when the focus leaves it.
#include "cqtsimpletextwidget.h"

#include "cinspectordataelement.h"
#include "cinspectoreditblocker.h"
#include "cinspectorfocus.h"
#include "cinspectorstyle.h"
#include "cinspectorundopassthrough.h"
#include "cqtinspectorview.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QSignalBlocker>
#include <QTextCursor>

#include <algorithm>

// Lines shown before the field scrolls.
static const int kVisibleLines = 4;

CQTSimpleTextWidget::CQTSimpleTextWidget()
{
    setAcceptRichText(false);
    // Tab moves to the next row; the view keeps row order.
    setTabChangesFocus(true);
    setFocusPolicy(Qt::ClickFocus);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A one-line text is about as high as a value field.
    document()->setDocumentMargin(2);
    connect(this, &QTextEdit::textChanged, this, [this]() { FollowTextHeight(); });
    // With nothing typed, Ctrl+Z belongs to the graph's history.
    CInspectorUndoPassThrough::Install(this);
}

CQTSimpleTextWidget::~CQTSimpleTextWidget() = default;

static QString ElementText(CInspectorDataWidget* widget)
{
    auto* provider = dynamic_cast<ISimpleDataProvider*>(widget->GetDataElement());
    return provider ? QString::fromStdString(provider->GetDataAsString()) : QString();
}

void CQTSimpleTextWidget::ShowText(const QString& text)
{
    m_Shown = text;
    if (toPlainText() != text) {
        const QSignalBlocker blocker(this);
        setPlainText(text);
        FollowTextHeight();
    }
    document()->setModified(false);
}

void CQTSimpleTextWidget::SetReadOnlyState(bool readOnly)
{
    if (readOnly == isReadOnly())
        return;
    setReadOnly(readOnly);
    // A read-only field shows the window colour behind its text, like the other fields.
    viewport()->setBackgroundRole(readOnly ? QPalette::Window : QPalette::Base);
    viewport()->update();
}

void CQTSimpleTextWidget::InitFromElement()
{
    CInspectorDataElement* element = GetDataElement();
    SetReadOnlyState(element && element->IsReadOnly());
    ShowText(ElementText(this));
}

const char* CQTSimpleTextWidget::GetType()
{
    return "qt.simpletext";
}

void CQTSimpleTextWidget::StartEditing()
{
    CInspectorFocus::RevealFarRows(this);
    setFocus(Qt::OtherFocusReason);
    moveCursor(QTextCursor::End);
}

void CQTSimpleTextWidget::EnterText(const QString& text)
{
    if (isReadOnly() || !isEnabled())
        return;
    setPlainText(text);
    Commit();
}

void CQTSimpleTextWidget::OnValueChange(sValueChangeInfo* info)
{
    SetReadOnlyState(info ? info->m_bReadOnly : (GetDataElement() && GetDataElement()->IsReadOnly()));
    // Text the user is typing stays; an untouched field follows the element.
    if (!document()->isModified())
        ShowText(ElementText(this));
    else
        m_Shown = ElementText(this);
}

int CQTSimpleTextWidget::LinesAt(int width) const
{
    const QString text = toPlainText();
    if (text.isEmpty())
        return 1;
    const int margins = static_cast<int>(document()->documentMargin() * 2) + 2 * frameWidth();
    const int textWidth = std::max(1, width - margins);
    const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, textWidth, 1 << 20),
                                                    Qt::TextWordWrap | Qt::TextWrapAnywhere, text);
    const int spacing = std::max(1, fontMetrics().lineSpacing());
    // Rounded: the bounds may take a pixel or two beyond whole lines.
    int lines = (bounds.height() + spacing / 2) / spacing;
    // A last line break starts a line that the bounds leave out.
    if (text.endsWith(QLatin1Char('\n')))
        ++lines;
    return std::clamp(lines, 1, kVisibleLines);
}

int CQTSimpleTextWidget::GetRequiredHeight(int width)
{
    m_Lines = LinesAt(width);
    const int margins = static_cast<int>(document()->documentMargin() * 2);
    return fontMetrics().lineSpacing() * m_Lines + margins + 2 * frameWidth();
}

void CQTSimpleTextWidget::FollowTextHeight()
{
    if (LinesAt(width()) == m_Lines)
        return;
    if (auto* view = qobject_cast<CQTInspectorView*>(CQTInspectorView::TreeParent(this)))
        view->DirtyView();
}

std::string CQTSimpleTextWidget::GetDataAsString()
{
    return toPlainText().toStdString();
}

bool CQTSimpleTextWidget::EnterValue(const std::string& text)
{
    if (isReadOnly())
        return false;
    setPlainText(QString::fromStdString(text));
    Commit();
    return true;
}

void CQTSimpleTextWidget::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    const bool fromRow = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::OtherFocusReason || reason == Qt::ShortcutFocusReason;
    if (fromRow && !document()->isModified())
        moveCursor(QTextCursor::End);
}

void CQTSimpleTextWidget::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    // A context menu or a switch to another window leaves the edit going.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    Commit();
}

void CQTSimpleTextWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Back to the value the field showed before the edit.
        ShowText(m_Shown);
        moveCursor(QTextCursor::End);
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && (event->modifiers() & Qt::ControlModifier)) {
        Commit();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && event->modifiers() == Qt::NoModifier) {
        // Up on the first line and Down on the last go on to the row above or
        // below, as they do from any other row.
        QTextCursor cursor = textCursor();
        if (!cursor.movePosition(event->key() == Qt::Key_Up ? QTextCursor::Up : QTextCursor::Down)) {
            event->ignore();
            return;
        }
    }
    // Delete that would remove nothing of an unchanged text goes on to the
    // view: the row's Delete (its override's removal).
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier && !document()->isModified()
        && !textCursor().hasSelection() && textCursor().atEnd()) {
        event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

bool CQTSimpleTextWidget::event(QEvent* event)
{
    const bool handled = QTextEdit::event(event);
    if (event->type() == QEvent::Paint && frameWidth() > 0) {
        QPainter painter(this);
        CInspectorStyle::PaintEdge(painter, rect(), palette(), hasFocus());
    }
    return handled;
}

void CQTSimpleTextWidget::FinishValueEdit(bool accept)
{
    if (accept) {
        Commit();
        return;
    }
    ShowText(m_Shown);
}

bool CQTSimpleTextWidget::HasPendingEntry() const
{
    return !isReadOnly() && toPlainText() != m_Shown;
}

void CQTSimpleTextWidget::Commit()
{
    if (isReadOnly() || CInspectorEditBlocker::IsBlocking())
        return;
    const QString text = toPlainText();
    // Committed, whether or not it changed: from now on the field follows the element again.
    document()->setModified(false);
    if (text == m_Shown)
        return;
    m_Shown = text;
    // The edit becomes a step of the graph's history: Ctrl+Z undoes it there.
    document()->clearUndoRedoStacks();
    CInspectorDataElement* element = GetDataElement();
    if (!element)
        return;
    // The element may refill the inspector and so delete this widget.
    QPointer<CQTSimpleTextWidget> self(this);
    element->OnCtrlValueChange(this);
    if (self && self->GetDataElement() == element)
        element->OnEndEditing(this, CInspectorDataElement::eEndEditAccept);
}
