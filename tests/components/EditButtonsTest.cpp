// The painted step buttons: which half a press hits, their press/repeat/release step patterns with
// the keyboard repeat timing injected, and the pixels they paint.

#include "components/RymEditButtons.h"
#include "platform/KeyboardRepeat.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Four distinct colours, so that one pixel tells which part was painted there: frame or arrow,
// face, light edge or dark edge.
const QColor Frame(0, 0, 0);
const QColor Face(200, 200, 200);
const QColor Light(255, 255, 255);
const QColor Dark(128, 128, 128);

// One real tick of the shared timer, delivered the way Qt delivers it.
void Tick() {
    QTimer& timer = EditButtonsRepeatTimer();
    // A fatal assertion returns only from Tick, so the calling test goes on. It stops here because
    // an idle timer has no valid id to send.
    ASSERT_TRUE(timer.isActive());
    // QTimer acts only on an event that carries its own id, so the event is built from the running
    // timer.
    QTimerEvent tick(timer.timerId());
    QCoreApplication::sendEvent(&timer, &tick);
}

// A focusable edit hosting buttons the way the number edit does, with distinct system colours.
class EditButtonsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The settings have to be in place before InitializeEditButtons, which reads them; delay 1
        // and speed 31 give the 500 ms and 28 ms the tests expect.
        SetKeyboardRepeatSettings(1, 31);
        InitializeEditButtons();
        QPalette palette;
        // setColor without a colour group sets the active, inactive and disabled groups alike, so
        // a different colour on a disabled button comes from the painting code and not from the
        // palette.
        palette.setColor(QPalette::Shadow, Frame);
        palette.setColor(QPalette::Button, Face);
        palette.setColor(QPalette::Light, Light);
        palette.setColor(QPalette::Dark, Dark);
        FEdit.setPalette(palette);
        FEdit.setObjectName("edtHost");
        FEdit.resize(153, 21);
    }

    void TearDown() override {
        // Clearing alone would leave the injected timing in the buttons; the second call makes
        // them read the settings again.
        ClearKeyboardRepeatSettings();
        InitializeEditButtons();
    }

    // Call this after adding the buttons: a child added to an edit already on screen stays hidden
    // until it is shown itself.
    void Show() {
        FEdit.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&FEdit));
    }

    // The hit points and pixel positions of the tests rest on the size of 17 x 17. The handler
    // records the state at the moment of the call: 1 for the upper half, 2 for the lower half, 0
    // at the release.
    TRymEditButtonDiagonalSpin* AddSpin() {
        auto* spin = new TRymEditButtonDiagonalSpin(&FEdit);
        spin->setGeometry(134, 2, 17, 17);
        spin->OnButtonClick = [this, spin](QObject* Sender) {
            EXPECT_EQ(Sender, spin);
            FFired.push_back(spin->State());
        };
        return spin;
    }

    // Places minus directly left of plus: 117 + 17 = 134. The sender is the pair, so it does not
    // tell the buttons apart; FiringCode does, with 1 for plus and 2 for minus while the handler
    // runs.
    TRymEditButtonMinusAndPlus* AddPair() {
        auto* pair = new TRymEditButtonMinusAndPlus(&FEdit);
        pair->MinusButton()->setGeometry(117, 2, 17, 17);
        pair->PlusButton()->setGeometry(134, 2, 17, 17);
        pair->OnButtonClick = [this, pair](QObject* Sender) {
            EXPECT_EQ(Sender, pair);
            FFired.push_back(pair->FiringCode());
        };
        return pair;
    }

    // Works for a button that is not on screen too. Image positions are button positions as long
    // as the device pixel ratio is 1.
    static QImage Rendered(QWidget& button) { return button.grab().toImage(); }

    QLineEdit FEdit;
    std::vector<int> FFired;
};

struct HalfCase {
    QPoint Point;
    // 1 is the upper-left half, 2 the lower-right one.
    int Half;
};

class DiagonalHalfTest : public EditButtonsTest, public ::testing::WithParamInterface<HalfCase> {};

