/*
 * Keeps integers under one settings key and uses them to remember which tab was active. A key must
 * be opened first: until then reads give the default and writes are dropped. A failed open leaves
 * the previously opened key in use.
 */
#include "components/RymRegistry.h"

#include "components/RymRegistryStore.h"

#include <QTabWidget>
#include <limits>

namespace {

QString ActivePageName(const QTabWidget* PageControl) {
    return PageControl->objectName() + QStringLiteral("_ActivePage");
}

} // namespace

bool TRymRegistry::OpenKeyReadOnly(const QString& Key) {
    auto settings = SettingsForKey(Key);
    // allKeys also lists values in subkeys, so a key that holds nothing but filled subkeys still
    // opens.
    if (settings->status() != QSettings::NoError || settings->allKeys().isEmpty())
        return false;
    FSettings = std::move(settings);
    return true;
}

bool TRymRegistry::OpenKey(const QString& Key) {
    auto settings = SettingsForKey(Key);
    if (settings->status() != QSettings::NoError)
        return false;
    FSettings = std::move(settings);
    return true;
}

int TRymRegistry::ReadIntegerDefault(const QString& Name, int Default) {
    if (!FSettings)
        return Default;
    const QVariant value = FSettings->value(Name);
    // Read wide, so that a number beyond 32 bits counts as unreadable instead of wrapping.
    bool ok = false;
    const qlonglong result = value.toLongLong(&ok);
    const bool fits = result >= std::numeric_limits<int>::min() && result <= std::numeric_limits<int>::max();
    // A stored 3000000000 parses as a 64-bit number but exceeds 2147483647, so Default is
    // returned.
    return value.isValid() && ok && fits ? static_cast<int>(result) : Default;
}

void TRymRegistry::WriteInteger(const QString& Name, int Value) {
    if (!FSettings)
        return;
    FSettings->setValue(Name, Value);
    // Writes out now instead of when the event loop or the destructor gets to it.
    FSettings->sync();
}

void TRymRegistry::LoadActivePage(QTabWidget* PageControl) {
    // With nothing stored the default 0 selects the first tab.
    const int stored = ReadIntegerDefault(ActivePageName(PageControl), 0);
    // An index that names no tab leaves the active tab as it was.
    if (stored >= 0 && stored < PageControl->count())
        PageControl->setCurrentIndex(stored);
}

void TRymRegistry::SaveActivePage(QTabWidget* PageControl) {
    // A control without tabs stores -1, which LoadActivePage ignores. Controls sharing an object
    // name under one key share the value.
    WriteInteger(ActivePageName(PageControl), PageControl->currentIndex());
}
