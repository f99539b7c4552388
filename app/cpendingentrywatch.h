// Follows whether the inspector holds an entry being typed, without walking its rows.
#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

// An entry is pending while a row holds text it has not taken
// (IInPlaceEditSink::HasPendingEntry). Only the row that holds the focus can
// start one, and only the last row found pending can keep one, so the watch
// asks those two rows alone: when the focus moves, on a key or a text change
// in the focused widget, or when either goes away. The answer is asked for after the
// event that may have changed it has been handled; changed is called when it
// differs from the last one.
class CPendingEntryWatch : public QObject {
    Q_OBJECT
public:
    // root: the inspector view whose rows are watched (not owned).
    CPendingEntryWatch(QWidget* root, std::function<void()> changed, QObject* parent = nullptr);
    ~CPendingEntryWatch() override;

    // A row under root holds a pending entry now: the focused row or the
    // last one found pending.
    bool IsPending() const;

protected:
    // Keys reaching the focused widget.
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    // Asks again once the current event is handled (several requests, one answer).
    void ScheduleCheck();

private:
    void OnFocusChanged(QWidget* now);
    void Check();
    // The row under root that widget belongs to (a widget taking entries), or null.
    QWidget* RowOf(QWidget* widget) const;

    QPointer<QWidget> m_pRoot;
    std::function<void()> m_changed;
    QPointer<QWidget> m_pEditor;     // the focused widget whose text changes are followed
    QPointer<QWidget> m_pPendingRow; // the last row found pending
    bool m_bPending = false;         // the answer last reported
    bool m_bCheckQueued = false;
};
