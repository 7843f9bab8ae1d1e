#include "host/RegisterStore.h"

#include "platform/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString DefaultStateFile(int Model) {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("register-%1.json").arg(Model));
}

ComPtr<SimulatedRegister> OpenRegister(const QString& FileName, std::optional<int> Model) {
    if (!QFileInfo::exists(FileName))
        return SimulatedRegister::Create(Model.value_or(SimulatedRegister::DefaultModel));
    ComPtr<SimulatedRegister> saved = SimulatedRegister::LoadState(FileName);
    if (Model && saved->Model() != *Model)
        throw Exception(QStringLiteral("the state file %1 holds a register of model %2, not %3")
                            .arg(FileName)
                            .arg(saved->Model())
                            .arg(*Model));
    return saved;
}

void SaveRegister(const SimulatedRegister& Register, const QString& FileName) {
    const QString folder = QFileInfo(FileName).absolutePath();
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("cannot create the folder %1 for the register's state").arg(folder));
    Register.SaveState(FileName);
}
