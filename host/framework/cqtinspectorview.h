// The Qt inspector view: lays rows out in a label column and a value column.
#pragma once

// Put it in a QScrollArea with setWidgetResizable(true): its minimum height is
// the content height. The view is the inspector's one tab stop (give the
// scroll area Qt::NoFocus); Tab and Shift+Tab then go through the rows in the
// controller's order, arrows through the lines, Left/Right fold groups.
// A refill (RemoveAll, rebuild, RecomputeLayout) keeps the expanded state of
// groups and the focused row, both found again by their label paths, and the
// scroll area's position. While rows are rebuilt the view is hidden; the
// layout shows it again.
// A shown view shows only the rows near the part of it that can be seen (one
// window height above and below); the others stay hidden, at their place,
// until scrolling, a larger window or the keyboard focus brings them near,
// and rows a scroll leaves far behind are hidden again. A view not on screen
// shows the rows a render of it paints. While an accessibility client
// listens, every view shows every row.

#include "cinspectorview.h"
#include "torvo_inspector_export.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

class IInspectorRowExtension;
class QColor;
class QFontMetrics;
class QPainter;
class QScrollArea;

class TORVO_INSPECTOR_EXPORT CQTInspectorView : public QWidget, public CInspectorView {
    Q_OBJECT
public:
    explicit CQTInspectorView(QWidget* parent = nullptr);
    // Deletes the controller's rows first (their widgets are children of
    // this view) and detaches the controller.
    ~CQTInspectorView() override;

    // Forgets the tree, hides the rows' widgets (the controller deletes them)
    // and drops an open edit without writing it.
    void RemoveAll() override;
    sInspectorElement* AddGroup(const char* label, sInspectorElement* parent) override;
    sInspectorHolder* AddElement(CInspectorDataElement* element, CInspectorDataWidget* widget, const char* label,
                                 sRequestSize* size, sInspectorElement* parent) override;
    sInspectorElement* AddSingleLineContainer(const char* label, sRequestSize* size,
                                              sInspectorElement* parent) override;
    void RemoveEmptyGroups() override;
    void DirtyView() override;
    // Resizes the view and lays it out at once.
    void ResizeInspector(int width, int height) override;
    void UpdateView() override;
    void RecomputeLayout() override;
    // The height of the last layout. After a change of the tree it stays so
    // until RecomputeLayout, so that a refill can compare before and after.
    int GetCurrentContentHeight() override;
    void RemoveElement(CInspectorDataElement* element) override;

    // Width of the label column, in pixels.
    int GetLabelColumnWidth() const;
    // The element at a point (view coordinates) or null.
    sInspectorElement* HitTest(const QPoint& point) const;
    // Expands or collapses a group and lays the view out again.
    void SetGroupExpanded(sInspectorElement* group, bool expanded);
    // The labels from the top level down to element, joined by "/".
    static std::string GetLabelPath(const sInspectorElement* element);
    // The first node, depth first, of nodes and their descendants whose label path is path; null when none.
    static sInspectorElement* FindLabelPath(const std::vector<sInspectorElement*>& nodes, const std::string& path);
    // Shows rowWidget, one of this view's row widgets, when the view keeps it
    // hidden for lying far from what can be seen; answers whether it did.
    bool RevealRow(QWidget* rowWidget);
    // w's parent in the inspector's widget tree: its parent widget, or the
    // view whose far rows wait in that parent (a hidden widget of its own).
    static QWidget* TreeParent(const QWidget* w);
    // The row whose widget is w or holds it (its popup too); null when none.
    sInspectorHolder* FindRowOfWidget(const QWidget* w) const;

    // Label marks, scrubbing, the wheel and the context menu of the rows
    // (cqtinspectorviewrows.cpp). Not owned; null removes it.
    void SetRowExtension(IInspectorRowExtension* extension);
    // The extension of the outermost view around this one that has one, else
    // this view's own; null when none has.
    IInspectorRowExtension* GetRowExtension() const;
    // Label text that contains text (case-insensitive) is drawn highlighted;
    // nested views take the outermost view's text. Empty: none.
    void SetLabelHighlight(const QString& text);
    QString GetLabelHighlight() const;
    // Scrolls the first line whose label contains the highlight text into
    // sight, nested inspectors included; false when none does.
    bool RevealFirstMatch();
    // The label of a row, a single-line container or a group, and the mark
    // at the right end of a row's label (empty when the row has none), in
    // view coordinates.
    QRect GetLabelRect(const sInspectorElement* node) const;
    QRect GetLabelMarkRect(const sInspectorElement* row) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    friend class CInspectorGroupAccessible;
    friend class CInspectorViewAccessible;
    struct LayoutState;
    int LayoutChildren(const std::vector<sInspectorElement*>& children, int x, int y, int width, int depth);
    void RememberState();
    void RestoreState();

