// The wizard's own cost on a register that answers at once: WizardShow until the window shows its
// first tab read, and a full read and write of the cliche page, counted in driver calls.

#include "emulator/SimulatedRegister.h"
#include "wizard/Wizard_ClisheProp.h"
#include "wizard/Wizard_Models_DeradodUzuziza_FR.h"

#include <QApplication>
#include <QFrame>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

// The window remembers its tab when it goes; that must not reach the user's own settings.
class TPrivateSettings final {
public:
    TPrivateSettings() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FFolder.path()); }

private:
    QTemporaryDir FFolder;
};

void BM_WizardShowUntilTheFirstTabIsRead(benchmark::State& state) {
    const TPrivateSettings settings;
    const ComPtr<SimulatedRegister> device = SimulatedRegister::Create();
    device->SetLatency(std::chrono::nanoseconds(0));
    OleVariant driver = device->AsVariant();
    const QFont font = QApplication::font();
    // The first tab is read while the window is shown; the window closes as soon as it is the
    // active modal window, which is when the read has ended.
    QTimer closer;
    closer.setInterval(0);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* form = qobject_cast<TfrmWizardDezurar*>(QApplication::activeModalWidget()))
            form->reject();
    });
    closer.start();
    for (auto _ : state) {
        device->ClearCallLog();
        WizardShowImpl(false, &font, driver);
    }
    state.counters["driver calls"] = static_cast<double>(device->CallLog().size());
}
BENCHMARK(BM_WizardShowUntilTheFirstTabIsRead)->Unit(benchmark::kMillisecond);

void BM_ClishePageReadAndWrite(benchmark::State& state) {
    const TPrivateSettings settings;
    const ComPtr<SimulatedRegister> device = SimulatedRegister::Create();
    device->SetLatency(std::chrono::nanoseconds(0));
    TfrmWizardDezurar form;
    form.FDriver = device->AsVariant();
    auto* page = new TfrmWizard_ClisheProp(form.PCClishe, TAlign::alClient, 69, 10);
    form.pagesInfo->setCurrentWidget(form.TSCaptions);
    std::size_t calls = 0;
    for (auto _ : state) {
        device->ClearCallLog();
        form.InvalidatePages(true);
        form.PageModified(page);
        form.WritePages();
        calls = device->CallLog().size();
    }
    state.counters["driver calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_ClishePageReadAndWrite)->Unit(benchmark::kMicrosecond);

} // namespace
