/*
 * Presents a simulated register as an automation object and gives tests direct access to its
 * insides. A client resolves a name in GetIDsOfNames and then enters Invoke, which checks the kind
 * of access, waits out the latency, counts and logs the access, lets a planned fault take over,
 * and otherwise passes it to the device. The other methods work on the same state without being
 * counted or delayed. The access count and the log are cleared together, so fault positions count
 * from the point where the log starts.
 */
#include "emulator/SimulatedRegister.h"

#include "emulator/RegisterCallLog.h"
#include "emulator/RegisterDevice.h"
#include "emulator/RegisterFaults.h"
#include "emulator/RegisterMembers.h"
#include "emulator/RegisterModels.h"
#include "emulator/RegisterStateFile.h"
#include "platform/Exception.h"

#include <thread>

namespace {

void Wait(std::chrono::nanoseconds duration) {
    // Short waits spin: sleeping overshoots them by far more than they last.
    if (duration >= std::chrono::microseconds(200)) {
        std::this_thread::sleep_for(duration);
        return;
    }
    // A monotonic clock, so a change of the system time cannot stretch or cut the wait.
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
    }
}

// With a null excepInfo the code and text are lost and the caller sees just DISP_E_EXCEPTION.
HRESULT Raise(EXCEPINFO* excepInfo, int code, const QString& description) {
    if (excepInfo) {
        excepInfo->scode = code;
        SetExceptionText(excepInfo, description.toStdU16String());
    }
    return DISP_E_EXCEPTION;
}

} // namespace

struct SimulatedRegister::State {
    explicit State(RegisterSettings settings) : Device(std::move(settings)) {}

    RegisterDevice Device;
    RegisterCallLog Log;
    RegisterFaults Faults;
    int Accesses = 0; // since the last ClearCallLog
    std::chrono::nanoseconds Latency{0};
};

SimulatedRegister::SimulatedRegister(RegisterSettings settings)
    : FState(std::make_unique<State>(std::move(settings))) {}

// Defined here, where State is complete; unique_ptr cannot delete an incomplete type.
SimulatedRegister::~SimulatedRegister() = default;

std::vector<int> SimulatedRegister::KnownModels() {
    // The :: picks the free function; without it the method would call itself.
    return ::KnownModels();
}

ComPtr<SimulatedRegister> SimulatedRegister::Create(int model) {
    return ComPtr<SimulatedRegister>::Adopt(new SimulatedRegister(FactorySettings(model)));
}

OleVariant SimulatedRegister::AsVariant() {
    return OleVariant(DispatchPtr(this));
}

const std::vector<std::string>& SimulatedRegister::CallLog() const {
    return FState->Log.Lines();
}

// Planned faults stay. After five accesses, a fault planned with position 3 cannot fire until this
// call sets the count back to 0; it then hits the third access that follows.
void SimulatedRegister::ClearCallLog() {
    FState->Log.Clear();
    FState->Accesses = 0;
}

void SimulatedRegister::SetCallLogEnabled(bool enabled) {
    FState->Log.SetEnabled(enabled);
}

void SimulatedRegister::FailMember(const std::string& member, int nth, int code, const QString& description) {
    // Widened char by char, which is enough for the ASCII member names.
    const std::u16string name(member.begin(), member.end());
    const DISPID id = FindMember(name.c_str());
    if (id == DISPID_UNKNOWN)
        throw Exception(QStringLiteral("Нет члена \"%1\"").arg(QString::fromStdString(member)));
    FState->Faults.FailMember(static_cast<Member>(id), nth, code, description);
}

void SimulatedRegister::FailAt(int position, int code, const QString& description) {
    FState->Faults.FailAt(position, code, description);
}

void SimulatedRegister::ClearFaults() {
    FState->Faults.Clear();
}

void SimulatedRegister::SetLatency(std::chrono::nanoseconds perCall) {
    FState->Latency = perCall;
}

void SimulatedRegister::FixClock(const QDateTime& moment) {
    FState->Device.FixClock(moment);
}

int SimulatedRegister::ActiveMode() const {
    return FState->Device.ActiveMode();
}

int SimulatedRegister::Model() const {
    return Settings().Header.Model;
}

const RegisterSettings& SimulatedRegister::Settings() const {
    return FState->Device.Settings();
}

int SimulatedRegister::ValueSupport(int purpose) const {
    // at() throws std::out_of_range for a purpose outside the table, negative ones included, here
    // and in the accessors below.
    return Settings().Values.at(purpose).Support;
}

void SimulatedRegister::SetValueSupport(int purpose, int code) {
    FState->Device.Settings().Values.at(purpose).Support = code;
}

double SimulatedRegister::StoredValue(int purpose) const {
    return Settings().Values.at(purpose).Value;
}

void SimulatedRegister::SetStoredValue(int purpose, double value) {
    // Written straight to the table: Support, ReadOnly and Range are not consulted, so a test can
    // plant any value.
    FState->Device.Settings().Values.at(purpose).Value = value;
}

int SimulatedRegister::CaptionSupport(int purpose) const {
    return Settings().Captions.at(purpose).Support;
}

void SimulatedRegister::SetCaptionSupport(int purpose, int code) {
    FState->Device.Settings().Captions.at(purpose).Support = code;
}

WideString SimulatedRegister::StoredCaption(int purpose) const {
    return Settings().Captions.at(purpose).Text;
}

void SimulatedRegister::SetStoredCaption(int purpose, const WideString& text) {
    FState->Device.Settings().Captions.at(purpose).Text = text;
}

int SimulatedRegister::MaxCaptionLength(int purpose) const {
    return Settings().Captions.at(purpose).MaxLength;
}

