// CInspectorView: the tree of groups, single-line containers and rows.
#include "cinspectorview.h"

#include "cinspectorcontroller.h"
#include "cinspectordatawidget.h"

#include <algorithm>

CInspectorView::sInspectorHolder::~sInspectorHolder() = default;
// A line count below 1 is raised to 1, so a deferred node given 0 or -3 lines still counts as one
// line for the layout.
CInspectorView::sInspectorDeferred::sInspectorDeferred(int lines, std::function<void()> build)
    : m_Build(std::move(build))
    , m_Lines(std::max(1, lines))
{
    // The base default is eGroup, and the tree walks pick their casts by m_Kind, so the kind must
    // be set before the node is attached.
    m_Kind = eDeferred;
}

CInspectorView::sInspectorDeferred::~sInspectorDeferred() = default;

// Deletes the whole subtree but does not unlink the node from its parent. Whoever deletes a single
// node must first take it out of its siblings, or the parent would delete it a second time.
CInspectorView::sInspectorElement::~sInspectorElement()
{
    for (sInspectorElement* child : m_Children)
        delete child;
}

CInspectorView::CInspectorView() = default;

CInspectorView::~CInspectorView()
{
    for (sInspectorElement* node : m_TopLevel)
        delete node;
    m_TopLevel.clear();
}

static void HideWidgets(const std::vector<CInspectorView::sInspectorElement*>& nodes)
{
    for (CInspectorView::sInspectorElement* node : nodes) {
        if (node->m_Kind == CInspectorView::eRow) {
            // A far row is hidden already; leaving it alone spares a pass
            // over thousands of widgets that are about to be deleted.
            auto* holder = static_cast<CInspectorView::sInspectorHolder*>(node);
            if (holder->m_pWidget && !holder->m_bFar)
                holder->m_pWidget->Hide();
        }
        HideWidgets(node->m_Children);
    }
}

void CInspectorView::RemoveAll()
{
    // Hiding comes first because the nodes hold the pointers through which the widgets are reached
    // here, and the widgets outlive the nodes.
    HideWidgets(m_TopLevel);
    for (sInspectorElement* node : m_TopLevel)
        delete node;
    m_TopLevel.clear();
    m_DeferredCount = 0;
}

void CInspectorView::Attach(sInspectorElement* node, sInspectorElement* parent)
{
    node->m_pParent = parent;
    std::vector<sInspectorElement*>& siblings = parent ? parent->m_Children : m_TopLevel;
    // Only nodes added directly under the parent of the deferred node go to the insertion point.
    // Rows put inside a group that the build itself creates have another parent and are appended
    // as usual.
    if (m_bInserting && parent == m_pInsertParent && m_InsertIndex <= siblings.size()) {
        siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(m_InsertIndex), node);
        // Moving on by one keeps the rows in the order they were added: at index 1 of [A, B],
        // adding r1 and then r2 gives [A, r1, r2, B] and leaves the index at 3.
        ++m_InsertIndex;
        return;
    }
    siblings.push_back(node);
}

CInspectorView::sInspectorElement* CInspectorView::AddGroup(const char* label, sInspectorElement* parent)
{
    auto* group = new sInspectorElement;
    group->m_Kind = eGroup;
    // A std::string must not be made from a null pointer, so a null label becomes an empty one.
    group->m_Label = label ? label : "";
    Attach(group, parent);
    return group;
}

CInspectorView::sInspectorHolder* CInspectorView::AddElement(CInspectorDataElement* element,
                                                             CInspectorDataWidget* widget, const char* label,
                                                             sRequestSize* size, sInspectorElement* parent)
{
    auto* holder = new sInspectorHolder;
    holder->m_Kind = eRow;
    holder->m_Label = label ? label : "";
    holder->m_pElement = element;
    holder->m_pWidget = widget;
    // The size is copied, so the caller's struct need not outlive the call; with null, both
    // dimensions stay at -1.
    if (size)
        holder->m_Size = *size;
    Attach(holder, parent);
    return holder;
}

