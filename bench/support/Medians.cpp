/*
 * Times benchmark calls one by one and keeps each named run's median, in seconds, in a
 * process-wide map. printAgainst later reads two of those medians back to print their ratio and
 * check targets. Every target checked and every comparison skipped goes into one shared tally,
 * which printVerdict sums up at the end. So timeCalls must have run for both names before
 * printAgainst, or that line reads "not run".
 */
#include "support/Medians.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace benchsupport {

namespace {

std::map<std::string, double>& medians()
{
    static std::map<std::string, double> m;
    return m;
}

// After nth_element no element before mid is larger than samples[mid], so for an even count the
// lower middle is the largest of them: {4,1,3,2} gives mid 2, upper 3, lower 2, median 2.5. Empty
// input gives 0.
double medianOf(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    const size_t mid = samples.size() / 2;
    std::nth_element(samples.begin(), samples.begin() + long(mid), samples.end());
    const double upper = samples[mid];
    if (samples.size() % 2 != 0)
        return upper;
    return (upper + *std::max_element(samples.begin(), samples.begin() + long(mid))) / 2;
}

} // namespace

void timeCalls(benchmark::State& state, const std::string& name, const std::function<void(long call)>& call)
{
    timeCalls(state, name, call, {});
}

void timeCalls(benchmark::State& state, const std::string& name, const std::function<void(long call)>& call,
               const std::function<void(long call)>& after)
{
    using Clock = std::chrono::steady_clock;
    std::vector<double> samples;
    samples.reserve(size_t(state.max_iterations));
    long n = 0;
    for (auto _ : state) {
        // Each call is timed on its own clock, so the sample leaves out the after step, which also
        // runs with the benchmark's timer paused.
        const Clock::time_point start = Clock::now();
        call(n);
        samples.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        if (after) {
            state.PauseTiming();
            after(n);
            state.ResumeTiming();
        }
        ++n;
    }
    const double m = medianOf(std::move(samples));
    medians()[name] = m; // the last run is the one reported
    state.counters["median_ms"] = m * 1e3;
}

double median(const std::string& name)
{
    const auto it = medians().find(name);
    // A name never timed reads 0, which printAgainst takes as not run.
    return it == medians().end() ? 0 : it->second;
}

namespace {

struct Tally {
    int checked = 0;
    int missed = 0;
    std::vector<std::string> skipped;
};

Tally& tally()
{
    static Tally t;
    return t;
}

} // namespace

void printAgainst(const std::string& label, const std::string& name, const std::string& bareName, double targetMs,
                  double maxRatio)
{
    const double ms = median(name) * 1e3;
    const double bareMs = median(bareName) * 1e3;
    if (ms <= 0 || bareMs <= 0) {
        std::printf("%-46s not run\n", label.c_str());
        // A comparison with neither target set is only reported, so when it did not run it is not
        // listed as skipped.
        if (targetMs > 0 || maxRatio > 0)
            noteSkipped(label + " (not run)");
        return;
    }
    const double ratio = ms / bareMs;
    std::printf("%-46s median %9.3f ms   bare %9.3f ms   ratio %6.2fx", label.c_str(), ms, bareMs, ratio);
    // A target of 0 turns that check off; each check made counts once in the tally.
    if (targetMs > 0)
        std::printf("   < %g ms: %s", targetMs, countTarget(ms < targetMs));
    if (maxRatio > 0)
        std::printf("   <= %gx bare: %s", maxRatio, countTarget(ratio <= maxRatio));
    std::printf("\n");
}

const char* countTarget(bool met)
{
    ++tally().checked;
    tally().missed += met ? 0 : 1;
    return met ? "met" : "MISSED";
}

void noteSkipped(const std::string& what)
{
    tally().skipped.push_back(what);
}

void printVerdict()
{
    const Tally& t = tally();
    if (t.checked == 0)
        std::printf("\ntargets: none checked\n");
    else if (t.missed == 0)
        std::printf("\ntargets: all %d met\n", t.checked);
    else
        std::printf("\ntargets: %d of %d MISSED\n", t.missed, t.checked);
    for (const std::string& s : t.skipped)
        std::printf("skipped: %s\n", s.c_str());
}

} // namespace benchsupport
