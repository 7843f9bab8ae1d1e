#pragma once
// Qt's own texts (the file dialogs' buttons and labels) in the wizard's language while it is shown.

#include <QTranslator>

// Installs Qt's Russian translations for its lifetime and removes them again, so the host's own
// translations are as they were once the wizard returns. Without the translation files Qt speaks
// English, as it would anyway.
class TQtTranslations final {
public:
    TQtTranslations();
    ~TQtTranslations();
    TQtTranslations(const TQtTranslations&) = delete;
    TQtTranslations& operator=(const TQtTranslations&) = delete;

private:
    QTranslator FTranslator;
    bool FInstalled = false;
};
