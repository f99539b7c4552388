// CQTSimpleDataWidget: a painted value field and its on-demand in-place QLineEdit.
#include "cqtsimpledatawidget.h"

#include "cinspectorrowparent.h"
#include "cinspectoraccessible.h"
#include "cinspectordataelement.h"
#include "cinspectorentrypreview.h"
#include "cinspectorfocus.h"
#include "cinspectornumberstep.h"
#include "cinspectorstyle.h"
#include "csimpledataelement.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QStatusTipEvent>
#include <QToolTip>

CQTSimpleDataWidget::CQTSimpleDataWidget()
    : QWidget(CInspectorRowParent::Get())
{
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    CInspectorAccessible::Install();
}

CQTSimpleDataWidget::~CQTSimpleDataWidget()
{
    // The editor is a child and goes with us; it must not report on its way out.
    if (m_pEditor)
        m_pEditor->removeEventFilter(this);
}

void CQTSimpleDataWidget::SetDataElement(CInspectorDataElement* element)
{
    CInspectorDataWidget::SetDataElement(element);
    // A refresh of every row asks for the provider: the cross cast is done here, once.
    m_pProvider = dynamic_cast<ISimpleDataProvider*>(element);
    m_ProvidedText.clear();
    m_ProvidedQText.clear();
}

void CQTSimpleDataWidget::ShowElementText()
{
    if (!m_pProvider) {
        SetShownText(QString());
        return;
    }
    std::string text = m_pProvider->GetDataAsString();
    if (text != m_ProvidedText) {
        m_ProvidedText = std::move(text);
        m_ProvidedQText = QString::fromStdString(m_ProvidedText);
    }
    // Still compared: the field may show an entry the element did not take.
    SetShownText(m_ProvidedQText);
}

void CQTSimpleDataWidget::SetShownText(const QString& text, bool heard)
{
    if (text != m_Text) {
        m_Text = text;
        update();
    }
    if (!heard || text == m_HeardText)
        return;
    const QString before = m_HeardText;
    m_HeardText = text;
    CInspectorAccessible::NotifyShownText(this, before, text);
}

void CQTSimpleDataWidget::SetReadOnlyState(bool readOnly)
{
    if (readOnly == m_bReadOnly)
        return;
    m_bReadOnly = readOnly;
    if (m_bReadOnly && m_pEditor)
        FinishValueEdit(false);
    update();
}

void CQTSimpleDataWidget::OnEntryRefused(const std::string& reason)
{
    if (!m_bRefused)
        m_PlainDescription = accessibleDescription();
    m_bRefused = true;
    m_RefusalReason = QString::fromStdString(reason);
    const QString text = GetRefusalText();
    setAccessibleDescription(text);
    update();
    // Said where the user looks: the window's status bar, and beside the
    // field when the entry was just made there.
    QStatusTipEvent tip(text);
    QCoreApplication::sendEvent(this, &tip);
    if (hasFocus() && isVisible())
        QToolTip::showText(mapToGlobal(QPoint(0, height())), text, this, rect());
}

bool CQTSimpleDataWidget::HasPendingEntry() const
{
    return m_bRefused || (m_pEditor && !m_Edit.IsFinishing() && m_pEditor->text() != m_Text);
}

std::string CQTSimpleDataWidget::GetEntryRefusal() const
{
    return GetRefusalText().toStdString();
}

QString CQTSimpleDataWidget::GetRefusalText() const
{
    if (!m_bRefused)
        return QString();
    const QString entry = CInspectorStyle::SingleLine(m_Text);
    if (m_RefusalReason.isEmpty())
        return tr("\"%1\" was not taken").arg(entry);
    return tr("\"%1\" was not taken: %2").arg(entry, m_RefusalReason);
}

void CQTSimpleDataWidget::ClearRefusal()
{
    if (!m_bRefused)
        return;
    m_bRefused = false;
    m_RefusalReason.clear();
    setAccessibleDescription(m_PlainDescription);
    update();
    // The status bar no longer speaks of the entry.
    QStatusTipEvent tip{QString()};
    QCoreApplication::sendEvent(this, &tip);
}

void CQTSimpleDataWidget::RestoreElementValue()
{
    CInspectorDataElement* element = GetDataElement();
    QPointer<CQTSimpleDataWidget> self(this);
    if (element)
        element->UpdateData();
    if (!self)
        return;
    ClearRefusal();
    ShowElementText();
}

void CQTSimpleDataWidget::InitFromElement()
{
    ClearRefusal();
    CInspectorDataElement* element = GetDataElement();
    SetReadOnlyState(element && element->IsReadOnly());
    ShowElementText();
}

const char* CQTSimpleDataWidget::GetType()
{
    return "qt.simpledata";
}

