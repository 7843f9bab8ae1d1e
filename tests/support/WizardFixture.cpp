/*
 * Switches the settings store around each test and drives modal windows by timers. A modal exec()
 * blocks the test's own code but still runs an event loop, and the timers fire in that loop. The
 * objects must therefore be created before the call that opens the window, and they stop acting
 * when their scope ends.
 */
#include "tests/support/WizardFixture.h"

#include "tests/support/ModalWait.h"
#include "tests/support/SettingsStore.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

namespace {

// Between tests the store points at a folder of its own, never at the user's real settings.
const QString& IdleSettingsPath() {
    // Made on first use and kept for the whole process, so the path stays valid between tests.
    static QTemporaryDir idle;
    static const QString path = idle.path();
    return path;
}

} // namespace

void WizardFixture::SetUp() {
    ASSERT_TRUE(FSettingsDir.isValid());
    UseSettingsStore(FSettingsDir.path());
}

void WizardFixture::TearDown() {
    // Runs before the fixture's members are destroyed, so the store no longer points at
    // FSettingsDir when that folder is removed.
    UseSettingsStore(IdleSettingsPath());
}

QString WizardFixture::WizardFormSettingsFile() const {
    return FSettingsDir.filePath(QStringLiteral("Software/VIRDA/5.0/ECRs/Diruv/WizardForm.conf"));
}

void WizardFixture::StoreActivePage(const QString& Text) const {
    WriteStoredActivePage(FSettingsDir.path(), Text);
}

TModalScript::TModalScript(const QString& ObjectName, std::function<void(QWidget*)> Script, int TimeoutMs)
    : FObjectName(ObjectName), FScript(std::move(Script)), FTimeoutMs(TimeoutMs) {
    FPoll.setInterval(5);
    QObject::connect(&FPoll, &QTimer::timeout, [this] { Poll(); });
    FClock.start();
    FPoll.start();
}

TModalScript::~TModalScript() {
    // Covers a scope that ends before the time-out without the window having appeared.
    if (!FRan)
        Fail();
}

void TModalScript::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && modal->objectName() == FObjectName) {
        // Stopping comes before the script: the script may run an event loop of its own, in which
        // a live timer would call Poll again and start the script a second time.
        FPoll.stop();
        FRan = true;
        FScript(modal);
    } else if (FClock.hasExpired(FTimeoutMs)) {
        Fail();
    }
}

void TModalScript::Fail() {
    FPoll.stop();
    // After a time-out has been reported, the destructor calls this again because FRan is still
    // false; the flag keeps it to one failure.
    if (FFailed)
        return;
    FFailed = true;
    ADD_FAILURE() << "expected the modal window " << FObjectName.toStdString() << "; "
                  << DescribeWindows().toStdString();
}

TExceptionDisplayAnswer::TExceptionDisplayAnswer() {
    FPoll.setInterval(10);
    QObject::connect(&FPoll, &QTimer::timeout, [this] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible() && box->objectName() == QLatin1String("ExceptionDisplay")) {
                FTexts.append(box->text());
                box->button(QMessageBox::Ok)->click();
            }
        }
    });
    FPoll.start();
}

TModalWatchdog::TModalWatchdog(int TimeoutMs) {
    FTimer.setSingleShot(true);
    QObject::connect(&FTimer, &QTimer::timeout, [] {
        ADD_FAILURE() << "a modal window was still open at the time-out; " << DescribeWindows().toStdString();
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                dialog->reject();
    });
    // Counted from construction; leaving the scope earlier destroys the timer, and nothing is
    // reported.
    FTimer.start(TimeoutMs);
}
