// One setting read through the automation layer from the simulated register, as the accessors do it:
// three member accesses (put ValuePurpose, call GetValue, get Value).

#include "emulator/SimulatedRegister.h"
#include "platform/automation/Automation.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int AccessesPerRead = 3;

void ReadOneSetting(benchmark::State& state, bool callLog) {
    auto r = SimulatedRegister::Create();
    r->SetCallLogEnabled(callLog);
    const OleVariant driver = r->AsVariant();
    int n = 0;
    for (auto _ : state) {
        PutProperty(driver, u"ValuePurpose", 34);
        benchmark::DoNotOptimize(CallCode(driver, u"GetValue"));
        benchmark::DoNotOptimize(GetProperty(driver, u"Value").ToDouble());
        // Keep the log from growing without bound; a wizard run makes a few thousand accesses.
        if (callLog && ++n == 4096) {
            r->ClearCallLog();
            n = 0;
        }
    }
    state.counters["per_access"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * AccessesPerRead,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ReadOneSetting_CallLogOn(benchmark::State& state) {
    ReadOneSetting(state, true);
}
void BM_ReadOneSetting_CallLogOff(benchmark::State& state) {
    ReadOneSetting(state, false);
}

} // namespace

BENCHMARK(BM_ReadOneSetting_CallLogOn);
BENCHMARK(BM_ReadOneSetting_CallLogOff);
