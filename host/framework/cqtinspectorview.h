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

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class CQTInspectorViewPrivate;
class IInspectorRowExtension;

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
    sInspectorDeferred* AddDeferredRows(int lines, std::function<void()> build, sInspectorElement* parent) override;
    bool BuildDeferredRows(sInspectorElement* deferred) override;
    // Makes every deferred row and lays the view out.
    void BuildAllDeferredRows() override;
    sInspectorElement* DeferRowsAgain(sInspectorElement* parent, const std::vector<sInspectorElement*>& nodes,
                                      std::function<void()> build, int lines) override;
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
    // (CQTInspectorRowInput). Not owned; null removes it.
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
    // The collaborators (layout, label column, near rows, refill state,
    // keyboard, row input, painter) live behind this.
    friend class CQTInspectorViewPrivate;

    // Qt event handlers beyond the ones above.
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    std::unique_ptr<CQTInspectorViewPrivate> d;
};
