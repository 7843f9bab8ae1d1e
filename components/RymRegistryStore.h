#pragma once
// Where a registry key below HKEY_CURRENT_USER lives on this system.

#include <QSettings>
#include <QString>
#include <memory>

// Key is a registry path such as "\Software\Maker\Product".
std::unique_ptr<QSettings> SettingsForKey(const QString& Key);