// The border runs along x + y = 17: (8, 9) and (16, 1) add up to 17 and still press the upper
// half, while (9, 9) and (16, 2) with 18 press the lower one.
TEST_P(DiagonalHalfTest, pressPicksTheHalfByTheDiagonalWhichBelongsToTheUpHalf) {
    TRymEditButtonDiagonalSpin* spin = AddSpin();
    Show();

    QTest::mousePress(spin, Qt::LeftButton, {}, GetParam().Point);

    EXPECT_EQ(spin->State(), GetParam().Half);
    EXPECT_EQ(FFired, std::vector<int>{GetParam().Half});
    QTest::mouseRelease(spin, Qt::LeftButton, {}, GetParam().Point);
}

INSTANTIATE_TEST_SUITE_P(Points, DiagonalHalfTest,
                         ::testing::Values(HalfCase{{4, 4}, 1}, HalfCase{{12, 12}, 2}, HalfCase{{8, 9}, 1},
                                           HalfCase{{9, 9}, 2}, HalfCase{{0, 16}, 1}, HalfCase{{16, 1}, 1},
                                           HalfCase{{16, 2}, 2}));

// The handler also runs at the release, but with state 0, which is no step: the press and two
// ticks give 2, 2, 2, and the release adds the 0.
TEST_F(EditButtonsTest, spinStepsAtThePressThenAfterTheDelayThenEveryIntervalAndNotAtTheRelease) {
    TRymEditButtonDiagonalSpin* spin = AddSpin();
    Show();
    QTimer& timer = EditButtonsRepeatTimer();

    QTest::mousePress(spin, Qt::LeftButton, {}, {12, 12});
    EXPECT_EQ(FFired, std::vector<int>({2}));
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 500);
    Tick();
    EXPECT_EQ(timer.interval(), 28);
    Tick();
    EXPECT_EQ(timer.interval(), 28);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, {12, 12});

    EXPECT_EQ(FFired, std::vector<int>({2, 2, 2, 0}));
    EXPECT_EQ(spin->State(), 0);
    EXPECT_FALSE(timer.isActive());
}

// Unlike the spin button, the pair fires nothing at the press. Two ticks and the release, here at
// x = -30 and so outside the button, make the three 1s.
TEST_F(EditButtonsTest, plusStepsAfterTheDelayEveryIntervalAndOnceAtTheReleaseEvenOutside) {
    TRymEditButtonMinusAndPlus* pair = AddPair();
    Show();
    QTimer& timer = EditButtonsRepeatTimer();

    QTest::mousePress(pair->PlusButton(), Qt::LeftButton, {}, {8, 8});
    EXPECT_TRUE(FFired.empty());
    EXPECT_EQ(pair->PlusButton()->State(), 1);
    EXPECT_EQ(timer.interval(), 500);
    Tick();
    EXPECT_EQ(timer.interval(), 28);
    Tick();
    QTest::mouseRelease(pair->PlusButton(), Qt::LeftButton, {}, {-30, 5});

    EXPECT_EQ(FFired, std::vector<int>({1, 1, 1}));
    EXPECT_EQ(pair->PlusButton()->State(), 0);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(pair->FiringCode(), 0);
}

TEST_F(EditButtonsTest, shortClicksStepOnceMinusAtTheReleaseSpinAtThePress) {
    TRymEditButtonMinusAndPlus* pair = AddPair();
    Show();

    QTest::mousePress(pair->MinusButton(), Qt::LeftButton, {}, {8, 8});
    EXPECT_TRUE(FFired.empty());
    QTest::mouseRelease(pair->MinusButton(), Qt::LeftButton, {}, {8, 8});
    EXPECT_EQ(FFired, std::vector<int>({2}));

    FFired.clear();
    TRymEditButtonDiagonalSpin* spin = AddSpin();
    spin->show();
    QTest::mouseClick(spin, Qt::LeftButton, {}, {4, 4});
    EXPECT_EQ(FFired, std::vector<int>({1, 0}));
}

struct TimingCase {
    int Delay;
    int Speed;
    int InitialDelay;
    int RepeatInterval;
};

class RepeatTimingTest : public EditButtonsTest, public ::testing::WithParamInterface<TimingCase> {};

