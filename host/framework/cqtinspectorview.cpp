// CQTInspectorView: the tree, the layout pass and the host's scroll area.
#include "cqtinspectorview.h"

#include "cinspectoraccessible.h"
#include "cinspectorcontroller.h"
#include "cinspectordatawidget.h"
#include "cinspectoreditblocker.h"
#include "cinspectorfocus.h"
#include "cinspectorstyle.h"
#include "cqtinspectorview_p.h"

#include <QApplication>
#include <QEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

CQTInspectorView::CQTInspectorView(QWidget* parent)
    : QWidget(parent)
    , m_pLayout(new LayoutState)
{
    // The view is the one tab stop of the inspector; it hands the focus to
    // its rows in row order (focusInEvent, focusNextPrevChild).
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
    CInspectorAccessible::Install();
}

CQTInspectorView::~CQTInspectorView()
{
    // QWidget's destructor still moves the focus; the lambda above must not
    // reach this object once it is only a QWidget.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    m_bDestroying = true;
    // The rows' widgets are our children: the controller deletes them now,
    // before QWidget would delete them a second time.
    if (CInspectorController* controller = m_pController) {
        CInspectorEditBlocker blocker;
        controller->ClearAllData();
        if (controller->GetView() == this)
            controller->SetView(nullptr);
        m_pController = nullptr;
    }
    m_FarRows.clear();
    m_pLayout->m_Rows.clear();
}

void CQTInspectorView::HideWhileRebuilding(bool rowsGo)
{
    if (!isVisible() || m_bHiddenForRebuild)
        return;
    // Rows that stay keep an edit in progress: taking their focus would end it.
    if (!rowsGo && CInspectorFocus::HoldsFocus(this) && QApplication::focusWidget() != this)
        return;
    // The view stays hidden until the next layout: rows shown one by one in a
    // shown view cost Qt a walk over all of them each (the widget under the
    // mouse, the repaint of each), while children shown with their parent
    // cost nothing of the kind. The focus is dropped first so that hiding does
    // not send it on to another widget; the layout gives it back.
    if (CInspectorFocus::HoldsFocus(this)) {
        m_pRefocus = QApplication::focusWidget();
        m_pRefocus->clearFocus();
    }
    m_bHiddenForRebuild = true;
    hide();
}

void CQTInspectorView::RemoveAll()
{
    m_bRemoving = true;
    ++m_TreeGeneration;
    if (!m_bDestroying)
        CInspectorAccessible::NotifyRowsChanged(this);
    DropScrub();
    if (!m_bDestroying)
        RememberState();
    {
        // Take the keyboard away from the rows about to go, without letting an
        // open edit write back in the middle of the rebuild.
        CInspectorEditBlocker blocker;
        CloseOpenEditors();
        if (!m_bDestroying)
            HideWhileRebuilding(true);
        CInspectorView::RemoveAll();
        m_FarCursor = 0; // the holders empty with the rows; new rows fill them from the first
    }
    m_pLayout->m_Rows.clear();
    m_pLayout->ClearLines();
    m_pCurrentGroup = nullptr;
    m_pFocusNode = nullptr;
    m_pHoverNode = nullptr;
    m_bStructureChanged = true;
    m_bRemoving = false;
    ScheduleLayout();
    update();
}

// Whether every group above parent (and parent itself) is expanded.
static bool IsShownByTree(const CInspectorView::sInspectorElement* parent)
{
    for (const CInspectorView::sInspectorElement* node = parent; node; node = node->m_pParent) {
        if (node->m_Kind == CInspectorView::eGroup && !node->m_bExpanded)
            return false;
    }
    return true;
}

CInspectorView::sInspectorElement* CQTInspectorView::AddGroup(const char* label, sInspectorElement* parent)
{
    sInspectorElement* group = CInspectorView::AddGroup(label, parent);
    // A group the user collapsed comes back collapsed.
    CQTInspectorView* root = RootView();
    auto it = root->m_Expanded.find(StateKey(group));
    if (it != root->m_Expanded.end())
        group->m_bExpanded = it->second;
    m_bStructureChanged = true;
    ++m_TreeGeneration;
    ScheduleLayout();
    return group;
}