void SimulatedRegister::SetMaxCaptionLength(int purpose, int length) {
    FState->Device.Settings().Captions.at(purpose).MaxLength = length;
}

bool SimulatedRegister::IsReadOnly(int purpose, bool caption) const {
    return caption ? Settings().Captions.at(purpose).ReadOnly : Settings().Values.at(purpose).ReadOnly;
}

void SimulatedRegister::SetReadOnly(int purpose, bool caption, bool readOnly) {
    RegisterSettings& s = FState->Device.Settings();
    (caption ? s.Captions.at(purpose).ReadOnly : s.Values.at(purpose).ReadOnly) = readOnly;
}

const std::vector<std::vector<WideString>>& SimulatedRegister::Pictures() const {
    return Settings().Pictures;
}

void SimulatedRegister::SetPictures(std::vector<std::vector<WideString>> pictures) {
    FState->Device.Settings().Pictures = std::move(pictures);
}

void SimulatedRegister::SetPicturesSupported(bool supported) {
    FState->Device.Settings().PicturesSupported = supported;
}

bool SimulatedRegister::IsShiftOpen() const {
    return Settings().ShiftOpen;
}

void SimulatedRegister::SetShiftOpen(bool open) {
    FState->Device.Settings().ShiftOpen = open;
}

void SimulatedRegister::SaveState(const QString& fileName) const {
    SaveRegisterState(Settings(), fileName);
}

ComPtr<SimulatedRegister> SimulatedRegister::LoadState(const QString& fileName) {
    // Begins with no planned faults, no latency and a count of 0, as the file holds the settings
    // alone.
    return ComPtr<SimulatedRegister>::Adopt(new SimulatedRegister(LoadRegisterState(fileName)));
}

HRESULT SimulatedRegister::GetIDsOfNames(const GUID&, const char16_t* const* names, unsigned count, LCID,
                                         DISPID* ids) {
    if (count == 0)
        return S_OK;
    if (!names || !ids)
        return DISP_E_UNKNOWNNAME;
    HRESULT status = S_OK;
    // Only the member itself has a name here: the register's members take no named arguments.
    for (unsigned i = 0; i < count; ++i) {
        // An unknown name does not end the loop, so each slot of ids is filled.
        ids[i] = i == 0 ? FindMember(names[0]) : DISPID_UNKNOWN;
        if (ids[i] == DISPID_UNKNOWN)
            status = DISP_E_UNKNOWNNAME;
    }
    return status;
}

HRESULT SimulatedRegister::Invoke(DISPID id, const GUID&, LCID, std::uint16_t flags, DISPPARAMS* params,
                                  OleVariant* result, EXCEPINFO* excepInfo, unsigned* argErr) {
    const MemberInfo* info = MemberById(id);
    if (!info)
        return DISP_E_MEMBERNOTFOUND;
    const unsigned argCount = params ? params->cArgs : 0;
    Access access;
    if (info->Kind == MemberKind::Method) {
        // Late-bound clients may send DISPATCH_METHOD and DISPATCH_PROPERTYGET together when they
        // cannot tell a method from a property. The member's kind settles it: the same flags call
        // GetValue but read Value.
        if (!(flags & DISPATCH_METHOD))
            return DISP_E_MEMBERNOTFOUND;
        access = Access::Call;
    } else if (flags & DISPATCH_PROPERTYPUT) {
        if (info->Kind == MemberKind::ReadOnlyProperty)
            return DISP_E_MEMBERNOTFOUND;
        if (argCount != 1)
            return DISP_E_BADPARAMCOUNT;
        access = Access::Put;
    } else if (flags & DISPATCH_PROPERTYGET) {
        access = Access::Get;
    } else {
        return DISP_E_MEMBERNOTFOUND;
    }
    if (access != Access::Put && argCount != 0)
        return DISP_E_BADPARAMCOUNT;

    // Accesses refused above leave no trace: they are not delayed, counted or logged, and they use
    // up no planned fault.
    State& s = *FState;
    if (s.Latency.count() > 0)
        Wait(s.Latency);
    // Counted before the fault lookup, so the first access is position 1, and an access that then
    // fails keeps its position.
    ++s.Accesses;
    // Points into the caller's params. The argument count test above has made sure that params is
    // not null and holds exactly one argument.
    const OleVariant* argument = access == Access::Put ? &Argument(*params, 0) : nullptr;
    s.Log.Record(info->Id, access, argument);

    OleVariant ignored;
    // The caller may pass a null result; the answer then goes to a local and is dropped.
    OleVariant& answer = result ? *result : ignored;
    try {
        if (!s.Faults.Empty())
            if (const auto fault = s.Faults.Take(info->Id, s.Accesses)) {
                // A property access has no result code to return, so its fault becomes an
                // exception. A method reports failure in its return value, while Invoke itself
                // succeeds.
                if (access != Access::Call)
                    return Raise(excepInfo, fault->Code, fault->Description);
                answer = s.Device.Fail(fault->Code, fault->Description);
                return S_OK;
            }
        switch (access) {
        case Access::Get:
            answer = s.Device.Get(info->Id);
            break;
        case Access::Put:
            s.Device.Put(info->Id, *argument);
            break;
        case Access::Call:
            answer = s.Device.Call(info->Id);
            break;
        }
    } catch (const EVariantError&) {
        // A put has a single argument, so the index of the offending one is 0.
        if (argErr)
            *argErr = 0;
        return DISP_E_TYPEMISMATCH;
    } catch (const std::exception& error) {
        // C++ exceptions must not cross a COM boundary, so these become DISP_E_EXCEPTION with the
        // message as its text.
        return Raise(excepInfo, 0, QString::fromUtf8(error.what()));
    }
    return S_OK;
}
