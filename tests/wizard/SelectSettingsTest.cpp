// The selection dialog: its tri-state tree, how space and clicks toggle it, and what it returns.

#include "tests/wizard/ExchangeModalAnswer.h"
#include "wizard/Wizard_SelectSettings.h"
#include "wizard/Wizard_SettingNodes.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>

namespace {

// The next control of the dialog that Tab reaches, passing over the tree's own scroll bars.
QWidget* NextInTabOrder(QWidget* control) {
    // Stops after one full round, so a control with no other Tab stop gets itself back.
    QWidget* next = control->nextInFocusChain();
    while (next != control && (next->focusPolicy() & Qt::TabFocus) == 0)
        next = next->nextInFocusChain();
    return next;
}

// A dialog shown without its modal loop, filled from SettingNodes as SelectSettings fills it.
class SelectSettingsTest : public ::testing::Test {
protected:
    // The third argument of AddNode is the index of the node in SettingNodes; entry 0 is the root
    // and entries 1 to 3 become its children 0 to 2.
    void SetUp() override {
        QTreeWidgetItem* root = Form.AddNode(nullptr, SettingNodes[0].NodeText, 0);
        for (int i = 1; i <= 3; ++i)
            Form.AddNode(root, SettingNodes[i].NodeText, i);
        Form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form));
    }

    QTreeWidgetItem* Root() const { return Form.TVSettings->topLevelItem(0); }
    QTreeWidgetItem* Child(int i) const { return Root()->child(i); }
    // Lists the root first and then the three children. The numbers are 1 checked, 2 unchecked, 3
    // partly checked and 4 locked.
    std::vector<int> States() const {
        return {Form.NodeState(Root()), Form.NodeState(Child(0)), Form.NodeState(Child(1)),
                Form.NodeState(Child(2))};
    }
    // The item rectangle starts to the right of the indentation, so 10 pixels in lies within the
    // 16-pixel state image, and the 40 pixels used by TextOf lie past it.
    QPoint StateImageOf(QTreeWidgetItem* node) const {
        const QRect item = Form.TVSettings->visualItemRect(node);
        return {item.left() + 10, item.center().y()};
    }
    QPoint TextOf(QTreeWidgetItem* node) const {
        const QRect item = Form.TVSettings->visualItemRect(node);
        return {item.left() + 40, item.center().y()};
    }
    void PressSpace(Qt::KeyboardModifiers modifiers = {}) {
        // The key is sent to the window, which passes it to the focused control, so the tree must
        // have the focus first.
        Form.TVSettings->setFocus();
        QTest::keyClick(Form.windowHandle(), Qt::Key_Space, modifiers);
    }

    TfrmWizard_SelectSettings Form;
};

