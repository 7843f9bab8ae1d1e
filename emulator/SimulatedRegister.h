#pragma once
// A simulated register of the VirovoriZededa family behind the automation layer. It stands where the
// real driver object stands and answers every member the wizard uses, with the driver's result codes.
// Its test face: a call log of every member access, fault injection, latency, and a state file.

#include "emulator/RegisterSettings.h"
#include "platform/automation/OleVariant.h"

#include <QDateTime>
#include <QString>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

class SimulatedRegister final : public DispatchBase {
public:
    // Models with different support: 101 (8-character password), 102 (the default, no password limit),
    // 104 (4-character password, no status pictures, and while its shift is open -3905 on cliche line
    // 10 and line spacing refused).
    static constexpr int DefaultModel = 102;
    static std::vector<int> KnownModels();

    // A new register with the model's factory settings; raises Exception for an unknown model.
    static ComPtr<SimulatedRegister> Create(int model = DefaultModel);

    // A variant holding this register's dispatch interface (one new reference).
    OleVariant AsVariant();

    // --- Test face -----------------------------------------------------------------------------
    // One line per member access, in order: "ValuePurpose=198" (put), "GetValue()" (call),
    // "Value" (get). Put values: integers in decimal, doubles in shortest form, booleans as
    // true/false, strings in double quotes (UTF-8).
    const std::vector<std::string>& CallLog() const;
    void ClearCallLog();
    // Off, accesses are not recorded (positions for FailAt are still counted); on by default.
    void SetCallLogEnabled(bool enabled);
    // The nth access (1-based, counted from now) of the member fails: a method returns code and sets
    // ResultCode and ResultDescription; a property access fails with DISP_E_EXCEPTION carrying text.
    // Raises Exception for a name that is no member.
    void FailMember(const std::string& member, int nth, int code, const QString& description);
    // The access at this 1-based position of the call log (counted from the last ClearCallLog) fails.
    void FailAt(int position, int code, const QString& description);
    void ClearFaults();
    // Every member access takes at least this long; zero (the default) costs nothing.
    void SetLatency(std::chrono::nanoseconds perCall);
    // Day, Month, Year, Hour, Minute and Second come from this moment instead of the clock.
    void FixClock(const QDateTime& moment);
    // The mode the last SetMode entered (0 after ResetMode).
    int ActiveMode() const;

    // --- The register's settings (what a real register would hold) ----------------------------
    // Purposes outside 0..346 (values) and 0..302 (captions) raise std::out_of_range.
    int Model() const;
    const RegisterSettings& Settings() const;
    // Code answered for a value purpose: 0 when supported, else the "not available" code.
    int ValueSupport(int purpose) const;
    void SetValueSupport(int purpose, int code);
    double StoredValue(int purpose) const;
    void SetStoredValue(int purpose, double value);
    int CaptionSupport(int purpose) const;
    void SetCaptionSupport(int purpose, int code);
    WideString StoredCaption(int purpose) const;
    void SetStoredCaption(int purpose, const WideString& text);
    int MaxCaptionLength(int purpose) const;
    void SetMaxCaptionLength(int purpose, int length);
    bool IsReadOnly(int purpose, bool caption) const;
    void SetReadOnly(int purpose, bool caption, bool readOnly);
    // Status pictures, each a list of record texts.
    const std::vector<std::vector<WideString>>& Pictures() const;
    void SetPictures(std::vector<std::vector<WideString>> pictures);
    void SetPicturesSupported(bool supported);
    // While the shift is open, some models refuse some settings; a new register's shift is closed.
    bool IsShiftOpen() const;
    void SetShiftOpen(bool open);

    // State file (JSON). Save writes atomically (temporary file, then rename); Load raises an
    // Exception naming the file when it cannot be read or parsed, and never writes the file.
    void SaveState(const QString& fileName) const;
    static ComPtr<SimulatedRegister> LoadState(const QString& fileName);

    // IDispatch
    HRESULT GetIDsOfNames(const GUID& iid, const char16_t* const* names, unsigned count, LCID locale,
                          DISPID* ids) override;
    HRESULT Invoke(DISPID id, const GUID& iid, LCID locale, std::uint16_t flags, DISPPARAMS* params,
                   OleVariant* result, EXCEPINFO* excepInfo, unsigned* argErr) override;

private:
    explicit SimulatedRegister(RegisterSettings settings);
    ~SimulatedRegister() override;

    struct State;
    std::unique_ptr<State> FState;
};
