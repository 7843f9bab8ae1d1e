#pragma once
// What a register holds: its header data, its numeric and text settings and its status pictures.

#include "platform/automation/OleVariant.h"

#include <array>
#include <vector>

inline constexpr int ValuePurposeCount = 347;   // 0..346
inline constexpr int CaptionPurposeCount = 303; // 0..302

// The values a numeric setting accepts on write: a closed range, or, when codes is not empty, a list.
struct ValueRange {
    double Min = -1e9;
    double Max = 1e9;
    std::vector<int> Codes;

    bool Accepts(double value) const;
    bool operator==(const ValueRange&) const = default;
};

struct ValueSetting {
    int Support = 0; // 0, or the code answered because the register has no such setting
    double Value = 0;
    bool ReadOnly = false;
    int ShiftOpenSupport = 0; // answered instead of 0 while the shift is open
    ValueRange Range;
    bool operator==(const ValueSetting&) const = default;
};

struct CaptionSetting {
    int Support = 0;
    WideString Text;
    int MaxLength = 0;
    bool ReadOnly = false;
    int ShiftOpenSupport = 0; // answered instead of 0 while the shift is open
    bool operator==(const CaptionSetting&) const = default;
};

struct RegisterHeader {
    int Model = 0;
    WideString Description;
    WideString SerialNumber;
    WideString ROMVersion;
    int Build = 0;
    int CodePage = 1251;
    bool Fiscal = false;
    bool operator==(const RegisterHeader&) const = default;
};

using StatusPicture = std::vector<WideString>;

struct RegisterSettings {
    RegisterHeader Header;
    std::array<ValueSetting, ValuePurposeCount> Values;
    std::array<CaptionSetting, CaptionPurposeCount> Captions;
    bool PicturesSupported = true;
    std::vector<StatusPicture> Pictures;
    bool ShiftOpen = false; // a new register has its shift closed
    bool operator==(const RegisterSettings&) const = default;
};
