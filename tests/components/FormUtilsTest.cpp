/*
 * Checks the form helpers: scaling a form and its controls to a font, centring it in the work
 * area, spreading a font over child controls and activating windows. ScaleFormToFont takes the
 * ratio of the font sizes and lowers it when the form with its frame would not fit the work area;
 * the forms to scale are built at 8 points, so 16 points ask for a factor of 2. The work area is
 * shared by the whole process, so the fixtures of the tests that call SetWorkArea restore it
 * through InitializeFormUtilities in TearDown.
 */
#include "components/RymFormUtils.h"
#include "platform/WindowsVersion.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// A top-level form at 8 points with one child control at (10, 10, 30 x 20).
struct TSmallForm {
    // Must stay before Child: members are built in this order, and Child's constructor takes Form
    // as its parent, which also deletes it.
    QWidget Form;
    QLabel* Child;

    explicit TSmallForm(QSize Size) : Child(new QLabel(QStringLiteral("x"), &Form)) {
        Form.setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
        Form.setFixedSize(Size);
        Child->setGeometry(10, 10, 30, 20);
    }
};

struct TCompositedCase {
    int Major;
    int Minor;
    bool Expected;
};

class CompositedStylesTest : public ::testing::TestWithParam<TCompositedCase> {};

// Major must be at least 5 and minor at least 1, each by itself: 5.1 passes, but 6.0 and 10.0 fail
// on their minor number.
TEST_P(CompositedStylesTest, MajorAndMinorAreTestedSeparately) {
    const TCompositedCase c = GetParam();

    EXPECT_EQ(UseCompositedStyles(c.Major, c.Minor), c.Expected) << c.Major << "." << c.Minor;
}

INSTANTIATE_TEST_SUITE_P(Versions, CompositedStylesTest,
                         ::testing::Values(TCompositedCase{4, 1, false}, TCompositedCase{5, 0, false},
                                           TCompositedCase{5, 1, true}, TCompositedCase{5, 2, true},
                                           TCompositedCase{6, 0, false}, TCompositedCase{6, 1, true},
                                           TCompositedCase{6, 3, true}, TCompositedCase{10, 0, false}));

TEST(FormUtilsTest, LoadTimeStateIsTheDefaultFontAndTheAvailableGeometry) {
    InitializeFormUtilities();
    InitializeModalFormFont();

    EXPECT_EQ(WorkArea(), QGuiApplication::primaryScreen()->availableGeometry());
    EXPECT_EQ(ModalFormFont().family(), QApplication::font().family());
    EXPECT_EQ(ModalFormFont().pointSizeF(), QApplication::font().pointSizeF());
}

// A null font means no scaling: the factor is 1 and the form keeps its own font.
TEST(FormUtilsTest, ScaleWithoutFontChangesNothing) {
    TSmallForm small(QSize(100, 50));

    const double k = ScaleFormToFont(&small.Form, nullptr, 0, 0);

    EXPECT_EQ(k, 1.0);
    EXPECT_EQ(small.Form.size(), QSize(100, 50));
    EXPECT_EQ(small.Form.font().pointSize(), 8);
}

TEST(FormUtilsTest, ScaleWithSameSizeFontOnlyAssignsIt) {
    TSmallForm small(QSize(100, 50));
    const QFont font(QStringLiteral("Courier New"), 8);

    const double k = ScaleFormToFont(&small.Form, &font, 0, 0);

    EXPECT_DOUBLE_EQ(k, 1.0);
    EXPECT_EQ(small.Form.size(), QSize(100, 50));
    EXPECT_EQ(small.Child->geometry(), QRect(10, 10, 30, 20));
    EXPECT_EQ(small.Form.font().family(), QStringLiteral("Courier New"));
}

// The factor 16 / 8 = 2 applies to the child's position as well as to its size, so (10, 10, 30 x
// 20) becomes (20, 20, 60 x 40).
TEST(FormUtilsTest, ScaleWithDoubleSizeFontDoublesFormAndControls) {
    TSmallForm small(QSize(100, 50));
    const QFont font(QStringLiteral("MS Sans Serif"), 16);

    const double k = ScaleFormToFont(&small.Form, &font, 0, 0);

    EXPECT_DOUBLE_EQ(k, 2.0);
    EXPECT_EQ(small.Form.size(), QSize(200, 100));
    EXPECT_EQ(small.Child->geometry(), QRect(20, 20, 60, 40));
    EXPECT_EQ(small.Form.font().pointSize(), 16);
}

// Scaling against a work area of the test's choosing, smaller than the offscreen screen.
class ScaleToWorkAreaTest : public ::testing::Test {
protected:
    void TearDown() override { InitializeFormUtilities(); }
};

