// Console reporter that keeps each result and prints the comparison summary.
#include "csummaryreporter.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// Stores the time and counters of each finished benchmark under its family name and port count,
// then prints lines that set families against each other. ReportRuns fills the map while the
// benchmarks run; PrintSummary reads it and belongs after the last of them. The print methods
// reach the map through Find and Counter, and leave out a size when a result they need is absent.
// Families and counters are matched by name, so renaming one where it is registered or set
// silently drops its line or turns its figure into 0.
const int kSizes[] = {100, 1000, 10000};
const int kWindowSizes[] = {100, 1000, 10000, 100000};

void Line(std::ostream& out, const char* format, ...)
{
    // A line longer than 511 characters is cut off, since vsnprintf keeps the last byte for the
    // terminator.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    out << text << '\n';
}

// Brings times to one unit so that families registered with different units can be divided:
// 2,500,000 ns and 2500 us both become 2.5. The default branch takes seconds, so 0.25 becomes 250.
double ToMs(double value, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kNanosecond:
        return value / 1e6;
    case benchmark::kMicrosecond:
        return value / 1e3;
    case benchmark::kMillisecond:
        return value;
    default:
        return value * 1e3;
    }
}

} // namespace

CSummaryReporter::CSummaryReporter()
    : benchmark::ConsoleReporter(OO_Tabular)
{
}

void CSummaryReporter::ReportRuns(const std::vector<Run>& reports)
{
    benchmark::ConsoleReporter::ReportRuns(reports);
    for (const Run& run : reports) {
        // A failed or skipped run stores nothing, so the summary treats its size as not run.
        if (run.error_occurred)
            continue;
        // With repetitions, the median stands for the family; otherwise the one run.
        const bool aggregate = run.run_type == Run::RT_Aggregate;
        if (aggregate && run.aggregate_name != "median")
            continue;
        // The argument text starts with the port count, so "1000" gives the key 1000. Text without
        // leading digits is filed under 0, which no summary line asks for.
        const int n = std::atoi(run.run_name.args.c_str());
        sResult& result = m_results[run.run_name.function_name][n];
        // Non-empty counters mark an entry that is already filled. With three repetitions the
        // first is stored, the second and third are skipped, and the median, being an aggregate,
        // passes this check and replaces the first. A family without counters is overwritten by
        // each repetition instead.
        if (!aggregate && run.repetitions > 1 && !result.m_Counters.empty())
            continue; // keep the first repetition until the median arrives
        result.m_Ms = ToMs(run.GetAdjustedRealTime(), run.time_unit);
        // Drops the counters of the run being replaced, so that one the new run lacks does not
        // linger.
        result.m_Counters.clear();
        for (const auto& counter : run.counters)
            result.m_Counters[counter.first] = counter.second.value;
    }
}

// Looks up without inserting, unlike operator[], so asking for a size that was not run leaves the
// map unchanged. The pointer refers into the map.
const CSummaryReporter::sResult* CSummaryReporter::Find(const std::string& family, int n) const
{
    const auto f = m_results.find(family);
    if (f == m_results.end())
        return nullptr;
    const auto r = f->second.find(n);
    return r == f->second.end() ? nullptr : &r->second;
}

// A missing result and a missing counter both read as 0.0. A caller that has to tell "not run"
// from zero asks Find first.
double CSummaryReporter::Counter(const std::string& family, int n, const std::string& name) const
{
    const sResult* result = Find(family, n);
    if (!result)
        return 0.0;
    const auto c = result->m_Counters.find(name);
    return c == result->m_Counters.end() ? 0.0 : c->second;
}

void CSummaryReporter::PrintSummary(std::ostream& out) const
{
    out << "\nSummary (milliseconds per operation; us/row = microseconds per row)\n";
    PrintFillLines(out);
    PrintGrowthLines(out);
    PrintRefillLines(out);
    PrintBurstLines(out);
    PrintEditLines(out);
    PrintScrollLines(out);
    PrintMemoryLines(out);
    PrintSettleLines(out);
    PrintWindowLines(out);
    PrintItemViewLines(out);
    PrintKindLines(out);
    out.flush();
}

