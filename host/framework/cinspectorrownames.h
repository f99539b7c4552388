// What a screen reader calls the rows of one inspector view.
#pragma once

#include "cinspectorview.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <utility>
#include <vector>

class CQTInspectorView;

// A row's own name is its label; a cell of a single line and a count say
// their line or group first ("offset x", "samples ArraySize"). Where
// another row of the whole inspector (nested inspectors included) has the
// same own name, the name takes the labels above the row, through the
// views around its own ("Oscillator / signal"). The counts are kept by the
// outermost view's names and counted again when a view's tree changed.
class CInspectorRowNames {
public:
    // view: the view whose rows these names are (not owned).
    explicit CInspectorRowNames(CQTInspectorView* view);

    // The name of node, a row or group of the view.
    QString NameOf(const CInspectorView::sInspectorElement* node) const;
    // The labels above the row that holds this view, through the views
    // around it, top down; empty for an outermost view.
    QString OuterPath() const;

private:
    // Counted over the whole inspector (kept by the outermost view's names).
    struct sCounts {
        // How many rows have each own name.
        QHash<QString, int> m_Names;
        // Each row's own name.
        QHash<const CInspectorView::sInspectorElement*, QString> m_Own;
        // The views counted, with the generations their trees had then.
        std::vector<std::pair<QPointer<CQTInspectorView>, unsigned>> m_Views;
    };
    // The names of view's rows (those of its accessible interface), or null.
    static const CInspectorRowNames* Of(CQTInspectorView* view);
    // The names of the outermost view around this one (these when it is outermost).
    const CInspectorRowNames* Root() const;
    // The counts of the whole inspector, counted again if a tree changed.
    const sCounts& Counts() const;
    void RefreshCounts() const;
    static void CountView(const CQTInspectorView* view, sCounts& counts);
    static void CountNodes(const std::vector<CInspectorView::sInspectorElement*>& nodes, sCounts& counts);

    CQTInspectorView* m_pView;
    mutable sCounts m_Counts;
};
