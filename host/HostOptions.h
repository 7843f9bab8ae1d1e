#pragma once
// The host's command line.

#include <QString>
#include <QStringList>
#include <optional>

struct THostOptions final {
    bool Help = false;
    QString Library;
    std::optional<int> Model;
    bool ReadOnly = false;
    QString StateFile;
    int FontSize = 8;
    QString ScreenshotDir;
};

// The options; an Exception with a message for the user when they make no sense.
THostOptions ParseHostOptions(const QStringList& Arguments);
// The text for --help, under the name the program was started by.
QString HostUsage(const QString& ProgramName);
// One sentence for a command line that makes no sense, with where to look for the options.
QString HostUsageError(const QString& Problem, const QString& ProgramName);
