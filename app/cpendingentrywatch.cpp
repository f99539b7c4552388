// CPendingEntryWatch: asks the focused row and the last pending row, after focus moves and text changes.
#include "cpendingentrywatch.h"

#include "iinplaceeditsink.h"

#include <QApplication>
#include <QEvent>
#include <QMetaMethod>
#include <QWidget>

namespace {

bool HasPendingEntry(QWidget* row)
{
    // A null row passes through the cast as null and counts as not pending, so callers can hand
    // over the result of RowOf unchecked.
    auto* sink = dynamic_cast<IInPlaceEditSink*>(row);
    return sink && sink->HasPendingEntry();
}

// The text-change signal of an editor (QLineEdit, QTextEdit, ...); invalid when it has none.
QMetaMethod TextChangedSignal(const QObject* editor)
{
    const QMetaObject* meta = editor->metaObject();
    int index = meta->indexOfSignal("textChanged(QString)");
    if (index < 0)
        index = meta->indexOfSignal("textChanged()");
    return index < 0 ? QMetaMethod() : meta->method(index);
}

} // namespace

CPendingEntryWatch::CPendingEntryWatch(QWidget* root, std::function<void()> changed, QObject* parent)
    : QObject(parent)
    , m_pRoot(root)
    , m_changed(std::move(changed))
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

CPendingEntryWatch::~CPendingEntryWatch() = default;

bool CPendingEntryWatch::IsPending() const
{
    // Both rows are asked because a refused entry can stay in its row after the focus has moved to
    // another one.
    return HasPendingEntry(RowOf(QApplication::focusWidget())) || HasPendingEntry(m_pPendingRow);
}

void CPendingEntryWatch::ScheduleCheck()
{
    if (m_bCheckQueued)
        return;
    m_bCheckQueued = true;
    // Queued, so that a burst of requests ends in one Check, run after the current event has been
    // handled.
    QMetaObject::invokeMethod(this, [this]() { Check(); }, Qt::QueuedConnection);
}

void CPendingEntryWatch::OnFocusChanged(QWidget* now)
{
    if (m_pEditor) {
        disconnect(m_pEditor, nullptr, this, nullptr);
        m_pEditor->removeEventFilter(this);
    }
    // The focused widget itself is watched, not the row around it, since the text signal and the
    // key presses come from there.
    m_pEditor = RowOf(now) ? now : nullptr;
    if (m_pEditor) {
        // A key on a row without an editor may end an entry too (Escape on a refused one).
        m_pEditor->installEventFilter(this);
        const QMetaMethod textChanged = TextChangedSignal(m_pEditor);
        // Looked up by its text signature, so ScheduleCheck must stay a slot without parameters;
        // the signal's QString argument is dropped.
        const QMetaMethod schedule = metaObject()->method(metaObject()->indexOfSlot("ScheduleCheck()"));
        if (textChanged.isValid())
            connect(m_pEditor, textChanged, this, schedule);
        connect(m_pEditor, &QObject::destroyed, this, &CPendingEntryWatch::ScheduleCheck);
    }
    ScheduleCheck();
}

bool CPendingEntryWatch::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the key before the editor does; only the queued check can tell what the key
    // did to the entry.
    if (watched == m_pEditor && event->type() == QEvent::KeyPress)
        ScheduleCheck();
    return QObject::eventFilter(watched, event);
}

void CPendingEntryWatch::Check()
{
    // Cleared first, so that a request made from m_changed queues another check.
    m_bCheckQueued = false;
    QWidget* focused = RowOf(QApplication::focusWidget());
    if (HasPendingEntry(focused) && focused != m_pPendingRow) {
        if (m_pPendingRow)
            disconnect(m_pPendingRow, &QObject::destroyed, this, &CPendingEntryWatch::ScheduleCheck);
        m_pPendingRow = focused;
        // A refill takes the row, and its entry, away.
        connect(m_pPendingRow, &QObject::destroyed, this, &CPendingEntryWatch::ScheduleCheck);
    } else if (m_pPendingRow && !HasPendingEntry(m_pPendingRow)) {
        disconnect(m_pPendingRow, &QObject::destroyed, this, &CPendingEntryWatch::ScheduleCheck);
        m_pPendingRow = nullptr;
    }
    const bool pending = IsPending();
    // Only a flip is reported: typing three letters into an unchanged row calls m_changed once, at
    // the first check that finds the entry pending.
    if (pending == m_bPending)
        return;
    m_bPending = pending;
    if (m_changed)
        m_changed();
}

QWidget* CPendingEntryWatch::RowOf(QWidget* widget) const
{
    if (!m_pRoot || !widget || !m_pRoot->isAncestorOf(widget))
        return nullptr;
    // The walk starts at the widget itself and goes up, so with nested rows the innermost one is
    // returned; the root never counts as a row.
    for (QWidget* row = widget; row && row != m_pRoot; row = row->parentWidget()) {
        if (dynamic_cast<IInPlaceEditSink*>(row))
            return row;
    }
    return nullptr;
}
