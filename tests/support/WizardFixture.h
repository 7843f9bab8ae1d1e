#pragma once
// Test isolation for the wizard (a per-test settings store in a temporary folder, a fresh simulated
// register and the driver variant the wizard is given) and the driving of its modal windows.

#include "emulator/SimulatedRegister.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

class QWidget;

class WizardFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings file that holds the wizard's remembered tab.
    QString WizardFormSettingsFile() const;
    void StoreActivePage(const QString& Text) const;

    QTemporaryDir FSettingsDir;
    ComPtr<SimulatedRegister> Register = SimulatedRegister::Create();
    OleVariant Driver = Register->AsVariant();
};

// While it lives: runs Script once with the modal window of this object name as soon as that is the
// active modal window (no progress window or message over it), from whatever event loop runs then.
// Polled, not waited for: a wait would nest inside the loop that is running, such as a read. When
// the window has not come by the time-out or by the end of the scope, the test fails, naming what
// was active instead.
class TModalScript final {
public:
    TModalScript(const QString& ObjectName, std::function<void(QWidget*)> Script, int TimeoutMs = 5000);
    ~TModalScript();
    bool Ran() const { return FRan; }

private:
    void Poll();
    void Fail();

    QString FObjectName;
    std::function<void(QWidget*)> FScript;
    QTimer FPoll;
    QElapsedTimer FClock;
    int FTimeoutMs;
    bool FRan = false;
    bool FFailed = false;
};

// Answers every standard exception display that appears while it lives by pressing its button, and
// keeps the texts shown.
class TExceptionDisplayAnswer final {
public:
    TExceptionDisplayAnswer();
    const QStringList& Texts() const { return FTexts; }

private:
    QTimer FPoll;
    QStringList FTexts;
};

// Closes every modal dialog still open after TimeoutMs and fails the test, so that a test whose
// script broke off ends instead of hanging in exec().
class TModalWatchdog final {
public:
    explicit TModalWatchdog(int TimeoutMs = 20000);

private:
    QTimer FTimer;
};
