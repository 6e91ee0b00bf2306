#pragma once

#include "app/ErrorHandling.h"

#include <benchmark/benchmark.h>
#include <exception>

namespace benchsupport {

// Runs a benchmark's body; a failure marks the benchmark as skipped with
// its message instead of ending the whole run.
template <class Body>
void orSkip(benchmark::State& state, Body&& body)
{
    try {
        body();
    } catch (...) {
        state.SkipWithError(app::describeException(std::current_exception()).toStdString().c_str());
    }
}

} // namespace benchsupport
