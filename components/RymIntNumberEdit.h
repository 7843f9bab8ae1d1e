#pragma once
// The number edit for whole 32-bit numbers: its value, bounds and step size.

#include "components/RymCustomNumberEdit.h"

#include <optional>

class TRymIntNumberEdit final : public TRymCustomNumberEdit {
    Q_OBJECT

public:
    explicit TRymIntNumberEdit(QWidget* parent = nullptr);

    // Raises EConvertError when the text is not an integer, which only the program can cause.
    int Value() const;
    // Clamps into MinValue..MaxValue when MaxValue > MinValue; raises no OnChange.
    void SetValue(int value);

    int IntDecimals() const { return FIntDecimals; }
    void SetIntDecimals(int value) { FIntDecimals = value; }
    int MaxValue() const { return FMaxValue; }
    void SetMaxValue(int value) { FMaxValue = value; }
    int MinValue() const { return FMinValue; }
    void SetMinValue(int value) { FMinValue = value; }
    int Increment() const { return FIncrement; }
    void SetIncrement(int value) { FIncrement = value; }

protected:
    bool CheckNumberFormat(int length, int separatorPosition, int integerDigits,
                           int fractionDigits) const override;
    bool CheckBounds(bool force) const override;
    void StepUp() override;
    void StepDown() override;

private:
    std::optional<int> ParsedText() const;

    int FIntDecimals = 10;
    int FMaxValue = 0;
    int FMinValue = 0;
    int FIncrement = 1;
};
