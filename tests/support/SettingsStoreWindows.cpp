/*
 * Keeps the remembered tab under one fixed registry key, which all three functions open. Since
 * writing and reading ignore the folder, a value stored by one test stays visible to the next
 * unless UseSettingsStore runs between them.
 */
#include "tests/support/SettingsStore.h"

#include <QSettings>

namespace {

const QString WizardFormKey =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\VIRDA\\5.0\\ECRs\\Diruv\\WizardForm");

} // namespace

void UseSettingsStore(const QString& Folder) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Folder);
    QSettings store(WizardFormKey, QSettings::NativeFormat);
    store.remove(QString());
    store.sync();
}

void WriteStoredActivePage(const QString&, const QString& Text) {
    // A string value: what a hand edit with regedit leaves.
    QSettings store(WizardFormKey, QSettings::NativeFormat);
    store.setValue(QStringLiteral("pagesInfo_ActivePage"), Text);
    // Writes the change out at once instead of leaving it pending.
    store.sync();
}

QVariant ReadStoredActivePage(const QString&) {
    return QSettings(WizardFormKey, QSettings::NativeFormat).value(QStringLiteral("pagesInfo_ActivePage"));
}
