// The objects the benchmarks share in one run: the host window, graphs, plans.
#include "cbenchfixtures.h"

#include "cgraphfile.h"

#include <map>
#include <memory>

namespace {

// Keeps the shared benchmark objects in one function-local static that the getters fill on demand.
// GetPlan draws on GetGraph, so asking for a plan also builds its graph. References handed out
// stay valid until Release, because every object sits behind its own unique_ptr. A graph that
// failed to build stays cached as well, so each later case that asks for it is skipped with the
// same error.
struct sFixtures {
    std::unique_ptr<CBenchHost> host;
    std::map<int, std::unique_ptr<CBenchGraph>> graphs;
    std::map<int, std::unique_ptr<CBenchRowPlan>> plans;
    std::map<std::pair<int, int>, std::unique_ptr<CBenchGraph>> kindGraphs;
};

sFixtures& Fixtures()
{
    static sFixtures fixtures;
    return fixtures;
}

} // namespace

CBenchHost& CBenchFixtures::GetHost()
{
    std::unique_ptr<CBenchHost>& host = Fixtures().host;
    if (!host)
        host.reset(new CBenchHost);
    return *host;
}

CBenchGraph& CBenchFixtures::GetGraph(int portCount)
{
    std::unique_ptr<CBenchGraph>& graph = Fixtures().graphs[portCount];
    if (!graph)
        graph.reset(new CBenchGraph(portCount));
    return *graph;
}

CBenchGraph* CBenchFixtures::GetCaseGraph(benchmark::State& state)
{
    CBenchGraph& graph = GetGraph(static_cast<int>(state.range(0)));
    if (graph.GetError().empty())
        return &graph;
    state.SkipWithError(graph.GetError().c_str());
    return nullptr;
}

CBenchGraph* CBenchFixtures::GetKindGraph(benchmark::State& state, CBenchGraph::eRowKind kind)
{
    const int portCount = static_cast<int>(state.range(0));
    std::unique_ptr<CBenchGraph>& graph = Fixtures().kindGraphs[{static_cast<int>(kind), portCount}];
    if (!graph)
        graph.reset(new CBenchGraph(portCount, 1, kind));
    if (graph->GetError().empty())
        return graph.get();
    state.SkipWithError(graph->GetError().c_str());
    return nullptr;
}

const CBenchRowPlan& CBenchFixtures::GetPlan(int portCount)
{
    std::unique_ptr<CBenchRowPlan>& plan = Fixtures().plans[portCount];
    // The graph's error is not looked at here, so a caller checks GetCaseGraph first, as
    // BareWidgetsFill does.
    if (!plan)
        plan.reset(new CBenchRowPlan(GetGraph(portCount).GetNode()));
    return *plan;
}

void CBenchFixtures::Release()
{
    Fixtures().plans.clear();
    Fixtures().kindGraphs.clear();
    Fixtures().graphs.clear();
    // The window has to go while the QApplication still exists; left to static destruction, it
    // would outlive main and the application object in it.
    Fixtures().host.reset();
}

std::unique_ptr<torvo::datamodel::CGraph> CBenchFixtures::ReadGraph(benchmark::State& state, const std::string& json,
                                                                    const std::string& fileName)
{
    std::string error;
    std::unique_ptr<torvo::datamodel::CGraph> graph = torvo::datamodel::CGraphFile::FromJson(json, fileName, &error);
    if (!graph)
        state.SkipWithError(error.c_str());
    // Not cached, unlike the graphs above: the caller owns it.
    return graph;
}
