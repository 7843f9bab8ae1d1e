#include "platform/StringGridInplaceEdit.h"

#include "platform/ExceptionDisplay.h"

#include <algorithm>

namespace {

// QLineEdit's own default: no practical limit.
constexpr int Unlimited = 32767;

} // namespace

TInplaceEdit::TInplaceEdit(QWidget* Parent) : QLineEdit(Parent) {
    setFrame(false);
    connect(this, &QLineEdit::textEdited, this, [this] { Guarded([&] { UserEdited(); }); });
}

void TInplaceEdit::SetMaxLength(int Value) {
    FMaxLength = std::max(Value, 0);
    ApplyRoom(RoomFor(text()));
}

void TInplaceEdit::LoadText(const QString& Text) {
    // The view hands the editor its cell after every edit too: the same text changes nothing.
    if (text() == Text)
        return;
    // The text is replaced anyway: the room may cut the old one first, so that the new one stays whole.
    setMaxLength(RoomFor(Text));
    setText(Text);
}

int TInplaceEdit::RoomFor(const QString& Text) const {
    return FMaxLength > 0 ? std::max(FMaxLength, static_cast<int>(Text.size())) : Unlimited;
}

// Qt's maximum length is the room; setting it puts the whole text back, resetting caret, selection and
// undo, so it is set only when the room really changes and caret and selection are put back.
void TInplaceEdit::ApplyRoom(int Room) {
    if (maxLength() == Room)
        return;
    const int caret = cursorPosition();
    const int selectedFrom = selectionStart();
    const int selected = selectionLength();
    setMaxLength(Room);
    if (selectedFrom < 0)
        setCursorPosition(caret);
    else if (caret == selectedFrom)
        setSelection(selectedFrom + selected, -selected);
    else
        setSelection(selectedFrom, selected);
}

void TInplaceEdit::UserEdited() {
    // A text that was longer than the limit keeps its room until the user brings it within the limit.
    if (FMaxLength > 0 && text().size() <= FMaxLength)
        ApplyRoom(FMaxLength);
}
