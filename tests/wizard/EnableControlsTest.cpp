/*
 * Checks the enabling of a whole window in one call: a small widget tree is disabled with one
 * control listed to be skipped, then enabled again with nothing listed, and each widget's own flag
 * is read after both passes.
 */
#include "wizard/Wizard_Models_DeradodUzuziza_FR.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

bool OwnEnabled(const QWidget* Control) {
    // Qt sets this attribute only on a widget that was itself disabled. isEnabled() would also be
    // false for a child of a disabled parent, and so could not tell which widgets the call really
    // visited.
    return !Control->testAttribute(Qt::WA_ForceDisabled);
}

TEST(EnableControlsTest, setsEveryControlButPanelsAndSkipsTheListedOnesWithAllInside) {
    QWidget window;
    auto* panel = new QFrame(&window);
    auto* inPanel = new QLineEdit(panel);
    auto* group = new QGroupBox(&window);
    auto* inGroup = new QComboBox(group);
    auto* kept = new QWidget(&window);
    auto* inKept = new QPushButton(kept);
    auto* tabs = new QTabWidget(&window);
    // Created without a parent because addTab reparents it into the tab control, which then owns
    // it.
    auto* sheet = new QWidget;
    tabs->addTab(sheet, QStringLiteral("sheet"));
    auto* onSheet = new QPushButton(sheet);

    EnableControls(&window, {kept}, false);

    for (const QWidget* control : QWidgetList{inPanel, inGroup, tabs, sheet, onSheet})
        EXPECT_FALSE(OwnEnabled(control)) << control->metaObject()->className();
    // Panels and group boxes keep their state; the listed control is not visited, nor is Qt's own
    // tab bar inside the tab control.
    for (const QWidget* control : QWidgetList{panel, group, kept, inKept, tabs->tabBar()})
        EXPECT_TRUE(OwnEnabled(control)) << control->metaObject()->className();

    EnableControls(&window, {}, true);

    for (const QWidget* control : window.findChildren<QWidget*>())
        EXPECT_TRUE(OwnEnabled(control)) << control->metaObject()->className();
}

} // namespace
