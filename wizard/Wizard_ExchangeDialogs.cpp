/*
 * Asks for an exchange file name with Qt's own file dialog. Both public questions go through
 * AskFileName and differ only in mode and options, and cancelling gives an empty string.
 * QtNameFilters turns the program's filter text into the form Qt expects.
 */
#include "wizard/Wizard_ExchangeDialogs.h"

#include "wizard/Wizard_ExchangeFile.h"

#include <QFileDialog>

namespace {

QString AskFileName(const QString& objectName, QFileDialog::AcceptMode mode, QFileDialog::FileMode fileMode,
                    QFileDialog::Options options) {
    QFileDialog dialog;
    dialog.setObjectName(objectName);
    // The filter's names already say which files they show; Qt would add the patterns once more.
    dialog.setOptions(options | QFileDialog::DontUseNativeDialog | QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(fileMode);
    dialog.setNameFilters(QtNameFilters(QString::fromUtf8(ExchangeFileFilter)));
    dialog.setDefaultSuffix(QString::fromLatin1(ExchangeFileExtension));
    dialog.selectFile(QString());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString TStandardExchangeFileDialogs::AskExportFileName() {
    return AskFileName(QStringLiteral("SaveDialog"), QFileDialog::AcceptSave, QFileDialog::AnyFile,
                       QFileDialog::DontConfirmOverwrite);
}

QString TStandardExchangeFileDialogs::AskImportFileName() {
    return AskFileName(QStringLiteral("OpenDialog"), QFileDialog::AcceptOpen, QFileDialog::ExistingFile, {});
}

QStringList QtNameFilters(const QString& Filter) {
    const QStringList parts = Filter.split(QLatin1Char('|'));
    QStringList filters;
    // Takes the parts in pairs. "A|*.a|B|*.b|" splits into five parts, and the empty one after the
    // last bar has no partner, so it is left out.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            continue;
        QString patterns = parts[i + 1];
        // Qt separates the patterns of one filter by spaces: "*.a;*.b" becomes "*.a *.b".
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters;
}
