// The objects the benchmarks share in one run: the host window, graphs, plans.
#pragma once

#include "cbenchgraph.h"
#include "cbenchhost.h"
#include "cbenchrowplan.h"

#include "cgraph.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

// Each graph and plan is built once per port count, on first use, outside
// any timed region. Release destroys them all (before the QApplication).
class CBenchFixtures {
public:
    static CBenchHost& GetHost();
    static CBenchGraph& GetGraph(int portCount);
    // The graph of the case's port count (its first argument); null, with
    // the case skipped, when it could not be built.
    static CBenchGraph* GetCaseGraph(benchmark::State& state);
    // A node of portCount ports of one row kind (see CBenchGraph); null,
    // with the case skipped, when it could not be built.
    static CBenchGraph* GetKindGraph(benchmark::State& state, CBenchGraph::eRowKind kind);
    // The plan of the graph of that port count, as it was when first asked.
    static const CBenchRowPlan& GetPlan(int portCount);
    static void Release();
    // The graph the JSON text makes; null, with the case skipped and the
    // reader's reason given, when it makes none.
    static std::unique_ptr<torvo::datamodel::CGraph> ReadGraph(benchmark::State& state, const std::string& json,
                                                               const std::string& fileName);
};