void CQTSimpleDataWidget::StartEditing()
{
    CInspectorFocus::RevealFarRows(this);
    OpenEditor(QString(), true);
}

bool CQTSimpleDataWidget::EnterValue(const std::string& text)
{
    StartEditing();
    QLineEdit* editor = m_pEditor;
    if (!editor)
        return false;
    editor->setText(QString::fromStdString(text));
    FinishValueEdit(true);
    return true;
}

void CQTSimpleDataWidget::OnValueChange(sValueChangeInfo* info)
{
    SetReadOnlyState(info ? info->m_bReadOnly : (GetDataElement() && GetDataElement()->IsReadOnly()));
    ClearRefusal();
    // An open editor keeps what the user is typing; the field behind it
    // follows the element. An editor nobody typed in follows it too.
    const QString before = m_Text;
    ShowElementText();
    if (m_pEditor && !m_Edit.IsFinishing() && m_Text != before && m_pEditor->text() == before) {
        m_pEditor->setText(m_Text);
        m_pEditor->selectAll();
    }
}

int CQTSimpleDataWidget::GetRequiredHeight(int /*width*/)
{
    return CInspectorStyle::FieldHeight(this);
}

std::string CQTSimpleDataWidget::GetDataAsString()
{
    if (m_Edit.IsFinishing())
        return m_Edit.Committing().toStdString();
    if (m_pEditor)
        return m_pEditor->text().toStdString();
    return m_Text.toStdString();
}

void CQTSimpleDataWidget::OpenEditor(const QString& typed, bool selectAll)
{
    if (m_pEditor) {
        m_pEditor->setFocus(Qt::OtherFocusReason);
        return;
    }
    CInspectorDataElement* element = GetDataElement();
    if (!m_Edit.MayOpen(this, element, m_bReadOnly))
        return;
    auto* editor = new QLineEdit(this);
    editor->setAccessibleName(CInspectorAccessible::RowName(this));
    editor->setGeometry(rect());
    editor->setText(typed.isEmpty() ? m_Text : typed);
    if (typed.isEmpty() && selectAll)
        editor->selectAll();
    CInspectorInPlaceEditor::Attach(this, editor);
    m_pEditor = editor;
    m_StepShown.clear();
    connect(editor, &QLineEdit::textChanged, this, &CQTSimpleDataWidget::UpdateEntryPreview);
    UpdateEntryPreview();
    m_Edit.Show(editor);
}

QString CQTSimpleDataWidget::GetEntryPreview() const
{
    return m_pEditor ? m_EntryPreview : QString();
}

void CQTSimpleDataWidget::UpdateEntryPreview()
{
    if (!m_pEditor)
        return;
    auto* element = dynamic_cast<CSimpleDataElement*>(GetDataElement());
    const QString preview =
        element ? QString::fromStdString(element->PreviewEntry(m_pEditor->text().toStdString())) : QString();
    const bool changed = preview != m_EntryPreview;
    m_EntryPreview = preview;
    CInspectorEntryPreview::Show(m_pEditor, preview, CInspectorStyle::FieldTextRect(this).left());
    // A screen reader hears the new preview as the editor's description.
    if (changed && CInspectorAccessible::IsListening()) {
        QAccessibleEvent described(m_pEditor.data(), QAccessible::DescriptionChanged);
        CInspectorAccessible::Notify(&described);
    }
}

bool CQTSimpleDataWidget::StepEditor(int steps)
{
    if (!m_pEditor || m_Edit.IsFinishing())
        return false;
    // Steps count from the text the first of them found, with its step
    // size: n steps up and n down give that text back. Typing starts anew.
    if (m_pEditor->text() != m_StepShown) {
        m_StepStart = m_pEditor->text();
        m_StepCount = 0;
    }
    if (!CInspectorNumberStep::IsSteppable(m_StepStart))
        return false;
    const int count = m_StepCount + steps;
    const QString stepped = CInspectorNumberStep::Stepped(m_StepStart, count);
    if (stepped == m_StepStart && count != 0)
        return true; // past what the text can hold
    m_StepCount = count;
    m_StepShown = stepped;
    m_pEditor->setText(m_StepShown);
    m_pEditor->selectAll();
    return true;
}

// Up and Down step by one, Page Up and Page Down by ten; 0 for other keys.
static int StepsOfKey(const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::ShiftModifier))
        return 0;
    switch (key->key()) {
    case Qt::Key_Up:
        return 1;
    case Qt::Key_Down:
        return -1;
    case Qt::Key_PageUp:
        return 10;
    case Qt::Key_PageDown:
        return -10;
    default:
        return 0;
    }
}

