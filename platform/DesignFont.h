#pragma once
// The fonts the forms were designed with, by family and pixel height, with metric-compatible
// stand-ins for machines that lack them (fontconfig's own fallback is often much wider).

#include <QFont>
#include <QString>

QFont DesignFont(const QString& family, int pixelHeight);
