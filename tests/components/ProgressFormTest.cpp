/*
 * Checks the modal progress window: its layout and scaling, the input it keeps from the window
 * behind, the way steps reach the gauge, and the result of its button. Most tests open it with
 * CreateAndShow and hold the returned owner, whose reset or end of scope frees the window. Tests
 * about a window behind first build a TMainWindow and wait until it is active, because activation
 * is asynchronous. The label, the gauge and the button are reached by object name. A test that
 * changes the application font has to call InitializeModalFormFont before it builds the form.
 */
#include "components/Gauge.h"
#include "components/RymModalResults.h"
#include "components/RymProgressForm.h"
#include "platform/Exception.h"
#include "tests/components/DesignFont.h"
#include "tests/support/ModalWait.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The lookup needs both the type and the object name to match, so renaming a child of the form
// breaks the tests here. A miss is reported by name but does not end the test, and null is
// returned.
template <class T> T* Child(QWidget& form, const char* name) {
    T* child = form.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// The window that is active when a progress window appears.
class TMainWindow final : public QWidget {
public:
    TMainWindow() : Button(new QPushButton(QStringLiteral("Main"), this)), Edit(new QLineEdit(this)) {
        setObjectName(QStringLiteral("MainWindow"));
        resize(200, 100);
        Button->setGeometry(10, 10, 100, 30);
        Edit->setGeometry(10, 50, 100, 30);
        show();
        activateWindow();
        Edit->setFocus();
    }

    QPushButton* Button;
    QLineEdit* Edit;
};

class ProgressFormTest : public ::testing::Test {
protected:
    // Constructed before each test body, so it is in place when the body builds its form. The
    // pixel sizes expected below depend on that.
    TDesignFont DesignFont;
};

TEST_F(ProgressFormTest, CreateAndShowWithoutButtonShowsTitleEmptyStatusAndEmptyBar) {
    const auto form = TRymProgressForm::CreateAndShow(0, 13);

    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QApplication::applicationDisplayName());
    EXPECT_TRUE(Child<QLabel>(*form, "lblStatus")->text().isEmpty());
    auto* gauge = Child<TGauge>(*form, "Gauge");
    EXPECT_EQ(gauge->MinValue(), 0);
    EXPECT_EQ(gauge->MaxValue(), 13);
    EXPECT_EQ(gauge->Progress(), 0);
    EXPECT_EQ(gauge->PercentDone(), 0);
    EXPECT_TRUE(Child<QPushButton>(*form, "btnButton")->isHidden());
    EXPECT_EQ(form->Position(), 0);
}

TEST_F(ProgressFormTest, LayoutAtDesignMetrics) {
    const TRymProgressForm form(0, 10, QStringLiteral("Стоп"));

    EXPECT_EQ(form.size(), QSize(382, 96));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
    EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("lblStatus"))->pos(), QPoint(4, 8));
    EXPECT_EQ(form.findChild<TGauge*>(QStringLiteral("Gauge"))->geometry(), QRect(4, 28, 373, 28));
    auto* button = form.findChild<QPushButton*>(QStringLiteral("btnButton"));
    // Centred: (382 - 80) / 2 = 151.
    EXPECT_EQ(button->geometry(), QRect(151, 64, 80, 25));
    EXPECT_TRUE(button->isDefault());
    EXPECT_EQ(button->text(), QStringLiteral("Стоп"));
    EXPECT_FALSE(button->isHidden());
}

TEST_F(ProgressFormTest, AppearsCentredOnTheScreen) {
    const auto form = TRymProgressForm::CreateAndShow(0, 13);

    const QRect screen = form->screen()->geometry();
    const QRect outer = form->frameGeometry();
    // One pixel of tolerance, because halving an odd difference has to round.
    EXPECT_LE(std::abs(outer.left() - (screen.left() + (screen.width() - outer.width()) / 2)), 1);
    EXPECT_LE(std::abs(outer.top() - (screen.top() + (screen.height() - outer.height()) / 2)), 1);
}