// The expected values follow (delay + 1) * 250 ms and 400 - 12 * speed ms: delay 2 gives 750,
// speed 15 gives 220. Settings out of range are clamped first, so -1 and 40 count as 0 and 31,
// which gives 250 and 28.
TEST_P(RepeatTimingTest, timerIsArmedWithTheKeyboardSettingsReadAtStartUp) {
    SetKeyboardRepeatSettings(GetParam().Delay, GetParam().Speed);
    // SetUp has already made the buttons read 1 and 31, so the new settings need another read.
    InitializeEditButtons();
    TRymEditButtonDiagonalSpin* spin = AddSpin();
    Show();
    QTimer& timer = EditButtonsRepeatTimer();

    QTest::mousePress(spin, Qt::LeftButton, {}, {4, 4});
    const int initial = timer.interval();
    Tick();
    const int repeat = timer.interval();
    QTest::mouseRelease(spin, Qt::LeftButton, {}, {4, 4});

    EXPECT_EQ(initial, GetParam().InitialDelay);
    EXPECT_EQ(repeat, GetParam().RepeatInterval);
}

INSTANTIATE_TEST_SUITE_P(Settings, RepeatTimingTest,
                         ::testing::Values(TimingCase{1, 31, 500, 28}, TimingCase{0, 0, 250, 400},
                                           TimingCase{3, 31, 1000, 28}, TimingCase{2, 15, 750, 220},
                                           TimingCase{-1, 40, 250, 28}, TimingCase{9, -5, 1000, 400}));

// Delay runs from 0 to 3 and speed from 0 to 31, so a replacement of 7 and -3 reads back as 3 and
// 0. Without a replacement the delay is 1, and the speed is derived from Qt's repeat rate.
TEST(KeyboardRepeatTest, withoutAReplacementTheSettingsAreTheDesktopsAndAReplacementIsClamped) {
    ClearKeyboardRepeatSettings();
    EXPECT_EQ(KeyboardDelaySetting(), 1);
    EXPECT_EQ(KeyboardSpeedSetting(),
              KeyboardSpeedForRate(QGuiApplication::styleHints()->keyboardAutoRepeatRate()));

    SetKeyboardRepeatSettings(7, -3);
    EXPECT_EQ(KeyboardDelaySetting(), 3);
    EXPECT_EQ(KeyboardSpeedSetting(), 0);
    ClearKeyboardRepeatSettings();
    EXPECT_EQ(KeyboardSpeedSetting(), DesktopKeyboardRepeatSettings().Speed);
}

struct RateCase {
    int RepeatsPerSecond;
    int Speed;
};

class RepeatRateTest : public ::testing::TestWithParam<RateCase> {};

// Rates beyond the scale stop at its nearer end: 2 a second is 500 ms, slower than speed 0's 400
// ms, and 1000 a second is 1 ms, faster than speed 31's 28 ms. Rates of 0 and below give 31 as
// well.
TEST_P(RepeatRateTest, theDesktopsRateBecomesTheSpeedWithTheNearestInterval) {
    EXPECT_EQ(KeyboardSpeedForRate(GetParam().RepeatsPerSecond), GetParam().Speed);
}

// 30 a second (Qt's default) is 33 ms, nearest to speed 31's 28 ms; 25 (the X server's default) is
// 40 ms, speed 30; 10 is 100 ms, speed 25; 3 is 333 ms, nearest to speed 6's 328 ms.
INSTANTIATE_TEST_SUITE_P(Rates, RepeatRateTest,
                         ::testing::Values(RateCase{30, 31}, RateCase{25, 30}, RateCase{10, 25},
                                           RateCase{3, 6}, RateCase{2, 0}, RateCase{1, 0}, RateCase{1000, 31},
                                           RateCase{0, 31}, RateCase{-4, 31}));

