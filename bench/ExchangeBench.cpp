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

// A register of the default model, its driver variant, and an exchange file in a folder of its own.
struct TExchangeSetup {
    ComPtr<SimulatedRegister> Device = SimulatedRegister::Create();
    OleVariant Driver = Device->AsVariant();
    QTemporaryDir Folder;
    QString File = Folder.filePath(QStringLiteral("bench.xch"));
    TNoExchangeProgress Progress;
};

void FullExport(benchmark::State& state) {
    TExchangeSetup setup;

    RunExchange(state, *setup.Device,
                [&] { ExportToFile(setup.Driver, FullSelection(), setup.File, setup.Progress); });
}
BENCHMARK(FullExport)->Unit(benchmark::kMillisecond);

void FullImport(benchmark::State& state) {
    TExchangeSetup setup;
    ExportToFile(setup.Driver, FullSelection(), setup.File, setup.Progress);

    RunExchange(state, *setup.Device, [&] { ImportFromFile(setup.Driver, setup.File, setup.Progress); });
}
BENCHMARK(FullImport)->Unit(benchmark::kMillisecond);

} // namespace
