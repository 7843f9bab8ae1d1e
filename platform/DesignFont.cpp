#include "platform/DesignFont.h"

#include <QStringList>

QFont DesignFont(const QString& family, int pixelHeight) {
    QFont font(family);
    // The prefix test also takes in names such as "Courier New".
    const bool fixedPitch = family.startsWith(QLatin1String("Courier"), Qt::CaseInsensitive);
    font.setFamilies(
        fixedPitch ? QStringList{family, QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")}
                   : QStringList{family, QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(fixedPitch ? QFont::TypeWriter : QFont::SansSerif);
    // A pixel size keeps the height independent of the screen's DPI.
    font.setPixelSize(pixelHeight);
    return font;
}