TEST_F(ProgressFormTest, HasNoCloseBoxAndIsApplicationModal) {
    const TRymProgressForm form(0, 10);

    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_EQ(form.windowModality(), Qt::ApplicationModal);
}

TEST_F(ProgressFormTest, ScalesToALargerCommonFont) {
    // The order matters: the new font first, then the modal font derived from it, then the form.
    // Everything comes out at twice the design size, for example 382 by 96 becomes 764 by 192.
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 16));
    InitializeModalFormFont();

    const TRymProgressForm form(0, 10);

    EXPECT_EQ(form.size(), QSize(764, 192));
    EXPECT_EQ(form.findChild<TGauge*>(QStringLiteral("Gauge"))->geometry(), QRect(8, 56, 746, 56));
}

TEST_F(ProgressFormTest, AtALargeFontTheWholeWindowFitsTheWorkArea) {
    SetWorkArea(QRect(0, 0, 800, 600));
    const TMainWindow main; // its frame is the one the progress window gets
    // At size 16 the form is 764 wide, so 24 would ask for about 1146, more than the 800 of the
    // work area.
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 24));
    InitializeModalFormFont();

    const auto form = TRymProgressForm::CreateAndShow(0, 13);

    const QRect outer = form->frameGeometry();
    InitializeFormUtilities();
    // Shows that the frame has a width of its own, so the limit below applies to the whole window
    // and not just to its client area. The lower limit of 799 allows for rounding and still
    // demands that the space is used.
    EXPECT_GT(outer.width(), form->width());
    EXPECT_LE(outer.width(), 800);
    EXPECT_GE(outer.width(), 799);
}

TEST_F(ProgressFormTest, WindowBehindIgnoresMouseAndKeyboard) {
    TMainWindow main;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QSignalSpy clicks(main.Button, &QPushButton::clicked);
    QTest::mouseClick(main.Button, Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1) << "the real input path must reach the window without a progress window";
    // The click may have moved the focus to the button. With the focus back in the edit, a key
    // that slipped through would show up as text.
    main.Edit->setFocus();

    {
        const auto form = TRymProgressForm::CreateAndShow(0, 13);
        QTest::mouseClick(main.Button, Qt::LeftButton);
        QTest::keyClick(main.windowHandle(), Qt::Key_A);
        QTest::keyClick(main.Edit->windowHandle(), Qt::Key_B);
    }
    // Runs what is still queued after the progress window is gone, so late input would be noticed
    // as well.
    QCoreApplication::processEvents();

    EXPECT_EQ(clicks.count(), 1);
    EXPECT_TRUE(main.Edit->text().isEmpty());
}

// Clicks that wait in the queue while the caller works, as a busy thread leaves them.
void PostClick(QWidget* Target) {
    // The events go to the window and not to the widget, so the centre of the target is converted
    // to window coordinates, and Qt finds the widget from there.
    QWindow* window = Target->window()->windowHandle();
    const QPointF local = Target->mapTo(Target->window(), QPointF(Target->rect().center()));
    const QPointF global = Target->mapToGlobal(QPointF(Target->rect().center()));
    // postEvent takes ownership of each event, which is why they are allocated with new and not
    // deleted here. The held buttons differ: left during the press, none at the release.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(
            window, new QMouseEvent(type, local, global, Qt::LeftButton,
                                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                    Qt::NoModifier));
}

TEST_F(ProgressFormTest, InputQueuedDuringTheWorkNeverReachesTheWindowBehind) {
    TMainWindow main;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    QSignalSpy clicks(main.Button, &QPushButton::clicked);
    PostClick(main.Button);
    QCoreApplication::processEvents();
    ASSERT_EQ(clicks.count(), 1) << "a queued click must reach the window without a progress window";

    {
        const auto form = TRymProgressForm::CreateAndShow(0, 13);
        // Only posted, not processed: the click is still in the queue when the scope ends and
        // frees the form. It must not be delivered to the main window afterwards.
        PostClick(main.Button);
    }
    QCoreApplication::processEvents();

    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ProgressFormTest, FreeingReactivatesTheMainWindow) {
    TMainWindow main;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto form = TRymProgressForm::CreateAndShow(0, 13);
    // Makes sure the main window has really lost its active state; otherwise finding it active at
    // the end would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() != &main; }))
        << DescribeWindows().toStdString();

    form.reset();

    EXPECT_TRUE(QTest::qWaitForWindowActive(&main)) << DescribeWindows().toStdString();
}

