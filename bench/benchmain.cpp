// Entry point of torvo-bench: runs every family in one process and prints the summary.
#include "benchregistration.h"

#include "cbenchfixtures.h"
#include "csummaryreporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    RegisterBaselineBenchmarks();
#ifdef TORVO_BENCH_WITH_INSPECTOR
    RegisterInspectorBenchmarks();
    WarmUpInspector();
#endif
    WarmUpBaseline();

    CSummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary(std::cout);
    benchmark::Shutdown();
    CBenchFixtures::Release();
    return 0;
}
