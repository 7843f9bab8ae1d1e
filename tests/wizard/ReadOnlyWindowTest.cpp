// The read-only window as the operator meets it: every tab shows the register's values as plainly as a
// writable window does and takes no input, while the tabs and "Отмена" still work.

#include "platform/Sleep.h"
#include "tests/support/WizardFixture.h"
#include "wizard/Wizard_Models_DeradodUzuziza_FR.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>
#include <memory>

namespace {

// The share of pixels in which two pictures of the same size differ.
double DifferingShare(const QImage& First, const QImage& Second) {
    // Pixels of different sizes cannot be paired, so such pictures count as wholly different.
    if (First.size() != Second.size())
        return 1.0;
    qsizetype differing = 0;
    for (int y = 0; y < First.height(); ++y)
        for (int x = 0; x < First.width(); ++x)
            differing += First.pixel(x, y) != Second.pixel(x, y);
    return static_cast<double>(differing) / static_cast<double>(First.width() * First.height());
}

// Starts at the parent, so a grid is not inside itself, but its cell editor and the parts of a
// list are. Contents uses this to keep them out, since the grid reports its cells itself.
bool InsideAView(const QWidget* Control) {
    for (const QWidget* parent = Control->parentWidget(); parent; parent = parent->parentWidget())
        if (qobject_cast<const QAbstractItemView*>(parent))
            return true;
    return false;
}

// What the controls inside Sheet hold, in creation order; a grid's cell editor shows its cell's text.
std::string Contents(const QWidget* Sheet) {
    QStringList contents;
    for (const QWidget* control : Sheet->findChildren<QWidget*>()) {
        if (InsideAView(control))
            continue;
        // A cell without an item adds an empty text, so a value that moves to another cell changes
        // the result. The line edit within a spin box is a child of its own and repeats the value,
        // which does not disturb a comparison of before and after.
        if (const auto* edit = qobject_cast<const QLineEdit*>(control))
            contents.append(edit->text());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            contents.append(button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked"));
        else if (const auto* combo = qobject_cast<const QComboBox*>(control))
            contents.append(combo->currentText());
        else if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
            contents.append(spin->text());
        else if (const auto* grid = qobject_cast<const QTableWidget*>(control))
            for (int row = 0; row < grid->rowCount(); ++row)
                for (int column = 0; column < grid->columnCount(); ++column)
                    contents.append(grid->item(row, column) ? grid->item(row, column)->text() : QString());
    }
    return contents.join(QStringLiteral(" | ")).toStdString();
}

// Sends one notch towards the user (-120) straight to the control, enough to step a writable list
// or number field.
void Wheel(QWidget* Control) {
    const QPointF at(Control->rect().center());
    QWheelEvent wheel(at, Control->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Control, &wheel);
}

class ReadOnlyWindowTest : public WizardFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        // Waits are skipped for the length of a test; the function in use before is kept so that
        // TearDown can put it back.
        FPreviousSleep = SetSleepFunction([](int) {});
    }

    void TearDown() override {
        // The window goes first, while the replaced sleep and the fixture's driver are still in
        // place.
        Form.reset();
        SetSleepFunction(FPreviousSleep);
        WizardFixture::TearDown();
    }

    // The window as WizardShow builds it, shown and active on the tab of the test, which is read then.
    void ShowWindow(bool ReadOnly) {
        Form = CreateWizardWindow(ReadOnly, QApplication::font(), Driver);
        // The tab is chosen before the window is shown, so the window opens on the tab under test.
        Form->pagesInfo->setCurrentIndex(GetParam());
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }

    QWidget* Sheet() const { return Form->pagesInfo->currentWidget(); }

    // Everything an operator tries on each control of the sheet that could take the focus.
    void TryEveryControl() {
        // Digits suit text and number fields alike, so the Ctrl+V below would change either kind
        // if it took input.
        QGuiApplication::clipboard()->setText(QStringLiteral("77"));
        for (QWidget* control : Sheet()->findChildren<QWidget*>()) {
            if (!control->isVisible() || !(control->focusPolicy() & Qt::ClickFocus))
                continue;
            QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
            QTest::mouseDClick(control, Qt::LeftButton, {}, control->rect().center());
            Wheel(control);
            control->setFocus();
            // The keys go to the window and not to the control, so Qt passes them to whatever
            // holds the focus, as with a real keyboard. F2 is there to open a cell editor.
            for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Space, Qt::Key_7, Qt::Key_Backspace,
                                      Qt::Key_Delete, Qt::Key_F2})
                QTest::keyClick(Form->windowHandle(), key);
            QTest::keyClick(Form->windowHandle(), Qt::Key_V, Qt::ControlModifier);
        }
    }

    std::unique_ptr<TfrmWizardDezurar> Form;

private:
    TSleepFunction FPreviousSleep;
};

TEST_P(ReadOnlyWindowTest, pagesLookAsInAWritableWindow) {
    ShowWindow(false);
    const QImage writable = Sheet()->grab().toImage();
    // The picture is already a separate image, so the first window can be destroyed before the
    // second is built.
    Form.reset();

    ShowWindow(true);
    const QImage readOnly = Sheet()->grab().toImage();

    // Up to one percent may differ, which leaves room for small details but not for greyed
    // controls.
    EXPECT_LT(DifferingShare(writable, readOnly), 0.01);
}

TEST_P(ReadOnlyWindowTest, pagesTakeNoInputWhileTheTabsAndCancelWork) {
    ShowWindow(true);
    const std::string shown = Contents(Sheet());
    // Two empty texts would be equal whatever the controls did.
    ASSERT_FALSE(shown.empty());

    TryEveryControl();

    EXPECT_EQ(shown, Contents(Sheet()));
    EXPECT_EQ(nullptr, QApplication::activePopupWidget());
    EXPECT_FALSE(Form->btnApply->isEnabled());
    EXPECT_TRUE(Form->isVisible());
    const int tab = Form->pagesInfo->currentIndex();
    QTest::keyClick(Form->windowHandle(), Qt::Key_Tab, Qt::ControlModifier);
    // Ctrl+Tab wraps round the three tabs: from index 2 it goes to (2 + 1) % 3 = 0. The click that
    // follows then has a real change to make, back to the tab of the test.
    EXPECT_EQ((tab + 1) % 3, Form->pagesInfo->currentIndex()) << "Ctrl+Tab";
    QTabBar* tabs = Form->pagesInfo->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    EXPECT_EQ(tab, Form->pagesInfo->currentIndex()) << "a click on the tab";
    QTest::mouseClick(Form->btnCancel, Qt::LeftButton);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(QDialog::Rejected, Form->result());
}

// Turns the tab index into the suffix of the test name, so the order must match the values 0, 1, 2
// below. GoogleTest wants these suffixes unique and free of spaces.
std::string TabName(const ::testing::TestParamInfo<int>& Info) {
    static const char* const names[] = {"Common", "Payments", "Clishe"};
    return names[Info.param];
}

INSTANTIATE_TEST_SUITE_P(Tabs, ReadOnlyWindowTest, ::testing::Values(0, 1, 2), TabName);

} // namespace
