#include "wizard/Wizard_Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

TQtTranslations::TQtTranslations() {
    // "qt" is the catalogue that includes qtbase and the other modules' texts.
    if (FTranslator.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qt"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        FInstalled = QCoreApplication::installTranslator(&FTranslator);
}

TQtTranslations::~TQtTranslations() {
    if (FInstalled)
        QCoreApplication::removeTranslator(&FTranslator);
}
