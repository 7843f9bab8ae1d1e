#pragma once
// A small form holding a 0..255 number edit set up as the common settings page sets it, beside
// another edit, a drop-down, a check box, the buttons "btnOther" (Alt+O) and "btnCancel" and an action
// on Ctrl+S; answers
// and counts the range message.

#include "components/RymIntNumberEdit.h"
#include "tests/support/MessageBoxAnswer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

class NumberEditFixture : public ::testing::Test {
protected:
    NumberEditFixture();
    void SetUp() override;

    // Shows the form, makes it the active window and gives the number edit the focus.
    void ShowFocused();
    // ShowFocused, with "999" typed over the number and the range messages answered from then on.
    void ShowWithOutOfRangeNumber();
    // Presses "ОК" on every range message that appears from now on while the test runs.
    void AnswerRangeMessages() { FAnswer.emplace(); }
    // The texts of the messages answered so far.
    QStringList Messages() const { return FAnswer ? FAnswer->Texts() : QStringList(); }
    // Number of OnChange signals seen so far.
    int Changes() const { return FChanges; }

    QWidget FForm;
    TRymIntNumberEdit* rmeLSpacing;
    QLineEdit* edtOther;
    QPushButton* btnOther;
    QPushButton* btnCancel;
    QComboBox* cbOther;
    QCheckBox* chkOther;
    QAction* actOther;

private:
    std::optional<TMessageBoxAnswer> FAnswer;
    int FChanges = 0;
};