CInspectorView::sInspectorHolder* CQTInspectorView::AddElement(CInspectorDataElement* element,
                                                               CInspectorDataWidget* widget, const char* label,
                                                               sRequestSize* size, sInspectorElement* parent)
{
    sInspectorHolder* holder = CInspectorView::AddElement(element, widget, label, size, parent);
    if (QWidget* qtWidget = widget ? widget->GetQWidget() : nullptr) {
        // New rows wait outside until they are near what can be seen.
        QWidget* home = UsesNearBand() ? FarRows() : this;
        if (qtWidget->parentWidget() != home)
            qtWidget->setParent(home);
        m_pLayout->m_Rows[qtWidget] = holder;
        // A listening screen reader hears once that the rows changed.
        CInspectorAccessible::NotifyRowsChanged(this);
        // In a shown view, or one hidden while it is rebuilt, the layout shows
        // the widget once its value is in and if it is near what can be seen:
        // a widget shown first would be repainted on its own for it, and
        // thousands of such repaints cost far more than one of the view.
        if (home == this && !isVisible() && !m_bHiddenForRebuild && IsShownByTree(parent)) {
            WatchRow(holder);
            widget->Show();
        }
    }
    m_bStructureChanged = true;
    ++m_TreeGeneration;
    ScheduleLayout();
    return holder;
}

CInspectorView::sInspectorElement* CQTInspectorView::AddSingleLineContainer(const char* label, sRequestSize* size,
                                                                            sInspectorElement* parent)
{
    sInspectorElement* container = CInspectorView::AddSingleLineContainer(label, size, parent);
    m_bStructureChanged = true;
    ++m_TreeGeneration;
    ScheduleLayout();
    return container;
}

static bool Contains(const std::vector<CInspectorView::sInspectorElement*>& nodes,
                     const CInspectorView::sInspectorElement* wanted)
{
    for (const CInspectorView::sInspectorElement* node : nodes) {
        if (node == wanted || Contains(node->m_Children, wanted))
            return true;
    }
    return false;
}

void CQTInspectorView::RemoveEmptyGroups()
{
    // The painted lines may point at groups about to go.
    m_pLayout->ClearLines();
    ++m_TreeGeneration;
    CInspectorView::RemoveEmptyGroups();
    if (m_pCurrentGroup && !Contains(m_TopLevel, m_pCurrentGroup))
        m_pCurrentGroup = nullptr;
    if (m_pFocusNode && !Contains(m_TopLevel, m_pFocusNode))
        m_pFocusNode = nullptr;
    if (m_pHoverNode && !Contains(m_TopLevel, m_pHoverNode))
        m_pHoverNode = nullptr;
    m_bStructureChanged = true;
    ++m_TreeGeneration;
    ScheduleLayout();
}

void CQTInspectorView::RemoveElement(CInspectorDataElement* element)
{
    if (!element)
        return;
    for (auto it = m_pLayout->m_Rows.begin(); it != m_pLayout->m_Rows.end(); ++it) {
        sInspectorHolder* holder = it->second;
        if (holder->m_pElement != element)
            continue;
        if (m_pScrub && m_pScrub->m_pRow == holder)
            DropScrub();
        if (CInspectorFocus::HoldsFocus(it->first)) {
            CInspectorEditBlocker blocker;
            setFocus(Qt::OtherFocusReason);
        }
        if (m_pFocusNode == holder)
            m_pFocusNode = nullptr;
        m_pLayout->m_Rows.erase(it);
        break;
    }
    m_bRemoving = true;
    ++m_TreeGeneration;
    m_pHoverNode = nullptr;
    CInspectorView::RemoveElement(element);
    m_bRemoving = false;
    // The painted lines may still point at the row.
    m_pLayout->ClearLines();
    m_bStructureChanged = true;
    ++m_TreeGeneration;
    ScheduleLayout();
}

void CQTInspectorView::ScheduleLayout()
{
    m_bDirty = true;
    if (!m_bLayoutPosted) {
        m_bLayoutPosted = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
    }
}

void CQTInspectorView::DirtyView()
{
    ScheduleLayout();
    update();
}

void CQTInspectorView::ResizeInspector(int width, int height)
{
    resize(width, height);
    if (m_bDirty || width != m_LayoutWidth)
        RecomputeLayout();
}

void CQTInspectorView::UpdateView()
{
    if (m_bDirty)
        RecomputeLayout();
    update();
}

