/*
 * The grid behind FGrid is the source of the editor's text and the line options: createEditor
 * announces each new editor to it through EditorCreated, setEditorData reads the cell from it, and
 * both painting and editor geometry ask it which lines are on.
 */
#pragma once
// Paints a string grid's cells the framework's way and creates its in-place editor.

#include <QStyledItemDelegate>

class TStringGrid;

class TStringGridDelegate final : public QStyledItemDelegate {
public:
    explicit TStringGridDelegate(TStringGrid* Grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    // Also the QObject parent, which deletes this delegate.
    TStringGrid* FGrid;
};
