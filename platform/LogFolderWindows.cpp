/*
 * Gets the folder from the shell as ANSI text and returns it with forward slashes, which lets
 * GetLogFolder append to it before converting the separators back.
 */
#include "platform/LogFolder.h"

#include <QDir>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shlobj.h>

QString ApplicationDataFolder() {
    char path[MAX_PATH + 1] = {};
    // The shell creates the folder when it is missing.
    if (!SHGetSpecialFolderPathA(nullptr, path, CSIDL_APPDATA | CSIDL_FLAG_CREATE, TRUE))
        return {};
    const QString folder = QDir::fromNativeSeparators(QString::fromLocal8Bit(path));
    if (folder.isEmpty() || folder.size() > MaxPathLength)
        return {};
    return folder;
}
