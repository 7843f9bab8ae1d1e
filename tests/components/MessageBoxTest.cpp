/*
 * Tests the message box at two levels. Some tests set the flags on a box, call PrepareBox and
 * inspect the controls without showing it. The others go through Show, which opens the box modally
 * and so does not return until it is answered; the script is therefore queued beforehand and runs
 * inside the box's own event loop. Scripts press a key or close the box, copying what they need
 * into locals that are checked after Show returns. Tables of flag combinations drive the captions,
 * results, focus, time-out, layout and icon tests.
 */
#include "components/RymFormUtils.h"
#include "components/RymMessageBox.h"
#include "components/RymMessageBoxButtons.h"
#include "platform/MessageBeep.h"
#include "tests/components/DesignFont.h"
#include "tests/support/ModalWait.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Relies on the buttons being named btn1, btn2 and so on without gaps: the search ends at the
// first missing number. The list therefore comes in row order, and is empty if there is no btn1.
QList<QPushButton*> ButtonsOf(const TfrmRymMessageBox& box) {
    QList<QPushButton*> buttons;
    for (int number = 1;; ++number) {
        auto* button = box.findChild<QPushButton*>(QStringLiteral("btn%1").arg(number));
        if (!button)
            return buttons;
        buttons.append(button);
    }
}

int ScreenWidth() {
    return QGuiApplication::primaryScreen()->geometry().width();
}

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A box the script failed to close must not hang the program.
        FWatchdog.setSingleShot(true);
        // Closing the modal window ends the blocked call, so the test returns with a recorded
        // failure and the following tests can run.
        QObject::connect(&FWatchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "message box still open; " << DescribeWindows().toStdString();
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        // Ten seconds, counted from before the test body. The timer is a member, so it dies with
        // the fixture and cannot fire into a later test.
        FWatchdog.start(10000);
    }

    // Runs Script on the box once it is the active modal window, then returns the box's result.
    int Show(const QString& Text, int Flags, std::function<void(TfrmRymMessageBox&)> Script, int TimeOut = 0,
             std::optional<int> TimeOutResult = std::nullopt) {
        // Has to be queued before the blocking call below; the zero timer fires once the box's
        // event loop runs. Script is captured by copy.
        QTimer::singleShot(0, [Script] {
            auto* box = qobject_cast<TfrmRymMessageBox*>(WaitForActiveModal());
            // If no message box became active the script is skipped, so locals keep their starting
            // values and the checks after Show see those.
            if (box)
                Script(*box);
        });
        // The optional tells "not given" from 0: a result of 0 still goes to ShowMessageBoxEx, and
        // only nullopt picks ShowMessageBox.
        return TimeOutResult ? ShowMessageBoxEx(Text, Flags, TimeOut, *TimeOutResult)
                             : ShowMessageBox(Text, Flags, TimeOut);
    }

    TDesignFont DesignFont;
    QTimer FWatchdog;
};

// Flags with what the box must show and return for them. The three results cover Enter, Escape and
// the title-bar close, each tried on a fresh box.
struct TButtonSetCase {
    int Flags;
    QStringList Captions;
    int DefaultButton; // 0 for none
    int EnterResult;   // the first button has the focus
    int EscapeResult;
    int CloseResult;
};

class ButtonSetTest : public MessageBoxTest, public ::testing::WithParamInterface<TButtonSetCase> {};

TEST_P(ButtonSetTest, CaptionsAndDefaultButton) {
    const TButtonSetCase c = GetParam();
    TfrmRymMessageBox box;
    // The flags go in before PrepareBox, which builds the button row from them.
    box.SetTag(c.Flags);

    box.PrepareBox();

    QStringList captions;
    // Counted from 1 like the button names, leaving 0 for a row without a default button.
    int defaultButton = 0;
    const QList<QPushButton*> buttons = ButtonsOf(box);
    for (int i = 0; i < buttons.size(); ++i) {
        captions.append(buttons[i]->text());
        if (buttons[i]->isDefault())
            defaultButton = i + 1;
    }
    EXPECT_EQ(captions, c.Captions);
    EXPECT_EQ(defaultButton, c.DefaultButton);
}

