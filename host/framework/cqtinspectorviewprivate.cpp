// CQTInspectorViewPrivate: the view's collaborators, and what they ask about the tree and the widgets around it.
#include "cqtinspectorviewprivate.h"

#include "cinspectorfocus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>

// Links an inspector view to the node tree it shows and to the widgets around it. The tree helpers
// walk nodes depth first, while the view's own questions are answered by climbing parent widgets
// through TreeParent, which steps from a far-row holder to its view, so rows waiting outside still
// count as inside. That climb finds the row owning a widget, the enclosing views and the scroll
// area. SyncHostSize then uses the host area to apply the layout's height. FlattenTree itself
// appends to its output without clearing it, each parent before its children.
void FlattenTree(const std::vector<CInspectorView::sInspectorElement*>& nodes,
                 std::vector<CInspectorView::sInspectorElement*>& out)
{
    for (CInspectorView::sInspectorElement* node : nodes) {
        out.push_back(node);
        FlattenTree(node->m_Children, out);
    }
}

// Compares addresses only and never reads through wanted, so it can be asked about a node that may
// already be gone.
bool TreeContains(const std::vector<CInspectorView::sInspectorElement*>& nodes,
                  const CInspectorView::sInspectorElement* wanted)
{
    for (const CInspectorView::sInspectorElement* node : nodes) {
        if (node == wanted || TreeContains(node->m_Children, wanted))
            return true;
    }
    return false;
}

// The collaborators receive this while the object is still being built, so their constructors must
// not rely on members initialised after them.
CQTInspectorViewPrivate::CQTInspectorViewPrivate(CQTInspectorView* view)
    : q(view)
    , m_Layout(this)
    , m_LabelColumn(this)
    , m_NearRows(this)
    , m_Refill(this)
    , m_Keyboard(this)
    , m_RowInput(this)
    , m_Painter(this)
    , m_Deferred(this)
{
}

CQTInspectorViewPrivate::~CQTInspectorViewPrivate() = default;

CQTInspectorViewPrivate* CQTInspectorViewPrivate::Of(const CQTInspectorView* view)
{
    return view->d.get();
}

CInspectorView::sInspectorHolder* CQTInspectorViewPrivate::RowOf(const QWidget* widget) const
{
    // Walks up across windows too, so that a row's popup counts as the row.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // Only a direct child of this view can be a row, so a widget deep in a nested view climbs
        // on until it reaches the row here that holds it. A direct child that is not a row ends
        // the search with null.
        if (CQTInspectorView::TreeParent(w) == q) {
            auto it = m_Rows.find(w);
            return it != m_Rows.end() ? it->second : nullptr;
        }
    }
    return nullptr;
}

QWidget* CQTInspectorViewPrivate::RowTarget(const sInspectorElement* node)
{
    if (!node || node->m_Kind != CInspectorView::eRow)
        return nullptr;
    CInspectorDataWidget* widget = static_cast<const sInspectorHolder*>(node)->m_pWidget;
    return widget ? CInspectorFocus::FocusTarget(widget->GetQWidget()) : nullptr;
}

void CQTInspectorViewPrivate::UpdateNode(const sInspectorElement* node)
{
    // A node without a line has nothing on screen to repaint.
    const std::size_t index = m_Layout.LineOf(node);
    if (index == CQTInspectorLayout::kNoLine)
        return;
    const CQTInspectorLayout::sLine& line = m_Layout.Lines()[index];
    q->update(QRect(0, line.m_Y, q->width(), line.m_Height));
}

CQTInspectorView* CQTInspectorViewPrivate::ParentView() const
{
    for (QWidget* p = CQTInspectorView::TreeParent(q); p; p = CQTInspectorView::TreeParent(p)) {
        if (auto* view = qobject_cast<CQTInspectorView*>(p))
            return view;
        if (p->isWindow())
            break;
    }
    return nullptr;
}

CQTInspectorView* CQTInspectorViewPrivate::RootView() const
{
    CQTInspectorView* root = q;
    // Climbs one enclosing view at a time; a view with none around it is its own root.
    while (CQTInspectorView* parent = Of(root)->ParentView())
        root = parent;
    return root;
}

QScrollArea* CQTInspectorViewPrivate::HostScrollArea() const
{
    QWidget* viewport = q->parentWidget();
    auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    // A scroll area's content is a child of its viewport, hence the two steps up; the comparison
    // rules out a view placed there without being the content.
    return (area && area->widget() == q) ? area : nullptr;
}

QScrollArea* CQTInspectorViewPrivate::EnclosingScrollArea() const
{
    for (QWidget* p = CQTInspectorView::TreeParent(q); p; p = CQTInspectorView::TreeParent(p)) {
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            QWidget* content = area->widget();
            // Being somewhere below a scroll area is not enough: the view has to be its content or
            // lie inside it to move with its scrolling.
            if (content && (content == q || content->isAncestorOf(q)))
                return area;
        }
        if (p->isWindow())
            break;
    }
    return nullptr;
}

void CQTInspectorViewPrivate::SyncHostSize()
{
    QScrollArea* area = HostScrollArea();
    if (!area)
        return;
    if (area->widgetResizable()) {
        // The area sizes us from minimumSizeHint; have it do so now, so that
        // its scroll bars have their new range before we restore a position.
        q->updateGeometry();
        // updateGeometry only posts its layout request, whereas sendEvent has the area handle one
        // before returning.
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(area, &request);
    } else if (q->height() != m_Layout.ContentHeight()) {
        // An area that does not resize its content leaves the height to the view; the width is
        // kept.
        q->resize(q->width(), m_Layout.ContentHeight());
    }
}
