// One row kind at a time: a node of N ports of that kind selected in the window, and its rows deleted.
#include "benchregistration.h"

#include "cbenchfixtures.h"
#include "cbenchwindowinspector.h"
#include "cfilltally.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const int kKindPortCounts[] = {10000, 100000};

// The selection of the kind's node until the window is painted (timed), then
// the selection cleared until painted (reported as clear_ms). Counters: the
// rows, the time and heap per row, the widgets a row adds to the application
// and the rows the view shows.
template <CBenchGraph::eRowKind Kind>
void KindFill(benchmark::State& state)
{
    CBenchGraph* graph = CBenchFixtures::GetKindGraph(state, Kind);
    if (!graph)
        return;
    CFillTally tally;
    double timedSeconds = 0.0;
    double clearSeconds = 0.0;
    double widgets = 0.0;
    int shown = 0;
    bool painted = true;
    for (auto _ : state) {
        CBenchWindowInspector inspector(graph->GetNode());
        const int widgetsBefore = CBenchWindowInspector::WidgetCount();
        tally.Start();
        const double seconds = inspector.SelectAndPaint(painted);
        state.SetIterationTime(seconds);
        timedSeconds += seconds;
        tally.Finish(inspector.RowCount());
        widgets += CBenchWindowInspector::WidgetCount() - widgetsBefore;
        shown = inspector.ShownRows();
        const auto clearStart = std::chrono::steady_clock::now();
        inspector.Clear();
        painted = inspector.GetWindow().WaitForPaint() && painted;
        clearSeconds += SecondsSince(clearStart);
    }
    if (!painted)
        state.SkipWithError("the window was not painted");
    tally.ReportWindowFill(state, graph->GetNode(), timedSeconds, shown);
    const int rows = tally.GetRows();
    const int iterations = tally.GetIterations();
    state.counters["widgets_per_row"] = iterations && rows ? widgets / iterations / rows : 0.0;
    state.counters["clear_ms"] = iterations ? 1e3 * clearSeconds / iterations : 0.0;
    state.counters["clear_per_fill"] = timedSeconds > 0.0 ? clearSeconds / timedSeconds : 0.0;
}

template <CBenchGraph::eRowKind Kind>
void RegisterKind()
{
    const std::string name = std::string(CBenchGraph::KindName(Kind)) + "Fill";
    RegisterFamily(name.c_str(), KindFill<Kind>, kKindPortCounts);
}

} // namespace

void RegisterKindBenchmarks()
{
    RegisterKind<CBenchGraph::eText>();
    RegisterKind<CBenchGraph::eEnumeration>();
    RegisterKind<CBenchGraph::eAsset>();
    RegisterKind<CBenchGraph::eDictionary>();
    RegisterKind<CBenchGraph::eVector>();
    RegisterKind<CBenchGraph::eStructure>();
    RegisterKind<CBenchGraph::eArray>();
}
