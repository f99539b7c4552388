// CQTSimpleTextWidget: a painted multi-line text field and its on-demand in-place QTextEdit.
#include "cqtsimpletextwidget.h"

#include "cinspectorrowparent.h"
#include "cinspectoraccessible.h"
#include "cinspectordataelement.h"
#include "cinspectorfocus.h"
#include "cinspectorstyle.h"
#include "cinspectortextlines.h"
#include "cqtinspectorview.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolTip>

#include <algorithm>

namespace {

// Texts up to this size are also kept as the provider gave them, so that a
// refresh of an unchanged text converts nothing; longer ones are not kept twice.
const std::size_t kKeptTextSize = 64 * 1024;
// Space between the editor's frame and its text, as the painted text has it.
const int kTextMargin = 2;

bool IsPlain(const QKeyEvent* event)
{
    return !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

CQTSimpleTextWidget::CQTSimpleTextWidget()
    : QWidget(CInspectorRowParent::Get())
{
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // The text field fills the value column, as a QTextEdit would.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    CInspectorAccessible::Install();
}

CQTSimpleTextWidget::~CQTSimpleTextWidget()
{
    // The editor is a child and goes with us; it must not report on its way out.
    if (m_pEditor)
        m_pEditor->removeEventFilter(this);
}

void CQTSimpleTextWidget::SetDataElement(CInspectorDataElement* element)
{
    CInspectorDataWidget::SetDataElement(element);
    m_pProvider = dynamic_cast<ISimpleDataProvider*>(element);
    m_ProvidedText.clear();
    m_bProvidedKept = false;
}

void CQTSimpleTextWidget::ShowElementText()
{
    if (!m_pProvider) {
        SetShownText(QString());
        return;
    }
    std::string text = m_pProvider->GetDataAsString();
    if (m_bProvidedKept && text == m_ProvidedText)
        return;
    m_bProvidedKept = text.size() <= kKeptTextSize;
    SetShownText(QString::fromStdString(text));
    m_ProvidedText = m_bProvidedKept ? std::move(text) : std::string();
}

void CQTSimpleTextWidget::SetShownText(const QString& text)
{
    if (text == m_Text)
        return;
    const QString before = m_Text;
    m_Text = text;
    m_bMeasureValid = false;
    update();
    if (!m_pEditor)
        FollowTextHeight();
    CInspectorAccessible::NotifyShownText(this, before, m_Text);
}

void CQTSimpleTextWidget::SetReadOnlyState(bool readOnly)
{
    if (readOnly == m_bReadOnly)
        return;
    m_bReadOnly = readOnly;
    if (m_bReadOnly && m_pEditor)
        FinishValueEdit(false);
    update();
}

void CQTSimpleTextWidget::InitFromElement()
{
    CInspectorDataElement* element = GetDataElement();
    SetReadOnlyState(element && element->IsReadOnly());
    ShowElementText();
}

const char* CQTSimpleTextWidget::GetType()
{
    return "qt.simpletext";
}

void CQTSimpleTextWidget::StartEditing()
{
    CInspectorFocus::RevealFarRows(this);
    OpenEditor(nullptr);
}

bool CQTSimpleTextWidget::EnterValue(const std::string& text)
{
    const QString entered = QString::fromStdString(text);
    if (entered.size() > kLongestEditedText || m_Text.size() > kLongestEditedText) {
        // Too long for an editor: entered as it stands, with no editor between.
        CInspectorDataElement* element = GetDataElement();
        if (m_pEditor || !m_Edit.MayOpen(this, element, m_bReadOnly))
            return false;
        m_Edit.BeginDirect();
        Report(entered, true);
        return true;
    }
    StartEditing();
    QTextEdit* editor = m_pEditor;
    if (!editor)
        return false;
    editor->setPlainText(entered);
    FinishValueEdit(true);
    return true;
}

void CQTSimpleTextWidget::EnterText(const QString& text)
{
    if (m_bReadOnly || !isEnabled())
        return;
    EnterValue(text.toStdString());
}

void CQTSimpleTextWidget::OnValueChange(sValueChangeInfo* info)
{
    SetReadOnlyState(info ? info->m_bReadOnly : (GetDataElement() && GetDataElement()->IsReadOnly()));
    ShowElementText();
    // An editor nothing was typed into yet follows the element too.
    if (m_pEditor && !m_pEditor->document()->isModified() && m_pEditor->toPlainText() != m_Text) {
        const QSignalBlocker blocker(m_pEditor.data());
        m_pEditor->setPlainText(m_Text);
        m_pEditor->moveCursor(QTextCursor::End);
        FollowTextHeight();
    }
}

QString CQTSimpleTextWidget::GetText() const
{
    return m_pEditor ? m_pEditor->toPlainText() : m_Text;
}

int CQTSimpleTextWidget::TextInset() const
{
    return style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) + kTextMargin;
}

QRect CQTSimpleTextWidget::EditorRect() const
{
    const int frame = TextInset() - kTextMargin;
    return rect().adjusted(frame, frame, -frame, -frame);
}

int CQTSimpleTextWidget::LinesAt(int width, const QString& text) const
{
    return CInspectorTextLines::Count(text, font(), std::max(1, width - 2 * TextInset()), kVisibleLines);
}

int CQTSimpleTextWidget::GetRequiredHeight(int width)
{
    if (m_pEditor) {
        m_Lines = LinesAt(width, m_pEditor->toPlainText());
        m_bMeasureValid = false;
    } else if (!m_bMeasureValid || width != m_MeasuredWidth) {
        m_Lines = LinesAt(width, m_Text);
        m_bMeasureValid = true;
    }
    m_MeasuredWidth = width;
    return fontMetrics().lineSpacing() * m_Lines + 2 * TextInset();
}

void CQTSimpleTextWidget::FollowTextHeight()
{
    // A row not laid out yet (a fill) gets its height from the layout to come.
    if (m_MeasuredWidth < 0 || LinesAt(m_MeasuredWidth, GetText()) == m_Lines)
        return;
    if (auto* view = qobject_cast<CQTInspectorView*>(CQTInspectorView::TreeParent(this)))
        view->DirtyView();
}

std::string CQTSimpleTextWidget::GetDataAsString()
{
    if (m_Edit.IsFinishing())
        return m_Edit.Committing().toStdString();
    return GetText().toStdString();
}

bool CQTSimpleTextWidget::OpenEditor(const QPoint* pos)
{
    if (m_pEditor) {
        m_pEditor->setFocus(Qt::OtherFocusReason);
        return true;
    }
    CInspectorDataElement* element = GetDataElement();
    if (!m_Edit.MayOpen(this, element, m_bReadOnly))
        return false;
    if (m_Text.size() > kLongestEditedText) {
        // A QTextEdit lays out a paragraph in time that grows with the square
        // of its length: a minute at a million characters. Such a text is
        // shown, copied and replaced whole (EnterValue), not edited here.
        QToolTip::showText(mapToGlobal(QPoint(0, height())), LongTextMessage(), this);
        return false;
    }
    auto* editor = new QTextEdit(this);
    editor->setAccessibleName(CInspectorAccessible::RowName(this));
    editor->setAcceptRichText(false);
    // Tab moves to the next row; the view keeps row order.
    editor->setTabChangesFocus(true);
    editor->setFrameShape(QFrame::NoFrame);
    editor->setLineWrapMode(QTextEdit::WidgetWidth);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->document()->setDocumentMargin(kTextMargin);
    editor->setGeometry(EditorRect());
    editor->setPlainText(m_Text);
    editor->document()->setModified(false);
    CInspectorInPlaceEditor::Attach(this, editor);
    connect(editor, &QTextEdit::textChanged, this, &CQTSimpleTextWidget::FollowTextHeight);
    m_pEditor = editor;
    m_Edit.Show(editor);
    if (pos)
        editor->setTextCursor(editor->cursorForPosition(editor->viewport()->mapFrom(this, *pos)));
    else
        editor->moveCursor(QTextCursor::End);
    update();
    return true;
}

void CQTSimpleTextWidget::FinishValueEdit(bool accept)
{
    if (!m_Edit.BeginFinish(this, m_pEditor))
        return;
    QTextEdit* editor = m_pEditor;
    m_pEditor = nullptr;
    const QString entered = editor->toPlainText();
    CInspectorInPlaceEditor::Close(this, editor);

    Report(entered, accept);
}

bool CQTSimpleTextWidget::HasPendingEntry() const
{
    return m_pEditor && !m_Edit.IsFinishing() && !m_bReadOnly && m_pEditor->toPlainText() != m_Text;
}

void CQTSimpleTextWidget::Report(const QString& entered, bool accept)
{
    CInspectorDataElement* element = GetDataElement();
    const bool report = CInspectorInPlaceEditor::Reports(accept, m_bReadOnly, entered, m_Text);
    if (report) {
        m_Edit.SetCommitting(entered);
        SetShownText(entered);
        m_bProvidedKept = false;
    }
    FollowTextHeight();
    update();
    m_Edit.Tell(this, this, element, report, accept);
}

QString CQTSimpleTextWidget::LongTextMessage() const
{
    return tr("This text has %1 characters, too many to edit here; Ctrl+C copies it.").arg(m_Text.size());
}

void CQTSimpleTextWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QPalette palette = CInspectorStyle::PaintFieldPanel(painter, this, m_bReadOnly);
    if (m_pEditor)
        return;
    const int inset = TextInset();
    const QRect textRect = rect().adjusted(inset, inset, -inset, -inset);
    painter.setPen(palette.color(QPalette::Text));
    CInspectorTextLines::Paint(painter, textRect, m_Text, font(), fontMetrics().lineSpacing());
}

void CQTSimpleTextWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    const QPoint pos = event->pos();
    if (!OpenEditor(&pos))
        setFocus(Qt::MouseFocusReason);
}

void CQTSimpleTextWidget::keyPressEvent(QKeyEvent* event)
{
    if (m_pEditor && !m_bForwarding) {
        // Keys sent to the row itself while it edits belong to the editor;
        // the ones the editor leaves go on to the view from here.
        m_bForwarding = true;
        QPointer<CQTSimpleTextWidget> self(this);
        QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                       static_cast<ushort>(event->count()));
        QCoreApplication::sendEvent(m_pEditor.data(), &copy);
        if (!self)
            return;
        m_bForwarding = false;
        if (copy.isAccepted()) {
            event->accept();
            return;
        }
    }
    if (m_pEditor) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (CInspectorInPlaceEditor::IsOpeningKey(event)) {
        event->accept();
        OpenEditor(nullptr);
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(m_Text);
        event->accept();
        return;
    }
    if (CInspectorInPlaceEditor::IsTypingKey(event) && !m_bReadOnly) {
        // Typing on the row starts an edit that adds to the end of the text.
        event->accept();
        if (OpenEditor(nullptr))
            QCoreApplication::sendEvent(m_pEditor.data(), event);
        return;
    }
    // Arrows and the rest go on to the view (row navigation).
    QWidget::keyPressEvent(event);
}

