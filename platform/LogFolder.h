#pragma once
// The log folder the driver's modules share: the environment variable "VirdaLogPath" and its default,
// "VIRDA/DRIVERS" in the user's application-data folder.

#include <QString>

inline constexpr char LogPathVariable[] = "VirdaLogPath";

// Sets "VirdaLogPath" to GetLogFolder() unless it already holds a non-empty value; reports nothing.
void InitLogPath();

// The application-data folder (created when missing) with "VIRDA" and then "DRIVERS" appended and
// created; empty when the application-data folder cannot be determined.
QString GetLogFolder();

// The user's application-data folder: $XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share; created when missing. Empty when it cannot be determined or created, or when it
// is longer than the system's path limit, so that no truncated path is ever used.
QString ApplicationDataFolder();

// The system's maximum path, without the terminating zero.
inline constexpr int MaxPathLength = 260;
