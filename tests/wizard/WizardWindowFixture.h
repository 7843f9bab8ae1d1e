#pragma once
// The wizard window as WizardShow builds it, with its three pages on a simulated register, shown and
// active without the modal loop, so a test works it with the mouse and keyboard as an operator does.

#include "platform/Sleep.h"
#include "tests/support/RegisterFixture.h"
#include "tests/support/WizardFixture.h"
#include "wizard/Wizard_ClisheProp.h"
#include "wizard/Wizard_CommonCS.h"
#include "wizard/Wizard_Models_DeradodUzuziza_FR.h"
#include "wizard/Wizard_PaymentsProp.h"

#include <QTabWidget>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

inline constexpr int CommonTab = 0;
inline constexpr int PaymentsTab = 1;

class WizardWindowFixture : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        // The common page's pause after the exchange speed would only slow the tests down.
        FPreviousSleep = SetSleepFunction([](int) {});
        Form = std::make_unique<TfrmWizardDezurar>();
        Form->setWindowTitle(QStringLiteral("Параметры оборудования"));
        Form->FDriver = Driver;
        Common = new TfrmWizard_CommonCS(Form->PCCommon, TAlign::alTop);
        Payments = new TfrmWizard_PaymentsProp(Form->TSRasresh, TAlign::alClient, true);
        new TfrmWizard_ClisheProp(Form->PCClishe, TAlign::alClient, 69, 10);
    }

    void TearDown() override {
        Form.reset();
        SetSleepFunction(FPreviousSleep);
        WizardFixture::TearDown();
    }

    // Shows the window on Tab, which reads that tab's page.
    void ShowOnTab(int Tab) {
        Form->pagesInfo->setCurrentIndex(Tab);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    // Types Text on the keyboard into whatever has the focus.
    void TypeOnWindow(const char* Text) {
        for (const char* c = Text; *c; ++c)
            QTest::keyClick(Form->windowHandle(), *c);
    }

    // The value the last write sent for a value purpose, if any.
    std::optional<std::string> WrittenValue(int Purpose) const {
        const CallLines log = Register->CallLog();
        for (std::size_t i = 0; i + 2 < log.size(); ++i)
            if (log[i] == "ValuePurpose=" + std::to_string(Purpose) && log[i + 2] == "SetValue()")
                return log[i + 1];
        return std::nullopt;
    }

    std::unique_ptr<TfrmWizardDezurar> Form;
    TfrmWizard_CommonCS* Common = nullptr;
    TfrmWizard_PaymentsProp* Payments = nullptr;

private:
    TSleepFunction FPreviousSleep;
};
