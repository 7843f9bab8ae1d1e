/*
 * Turns a library file name into a callable WizardShow pointer by checking that the file exists,
 * loads and exports that function.
 */
#include "host/WizardLibrary.h"

#include "platform/Exception.h"

#include <QFileInfo>

TWizardLibrary::TWizardLibrary(const QString& FileName) {
    if (!QFileInfo(FileName).isFile())
        throw Exception(QStringLiteral("the wizard library %1 does not exist").arg(FileName));
    // With an absolute path QLibrary opens this very file instead of searching the system's
    // library folders for a bare name.
    FLibrary.setFileName(QFileInfo(FileName).absoluteFilePath());
    if (!FLibrary.load())
        throw Exception(
            QStringLiteral("the wizard library %1 does not load: %2").arg(FileName, FLibrary.errorString()));
    FWizardShow = reinterpret_cast<TWizardShow>(FLibrary.resolve("WizardShow"));
    if (!FWizardShow) {
        FLibrary.unload();
        throw Exception(QStringLiteral("the wizard library %1 has no function WizardShow").arg(FileName));
    }
}