TEST_F(EditButtonsTest, withoutAReplacementTheTimerRepeatsAtTheDesktopsTiming) {
    ClearKeyboardRepeatSettings();
    InitializeEditButtons();
    TRymEditButtonDiagonalSpin* spin = AddSpin();
    Show();
    QTimer& timer = EditButtonsRepeatTimer();
    const TKeyboardRepeatSettings desktop = DesktopKeyboardRepeatSettings();
    // The expected timing is calculated from this desktop's own settings, so the test does not
    // depend on the machine's repeat rate.
    const TKeyboardRepeatTiming expected = KeyboardRepeatTiming(desktop.Delay, desktop.Speed);

    QTest::mousePress(spin, Qt::LeftButton, {}, {4, 4});
    const int initial = timer.interval();
    Tick();
    const int repeat = timer.interval();
    QTest::mouseRelease(spin, Qt::LeftButton, {}, {4, 4});

    EXPECT_EQ(initial, expected.InitialDelay);
    EXPECT_EQ(repeat, expected.RepeatInterval);
}

TEST_F(EditButtonsTest, settingsAreReadOnceAtStartUpNotAtEachPress) {
    TRymEditButtonDiagonalSpin* spin = AddSpin();
    Show();

    // Delay 3 would mean 1000 ms, but it is set after InitializeEditButtons, so the 500 ms from
    // SetUp still apply.
    SetKeyboardRepeatSettings(3, 0);
    QTest::mousePress(spin, Qt::LeftButton, {}, {4, 4});

    EXPECT_EQ(EditButtonsRepeatTimer().interval(), 500);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, {4, 4});
}

TEST_F(EditButtonsTest, aRealTickArrivesThroughTheEventLoopWhileHeld) {
    TRymEditButtonDiagonalSpin* spin = AddSpin();
    Show();

    QTest::mousePress(spin, Qt::LeftButton, {}, {4, 4});
    // The timer runs by itself here, without Tick. Three entries are the press and two ticks, due
    // after about 500 + 28 ms; the 5000 ms are only the limit for a slow machine.
    const bool repeated = QTest::qWaitFor([&] { return FFired.size() >= 3; }, 5000);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, {4, 4});

    EXPECT_TRUE(repeated);
}

TEST_F(EditButtonsTest, otherMouseButtonsDoNotPressButAnyReleaseReleases) {
    TRymEditButtonDiagonalSpin* spin = AddSpin();
    FEdit.setContextMenuPolicy(Qt::NoContextMenu);
    Show();

    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        QTest::mousePress(spin, button, {}, {4, 4});
        EXPECT_EQ(spin->State(), 0);
        EXPECT_TRUE(FFired.empty());
        EXPECT_FALSE(EditButtonsRepeatTimer().isActive());
        QTest::mouseRelease(spin, button, {}, {4, 4});
        FFired.clear();
    }

    QTest::mousePress(spin, Qt::LeftButton, {}, {4, 4});
    // The left button is still held. The right press adds no entry, but its release ends the left
    // press, which leaves 1 and then 0.
    QTest::mousePress(spin, Qt::RightButton, {}, {4, 4});
    QTest::mouseRelease(spin, Qt::RightButton, {}, {4, 4});

    EXPECT_EQ(FFired, std::vector<int>({1, 0}));
    EXPECT_EQ(spin->State(), 0);
    EXPECT_FALSE(EditButtonsRepeatTimer().isActive());
    QTest::mouseRelease(spin, Qt::LeftButton, {}, {4, 4});
}

TEST_F(EditButtonsTest, slidingFromTheUpHalfOntoTheDownHalfReleasesAndComingBackDoesNotPress) {
    TRymEditButtonDiagonalSpin* spin = AddSpin();
    Show();

    QTest::mousePress(spin, Qt::LeftButton, {}, {4, 4});
    // (5, 5) is still in the upper half, so the press goes on; (12, 12) is in the lower one and
    // ends it.
    QTest::mouseMove(spin, {5, 5});
    EXPECT_EQ(spin->State(), 1);
    QTest::mouseMove(spin, {12, 12});
    EXPECT_EQ(spin->State(), 0);
    QTest::mouseMove(spin, {4, 4});

    EXPECT_EQ(spin->State(), 0);
    EXPECT_EQ(FFired, std::vector<int>({1, 0}));
    EXPECT_FALSE(EditButtonsRepeatTimer().isActive());
    QTest::mouseRelease(spin, Qt::LeftButton, {}, {4, 4});
}