TEST_F(ScaleToWorkAreaTest, NeverMakesAFramelessFormLargerThanTheWorkArea) {
    SetWorkArea(QRect(0, 0, 640, 480));
    TSmallForm small(QSize(480, 50));
    // Without a frame the outer size is the form's own size. The font asks for 480 * 2 = 960
    // pixels, more than 640, so the factor falls to 640 / 480, about 1.33.
    small.Form.setWindowFlag(Qt::FramelessWindowHint);
    const QFont font(QStringLiteral("MS Sans Serif"), 16);

    const double k = ScaleFormToFont(&small.Form, &font, 0, 0);

    EXPECT_DOUBLE_EQ(k, 640.0 / 480);
    EXPECT_EQ(small.Form.width(), 640);
}

TEST_F(ScaleToWorkAreaTest, LeavesTheReservedPixelsOfTheWorkArea) {
    SetWorkArea(QRect(0, 0, 640, 480));
    TSmallForm small(QSize(100, 120));
    small.Form.setWindowFlag(Qt::FramelessWindowHint);
    const QFont font(QStringLiteral("MS Sans Serif"), 16);

    const double k = ScaleFormToFont(&small.Form, &font, 0, 240);

    EXPECT_DOUBLE_EQ(k, (480.0 - 240) / 120);
}