void CSummaryReporter::PrintFillLines(std::ostream& out) const
{
    // The bare widgets are the yardstick: a size without them is left out, while one without the
    // inspector still gets a line of its own. The row count of the bare fill serves both sides.
    for (int n : kSizes) {
        const sResult* inspector = Find("InspectorFill", n);
        const sResult* bare = Find("BareWidgetsFill", n);
        if (!bare)
            continue;
        const double rows = Counter("BareWidgetsFill", n, "rows");
        if (!inspector) {
            Line(out, "fill N=%d (%.0f rows): bare widgets %.2f ms (%.2f us/row); inspector not built", n, rows,
                 bare->m_Ms, 1e3 * bare->m_Ms / rows);
            continue;
        }
        // Above 1 the inspector is the slower one: 30 ms against 20 ms prints 1.50. The per-row
        // figure turns milliseconds into microseconds first, so 30 ms over 1000 rows is 30 us.
        Line(out, "ratio fill inspector/bare N=%d: %.2f", n, inspector->m_Ms / bare->m_Ms);
        Line(out, "  fill N=%d (%.0f rows): inspector %.2f ms (%.2f us/row), bare widgets %.2f ms (%.2f us/row)", n,
             rows, inspector->m_Ms, 1e3 * inspector->m_Ms / rows, bare->m_Ms, 1e3 * bare->m_Ms / rows);
    }
}

void CSummaryReporter::PrintGrowthLines(std::ostream& out) const
{
    const char* families[] = {"InspectorFill", "BareWidgetsFill", "InspectorRefill"};
    for (const char* family : families) {
        const sResult* small = Find(family, 100);
        const sResult* medium = Find(family, 1000);
        const sResult* large = Find(family, 10000);
        // Both steps of the growth need the middle size, so a family missing one of the three
        // sizes gets no line.
        if (!small || !medium || !large)
            continue;
        // N grows tenfold at each step, so times of 2, 21 and 230 ms print 10.50x and 10.95x,
        // slightly worse than linear.
        Line(out, "growth %s: N=1000/N=100 %.2fx, N=10000/N=1000 %.2fx (linear: 10x)", family,
             medium->m_Ms / small->m_Ms, large->m_Ms / medium->m_Ms);
    }
}

void CSummaryReporter::PrintRefillLines(std::ostream& out) const
{
    for (int n : kSizes) {
        const sResult* refill = Find("InspectorRefill", n);
        const sResult* fill = Find("InspectorFill", n);
        if (!refill || !fill)
            continue;
        // Below 1 a refill costs less than a first fill: 5 ms against 20 ms prints 0.25.
        Line(out, "ratio refill/fill N=%d: %.2f (visible refill %.2f ms, fill %.2f ms, %.0f refill per delivery)", n,
             refill->m_Ms / fill->m_Ms, refill->m_Ms, fill->m_Ms, Counter("InspectorRefill", n, "refills"));
    }
}

void CSummaryReporter::PrintBurstLines(std::ostream& out) const
{
    for (int n : kSizes) {
        const sResult* burst = Find("InspectorBurst", n);
        if (!burst)
            continue;
        // The total is the benchmark's own time, while its two parts come from counters the
        // benchmark set; nothing here adds them up.
        Line(out,
             "burst N=%d: %.0f notifications, %.0f refill(s) on delivery; notifications %.2f ms, delivery %.2f ms, "
             "total %.2f ms",
             n, Counter("InspectorBurst", n, "notifications"), Counter("InspectorBurst", n, "refills"),
             Counter("InspectorBurst", n, "post_ms"), Counter("InspectorBurst", n, "deliver_ms"), burst->m_Ms);
    }
}

void CSummaryReporter::PrintScrollLines(std::ostream& out) const
{
    for (int n : kSizes) {
        const sResult* scroll = Find("InspectorScroll", n);
        if (!scroll)
            continue;
        Line(out, "scroll by one window height N=%d: %.2f ms, %.1f rows shown after it", n, scroll->m_Ms,
             Counter("InspectorScroll", n, "rows_shown"));
    }
}