TEST_F(EditButtonsTest, leavingTheSpinButtonReleasesIt) {
    TRymEditButtonDiagonalSpin* spin = AddSpin();
    Show();

    QTest::mousePress(spin, Qt::LeftButton, {}, {4, 4});
    QTest::mouseMove(spin, {4, -3});

    EXPECT_EQ(spin->State(), 0);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, {4, -3});
}

// The first tick after the modal window appears ends the repeat, but the two kinds of button react
// differently: the spin button drops its press, while the plus button stays pressed and fires
// nothing. The shared timer stops for both.
TEST_F(EditButtonsTest, aModalWindowAppearingDuringTheHoldEndsTheRepeat) {
    TRymEditButtonDiagonalSpin* spin = AddSpin();
    TRymEditButtonMinusAndPlus* pair = AddPair();
    Show();
    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);

    QTest::mousePress(spin, Qt::LeftButton, {}, {4, 4});
    modal.show();
    Tick();
    EXPECT_EQ(spin->State(), 0);
    EXPECT_FALSE(EditButtonsRepeatTimer().isActive());
    modal.hide();

    FFired.clear();
    QTest::mousePress(pair->PlusButton(), Qt::LeftButton, {}, {8, 8});
    modal.show();
    Tick();

    EXPECT_TRUE(FFired.empty());
    EXPECT_EQ(pair->PlusButton()->State(), 1);
    EXPECT_FALSE(EditButtonsRepeatTimer().isActive());
    modal.hide();
    // No release was sent, so the plus button is still pressed and has to be reset by hand.
    pair->PlusButton()->ResetState();
}

TEST_F(EditButtonsTest, resetStateEndsThePressAndTheRepeat) {
    TRymEditButtonDiagonalSpin* spin = AddSpin();
    Show();

    QTest::mousePress(spin, Qt::LeftButton, {}, {4, 4});
    spin->ResetState();

    EXPECT_EQ(spin->State(), 0);
    EXPECT_FALSE(EditButtonsRepeatTimer().isActive());
    QTest::mouseRelease(spin, Qt::LeftButton, {}, {4, 4});
}

TEST_F(EditButtonsTest, buttonsNeverTakeTheFocusAndHandItToTheEdit) {
    TRymEditButtonDiagonalSpin* spin = AddSpin();
    TRymEditButtonMinusAndPlus* pair = AddPair();
    QLineEdit other;
    Show();
    // The edit must start without the focus, or the check below would pass without the click doing
    // anything.
    FEdit.clearFocus();

    QTest::mouseClick(spin, Qt::LeftButton, {}, {4, 4});

    EXPECT_EQ(spin->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(pair->PlusButton()->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &FEdit; }, 2000));
    EXPECT_EQ(spin->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(EditButtonsTest, thePairParentsMinusThenPlusAndDiesWithItsButtons) {
    auto* pair = new TRymEditButtonMinusAndPlus(&FEdit);
    const QList<TRymEditButtonCustom*> children =
        FEdit.findChildren<TRymEditButtonCustom*>(Qt::FindDirectChildrenOnly);

    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children[0], pair->MinusButton());
    EXPECT_TRUE(pair->MinusButton()->Minus());
    EXPECT_EQ(children[1], pair->PlusButton());
    EXPECT_FALSE(pair->PlusButton()->Minus());
    // Deleting the pair has to take its two buttons out of the edit as well, although the edit is
    // their parent.
    delete pair;
    EXPECT_TRUE(FEdit.findChildren<TRymEditButtonCustom*>().isEmpty());
}

TEST_F(EditButtonsTest, aDisabledButtonIgnoresPresses) {
    TRymEditButtonDiagonalSpin* spin = AddSpin();
    Show();
    FEdit.setEnabled(false);

    QTest::mouseClick(spin, Qt::LeftButton, {}, {4, 4});

    EXPECT_TRUE(FFired.empty());
    EXPECT_FALSE(EditButtonsRepeatTimer().isActive());
}

// --- painting

struct PixelCase {
    // 0 is released, 1 the upper-left half pressed, 2 the lower-right half pressed.
    int State;
    QPoint Point;
    QColor Color;
};

class SpinPixelTest : public EditButtonsTest, public ::testing::WithParamInterface<PixelCase> {};

