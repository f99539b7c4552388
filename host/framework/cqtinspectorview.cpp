// CQTInspectorView: the tree, the layout pass, the host's scroll area and the Qt events, handed to its collaborators.
#include "cqtinspectorview.h"

#include "cinspectoraccessible.h"
#include "cinspectorcontroller.h"
#include "cinspectordatawidget.h"
#include "cinspectoreditblocker.h"
#include "cinspectorfocus.h"
#include "cqtinspectorviewprivate.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <climits>

CQTInspectorView::CQTInspectorView(QWidget* parent)
    : QWidget(parent)
    , d(new CQTInspectorViewPrivate(this))
{
    // The view is the one tab stop of the inspector; it hands the focus to
    // its rows in row order (focusInEvent, focusNextPrevChild).
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { d->m_Keyboard.OnFocusChanged(now); });
    CInspectorAccessible::Install();
}

CQTInspectorView::~CQTInspectorView()
{
    // QWidget's destructor still moves the focus; the lambda above must not
    // reach this object once it is only a QWidget.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    d->m_bDestroying = true;
    // The rows' widgets are our children: the controller deletes them now,
    // before QWidget would delete them a second time.
    if (CInspectorController* controller = m_pController) {
        CInspectorEditBlocker blocker;
        controller->ClearAllData();
        if (controller->GetView() == this)
            controller->SetView(nullptr);
        m_pController = nullptr;
    }
    d->m_NearRows.Clear();
    d->m_Rows.clear();
}

void CQTInspectorView::RemoveAll()
{
    d->m_bRemoving = true;
    ++d->m_TreeGeneration;
    if (!d->m_bDestroying)
        CInspectorAccessible::NotifyRowsChanged(this);
    d->m_RowInput.DropScrub();
    if (!d->m_bDestroying)
        d->m_Refill.Remember();
    {
        // Take the keyboard away from the rows about to go, without letting an
        // open edit write back in the middle of the rebuild.
        CInspectorEditBlocker blocker;
        d->m_Keyboard.CloseOpenEditors();
        if (!d->m_bDestroying)
            d->m_Refill.HideWhileRebuilding(true);
        CInspectorView::RemoveAll();
        d->m_NearRows.ResetCursor(); // the holders empty with the rows; new rows fill them from the first
    }
    d->m_Rows.clear();
    d->m_Layout.ClearLines();
    d->m_Deferred.Forget();
    d->m_Keyboard.Forget();
    d->m_Painter.ForgetHover();
    d->m_Layout.NoteStructureChange();
    d->m_bRemoving = false;
    d->m_Layout.Schedule();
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
    d->m_Refill.ApplyExpanded(group);
    d->m_Layout.NoteStructureChange();
    ++d->m_TreeGeneration;
    d->m_Layout.Schedule();
    return group;
}

CInspectorView::sInspectorHolder* CQTInspectorView::AddElement(CInspectorDataElement* element,
                                                               CInspectorDataWidget* widget, const char* label,
                                                               sRequestSize* size, sInspectorElement* parent)
{
    sInspectorHolder* holder = CInspectorView::AddElement(element, widget, label, size, parent);
    if (QWidget* qtWidget = widget ? widget->GetQWidget() : nullptr) {
        // New rows wait outside until they are near what can be seen.
        QWidget* home = d->m_NearRows.HomeForNewRow();
        if (qtWidget->parentWidget() != home)
            qtWidget->setParent(home);
        d->m_Rows[qtWidget] = holder;
        // A listening screen reader hears once that the rows changed.
        CInspectorAccessible::NotifyRowsChanged(this);
        // In a shown view, or one hidden while it is rebuilt, the layout shows
        // the widget once its value is in and if it is near what can be seen:
        // a widget shown first would be repainted on its own for it, and
        // thousands of such repaints cost far more than one of the view.
        if (home == this && !isVisible() && !d->m_Refill.IsHiddenForRebuild() && IsShownByTree(parent)) {
            d->m_NearRows.WatchRow(holder);
            widget->Show();
        }
    }
    d->m_Layout.NoteStructureChange();
    ++d->m_TreeGeneration;
    d->m_Layout.Schedule();
    return holder;
}