struct TFitCase {
    QSize Area;
    QSize Client;
    int FontPoints;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TFitCase; without it a failing case is printed as raw bytes.
void PrintTo(const TFitCase& c, std::ostream* out) {
    *out << c.Client.width() << "x" << c.Client.height() << " at " << c.FontPoints << " pt in "
         << c.Area.width() << "x" << c.Area.height();
}

class ScaleFitsTheOuterSizeTest : public ScaleToWorkAreaTest,
                                  public ::testing::WithParamInterface<TFitCase> {};

TEST_P(ScaleFitsTheOuterSizeTest, FrameAndClientTogetherFitTheWorkArea) {
    const TFitCase c = GetParam();
    SetWorkArea(QRect(QPoint(0, 0), c.Area));
    TSmallForm small(c.Client);
    // Creates the native window; before that windowHandle() is null and there are no frame margins
    // to ask for.
    small.Form.winId();
    const QMargins frame = small.Form.windowHandle()->frameMargins();
    // Without a frame the checks below would say nothing about it, so the test fails rather than
    // passes.
    ASSERT_FALSE(frame.isNull()) << "the platform gives this window no frame";
    const QFont font(QStringLiteral("MS Sans Serif"), c.FontPoints);

    ScaleFormToFont(&small.Form, &font, 0, 0);

    // The form's size leaves out the frame, so the margins are added. In the first case 382 * 3 =
    // 1146 exceeds 800 and the width limits the scale; in the last 96 * 3 = 288 exceeds 200 and
    // the height does.
    const QSize outer = small.Form.size().grownBy(frame);
    EXPECT_LE(outer.width(), c.Area.width());
    EXPECT_LE(outer.height(), c.Area.height());
    // The limiting side fills the work area but for the rounding of the scale.
    EXPECT_TRUE(outer.width() >= c.Area.width() - 1 || outer.height() >= c.Area.height() - 1)
        << outer.width() << " x " << outer.height();
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ScaleFitsTheOuterSizeTest,
    ::testing::Values(TFitCase{QSize(800, 600), QSize(382, 96), 24},   // the progress window at 24 points
                      TFitCase{QSize(640, 480), QSize(382, 96), 24},   // a work area smaller than the screen
                      TFitCase{QSize(801, 601), QSize(383, 97), 48},   // odd sizes
                      TFitCase{QSize(300, 480), QSize(382, 96), 8},    // shrinks a form wider than the area
                      TFitCase{QSize(800, 200), QSize(100, 96), 24})); // the height limits

TEST(FormUtilsTest, ApplyFontGivesFamilyAndStyleButKeepsSize) {
    QWidget form;
    auto* own = new QLabel(&form);
    own->setFont(QFont(QStringLiteral("Courier New"), 12));
    auto* inheriting = new QWidget(&form);
    auto* grandchild = new QLabel(inheriting);
    grandchild->setFont(QFont(QStringLiteral("Courier New"), 14));
    QFont font(QStringLiteral("DejaVu Serif"), 8);
    font.setBold(true);
    font.setItalic(true);

    ApplyFontToChildren(&form, font);

    EXPECT_EQ(own->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_TRUE(own->font().bold());
    EXPECT_TRUE(own->font().italic());
    EXPECT_EQ(own->font().pointSize(), 12);
    // A widget without a font of its own gets none assigned and goes on inheriting, yet its
    // children are still reached: the grandchild changes family and keeps its 14 points.
    EXPECT_FALSE(inheriting->testAttribute(Qt::WA_SetFont));
    EXPECT_EQ(grandchild->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(grandchild->font().pointSize(), 14);
}

TEST(FormUtilsTest, ChildControlsLookThroughQtHelperWidgets) {
    QWidget form;
    auto* tabs = new QTabWidget(&form);
    auto* page = new QWidget;
    tabs->addTab(page, QStringLiteral("Page"));
    auto* edit = new QLineEdit(page);
    auto* spin = new QSpinBox(&form);

    EXPECT_EQ(ChildControls(&form), (QList<QWidget*>{tabs, spin}));
    // QTabWidget puts its pages into an inner stack widget, so for Qt the page is no direct child;
    // ChildControls looks through that helper. The spin box's inner line edit is left out too,
    // which makes its list empty.
    EXPECT_EQ(ChildControls(tabs), QList<QWidget*>{page});
    EXPECT_EQ(ChildControls(page), QList<QWidget*>{edit});
    EXPECT_TRUE(ChildControls(spin).isEmpty());
}

struct TCenterCase {
    QRect Area;
    QSize Form;
    QPoint Expected;
};

class CenterInWorkAreaTest : public ::testing::TestWithParam<TCenterCase> {
protected:
    void TearDown() override { InitializeFormUtilities(); }
};

// In the second case 801 - 100 = 701 halves to 350, and the area's left edge of 10 is added, which
// gives 360.
TEST_P(CenterInWorkAreaTest, HalvesTheDifferenceTruncatingTowardZero) {
    const TCenterCase c = GetParam();
    SetWorkArea(c.Area);
    QWidget form(nullptr, Qt::FramelessWindowHint); // outer size equals the given size
    form.setFixedSize(c.Form);

    CenterInWorkArea(&form, true);

    EXPECT_EQ(form.pos(), c.Expected);
    EXPECT_EQ(form.frameGeometry().size(), c.Form);
    // WA_Moved tells Qt that the position was set explicitly; without it Qt may place the window
    // itself when it is first shown.
    EXPECT_TRUE(form.testAttribute(Qt::WA_Moved));
}

INSTANTIATE_TEST_SUITE_P(
    Areas, CenterInWorkAreaTest,
    ::testing::Values(TCenterCase{QRect(0, 0, 800, 600), QSize(100, 50), QPoint(350, 275)},
                      TCenterCase{QRect(10, 20, 801, 601), QSize(100, 50), QPoint(360, 295)},
                      // Larger than the area: -199 / 2 is -99, not -100.
                      TCenterCase{QRect(10, 20, 801, 601), QSize(1000, 700), QPoint(10 - 99, 20 - 49)}));

TEST(FormUtilsTest, CenterGoesByTheOuterSize) {
    QWidget form;
    form.setFixedSize(100, 50);

    CenterInWorkArea(&form, true);

    const QSize outer = form.frameGeometry().size();
    EXPECT_EQ(form.pos(), QPoint(WorkArea().left() + (WorkArea().width() - outer.width()) / 2,
                                 WorkArea().top() + (WorkArea().height() - outer.height()) / 2));
}

TEST(FormUtilsTest, CenterWithoutResetLeavesPlacementToQt) {
    QWidget form;
    form.setFixedSize(100, 50);

    CenterInWorkArea(&form, false);

    EXPECT_FALSE(form.testAttribute(Qt::WA_Moved));
}

class ActivateIfThreadWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Disabled.setEnabled(false);
        Disabled.show();
        Other.show();
        Target.show();
        // Another window is made active first, so that an activation of Target or of Disabled
        // shows as a change.
        Other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Other));
    }

    QWidget Target;
    QWidget Disabled;
    QWidget Other;
};

TEST_F(ActivateIfThreadWindowTest, ActivatesAVisibleEnabledWindow) {
    ActivateIfThreadWindow(&Target);

    EXPECT_TRUE(QTest::qWaitForWindowActive(&Target));
}

TEST_F(ActivateIfThreadWindowTest, LeavesHiddenDisabledAndMissingWindowsAlone) {
    QWidget hidden;
    // A child widget is not a window of its own, so it must be passed over although its parent
    // could be activated.
    auto* child = new QWidget(&Target);

    ActivateIfThreadWindow(&hidden);
    ActivateIfThreadWindow(&Disabled);
    ActivateIfThreadWindow(child);
    ActivateIfThreadWindow(nullptr);
    // An activation may arrive as an event, so pending events are handled before the check;
    // otherwise a wrong one could go unnoticed.
    QCoreApplication::processEvents();

    EXPECT_EQ(QApplication::activeWindow(), &Other);
}

} // namespace
