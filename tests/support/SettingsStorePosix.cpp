#include "tests/support/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

void UseSettingsStore(const QString& Folder) {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Folder);
}

void WriteStoredActivePage(const QString& Folder, const QString& Text) {
    const QString fileName =
        QDir(Folder).filePath(QStringLiteral("Software/VIRDA/5.0/ECRs/Diruv/WizardForm.conf"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fileName).path()));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[General]\npagesInfo_ActivePage=" + Text.toUtf8() + "\n");
}
