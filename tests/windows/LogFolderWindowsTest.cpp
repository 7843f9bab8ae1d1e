// The log folder on Windows: the shell's application-data folder and the process environment.

#include "platform/LogFolder.h"

#include <QDir>
#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <shlobj.h>

namespace {

// The buffer starts zeroed, so a failed call gives an empty string.
QString ShellApplicationData() {
    char path[MAX_PATH + 1] = {};
    SHGetSpecialFolderPathA(nullptr, path, CSIDL_APPDATA, FALSE);
    return QString::fromLocal8Bit(path);
}

// Asks Windows itself and not the C runtime, which keeps its own copy of the environment. The
// returned length excludes the terminator and is 0 for a variable that is not set.
QString ProcessVariable(const wchar_t* Name) {
    wchar_t value[32768] = {};
    const DWORD length = GetEnvironmentVariableW(Name, value, 32768);
    return QString::fromWCharArray(value, static_cast<int>(length));
}

// The variable unset for the test and as it was afterwards.
class LogPathScope final {
public:
    // Both members are read before the body unsets the variable. The separate flag is needed
    // because qgetenv gives an empty array both for an unset variable and for an empty one.
    LogPathScope() : FSaved(qgetenv(LogPathVariable)), FWasSet(qEnvironmentVariableIsSet(LogPathVariable)) {
        qunsetenv(LogPathVariable);
    }
    ~LogPathScope() {
        if (FWasSet)
            qputenv(LogPathVariable, FSaved);
        else
            qunsetenv(LogPathVariable);
    }

private:
    QByteArray FSaved;
    bool FWasSet;
};

TEST(LogFolderWindows, isVirdaDriversInTheShellsApplicationDataFolderAndIsMade) {
    const QString expected = ShellApplicationData() + QStringLiteral("\\VIRDA\\DRIVERS");

    const QString folder = GetLogFolder();

    EXPECT_EQ(folder, expected);
    EXPECT_TRUE(QDir(folder).exists());
}

TEST(LogFolderWindows, initLogPathPutsTheFolderIntoTheProcessEnvironment) {
    // Guarantees a start without the variable and also undoes what InitLogPath puts there.
    const LogPathScope scope;

    InitLogPath();

    EXPECT_EQ(ProcessVariable(L"VirdaLogPath"), GetLogFolder());
}

TEST(LogFolderWindows, aValueAlreadySetIsKept) {
    const LogPathScope scope;
    // Must follow the scope, whose constructor would otherwise remove this value.
    qputenv(LogPathVariable, "D:\\Logs");

    InitLogPath();

    EXPECT_EQ(ProcessVariable(L"VirdaLogPath"), QStringLiteral("D:\\Logs"));
}

} // namespace
