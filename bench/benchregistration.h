// Registration of the benchmark families with Google Benchmark.
#pragma once

#include <benchmark/benchmark.h>

#include <QString>

#include <chrono>
#include <cstddef>

// The port counts every family runs at (the window's families add 100,000).
const int kBenchPortCounts[] = {100, 1000, 10000};

// Registers a family timed by hand, in milliseconds, one case per port count.
template <std::size_t N>
void RegisterFamily(const char* name, void (*function)(benchmark::State&), const int (&portCounts)[N])
{
    benchmark::internal::Benchmark* family = benchmark::RegisterBenchmark(name, function);
    for (int portCount : portCounts)
        family->Arg(portCount);
    family->UseManualTime()->Unit(benchmark::kMillisecond);
}

// BareWidgetsFill: the bare-Qt baseline (needs only Qt and the data model).
void RegisterBaselineBenchmarks();
// InspectorFill, InspectorRefill, InspectorBurst, InspectorEdit, InspectorScroll.
void RegisterInspectorBenchmarks();
// SelectionFill, SelectionRefresh, SelectionEdit: a selection of 1, 10 and
// 100 nodes of 100 ports each; SelectionOfArrays: two nodes with arrays of
// 1,000 to 100,000 elements.
void RegisterSelectionBenchmarks();
// ChoicePopupOpen: an enumeration row's popup of 100 to 10,000 keys.
void RegisterChoiceBenchmarks();
// WindowFill, WindowRefill, WindowEdit, WindowClear, WindowScroll: the inspector in a main
// window shaped like the demo host's.
void RegisterWindowBenchmarks();
// ItemViewFill, ItemViewEdit: a QTreeView over a QStandardItemModel of the
// same rows, in the same window.
void RegisterItemViewBenchmarks();
// TextFill, EnumerationFill, AssetFill, DictionaryFill, VectorFill,
// StructureFill, ArrayFill: a node of one row kind in the window, at 10,000
// and 100,000 ports (the dictionary: entries of one picker).
void RegisterKindBenchmarks();
// Builds a small inspector once so that fonts, styles and caches are warm
// for both sides before anything is measured. With a directory, the painted
// view is saved there (inspector.png, bare-widgets.png).
void WarmUpInspector(const QString& snapshotDirectory);
void WarmUpBaseline(const QString& snapshotDirectory);

// Seconds elapsed since start, for manual iteration times.
inline double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
