#pragma once
// The message box's button sets and icons, chosen by the bits of its flags.

#include <QString>
#include <QStyle>

#include <optional>
#include <vector>

// One button of a set.
struct TRButton final {
    QString Caption;
    int ModalResult;
    bool Default;
    bool Cancel;
};

struct TRButtonSet final {
    std::vector<TRButton> Buttons; // left to right
    int CancelResult;              // what a close without a button answers
};

// Bits 0 to 3; a value outside 0 to 5 gives the MB_OK set.
const TRButtonSet& ButtonSetForFlags(int Flags);
// Bits 4 to 7; a value other than 0x10 to 0x40 gives no icon.
std::optional<QStyle::StandardPixmap> IconForFlags(int Flags);
