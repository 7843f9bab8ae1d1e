#pragma once
// A settings page inside the real wizard window on a simulated register, read and written the way the
// page framework does it, with the driver calls that one setting's read or write makes.

#include "components/RymProgressForm.h"
#include "tests/support/RegisterFixture.h"
#include "tests/support/WizardFixture.h"
#include "wizard/Wizard_Models_DeradodUzuziza_FR.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

inline CallLines ValueRead(int Purpose) {
    return {"ValuePurpose=" + std::to_string(Purpose), "GetValue()", "Value"};
}

// A text read; a grid or an edit as first control also asks for the length limit.
inline CallLines CaptionRead(int Purpose, bool AsksLimit) {
    CallLines lines{"CaptionPurpose=" + std::to_string(Purpose), "GetCaption()"};
    if (AsksLimit)
        lines.push_back("MaxCaptionLength");
    lines.push_back("Caption");
    return lines;
}

inline CallLines ValueWrite(int Purpose, int Value) {
    return {"ValuePurpose=" + std::to_string(Purpose), "Value=" + std::to_string(Value), "SetValue()"};
}

// Text in UTF-8 as the call log shows it.
inline CallLines CaptionWrite(int Purpose, const std::string& Text) {
    return {"CaptionPurpose=" + std::to_string(Purpose), "Caption=\"" + Text + "\"", "SetCaption()"};
}

inline CallLines& operator+=(CallLines& Lines, const CallLines& More) {
    Lines.insert(Lines.end(), More.begin(), More.end());
    return Lines;
}

// Runs Script once, as soon as the wizard window is the active modal window with no progress window
// in front of it (its first tab is read then). A QTimer polls rather than waits, so a read that is
// still going on when it fires is not blocked by the wait.
inline void WhenWizardIsIdle(std::function<void(QWidget* Wizard)> Script) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, Script = std::move(Script)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != QLatin1String("frmWizardDezurar"))
            return;
        poll->deleteLater();
        poll->stop();
        Script(modal);
    });
    poll->start(10);
}

// Typing as a keyboard of any layout does: QTest's own helpers know ASCII only.
inline void TypeText(QWidget* Widget, const QString& Text) {
    for (const QChar character : Text)
        QTest::sendKeyEvent(QTest::Click, Widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

template <class TPage> class PageFixture : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        Form = std::make_unique<TfrmWizardDezurar>();
        Form->FDriver = Driver;
    }

    void TearDown() override {
        Form.reset();
        WizardFixture::TearDown();
    }

    template <class T> T* Find(const char* Name) const {
        T* found = Form->findChild<T*>(QLatin1String(Name));
        EXPECT_NE(found, nullptr) << "no control named " << Name;
        return found;
    }

    // Reads the page and returns the progress steps it took; the register's log starts afresh.
    int ReadPage() {
        Register->ClearCallLog();
        TRymProgressForm progress(0, Page->StepCount());
        Page->ReadSettings(progress);
        return progress.Position();
    }

    int WritePage() {
        Register->ClearCallLog();
        TRymProgressForm progress(0, Page->StepCount());
        Page->WriteSettings(progress);
        return progress.Position();
    }

    CallLines Log() const { return Register->CallLog(); }
    bool LogHas(const std::string& Line) const {
        const CallLines log = Log();
        return std::find(log.begin(), log.end(), Line) != log.end();
    }

    std::unique_ptr<TfrmWizardDezurar> Form;
    TPage* Page = nullptr;
};
