// A full export and a full import on the simulated register without latency: the driver calls each makes,
// and the time the exchange spends per call.

#include "emulator/SimulatedRegister.h"
#include "wizard/Wizard_ExchangeProgress.h"
#include "wizard/Wizard_Export.h"
#include "wizard/Wizard_Import.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

void Report(benchmark::State& state, std::size_t callsPerRun) {
    const auto calls = static_cast<double>(callsPerRun);
    state.counters["driver_calls"] = calls;
    state.counters["time_per_call"] = benchmark::Counter(
        calls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Runs one exchange per iteration; the register's call log is emptied before each run.
void RunExchange(benchmark::State& state, SimulatedRegister& device, const std::function<void()>& exchange) {
    device.ClearCallLog();
    exchange();
    const std::size_t calls = device.CallLog().size();
    for (auto _ : state) {
        device.ClearCallLog();
        exchange();
    }
    Report(state, calls);
}

void FullExport(benchmark::State& state) {
    const ComPtr<SimulatedRegister> device = SimulatedRegister::Create();
    device->SetLatency(std::chrono::nanoseconds(0));
    OleVariant driver = device->AsVariant();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("bench.xch"));
    TNoExchangeProgress progress;

    RunExchange(state, *device, [&] { ExportToFile(driver, FullSelection(), file, progress); });
}
BENCHMARK(FullExport)->Unit(benchmark::kMillisecond);

void FullImport(benchmark::State& state) {
    const ComPtr<SimulatedRegister> device = SimulatedRegister::Create();
    device->SetLatency(std::chrono::nanoseconds(0));
    OleVariant driver = device->AsVariant();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("bench.xch"));
    TNoExchangeProgress progress;
    ExportToFile(driver, FullSelection(), file, progress);

    RunExchange(state, *device, [&] { ImportFromFile(driver, file, progress); });
}
BENCHMARK(FullImport)->Unit(benchmark::kMillisecond);

} // namespace