    // Qt event handlers beyond the ones above.
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool DropsRowRepaints() const;

    // Rows and the extension (cqtinspectorviewrows.cpp).
    struct sScrub;
    bool PressLabel(sInspectorElement* node, QMouseEvent* event);
    bool MoveScrub(QMouseEvent* event);
    bool EndScrub(bool keep);
    // The dragged row goes: the drag ends without a write.
    void DropScrub();
    bool ShowsScrubCursor(sInspectorElement* node, const QPoint& pos) const;
    bool WheelOnRow(QObject* watched, QEvent* event);
    bool OpenContextMenu(sInspectorElement* node, const QPoint& globalPos);
    bool MenuKey(QKeyEvent* event);
    bool ShowMarkToolTip(const QPoint& pos, const QPoint& globalPos);
    // Draws a label's text in rect, with the part matching the highlight text marked.
    void DrawLabelText(QPainter& painter, const QRect& rect, const QString& text, const QColor& pen);
    void PaintLabelMark(QPainter& painter, const QRect& mark);
    // Where a row's mark goes in its label (empty: the row has none).
    QRect MarkRect(const sInspectorElement* row, const QRect& label) const;
    // The rect a label's text gets once its mark (if any) has its place.
    static QRect LabelTextRect(const QRect& label, const QRect& mark);

    // Layout (cqtinspectorviewlayout.cpp, cqtinspectorview.cpp).
    void DoLayout();
    static int MeasureLongestLabel(const std::vector<sInspectorElement*>& nodes, const QFontMetrics& metrics,
                                   int margin, int indent);
    static int LabelColumn(const LayoutState& state, int width, int charWidth, int markRoom);
    int LayoutRow(sInspectorHolder* holder, int y, int depth);
    int LayoutLine(sInspectorElement* container, int y, int depth);
    // The narrowest a cell's field gets before the cells of a line wrap.
    int MinimumFieldWidth() const;
    void HideSubtree(const std::vector<sInspectorElement*>& nodes);
    void PlaceWidget(sInspectorHolder* holder, const QRect& rect);
    void SyncHostSize();
    void ScheduleLayout();
    // Rows near what can be seen (cqtinspectorviewnear.cpp).
    bool UsesNearBand() const;
    void UpdateNearBand();
    bool IsNear(const QRect& rect) const;
    void ShowNearRows();
    // Shows the far rows of the lines between top and bottom; answers whether there were any.
    bool ShowFarRowsBetween(int top, int bottom);
    // A render of a view not on screen: the rows in the painted area come in.
    void BringInPainted(const QRect& area);
    void ShowRow(sInspectorHolder* holder);
    // Hides a shown row and sends it back to wait among the far rows.
    void SendAway(sInspectorHolder* holder);
    void SendAwayFarRows();
    void WatchRow(sInspectorHolder* holder);
    QWidget* FarRows();
    // A far-row holder takes the view's font and palette.
    void SyncFarRowsLook(QWidget* holder);
    // Moves a row widget waiting among the far rows into the view, in place.
    void BringIn(QWidget* rowWidget);
    void WatchAncestors();
    bool IsWatchedAncestor(const QObject* object) const;
    void DropRowRepaintsUntilIdle();
    // rowsGo: the rows are about to be deleted (a refill), their focus may go.
    void HideWhileRebuilding(bool rowsGo);

