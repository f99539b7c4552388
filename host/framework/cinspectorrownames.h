// What a screen reader calls the rows of one inspector view.
#pragma once

#include "cinspectorview.h"

#include <QPointer>
#include <QString>

#include <map>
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
    using CountedViews = std::vector<std::pair<QPointer<CQTInspectorView>, unsigned>>;
    // The names of view's rows (those of its accessible interface), or null.
    static const CInspectorRowNames* Of(CQTInspectorView* view);
    // The names of the outermost view around this one (these when it is outermost).
    const CInspectorRowNames* Root() const;
    // How often name is a row's own name in the whole inspector.
    int CountOf(const QString& name) const;
    void RefreshCounts() const;
    static void CountView(const CQTInspectorView* view, std::map<QString, int>& counts, CountedViews& counted);
    static void CountNodes(const std::vector<CInspectorView::sInspectorElement*>& nodes,
                           std::map<QString, int>& counts, CountedViews& counted);

    CQTInspectorView* m_pView;
    // Own names of the rows of the whole inspector (used in the outermost
    // view's names), and the views they were counted in, with the
    // generations their trees had then.
    mutable std::map<QString, int> m_NameCounts;
    mutable CountedViews m_Counted;
};
