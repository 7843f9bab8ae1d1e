#pragma once
// Which letter key was pressed, whatever the keyboard layout: a shortcut such as Alt+D names the key by
// its Latin letter, and on a Russian layout the same key types "в".

#include <QStringView>

class QKeyEvent;

// Letter is 'A' to 'Z'. Judged by the key events of the running Qt platform.
bool IsLatinLetterKey(const QKeyEvent& Key, char Letter);
// Judged by the key events of the named Qt platform ("windows", "xcb", "wayland", ...).
bool IsLatinLetterKey(const QKeyEvent& Key, char Letter, QStringView Platform);
