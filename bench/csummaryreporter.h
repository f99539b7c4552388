// Console reporter that keeps each result and prints the comparison summary.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>

// Prints every run as the console reporter does and remembers, per
// benchmark family and port count, the time per iteration in milliseconds
// and the custom counters. PrintSummary writes the lines that compare the
// families: the inspector against the bare widgets, refill against fill,
// growth with N, the burst and the edit, and the figures of the window.
class CSummaryReporter : public benchmark::ConsoleReporter {
public:
    struct sResult {
        double m_Ms = 0.0;
        std::map<std::string, double> m_Counters;
    };

    CSummaryReporter();

    void ReportRuns(const std::vector<Run>& reports) override;
    void PrintSummary(std::ostream& out) const;

private:
    const sResult* Find(const std::string& family, int n) const;
    double Counter(const std::string& family, int n, const std::string& name) const;
    void PrintFillLines(std::ostream& out) const;
    void PrintGrowthLines(std::ostream& out) const;
    void PrintRefillLines(std::ostream& out) const;
    void PrintBurstLines(std::ostream& out) const;
    void PrintEditLines(std::ostream& out) const;
    void PrintScrollLines(std::ostream& out) const;
    void PrintMemoryLines(std::ostream& out) const;
    void PrintSettleLines(std::ostream& out) const;
    void PrintWindowLines(std::ostream& out) const;
    // The item view beside the window's inspector, and the families of one row kind.
    void PrintItemViewLines(std::ostream& out) const;
    void PrintKindLines(std::ostream& out) const;

    // family -> N -> result
    std::map<std::string, std::map<int, sResult>> m_results;
};
