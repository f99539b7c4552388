// CInspectorRowNames: what a screen reader calls the rows of a view, label paths through nested views included.
#include "cinspectorrownames.h"

#include "cinspectoraccessible.h"
#include "cinspectorviewaccessible.h"
#include "cqtinspectorview.h"
#include "cqtinspectorviewprivate.h"
#include "iinspectorrowextension.h"

#include <QAccessible>
#include <QStringList>

namespace {

// What a row is called before any path: its label; a cell of a single line
// and a count row also say the line or group they belong to ("offset x").
QString OwnName(const CInspectorView::sInspectorElement* node)
{
    QString name = QString::fromStdString(node->m_Label);
    const CInspectorView::sInspectorElement* parent = node->m_pParent;
    // Groups, top-level rows and rows under an unlabelled parent stop here with their plain label,
    // since there is nothing to put in front. The eRow test also makes the downcast to a holder
    // below valid.
    if (!parent || parent->m_Label.empty() || node->m_Kind != CInspectorView::eRow)
        return name;
    bool joins = parent->m_Kind == CInspectorView::eSingleLineContainer;
    if (!joins) {
        auto* holder = const_cast<CInspectorView::sInspectorHolder*>(static_cast<const CInspectorView::sInspectorHolder*>(node));
        CInspectorView::sInspectorHolder* found = nullptr;
        // The row's widget leads to both the hook and the holder it speaks for. The hook's answer
        // counts only when that holder is this very node.
        IInspectorRowExtension* extension = IInspectorRowExtension::Of(RowQtWidget(holder), &found);
        joins = extension && found == holder && extension->IsCount(holder);
    }
    if (!joins)
        return name;
    const QString line = QString::fromStdString(parent->m_Label);
    // A cell with no label under the line "offset" is called just "offset", without a trailing
    // space.
    return name.isEmpty() ? line : line + QLatin1Char(' ') + name;
}

// The labels of node and the nodes above it, outermost first, before labels.
void PrependLabels(const CInspectorView::sInspectorElement* node, QStringList& labels)
{
    for (; node; node = node->m_pParent) {
        // Unlabelled nodes are skipped so that the joined path has no empty parts between its
        // separators.
        if (!node->m_Label.empty())
            labels.prepend(QString::fromStdString(node->m_Label));
    }
}

// The view of a nested inspector inside row widget, or null.
CQTInspectorView* NestedView(QWidget* widget)
{
    if (!widget)
        return nullptr;
    if (auto* view = qobject_cast<CQTInspectorView*>(widget))
        return view;
    // The search covers every depth below the widget, so a nested view is also found when other
    // widgets wrap it.
    return widget->findChild<CQTInspectorView*>();
}

} // namespace

CInspectorRowNames::CInspectorRowNames(CQTInspectorView* view)
    : m_pView(view)
{
}

// Walks the tree depth first. A row that holds a nested inspector is not counted itself; the rows
// of that inspector are counted in its place. It therefore has no entry in m_Own, nor has a group
// or a row without a widget, and NameOf works out their names on the spot.
void CInspectorRowNames::CountNodes(const std::vector<CInspectorView::sInspectorElement*>& nodes, sCounts& counts)
{
    for (CInspectorView::sInspectorElement* node : nodes) {
        if (node->m_Kind == CInspectorView::eRow) {
            QWidget* widget = RowQtWidget(static_cast<CInspectorView::sInspectorHolder*>(node));
            if (CQTInspectorView* nested = NestedView(widget)) {
                CountView(nested, counts);
            } else if (widget) {
                const QString own = OwnName(node);
                counts.m_Own.insert(node, own);
                ++counts.m_Names[own];
            }
        }
        CountNodes(node->m_Children, counts);
    }
}

void CInspectorRowNames::CountView(const CQTInspectorView* view, sCounts& counts)
{
    const CQTInspectorViewPrivate* d = CQTInspectorViewPrivate::Of(view);
    // A view being torn down adds neither names nor an entry in m_Views. If it is the outermost
    // one, m_Views stays empty and the next question counts again.
    if (d->IsTearingDown())
        return;
    // The generation is noted together with the view so that RefreshCounts can tell later whether
    // the tree has changed since.
    counts.m_Views.emplace_back(const_cast<CQTInspectorView*>(view), d->m_TreeGeneration);
    CountNodes(view->GetTopLevel(), counts);
}

