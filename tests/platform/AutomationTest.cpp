/*
 * Calls a small object by member name through GetProperty, PutProperty, CallMethod and CallCode.
 * Each name is first turned into an identifier by GetIDsOfNames, then Invoke gets that identifier
 * with a flag for the kind of access and the packed arguments. Error codes from either step reach
 * the test as exceptions. The fixture's variant holds the object, and a counter of living objects
 * shows whether references are balanced.
 */
#include "platform/automation/Automation.h"
#include "platform/Exception.h"

#include <QString>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A two-member object: property "Level" (Int) and method "Add(a, b)"; it counts its own lifetime.
class Counter final : public DispatchBase {
public:
    // Keeps a reference to the caller's counter, which must outlive the object because the
    // destructor writes to it.
    explicit Counter(int& alive) : FAlive(alive) { ++FAlive; }
    ~Counter() override { --FAlive; }

    HRESULT GetIDsOfNames(const GUID&, const char16_t* const* names, unsigned count, LCID,
                          DISPID* ids) override {
        // Only the member name itself is resolved; a request that also carries names of arguments
        // is refused.
        if (count != 1)
            return DISP_E_UNKNOWNNAME;
        const QString name = QString::fromUtf16(names[0]);
        if (name.compare(QLatin1String("level"), Qt::CaseInsensitive) == 0)
            *ids = 1;
        else if (name.compare(QLatin1String("add"), Qt::CaseInsensitive) == 0)
            *ids = 2;
        else if (name.compare(QLatin1String("fail"), Qt::CaseInsensitive) == 0)
            *ids = 3;
        else
            return DISP_E_UNKNOWNNAME;
        return S_OK;
    }

    HRESULT Invoke(DISPID id, const GUID&, LCID, std::uint16_t flags, DISPPARAMS* params, OleVariant* result,
                   EXCEPINFO* info, unsigned*) override {
        // A property put carries its one value as a named argument marked DISPID_PROPERTYPUT. The
        // flags are compared for equality, so a combination of flags matches none of these
        // branches.
        if (id == 1 && flags == DISPATCH_PROPERTYPUT) {
            if (params->cArgs != 1 || params->cNamedArgs != 1 ||
                params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
                return DISP_E_BADPARAMCOUNT;
            // Nothing is converted: a text such as u"x" is a type mismatch and leaves FLevel
            // unchanged.
            if (Argument(*params, 0).Type() != VarType::Int)
                return DISP_E_TYPEMISMATCH;
            FLevel = Argument(*params, 0).ToInt();
            return S_OK;
        }
        if (id == 1 && flags == DISPATCH_PROPERTYGET) {
            *result = OleVariant(FLevel);
            return S_OK;
        }
        if (id == 2 && flags == DISPATCH_METHOD) {
            // Checked before the arguments are indexed, since the subtraction reads both 0 and 1.
            if (params->cArgs != 2)
                return DISP_E_BADPARAMCOUNT;
            // The last argument comes first: a - b shows the order.
            *result = OleVariant(Argument(*params, 1).ToInt() - Argument(*params, 0).ToInt());
            return S_OK;
        }
        // Fails for any kind of access. DISP_E_EXCEPTION tells the caller that the object's own
        // text is in the EXCEPINFO.
        if (id == 3) {
            SetExceptionText(info, u"Нет связи с ККМ");
            return DISP_E_EXCEPTION;
        }
        // Reached when the member exists but not for this kind of access, such as calling Level as
        // a method.
        return DISP_E_MEMBERNOTFOUND;
    }

private:
    int& FAlive;
    int FLevel = 0;
};

class Automation : public ::testing::Test {
protected:
    // Must be declared before Object: members are destroyed in reverse order, and the object's
    // destructor still decrements this counter.
    int Alive = 0;
    // Adopt takes over the reference the new object starts with, so this variant is its only
    // owner.
    OleVariant Object{DispatchPtr::Adopt(new Counter(Alive))};
};

// Add really subtracts: 9 and 2 give 7, while arguments delivered in the wrong order would give
// -7.
TEST_F(Automation, membersAreFoundWithoutRegardToCase) {
    PutProperty(Object, u"LEVEL", OleVariant(5));

    EXPECT_EQ(GetProperty(Object, u"level").ToInt(), 5);
    EXPECT_EQ(CallMethod(Object, u"aDD", {OleVariant(9), OleVariant(2)}).ToInt(), 7);
}

TEST_F(Automation, failuresRaiseAnExceptionNamingTheMember) {
    // Runs the call and returns its error text. The fallback is a QString because all returns of a
    // lambda must deduce the same type.
    const auto messageOf = [&](auto&& call) {
        try {
            call();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString("no exception");
    };

    EXPECT_TRUE(messageOf([&] { GetProperty(Object, u"Missing"); }).contains("Missing"));
    // These cover four sources of failure: an unknown name, a value of the wrong type, too few
    // arguments and a variant that holds no object.
    EXPECT_TRUE(messageOf([&] { PutProperty(Object, u"Level", OleVariant(u"x")); }).contains("Level"));
    EXPECT_TRUE(messageOf([&] { CallMethod(Object, u"Add", {OleVariant(1)}); }).contains("Add"));
    EXPECT_TRUE(messageOf([&] { GetProperty(OleVariant(3), u"Level"); }).contains("Level"));
    // When the object supplies its own text, the message is exactly that text, with no member name
    // added.
    EXPECT_EQ(messageOf([&] { CallCode(Object, u"Fail"); }), QString("Нет связи с ККМ"));
}

TEST_F(Automation, referencesAreReleasedExactlyOnce) {
    {
        OleVariant copy = Object;
        // The moved-from variant is still destroyed at the end of the block and must not release
        // the reference a second time.
        OleVariant moved = std::move(copy);
        EXPECT_EQ(GetProperty(moved, u"Level").ToInt(), 0);
    }
    // One living object here means the temporary holders did not destroy it; zero after Clear
    // means they left no reference behind.
    EXPECT_EQ(Alive, 1);

    Object.Clear();

    EXPECT_EQ(Alive, 0);
}

} // namespace
