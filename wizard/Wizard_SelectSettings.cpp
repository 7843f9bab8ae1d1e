/*
 * Lets the user pick settings from a tree of check marks and merges the purposes of the ticked
 * ones into one selection. SelectSettings turns a flat array of records into nodes, runs the
 * dialog modally and, once it is accepted, walks the tree to collect the result. A click on a
 * node's image, caught by the delegate, and the Space key, caught by the event filter, both end in
 * ToggleNode followed by UpdateOKButton. ToggleNode pushes the new state down the subtree and then
 * recomputes the ancestors from their children. Each node carries its state and the index of its
 * record as item data, so the tree itself is the only store of the choice.
 */
#include "wizard/Wizard_SelectSettings.h"

#include "platform/DesignFont.h"
#include "platform/ExceptionDisplay.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <functional>
#include <vector>

namespace {

constexpr int StateRole = Qt::UserRole;
constexpr int RecordRole = Qt::UserRole + 1;
constexpr int StateImageSize = 16;

// A null tick draws the empty box; otherwise the tick is drawn in the given colour.
QIcon StateImage(const QColor* tick) {
    QPixmap pixmap(StateImageSize, StateImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::white);
    painter.drawRect(2, 2, 12, 12);
    if (tick) {
        QPen pen(*tick, 2);
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        const QPoint stroke[] = {{5, 8}, {7, 10}, {11, 5}};
        painter.drawPolyline(stroke, 3);
    }
    // The painter has to let go of the pixmap before the icon takes copies of it.
    painter.end();
    // Without a Selected pixmap the style tints the image of the selected node.
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Selected);
    return icon;
}

// Visits a node before its children. The callback cannot stop the descent: returning early from it
// skips that node only, and its children are still visited.
void VisitDepthFirst(QTreeWidgetItem* node, const std::function<void(QTreeWidgetItem*)>& visit) {
    visit(node);
    for (int i = 0; i < node->childCount(); ++i)
        VisitDepthFirst(node->child(i), visit);
}

} // namespace

// Locked children have no say unless there are no others: checked with locked gives checked,
// locked alone gives locked, and checked with unchecked gives partly checked. A partly checked
// child makes the parent partly checked too. The test for no children must come first, because an
// empty set would also pass the test for locked ones only.
TNodeState StateFromChildren(TNodeStateSet ChildStates) {
    TNodeStateSet withoutLocked = ChildStates;
    withoutLocked.reset(nsLocked);
    if (ChildStates.none())
        return nsUnchecked;
    if (withoutLocked.none())
        return nsLocked;
    if (withoutLocked == TNodeStateSet().set(nsUnchecked))
        return nsUnchecked;
    if (withoutLocked == TNodeStateSet().set(nsChecked))
        return nsChecked;
    return nsPartlyChecked;
}

TStateImageDelegate::TStateImageDelegate(TfrmWizard_SelectSettings& Form)
    : QStyledItemDelegate(Form.TVSettings), FForm(Form) {}