CInspectorView::sInspectorElement* CQTInspectorView::AddSingleLineContainer(const char* label, sRequestSize* size,
                                                                            sInspectorElement* parent)
{
    sInspectorElement* container = CInspectorView::AddSingleLineContainer(label, size, parent);
    d->m_Layout.NoteStructureChange();
    ++d->m_TreeGeneration;
    d->m_Layout.Schedule();
    return container;
}

CInspectorView::sInspectorDeferred* CQTInspectorView::AddDeferredRows(int lines, std::function<void()> build,
                                                                     sInspectorElement* parent)
{
    sInspectorDeferred* deferred = CInspectorView::AddDeferredRows(lines, std::move(build), parent);
    d->m_Layout.NoteStructureChange();
    ++d->m_TreeGeneration;
    d->m_Layout.Schedule();
    return deferred;
}

bool CQTInspectorView::BuildDeferredRows(sInspectorElement* deferred)
{
    if (d->IsTearingDown())
        return false;
    // The painted lines may point at the node about to go.
    d->m_Layout.ClearLines();
    ++d->m_TreeGeneration;
    const bool built = CInspectorView::BuildDeferredRows(deferred);
    d->m_Layout.NoteStructureChange();
    ++d->m_TreeGeneration;
    d->m_Layout.Schedule();
    return built;
}

void CQTInspectorView::BuildAllDeferredRows()
{
    d->m_Deferred.BuildAll();
}

static void ForgetRows(CQTInspectorViewPrivate* d, const std::vector<CInspectorView::sInspectorElement*>& nodes)
{
    for (CInspectorView::sInspectorElement* node : nodes) {
        if (node->m_Kind == CInspectorView::eRow) {
            auto* holder = static_cast<CInspectorView::sInspectorHolder*>(node);
            d->m_RowInput.DropScrubOf(holder);
            d->m_Keyboard.ForgetRow(holder);
            if (const QWidget* qtWidget = RowQtWidget(holder))
                d->m_Rows.erase(qtWidget);
        }
        ForgetRows(d, node->m_Children);
    }
}

CInspectorView::sInspectorElement* CQTInspectorView::DeferRowsAgain(sInspectorElement* parent,
                                                                   const std::vector<sInspectorElement*>& nodes,
                                                                   std::function<void()> build, int lines)
{
    if (d->IsTearingDown())
        return nullptr;
    std::vector<sInspectorElement*>& siblings = parent ? parent->m_Children : m_TopLevel;
    for (const sInspectorElement* node : nodes) {
        if (std::find(siblings.begin(), siblings.end(), node) == siblings.end())
            return nullptr;
    }
    d->m_bRemoving = true;
    ++d->m_TreeGeneration;
    d->m_Painter.ForgetHover();
    d->m_Layout.ClearLines();
    ForgetRows(d.get(), nodes);
    sInspectorElement* deferred = CInspectorView::DeferRowsAgain(parent, nodes, std::move(build), lines);
    d->m_bRemoving = false;
    // The header the keyboard held may have gone with them.
    d->m_Keyboard.ForgetGone();
    d->m_Layout.NoteStructureChange();
    ++d->m_TreeGeneration;
    d->m_Layout.Schedule();
    return deferred;
}

void CQTInspectorView::RemoveEmptyGroups()
{
    // The painted lines may point at groups about to go.
    d->m_Layout.ClearLines();
    ++d->m_TreeGeneration;
    CInspectorView::RemoveEmptyGroups();
    d->m_Keyboard.ForgetGone();
    d->m_Painter.ForgetGone();
    d->m_Layout.NoteStructureChange();
    ++d->m_TreeGeneration;
    d->m_Layout.Schedule();
}

