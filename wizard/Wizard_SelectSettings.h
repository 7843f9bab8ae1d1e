#pragma once
// The groups of exportable settings and the dialog in which the operator picks the groups to export.

#include <QDialog>
#include <QIcon>
#include <QString>
#include <QStyledItemDelegate>
#include <array>
#include <bitset>
#include <cstdint>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

using TPurposeSet = std::bitset<256>;
using TExtCaptionPurposeSet = std::bitset<48>;
using TExtValuePurposeSet = std::bitset<96>;
using TPictureKindSet = std::bitset<8>;

inline constexpr std::uint8_t TopLevelParent = 255;
inline constexpr int StatusPictureKind = 0;

// One group of settings: a node of the tree and the purposes it stands for. Purposes from 256 up are
// kept as their offset from 256 in the Ext sets.
struct RSettingNode final {
    QString NodeText;
    std::uint8_t ParentIndex = TopLevelParent;
    TPurposeSet CaptionPurposes;
    TExtCaptionPurposeSet ExtCaptionPurposes;
    TPurposeSet ValuePurposes;
    TExtValuePurposeSet ExtValuePurposes;
    TPictureKindSet PictureKinds;
};

// What the operator chose: the union of the checked groups, and whether every node stayed checked
// (which the export takes as "everything the register has").
struct TSettingsSelection final {
    TPurposeSet CaptionPurposes;
    TExtCaptionPurposeSet ExtCaptionPurposes;
    TPurposeSet ValuePurposes;
    TExtValuePurposeSet ExtValuePurposes;
    TPictureKindSet PictureKinds;
    bool AllSelected = false;
};

// The state index of a node, which is also the index of its image in the state image list.
enum TNodeState : int { nsNone = 0, nsChecked = 1, nsUnchecked = 2, nsPartlyChecked = 3, nsLocked = 4 };
using TNodeStateSet = std::bitset<5>;

// A parent's state from the distinct states of its children.
TNodeState StateFromChildren(TNodeStateSet ChildStates);

class TfrmWizard_SelectSettings;

// Reports presses on a node's state image: the tree's own hit test happens in the delegate, before
// the view changes the selection.
class TStateImageDelegate final : public QStyledItemDelegate {
public:
    explicit TStateImageDelegate(TfrmWizard_SelectSettings& Form);

protected:
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

private:
    TfrmWizard_SelectSettings& FForm;
};

class TfrmWizard_SelectSettings final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWizard_SelectSettings(QWidget* parent = nullptr);

    QTreeWidget* TVSettings;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    // Images of states 0 to 3; state 0 is never shown.
    std::array<QIcon, 4> tvStateImages;

    // A node made from the record at RecordIndex, in state 1.
    QTreeWidgetItem* AddNode(QTreeWidgetItem* Parent, const QString& Text, int RecordIndex);
    static TNodeState NodeState(const QTreeWidgetItem* Node);
    void SetNodeState(QTreeWidgetItem* Node, TNodeState State);
    static int NodeRecordIndex(const QTreeWidgetItem* Node);

    void UpdateParentStates(QTreeWidgetItem* Node);
    void SetSubtreeState(TNodeState State, QTreeWidgetItem* Node);
    void ToggleNode(QTreeWidgetItem* Node);
    void UpdateOKButton();

    void FormShow();
    void TVSettingsKeyDown(const QKeyEvent& Key);
    void TVSettingsMouseDown(Qt::MouseButton Button, QTreeWidgetItem* StateIconHit);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows the records from 0 to HighIndex as a tree (groups of status pictures only when
// ShowPictureGroups); on "OK" fills Result and returns true, otherwise leaves Result alone.
bool SelectSettings(const RSettingNode* Nodes, int HighIndex, bool ShowPictureGroups,
                    TSettingsSelection& Result);
