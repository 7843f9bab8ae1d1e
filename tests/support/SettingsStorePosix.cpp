/*
 * Keeps the remembered tab in an ini file below the test's folder. Writing bypasses QSettings to
 * control the raw text, while reading parses that file through QSettings.
 */
#include "tests/support/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

QString WizardFormFile(const QString& Folder) {
    return QDir(Folder).filePath(QStringLiteral("Software/VIRDA/5.0/ECRs/Diruv/WizardForm.conf"));
}

} // namespace

void UseSettingsStore(const QString& Folder) {
    // Affects only QSettings objects created afterwards, so it must run before the code under test
    // opens its store.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Folder);
}

void WriteStoredActivePage(const QString& Folder, const QString& Text) {
    const QString fileName = WizardFormFile(Folder);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fileName).path()));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // QSettings maps the [General] section to keys without a group, which is why the read below
    // uses the bare key.
    file.write("[General]\npagesInfo_ActivePage=" + Text.toUtf8() + "\n");
}

QVariant ReadStoredActivePage(const QString& Folder) {
    return QSettings(WizardFormFile(Folder), QSettings::IniFormat)
        .value(QStringLiteral("pagesInfo_ActivePage"));
}
