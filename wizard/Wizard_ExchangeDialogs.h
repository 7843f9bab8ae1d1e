#pragma once
// The file dialogs of export and import, behind an interface so that the exchange can run without them.

#include <QString>
#include <QStringList>

// Asks the operator for the name of an exchange file; an empty name means the operator cancelled.
class TExchangeFileDialogs {
public:
    virtual ~TExchangeFileDialogs() = default;
    virtual QString AskExportFileName() = 0;
    virtual QString AskImportFileName() = 0;
};

// The save and open dialogs: empty start name, default suffix "xch", the exchange filter shown by its
// names alone; the save dialog replaces an existing file without a question, the open dialog takes
// only a file that exists.
class TStandardExchangeFileDialogs final : public TExchangeFileDialogs {
public:
    QString AskExportFileName() override;
    QString AskImportFileName() override;
};

// A "name|pattern|name|pattern|" filter in Qt's form: one "name (patterns)" per entry.
QStringList QtNameFilters(const QString& Filter);