TEST_F(ProgressFormTest, FreeingActivatesNothingWhenTheMainWindowWasHidden) {
    TMainWindow main;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    auto form = TRymProgressForm::CreateAndShow(0, 13);
    // Hidden while the progress window is open, so freeing that window has nothing to return to
    // and must not bring this one back.
    main.hide();

    form.reset();
    QCoreApplication::processEvents();

    EXPECT_FALSE(main.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), nullptr) << DescribeWindows().toStdString();
}

TEST_F(ProgressFormTest, GaugeRepaintsOnlyWhenTheFilledWidthChanges) {
    // With 373 pixels for 651 steps, position 1 fills 373 / 651, which is below one pixel, and
    // position 2 fills 746 / 651, which is above one. Only the second step changes the picture.
    const auto form = TRymProgressForm::CreateAndShow(0, 651);
    auto* gauge = Child<TGauge>(*form, "Gauge");
    ASSERT_EQ(gauge->width(), 373);
    const int paintsAtStart = gauge->PaintCount();

    form->StepBy(1);
    const int paintsAfterFirst = gauge->PaintCount();
    form->StepBy(1);

    EXPECT_EQ(paintsAfterFirst, paintsAtStart) << "0 to 1: width 0 both times";
    EXPECT_EQ(gauge->Progress(), 2);
    EXPECT_EQ(gauge->PaintCount(), paintsAtStart + 1) << "1 to 2: width 1";
}

TEST_F(ProgressFormTest, AWholeRunRepaintsOncePerPixel) {
    const auto form = TRymProgressForm::CreateAndShow(0, 651);
    auto* gauge = Child<TGauge>(*form, "Gauge");
    const int paintsAtStart = gauge->PaintCount();

    for (int step = 0; step < 651; ++step)
        form->StepBy(1);

    // A step adds less than one pixel, so the filled width grows by at most 1 at a time and passes
    // through each width from 1 to 373 once.
    EXPECT_EQ(gauge->PaintCount() - paintsAtStart, 373);
    EXPECT_EQ(gauge->Progress(), 651);
    EXPECT_EQ(gauge->PercentDone(), 100);
}

TEST_F(ProgressFormTest, ProgressLagsBehindThePositionBetweenPixels) {
    const auto form = TRymProgressForm::CreateAndShow(0, 651);
    auto* gauge = Child<TGauge>(*form, "Gauge");

    form->SetPosition(2);
    form->SetPosition(3);

    EXPECT_EQ(form->Position(), 3);
    // Positions 2 and 3 both fill one whole pixel (3 * 373 / 651 is about 1.7), so the gauge is
    // not told about the 3. Read the position from the form, not from the gauge.
    EXPECT_EQ(gauge->Progress(), 2);
}