void CQTSimpleDataWidget::FinishValueEdit(bool accept)
{
    // Nothing open, or already committing (Enter followed by its own focus-out).
    if (!m_Edit.BeginFinish(this, m_pEditor))
        return;
    QLineEdit* editor = m_pEditor;
    m_pEditor = nullptr;
    const QString entered = editor->text();
    CInspectorInPlaceEditor::Close(this, editor);

    CInspectorDataElement* element = GetDataElement();
    const bool report = CInspectorInPlaceEditor::Reports(accept, m_bReadOnly, entered, m_Text);
    if (report) {
        m_Edit.SetCommitting(entered);
        // The field shows the entry; an element that rejects it keeps it too
        // until its next refresh, which then repaints us.
        SetShownText(entered, false);
    }
    if (m_Edit.Tell(this, this, element, report, accept) && element)
        update();
}

bool CQTSimpleDataWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && m_bRefused) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), GetRefusalText(), this, rect());
        return true;
    }
    if (event->type() == QEvent::ToolTip && !m_pEditor && !toolTip().isEmpty()) {
        // A tooltip of the row's own (the values of a mixed row) shows as set.
        return QWidget::event(event);
    }
    if (event->type() == QEvent::ToolTip && !m_pEditor) {
        auto* help = static_cast<QHelpEvent*>(event);
        // The whole value as a tooltip, only when the field has to cut it.
        // Measured here rather than on every change: most values are never hovered.
        const QString line = CInspectorStyle::SingleLine(m_Text);
        const int available = CInspectorStyle::FieldTextRect(this).width();
        if (!line.isEmpty() && fontMetrics().horizontalAdvance(line) > available)
            QToolTip::showText(help->globalPos(), m_Text, this, rect());
        else
            event->ignore();
        return true;
    }
    return QWidget::event(event);
}

// A red frame inside the field, bright enough on dark bases and dark enough on light ones.
static void PaintRefusedFrame(QPainter& painter, const QWidget* widget)
{
    const bool darkBase = widget->palette().color(QPalette::Base).lightness() < 128;
    QPen pen(darkBase ? QColor(239, 83, 80) : QColor(198, 40, 40));
    pen.setWidth(2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(widget->rect()).adjusted(1, 1, -1, -1));
}

void CQTSimpleDataWidget::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    CInspectorStyle::PaintValueField(painter, this, m_Text, m_bReadOnly);
    if (m_bRefused)
        PaintRefusedFrame(painter, this);
}

void CQTSimpleDataWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    OpenEditor(QString(), true);
}

void CQTSimpleDataWidget::keyPressEvent(QKeyEvent* event)
{
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (CInspectorInPlaceEditor::IsOpeningKey(event)) {
        event->accept();
        OpenEditor(QString(), true);
        return;
    }
    if (event->key() == Qt::Key_Escape && plain && m_bRefused) {
        event->accept();
        RestoreElementValue();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        // A mixed field shows a placeholder, not a value: nothing to copy.
        CInspectorDataElement* element = GetDataElement();
        if (!element || !element->IsMixed())
            QApplication::clipboard()->setText(m_Text);
        event->accept();
        return;
    }
    if (CInspectorInPlaceEditor::IsTypingKey(event) && !m_bReadOnly) {
        // Typing on the field starts an edit that replaces the value.
        event->accept();
        OpenEditor(event->text(), false);
        return;
    }
    // Arrows and the rest go on to the view (row navigation).
    QWidget::keyPressEvent(event);
}

bool CQTSimpleDataWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_pEditor)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // A number in the editor steps like a spin box; the commit waits for
        // Enter or leaving, so any number of steps is one edit.
        if (const int steps = StepsOfKey(key)) {
            if (StepEditor(steps))
                return true;
        }
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            m_Edit.EndByAccept();
            FinishValueEdit(true);
            return true;
        case Qt::Key_Escape: {
            const bool refused = m_bRefused;
            QPointer<CQTSimpleDataWidget> self(this);
            FinishValueEdit(false);
            if (self && refused)
                RestoreElementValue();
            return true;
        }
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                break;
            const bool next = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
            m_Edit.EndByAccept();
            QPointer<CQTSimpleDataWidget> self(this);
            FinishValueEdit(true);
            if (self)
                focusNextPrevChild(next);
            return true;
        }
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // Leaving the line with the arrows commits, then moves (through the view).
            m_Edit.EndByAccept();
            QPointer<CQTSimpleDataWidget> self(this);
            FinishValueEdit(true);
            if (self)
                QCoreApplication::sendEvent(this, key);
            return true;
        }
        default:
            break;
        }
        break;
    }
    default:
        if (m_Edit.EndsByFocusOut(event))
            FinishValueEdit(true);
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void CQTSimpleDataWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_pEditor) {
        m_pEditor->setGeometry(rect());
        UpdateEntryPreview();
    }
}

QSize CQTSimpleDataWidget::sizeHint() const
{
    return QSize(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 16, CInspectorStyle::FieldHeight(this));
}
