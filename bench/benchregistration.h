// Registration of the benchmark families with Google Benchmark.
#pragma once

#include <QString>

#include <benchmark/benchmark.h>

#include <chrono>

// The port counts every family runs at.
const int kBenchPortCounts[] = {100, 1000, 10000};

// BareWidgetsFill: the bare-Qt baseline (needs only Qt and the data model).
void RegisterBaselineBenchmarks();
// InspectorFill, InspectorRefill, InspectorBurst, InspectorEdit.
void RegisterInspectorBenchmarks();
// SelectionFill, SelectionRefresh, SelectionEdit: a selection of 1, 10 and
// 100 nodes of 100 ports each.
void RegisterSelectionBenchmarks();
// Builds a small inspector once so that fonts, styles and caches are warm
// for both sides before anything is measured. With a directory, the painted
// view is saved there (inspector.png, bare-widgets.png).
void WarmUpInspector(const QString& snapshotDirectory);
void WarmUpBaseline(const QString& snapshotDirectory);

class CQTSimpleDataWidget;

// Types text into a value row as a user would: a press opens the field's
// editor, the old text is selected and replaced, Return commits. False when
// no editor opened.
bool TypeIntoValueRow(CQTSimpleDataWidget* field, const QString& text);

// Registers a family run at each of args, timed manually, in milliseconds.
template <std::size_t N>
void RegisterManualFamily(const char* name, void (*function)(benchmark::State&), const int (&args)[N])
{
    benchmark::internal::Benchmark* family = benchmark::RegisterBenchmark(name, function);
    for (int arg : args)
        family->Arg(arg);
    family->UseManualTime()->Unit(benchmark::kMillisecond);
}

// Seconds elapsed since start, for manual iteration times.
inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