void CQTInspectorView::RemoveElement(CInspectorDataElement* element)
{
    if (!element)
        return;
    for (auto it = d->m_Rows.begin(); it != d->m_Rows.end(); ++it) {
        sInspectorHolder* holder = it->second;
        if (holder->m_pElement != element)
            continue;
        d->m_RowInput.DropScrubOf(holder);
        d->m_Deferred.ForgetRowsHolding(holder);
        if (CInspectorFocus::HoldsFocus(it->first)) {
            CInspectorEditBlocker blocker;
            setFocus(Qt::OtherFocusReason);
        }
        d->m_Keyboard.ForgetRow(holder);
        d->m_Rows.erase(it);
        break;
    }
    d->m_bRemoving = true;
    ++d->m_TreeGeneration;
    d->m_Painter.ForgetHover();
    CInspectorView::RemoveElement(element);
    d->m_bRemoving = false;
    // The painted lines may still point at the row.
    d->m_Layout.ClearLines();
    d->m_Layout.NoteStructureChange();
    ++d->m_TreeGeneration;
    d->m_Layout.Schedule();
}

void CQTInspectorView::DirtyView()
{
    d->m_Layout.Schedule();
    update();
}

void CQTInspectorView::ResizeInspector(int width, int height)
{
    resize(width, height);
    if (d->m_Layout.IsDirty() || width != d->m_Layout.LayoutWidth())
        RecomputeLayout();
}

void CQTInspectorView::UpdateView()
{
    if (d->m_Layout.IsDirty())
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
    CQTInspectorLayout& layout = d->m_Layout;
    CQTInspectorRefillState& refill = d->m_Refill;
    if (layout.IsInLayout()) {
        layout.MarkDirty();
        return;
    }
    const bool structural = layout.StructureChanged();
    // Many new rows of a shown view appear with the view, as after a refill
    // (deferred rows made near what can be seen are a few windows' worth).
    if (structural && isVisible() && !refill.IsHiddenForRebuild() && !d->m_Deferred.IsBuilding()
        && CountRowsToShow(m_TopLevel) > kManyRows)
        refill.HideWhileRebuilding(false);
    layout.SetInLayout(true);
    const int heightBefore = layout.ContentHeight();
    // A scroll bar appearing in the host narrows us: lay out again at the new width.
    for (int pass = 0; pass < 3; ++pass) {
        layout.Run();
        d->SyncHostSize();
        if (width() == layout.LayoutWidth())
            break;
    }
    layout.SetInLayout(false);
    if (heightBefore != layout.ContentHeight())
        updateGeometry();
    // Rows made late are laid out by their maker, which goes on from here.
    if (d->m_Deferred.IsBuilding()) {
        update();
        return;
    }
    // Deferred rows near where the view is (or will be, after a refill) are made now.
    d->m_Deferred.BuildNear();
    const bool shownInLayout = d->m_NearRows.TakeShownInLayout();
    const bool rowsShown = refill.IsHiddenForRebuild() || shownInLayout;
    refill.ShowAfterRebuild(structural);
    // Our own repaint below covers the rows just shown.
    if (rowsShown)
        d->m_NearRows.DropRowRepaintsUntilIdle();
    if (structural)
        refill.Restore();
    // Focus and scroll position are back: rows near where the view now is.
    d->m_NearRows.ShowNearRows();
    update();
}

int CQTInspectorView::GetCurrentContentHeight()
{
    // After a change of the tree the height stays that of the last layout
    // until RecomputeLayout: a refill compares the two.
    const CQTInspectorLayout& layout = d->m_Layout;
    if (layout.IsDirty() && !layout.StructureChanged() && !layout.IsInLayout())
        RecomputeLayout();
    return layout.ContentHeight();
}

int CQTInspectorView::GetLabelColumnWidth() const
{
    return d->m_LabelColumn.Width();
}

CInspectorView::sInspectorElement* CQTInspectorView::HitTest(const QPoint& point) const
{
    return d->m_Layout.HitTest(point);
}

