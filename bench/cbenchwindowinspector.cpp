// The host's inspector in a main window shaped like the demo host's, on one node.
#include "cbenchwindowinspector.h"

#include "benchregistration.h"

#include "cbenchhost.h"
#include "cqtinspectorview.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <chrono>

using torvo::datamodel::UnspecifiedAccessor;

// Drives a real controller and view through selecting a node, painting it and clearing it, and
// times the selection up to the paint. The constructor ties view and controller to each other,
// which must happen before the first Select(). Select() sets the target, fills the view and brings
// its page forward; SelectAndPaint() adds the wait for the window. The static helpers build an
// inspector of their own and run the same steps outside any timing.
CBenchWindowInspector::CBenchWindowInspector(const torvo::datamodel::NodeAccessor& node)
    : m_node(node)
{
    m_window.GetView()->SetController(&m_controller);
    m_controller.SetView(m_window.GetView());
}

void CBenchWindowInspector::Select()
{
    m_controller.SetTarget(&m_manager, UnspecifiedAccessor(m_node), nullptr);
    m_controller.FillInspectorView();
    m_window.ShowInspectorPage(true);
}

double CBenchWindowInspector::SelectAndPaint(bool& painted)
{
    const auto start = std::chrono::steady_clock::now();
    Select();
    // The wait stands left of the && so that it runs even when painted is already false. One
    // failed paint keeps the flag false over later calls.
    painted = m_window.WaitForPaint() && painted;
    return SecondsSince(start);
}

void CBenchWindowInspector::Clear()
{
    m_controller.Clear();
    m_window.ShowInspectorPage(false);
}

QScrollBar* CBenchWindowInspector::ScrollBar() const
{
    return m_window.GetScrollArea()->verticalScrollBar();
}

int CBenchWindowInspector::ShownRows() const
{
    int shown = 0;
    for (const QObject* child : m_window.GetView()->children()) {
        // Children that are not widgets, such as a layout, cast to null and add nothing.
        // isVisible() is also true for a row scrolled out of the viewport.
        const auto* widget = qobject_cast<const QWidget*>(child);
        shown += widget && widget->isVisible() ? 1 : 0;
    }
    return shown;
}

int CBenchWindowInspector::WidgetCount()
{
    return static_cast<int>(QApplication::allWidgets().size());
}

std::unique_ptr<CBenchWindowInspector> CBenchWindowInspector::Selected(benchmark::State& state,
                                                                       const torvo::datamodel::NodeAccessor& node)
{
    auto inspector = std::make_unique<CBenchWindowInspector>(node);
    inspector->Select();
    if (!inspector->GetWindow().WaitForPaint()) {
        state.SkipWithError("the window was not painted");
        return nullptr;
    }
    // Work left over from the first fill is delivered here, so it does not fall into the caller's
    // first timed step.
    CBenchHost::Settle();
    return inspector;
}

int CBenchWindowInspector::AllRowCount()
{
    // The count is read after the deferred rows are built; without a view it is just the rows made
    // so far.
    if (CInspectorView* view = m_controller.GetView())
        view->BuildAllDeferredRows();
    return RowCount();
}

int CBenchWindowInspector::NodeRowCount(const torvo::datamodel::NodeAccessor& node)
{
    CBenchWindowInspector probe(node);
    bool painted = true;
    probe.SelectAndPaint(painted);
    const int rows = probe.AllRowCount();
    // Qt's events for the new widgets go before the widgets do: a widget
    // deleted with events still queued walks the whole queue.
    CBenchHost::Settle();
    return rows;
}