    // Painting (cqtinspectorviewpaint.cpp).
    struct sColours;
    void PaintLine(QPainter& painter, std::size_t index, const sColours& colours);
    QRect LabelRect(std::size_t index) const;
    // The lock drawn at the right of a locked group's header.
    QRect LockRect(std::size_t index) const;
    static void PaintLock(QPainter& painter, const QRect& rect, const QColor& colour);
    bool ShowLabelToolTip(const QPoint& pos, const QPoint& globalPos);
    // The line under the mouse is drawn lighter; node is any node of it, or null.
    void SetHoverNode(const sInspectorElement* node);

    // Keyboard and focus (cqtinspectorviewinput.cpp), remembered state (cqtinspectorviewstate.cpp).
    void OnFocusChanged(QWidget* now);
    sInspectorHolder* RowOf(const QWidget* widget) const;
    // Where the focus goes for a row (its widget or a descendant), or null.
    static QWidget* RowTarget(const sInspectorElement* node);
    sInspectorElement* FocusedNode() const;
    std::size_t LineOf(const sInspectorElement* node) const;
    bool FocusLine(std::size_t index, int direction);
    bool FocusNode(sInspectorElement* node);
    void FocusHeader(sInspectorElement* group);
    bool FocusRowInOrder(const sInspectorElement* from, bool next);
    bool LeaveView(bool next);
    void EnsureVisible(const QWidget* focused);
    void CloseOpenEditors();
    CQTInspectorView* ParentView() const;
    CQTInspectorView* RootView();
    std::string StatePrefix() const;
    std::string StateKey(const sInspectorElement* node) const;
    std::string FocusKey() const;
    bool RestoreFocusKey(const std::string& key);
    sInspectorElement* FindByPath(const std::string& path) const;
    QScrollArea* HostScrollArea() const;
    QScrollArea* EnclosingScrollArea() const;
    void UpdateNode(const sInspectorElement* node);

    bool m_bDirty = true;
    // Moves on with every change that may add or delete nodes of the tree.
    unsigned m_TreeGeneration = 0;
    int m_ContentHeight = 0;
    int m_LayoutWidth = 0;
    // Refills keep what the user saw: expanded state and focus, by label path.
    std::map<std::string, bool> m_Expanded;
    std::string m_FocusPath;

    std::unique_ptr<LayoutState> m_pLayout;
    // A row or group was added or the tree was cleared since the last layout.
    bool m_bStructureChanged = false;
    bool m_bLayoutPosted = false;
    bool m_bInLayout = false;
    bool m_bRestoring = false;
    bool m_bRemoving = false;
    bool m_bDestroying = false;
    // Hidden by RemoveAll while the rows are rebuilt; shown again by the layout.
    bool m_bHiddenForRebuild = false;
    // Repaints queued by the rows' own show are dropped (see RecomputeLayout).
    bool m_bDropRowRepaints = false;
    bool m_bShownInLayout = false;
    unsigned m_DropGeneration = 0;
    // Where the focus was when the view was hidden for a large change.
    QPointer<QWidget> m_pRefocus;
    // The focus was in this view when the tree was cleared.
    bool m_bHadFocus = false;
    // The group whose header has the keyboard focus (the view itself holds it).
    sInspectorElement* m_pCurrentGroup = nullptr;
    // The line drawn as focused.
    const sInspectorElement* m_pFocusNode = nullptr;
    // The line under the mouse (a group, a row or a single-line container).
    const sInspectorElement* m_pHoverNode = nullptr;
    // Far rows wait here, outside the view: every walk Qt makes over the
    // view's children (show, paint, render) then sees only the rows near.
    // Each holder takes a few dozen rows: Qt walks a widget's whole old
    // focus chain when it moves to another window.
    struct FarRowHolder;
    std::vector<std::unique_ptr<FarRowHolder>> m_FarRows;
    // The first holder that may have room.
    std::size_t m_FarCursor = 0;
    // The row last shown for the keyboard; a scroll does not send it back.
    QPointer<QWidget> m_pRevealed;
    // Ancestors whose moves and resizes change what can be seen of the view.
    std::vector<QPointer<QWidget>> m_Ancestors;
    IInspectorRowExtension* m_pRowExtension = nullptr;
    QString m_Highlight;
    std::unique_ptr<sScrub> m_pScrub;
    // Scroll bar values of the host's scroll area, kept across a refill.
    bool m_bScrollSaved = false;
    int m_SavedScrollX = 0;
    int m_SavedScrollY = 0;
};