CInspectorView::sInspectorElement* CInspectorView::AddSingleLineContainer(const char* label, sRequestSize* size,
                                                                          sInspectorElement* parent)
{
    auto* container = new sInspectorElement;
    container->m_Kind = eSingleLineContainer;
    container->m_Label = label ? label : "";
    if (size)
        container->m_Size = *size;
    Attach(container, parent);
    return container;
}

CInspectorView::sInspectorDeferred* CInspectorView::AddDeferredRows(int lines, std::function<void()> build,
                                                                   sInspectorElement* parent)
{
    auto* deferred = new sInspectorDeferred(lines, std::move(build));
    Attach(deferred, parent);
    // The count must match the eDeferred nodes in the tree, since HasDeferredRows and the loop in
    // BuildAllDeferredRows rely on it instead of walking the tree.
    ++m_DeferredCount;
    return deferred;
}

// The first row widget of nodes[from...] and their descendants, in the order
// of the tree, past deferred nodes; null when none.
static CInspectorDataWidget* FirstRowWidget(const std::vector<CInspectorView::sInspectorElement*>& nodes,
                                            std::size_t from)
{
    // A row's own widget comes before those of its descendants. A row without a widget is not an
    // end: the search goes on below it and then to the next sibling.
    for (std::size_t i = from; i < nodes.size(); ++i) {
        const CInspectorView::sInspectorElement* node = nodes[i];
        if (node->m_Kind == CInspectorView::eRow) {
            if (CInspectorDataWidget* widget = static_cast<const CInspectorView::sInspectorHolder*>(node)->m_pWidget)
                return widget;
        }
        if (CInspectorDataWidget* widget = FirstRowWidget(node->m_Children, 0))
            return widget;
    }
    return nullptr;
}

// The first row widget after node and its descendants; null when none follows.
static CInspectorDataWidget* NextRowWidget(const CInspectorView::sInspectorElement* node,
                                           const std::vector<CInspectorView::sInspectorElement*>& topLevel)
{
    // Climbs one level at a time, looking only at the siblings that come later. For the last row
    // of group G this finds nothing inside G, then tries the nodes after G. A null node, the
    // parent of a top-level node, gives null at once.
    for (; node; node = node->m_pParent) {
        const std::vector<CInspectorView::sInspectorElement*>& siblings =
            node->m_pParent ? node->m_pParent->m_Children : topLevel;
        const auto at = std::find(siblings.begin(), siblings.end(), node);
        if (at == siblings.end())
            return nullptr;
        const std::size_t next = static_cast<std::size_t>(at - siblings.begin()) + 1;
        if (CInspectorDataWidget* widget = FirstRowWidget(siblings, next))
            return widget;
    }
    return nullptr;
}

bool CInspectorView::BuildDeferredRows(sInspectorElement* node)
{
    // Builds do not nest: there is a single insertion point, so a call made from inside a running
    // build is refused.
    if (!node || node->m_Kind != eDeferred || m_bInserting)
        return false;
    auto* deferred = static_cast<sInspectorDeferred*>(node);
    std::vector<sInspectorElement*>& siblings = deferred->m_pParent ? deferred->m_pParent->m_Children : m_TopLevel;
    const auto at = std::find(siblings.begin(), siblings.end(), node);
    if (at == siblings.end())
        return false;
    // The rows take the deferred node's place, in the tree and in the
    // controller's order (the one Tab follows).
    const std::size_t index = static_cast<std::size_t>(at - siblings.begin());
    siblings.erase(at);
    --m_DeferredCount;
    // The function is moved out because its node is deleted before it runs; it must not be called
    // from storage that is already gone.
    std::function<void()> build = std::move(deferred->m_Build);
    CInspectorController* controller = m_pController;
    if (controller) {
        // With the deferred node erased, index now names the sibling that followed it. The rest of
        // this level is searched first, then the levels above, and null means that no row widget
        // follows.
        CInspectorDataWidget* before = FirstRowWidget(siblings, index);
        if (!before)
            before = NextRowWidget(deferred->m_pParent, m_TopLevel);
        controller->BeginInsertBefore(before);
    }
    m_bInserting = true;
    m_pInsertParent = deferred->m_pParent;
    m_InsertIndex = index;
    // The parent and the index have been read by now, so the node can go. It must not be used from
    // here on, by the build either.
    delete deferred;
    // Calling an empty std::function would throw; without one the node just vanishes and no rows
    // replace it.
    if (build)
        build();
    // Insertion mode ends before the controller connects the rows, so nodes attached from then on
    // are appended again.
    m_bInserting = false;
    m_pInsertParent = nullptr;
    if (controller)
        controller->ConnectInsertedRows();
    return true;
}

