#include "platform/LogFolder.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

void InitLogPath() {
    if (!qEnvironmentVariableIsEmpty(LogPathVariable))
        return;
    qputenv(LogPathVariable, QFile::encodeName(GetLogFolder()));
}

QString GetLogFolder() {
    QString folder = ApplicationDataFolder();
    if (folder.isEmpty())
        return folder;
    // Existing folders are fine, and a folder that cannot be made still goes into the variable.
    folder += QStringLiteral("/VIRDA");
    QDir().mkdir(folder);
    folder += QStringLiteral("/DRIVERS");
    QDir().mkdir(folder);
    return folder;
}

QString ApplicationDataFolder() {
    QString folder = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isRelativePath(folder)) {
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty())
            return {};
        folder = home + QStringLiteral("/.local/share");
    }
    folder = QDir::cleanPath(folder);
    if (folder.size() > MaxPathLength || !QDir().mkpath(folder))
        return {};
    return folder;
}
