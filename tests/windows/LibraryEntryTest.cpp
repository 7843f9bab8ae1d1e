// VirdaWizard.dll as a Windows host uses it: loaded by file name, WizardShow found by its undecorated
// name and called with a VARIANT that holds another vendor's IDispatch.

#include "tests/support/WizardFixture.h"
#include "tests/windows/ForwardingDriver.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

using TWizardShow = void (*)(bool ReadOnly, const QFont* Font, VARIANT* Driver);

TWizardShow LoadedWizardShow() {
    // Loaded once and kept: its unload work runs at the process's end.
    static HMODULE library = LoadLibraryW(QStringLiteral(VIRDA_LIBRARY).toStdWString().c_str());
    // Through a plain pointer: the export is no FARPROC in truth.
    return library
               ? reinterpret_cast<TWizardShow>(reinterpret_cast<void*>(GetProcAddress(library, "WizardShow")))
               : nullptr;
}

const QString WizardFormKey = QStringLiteral("HKCU\\Software\\VIRDA\\5.0\\ECRs\\Diruv\\WizardForm");

QString RegQuery(const QStringList& Arguments) {
    QProcess reg;
    reg.start(QStringLiteral("reg"), QStringList{QStringLiteral("query")} + Arguments);
    reg.waitForFinished(30000);
    return QString::fromLocal8Bit(reg.readAllStandardOutput());
}

class LibraryEntryTest : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        WizardShow = LoadedWizardShow();
        ASSERT_NE(WizardShow, nullptr);
        FDriver = new TForwardingDriver(Register.get());
        VariantInit(&FVariant);
        V_VT(&FVariant) = VT_DISPATCH;
        V_DISPATCH(&FVariant) = FDriver;
    }
    void TearDown() override {
        VariantClear(&FVariant);
        WizardFixture::TearDown();
    }

    // Shows the wizard, selects the tab and closes the window with Cancel.
    void ShowSelectingTab(int Index) {
        const TModalWatchdog watchdog;
        const TModalScript script(QStringLiteral("frmWizardDezurar"), [&](QWidget* form) {
            form->findChild<QTabWidget*>(QStringLiteral("pagesInfo"))->setCurrentIndex(Index);
            form->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
        });
        const QFont font = QApplication::font();
        WizardShow(false, &font, &FVariant);
        EXPECT_TRUE(script.Ran());
    }

    TWizardShow WizardShow = nullptr;
    TForwardingDriver* FDriver = nullptr;
    VARIANT FVariant;
};

// The member a call log line names: "ValuePurpose=198", "GetValue()", "Value".
std::string MemberOf(const std::string& Line) {
    return Line.substr(0, Line.find_first_of("=("));
}

TEST_F(LibraryEntryTest, theWizardReadsTheShownTabThroughTheHostsVariantAskingEachNameOnce) {
    Register->ClearCallLog();

    ShowSelectingTab(0);

    const auto& log = Register->CallLog();
    std::set<std::string> members;
    for (const std::string& line : log)
        members.insert(MemberOf(line));
    EXPECT_NE(std::find(log.begin(), log.end(), "GetValue()"), log.end());
    EXPECT_EQ(FDriver->Invokes(), static_cast<int>(log.size()));
    EXPECT_EQ(FDriver->NameLookups(), static_cast<int>(members.size()));
}

TEST_F(LibraryEntryTest, theSelectedTabIsRememberedInTheRegistryAsADword) {
    ShowSelectingTab(2);

    const QString value =
        RegQuery({WizardFormKey, QStringLiteral("/v"), QStringLiteral("pagesInfo_ActivePage")});

    EXPECT_TRUE(value.contains(QStringLiteral("REG_DWORD"))) << value.toStdString();
    EXPECT_TRUE(value.contains(QStringLiteral("0x2"))) << value.toStdString();
}

} // namespace