void CQTInspectorView::SetGroupExpanded(sInspectorElement* group, bool expanded)
{
    if (!group || group->m_Kind != eGroup || group->m_bExpanded == expanded)
        return;
    d->m_Refill.RememberExpanded(group, expanded);
    if (!expanded) {
        // The focus leaves rows that are about to be hidden for the group's header.
        const QWidget* focus = QApplication::focusWidget();
        sInspectorHolder* row = focus ? d->RowOf(focus) : nullptr;
        for (const sInspectorElement* node = row; node; node = node->m_pParent) {
            if (node == group) {
                d->m_Keyboard.FocusHeader(group);
                break;
            }
        }
    }
    // Many rows about to appear are shown with the view, as after a refill.
    if (expanded && CountRows(group->m_Children) > kManyRows)
        d->m_Refill.HideWhileRebuilding(false);
    group->m_bExpanded = expanded;
    RecomputeLayout();
    CInspectorAccessible::NotifyExpanded(this, group);
    // A nested view changed height on its own: the enclosing view lays out again.
    if (CQTInspectorView* parent = d->ParentView())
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

CInspectorView::sInspectorElement* CQTInspectorView::FindLabelPath(const std::vector<sInspectorElement*>& nodes,
                                                                   const std::string& path)
{
    for (sInspectorElement* node : nodes) {
        if (GetLabelPath(node) == path)
            return node;
        if (sInspectorElement* found = FindLabelPath(node->m_Children, path))
            return found;
    }
    return nullptr;
}

bool CQTInspectorView::RevealRow(QWidget* rowWidget)
{
    return d->m_NearRows.Reveal(rowWidget);
}

QWidget* CQTInspectorView::TreeParent(const QWidget* w)
{
    return CQTInspectorNearRows::TreeParent(w);
}

// ---------------------------------------------------------------------------
// The row extension and the highlight

void CQTInspectorView::SetRowExtension(IInspectorRowExtension* extension)
{
    d->m_pRowExtension = extension;
    update();
}

CInspectorView::sInspectorHolder* CQTInspectorView::FindRowOfWidget(const QWidget* w) const
{
    return d->RowOf(w);
}

IInspectorRowExtension* CQTInspectorView::GetRowExtension() const
{
    IInspectorRowExtension* found = d->m_pRowExtension;
    for (const CQTInspectorView* view = d->ParentView(); view; view = view->d->ParentView()) {
        if (view->d->m_pRowExtension)
            found = view->d->m_pRowExtension;
    }
    return found;
}

void CQTInspectorView::SetLabelHighlight(const QString& text)
{
    if (text == d->m_Highlight)
        return;
    d->m_Highlight = text;
    update();
    // Nested views draw the outermost view's text.
    for (CQTInspectorView* nested : findChildren<CQTInspectorView*>())
        nested->update();
}

QString CQTInspectorView::GetLabelHighlight() const
{
    QString text = d->m_Highlight;
    for (const CQTInspectorView* view = d->ParentView(); view; view = view->d->ParentView())
        text = view->d->m_Highlight;
    return text;
}

// The first line of layout whose label (or a cell's) holds text; lines.size() when none.
static std::size_t FirstMatchingLine(const CQTInspectorLayout& layout, const QString& text)
{
    const std::vector<CQTInspectorLayout::sLine>& lines = layout.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const CQTInspectorLayout::sLine& line = lines[i];
        if (QString::fromStdString(line.m_pNode->m_Label).contains(text, Qt::CaseInsensitive))
            return i;
        for (std::size_t cell = 0; cell < line.m_CellCount; ++cell) {
            const CInspectorView::sInspectorHolder* holder = layout.Cells()[line.m_FirstCell + cell].m_pHolder;
            if (QString::fromStdString(holder->m_Label).contains(text, Qt::CaseInsensitive))
                return i;
        }
    }
    return lines.size();
}

bool CQTInspectorView::RevealFirstMatch()
{
    const QString text = GetLabelHighlight().trimmed();
    if (text.isEmpty())
        return false;
    if (d->m_Layout.IsDirty())
        RecomputeLayout();
    const CQTInspectorLayout& layout = d->m_Layout;
    // Rows not made yet above the first match (or anywhere, without one)
    // may hold an earlier one: they are made first, a few blocks, then twice
    // as many, so that a long search lays out a few times only.
    for (std::size_t blocks = 4;; blocks *= 2) {
        const std::size_t match = FirstMatchingLine(layout, text);
        const int y = match < layout.Lines().size() ? layout.Lines()[match].m_Y : INT_MAX;
        if (!d->m_Deferred.BuildAbove(y, blocks))
            break;
    }
    const std::vector<CQTInspectorLayout::sLine>& lines = layout.Lines();
    const std::size_t first = FirstMatchingLine(layout, text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const CQTInspectorLayout::sLine& line = lines[i];
        if (i == first) {
            if (QScrollArea* area = d->EnclosingScrollArea()) {
                const int top = mapTo(area->widget(), QPoint(0, line.m_Y)).y();
                QScrollBar* bar = area->verticalScrollBar();
                const int shown = bar->value();
                const int page = area->viewport()->height();
                // A match out of sight goes near the top, one line below it
                // for the header it sits under.
                if (top < shown || top + line.m_Height > shown + page)
                    bar->setValue(std::max(0, top - layout.RowHeight()));
            }
            return true;
        }
        const sInspectorHolder* row =
            line.m_pNode->m_Kind == eRow ? static_cast<const sInspectorHolder*>(line.m_pNode) : nullptr;
        QWidget* rowWidget = RowQtWidget(row);
        if (!rowWidget)
            continue;
        auto* nested = qobject_cast<CQTInspectorView*>(rowWidget);
        if (!nested)
            nested = rowWidget->findChild<CQTInspectorView*>();
        if (nested && nested->RevealFirstMatch())
            return true;
    }
    return false;
}