// The deferred nodes below nodes, depth first.
static void CollectDeferred(const std::vector<CInspectorView::sInspectorElement*>& nodes,
                            std::vector<CInspectorView::sInspectorElement*>& out)
{
    for (CInspectorView::sInspectorElement* node : nodes) {
        if (node->m_Kind == CInspectorView::eDeferred)
            out.push_back(node);
        else
            CollectDeferred(node->m_Children, out);
    }
}

static void CollectRowWidgets(const std::vector<CInspectorView::sInspectorElement*>& nodes,
                              std::vector<const CInspectorDataWidget*>& out)
{
    for (const CInspectorView::sInspectorElement* node : nodes) {
        const auto* holder = node->m_Kind == CInspectorView::eRow
            ? static_cast<const CInspectorView::sInspectorHolder*>(node)
            : nullptr;
        if (holder && holder->m_pWidget)
            out.push_back(holder->m_pWidget);
        CollectRowWidgets(node->m_Children, out);
    }
}

// All nodes are checked before anything changes, then hidden, unlinked and deleted in that order.
// The list must name each child once, as each entry is deleted.
CInspectorView::sInspectorElement* CInspectorView::DeferRowsAgain(sInspectorElement* parent,
                                                                 const std::vector<sInspectorElement*>& nodes,
                                                                 std::function<void()> build, int lines)
{
    if (nodes.empty() || m_bInserting)
        return nullptr;
    std::vector<sInspectorElement*>& siblings = parent ? parent->m_Children : m_TopLevel;
    std::size_t index = siblings.size();
    for (sInspectorElement* node : nodes) {
        const auto at = std::find(siblings.begin(), siblings.end(), node);
        if (at == siblings.end())
            return nullptr;
        // The smallest position wins whatever the order of the list: for C and B out of [A, B, C,
        // D] it is 1, and the result is [A, deferred, D].
        index = std::min(index, static_cast<std::size_t>(at - siblings.begin()));
    }
    HideWidgets(nodes);
    std::vector<const CInspectorDataWidget*> widgets;
    // The widgets are gathered while the nodes still exist, because the controller is told which
    // rows to remove by their widgets.
    CollectRowWidgets(nodes, widgets);
    // Deferred rows inside them (a long array's blocks) go with them.
    std::vector<sInspectorElement*> inner;
    CollectDeferred(nodes, inner);
    m_DeferredCount -= static_cast<int>(inner.size());
    // Unlinking precedes the controller call, so a RemoveElement for one of these rows would find
    // no holder and leave the node to the delete below.
    for (sInspectorElement* node : nodes)
        siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
    // The controller deletes the rows' elements and widgets; the nodes only pointed at them.
    if (m_pController)
        m_pController->RemoveRowsOfWidgets(widgets);
    for (sInspectorElement* node : nodes)
        delete node;
    auto* deferred = new sInspectorDeferred(lines, std::move(build));
    // The node is placed by hand because Attach would append it outside a build.
    deferred->m_pParent = parent;
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), deferred);
    ++m_DeferredCount;
    return deferred;
}

