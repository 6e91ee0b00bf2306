#pragma once

#include <benchmark/benchmark.h>
#include <functional>
#include <string>

// Per-call timing for the benchmarks: each call of the loop is timed on its
// own and the median of the final run is kept by name, so a program can
// print its ratios and targets from figures measured in the same run.
namespace benchsupport {

// Runs `call` once per iteration (with the iteration's number), timing
// each call; sets the counter median_ms and keeps the median under `name`.
void timeCalls(benchmark::State& state, const std::string& name, const std::function<void(long call)>& call);
// The same with `after` run untimed after each call: what puts the database
// back as it was, so every call writes into the same database.
void timeCalls(benchmark::State& state, const std::string& name, const std::function<void(long call)>& call,
               const std::function<void(long call)>& after);
// The kept median in seconds; 0 when `name` did not run.
double median(const std::string& name);

// One line of the closing summary: the median against a time target and
// against its bare counterpart (the ratio measured in this run). A target
// of 0 is not checked. What was checked, missed or could not be measured
// is kept for the verdict.
void printAgainst(const std::string& label, const std::string& name, const std::string& bareName, double targetMs,
                  double maxRatio);
// Counts a target checked by the caller's own rule (growth between two
// sizes, say) in the verdict; returns "met" or "MISSED" for its line.
const char* countTarget(bool met);
// Something the run left out, said in the verdict ("PostgreSQL:
// INVENTORY_BENCH_PG is not set").
void noteSkipped(const std::string& what);
// The closing line: how many targets were checked and met, and what was
// skipped; never "all met" when nothing was checked.
void printVerdict();

} // namespace benchsupport
