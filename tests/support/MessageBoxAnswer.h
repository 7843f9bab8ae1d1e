#pragma once
// Answers every message box of the component library that appears while it lives by pressing its
// first button, and keeps the texts shown.

#include <QStringList>
#include <QTimer>

class TMessageBoxAnswer final {
public:
    TMessageBoxAnswer();
    const QStringList& Texts() const { return FTexts; }

private:
    QTimer FPoll;
    QStringList FTexts;
};
