#pragma once

#include "SynthDatabases.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace benchsupport {

// The run of a benchmark program over the synthetic database of the
// environment's size on each engine: `prepare` turns each database into the
// program's target, `add` registers the target's timed parts, then all of
// them run. The targets are returned for the program's summary.
template <class Target, class Prepare, class Add>
std::vector<std::unique_ptr<Target>> runOnSyntheticDatabases(Prepare prepare, Add add)
{
    const SynthSize size = SynthSize::fromEnvironment();
    std::printf("synthetic database: %s\n", qPrintable(size.describe()));
    std::vector<std::unique_ptr<Target>> targets;
    for (BenchDatabase& base : benchDatabases(size))
        targets.push_back(prepare(std::move(base)));
    for (auto& t : targets)
        add(*t);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return targets;
}

} // namespace benchsupport
