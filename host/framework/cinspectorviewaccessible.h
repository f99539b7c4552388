// The accessible interface of an inspector view: its group headers and rows, far ones too.
#pragma once

#include "cinspectorrownames.h"
#include "cinspectorview.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

#include <map>
#include <vector>

class CQTInspectorView;

// Children, in the order of the lines: each group's header (an interface of
// its own) and each row's widget, also rows hidden in collapsed groups or for
// lying far from what can be seen (their parent here is the view, wherever
// their widget waits). The list is rebuilt when the view's tree changes.
class CInspectorViewAccessible : public QAccessibleWidget {
public:
    explicit CInspectorViewAccessible(CQTInspectorView* view);
    ~CInspectorViewAccessible() override;

    QString text(QAccessible::Text t) const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The names of this view's rows.
    const CInspectorRowNames& Names() const { return m_Names; }
    // See CInspectorAccessible::RowName.
    QString RowName(const QWidget* row) const;
    // See CInspectorAccessible::LockOf; row lies in this view.
    QString LockOf(const QWidget* row) const;
    // The row (or group) a child stands for, by index; null when out of range.
    CInspectorView::sInspectorElement* NodeAt(int index) const;
    int IndexOfNode(const CInspectorView::sInspectorElement* node) const;
    // Names the rows of view (text fields take the name set on the widget)
    // and has it lay out again, showing the rows it kept hidden.
    static void NameRows(CQTInspectorView* view);
    // A Focus event for what holds the keyboard focus in view: the current
    // group's header while the view itself has it, else the focused widget.
    static void NotifyFocus(CQTInspectorView* view);
    // The state change of group's header after a fold or an unfold.
    static void NotifyExpanded(CQTInspectorView* view, const CInspectorView::sInspectorElement* group);

private:
    CQTInspectorView* View() const;
    // The interface of group's header, or null.
    QAccessibleInterface* HeaderOf(const CInspectorView::sInspectorElement* group) const;
    void Refresh() const;

    // Rebuilt from the view's tree when its generation moves on.
    mutable unsigned m_Generation = 0;
    mutable bool m_bFilled = false;
    mutable std::vector<CInspectorView::sInspectorElement*> m_Nodes;
    CInspectorRowNames m_Names;
    // Group headers by their place in the tree (child indices from the top).
    mutable std::map<std::vector<std::size_t>, QAccessible::Id> m_Groups;
};
