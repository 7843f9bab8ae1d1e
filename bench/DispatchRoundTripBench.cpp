// Round trips to the driver per full read of the wizard's three tabs, full export and full import:
// identifier lookups and invokes, with the identifiers kept per driver object and without.

#include "emulator/SimulatedRegister.h"
#include "platform/automation/DispatchIdCache.h"
#include "wizard/Wizard_ExchangeProgress.h"
#include "wizard/Wizard_Export.h"
#include "wizard/Wizard_Import.h"
#include "wizard/Wizard_Models_DeradodUzuziza_FR.h"

#include <QApplication>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <functional>
#include <optional>

namespace {

// Hands every call on to the simulated register and counts them, as a driver in another process
// would feel them.
class TCountingDriver final : public DispatchBase {
public:
    explicit TCountingDriver(SimulatedRegister& Inner) : FInner(Inner) {}

    HRESULT GetIDsOfNames(const GUID& iid, const char16_t* const* names, unsigned count, LCID locale,
                          DISPID* ids) override {
        ++Lookups;
        return FInner.GetIDsOfNames(iid, names, count, locale, ids);
    }
    HRESULT Invoke(DISPID id, const GUID& iid, LCID locale, std::uint16_t flags, DISPPARAMS* params,
                   OleVariant* result, EXCEPINFO* excepInfo, unsigned* argErr) override {
        ++Invokes;
        return FInner.Invoke(id, iid, locale, flags, params, result, excepInfo, argErr);
    }

    long Lookups = 0;
    long Invokes = 0;

private:
    SimulatedRegister& FInner;
};

struct TRoundTripSetup {
    TRoundTripSetup() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Folder.path()); }

    QTemporaryDir Folder;
    ComPtr<SimulatedRegister> Device = SimulatedRegister::Create();
    TCountingDriver* Counter = new TCountingDriver(*Device);
    OleVariant Driver{DispatchPtr::Adopt(Counter)};
    QString File = Folder.filePath(QStringLiteral("bench.xch"));
    TNoExchangeProgress Progress;
};

// Runs the work once per iteration, with the identifiers kept when the argument is 1, and reports
// the round trips of one run.
void Measure(benchmark::State& state, TRoundTripSetup& setup, const std::function<void()>& work) {
    long lookups = 0;
    long invokes = 0;
    for (auto _ : state) {
        std::optional<TDispatchIdCache> kept;
        if (state.range(0) == 1)
            kept.emplace(setup.Driver);
        setup.Counter->Lookups = setup.Counter->Invokes = 0;
        work();
        lookups = setup.Counter->Lookups;
        invokes = setup.Counter->Invokes;
    }
    state.counters["GetIDsOfNames"] = static_cast<double>(lookups);
    state.counters["Invoke"] = static_cast<double>(invokes);
    state.counters["round_trips"] = static_cast<double>(lookups + invokes);
}

void BM_RoundTripsOfAFullRead(benchmark::State& state) {
    TRoundTripSetup setup;
    const QFont font = QApplication::font();
    // Each tab is read when it is first shown; the window goes to every tab in turn, each once its
    // read is over and it is the active modal window again, and closes after the last.
    int nextTab = 0;
    QTimer driver;
    driver.setInterval(0);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* form = qobject_cast<TfrmWizardDezurar*>(QApplication::activeModalWidget());
        if (!form)
            return;
        if (nextTab < form->pagesInfo->count()) {
            form->pagesInfo->setCurrentIndex(nextTab++);
            return;
        }
        nextTab = 0;
        form->reject();
    });
    driver.start();
    Measure(state, setup, [&] { WizardShowImpl(false, &font, setup.Driver); });
}
BENCHMARK(BM_RoundTripsOfAFullRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RoundTripsOfAFullExport(benchmark::State& state) {
    TRoundTripSetup setup;
    Measure(state, setup, [&] { ExportToFile(setup.Driver, FullSelection(), setup.File, setup.Progress); });
}
BENCHMARK(BM_RoundTripsOfAFullExport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RoundTripsOfAFullImport(benchmark::State& state) {
    TRoundTripSetup setup;
    ExportToFile(setup.Driver, FullSelection(), setup.File, setup.Progress);
    Measure(state, setup, [&] { ImportFromFile(setup.Driver, setup.File, setup.Progress); });
}
BENCHMARK(BM_RoundTripsOfAFullImport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
