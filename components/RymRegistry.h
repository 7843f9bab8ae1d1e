#pragma once
// The per-user settings store (the registry on Windows, a settings file elsewhere) and the
// remembering of a page control's active tab in it.

#include <QSettings>
#include <QString>
#include <memory>

class QTabWidget;

class TRymRegistry final {
public:
    // Key names are registry paths below HKEY_CURRENT_USER: "\Software\Maker\Product".
    // A key opens for reading when it holds anything.
    bool OpenKeyReadOnly(const QString& Key);
    // Opens the key, creating it when missing; a store that turns out not to be writable stores
    // nothing and reports nothing.
    bool OpenKey(const QString& Key);

    // The stored integer, or Default when the value is missing or does not read as an integer.
    int ReadIntegerDefault(const QString& Name, int Default);
    void WriteInteger(const QString& Name, int Value);

    // The page control's value is its object name followed by "_ActivePage".
    void LoadActivePage(QTabWidget* PageControl);
    void SaveActivePage(QTabWidget* PageControl);

private:
    std::unique_ptr<QSettings> FSettings;
};
