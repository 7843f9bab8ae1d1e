#pragma once
// A single-line edit that keeps room for its child buttons at the right edge and selects its whole
// text when the keyboard, not the mouse, brings the focus.

#include <QLineEdit>

class TRymCustomButtonEdit : public QLineEdit {
    Q_OBJECT

public:
    // The border of the edit around its client area, where the buttons sit.
    static constexpr int ClientInset = 2;

    explicit TRymCustomButtonEdit(QWidget* parent = nullptr);

    // Places the visible edit buttons right to left at the client's right end and keeps the text
    // out from under them.
    void UpdateButtonLayout();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
