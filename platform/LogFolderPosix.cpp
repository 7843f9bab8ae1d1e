/*
 * Resolves the data folder from the environment and creates it. An unset or empty XDG_DATA_HOME
 * counts as relative, so it too leads to HOME.
 */
#include "platform/LogFolder.h"

#include <QDir>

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
