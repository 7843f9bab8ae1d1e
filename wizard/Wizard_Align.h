#pragma once
// Edge alignment of child controls: top-aligned controls stack down from the parent's top edge at
// their own height and full width, a client-aligned control fills what is left.

#include <QLayout>
#include <QList>

class QWidget;

enum class TAlign { alTop, alClient };

// Places Control in its parent with the alignment, after the controls already aligned there.
void AlignControl(QWidget* Control, TAlign Align);

class TAlignLayout final : public QLayout {
    Q_OBJECT
public:
    explicit TAlignLayout(QWidget* Parent);
    ~TAlignLayout() override;

    void AddControl(QWidget* Control, TAlign Align);

    void addItem(QLayoutItem* Item) override;
    int count() const override;
    QLayoutItem* itemAt(int Index) const override;
    QLayoutItem* takeAt(int Index) override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& Rect) override;

private:
    struct TAlignedItem {
        QLayoutItem* Item;
        TAlign Align;
    };
    QList<TAlignedItem> FItems;
};
