/*
 * Opens the simulated register from its state file and saves it back. When the file is missing,
 * OpenRegister only creates a register in memory; SaveRegister is what writes the file. An
 * existing file passes the syntax check before LoadState, so that a syntax error is reported with
 * its line and column.
 */
#include "host/RegisterStore.h"

#include "host/StateFileErrors.h"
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
    const QByteArray text = ReadStateFile(FileName);
    CheckStateFileSyntax(FileName, text);
    ComPtr<SimulatedRegister> saved;
    try {
        saved = SimulatedRegister::LoadState(FileName);
    } catch (const Exception& error) {
        throw Exception(CleanStateFileMessage(error.Message()));
    }
    // Without a requested model the saved one is accepted as it is.
    if (Model)
        CheckStateFileModel(FileName, text, saved->Model(), *Model);
    return saved;
}

void SaveRegister(const SimulatedRegister& Register, const QString& FileName) {
    const QString folder = QFileInfo(FileName).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw Exception(
            QStringLiteral("Не удается создать папку \"%1\" для файла состояния ККМ.").arg(folder));
    Register.SaveState(FileName);
}