void CSummaryReporter::PrintEditLines(std::ostream& out) const
{
    for (int n : kSizes) {
        const sResult* edit = Find("InspectorEdit", n);
        const sResult* fill = Find("InspectorFill", n);
        // The fill is the divisor of the ratio, so an edit measured without a fill of the same
        // size is not printed.
        if (!edit || !fill)
            continue;
        // The check passes only at exactly 1.0, so a benchmark that never set "ok" also reads as
        // CHECK FAILED. Any value of "rebuilt" above 0 reports the row as rebuilt.
        Line(out, "ratio edit/fill N=%d: %.3f (edit %.3f ms, fill %.2f ms; %s, row %s)", n, edit->m_Ms / fill->m_Ms,
             edit->m_Ms, fill->m_Ms,
             Counter("InspectorEdit", n, "ok") == 1.0 ? "value, undo step and row checked" : "CHECK FAILED",
             Counter("InspectorEdit", n, "rebuilt") > 0.0 ? "rebuilt" : "refreshed in place");
    }
}

void CSummaryReporter::PrintMemoryLines(std::ostream& out) const
{
    for (int n : kSizes) {
        // The result is looked up only to learn whether the size was run; the printed figures are
        // all counters.
        if (!Find("BareWidgetsFill", n))
            continue;
        if (Find("InspectorFill", n))
            Line(out, "memory per row N=%d: inspector %.0f bytes, bare widgets %.0f bytes", n,
                 Counter("InspectorFill", n, "bytes_per_row"), Counter("BareWidgetsFill", n, "bytes_per_row"));
        else
            Line(out, "memory per row N=%d: bare widgets %.0f bytes", n,
                 Counter("BareWidgetsFill", n, "bytes_per_row"));
    }
}

void CSummaryReporter::PrintSettleLines(std::ostream& out) const
{
    for (int n : kSizes) {
        if (!Find("BareWidgetsFill", n))
            continue;
        // These times come from the settle_ms counter, not from the fill's own time, so they can
        // be added to the fill figures without counting anything twice.
        if (Find("InspectorFill", n))
            Line(out, "deferred Qt work after a fill N=%d (untimed): inspector %.2f ms, bare widgets %.2f ms", n,
                 Counter("InspectorFill", n, "settle_ms"), Counter("BareWidgetsFill", n, "settle_ms"));
        else
            Line(out, "deferred Qt work after a fill N=%d (untimed): bare widgets %.2f ms", n,
                 Counter("BareWidgetsFill", n, "settle_ms"));
    }
}

void CSummaryReporter::PrintWindowLines(std::ostream& out) const
{
    for (int n : kWindowSizes) {
        const sResult* fill = Find("WindowFill", n);
        if (!fill)
            continue;
        // Only the fill is required. A missing refill or edit prints as 0, and the edit is then
        // also marked "not run"; a missing scroll leaves out its line.
        const sResult* refill = Find("WindowRefill", n);
        const sResult* edit = Find("WindowEdit", n);
        const sResult* scroll = Find("WindowScroll", n);
        Line(out,
             "window N=%d (%.0f rows): selection to painted %.2f ms (%.2f us/row, %.0f bytes/row, %.0f rows shown), "
             "refill %.2f ms, edit %.3f ms (edit/fill %.3f, %s)",
             n, Counter("WindowFill", n, "rows"), fill->m_Ms, Counter("WindowFill", n, "us_per_row"),
             Counter("WindowFill", n, "bytes_per_row"), Counter("WindowFill", n, "shown"),
             refill ? refill->m_Ms : 0.0, edit ? edit->m_Ms : 0.0, edit ? edit->m_Ms / fill->m_Ms : 0.0,
             !edit ? "not run" : Counter("WindowEdit", n, "ok") == 1.0 ? "checked" : "CHECK FAILED");
        if (scroll)
            Line(out, "  scroll through N=%d: %.0f pages in %.1f ms; a page at the start %.3f ms, at the end %.3f ms; "
                 "at most %.0f rows shown",
                 n, Counter("WindowScroll", n, "steps"), scroll->m_Ms, Counter("WindowScroll", n, "first_ms"),
                 Counter("WindowScroll", n, "last_ms"), Counter("WindowScroll", n, "most_shown"));
    }
    const sResult* medium = Find("WindowFill", 10000);
    const sResult* large = Find("WindowFill", 100000);
    // Two views of the same growth: with fills of 50 ms and 550 ms, the total grows 11.00x, while
    // the time per row goes from 5 us to 5.5 us, or 1.10x, if the rows grow tenfold too.
    if (medium && large)
        Line(out, "growth WindowFill N=100000/N=10000: %.2fx (target at most 12x), per row %.2fx (target at most 1.5x)",
             large->m_Ms / medium->m_Ms,
             Counter("WindowFill", 100000, "us_per_row") / Counter("WindowFill", 10000, "us_per_row"));
}