bool TStateImageDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                      const QStyleOptionViewItem& option, const QModelIndex& index) {
    const bool doubleClick = event->type() == QEvent::MouseButtonDblClick;
    if (event->type() == QEvent::MouseButtonPress || doubleClick) {
        // The option as passed in does not yet describe this item. initStyleOption adds its icon
        // and text, which the style needs to work out where the image lies.
        QStyleOptionViewItem itemOption = option;
        initStyleOption(&itemOption, index);
        const QWidget* view = option.widget;
        const QRect stateImage =
            view->style()->subElementRect(QStyle::SE_ItemViewItemDecoration, &itemOption, view);
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (stateImage.contains(mouse->position().toPoint())) {
            FForm.TVSettingsMouseDown(mouse->button(), FForm.TVSettings->itemFromIndex(index));
            // A quick second click toggles again, as a second press; it must not also fold the node.
            return doubleClick;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

// These flags leave a title bar without a system menu or close button.
TfrmWizard_SelectSettings::TfrmWizard_SelectSettings(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      TVSettings(new QTreeWidget(this)), btnOK(new QPushButton(QStringLiteral("OK"), this)),
      btnCancel(new QPushButton(QStringLiteral("Отмена"), this)) {
    setObjectName(QStringLiteral("frmWizard_SelectSettings"));
    setWindowTitle(QStringLiteral("Выбор настроек"));
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));
    setFixedSize(357, 343);

    const QColor black(Qt::black);
    const QColor grey(128, 128, 128);
    // SetNodeState uses the state's number as the position here, so the order must follow
    // TNodeState. The first entry is a filler: a state numbered 0 gets no icon.
    tvStateImages = {StateImage(nullptr), StateImage(&black), StateImage(nullptr), StateImage(&grey)};

    TVSettings->setObjectName(QStringLiteral("TVSettings"));
    TVSettings->setGeometry(4, 4, 349, 301);
    TVSettings->setIndentation(19);
    TVSettings->setHeaderHidden(true);
    TVSettings->setColumnCount(1);
    TVSettings->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TVSettings->setIconSize(QSize(StateImageSize, StateImageSize));
    // The view does not take ownership of a delegate; this one is freed with the tree because its
    // constructor passes the tree as its parent.
    TVSettings->setItemDelegate(new TStateImageDelegate(*this));
    TVSettings->installEventFilter(this);

    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(184, 312, 80, 25);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(276, 312, 80, 25);
    // Neither button is the default: Enter in the tree must not close the dialog.
    for (QPushButton* button : {btnOK, btnCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(btnOK, &QPushButton::clicked, this, [this] { Guarded([&] { accept(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Guarded([&] { reject(); }); });

    setTabOrder(TVSettings, btnOK);
    setTabOrder(btnOK, btnCancel);
}

// A null Parent makes a top-level node. Ancestors need no update here, since every node starts
// checked and a parent of checked children is checked as well. RecordIndex leads SelectSettings
// back to the caller's record.
QTreeWidgetItem* TfrmWizard_SelectSettings::AddNode(QTreeWidgetItem* Parent, const QString& Text,
                                                    int RecordIndex) {
    auto* node = Parent ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem(TVSettings);
    node->setText(0, Text);
    node->setData(0, RecordRole, RecordIndex);
    SetNodeState(node, nsChecked);
    return node;
}

TNodeState TfrmWizard_SelectSettings::NodeState(const QTreeWidgetItem* Node) {
    return static_cast<TNodeState>(Node->data(0, StateRole).toInt());
}

// State and icon change together here; setting the role elsewhere would leave the image showing
// the old state.
void TfrmWizard_SelectSettings::SetNodeState(QTreeWidgetItem* Node, TNodeState State) {
    Node->setData(0, StateRole, static_cast<int>(State));
    const auto image = static_cast<std::size_t>(State);
    Node->setIcon(0, image > 0 && image < tvStateImages.size() ? tvStateImages[image] : QIcon());
}

int TfrmWizard_SelectSettings::NodeRecordIndex(const QTreeWidgetItem* Node) {
    return Node->data(0, RecordRole).toInt();
}

// Works from Node upwards, so each level sees the state just computed below it. Node must be null,
// which does nothing, or have children: a node without any would come out unchecked.
void TfrmWizard_SelectSettings::UpdateParentStates(QTreeWidgetItem* Node) {
    for (; Node; Node = Node->parent()) {
        TNodeStateSet childStates;
        for (int i = 0; i < Node->childCount(); ++i)
            childStates.set(NodeState(Node->child(i)));
        SetNodeState(Node, StateFromChildren(childStates));
    }
}

void TfrmWizard_SelectSettings::SetSubtreeState(TNodeState State, QTreeWidgetItem* Node) {
    // A locked node keeps its state, but the walk still goes on to its children.
    if (NodeState(Node) != nsLocked)
        SetNodeState(Node, State);
    for (int i = 0; i < Node->childCount(); ++i)
        SetSubtreeState(State, Node->child(i));
}

// A partly checked node is cleared first, so filling it completely takes two toggles. A locked
// node changes nothing, its ancestors included. The recomputing starts at the parent, as the node
// itself has just been set; for a top-level node that parent is null.
void TfrmWizard_SelectSettings::ToggleNode(QTreeWidgetItem* Node) {
    switch (NodeState(Node)) {
    case nsChecked:
    case nsPartlyChecked:
        SetSubtreeState(nsUnchecked, Node);
        break;
    case nsUnchecked:
        SetSubtreeState(nsChecked, Node);
        break;
    default:
        return;
    }
    UpdateParentStates(Node->parent());
}

// A partly checked root is enough to enable OK. With an empty tree OK stays enabled as well, and
// SelectSettings then returns true without filling Result.
void TfrmWizard_SelectSettings::UpdateOKButton() {
    const QTreeWidgetItem* root = TVSettings->topLevelItem(0);
    btnOK->setEnabled(!root || NodeState(root) != nsUnchecked);
}

// Runs at show time and not in the constructor because the nodes are added between the two, and
// both calls depend on them.
void TfrmWizard_SelectSettings::FormShow() {
    TVSettings->expandAll();
    UpdateOKButton();
}

void TfrmWizard_SelectSettings::TVSettingsKeyDown(const QKeyEvent& Key) {
    const bool plain = (Key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    QTreeWidgetItem* selected = TVSettings->currentItem();
    if (Key.key() != Qt::Key_Space || !plain || !selected)
        return;
    ToggleNode(selected);
    UpdateOKButton();
}

void TfrmWizard_SelectSettings::TVSettingsMouseDown(Qt::MouseButton Button, QTreeWidgetItem* StateIconHit) {
    Guarded([&] {
        if (Button != Qt::LeftButton || !StateIconHit)
            return;
        // The press selects the node before the tree would, so that the node toggled is the selected one.
        TVSettings->setCurrentItem(StateIconHit);
        ToggleNode(TVSettings->currentItem());
        UpdateOKButton();
    });
}

void TfrmWizard_SelectSettings::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Guarded([&] {
        // The whole window, frame included, is centred; the frame is known only once the window exists.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(screen->geometry().center());
            move(frame.topLeft());
        }
        FormShow();
    });
}

void TfrmWizard_SelectSettings::keyPressEvent(QKeyEvent* event) {
    Guarded([&] {
        switch (event->key()) {
        case Qt::Key_Escape:
            // No button is the cancel button, so Escape closes nothing.
            event->accept();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Enter presses the focused button, as in the dialogs of the original platform.
            if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
                button->click();
                return;
            }
            // With the focus in the tree, Enter goes on to QDialog, which would click a default
            // button; the constructor made sure there is none.
            break;
        default:
            break;
        }
        QDialog::keyPressEvent(event);
    });
}

// The tree has the focus and would get its keys first, so they are caught here. Space toggles the
// node, but the key is not swallowed: the base class decides the return value.
bool TfrmWizard_SelectSettings::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TVSettings && event->type() == QEvent::KeyPress)
        Guarded([&] { TVSettingsKeyDown(*static_cast<QKeyEvent*>(event)); });
    return QDialog::eventFilter(watched, event);
}

// HighIndex is the last valid index, so 4 means five records and -1 means none. Returns false when
// the dialog is not accepted. Result is assigned only at the very end, so on that way out, and for
// an empty tree, it keeps what the caller had in it.
bool SelectSettings(const RSettingNode* Nodes, int HighIndex, bool ShowPictureGroups,
                    TSettingsSelection& Result) {
    TfrmWizard_SelectSettings form;
    const int count = HighIndex + 1;
    // Holds the node made for each record under the record's own index, so that ParentIndex can be
    // looked up directly. Records left out stay null: if record 2 is skipped, record 3 with
    // ParentIndex 2 finds null and becomes a top-level node.
    std::vector<QTreeWidgetItem*> made(static_cast<std::size_t>(std::max(count, 0)), nullptr);
    for (int i = 0; i < count; ++i) {
        const RSettingNode& record = Nodes[i];
        if (!ShowPictureGroups && record.PictureKinds.test(StatusPictureKind))
            continue;
        // A parent that is not shown (or does not precede its child) leaves the child at the top level.
        QTreeWidgetItem* parent = record.ParentIndex != TopLevelParent && record.ParentIndex < i
                                      ? made[record.ParentIndex]
                                      : nullptr;
        made[static_cast<std::size_t>(i)] = form.AddNode(parent, record.NodeText, i);
    }

    if (form.exec() != QDialog::Accepted)
        return false;
    if (form.TVSettings->topLevelItemCount() == 0)
        return true;

    TSettingsSelection selection;
    selection.AllSelected = true;
    for (int i = 0; i < form.TVSettings->topLevelItemCount(); ++i)
        VisitDepthFirst(form.TVSettings->topLevelItem(i), [&](QTreeWidgetItem* node) {
            // A node that is partly checked, unchecked or locked clears AllSelected and adds
            // nothing itself, yet its children are still visited. For a group with A ticked and B
            // not, AllSelected ends false and only A's purposes are merged.
            if (TfrmWizard_SelectSettings::NodeState(node) != nsChecked) {
                selection.AllSelected = false;
                return;
            }
            // Purposes are taken from leaves alone; those in a group's own record are passed over.
            // A group whose children were all left out of the tree has none here and counts as a
            // leaf.
            if (node->childCount() > 0)
                return;
            const RSettingNode& record = Nodes[TfrmWizard_SelectSettings::NodeRecordIndex(node)];
            selection.CaptionPurposes |= record.CaptionPurposes;
            selection.ExtCaptionPurposes |= record.ExtCaptionPurposes;
            selection.ValuePurposes |= record.ValuePurposes;
            selection.ExtValuePurposes |= record.ExtValuePurposes;
            selection.PictureKinds |= record.PictureKinds;
        });
    Result = selection;
    return true;
}
