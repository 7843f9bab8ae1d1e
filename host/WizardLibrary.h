#pragma once
// The wizard library, loaded by file name at run time, and its one entry point.

#include "platform/automation/OleVariant.h"

#include <QLibrary>
#include <QString>

class QFont;

class TWizardLibrary final {
public:
    using TWizardShow = void (*)(bool ReadOnly, const QFont* Font, OleVariant& Driver);

    // Raises Exception naming the file when it is missing, does not load or lacks WizardShow.
    explicit TWizardLibrary(const QString& FileName);
    TWizardLibrary(const TWizardLibrary&) = delete;
    TWizardLibrary& operator=(const TWizardLibrary&) = delete;

    TWizardShow WizardShow() const { return FWizardShow; }

private:
    QLibrary FLibrary;
    TWizardShow FWizardShow = nullptr;
};