TEST_F(ProgressFormTest, StepByIsFalseFromTheMaximumOnAndNeverCaps) {
    const auto form = TRymProgressForm::CreateAndShow(0, 3);
    auto* gauge = Child<TGauge>(*form, "Gauge");

    const std::vector<bool> results{form->StepBy(1), form->StepBy(1), form->StepBy(1), form->StepBy(1),
                                    form->StepBy(5)};

    // The positions reached are 1, 2, 3, 4 and 9. The result is true only below the maximum of 3,
    // and the position runs past it while the gauge stops there.
    EXPECT_EQ(results, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(form->Position(), 9);
    EXPECT_EQ(gauge->Progress(), 3);
}

TEST_F(ProgressFormTest, EqualMinimumAndMaximumKeepsTheBarEmpty) {
    const auto form = TRymProgressForm::CreateAndShow(0, 0);
    auto* gauge = Child<TGauge>(*form, "Gauge");
    const int paintsAtStart = gauge->PaintCount();

    // An empty range counts as finished from the first step, and the share done stays at 0
    // although there is nothing to divide by.
    EXPECT_FALSE(form->StepBy(1));
    EXPECT_FALSE(form->StepBy(1));
    EXPECT_EQ(gauge->PaintCount(), paintsAtStart);
    EXPECT_EQ(gauge->PercentDone(), 0);
}

TEST_F(ProgressFormTest, PositionCountsFromZeroNotFromTheMinimum) {
    const auto form = TRymProgressForm::CreateAndShow(5, 7);

    // The first step reaches 6, still below 7, and the second reaches 7. Counted from the minimum,
    // the first would already be at 11 and give false.
    const std::vector<bool> results{form->StepBy(6), form->StepBy(1)};

    EXPECT_EQ(results, (std::vector<bool>{true, false}));
}

TEST_F(ProgressFormTest, MaximumBelowMinimumIsRefused) {
    EXPECT_THROW(TRymProgressForm(5, 4), Exception);
}

TEST_F(ProgressFormTest, SetStatusShowsTheWholeText) {
    const auto form = TRymProgressForm::CreateAndShow(0, 13);
    auto* status = Child<QLabel>(*form, "lblStatus");

    form->SetStatus(QStringLiteral("Чтение настроек"));

    EXPECT_EQ(status->text(), QStringLiteral("Чтение настроек"));
    // The label must be at least as wide as the text in its own font, or the end would be cut off.
    EXPECT_GE(status->width(), status->fontMetrics().horizontalAdvance(status->text()));
}

TEST_F(ProgressFormTest, CloseRequestsLeaveTheWindowOpen) {
    const auto form = TRymProgressForm::CreateAndShow(0, 13);
    ASSERT_NE(WaitForTopLevel(QStringLiteral("TRymProgressForm")), nullptr);

    // close reports whether the window was closed, so false shows that the request was refused.
    // The keys below try the same through the window.
    const bool closed = form->close();
    QTest::keyClick(form->windowHandle(), Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(form->windowHandle(), Qt::Key_Escape);
    QCoreApplication::processEvents();

    EXPECT_FALSE(closed);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(ProgressFormTest, ButtonWithoutHandlerOnlySetsCancel) {
    const auto form = TRymProgressForm::CreateAndShow(0, 13, QStringLiteral("Стоп"));
    auto* button = Child<QPushButton>(*form, "btnButton");
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get())) << DescribeWindows().toStdString();
    const std::vector<std::function<void()>> presses{
        [&] { QTest::mouseClick(button, Qt::LeftButton); },
        [&] { QTest::keyClick(form->windowHandle(), Qt::Key_Return); },
        [&] { QTest::keyClick(form->windowHandle(), Qt::Key_Escape); },
    };

    for (std::size_t i = 0; i < presses.size(); ++i) {
        // Cleared before each press, because the mrCancel left by the one before would make the
        // next check pass by itself.
        form->setResult(mrNone);
        presses[i]();
        EXPECT_EQ(form->result(), mrCancel) << "press " << i;
        EXPECT_TRUE(form->isVisible()) << "press " << i;
    }
}

TEST_F(ProgressFormTest, ButtonWithHandlerRunsIt) {
    int runs = 0;
    const auto form = TRymProgressForm::CreateAndShow(0, 13, QStringLiteral("Стоп"), [&] { ++runs; });
    auto* button = Child<QPushButton>(*form, "btnButton");

    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_EQ(runs, 1);
    // A handler takes the place of the default reaction, so the result is not set to cancel.
    // Ending the work is left to the caller.
    EXPECT_EQ(form->result(), mrNone);
    EXPECT_TRUE(form->isVisible());
}

} // namespace
