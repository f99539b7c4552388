// The baseline: the inspector's rows built, laid out and painted as bare Qt widgets.
#include "benchregistration.h"

#include "cbarewidgetform.h"
#include "cbenchfixtures.h"
#include "cfilltally.h"

#include <benchmark/benchmark.h>

#include <QWidget>

namespace {

// One iteration: build every group and row as Qt widgets inside the shown
// host window, lay them out and paint the visible part once. The previous
// iteration's widgets are deleted outside the timed region.
void BareWidgetsFill(benchmark::State& state)
{
    if (!CBenchFixtures::GetCaseGraph(state))
        return;
    const CBenchRowPlan& plan = CBenchFixtures::GetPlan(static_cast<int>(state.range(0)));
    CBenchHost& host = CBenchFixtures::GetHost();
    CFillTally tally;
    for (auto _ : state) {
        CBenchHost::Settle();
        tally.Start();
        const auto start = std::chrono::steady_clock::now();
        QWidget* content = CBareWidgetForm::Build(plan, host.GetWindow());
        host.Present(content);
        state.SetIterationTime(SecondsSince(start));
        tally.Finish(plan.GetRowCount());
        delete content;
    }
    state.counters["rows"] = plan.GetRowCount();
    tally.Report(state);
}

} // namespace

void RegisterBaselineBenchmarks()
{
    RegisterFamily("BareWidgetsFill", BareWidgetsFill, kBenchPortCounts);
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
