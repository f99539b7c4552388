// The host's inspector in a main window shaped like the demo host's, on one node.
#pragma once

#include "cbenchcontroller.h"
#include "cbenchmainwindow.h"
#include "cundostackcommandmanager.h"

#include <benchmark/benchmark.h>

#include <QUndoStack>

#include <memory>

class CQTInspectorView;
class QScrollBar;

// Members go in reverse order: the window (with the view, which has the
// controller delete its rows) first, the undo stack its history shows last.
class CBenchWindowInspector {
public:
    explicit CBenchWindowInspector(const torvo::datamodel::NodeAccessor& node);

    // What the host does when the node is selected in the tree: the target,
    // the fill, the inspector's page in place of the hint.
    void Select();
    // Select(), then the wait for the window's paint: the seconds both took.
    // painted is cleared when the window never painted.
    double SelectAndPaint(bool& painted);
    // What the host does when the selection is cleared: no target, no rows.
    void Clear();
    int RowCount() const { return static_cast<int>(m_controller.GetRows().size()); }
    // The rows of the node once every row is made (a big node makes its rows
    // as they come near what can be seen); makes them all.
    int AllRowCount();
    // The node's rows, from an inspector of its own selected untimed.
    static int NodeRowCount(const torvo::datamodel::NodeAccessor& node);
    QScrollBar* ScrollBar() const;
    CBenchMainWindow& GetWindow() { return m_window; }
    CBenchController& GetController() { return m_controller; }
    QUndoStack& GetStack() { return m_stack; }
    // Row widgets the view shows now.
    int ShownRows() const;
    // Widgets of every kind in the application (the window's own included).
    static int WidgetCount();

    // The node selected and painted once, untimed; null, with the case
    // skipped, when the window never painted.
    static std::unique_ptr<CBenchWindowInspector> Selected(benchmark::State& state,
                                                           const torvo::datamodel::NodeAccessor& node);

    CBenchWindowInspector(const CBenchWindowInspector&) = delete;
    CBenchWindowInspector& operator=(const CBenchWindowInspector&) = delete;

private:
    torvo::datamodel::NodeAccessor m_node;
    QUndoStack m_stack;
    pkf::fwk::CUndoStackCommandManager m_manager{&m_stack};
    CBenchController m_controller;
    CBenchMainWindow m_window{&m_stack};
};