QRect CQTInspectorView::GetLabelRect(const sInspectorElement* node) const
{
    return d->m_Layout.LabelRectOf(node);
}

QRect CQTInspectorView::GetLabelMarkRect(const sInspectorElement* row) const
{
    return d->m_RowInput.MarkRect(row, GetLabelRect(row));
}

QSize CQTInspectorView::sizeHint() const
{
    return QSize(std::max(240, fontMetrics().horizontalAdvance(QLatin1Char('x')) * 48), d->m_Layout.ContentHeight());
}

QSize CQTInspectorView::minimumSizeHint() const
{
    return QSize(std::max(120, fontMetrics().horizontalAdvance(QLatin1Char('x')) * 16), d->m_Layout.ContentHeight());
}

// ---------------------------------------------------------------------------
// Qt events

void CQTInspectorView::paintEvent(QPaintEvent* event)
{
    // A stale layout is redone from the event loop, not in the middle of a paint
    // (it moves, shows and hides children); the lines drawn meanwhile are
    // cleared whenever a node they point at goes.
    if (d->m_Layout.IsDirty() && !d->m_Layout.IsInLayout())
        d->m_Layout.Schedule();
    d->m_NearRows.BringInPainted(event->rect());
    d->m_Painter.Paint(event->rect());
}

void CQTInspectorView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The content height does not depend on our height; only the width counts.
    if (!d->m_Layout.IsInLayout() && event->size().width() != d->m_Layout.LayoutWidth())
        RecomputeLayout(); // ends with ShowNearRows
    else
        d->m_NearRows.ShowNearRows();
}

void CQTInspectorView::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // A scroll area scrolls by moving us.
    d->m_NearRows.ShowNearRows();
}

void CQTInspectorView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    d->m_NearRows.WatchAncestors();
    // Rows that were in the view were shown with it, and each queued a
    // repaint of its own; the view's repaint covers them.
    d->m_NearRows.DropRowRepaintsUntilIdle();
    d->m_NearRows.ShowNearRows();
}

bool CQTInspectorView::eventFilter(QObject* watched, QEvent* event)
{
    // Row widgets are watched (AddElement), and the ancestors (WatchAncestors).
    CQTInspectorNearRows& near = d->m_NearRows;
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        if (near.IsWatchedAncestor(watched))
            near.ShowNearRows();
        break;
    case QEvent::ParentChange:
        if (near.IsWatchedAncestor(watched)) {
            near.WatchAncestors();
            near.ShowNearRows();
        }
        break;
    default:
        break;
    }
    if (event->type() == QEvent::UpdateLater && near.DropsRowRepaints())
        return true;
    if (event->type() == QEvent::Enter && watched->isWidgetType()) {
        auto it = d->m_Rows.find(static_cast<QWidget*>(watched));
        if (it != d->m_Rows.end())
            d->m_Painter.SetHoverNode(it->second);
    }
    if (event->type() == QEvent::Wheel && d->m_RowInput.WheelOnRow(watched, event))
        return true;
    if (event->type() == QEvent::EnabledChange && watched->isWidgetType()) {
        // The row's label is drawn dimmed with a disabled widget.
        auto it = d->m_Rows.find(static_cast<QWidget*>(watched));
        if (it != d->m_Rows.end())
            d->UpdateNode(it->second);
    }
    return QWidget::eventFilter(watched, event);
}