TEST_F(SelectSettingsTest, theDialogHasItsCaptionSizeControlsAndNoDefaultButton) {
    EXPECT_EQ(Form.windowTitle(), QStringLiteral("Выбор настроек"));
    EXPECT_EQ(Form.size(), QSize(357, 343));
    // Equal minimum and maximum sizes keep the user from resizing the dialog.
    EXPECT_EQ(Form.minimumSize(), Form.maximumSize());
    EXPECT_EQ(Form.frameGeometry().center(), QGuiApplication::primaryScreen()->geometry().center());
    EXPECT_FALSE(Form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(Form.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_EQ(Form.font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(Form.font().pixelSize(), 11);
    EXPECT_EQ(Form.TVSettings, Form.findChild<QTreeWidget*>(QStringLiteral("TVSettings")));
    EXPECT_EQ(Form.TVSettings->geometry(), QRect(4, 4, 349, 301));
    EXPECT_EQ(Form.TVSettings->indentation(), 19);
    EXPECT_EQ(Form.TVSettings->editTriggers(), QAbstractItemView::NoEditTriggers);
    struct Button {
        const char* Name;
        QString Text;
        QRect Geometry;
    };
    for (const Button& b :
         {Button{"btnOK", "OK", {184, 312, 80, 25}}, Button{"btnCancel", "Отмена", {276, 312, 80, 25}}}) {
        auto* button = Form.findChild<QPushButton*>(QString::fromLatin1(b.Name));
        ASSERT_TRUE(button) << b.Name;
        EXPECT_EQ(button->text(), b.Text);
        EXPECT_EQ(button->geometry(), b.Geometry);
        EXPECT_FALSE(button->isDefault());
        // Qt makes push buttons in a dialog auto-default unless told otherwise, and Enter in the
        // tree would then press one of them.
        EXPECT_FALSE(button->autoDefault());
    }
    EXPECT_EQ(NextInTabOrder(Form.TVSettings), Form.btnOK);
    EXPECT_EQ(NextInTabOrder(Form.btnOK), Form.btnCancel);
}

TEST_F(SelectSettingsTest, showingExpandsTheTreeWithEveryNodeCheckedAndOKEnabled) {
    EXPECT_EQ(Root()->text(0), QStringLiteral("Настройки"));
    EXPECT_EQ(Child(0)->text(0), QStringLiteral("Основные"));
    EXPECT_EQ(Child(1)->text(0), QStringLiteral("Оплата"));
    EXPECT_EQ(Child(2)->text(0), QStringLiteral("Клише/реклама"));
    EXPECT_TRUE(Root()->isExpanded());
    EXPECT_EQ(States(), std::vector<int>({1, 1, 1, 1}));
    EXPECT_TRUE(Form.btnOK->isEnabled());
}

TEST_F(SelectSettingsTest, theStateImagesAreFourDistinctSixteenPixelPicturesShownPerState) {
    QImage images[4];
    for (int i = 0; i < 4; ++i) {
        images[i] = Form.tvStateImages[i].pixmap(16, 16).toImage();
        EXPECT_EQ(images[i].size(), QSize(16, 16));
        // Qt normally tints an icon for a selected row; the images supply their own selected
        // version so that the state looks the same there.
        EXPECT_EQ(Form.tvStateImages[i].pixmap(16, 16, QIcon::Selected).toImage(), images[i]);
    }
    // The index of an image is the state it stands for. Images 0 and 2 are the same picture, while
    // those for checked, unchecked and partly checked all differ.
    EXPECT_EQ(images[0], images[2]);
    EXPECT_NE(images[1], images[2]);
    EXPECT_NE(images[1], images[3]);
    EXPECT_NE(images[2], images[3]);
    Form.SetNodeState(Child(1), nsPartlyChecked);
    EXPECT_EQ(Child(1)->icon(0).pixmap(16, 16).toImage(), images[3]);
}

// The result depends on which states occur, not on how often. A partly checked child, or checked
// and unchecked ones together, give 3. Locked children are ignored beside others, so {1, 4} gives
// 1, but locked ones alone give 4. No children at all give 2.
TEST(StateFromChildren, aParentsStateFollowsTheSetOfItsChildrensStates) {
    struct Case {
        std::vector<int> Children;
        int State;
    };
    const Case cases[] = {{{}, 2},  {{2}, 2},    {{2, 4}, 2}, {{1}, 1},       {{1, 4}, 1},    {{4}, 4},
                          {{3}, 3}, {{1, 2}, 3}, {{1, 3}, 3}, {{2, 3, 4}, 3}, {{1, 2, 4}, 3}, {{1, 2, 3}, 3}};
    for (const Case& c : cases) {
        TNodeStateSet set;
        // The bit number in the set is the state itself.
        for (int state : c.Children)
            set.set(static_cast<std::size_t>(state));
        EXPECT_EQ(StateFromChildren(set), c.State) << set.to_string();
    }
}

TEST_F(SelectSettingsTest, togglingFollowsTheTreeRules) {
    struct Step {
        int Node; // -1 the root, else the child
        std::vector<int> States;
        bool OKEnabled;
    };
    // Each step starts from the states left by the one before. Unchecking child 1 makes the root
    // partly checked, and unchecking the last child makes it unchecked and disables OK. Toggling a
    // partly checked root unchecks everything, as in the sixth step, and toggling an unchecked one
    // checks everything.
    const std::vector<Step> steps = {
        {1, {3, 1, 2, 1}, true},  {0, {3, 2, 2, 1}, true}, {2, {2, 2, 2, 2}, false},
        {-1, {1, 1, 1, 1}, true}, {1, {3, 1, 2, 1}, true}, {-1, {2, 2, 2, 2}, false},
        {0, {3, 1, 2, 2}, true},  {1, {3, 1, 1, 2}, true}, {2, {1, 1, 1, 1}, true},
    };
    for (const Step& step : steps) {
        Form.ToggleNode(step.Node < 0 ? Root() : Child(step.Node));
        Form.UpdateOKButton();

        EXPECT_EQ(States(), step.States);
        EXPECT_EQ(Form.btnOK->isEnabled(), step.OKEnabled);
    }
}

TEST_F(SelectSettingsTest, aLockedNodeKeepsItsStateWhileItsChildrenFollow) {
    Form.SetNodeState(Child(1), nsLocked);

    Form.ToggleNode(Root());

    // The root has no parent to update, so it takes the toggled state itself.
    EXPECT_EQ(States(), std::vector<int>({2, 2, 4, 2}));
    // A direct toggle does not change a locked node either.
    Form.ToggleNode(Child(1));
    EXPECT_EQ(Form.NodeState(Child(1)), nsLocked);
}

TEST_F(SelectSettingsTest, spaceTogglesTheSelectedNodeOnlyWithoutShiftCtrlOrAlt) {
    struct Case {
        Qt::KeyboardModifiers Modifiers;
        int State;
    };
    // The plain key comes last because the cases share one node: the first three must leave it at
    // 1 for the fourth to turn it to 2.
    const Case cases[] = {{Qt::ShiftModifier, 1}, {Qt::ControlModifier, 1}, {Qt::AltModifier, 1}, {{}, 2}};
    Form.TVSettings->setCurrentItem(Child(1));
    for (const Case& c : cases) {
        PressSpace(c.Modifiers);

        EXPECT_EQ(Form.NodeState(Child(1)), c.State) << c.Modifiers;
    }
    EXPECT_EQ(Form.NodeState(Root()), nsPartlyChecked);
}

TEST_F(SelectSettingsTest, spaceUpdatesTheOKButton) {
    Form.TVSettings->setCurrentItem(Root());

    // Space on the root unchecks the whole tree, which leaves nothing to confirm; the second press
    // checks it again.
    PressSpace();

    EXPECT_FALSE(Form.btnOK->isEnabled());
    PressSpace();
    EXPECT_TRUE(Form.btnOK->isEnabled());
}

TEST_F(SelectSettingsTest, aLeftClickOnAStateImageSelectsAndTogglesThatNode) {
    // Another node is made current first, so the test can see the click both move the selection
    // and toggle the node it hit, not the one selected before.
    Form.TVSettings->setCurrentItem(Child(0));

    QTest::mouseClick(Form.TVSettings->viewport(), Qt::LeftButton, {}, StateImageOf(Child(2)));

    EXPECT_EQ(Form.TVSettings->currentItem(), Child(2));
    EXPECT_EQ(States(), std::vector<int>({3, 1, 1, 2}));
}

TEST_F(SelectSettingsTest, clicksThatAreNotALeftPressOnTheStateImageOnlySelect) {
    struct Case {
        const char* What;
        Qt::MouseButton Button;
        bool OnText;
    };
    const Case cases[] = {{"right button on the image", Qt::RightButton, false},
                          {"left button on the text", Qt::LeftButton, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Form.TVSettings->setCurrentItem(Child(0));
        const QPoint at = c.OnText ? TextOf(Child(1)) : StateImageOf(Child(1));

        QTest::mouseClick(Form.TVSettings->viewport(), c.Button, {}, at);

        EXPECT_EQ(States(), std::vector<int>({1, 1, 1, 1}));
        // The selection is checked for the left button only; for the right one the test requires
        // just that no state changes.
        if (c.Button == Qt::LeftButton) {
            EXPECT_EQ(Form.TVSettings->currentItem(), Child(1));
        }
    }
}

TEST_F(SelectSettingsTest, aDoubleClickOnTheRootsStateImageTogglesTwiceAndKeepsTheTreeOpen) {
    // A double click brings two presses, so the root goes from 1 to 2 and back to 1. By default a
    // Qt tree also expands or collapses an item on a double click, which must not happen on the
    // state image.
    QTest::mouseDClick(Form.TVSettings->viewport(), Qt::LeftButton, {}, StateImageOf(Root()));

    EXPECT_EQ(States(), std::vector<int>({1, 1, 1, 1}));
    EXPECT_TRUE(Root()->isExpanded());
}

TEST_F(SelectSettingsTest, aClickOnTheExpandButtonDoesNotToggle) {
    const QRect item = Form.TVSettings->visualItemRect(Root());

    // The tree indents by 19 pixels, so 9 pixels left of the item falls about in the middle of the
    // expand button's area.
    QTest::mouseClick(Form.TVSettings->viewport(), Qt::LeftButton, {}, {item.left() - 9, item.center().y()});

    EXPECT_EQ(States(), std::vector<int>({1, 1, 1, 1}));
}

// --- SelectSettings, through its modal loop ------------------------------------------------------------

using TAnswer = std::function<void(TfrmWizard_SelectSettings&)>;

// Does both parts of a user's toggle, so that OK is enabled or disabled to match before an answer
// clicks it.
void Toggle(TfrmWizard_SelectSettings& form, QTreeWidgetItem* node) {
    form.ToggleNode(node);
    form.UpdateOKButton();
}

QTreeWidgetItem* ChildOf(TfrmWizard_SelectSettings& form, int i) {
    return form.TVSettings->topLevelItem(0)->child(i);
}

TSettingsSelection Select(const TAnswer& answer, bool* accepted = nullptr) {
    // The answer has to be registered first, because SelectSettings does not return until its
    // dialog is closed. After a cancel the returned selection is still the empty one created here.
    AnswerModal<TfrmWizard_SelectSettings>(answer);
    TSettingsSelection result;
    const bool ok = SelectSettings(SettingNodes, SettingNodesHighIndex, true, result);
    if (accepted)
        *accepted = ok;
    return result;
}

// Builds a bit set, so the order in which the expected purposes are listed does not matter.
TPurposeSet Purposes(std::initializer_list<int> members) {
    TPurposeSet set;
    for (int member : members)
        set.set(static_cast<std::size_t>(member));
    return set;
}

TEST(SelectSettings, okAtOnceSelectsEverything) {
    bool accepted = false;

    const TSettingsSelection result =
        Select([](TfrmWizard_SelectSettings& form) { form.btnOK->click(); }, &accepted);

    EXPECT_TRUE(accepted);
    EXPECT_TRUE(result.AllSelected);
    // The result is the union of the purposes of the three leaves; the next test takes them apart.
    EXPECT_EQ(result.ValuePurposes, Purposes({0, 46, 51, 52, 55, 207, 2, 3, 41}));
    EXPECT_EQ(result.CaptionPurposes, Purposes({66, 67, 68, 69, 70, 71, 72, 73, 74}));
}

TEST(SelectSettings, theCheckedLeavesMakeTheResult) {
    struct Case {
        const char* What;
        std::vector<int> Unchecked;
        TPurposeSet Values;
        TPurposeSet Captions;
    };
    // Unchecked holds child indexes. Unchecking child 1 drops values 2, 3 and 41 and captions 66
    // to 68; unchecking 0 and 1 leaves captions 69 to 74 and no values.
    const Case cases[] = {
        {"without payments", {1}, Purposes({0, 46, 51, 52, 55, 207}), Purposes({69, 70, 71, 72, 73, 74})},
        {"cliche alone", {0, 1}, {}, Purposes({69, 70, 71, 72, 73, 74})},
        {"payments alone", {0, 2}, Purposes({2, 3, 41}), Purposes({66, 67, 68})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);

        const TSettingsSelection result = Select([&](TfrmWizard_SelectSettings& form) {
            for (int child : c.Unchecked)
                Toggle(form, ChildOf(form, child));
            form.btnOK->click();
        });

        EXPECT_FALSE(result.AllSelected);
        EXPECT_EQ(result.ValuePurposes, c.Values);
        EXPECT_EQ(result.CaptionPurposes, c.Captions);
        EXPECT_TRUE(result.ExtValuePurposes.none());
        EXPECT_TRUE(result.ExtCaptionPurposes.none());
        EXPECT_TRUE(result.PictureKinds.none());
    }
}

// AllSelected follows the final states and not the path to them: after the root is unchecked, the
// third child checked again brings the root back to 1.
TEST(SelectSettings, checkingEveryChildAgainAfterUncheckingTheRootSelectsEverythingAgain) {
    const TSettingsSelection result = Select([](TfrmWizard_SelectSettings& form) {
        Toggle(form, form.TVSettings->topLevelItem(0));
        for (int child = 0; child < 3; ++child)
            Toggle(form, ChildOf(form, child));
        form.btnOK->click();
    });

    EXPECT_TRUE(result.AllSelected);
}

TEST(SelectSettings, cancelEscapeAndEnterLeaveTheResultUntouched) {
    TSettingsSelection result;
    // A purpose put in beforehand shows whether a cancelled dialog clears or overwrites the
    // caller's selection.
    result.ValuePurposes.set(99);
    bool stillOpenAfterKeys = false;
    AnswerModal<TfrmWizard_SelectSettings>([&](TfrmWizard_SelectSettings& form) {
        form.TVSettings->setFocus();
        // A QDialog closes on Escape by default, so this dialog has to suppress that. Return does
        // nothing here because the tree has the focus and there is no default button.
        QTest::keyClick(form.windowHandle(), Qt::Key_Escape);
        QTest::keyClick(form.windowHandle(), Qt::Key_Return);
        // Recorded before Cancel is clicked, since the dialog is gone by the time SelectSettings
        // returns.
        stillOpenAfterKeys = form.isVisible();
        form.btnCancel->click();
    });

    EXPECT_FALSE(SelectSettings(SettingNodes, SettingNodesHighIndex, true, result));

    EXPECT_TRUE(stillOpenAfterKeys);
    EXPECT_EQ(result.ValuePurposes, Purposes({99}));
    EXPECT_FALSE(result.AllSelected);
}

TEST(SelectSettings, enterOnTheFocusedOKButtonConfirms) {
    bool accepted = false;

    Select(
        [](TfrmWizard_SelectSettings& form) {
            // By default Qt presses a button on Return only if it is default or auto-default. OK
            // is neither, so the dialog itself has to make Return work on the focused button.
            form.btnOK->setFocus();
            QTest::keyClick(form.windowHandle(), Qt::Key_Return);
        },
        &accepted);

    EXPECT_TRUE(accepted);
}

TEST(SelectSettings, closingTheWindowIsACancel) {
    // Starts as true so that the expected false must come from the call.
    bool accepted = true;

    Select([](TfrmWizard_SelectSettings& form) { form.close(); }, &accepted);

    EXPECT_FALSE(accepted);
}

TEST(SelectSettings, pictureGroupsAreShownOnlyWhenAsked) {
    // A root with one value group and one picture group, both pointing to parent index 0. The
    // count passed to SelectSettings is the highest index, 2, and not the number of nodes.
    RSettingNode nodes[3] = {{QStringLiteral("Все"), TopLevelParent, {}, {}, {}, {}, {}},
                             {QStringLiteral("Значения"), 0, {}, {}, Purposes({5}), {}, {}},
                             {QStringLiteral("Картинки"), 0, {}, {}, {}, {}, TPictureKindSet().set(0)}};
    for (bool show : {true, false}) {
        SCOPED_TRACE(show);
        // Starts at a value no tree can have, so an answer that never ran would be noticed.
        int childCount = -1;
        AnswerModal<TfrmWizard_SelectSettings>([&](TfrmWizard_SelectSettings& form) {
            childCount = form.TVSettings->topLevelItem(0)->childCount();
            form.btnOK->click();
        });
        TSettingsSelection result;

        ASSERT_TRUE(SelectSettings(nodes, 2, show, result));

        EXPECT_EQ(childCount, show ? 2 : 1);
        // A hidden picture group adds nothing to the result, yet AllSelected stays true because it
        // covers just the groups that are shown.
        EXPECT_EQ(result.PictureKinds.test(0), show);
        EXPECT_TRUE(result.AllSelected);
        EXPECT_EQ(result.ValuePurposes, Purposes({5}));
    }
}

} // namespace
