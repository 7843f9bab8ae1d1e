// Letter keys known by their Latin letter on every keyboard layout.

#include "platform/LatinKey.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// Qt names a Cyrillic letter key by its capital letter.
constexpr auto KeyCyrillicVe = static_cast<Qt::Key>(u'В');
// Looks like a Latin A but is a different character. The Russian layout types it with the key that
// is F on a Latin one.
constexpr auto KeyCyrillicA = static_cast<Qt::Key>(u'А');

// One key press as a platform reports it. Which native code is usable depends on the platform, so
// the same number can mean D in one field and nothing in the other.
struct LatinKeyCase {
    const char* Name;
    const char16_t* Platform;
    Qt::Key Key;
    quint32 NativeScanCode;
    quint32 NativeVirtualKey;
    bool IsD;
};

// Lets GoogleTest show the case's name instead of its raw bytes.
void PrintTo(const LatinKeyCase& c, std::ostream* out) {
    *out << c.Name;
}

class LatinKeyTest : public ::testing::TestWithParam<LatinKeyCase> {};

// A Latin key name decides by itself: Dvorak's E is not D although it has scan code 40. For a
// Cyrillic name the native code decides, 40 on X11 and Wayland or virtual key 0x44 on Windows.
// Without native codes the answer is no.
TEST_P(LatinKeyTest, theDKeyIsKnownWhateverTheLayoutTypes) {
    const LatinKeyCase& c = GetParam();
    // No text is given, as the answer must come from the key and its codes.
    const QKeyEvent key(QEvent::KeyPress, c.Key, Qt::AltModifier, c.NativeScanCode, c.NativeVirtualKey, 0);

    EXPECT_EQ(IsLatinLetterKey(key, 'D', QStringView(c.Platform)), c.IsD);
}

// X11 gives the key's number (evdev code + 8) and the layout's key symbol; Windows the virtual key.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LatinKeyTest,
    ::testing::Values(LatinKeyCase{"latinOnX11", u"xcb", Qt::Key_D, 40, 0x64, true},
                      LatinKeyCase{"russianOnX11", u"xcb", KeyCyrillicVe, 40, 0x6d7, true},
                      LatinKeyCase{"russianFKeyOnX11", u"xcb", KeyCyrillicA, 41, 0x6c1, false},
                      LatinKeyCase{"russianOnWayland", u"wayland", KeyCyrillicVe, 40, 0x6d7, true},
                      LatinKeyCase{"dvorakKeyInTheDPlaceIsE", u"xcb", Qt::Key_E, 40, 0x65, false},
                      LatinKeyCase{"dvorakDOnX11", u"xcb", Qt::Key_D, 43, 0x64, true},
                      LatinKeyCase{"russianOnWindows", u"windows", KeyCyrillicVe, 32, 0x44, true},
                      LatinKeyCase{"russianFKeyOnWindows", u"windows", KeyCyrillicA, 33, 0x46, false},
                      LatinKeyCase{"virtualKeyOfDIsNoScanCodeOnX11", u"xcb", KeyCyrillicVe, 0x44, 0, false},
                      LatinKeyCase{"noNativeCodes", u"offscreen", KeyCyrillicVe, 0, 0, false}),
    [](const ::testing::TestParamInfo<LatinKeyCase>& info) { return std::string(info.param.Name); });

} // namespace
