// What the fills of a case leave after their timed regions: Qt's deferred work and the heap held.
#include "cfilltally.h"

#include "benchregistration.h"
#include "cbenchhost.h"
#include "cbenchwindowinspector.h"

// Sums, over the iterations of a case, the heap growth and the time of Qt's deferred work, and
// turns the sums into means. Start() and Finish() must bracket each fill, since Finish() subtracts
// the reading Start() took. The reports come after the last iteration.
void CFillTally::Start()
{
    m_HeapBefore = CBenchHost::HeapInUse();
}

void CFillTally::Finish(int rows)
{
    const auto settleStart = std::chrono::steady_clock::now();
    CBenchHost::Settle();
    m_SettleSeconds += SecondsSince(settleStart);
    // Both readings become double before the subtraction: unsigned values would wrap when the heap
    // shrank, where this gives 900 - 1000 = -100.
    m_HeapBytes += static_cast<double>(CBenchHost::HeapInUse()) - static_cast<double>(m_HeapBefore);
    m_Rows = rows;
    ++m_Iterations;
}

void CFillTally::Report(benchmark::State& state) const
{
    // With 4,096,000 bytes over 2 iterations of 1000 rows this gives 2048 bytes per row. No
    // iterations or no rows give 0 instead of a division by zero.
    state.counters["bytes_per_row"] = m_Iterations && m_Rows ? m_HeapBytes / m_Iterations / m_Rows : 0.0;
    state.counters["settle_ms"] = m_Iterations ? 1e3 * m_SettleSeconds / m_Iterations : 0.0;
}

void CFillTally::ReportWindowFill(benchmark::State& state, const torvo::datamodel::NodeAccessor& node,
                                  double timedSeconds, int shown)
{
    // Replaces the count given to Finish(), and must come before the per-row figures below, which
    // divide by it.
    SetRows(CBenchWindowInspector::NodeRowCount(node));
    state.counters["rows"] = m_Rows;
    state.counters["shown"] = shown;
    state.counters["us_per_row"] = m_Iterations && m_Rows ? 1e6 * timedSeconds / m_Iterations / m_Rows : 0.0;
    Report(state);
}
