#pragma once
// A length limit on what the operator types, pastes or drops into an edit; text the program puts there
// is shown whole, and such a longer text may be shortened but not lengthened.

#include <QValidator>

class QLineEdit;

class TTypedLengthLimit final : public QValidator {
    Q_OBJECT

public:
    // Limits Edit, which takes ownership.
    TTypedLengthLimit(QLineEdit* Edit, int Limit);

    State validate(QString& Input, int& Position) const override;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QLineEdit* FEdit;
    int FLimit;
    // The length of the text when the operator's input began.
    qsizetype FLengthBefore = 0;
};
