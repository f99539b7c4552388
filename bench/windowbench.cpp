// The window users see: the inspector in the scroll area of a main window
// shaped like the demo host's, from a selection to the painted window.
#include "benchregistration.h"

#include "cbenchfixtures.h"
#include "cbenchwindowinspector.h"
#include "cfilltally.h"
#include "cqtinspectorview.h"
#include "cqtsimpledatawidget.h"

#include <benchmark/benchmark.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QUndoStack>

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace {

// The port counts of the window's families.
const int kWindowPortCounts[] = {100, 1000, 10000, 100000};
// Scroll steps averaged at the start and at the end of a scroll through.
const std::size_t kScrollSample = 20;

// The case's node selected and painted once, untimed; null, with the case
// skipped, when it could not be built or the window never painted.
std::unique_ptr<CBenchWindowInspector> SelectedInspector(benchmark::State& state)
{
    CBenchGraph* graph = CBenchFixtures::GetCaseGraph(state);
    return graph ? CBenchWindowInspector::Selected(state, graph->GetNode()) : nullptr;
}

void Painted(benchmark::State& state, bool painted)
{
    if (!painted)
        state.SkipWithError("the window was not painted");
}

// A selection of the node in a shown window whose inspector shows the empty
// hint, until the window is painted with the rows.
void WindowFill(benchmark::State& state)
{
    CBenchGraph* graph = CBenchFixtures::GetCaseGraph(state);
    if (!graph)
        return;
    CFillTally tally;
    double timedSeconds = 0.0;
    int shown = 0;
    bool painted = true;
    for (auto _ : state) {
        CBenchWindowInspector inspector(graph->GetNode());
        tally.Start();
        const double seconds = inspector.SelectAndPaint(painted);
        state.SetIterationTime(seconds);
        timedSeconds += seconds;
        tally.Finish(inspector.RowCount());
        shown = inspector.ShownRows();
    }
    Painted(state, painted);
    tally.ReportWindowFill(state, graph->GetNode(), timedSeconds, shown);
}

// A refill of the shown inspector delivered through the dirty queue, until painted.
void WindowRefill(benchmark::State& state)
{
    std::unique_ptr<CBenchWindowInspector> inspector = SelectedInspector(state);
    if (!inspector)
        return;
    bool painted = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        inspector->GetController().PostRefillInspector();
        CInspectorController::DeliverDirtyRecords();
        painted = inspector->GetWindow().WaitForPaint() && painted;
        state.SetIterationTime(SecondsSince(start));
        CBenchHost::Settle();
    }
    Painted(state, painted);
    state.counters["rows"] = inspector->RowCount();
}

// The selection cleared on the selected, painted window: every row deleted,
// the hint shown, until painted. The node is selected again untimed.
void WindowClear(benchmark::State& state)
{
    std::unique_ptr<CBenchWindowInspector> inspector = SelectedInspector(state);
    if (!inspector)
        return;
    const int rows = inspector->RowCount();
    bool painted = true;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        inspector->Clear();
        painted = inspector->GetWindow().WaitForPaint() && painted;
        state.SetIterationTime(SecondsSince(start));
        CBenchHost::Settle();
        state.PauseTiming();
        inspector->Select();
        painted = inspector->GetWindow().WaitForPaint() && painted;
        CBenchHost::Settle();
        state.ResumeTiming();
    }
    Painted(state, painted);
    state.counters["rows"] = rows;
}

// One edit typed into the first int32 row, committed with Return, until the
// window (the row, and the history) is painted.
void WindowEdit(benchmark::State& state)
{
    std::unique_ptr<CBenchWindowInspector> inspector = SelectedInspector(state);
    if (!inspector)
        return;
    const CBenchGraph& graph = *CBenchFixtures::GetCaseGraph(state);
    bool painted = true;
    int iterations = 0;
    int typed = 0;
    int stepped = 0;
    int written = 0;
    for (auto _ : state) {
        CQTSimpleDataWidget* field = inspector->GetController().FindValueRow(graph.GetEditPort());
        if (!field) {
            state.SkipWithError("no value row for the edited port");
            break;
        }
        const QString text = CBenchController::NextValueText(graph.GetEditPort());
        const int stepsBefore = inspector->GetStack().count();
        const auto start = std::chrono::steady_clock::now();
        typed += CBenchController::TypeValue(field, text) != nullptr ? 1 : 0;
        painted = inspector->GetWindow().WaitForPaint() && painted;
        state.SetIterationTime(SecondsSince(start));
        stepped += inspector->GetStack().count() == stepsBefore + 1 ? 1 : 0;
        written += graph.GetEditPort().GetValue().GetStringRepresentation(-1) == text.toStdString() ? 1 : 0;
        ++iterations;
        CBenchHost::Settle();
    }
    Painted(state, painted);
    state.counters["rows"] = inspector->RowCount();
    // ok: every edit opened the editor, added one undo step and reached the
    // graph; the three counts tell which part failed when one did not.
    state.counters["ok"] = typed == iterations && stepped == iterations && written == iterations ? 1.0 : 0.0;
    state.counters["editor_missing"] = iterations - typed;
    state.counters["step_missing"] = iterations - stepped;
    state.counters["value_missing"] = iterations - written;
}

double MeanMs(std::vector<double>::const_iterator first, std::vector<double>::const_iterator last)
{
    return first == last ? 0.0 : 1e3 * std::accumulate(first, last, 0.0) / static_cast<double>(last - first);
}

// A scroll through the whole content, one page (the viewport's height) at
// a time with the scroll bar, each step until painted. Counters: the mean
// step at the start and at the end of the scroll, and the most rows shown.
void WindowScroll(benchmark::State& state)
{
    std::unique_ptr<CBenchWindowInspector> inspector = SelectedInspector(state);
    if (!inspector)
        return;
    QScrollBar* bar = inspector->ScrollBar();
    std::vector<double> steps;
    int mostShown = 0;
    bool painted = true;
    for (auto _ : state) {
        state.PauseTiming();
        bar->setValue(0);
        inspector->GetWindow().WaitForPaint();
        CBenchHost::Settle();
        state.ResumeTiming();
        steps.clear();
        double total = 0.0;
        while (bar->value() < bar->maximum()) {
            const auto start = std::chrono::steady_clock::now();
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            painted = inspector->GetWindow().WaitForPaint() && painted;
            const double step = SecondsSince(start);
            steps.push_back(step);
            total += step;
            mostShown = std::max(mostShown, inspector->ShownRows());
        }
        state.SetIterationTime(total);
    }
    Painted(state, painted);
    const std::size_t sample = std::min(kScrollSample, steps.size() / 2);
    state.counters["rows"] = inspector->RowCount();
    state.counters["steps"] = static_cast<double>(steps.size());
    state.counters["first_ms"] = MeanMs(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(sample));
    state.counters["last_ms"] = MeanMs(steps.end() - static_cast<std::ptrdiff_t>(sample), steps.end());
    state.counters["most_shown"] = mostShown;
}

} // namespace

void RegisterWindowBenchmarks()
{
    RegisterFamily("WindowFill", WindowFill, kWindowPortCounts);
    RegisterFamily("WindowRefill", WindowRefill, kWindowPortCounts);
    RegisterFamily("WindowEdit", WindowEdit, kWindowPortCounts);
    RegisterFamily("WindowClear", WindowClear, kWindowPortCounts);
    RegisterFamily("WindowScroll", WindowScroll, kWindowPortCounts);
}
