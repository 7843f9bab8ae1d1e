#pragma once
// A small form holding a 0..255 number edit set up as the common settings page sets it, beside
// another edit and the buttons "btnOther" and "btnCancel"; answers and counts the range message.

#include "components/RymIntNumberEdit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <gtest/gtest.h>

class NumberEditFixture : public ::testing::Test {
protected:
    NumberEditFixture();
    void SetUp() override;

    // Shows the form, makes it the active window and gives the number edit the focus.
    void ShowFocused();
    // Presses "ОК" on every range message that appears while the test runs.
    void AnswerRangeMessages();
    // Number of OnChange signals seen so far.
    int Changes() const { return FChanges; }

    QWidget FForm;
    TRymIntNumberEdit* rmeLSpacing;
    QLineEdit* edtOther;
    QPushButton* btnOther;
    QPushButton* btnCancel;
    QStringList FMessages;

private:
    QTimer FAnswer;
    int FChanges = 0;
};
