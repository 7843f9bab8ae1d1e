/*
 * Loads the wizard library at run time and calls its exported WizardShow with the fixture's
 * driver, as a host program would. The call returns only after the window has closed, so a test
 * sets up a TModalScript first, and that script works the form from inside the call. The simulated
 * register's call log and stored captions then show what reached the device.
 */
#include "emulator/SimulatedRegister.h"
#include "tests/support/RegisterFixture.h"
#include "tests/support/WizardFixture.h"

#include <QApplication>
#include <QLibrary>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <stdexcept>

namespace {

using TWizardShow = void (*)(bool ReadOnly, const QFont* Font, OleVariant& Driver);

// The library loaded as the host loads it. It stays loaded: its unload work runs at the process's end.
TWizardShow LoadedWizardShow() {
    // The static object is shared by the tests, so later calls find the library loaded and only
    // look the symbol up again.
    static QLibrary library(QStringLiteral(VIRDA_LIBRARY));
    if (!library.isLoaded() && !library.load())
        throw std::runtime_error(library.errorString().toStdString());
    // The cast checks nothing: TWizardShow must match the exported signature exactly. A missing
    // symbol resolves to null, which SetUp turns into a failure.
    return reinterpret_cast<TWizardShow>(library.resolve("WizardShow"));
}

class LibraryTest : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        ASSERT_NO_THROW(WizardShow = LoadedWizardShow());
        ASSERT_NE(nullptr, WizardShow);
    }
    TWizardShow WizardShow = nullptr;
};

TEST_F(LibraryTest, editedClicheLineIsWrittenThroughTheLibraryOnOk) {
    const TModalWatchdog watchdog;
    const TModalScript script(QStringLiteral("frmWizardDezurar"), [&](QWidget* form) {
        form->findChild<QTabWidget*>(QStringLiteral("pagesInfo"))->setCurrentIndex(2);
        // The window may not have been active yet when the read's progress window came and went;
        // focus goes only to an active window.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        auto* grid = form->findChild<QTableWidget*>(QStringLiteral("SGClishe"));
        grid->setFocus();
        grid->setCurrentCell(2, 1);
        QLineEdit* editor = nullptr;
        const bool opened = QTest::qWaitFor(
            [&] {
                editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                return editor != nullptr;
            },
            15000);
        ASSERT_TRUE(opened);
        // With the old text selected, the first typed character replaces it.
        editor->selectAll();
        // Typed keys carry their text; QTest's own key clicks know only Latin letters.
        for (const QChar character : QStringLiteral("НОВАЯ СТРОКА"))
            QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(character), Qt::NoModifier);
        // Cleared after the reading and typing, so the log checked below holds only what OK
        // causes.
        Register->ClearCallLog();
        form->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    const QFont font = QApplication::font();

    WizardShow(false, &font, Driver);

    // Without this check the test could miss that the window never came and the assertions inside
    // the script never ran.
    EXPECT_TRUE(script.Ran());
    EXPECT_EQ(u"НОВАЯ СТРОКА", Register->StoredCaption(70));
    EXPECT_TRUE(CallLogContainsInOrder(
        Register->CallLog(), {"CaptionPurpose=70", "Caption=\"НОВАЯ СТРОКА\"", "SetCaption()",
                              "CaptionPurpose=78", "ResetMode()", "Mode=4", "SetMode()", "CaptionTable=0"}));
    EXPECT_EQ("CaptionTable=0", Register->CallLog().back());
}

TEST_F(LibraryTest, failureBeforeTheWindowReachesTheHostAsAStandardException) {
    // A window left behind by the failed call would raise this count.
    const qsizetype windows = QApplication::topLevelWidgets().size();

    try {
        WizardShow(false, nullptr, Driver);
        ADD_FAILURE() << "WizardShow accepted a missing font";
    } catch (const std::exception& error) {
        EXPECT_STRNE("", error.what());
    }

    EXPECT_EQ(windows, QApplication::topLevelWidgets().size());
}

TEST_F(LibraryTest, qtsOwnTextsAreRussianWhileTheWizardIsShownAndTheHostsAgainAfterwards) {
    QString whileShown;
    const TModalWatchdog watchdog;
    const TModalScript script(QStringLiteral("frmWizardDezurar"), [&](QWidget* form) {
        // Sampled inside the call, because the translation is expected to be gone once WizardShow
        // returns.
        whileShown = QCoreApplication::translate("QFileDialog", "&Save");
        form->findChild<QPushButton*>(QStringLiteral("btnCancel"))->click();
    });
    const QFont font = QApplication::font();

    WizardShow(false, &font, Driver);

    EXPECT_TRUE(script.Ran());
    EXPECT_EQ(whileShown, QStringLiteral("&Сохранить"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save"), QStringLiteral("&Save"));
}

} // namespace
