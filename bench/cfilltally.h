// What the fills of a case leave after their timed regions: Qt's deferred work and the heap held.
#pragma once

#include "torvodatamodel.h"

#include <benchmark/benchmark.h>

#include <cstddef>

// Start before a fill's timed region, Finish after it: Finish delivers Qt's
// deferred work (timed apart from the fill) and takes the heap the filled
// view holds. Report gives the means over the iterations as counters.
class CFillTally {
public:
    void Start();
    void Finish(int rows);
    // bytes_per_row and settle_ms.
    void Report(benchmark::State& state) const;
    // A window fill's figures: rows (the node's, made or not, counted on an
    // inspector of its own), shown, us_per_row over timedSeconds, then Report.
    void ReportWindowFill(benchmark::State& state, const torvo::datamodel::NodeAccessor& node, double timedSeconds,
                          int shown);
    int GetRows() const { return m_Rows; }
    // The rows per-row figures count: every row of the node, made or not.
    void SetRows(int rows) { m_Rows = rows; }
    int GetIterations() const { return m_Iterations; }

private:
    std::size_t m_HeapBefore = 0;
    double m_HeapBytes = 0.0;
    double m_SettleSeconds = 0.0;
    int m_Iterations = 0;
    int m_Rows = 0;
};