// Rows up to which a shown view shows new rows in place; beyond, it is hidden
// meanwhile and shown with them (HideWhileRebuilding).
static const int kManyRows = 100;

// Rows below nodes (stopping past kManyRows).
static int CountRows(const std::vector<CInspectorView::sInspectorElement*>& nodes)
{
    int count = 0;
    for (const CInspectorView::sInspectorElement* node : nodes) {
        if (node->m_Kind == CInspectorView::eRow)
            ++count;
        count += CountRows(node->m_Children);
        if (count > kManyRows)
            break;
    }
    return count;
}

// Rows in expanded groups whose widgets are still hidden (stopping past kManyRows).
static int CountRowsToShow(const std::vector<CInspectorView::sInspectorElement*>& nodes)
{
    int count = 0;
    for (const CInspectorView::sInspectorElement* node : nodes) {
        if (node->m_Kind == CInspectorView::eRow) {
            auto* holder = static_cast<const CInspectorView::sInspectorHolder*>(node);
            QWidget* qtWidget = RowQtWidget(holder);
            if (qtWidget && qtWidget->isHidden() && !holder->m_bFar)
                ++count;
        }
        if (node->m_Kind != CInspectorView::eGroup || node->m_bExpanded)
            count += CountRowsToShow(node->m_Children);
        if (count > kManyRows)
            break;
    }
    return count;
}

void CQTInspectorView::RecomputeLayout()
{
    if (m_bInLayout) {
        m_bDirty = true;
        return;
    }
    const bool structural = m_bStructureChanged;
    // Many new rows of a shown view appear with the view, as after a refill.
    if (structural && isVisible() && !m_bHiddenForRebuild && CountRowsToShow(m_TopLevel) > kManyRows)
        HideWhileRebuilding(false);
    m_bInLayout = true;
    const int heightBefore = m_ContentHeight;
    // A scroll bar appearing in the host narrows us: lay out again at the new width.
    for (int pass = 0; pass < 3; ++pass) {
        DoLayout();
        SyncHostSize();
        if (width() == m_LayoutWidth)
            break;
    }
    m_bInLayout = false;
    if (heightBefore != m_ContentHeight)
        updateGeometry();
    const bool rowsShown = m_bHiddenForRebuild || m_bShownInLayout;
    m_bShownInLayout = false;
    if (m_bHiddenForRebuild) {
        m_bHiddenForRebuild = false;
        show();
        // After a refill RestoreState finds the focused row again by its labels.
        if (!structural && m_pRefocus && !QApplication::focusWidget())
            m_pRefocus->setFocus(Qt::OtherFocusReason);
        m_pRefocus = nullptr;
    }
    // Our own repaint below covers the rows just shown.
    if (rowsShown)
        DropRowRepaintsUntilIdle();
    if (structural)
        RestoreState();
    // Focus and scroll position are back: rows near where the view now is.
    ShowNearRows();
    update();
}

int CQTInspectorView::GetCurrentContentHeight()
{
    // After a change of the tree the height stays that of the last layout
    // until RecomputeLayout: a refill compares the two.
    if (m_bDirty && !m_bStructureChanged && !m_bInLayout)
        RecomputeLayout();
    return m_ContentHeight;
}

int CQTInspectorView::GetLabelColumnWidth() const
{
    return m_pLayout->m_LabelColumn;
}

void CQTInspectorView::SetGroupExpanded(sInspectorElement* group, bool expanded)
{
    if (!group || group->m_Kind != eGroup || group->m_bExpanded == expanded)
        return;
    RootView()->m_Expanded[StateKey(group)] = expanded;
    if (!expanded) {
        // The focus leaves rows that are about to be hidden for the group's header.
        const QWidget* focus = QApplication::focusWidget();
        sInspectorHolder* row = focus ? RowOf(focus) : nullptr;
        for (const sInspectorElement* node = row; node; node = node->m_pParent) {
            if (node == group) {
                FocusHeader(group);
                break;
            }
        }
    }
    // Many rows about to appear are shown with the view, as after a refill.
    if (expanded && CountRows(group->m_Children) > kManyRows)
        HideWhileRebuilding(false);
    group->m_bExpanded = expanded;
    RecomputeLayout();
    CInspectorAccessible::NotifyExpanded(this, group);
    // A nested view changed height on its own: the enclosing view lays out again.
    if (CQTInspectorView* parent = ParentView())
        parent->DirtyView();
}