void CQTSimpleTextWidget::PassToView(QKeyEvent* key)
{
    // Sent to the row, not forwarded to the editor again: the row leaves it
    // to its parents, the view among them.
    m_bForwarding = true;
    QPointer<CQTSimpleTextWidget> self(this);
    QCoreApplication::sendEvent(this, key);
    if (self)
        m_bForwarding = false;
}

bool CQTSimpleTextWidget::EditorKey(QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        // Up on the first line and Down on the last go on to the row above or
        // below, as they do from any other row; the focus leaving commits.
        QTextCursor cursor = m_pEditor->textCursor();
        if (key->modifiers() != Qt::NoModifier
            || cursor.movePosition(key->key() == Qt::Key_Up ? QTextCursor::Up : QTextCursor::Down))
            return false;
        PassToView(key);
        return true;
    }
    case Qt::Key_Delete: {
        // Delete that would remove nothing of an unchanged text goes on to
        // the view: the row's Delete (its override's removal).
        const QTextCursor cursor = m_pEditor->textCursor();
        if (key->modifiers() != Qt::NoModifier || m_pEditor->document()->isModified() || cursor.hasSelection()
            || !cursor.atEnd())
            return false;
        QPointer<CQTSimpleTextWidget> self(this);
        FinishValueEdit(false);
        if (self)
            QCoreApplication::sendEvent(this, key);
        return true;
    }
    case Qt::Key_Escape:
        if (!IsPlain(key))
            return false;
        FinishValueEdit(false);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!(key->modifiers() & Qt::ControlModifier))
            return false; // a new line
        m_Edit.EndByAccept();
        FinishValueEdit(true);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            return false;
        const bool next = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        m_Edit.EndByAccept();
        QPointer<CQTSimpleTextWidget> self(this);
        FinishValueEdit(true);
        if (self)
            focusNextPrevChild(next);
        return true;
    }
    default:
        return false;
    }
}

bool CQTSimpleTextWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pEditor)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && EditorKey(static_cast<QKeyEvent*>(event)))
        return true;
    if (m_Edit.EndsByFocusOut(event))
        FinishValueEdit(true);
    return QWidget::eventFilter(watched, event);
}

void CQTSimpleTextWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_pEditor)
        m_pEditor->setGeometry(EditorRect());
}

void CQTSimpleTextWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_bMeasureValid = false;
    QWidget::changeEvent(event);
}

QSize CQTSimpleTextWidget::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 16,
                 fontMetrics().lineSpacing() + 2 * TextInset());
}
