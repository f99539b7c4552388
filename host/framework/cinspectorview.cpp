// CInspectorView: the tree of groups, single-line containers and rows.
#include "cinspectorview.h"

#include "cinspectordatawidget.h"

#include <algorithm>

CInspectorView::sInspectorHolder::~sInspectorHolder() = default;

// Deletes the whole subtree but does not take the node out of its parent's list; whoever deletes a
// single node has to do that too. The elements and widgets of rows are left alone.
CInspectorView::sInspectorElement::~sInspectorElement()
{
    for (sInspectorElement* child : m_Children)
        delete child;
}

CInspectorView::CInspectorView() = default;

// Unlike RemoveAll, touches no widget, so the widgets may be gone before the view is.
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
    // Must come before the deletion, as the widgets are reached through the nodes.
    HideWidgets(m_TopLevel);
    for (sInspectorElement* node : m_TopLevel)
        delete node;
    m_TopLevel.clear();
}

// Sets both directions of the link, and with it hands the node to its owner: the parent, or the
// top level if there is none. Nodes keep the order in which they were added.
static void Attach(std::vector<CInspectorView::sInspectorElement*>& topLevel,
                   CInspectorView::sInspectorElement* node, CInspectorView::sInspectorElement* parent)
{
    node->m_pParent = parent;
    if (parent)
        parent->m_Children.push_back(node);
    else
        topLevel.push_back(node);
}

CInspectorView::sInspectorElement* CInspectorView::AddGroup(const char* label, sInspectorElement* parent)
{
    auto* group = new sInspectorElement;
    group->m_Kind = eGroup;
    // A null label becomes empty text, since a std::string must not be made from a null pointer.
    group->m_Label = label ? label : "";
    Attach(m_TopLevel, group, parent);
    return group;
}

// size is copied and may be null, which leaves both requests at -1. The holder returned belongs to
// the view and dies with RemoveAll or RemoveElement. An element added twice gets two rows, of
// which RemoveElement takes one at a time.
CInspectorView::sInspectorHolder* CInspectorView::AddElement(CInspectorDataElement* element,
                                                             CInspectorDataWidget* widget, const char* label,
                                                             sRequestSize* size, sInspectorElement* parent)
{
    auto* holder = new sInspectorHolder;
    holder->m_Kind = eRow;
    holder->m_Label = label ? label : "";
    holder->m_pElement = element;
    holder->m_pWidget = widget;
    if (size)
        holder->m_Size = *size;
    Attach(m_TopLevel, holder, parent);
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
    Attach(m_TopLevel, container, parent);
    return container;
}

// Drops the containers under nodes that hold no row; answers whether any row remains.
static bool PruneEmpty(std::vector<CInspectorView::sInspectorElement*>& nodes)
{
    bool anyRow = false;
    auto keep = std::remove_if(nodes.begin(), nodes.end(), [&anyRow](CInspectorView::sInspectorElement* node) {
        // A row is kept at once, without a look at what hangs below it.
        if (node->m_Kind == CInspectorView::eRow) {
            anyRow = true;
            return false;
        }
        // Children are pruned before their parent is judged, so a group that holds nothing but
        // empty groups goes in the same pass.
        if (PruneEmpty(node->m_Children)) {
            anyRow = true;
            return false;
        }
        // The call above has emptied m_Children already, so this deletes the node alone.
        delete node;
        return true;
    });
    // Behind keep, remove_if may leave pointers to deleted nodes; they are dropped here unread.
    nodes.erase(keep, nodes.end());
    return anyRow;
}

void CInspectorView::RemoveEmptyGroups()
{
    PruneEmpty(m_TopLevel);
}

// The base class holds just the tree and has no layout, so this and the next methods do nothing; a
// view that draws overrides them.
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

// Searches depth first in the order of the tree and answers the first match, looking below rows as
// well.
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
    // A null element is turned away first, because it would match a row that was added without
    // one.
    sInspectorHolder* holder = element ? FindHolder(m_TopLevel, element) : nullptr;
    if (!holder)
        return;
    // The widget outlives its row, as the view does not own it; without this it would stay visible
    // with no row to place it.
    if (holder->m_pWidget)
        holder->m_pWidget->Hide();
    std::vector<sInspectorElement*>& siblings = holder->m_pParent ? holder->m_pParent->m_Children : m_TopLevel;
    // Has to be out of the list before it is deleted, or the owner would delete it a second time.
    siblings.erase(std::remove(siblings.begin(), siblings.end(), holder), siblings.end());
    // A row has no children of its own; anything a caller hung below it goes too.
    delete holder;
}

// Acts on groups alone; null and other kinds are ignored. The reason is copied, and null unlocks
// just as empty text does.
void CInspectorView::SetGroupLock(sInspectorElement* group, const char* reason)
{
    if (!group || group->m_Kind != eGroup)
        return;
    group->m_LockReason = reason ? reason : "";
    // A virtual call made after the reason is stored, so that an override already finds the new
    // state.
    DirtyView();
}