std::string CQTInspectorView::GetLabelPath(const sInspectorElement* element)
{
    std::vector<const std::string*> labels;
    for (const sInspectorElement* node = element; node; node = node->m_pParent)
        labels.push_back(&node->m_Label);
    std::string path;
    for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
        if (!path.empty() || it != labels.rbegin())
            path += '/';
        path += **it;
    }
    return path;
}

QSize CQTInspectorView::sizeHint() const
{
    return QSize(std::max(240, fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48), m_ContentHeight);
}

QSize CQTInspectorView::minimumSizeHint() const
{
    return QSize(std::max(120, fontMetrics().horizontalAdvance(QLatin1Char('x')) * 16), m_ContentHeight);
}

void CQTInspectorView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The content height does not depend on our height; only the width counts.
    if (!m_bInLayout && event->size().width() != m_LayoutWidth)
        RecomputeLayout(); // ends with ShowNearRows
    else
        ShowNearRows();
}

void CQTInspectorView::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A scroll area scrolls by moving us.
    ShowNearRows();
}

void CQTInspectorView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    WatchAncestors();
    // Rows that were in the view were shown with it, and each queued a
    // repaint of its own; the view's repaint covers them.
    DropRowRepaintsUntilIdle();
    ShowNearRows();
}

QScrollArea* CQTInspectorView::HostScrollArea() const
{
    QWidget* viewport = parentWidget();
    auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    return (area && area->widget() == this) ? area : nullptr;
}

void CQTInspectorView::SyncHostSize()
{
    QScrollArea* area = HostScrollArea();
    if (!area)
        return;
    if (area->widgetResizable()) {
        // The area sizes us from minimumSizeHint; have it do so now, so that
        // its scroll bars have their new range before we restore a position.
        updateGeometry();
        QEvent request(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(area, &request);
    } else if (height() != m_ContentHeight) {
        resize(width(), m_ContentHeight);
    }
}

bool CQTInspectorView::DropsRowRepaints() const
{
    for (const CQTInspectorView* view = this; view; view = view->ParentView()) {
        if (view->m_bDropRowRepaints)
            return true;
    }
    return false;
}

bool CQTInspectorView::eventFilter(QObject* watched, QEvent* event)
{
    // Row widgets are watched (AddElement), and the ancestors (WatchAncestors).
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        if (IsWatchedAncestor(watched))
            ShowNearRows();
        break;
    case QEvent::ParentChange:
        if (IsWatchedAncestor(watched)) {
            WatchAncestors();
            ShowNearRows();
        }
        break;
    default:
        break;
    }
    if (event->type() == QEvent::UpdateLater && DropsRowRepaints())
        return true;
    if (event->type() == QEvent::Enter && watched->isWidgetType()) {
        auto it = m_pLayout->m_Rows.find(static_cast<QWidget*>(watched));
        if (it != m_pLayout->m_Rows.end())
            SetHoverNode(it->second);
    }
    if (event->type() == QEvent::Wheel && WheelOnRow(watched, event))
        return true;
    if (event->type() == QEvent::EnabledChange && watched->isWidgetType()) {
        // The row's label is drawn dimmed with a disabled widget.
        auto it = m_pLayout->m_Rows.find(static_cast<QWidget*>(watched));
        if (it != m_pLayout->m_Rows.end())
            UpdateNode(it->second);
    }
    return QWidget::eventFilter(watched, event);
}

bool CQTInspectorView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
        m_bLayoutPosted = false;
        if (m_bDirty)
            RecomputeLayout();
        return true;
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        if (!ShowMarkToolTip(help->pos(), help->globalPos()) && !ShowLabelToolTip(help->pos(), help->globalPos()))
            event->ignore();
        return true;
    }
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        for (const std::unique_ptr<FarRowHolder>& holder : m_FarRows)
            SyncFarRowsLook(holder.get());
        DirtyView();
        break;
    case QEvent::ParentChange:
        if (isVisible())
            WatchAncestors();
        break;
    case QEvent::Leave:
        if (!m_pLayout->m_bDraggingDivider)
            unsetCursor();
        SetHoverNode(nullptr);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}
