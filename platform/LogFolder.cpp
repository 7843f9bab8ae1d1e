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
    return QDir::toNativeSeparators(folder);
}
