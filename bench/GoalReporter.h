#pragma once

// The console report, then the goals' lines, which a benchmark program
// prints from the counters of its runs once they are all done.

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Counter values by counter name, for each run by its full name
// ("BM_Name/arg:1/iterations:5").
using RunCounters = std::map<std::string, std::map<std::string, double>>;

class GoalReporter : public benchmark::ConsoleReporter
{
public:
    using Printer = std::function<void(const RunCounters&)>;
    explicit GoalReporter(Printer print) : print(std::move(print)) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
        {
            if (run.error_occurred)
                continue;
            std::map<std::string, double>& values = counters[run.benchmark_name()];
            for (const auto& counter : run.counters)
                values[counter.first] = counter.second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        print(counters);
    }

    // The counters of the first run of the benchmark function, or null.
    static const std::map<std::string, double>* Find(const RunCounters& counters, const std::string& function)
    {
        for (const auto& run : counters)
            if (run.first.compare(0, function.size(), function) == 0 &&
                (run.first.size() == function.size() || run.first[function.size()] == '/'))
                return &run.second;
        return nullptr;
    }

    // The counter's value, or 0 when the run has none.
    static double Value(const std::map<std::string, double>& values, const std::string& name)
    {
        auto found = values.find(name);
        return found == values.end() ? 0 : found->second;
    }

private:
    Printer print;
    RunCounters counters;
};

}  // namespace bench