bool CQTInspectorView::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
        d->m_Layout.OnRequest();
        if (d->m_Layout.IsDirty())
            RecomputeLayout();
        return true;
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        if (!d->m_RowInput.ShowMarkToolTip(help->pos(), help->globalPos())
            && !d->m_Painter.ShowLabelToolTip(help->pos(), help->globalPos()))
            event->ignore();
        return true;
    }
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        d->m_NearRows.SyncLooks();
        DirtyView();
        break;
    case QEvent::ParentChange:
        if (isVisible())
            d->m_NearRows.WatchAncestors();
        break;
    case QEvent::Leave:
        if (!d->m_LabelColumn.IsDragging())
            unsetCursor();
        d->m_Painter.SetHoverNode(nullptr);
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

bool CQTInspectorView::focusNextPrevChild(bool next)
{
    return d->m_Keyboard.FocusNextPrev(next);
}

void CQTInspectorView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    // Tabbing into the inspector lands on its first (last) row.
    d->m_Keyboard.FocusIn(event->reason() == Qt::TabFocusReason, event->reason() == Qt::BacktabFocusReason);
}

void CQTInspectorView::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    d->UpdateNode(d->m_Keyboard.CurrentGroup());
}

void CQTInspectorView::keyPressEvent(QKeyEvent* event)
{
    if (d->m_RowInput.KeyDuringScrub(event) || d->m_RowInput.MenuKey(event) || d->m_Keyboard.KeyPress(event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void CQTInspectorView::contextMenuEvent(QContextMenuEvent* event)
{
    d->m_RowInput.ContextMenu(event);
}

// The line a press or a move is on: a cell's single-line container, else the node itself.
static const CInspectorView::sInspectorElement* LineNode(const CInspectorView::sInspectorElement* node)
{
    return node && node->m_pParent && node->m_pParent->m_Kind == CInspectorView::eSingleLineContainer
        ? node->m_pParent
        : node;
}

void CQTInspectorView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    sInspectorElement* node = HitTest(event->pos());
    if (d->m_LabelColumn.IsOnDivider(LineNode(node), event->pos().x())) {
        d->m_LabelColumn.BeginDrag();
        return;
    }
    if (!node)
        return;
    if (d->m_RowInput.PressLabel(node, event))
        return;
    if (node->m_Kind == eGroup) {
        d->m_Keyboard.FocusHeader(node);
        SetGroupExpanded(node, !node->m_bExpanded);
        return;
    }
    // A press on a label (or beside a field) gives its row the focus.
    d->m_Keyboard.FocusNode(node->m_Kind == eSingleLineContainer && !node->m_Children.empty()
                                ? node->m_Children.front()
                                : node);
}

void CQTInspectorView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    sInspectorElement* node = HitTest(event->pos());
    if (node && node->m_Kind == eGroup) {
        // The second press of a double click toggles again, like a single one.
        mousePressEvent(event);
        return;
    }
    if (node && node->m_Kind == eRow) {
        if (CInspectorDataWidget* widget = static_cast<sInspectorHolder*>(node)->m_pWidget) {
            widget->StartEditing();
            event->accept();
            return;
        }
    }
    QWidget::mouseDoubleClickEvent(event);
}

void CQTInspectorView::mouseMoveEvent(QMouseEvent* event)
{
    if (d->m_RowInput.MoveScrub(event) || d->m_LabelColumn.DragTo(event->pos().x())) {
        event->accept();
        return;
    }
    sInspectorElement* hit = HitTest(event->pos());
    const sInspectorElement* node = LineNode(hit);
    d->m_Painter.SetHoverNode(node);
    if (d->m_LabelColumn.IsOnDivider(node, event->pos().x()))
        setCursor(Qt::SplitHCursor);
    else if (hit && GetLabelMarkRect(hit).contains(event->pos()))
        setCursor(Qt::PointingHandCursor);
    else if (d->m_RowInput.ShowsScrubCursor(hit, event->pos()))
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void CQTInspectorView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && (d->m_RowInput.EndScrub(true) || d->m_LabelColumn.EndDrag())) {
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
