#pragma once
// The string grid's in-place editor: a line edit whose length limit never cuts or resets the text it
// holds, so caret, selection and undo behave as in any line edit.

#include <QLineEdit>

class TInplaceEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit TInplaceEdit(QWidget* Parent);

    // 0 for none. The user cannot type past the limit; a longer text the program put in shows whole and
    // cannot grow until the user brings it within the limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int Value);

    // The program's text for the editor: replaces what the user typed, as setText does.
    void LoadText(const QString& Text);

private:
    int RoomFor(const QString& Text) const;
    void ApplyRoom(int Room);
    void UserEdited();

    int FMaxLength = 0;
};
