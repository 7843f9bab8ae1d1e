/*
 * Maps the low bits of the message box flags to a fixed set of buttons, and the next bits to a
 * standard icon. Both lookups accept any flags: an unknown set falls back to the single OK button,
 * an unknown icon to none.
 */
#include "components/RymMessageBoxButtons.h"

#include "components/RymModalResults.h"

#include <array>

namespace {

// The captions stay above ButtonSets, which copies them while it is being initialized in order of
// definition.
const QString Ok = QStringLiteral("ОК"); // Cyrillic О and К
const QString Cancel = QStringLiteral("Отмена");
const QString Abort = QStringLiteral("Прервать");
const QString Retry = QStringLiteral("Повторить");
const QString Ignore = QStringLiteral("Игнорировать");
const QString Yes = QStringLiteral("Да");
const QString No = QStringLiteral("Нет");

// The position is the flag value, so the order must not change: 4 picks Yes/No, where closing
// without a button answers mrNo.
const std::array<TRButtonSet, 6> ButtonSets{{
    {{{Ok, mrOk, true, true}}, mrOk},
    {{{Ok, mrOk, true, false}, {Cancel, mrCancel, false, true}}, mrCancel},
    {{{Abort, mrAbort, false, false}, {Retry, mrRetry, false, false}, {Ignore, mrIgnore, false, true}},
     mrIgnore},
    {{{Yes, mrYes, true, false}, {No, mrNo, false, false}, {Cancel, mrCancel, false, true}}, mrCancel},
    {{{Yes, mrYes, true, false}, {No, mrNo, false, true}}, mrNo},
    {{{Retry, mrRetry, true, false}, {Cancel, mrCancel, false, true}}, mrCancel},
}};

} // namespace

const TRButtonSet& ButtonSetForFlags(int Flags) {
    // Other flag bits are masked off first: 0x24 leaves 4.
    const auto set = static_cast<std::size_t>(Flags & MB_TYPEMASK);
    return set < ButtonSets.size() ? ButtonSets[set] : ButtonSets[MB_OK];
}

std::optional<QStyle::StandardPixmap> IconForFlags(int Flags) {
    switch (Flags & MB_ICONMASK) {
    case MB_ICONERROR:
        return QStyle::SP_MessageBoxCritical;
    case MB_ICONQUESTION:
        return QStyle::SP_MessageBoxQuestion;
    case MB_ICONWARNING:
        return QStyle::SP_MessageBoxWarning;
    case MB_ICONINFORMATION:
        return QStyle::SP_MessageBoxInformation;
    default:
        return std::nullopt;
    }
}