TEST_P(ButtonSetTest, EnterEscapeAndCloseResults) {
    const TButtonSetCase c = GetParam();
    // Opens a new box for every key, since each answer closes it. Key_unknown marks the title-bar
    // close, which has no key of its own.
    auto answer = [&](Qt::Key Key) {
        return Show(QStringLiteral("Текст"), c.Flags, [Key](TfrmRymMessageBox& box) {
            if (Key == Qt::Key_unknown)
                box.close();
            else
                QTest::keyClick(box.windowHandle(), Key);
        });
    };

    // Holds for Abort/Retry/Ignore too, which has no default button: Enter then works through the
    // focused first button and gives mrAbort.
    EXPECT_EQ(answer(Qt::Key_Return), c.EnterResult);
    EXPECT_EQ(answer(Qt::Key_Escape), c.EscapeResult);
    EXPECT_EQ(answer(Qt::Key_unknown), c.CloseResult) << "title-bar close";
}

// Written as escapes because the letters look like Latin O and K, and a Latin "OK" would fail the
// caption comparison.
const QString Ok = QStringLiteral("\u041E\u041A"); // Cyrillic О and К

// Icon bits are mixed into some rows to show that they do not disturb the choice of buttons.
// Escape and close give the same result in each row: mrCancel where there is a cancel button,
// otherwise that of the last button.
INSTANTIATE_TEST_SUITE_P(
    Sets, ButtonSetTest,
    ::testing::Values(
        TButtonSetCase{MB_OK | MB_ICONERROR, {Ok}, 1, mrOk, mrOk, mrOk},
        TButtonSetCase{MB_OKCANCEL, {Ok, QStringLiteral("Отмена")}, 1, mrOk, mrCancel, mrCancel},
        TButtonSetCase{
            MB_ABORTRETRYIGNORE,
            {QStringLiteral("Прервать"), QStringLiteral("Повторить"), QStringLiteral("Игнорировать")},
            0,
            mrAbort,
            mrIgnore,
            mrIgnore},
        TButtonSetCase{MB_YESNOCANCEL,
                       {QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")},
                       1,
                       mrYes,
                       mrCancel,
                       mrCancel},
        TButtonSetCase{
            MB_YESNO | MB_ICONQUESTION, {QStringLiteral("Да"), QStringLiteral("Нет")}, 1, mrYes, mrNo, mrNo},
        TButtonSetCase{MB_RETRYCANCEL,
                       {QStringLiteral("Повторить"), QStringLiteral("Отмена")},
                       1,
                       mrRetry,
                       mrCancel,
                       mrCancel},
        // Sets 6 to 15 fall back to MB_OK.
        TButtonSetCase{0x6, {Ok}, 1, mrOk, mrOk, mrOk}, TButtonSetCase{0xF, {Ok}, 1, mrOk, mrOk, mrOk}));

// ButtonsOf and the focus tests find buttons by these names, so a change in naming or creation
// order shows up here first.
TEST_F(MessageBoxTest, ButtonsAreNamedInOrderAfterTheThreeControls) {
    QStringList names;

    Show(QStringLiteral("Текст"), MB_YESNOCANCEL, [&](TfrmRymMessageBox& box) {
        const QList<QWidget*> controls = ChildControls(&box);
        for (QWidget* control : controls)
            names.append(control->objectName());
        box.close();
    });

    EXPECT_EQ(names, (QStringList{"lblText", "imgIcon", "stText", "btn1", "btn2", "btn3"}));
}

// Focused is the object name of the button that must have the focus, and EnterResult is what
// pressing Enter on it returns.
struct TFocusCase {
    int Flags;
    QString Focused;
    int EnterResult;
};

class FocusBitsTest : public MessageBoxTest, public ::testing::WithParamInterface<TFocusCase> {};

TEST_P(FocusBitsTest, NamedButtonHasTheFocusAndAnswersEnter) {
    const TFocusCase c = GetParam();
    QString focused;

    const int result = Show(QStringLiteral("Текст"), c.Flags, [&](TfrmRymMessageBox& box) {
        // The box can be the active modal window before the focus has arrived, so the script waits
        // for it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }));
        // EXPECT_TRUE does not stop the script, so a missing focus widget is still possible here
        // and yields an empty name.
        focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        QTest::keyClick(box.windowHandle(), Qt::Key_Return);
    });

    EXPECT_EQ(focused, c.Focused);
    EXPECT_EQ(result, c.EnterResult);
}

// MB_DEFBUTTON2 puts the focus on the second button and MB_DEFBUTTON3 on the third, whatever the
// set: with Abort/Retry/Ignore the second is Retry, with Yes/No it is No.
INSTANTIATE_TEST_SUITE_P(Bits, FocusBitsTest,
                         ::testing::Values(TFocusCase{MB_YESNO | MB_ICONQUESTION, "btn1", mrYes},
                                           TFocusCase{MB_YESNO | MB_DEFBUTTON2, "btn2", mrNo},
                                           TFocusCase{MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, "btn2", mrRetry},
                                           TFocusCase{MB_YESNOCANCEL | MB_DEFBUTTON3, "btn3", mrCancel},
                                           // Beyond the set: the focus stays where Qt puts it.
                                           TFocusCase{MB_OK | MB_DEFBUTTON2, "btn1", mrOk}));

TEST_F(MessageBoxTest, AbortRetryIgnoreWithRetryFocusedAnswersEscapeWithIgnore) {
    // 0x102 is 0x100, the second-button bit, plus 0x2, the Abort/Retry/Ignore set. Escape follows
    // the set and not the focus, so the answer is not mrRetry.
    const int result = Show(QStringLiteral("Текст"), 0x102, [](TfrmRymMessageBox& box) {
        QTest::keyClick(box.windowHandle(), Qt::Key_Escape);
    });

    EXPECT_EQ(result, mrIgnore);
}

// TimeOutResult is what the caller asks for on expiry, and Expected is what the call returns; 0
// asks for a click on the first button.
struct TTimeOutCase {
    int Flags;
    int TimeOutResult;
    int Expected;
};

class TimeOutTest : public MessageBoxTest, public ::testing::WithParamInterface<TTimeOutCase> {};

TEST_P(TimeOutTest, ExpiryGivesTheTimeOutResultOrClicksTheFirstButton) {
    const TTimeOutCase c = GetParam();

    // The script does nothing, which leaves the box open for the 50 ms timer to close.
    const int result = Show(
        QStringLiteral("Текст"), c.Flags, [](TfrmRymMessageBox&) {}, 50, c.TimeOutResult);

    EXPECT_EQ(result, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Results, TimeOutTest,
                         ::testing::Values(TTimeOutCase{MB_YESNO, 0, mrYes},
                                           TTimeOutCase{MB_YESNO, mrNo, mrNo},
                                           // A cancel from the timer still becomes the set's cancel result.
                                           TTimeOutCase{MB_YESNO, mrCancel, mrNo},
                                           TTimeOutCase{MB_OKCANCEL, mrCancel, mrCancel}));

TEST_F(MessageBoxTest, TimeOutOfShowMessageBoxClicksTheFirstButton) {
    // Nothing here answers the box, so the 50 ms expiry does, and the first button of the set is
    // Retry.
    QTimer::singleShot(0, [] { WaitForActiveModal(); });

    EXPECT_EQ(ShowMessageBox(QStringLiteral("Текст"), MB_RETRYCANCEL, 50), mrRetry);
}

TEST_F(MessageBoxTest, WithoutTimeOutTheTimerStaysOff) {
    // Starts as true so that the test fails if the script never runs.
    bool timerActive = true;

    Show(QStringLiteral("Текст"), MB_OK, [&](TfrmRymMessageBox& box) {
        timerActive = box.tmrClose->isActive();
        box.close();
    });

    EXPECT_FALSE(timerActive);
}

// The client width and the left edge of each button for a text too short to affect the width.
struct TSizeCase {
    int Flags;
    int ClientWidth;
    QList<int> ButtonLefts;
};

class DesignSizeTest : public MessageBoxTest, public ::testing::WithParamInterface<TSizeCase> {};

TEST_P(DesignSizeTest, ShortTextSizesToTheButtonRow) {
    const TSizeCase c = GetParam();
    QSize client;
    int labelBottom = 0;
    QList<int> lefts;
    QList<int> tops;
    QSize buttonSize;

    Show(QStringLiteral("Да?"), c.Flags, [&](TfrmRymMessageBox& box) {
        client = box.size();
        // QRect::bottom() is the last row inside the rectangle, so 1 is added to get the edge
        // below it.
        labelBottom = box.lblText->geometry().bottom() + 1;
        for (QPushButton* button : ButtonsOf(box)) {
            lefts.append(button->x());
            tops.append(button->y());
            buttonSize = button->size();
        }
        box.close();
    });

    EXPECT_EQ(client.width(), c.ClientWidth);
    // 42 is the bottom of the icon area, 10 + 32, and is the least the content takes even without
    // an icon. The 37 below it is 6 + 25 + 6: gap, button, gap. With a label ending above 42 the
    // height is 79 and the buttons start at 79 - 31 = 48.
    EXPECT_EQ(client.height(), std::max(labelBottom, 42) + 37);
    EXPECT_EQ(lefts, c.ButtonLefts);
    EXPECT_EQ(buttonSize, QSize(80, 25));
    for (int top : tops)
        EXPECT_EQ(top, client.height() - 31);
}

// Buttons are 80 wide with 10 between them and 10 at either side: two give 10 + 80 + 10 + 80 + 10
// = 190, with left edges at 10 and 100.
INSTANTIATE_TEST_SUITE_P(Rows, DesignSizeTest,
                         ::testing::Values(TSizeCase{MB_OK, 100, {10}}, TSizeCase{MB_YESNO, 190, {10, 100}},
                                           TSizeCase{MB_ABORTRETRYIGNORE, 280, {10, 100, 190}}));

TEST_F(MessageBoxTest, LongTextWidensTheBoxBeyondTheRow) {
    const QString text = QStringLiteral("Введено некорректное число! Проверьте значение.");
    int width = 0;
    int labelRight = 0;

    Show(text, MB_OK, [&](TfrmRymMessageBox& box) {
        width = box.width();
        labelRight = box.lblText->x() + box.lblText->width();
        box.close();
    });

    // Makes sure the text is wider than the single 80-pixel button; otherwise the button row would
    // set the width and the next check would prove nothing.
    EXPECT_GT(labelRight - 10, 80);
    EXPECT_EQ(width, labelRight - 10 + 20);
}

TEST_F(MessageBoxTest, TextWiderThanTheScreenWrapsInsideIt) {
    QString text;
    // Measured in the box's own font until the text spans three screens. The label is narrower
    // than one screen, so the text must wrap to at least three lines, as the height check below
    // expects.
    while (QFontMetrics(ModalFormFont()).horizontalAdvance(text) < 3 * ScreenWidth())
        text += QStringLiteral("слово ");
    int width = 0;
    QRect label;
    bool wraps = false;
    int lineHeight = 0;

    Show(text, MB_OK | MB_ICONWARNING, [&](TfrmRymMessageBox& box) {
        width = box.width();
        label = box.lblText->geometry();
        wraps = box.lblText->wordWrap();
        lineHeight = box.lblText->fontMetrics().height();
        box.close();
    });

    EXPECT_EQ(width, ScreenWidth() - 20);
    EXPECT_TRUE(wraps);
    EXPECT_EQ(label.left(), 60);
    // For a screen 1920 wide the box is 1900 and the label runs from 60 to 1890, leaving 10.
    EXPECT_EQ(width - (label.left() + label.width()), 10) << "right margin equals the icon's left margin";
    EXPECT_GE(label.height(), 3 * lineHeight);
}

TEST_F(MessageBoxTest, AmpersandIsShownAsItIs) {
    QString shown;
    QString hidden;
    int widthWithAmpersand = 0;

    Show(QStringLiteral("A&B"), MB_OK, [&](TfrmRymMessageBox& box) {
        shown = box.lblText->text();
        hidden = box.stText->text();
        widthWithAmpersand = box.lblText->width();
        box.close();
    });
    // Measures "AB" in the same font. If the ampersand were taken as a shortcut mark and not
    // drawn, the two widths would be equal.
    TLabelEx plain;
    plain.setFont(ModalFormFont());
    plain.SetCaption(QStringLiteral("AB"));

    EXPECT_EQ(shown, QStringLiteral("A&B"));
    EXPECT_EQ(hidden, QStringLiteral("A&B"));
    EXPECT_GT(widthWithAmpersand, plain.width());
}

TEST_F(MessageBoxTest, TitleFlagsAndPlace) {
    QString title;
    Qt::WindowFlags flags;
    QPoint place;
    QSize size;
    bool staticTextDisabled = false;

    Show(QStringLiteral("Введено некорректное число!"), MB_ICONERROR, [&](TfrmRymMessageBox& box) {
        title = box.windowTitle();
        flags = box.windowFlags();
        place = box.pos();
        // pos() and frameGeometry() both include the window frame, so the whole window is centred
        // and not just its client area.
        size = box.frameGeometry().size();
        staticTextDisabled = !box.stText->isEnabled() && box.stText->size().isEmpty();
        box.close();
    });

    EXPECT_EQ(title, QApplication::applicationDisplayName());
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
    // Integer division rounds down: a frame 301 wide in a work area of 1920 starting at 0 is
    // placed at (1920 - 301) / 2 = 809.
    EXPECT_EQ(place, QPoint(WorkArea().left() + (WorkArea().width() - size.width()) / 2,
                            WorkArea().top() + (WorkArea().height() - size.height()) / 2));
    EXPECT_TRUE(staticTextDisabled);
}

TEST_F(MessageBoxTest, BeepsTheIconKindOncePerShow) {
    QList<unsigned> beeps;
    // The observer holds a reference to the local list, so it is removed below before the list
    // goes out of scope.
    SetMessageBeepObserver([&](unsigned Type) { beeps.append(Type); });

    Show(QStringLiteral("Текст"), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2,
         [](TfrmRymMessageBox& box) { box.close(); });
    Show(QStringLiteral("Текст"), MB_OK, [](TfrmRymMessageBox& box) { box.close(); });
    SetMessageBeepObserver({});

    // Only the icon bits reach the beep: the first flags are 0x4 + 0x30 + 0x100 = 0x134 and give
    // 0x30. Two entries for two boxes also prove one beep for each.
    EXPECT_EQ(beeps, (QList<unsigned>{0x30u, 0x00u}));
}

struct TIconCase {
    int Flags;
    std::optional<QStyle::StandardPixmap> Expected;
};

// IconForFlags is a plain function of the flags, so no box, watchdog or modal loop is needed.
class IconTest : public ::testing::TestWithParam<TIconCase> {};

TEST_P(IconTest, IconBitsPickTheStandardIcon) {
    EXPECT_EQ(IconForFlags(GetParam().Flags), GetParam().Expected);
}

// Button and focus bits are ignored: 0x24 is the question icon with Yes/No, and 0x140 is the
// information icon with the second-button bit. Icon values outside the four known ones give no
// icon.
INSTANTIATE_TEST_SUITE_P(Bits, IconTest,
                         ::testing::Values(TIconCase{0x00, std::nullopt},
                                           TIconCase{0x10, QStyle::SP_MessageBoxCritical},
                                           TIconCase{0x24, QStyle::SP_MessageBoxQuestion},
                                           TIconCase{0x30, QStyle::SP_MessageBoxWarning},
                                           TIconCase{0x140, QStyle::SP_MessageBoxInformation},
                                           TIconCase{0x50, std::nullopt}, TIconCase{0xF0, std::nullopt}));

TEST_F(MessageBoxTest, IconImageHasTheStyleIconSizeShownAt32Pixels) {
    TfrmRymMessageBox withIcon;
    withIcon.SetTag(MB_ICONERROR);
    withIcon.PrepareBox();
    TfrmRymMessageBox without;
    without.PrepareBox();

    // The style may use a size other than 32, so the pixmap keeps the style's size and the label
    // scales it into its 32 by 32 square.
    const int iconSize = withIcon.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &withIcon);
    const QImage icon = withIcon.imgIcon->pixmap().toImage();
    const QImage plain = without.imgIcon->pixmap().toImage();
    EXPECT_EQ(icon.size(), QSize(iconSize, iconSize));
    EXPECT_EQ(withIcon.imgIcon->geometry(), QRect(10, 10, 32, 32));
    EXPECT_TRUE(withIcon.imgIcon->hasScaledContents());
    EXPECT_NE(icon, plain);
    // Without an icon the image is a plain square in the window's colour. The expected picture
    // copies its size and format so that only the pixels are compared.
    QImage face(plain.size(), plain.format());
    face.fill(without.palette().color(QPalette::Window));
    EXPECT_EQ(plain, face);
}

} // namespace