void CInspectorView::BuildAllDeferredRows()
{
    // One walk finds them all; a build deletes only its own node. Rows a
    // build defers in turn are found by the next round.
    std::vector<sInspectorElement*> deferred;
    while (m_DeferredCount > 0) {
        deferred.clear();
        CollectDeferred(m_TopLevel, deferred);
        // Ends the loop if the count is above zero but the tree holds no deferred node, which
        // would otherwise repeat forever.
        if (deferred.empty())
            break;
        for (sInspectorElement* node : deferred) {
            // A refused build, as when this is called during another build, stops everything;
            // trying again would be refused in the same way.
            if (!BuildDeferredRows(node))
                return;
        }
    }
}

// Drops the containers under nodes that hold no row; answers whether any row remains.
static bool PruneEmpty(std::vector<CInspectorView::sInspectorElement*>& nodes)
{
    bool anyRow = false;
    auto keep = std::remove_if(nodes.begin(), nodes.end(), [&anyRow](CInspectorView::sInspectorElement* node) {
        // Rows yet to be made count as rows.
        if (node->m_Kind == CInspectorView::eRow || node->m_Kind == CInspectorView::eDeferred) {
            anyRow = true;
            return false;
        }
        // Children are pruned before their parent is judged, so a group that holds only empty
        // groups goes as well. When this answers false the node has no children left.
        if (PruneEmpty(node->m_Children)) {
            anyRow = true;
            return false;
        }
        delete node;
        return true;
    });
    // The slots from keep on may still hold pointers to deleted nodes, so they are cut off at
    // once.
    nodes.erase(keep, nodes.end());
    return anyRow;
}

void CInspectorView::RemoveEmptyGroups()
{
    PruneEmpty(m_TopLevel);
}

// The base class keeps the tree and computes no layout, so this does nothing unless a derived view
// overrides it.
void CInspectorView::DirtyView()
{
}

void CInspectorView::ResizeInspector(int /*width*/, int /*height*/)
{
}

void CInspectorView::UpdateView()
{
}

void CInspectorView::RecomputeLayout()
{
}

int CInspectorView::GetCurrentContentHeight()
{
    return 0;
}

static CInspectorView::sInspectorHolder* FindHolder(const std::vector<CInspectorView::sInspectorElement*>& nodes,
                                                    const CInspectorDataElement* element)
{
    for (CInspectorView::sInspectorElement* node : nodes) {
        if (node->m_Kind == CInspectorView::eRow) {
            auto* holder = static_cast<CInspectorView::sInspectorHolder*>(node);
            if (holder->m_pElement == element)
                return holder;
        }
        if (CInspectorView::sInspectorHolder* found = FindHolder(node->m_Children, element))
            return found;
    }
    return nullptr;
}

void CInspectorView::RemoveElement(CInspectorDataElement* element)
{
    // Null is turned away before the search, since it would match a row whose m_pElement is null.
    sInspectorHolder* holder = element ? FindHolder(m_TopLevel, element) : nullptr;
    if (!holder)
        return;
    if (holder->m_pWidget)
        holder->m_pWidget->Hide();
    std::vector<sInspectorElement*>& siblings = holder->m_pParent ? holder->m_pParent->m_Children : m_TopLevel;
    // With [r1, r2, B] and the insertion point at 2, removing r1 must lower it to 1, or the next
    // row would land after B instead of after r2.
    const auto at = std::find(siblings.begin(), siblings.end(), holder);
    // Rows being made late go on where they were going.
    if (m_bInserting && holder->m_pParent == m_pInsertParent
        && static_cast<std::size_t>(at - siblings.begin()) < m_InsertIndex)
        --m_InsertIndex;
    if (at != siblings.end())
        siblings.erase(at);
    // A row has no children of its own; anything a caller hung below it goes too.
    delete holder;
}

void CInspectorView::SetGroupLock(sInspectorElement* group, const char* reason)
{
    // Only groups carry a lock; null and other kinds of node are ignored. A null reason clears the
    // lock, just as an empty one does.
    if (!group || group->m_Kind != eGroup)
        return;
    group->m_LockReason = reason ? reason : "";
    DirtyView();
}
