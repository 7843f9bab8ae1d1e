#include "platform/LatinKey.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <string_view>

namespace {

// The letter rows of the keyboard and the evdev code of each row's first key.
constexpr std::pair<std::string_view, int> LetterRows[] = {
    {"QWERTYUIOP", 16}, {"ASDFGHJKL", 30}, {"ZXCVBNM", 44}};

// X11 and Wayland number a key by its evdev code plus 8.
constexpr int XkbKeycodeOffset = 8;

int XkbKeycode(char Letter) {
    for (const auto& [row, first] : LetterRows)
        if (const auto at = row.find(Letter); at != std::string_view::npos)
            return first + static_cast<int>(at) + XkbKeycodeOffset;
    return 0;
}

} // namespace

bool IsLatinLetterKey(const QKeyEvent& Key, char Letter) {
    return IsLatinLetterKey(Key, Letter, QGuiApplication::platformName());
}

bool IsLatinLetterKey(const QKeyEvent& Key, char Letter, QStringView Platform) {
    // A Latin layout names the letter itself, wherever the layout puts it.
    if (Key.key() >= Qt::Key_A && Key.key() <= Qt::Key_Z)
        return Key.key() == Qt::Key_A + (Letter - 'A');
    // Other layouts keep the Latin letters where the US layout has them.
    if (Platform == u"xcb" || Platform == u"wayland")
        return Key.nativeScanCode() == static_cast<quint32>(XkbKeycode(Letter));
    // Windows gives the virtual key, which is the letter's code on every layout.
    return Key.nativeVirtualKey() == static_cast<quint32>(Letter);
}