TEST_P(SpinPixelTest, paintsFaceEdgesAndArrowsAtTheirPoints) {
    TRymEditButtonDiagonalSpin* spin = AddSpin();
    Show();
    const QPoint half = GetParam().State == 2 ? QPoint(12, 12) : QPoint(4, 4);
    if (GetParam().State != 0)
        QTest::mousePress(spin, Qt::LeftButton, {}, half);

    // The image is taken while the half is still held, since the release would paint the button
    // raised again.
    const QImage image = Rendered(*spin);

    ASSERT_EQ(spin->State(), GetParam().State);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, half);

    EXPECT_EQ(image.pixelColor(GetParam().Point), GetParam().Color)
        << "state " << GetParam().State << " at " << GetParam().Point.x() << "," << GetParam().Point.y();
}

// The corners of the frame and the diagonal x + y = 16 come first: (3, 13) and (8, 8) lie on it. A
// point listed for several states shows what a press changes and what it leaves alone.
std::vector<PixelCase> SpinPixels() {
    std::vector<PixelCase> cases;
    for (const QPoint p :
         {QPoint(0, 0), QPoint(16, 0), QPoint(0, 16), QPoint(16, 16), QPoint(8, 8), QPoint(3, 13)})
        cases.push_back({0, p, Frame});
    // The arrows of the released button, every listed point of both polygons, and inside.
    for (const QPoint p : {QPoint(4, 7), QPoint(4, 5), QPoint(2, 5), QPoint(5, 2), QPoint(8, 5), QPoint(6, 5),
                           QPoint(6, 7), QPoint(5, 5), QPoint(10, 9), QPoint(10, 11), QPoint(8, 11),
                           QPoint(11, 14), QPoint(14, 11), QPoint(12, 11), QPoint(12, 9), QPoint(11, 11)})
        cases.push_back({0, p, Frame});
    // The last two points are the left-out ends of the inner diagonals: (14, 1) ends the dark line
    // from (1, 14) along x + y = 15, and (15, 2) ends the light one from (2, 15) along x + y = 17,
    // so both still show the face.
    for (const QPoint p : {QPoint(5, 8), QPoint(3, 6), QPoint(7, 7), QPoint(9, 9), QPoint(13, 10),
                           QPoint(14, 1), QPoint(15, 2)})
        cases.push_back({0, p, Face});
    // Released edges: light upper-left, dark lower-right, the inner diagonals the other way round;
    // lines leave out their end points.
    for (const QPoint p :
         {QPoint(1, 1), QPoint(1, 7), QPoint(7, 1), QPoint(13, 1), QPoint(2, 15), QPoint(9, 8)})
        cases.push_back({0, p, Light});
    for (const QPoint p : {QPoint(1, 14), QPoint(2, 13), QPoint(15, 15), QPoint(8, 15), QPoint(15, 8)})
        cases.push_back({0, p, Dark});
    // Upper-left half pressed: its arrow one pixel right and down, its edges swapped.
    for (const QPoint p : {QPoint(5, 8), QPoint(5, 6), QPoint(3, 6), QPoint(6, 3), QPoint(9, 6), QPoint(7, 6),
                           QPoint(7, 8), QPoint(10, 9)})
        cases.push_back({1, p, Frame});
    // The arrow's tip has moved from (5, 2) to (6, 3), so its old place shows the face again.
    cases.push_back({1, {5, 2}, Face});
    cases.push_back({1, {1, 7}, Dark});
    cases.push_back({1, {2, 13}, Light});
    cases.push_back({1, {15, 15}, Dark});
    // Lower-right half pressed.
    for (const QPoint p : {QPoint(11, 10), QPoint(11, 12), QPoint(9, 12), QPoint(12, 15), QPoint(15, 12),
                           QPoint(13, 12), QPoint(13, 10), QPoint(5, 2)})
        cases.push_back({2, p, Frame});
    // The moved arrow tips (12, 15) and (15, 12) above lie on the edge lines, so the arrow has to
    // be painted over the edges. The upper half is not pressed, so (1, 7) stays light.
    cases.push_back({2, {8, 15}, Light});
    cases.push_back({2, {9, 8}, Dark});
    cases.push_back({2, {1, 7}, Light});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Points, SpinPixelTest, ::testing::ValuesIn(SpinPixels()));

