#pragma once
// The wizard's per-user store as a test sees it: a folder of the test's own on Linux; on Windows the
// registry of the test program's own Wine prefix, with the wizard's key emptied.

#include <QString>
#include <QVariant>

// Points the store at Folder (on Windows: empties the wizard's registry key).
void UseSettingsStore(const QString& Folder);
// Stores the remembered-tab value as the given text, as a hand-edited store would hold it.
void WriteStoredActivePage(const QString& Folder, const QString& Text);
// The remembered-tab value as stored (invalid when there is none).
QVariant ReadStoredActivePage(const QString& Folder);
