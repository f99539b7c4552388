// The baseline: the inspector's rows built, laid out and painted as bare Qt widgets.
#include "benchregistration.h"

#include "cbarewidgetform.h"
#include "cbenchfixtures.h"

#include <benchmark/benchmark.h>

#include <QWidget>

namespace {

// One iteration: build every group and row as Qt widgets inside the shown
// host window, lay them out and paint the visible part once. The previous
// iteration's widgets are deleted outside the timed region.
void BareWidgetsFill(benchmark::State& state)
{
    const int portCount = static_cast<int>(state.range(0));
    CBenchGraph& graph = CBenchFixtures::GetGraph(portCount);
    if (!graph.GetError().empty()) {
        state.SkipWithError(graph.GetError().c_str());
        return;
    }
    const CBenchRowPlan& plan = CBenchFixtures::GetPlan(portCount);
    CBenchHost& host = CBenchFixtures::GetHost();
    double heapBytes = 0.0;
    double settleSeconds = 0.0;
    int iterations = 0;
    for (auto _ : state) {
        CBenchHost::Settle();
        const std::size_t heapBefore = CBenchHost::HeapInUse();
        const auto start = std::chrono::steady_clock::now();
        QWidget* content = CBareWidgetForm::Build(plan, host.GetWindow());
        host.Present(content);
        state.SetIterationTime(SecondsSince(start));

        const auto settleStart = std::chrono::steady_clock::now();
        CBenchHost::Settle();
        settleSeconds += SecondsSince(settleStart);
        heapBytes += static_cast<double>(CBenchHost::HeapInUse()) - static_cast<double>(heapBefore);
        ++iterations;
        delete content;
    }
    const double rows = plan.GetRowCount();
    state.counters["rows"] = rows;
    state.counters["bytes_per_row"] = iterations ? heapBytes / iterations / rows : 0.0;
    // Posted work left after the timed region (should stay near zero).
    state.counters["settle_ms"] = iterations ? 1e3 * settleSeconds / iterations : 0.0;
}

} // namespace

void RegisterBaselineBenchmarks()
{
    benchmark::internal::Benchmark* family = benchmark::RegisterBenchmark("BareWidgetsFill", BareWidgetsFill);
    for (int portCount : kBenchPortCounts)
        family->Arg(portCount);
    family->UseManualTime()->Unit(benchmark::kMillisecond);
}

void WarmUpBaseline(const QString& snapshotDirectory)
{
    CBenchHost& host = CBenchFixtures::GetHost();
    CBenchGraph graph(20);
    if (!graph.GetError().empty())
        return;
    const CBenchRowPlan plan(graph.GetNode());
    QWidget* content = CBareWidgetForm::Build(plan, host.GetWindow());
    host.Present(content);
    CBenchHost::Settle();
    if (!snapshotDirectory.isEmpty())
        host.GetPixmap().save(snapshotDirectory + QStringLiteral("/bare-widgets.png"));
    delete content;
    CBenchHost::Settle();
}
