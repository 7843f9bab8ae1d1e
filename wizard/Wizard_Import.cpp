#include "wizard/Wizard_Import.h"

#include "platform/Exception.h"
#include "platform/IniFile.h"
#include "platform/automation/Automation.h"
#include "wizard/Wizard_ExchangeDialogs.h"
#include "wizard/Wizard_ExchangeFile.h"
#include "wizard/Wizard_ExchangeProgress.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int PictureRecordType = 3;

class TImportToDriver final : public TExchangeVisitor {
public:
    TImportToDriver(OleVariant& Driver, TExchangeProgress& Progress) : FDriver(Driver), FProgress(Progress) {}

    void Value(int purpose, double number) override {
        PutProperty(FDriver, u"ValuePurpose", purpose);
        PutProperty(FDriver, u"Value", number);
        Count(CallCode(FDriver, u"SetValue"));
        FProgress.Step();
    }

    void Caption(int purpose, const AnsiString& text) override {
        PutProperty(FDriver, u"CaptionPurpose", purpose);
        PutProperty(FDriver, u"Caption", AnsiToWide(text));
        Count(CallCode(FDriver, u"SetCaption"));
        FProgress.Step();
    }

    void PictureRecord(const AnsiString& record) override {
        if (!BeginPictureEntry())
            return;
        if (!FPictureOpen) {
            CallChecked(FDriver, u"BeginAdd");
            FPictureOpen = true;
        }
        WideString stream = AnsiToWide(record);
        PutProperty(FDriver, u"OutboundStream", OleVariant::ByRef(&stream));
        CallChecked(FDriver, u"SetRecord");
        ++FSummary.Written;
        FProgress.Step();
    }

    void PictureEnd() override {
        if (!BeginPictureEntry())
            return;
        // Every closing entry is sent, also with no picture open: the driver decides whether that fails.
        CallChecked(FDriver, u"EndAdd");
        FPictureOpen = false;
        ++FSummary.Written;
        FProgress.Step();
    }

    // Ends the picture output once the walk is over, also when it failed.
    void Finish(bool failed) {
        if (!FOutputInUse)
            return;
        try {
            CallCode(FDriver, u"ClearOutput");
        } catch (...) {
            // The failure that stopped the import is the one the operator needs to see.
            if (!failed)
                throw;
        }
    }

    const TExchangeSummary& Summary() const { return FSummary; }

private:
    enum class TPictures { NotStarted, Adding, Unsupported };

    void Count(int code) {
        if (code == 0) {
            ++FSummary.Written;
            return;
        }
        if (!IsImportSkipCode(code))
            RaiseResultDescription(FDriver);
        ++FSummary.Skipped;
    }

    // The first picture entry replaces the register's pictures; false when it keeps none.
    bool BeginPictureEntry() {
        if (FPictures == TPictures::NotStarted) {
            if (CallCode(FDriver, u"ClearPictureArray") != 0) {
                if (PictureResultCode() != ResultNotSupported)
                    RaiseResultDescription(FDriver);
                FPictures = TPictures::Unsupported;
            } else {
                PutProperty(FDriver, u"RecordType", PictureRecordType);
                PutProperty(FDriver, u"ShowProgress", false);
                FPictures = TPictures::Adding;
                FOutputInUse = true;
            }
        }
        if (FPictures == TPictures::Unsupported) {
            ++FSummary.Skipped;
            return false;
        }
        return true;
    }

    int PictureResultCode() { return GetProperty(FDriver, u"ResultCode").ToInt(); }

    OleVariant& FDriver;
    TExchangeProgress& FProgress;
    TExchangeSummary FSummary;
    TPictures FPictures = TPictures::NotStarted;
    bool FPictureOpen = false;
    bool FOutputInUse = false;
};

} // namespace

TImportEntries ReadImportFile(const QString& FileName) {
    const QString name = QDir::toNativeSeparators(FileName);
    if (!QFileInfo::exists(FileName))
        throw Exception(QStringLiteral("Файл импорта \"%1\" не найден").arg(name));
    TImportEntries entries(TIniFile::Load(FileName));
    if (entries.Count() == 0)
        throw Exception(QStringLiteral("В файле \"%1\" нет настроек для импорта: ни одной записи в секциях "
                                       "\"Values\", \"Captions\" и \"Pictures\"")
                            .arg(name));
    return entries;
}

TExchangeSummary ImportEntries(OleVariant& Driver, const TImportEntries& Entries,
                               TExchangeProgress& Progress) {
    Progress.Begin(static_cast<int>(Entries.Count()), QStringLiteral("Импорт настроек"));
    TImportToDriver import(Driver, Progress);
    try {
        Entries.Walk(import);
    } catch (...) {
        import.Finish(true);
        throw;
    }
    import.Finish(false);
    return import.Summary();
}

TExchangeSummary ImportFromFile(OleVariant& Driver, const QString& FileName, TExchangeProgress& Progress) {
    return ImportEntries(Driver, ReadImportFile(FileName), Progress);
}

bool ImportSettings(OleVariant& Driver, TExchangeFileDialogs& Dialogs) {
    const QString fileName = Dialogs.AskImportFileName();
    if (fileName.isEmpty())
        return false;
    // Read whole before the progress window opens: a file that is refused shows only its error.
    const TImportEntries entries = ReadImportFile(fileName);
    TExchangeProgressWindow progress;
    ImportEntries(Driver, entries, progress);
    return true;
}

bool ImportSettings(OleVariant& Driver) {
    TStandardExchangeFileDialogs dialogs;
    return ImportSettings(Driver, dialogs);
}
