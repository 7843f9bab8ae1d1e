/*
 * Late-bound access to COM automation objects held in variants: reads or writes a property, or
 * calls a method, by name. Every public function goes through Invoke, which takes out the
 * IDispatch pointer, turns the name into an id, packs the arguments and makes the call. Any status
 * other than S_OK, from the lookup or the call, becomes an Exception that names the member or
 * carries the failure text.
 */
#include "platform/automation/Automation.h"

#include "platform/Exception.h"
#include "platform/automation/DispatchCalls.h"
#include "platform/automation/DispatchIdCache.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace {

QString NameOf(std::u16string_view member) {
    return QString::fromUtf16(member.data(), static_cast<qsizetype>(member.size()));
}

// Raises EVariantError for a variant of another type before any lookup, so an unset object is
// reported with the member's name.
IDispatch* DispatchOf(const OleVariant& object, std::u16string_view member) {
    if (object.Type() != VarType::Dispatch)
        throw EVariantError(
            QStringLiteral("Обращение к \"%1\": объект драйвера не задан (вариант не содержит IDispatch)")
                .arg(NameOf(member)));
    return object.ToDispatch();
}

[[noreturn]] void RaiseInvokeFailure(HRESULT status, std::u16string_view member,
                                     const WideString& failureText) {
    const QString name = NameOf(member);
    switch (status) {
    case DISP_E_EXCEPTION:
        if (!failureText.empty())
            throw Exception(QString::fromStdU16String(failureText));
        throw Exception(QStringLiteral("Ошибка при обращении к \"%1\"").arg(name));
    case DISP_E_UNKNOWNNAME:
    case DISP_E_MEMBERNOTFOUND:
        throw Exception(QStringLiteral("Объект драйвера не поддерживает \"%1\"").arg(name));
    case DISP_E_TYPEMISMATCH:
        throw Exception(QStringLiteral("Неверный тип аргумента при обращении к \"%1\"").arg(name));
    case DISP_E_BADPARAMCOUNT:
        throw Exception(QStringLiteral("Неверное число аргументов при обращении к \"%1\"").arg(name));
    default:
        // The cast keeps the 32-bit pattern, padded to eight digits: E_FAIL reads 0x80004005.
        throw Exception(QStringLiteral("Ошибка 0x%1 при обращении к \"%2\"")
                            .arg(static_cast<quint32>(status), 8, 16, QLatin1Char('0'))
                            .arg(name));
    }
}

DISPID IdOf(IDispatch* dispatch, std::u16string_view member) {
    // Member names are short; a zero-terminated copy on the stack keeps the call free of allocations.
    std::array<char16_t, 64> buffer;
    // Declared outside the branch because name may point into it until the lookup is done.
    WideString longName;
    const char16_t* name = buffer.data();
    // Strictly less leaves a slot for the terminator: 63 characters fit the buffer, 64 go to
    // longName.
    if (member.size() < buffer.size()) {
        std::copy(member.begin(), member.end(), buffer.begin());
        buffer[member.size()] = u'\0';
    } else {
        longName = WideString(member);
        name = longName.c_str();
    }
    DISPID id = DISPID_UNKNOWN;
    const HRESULT status = CachedIdOfName(dispatch, name, id);
    if (status != S_OK)
        RaiseInvokeFailure(status, member, {});
    return id;
}

OleVariant Invoke(const OleVariant& object, std::u16string_view member, std::uint16_t flags, OleVariant* args,
                  unsigned count, bool namedPut) {
    IDispatch* dispatch = DispatchOf(object, member);
    const DISPID id = IdOf(dispatch, member);
    // A property put passes its value as a named argument with this id; DISPPARAMS holds a pointer
    // to the id, so it must live until the call returns.
    DISPID putId = DISPID_PROPERTYPUT;
    DISPPARAMS params = DispatchArguments(args, count, namedPut ? &putId : nullptr, namedPut ? 1u : 0u);
    OleVariant result;
    WideString failureText;
    const HRESULT status = DispatchInvoke(dispatch, id, flags, params, result, failureText);
    if (status != S_OK)
        RaiseInvokeFailure(status, member, failureText);
    return result;
}

} // namespace

OleVariant GetProperty(const OleVariant& object, std::u16string_view member) {
    return Invoke(object, member, DISPATCH_PROPERTYGET, nullptr, 0, false);
}

void PutProperty(const OleVariant& object, std::u16string_view member, const OleVariant& value) {
    // Invoke takes writable arguments, so the caller's const value is copied first.
    OleVariant arg = value;
    Invoke(object, member, DISPATCH_PROPERTYPUT, &arg, 1, true);
}

OleVariant CallMethod(const OleVariant& object, std::u16string_view member,
                      std::initializer_list<OleVariant> args) {
    // COM passes the last argument first.
    std::vector<OleVariant> reversed(std::rbegin(args), std::rend(args));
    // Empty args give a count of 0, where data() may be null, as in GetProperty.
    return Invoke(object, member, DISPATCH_METHOD, reversed.data(), static_cast<unsigned>(reversed.size()),
                  false);
}

std::int32_t CallCode(const OleVariant& object, std::u16string_view member) {
    return Invoke(object, member, DISPATCH_METHOD, nullptr, 0, false).ToInt();
}
