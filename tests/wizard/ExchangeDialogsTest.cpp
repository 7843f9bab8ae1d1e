// The standard file dialogs of export and import as the operator sees them: the filter's names, the
// files they take, and Qt's own texts in Russian while the wizard runs.

#include "tests/wizard/ExchangeModalAnswer.h"
#include "tests/wizard/ExchangeTestFiles.h"
#include "wizard/Wizard_ExchangeDialogs.h"
#include "wizard/Wizard_Translations.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <functional>

namespace {

// What the dialog showed, gathered before it is answered.
struct TShownDialog final {
    QString ObjectName;
    QStringList FilterNames;
    QFileDialog::FileMode FileMode = QFileDialog::AnyFile;
    QString AcceptText;
    QString CancelText;
    QString FileNameLabel;
};

// The parts are looked up by the object names Qt gives them inside its own dialog. A part that is
// not found leaves its field empty, so a missing widget shows up as a failed text comparison and
// not as a crash.
TShownDialog Shown(QFileDialog& dialog) {
    TShownDialog shown;
    shown.ObjectName = dialog.objectName();
    if (auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        for (int i = 0; i < combo->count(); ++i)
            shown.FilterNames << combo->itemText(i);
    shown.FileMode = dialog.fileMode();
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
        // The button box holds Open or Save according to the dialog's accept mode, and button()
        // returns null for the absent one, so one of the two branches fills AcceptText.
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Open))
            shown.AcceptText = accept->text();
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Save))
            shown.AcceptText = accept->text();
        if (QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel))
            shown.CancelText = cancel->text();
    }
    if (auto* label = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel")))
        shown.FileNameLabel = label->text();
    return shown;
}

// Opens the dialog through Ask, notes what it showed and cancels it.
TShownDialog ShowAndCancel(const std::function<QString(TStandardExchangeFileDialogs&)>& Ask) {
    TShownDialog shown;
    // Must be queued before Ask is called, because Ask blocks in the modal loop until the dialog
    // closes. The lambda may capture locals by reference since it runs inside that loop, while
    // this function is still on the stack.
    AnswerModal<QFileDialog>([&](QFileDialog& dialog) {
        shown = Shown(dialog);
        dialog.reject();
    });
    TStandardExchangeFileDialogs dialogs;
    // A cancelled dialog is reported as an empty file name, for export and import alike.
    EXPECT_TRUE(Ask(dialogs).isEmpty());
    return shown;
}

QString AskExport(TStandardExchangeFileDialogs& dialogs) {
    return dialogs.AskExportFileName();
}

QString AskImport(TStandardExchangeFileDialogs& dialogs) {
    return dialogs.AskImportFileName();
}

TEST(ExchangeDialogsTest, bothDialogsShowTheFilterNamesExactlyAsTheFilterTextGivesThem) {
    for (const auto& ask : {AskExport, AskImport}) {
        const TShownDialog shown = ShowAndCancel(ask);

        EXPECT_EQ(shown.FilterNames,
                  QStringList({QStringLiteral("Файлы импорта/экспорта(*.xch)"), QStringLiteral("Все файлы")}))
            << shown.ObjectName.toStdString();
    }
}

TEST(ExchangeDialogsTest, theOpenDialogTakesOnlyAFileThatExistsTheSaveDialogAnyName) {
    EXPECT_EQ(ShowAndCancel(AskImport).FileMode, QFileDialog::ExistingFile);
    EXPECT_EQ(ShowAndCancel(AskExport).FileMode, QFileDialog::AnyFile);
}

TEST(ExchangeDialogsTest, theOpenDialogTakesAnExistingFileNamedWithoutItsSuffix) {
    QTemporaryDir folder;
    WriteBytes(folder.filePath(QStringLiteral("settings.xch")), "[Values]\r\n5=1\r\n");
    AnswerModal<QFileDialog>([&](QFileDialog& dialog) {
        dialog.selectFile(folder.filePath(QStringLiteral("settings")));
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
        // going through the base still runs the file dialog's own checks and its completion of the
        // name, here from "settings" to "settings.xch".
        static_cast<QDialog&>(dialog).accept();
    });
    TStandardExchangeFileDialogs dialogs;

    const QString chosen = dialogs.AskImportFileName();

    EXPECT_EQ(chosen, folder.filePath(QStringLiteral("settings.xch")));
}

TEST(ExchangeDialogsTest, aNameThatDoesNotExistIsRefusedInTheOpenDialogWhichStaysOpen) {
    QTemporaryDir folder;
    QString warning;
    bool stayedOpen = false;
    AnswerModal<QFileDialog>([&](QFileDialog& dialog) {
        // The warning opens inside the accept() call below and blocks it, so its answer has to be
        // queued first; otherwise accept() would not return.
        AnswerModal<QMessageBox>([&](QMessageBox& box) {
            warning = box.text();
            box.accept();
        });
        dialog.selectFile(folder.filePath(QStringLiteral("missing.xch")));
        static_cast<QDialog&>(dialog).accept();
        // Read between accept() and reject(): after the refusal the dialog must still be on
        // screen, and reject() would hide it in any case.
        stayedOpen = dialog.isVisible();
        // Ends the dialog that the refusal left open; without it AskImportFileName would keep
        // waiting.
        dialog.reject();
    });
    TStandardExchangeFileDialogs dialogs;

    const QString chosen = dialogs.AskImportFileName();

    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(warning.contains(QStringLiteral("missing.xch"))) << warning.toStdString();
}

TEST(ExchangeDialogsTest, whileTheWizardRunsQtsOwnTextsAreRussianAndAfterwardsAsTheHostHadThem) {
    const TShownDialog before = ShowAndCancel(AskExport);
    TShownDialog during;
    TShownDialog open;
    {
        // The translations last as long as this object, so both dialogs must be opened inside the
        // block, and the "after" dialog once it has closed.
        const TQtTranslations translations;

        during = ShowAndCancel(AskExport);
        open = ShowAndCancel(AskImport);
    }
    const TShownDialog after = ShowAndCancel(AskExport);

    EXPECT_EQ(during.AcceptText, QStringLiteral("&Сохранить"));
    EXPECT_EQ(during.CancelText, QStringLiteral("Отмена"));
    EXPECT_EQ(during.FileNameLabel, QStringLiteral("&Имя файла:"));
    EXPECT_EQ(open.AcceptText, QStringLiteral("&Открыть"));
    // Pins the starting state to Qt's built-in English, so that the comparisons with "before"
    // below prove a real switch back and not that the texts were Russian throughout.
    EXPECT_EQ(before.AcceptText, QStringLiteral("&Save"));
    EXPECT_EQ(after.AcceptText, before.AcceptText);
    EXPECT_EQ(after.CancelText, before.CancelText);
}

} // namespace