TEST_F(EditButtonsTest, arrowsTakeTheShadowColourWhileTheEditIsDisabled) {
    TRymEditButtonDiagonalSpin* spin = AddSpin();
    FEdit.setEnabled(false);

    const QImage image = Rendered(*spin);

    // (5, 2) and (11, 14) are the tips of the two arrows, which have the frame's colour while
    // enabled; the frame itself keeps it.
    EXPECT_EQ(image.pixelColor(5, 2), Dark);
    EXPECT_EQ(image.pixelColor(11, 14), Dark);
    EXPECT_EQ(image.pixelColor(0, 0), Frame);
}

bool Contains(const QImage& image, const QRect& area, const QColor& color) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == color)
                return true;
    return false;
}

TEST_F(EditButtonsTest, plusAndMinusPaintFrameRaisedOrSunkenEdgesAndTheirSign) {
    TRymEditButtonMinusAndPlus* pair = AddPair();
    // Covers 3 to 13 in both directions, clear of the frame at 0 and 16 and of the edges at 1 and
    // 15. The sign's exact pixels depend on the font, so the test only looks for its colour
    // somewhere inside.
    const QRect inside(3, 3, 11, 11);

    Show();
    const QImage released = Rendered(*pair->PlusButton());
    QTest::mousePress(pair->PlusButton(), Qt::LeftButton, {}, {8, 8});
    const QImage pressed = Rendered(*pair->PlusButton());
    QTest::mouseRelease(pair->PlusButton(), Qt::LeftButton, {}, {8, 8});
    FEdit.setEnabled(false);
    const QImage disabled = Rendered(*pair->MinusButton());

    for (const QPoint p :
         {QPoint(0, 0), QPoint(16, 0), QPoint(16, 16), QPoint(0, 16), QPoint(8, 0), QPoint(0, 8)})
        EXPECT_EQ(released.pixelColor(p), Frame) << p.x() << "," << p.y();
    EXPECT_EQ(released.pixelColor(1, 8), Light);
    EXPECT_EQ(released.pixelColor(8, 1), Light);
    EXPECT_EQ(released.pixelColor(8, 15), Dark);
    EXPECT_EQ(released.pixelColor(15, 8), Dark);
    EXPECT_EQ(pressed.pixelColor(1, 8), Dark);
    EXPECT_EQ(pressed.pixelColor(15, 8), Light);
    EXPECT_TRUE(Contains(released, inside, Frame));
    EXPECT_TRUE(Contains(disabled, inside, Dark));
    EXPECT_FALSE(Contains(disabled, inside, Frame));
}

class SignFontTest : public ::testing::TestWithParam<int> {};

// For a button 17 pixels high the cell must be 20 or 21 pixels, never more than the 4 extra.
TEST_P(SignFontTest, theSignsCharacterCellIsFourPixelsTallerThanTheButton) {
    const int height = GetParam();

    const QFont font = TRymEditButtonPlusOrMinus::SignFont(height);

    // Qt sizes fonts in whole em pixels, so some cell heights fall between two sizes.
    const int cell = QFontMetrics(font).height();
    EXPECT_LE(cell, height + 4);
    EXPECT_GE(cell, height + 3);
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
}

INSTANTIATE_TEST_SUITE_P(Heights, SignFontTest, ::testing::Values(13, 17, 21, 30));

TEST_F(EditButtonsTest, finalizeFreesTheTimerAndFirstUseCreatesItAgain) {
    FinalizeEditButtons();

    // A timer reference taken before FinalizeEditButtons dangles afterwards, so the timer is
    // fetched anew. The timings outlive it: the new timer still gets the 500 ms read in SetUp.
    QTimer& timer = EditButtonsRepeatTimer();

    EXPECT_FALSE(timer.isActive());
    TRymEditButtonDiagonalSpin* spin = AddSpin();
    Show();
    QTest::mousePress(spin, Qt::LeftButton, {}, {4, 4});
    EXPECT_EQ(EditButtonsRepeatTimer().interval(), 500);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, {4, 4});
}

} // namespace
