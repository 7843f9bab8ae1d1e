#include "components/RymRegistryStore.h"

#include <QStringList>

std::unique_ptr<QSettings> SettingsForKey(const QString& Key) {
    QStringList path = Key.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    // The last part of the key names the file, the parts before it its folders.
    const QString application = path.isEmpty() ? QString() : path.takeLast();
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       path.join(QLatin1Char('/')), application);
}