const CInspectorRowNames* CInspectorRowNames::Of(CQTInspectorView* view)
{
    // The cast gives null both when there is no interface and when it is of another class, so
    // callers have to check the answer.
    auto* iface = dynamic_cast<CInspectorViewAccessible*>(QAccessible::queryAccessibleInterface(view));
    return iface ? &iface->Names() : nullptr;
}

const CInspectorRowNames* CInspectorRowNames::Root() const
{
    CQTInspectorView* root = m_pView;
    // Climbs until a view has no view around it. If that outermost view has no names to offer,
    // this object serves as the root and its counts cover only its own view and those nested in
    // it.
    while (CQTInspectorView* outer = CInspectorAccessible::ViewOf(root))
        root = outer;
    const CInspectorRowNames* names = root == m_pView ? this : Of(root);
    return names ? names : this;
}

void CInspectorRowNames::RefreshCounts() const
{
    bool stale = m_Counts.m_Views.empty();
    // A deleted view leaves a null QPointer, which counts as a change. That test stands before the
    // generation lookup, so a null view is never passed on.
    for (const auto& counted : m_Counts.m_Views)
        stale = stale || !counted.first || CQTInspectorViewPrivate::Of(counted.first)->m_TreeGeneration != counted.second;
    if (!stale)
        return;
    // The old counts are dropped whole, as their node keys may belong to trees that are gone. The
    // keys are only compared and never followed.
    m_Counts = sCounts();
    CountView(m_pView, m_Counts);
}

const CInspectorRowNames::sCounts& CInspectorRowNames::Counts() const
{
    const CInspectorRowNames* root = Root();
    root->RefreshCounts();
    return root->m_Counts;
}

// Works outwards by recursion. For a view held by the row "Filter" in the group "Voice", whose own
// view sits in a row "Synth", the result is "Synth / Voice / Filter".
QString CInspectorRowNames::OuterPath() const
{
    CQTInspectorView* outer = CInspectorAccessible::ViewOf(m_pView);
    const CInspectorRowNames* outerNames = outer ? Of(outer) : nullptr;
    if (!outerNames)
        return QString();
    const auto& rows = CQTInspectorViewPrivate::Of(outer)->m_Rows;
    // The first widget on the way up that the outer view knows as a row is the one holding this
    // view; widgets in between are passed over.
    for (const QWidget* w = m_pView; w && w != outer; w = CQTInspectorView::TreeParent(w)) {
        auto it = rows.find(w);
        if (it == rows.end())
            continue;
        QStringList labels;
        PrependLabels(it->second, labels);
        const QString above = outerNames->OuterPath();
        if (!above.isEmpty())
            labels.prepend(above);
        return labels.join(QLatin1String(" / "));
    }
    return QString();
}

QString CInspectorRowNames::NameOf(const CInspectorView::sInspectorElement* node) const
{
    const sCounts& counts = Counts();
    const auto known = counts.m_Own.constFind(node);
    const QString own = known != counts.m_Own.constEnd() ? known.value() : OwnName(node);
    // A name that no counted row has gives 0 here, so a group with a unique label also keeps its
    // short name.
    if (!own.isEmpty() && counts.m_Names.value(own) < 2)
        return own;
    // A repeated (or missing) name takes the labels above it, up through
    // the views around this one.
    QStringList labels;
    if (!own.isEmpty())
        labels << own;
    const CInspectorView::sInspectorElement* p = node->m_pParent;
    // A cell's or count's name holds its line's or group's label already.
    if (p && own != QString::fromStdString(node->m_Label))
        p = p->m_pParent;
    PrependLabels(p, labels);
    const QString outer = OuterPath();
    if (!outer.isEmpty())
        labels.prepend(outer);
    return labels.join(QLatin1String(" / "));
}
