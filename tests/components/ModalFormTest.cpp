/*
 * Tests a form that is modal to the application although show() returns at once, so each test goes
 * on running while the form is open. The form gives activation back to the window that was active
 * when it was shown, whether it is hidden or destroyed. That hand-back must not happen when the
 * earlier window has been disabled or deleted meanwhile.
 */
#include "components/RymFormUtils.h"
#include "components/RymModalForm.h"
#include "tests/support/ModalWait.h"

#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

class ModalFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        Main.setObjectName(QStringLiteral("MainWindow"));
        Main.resize(200, 100);
        Main.show();
        Main.activateWindow();
        // The form returns to whichever window is active at show(), so Main has to be active
        // before any test creates one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Main));
    }

    QWidget Main;
};

TEST_F(ModalFormTest, TakesTheCommonFontAndIsApplicationModal) {
    const TRymModalForm form;

    EXPECT_EQ(form.font(), ModalFormFont());
    EXPECT_EQ(form.windowModality(), Qt::ApplicationModal);
}

TEST_F(ModalFormTest, ShowReturnsAtOnceAndBlocksTheOtherWindows) {
    auto* button = new QPushButton(QStringLiteral("Main"), &Main);
    button->setGeometry(0, 0, 100, 30);
    button->show();
    QSignalSpy clicks(button, &QPushButton::clicked);
    TRymModalForm form;

    form.show();
    // Aimed at a visible, enabled button, so the modal form is what keeps the click from being
    // counted.
    QTest::mouseClick(button, Qt::LeftButton);

    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), &form);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ModalFormTest, HideReactivatesTheWindowActiveBeforeShow) {
    TRymModalForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form)) << DescribeWindows().toStdString();

    form.hide();

    EXPECT_TRUE(QTest::qWaitForWindowActive(&Main)) << DescribeWindows().toStdString();
}

TEST_F(ModalFormTest, DisabledPreviousWindowIsNotReactivated) {
    TRymModalForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form)) << DescribeWindows().toStdString();
    Main.setEnabled(false);

    form.hide();
    // Lets a late activation arrive first; checked at once, the test could pass too early.
    QCoreApplication::processEvents();

    EXPECT_NE(QApplication::activeWindow(), &Main);
}

TEST_F(ModalFormTest, DestroyedPreviousWindowIsNotReactivated) {
    auto other = std::make_unique<QWidget>();
    other->show();
    other->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other.get()));
    TRymModalForm form;
    form.show();

    // Deleted while the form still remembers it, so hide() must notice that the window is gone.
    other.reset();
    form.hide();
    QCoreApplication::processEvents();

    EXPECT_FALSE(form.isVisible());
}

TEST_F(ModalFormTest, FreeingAVisibleFormReactivatesToo) {
    auto form = std::make_unique<TRymModalForm>();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get())) << DescribeWindows().toStdString();

    // Destroyed without a hide() call, so the destructor path has to restore activation by itself.
    form.reset();

    EXPECT_TRUE(QTest::qWaitForWindowActive(&Main)) << DescribeWindows().toStdString();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
