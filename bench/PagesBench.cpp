// Reading all three tabs of the wizard from a register that answers at once: the cost of the pages
// and the driver conversation themselves, with the driver calls one full read makes.

#include "components/RymProgressForm.h"
#include "emulator/SimulatedRegister.h"
#include "wizard/Wizard_ClisheProp.h"
#include "wizard/Wizard_CommonCS.h"
#include "wizard/Wizard_Models_DeradodUzuziza_FR.h"
#include "wizard/Wizard_PaymentsProp.h"

#include <QFrame>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_ReadAllThreeTabs(benchmark::State& state) {
    // The window remembers its tab when it goes; that must not reach the user's own settings.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    const ComPtr<SimulatedRegister> device = SimulatedRegister::Create();
    device->SetLatency(std::chrono::nanoseconds(0));
    TfrmWizardDezurar form;
    form.FDriver = device->AsVariant();
    TCustomWizardForm* const pages[] = {new TfrmWizard_CommonCS(form.PCCommon, TAlign::alTop),
                                        new TfrmWizard_PaymentsProp(form.TSRasresh, TAlign::alClient, true),
                                        new TfrmWizard_ClisheProp(form.PCClishe, TAlign::alClient, 69, 10)};
    int steps = 0;
    for (TCustomWizardForm* page : pages)
        steps += page->StepCount();
    TRymProgressForm progress(0, steps);
    std::size_t calls = 0;

    for (auto _ : state) {
        device->ClearCallLog();
        progress.SetPosition(0);
        for (TCustomWizardForm* page : pages)
            page->ReadSettings(progress);
        calls = device->CallLog().size();
    }

    state.counters["driver_calls"] = static_cast<double>(calls);
    state.counters["settings"] = steps;
}
BENCHMARK(BM_ReadAllThreeTabs)->Unit(benchmark::kMicrosecond);

} // namespace
