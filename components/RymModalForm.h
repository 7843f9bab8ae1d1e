#pragma once
// The base of forms that are modal while shown without running a modal loop, in the common font.

#include <QDialog>
#include <QPointer>

// While visible it blocks input to the application's other windows and the caller keeps running;
// when it goes, the window that was active before is activated again.
class TRymModalForm : public QDialog {
    Q_OBJECT

public:
    explicit TRymModalForm(QWidget* Owner = nullptr);
    ~TRymModalForm() override;

    void setVisible(bool Visible) override;

protected:
    // Fits the form to the common font. The constructor runs it on the empty form; a descendant runs
    // it again once it has built its controls at their design metrics and font.
    void ScaleDesignToModalFont();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QPointer<QWidget> FPrevActiveWindow;
};
