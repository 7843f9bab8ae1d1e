#pragma once
// The driver's result codes as the simulated register answers them, with their Russian texts.

#include <QString>

namespace ResultCodes {

inline constexpr int Success = 0;
inline constexpr int InvalidValue = -6;
inline constexpr int NotSupported = -12;
inline constexpr int ReportNotOpen = -16;
inline constexpr int NoMoreItems = -17;
inline constexpr int PictureNotOpen = -18;
inline constexpr int PictureAlreadyOpen = -19;
inline constexpr int ShiftOpen = -3837;
inline constexpr int WrongTable = -3839;
inline constexpr int WrongRow = -3840;
inline constexpr int WrongField = -3841;
inline constexpr int WrongFormat = -3905;
inline constexpr int ReadOnly = -4056;

// The codes by which a register says it has no such setting.
inline constexpr int NotAvailable[] = {InvalidValue, NotSupported, ShiftOpen,
                                       WrongTable,   WrongRow,     WrongField};

// The driver's text for a code; a generic text naming the code for codes it has no text for.
QString Description(int code);

} // namespace ResultCodes
