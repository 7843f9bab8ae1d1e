/*
 * Maps a key path to a native settings object below HKEY_CURRENT_USER, dropping leading, trailing
 * and doubled backslashes.
 */
#include "components/RymRegistryStore.h"

#include <QStringList>

std::unique_ptr<QSettings> SettingsForKey(const QString& Key) {
    const QStringList path = Key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\") + path.join(QLatin1Char('\\')),
                                       QSettings::NativeFormat);
}
