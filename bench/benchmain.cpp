// Entry point of torvo-bench: runs every family in one process and prints the summary.
#include "benchregistration.h"

#include "cbenchfixtures.h"
#include "csummaryreporter.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

namespace {

// --snapshots=DIR: the warm-up views are also saved there as PNG files, to
// look at what both sides show. The option is taken out of argv.
QString TakeSnapshotOption(int& argc, char** argv)
{
    const char* const option = "--snapshots=";
    QString directory;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], option, std::strlen(option)) == 0)
            directory = QString::fromLocal8Bit(argv[i] + std::strlen(option));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return directory;
}

// Each case gathers one second of measured time unless the command line
// says otherwise (--benchmark_min_time=...).
std::vector<char*> WithDefaultMinTime(int argc, char** argv)
{
    static char defaultMinTime[] = "--benchmark_min_time=1";
    std::vector<char*> arguments(argv, argv + argc);
    bool given = false;
    for (int i = 1; i < argc; ++i)
        given = given || std::strncmp(argv[i], "--benchmark_min_time", 20) == 0;
    if (!given)
        arguments.push_back(defaultMinTime);
    arguments.push_back(nullptr);
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString snapshots = TakeSnapshotOption(argc, argv);
    QApplication app(argc, argv);
    std::vector<char*> arguments = WithDefaultMinTime(argc, argv);
    int benchmarkArgc = static_cast<int>(arguments.size()) - 1;
    benchmark::Initialize(&benchmarkArgc, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(benchmarkArgc, arguments.data()))
        return 1;

    // The baseline runs last: the deferred work and the heap that tens of
    // thousands of shown bare widgets leave behind would slow whatever came
    // after them.
#ifdef TORVO_BENCH_WITH_INSPECTOR
    RegisterInspectorBenchmarks();
    RegisterSelectionBenchmarks();
    RegisterChoiceBenchmarks();
    RegisterWindowBenchmarks();
    RegisterItemViewBenchmarks();
    RegisterKindBenchmarks();
    WarmUpInspector(snapshots);
#endif
    RegisterBaselineBenchmarks();
    WarmUpBaseline(snapshots);

    CSummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary(std::cout);
    benchmark::Shutdown();
    CBenchFixtures::Release();
    return 0;
}
