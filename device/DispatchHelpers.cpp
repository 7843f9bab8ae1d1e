#include "device/DispatchHelpers.h"

#include "platform/Exception.h"
#include "platform/automation/DispatchCalls.h"
#include "platform/automation/DispatchIdCache.h"

namespace {

QString StatusText(HRESULT Status) {
    return QStringLiteral("0x%1").arg(static_cast<quint32>(Status), 8, 16, QLatin1Char('0'));
}

} // namespace

DISPID GetDispID(IDispatch* Disp, const WideString& Name) {
    DISPID id = DISPID_UNKNOWN;
    const HRESULT status = CachedIdOfName(Disp, Name.c_str(), id);
    if (status != S_OK)
        throw Exception(QStringLiteral("Объект драйвера не поддерживает \"%1\" (%2)")
                            .arg(QString::fromStdU16String(Name), StatusText(status)));
    return id;
}

void GetDispProperty(IDispatch* Disp, DISPID Id, OleVariant& Result) {
    Result.Clear();
    DISPPARAMS noArguments = DispatchArguments(nullptr, 0);
    // A failed get would otherwise pass for an empty text that a later write sends back to the device.
    WideString failureText;
    const HRESULT status = DispatchInvoke(Disp, Id, DISPATCH_PROPERTYGET, noArguments, Result, failureText);
    if (status == S_OK)
        return;
    Result.Clear();
    if (status == DISP_E_EXCEPTION && !failureText.empty())
        throw Exception(QString::fromStdU16String(failureText));
    throw Exception(QStringLiteral("Ошибка чтения свойства драйвера (%1)").arg(StatusText(status)));
}

void GetDispPropertyText(IDispatch* Disp, DISPID Id, AnsiString& Text) {
    OleVariant value;
    GetDispProperty(Disp, Id, value);
    // OLE's conversion: an empty variant gives an empty text, and a non-string value is never taken
    // for a string pointer it does not hold.
    const WideString wide = value.ToString();
    WideToAnsi(wide.data(), static_cast<int>(wide.size()), Text);
}

void WideToAnsi(const char16_t* Wide, int Length, AnsiString& Text) {
    const int size = Length > 0 ? WideCharToAnsi(Wide, Length, nullptr, 0) : 0;
    Text.assign(static_cast<std::size_t>(size), '\0');
    if (size > 0)
        WideCharToAnsi(Wide, Length, Text.data(), size);
}