void CSummaryReporter::PrintItemViewLines(std::ostream& out) const
{
    for (int n : kWindowSizes) {
        const sResult* peer = Find("ItemViewFill", n);
        if (!peer)
            continue;
        // The inspector's results are optional here, so a ratio of 0.00 means that its side was
        // not run, not that it took no time.
        const sResult* fill = Find("WindowFill", n);
        const sResult* clear = Find("WindowClear", n);
        // Ratios have the inspector on top: 8 ms against an item view's 10 ms prints 0.80x, within
        // the target. The clear is compared with the inspector's own fill, so 2 ms after a fill of
        // 8 ms prints 0.25.
        Line(out, "item view N=%d (%.0f rows): fill %.2f ms, %.0f bytes/row; inspector/item view: fill %.2fx "
             "(target at most 1x), memory %.2fx; inspector clear/fill %.2f (target at most 0.33)",
             n, Counter("ItemViewFill", n, "rows"), peer->m_Ms, Counter("ItemViewFill", n, "bytes_per_row"),
             fill ? fill->m_Ms / peer->m_Ms : 0.0,
             fill ? Counter("WindowFill", n, "bytes_per_row") / Counter("ItemViewFill", n, "bytes_per_row") : 0.0,
             fill && clear ? clear->m_Ms / fill->m_Ms : 0.0);
        if (const sResult* edit = Find("ItemViewEdit", n)) {
            const sResult* inspectorEdit = Find("WindowEdit", n);
            Line(out, "  edit N=%d: item view %.3f ms, inspector %.3f ms", n, edit->m_Ms,
                 inspectorEdit ? inspectorEdit->m_Ms : 0.0);
        }
    }
}

void CSummaryReporter::PrintKindLines(std::ostream& out) const
{
    const char* const kinds[] = {"Text", "Enumeration", "Asset", "Dictionary", "Vector", "Structure", "Array"};
    for (const char* kind : kinds) {
        // The family name is put together from the kind, so "Text" looks up "TextFill". A kind
        // added to the list needs a family registered under that pattern to appear.
        const std::string family = std::string(kind) + "Fill";
        const sResult* medium = Find(family, 10000);
        const sResult* large = Find(family, 100000);
        // The growth needs both sizes, so a run limited to 10,000 ports prints nothing for the
        // kind.
        if (!medium || !large)
            continue;
        // clear_per_fill is a ratio the benchmark has already worked out, unlike the clear/fill
        // figure of the item view lines, which is divided there from two separate results.
        Line(out, "%s rows: fill %.1f ms at 10,000 ports, %.1f ms at 100,000 (%.2fx, target at most 12x); "
             "%.0f and %.0f bytes/row (target at most 2048); clear/fill %.2f and %.2f",
             kind, medium->m_Ms, large->m_Ms, large->m_Ms / medium->m_Ms, Counter(family, 10000, "bytes_per_row"),
             Counter(family, 100000, "bytes_per_row"), Counter(family, 10000, "clear_per_fill"),
             Counter(family, 100000, "clear_per_fill"));
    }
}
