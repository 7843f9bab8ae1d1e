/*
 * Counts how often an object is asked for a member's identifier and how often it is invoked, with
 * and without a TDispatchIdCache alive. The cache is never handed to GetProperty: its lifetime
 * alone makes accesses to that object reuse identifiers. It saves lookups only, so each successful
 * access still reaches Invoke.
 */
#include "platform/automation/DispatchIdCache.h"
#include "platform/Exception.h"
#include "platform/automation/Automation.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// One property, "Level", that counts the questions for identifiers and the invokes it gets.
class CountingObject final : public DispatchBase {
public:
    // Counts before the name is compared, so questions about unknown members are included.
    HRESULT GetIDsOfNames(const GUID&, const char16_t* const* names, unsigned, LCID, DISPID* ids) override {
        ++Lookups;
        if (QString::fromUtf16(names[0]).compare(QLatin1String("level"), Qt::CaseInsensitive) != 0)
            return DISP_E_UNKNOWNNAME;
        *ids = 1;
        return S_OK;
    }
    HRESULT Invoke(DISPID, const GUID&, LCID, std::uint16_t, DISPPARAMS*, OleVariant* result, EXCEPINFO*,
                   unsigned*) override {
        ++Invokes;
        // A caller that wants no result may pass null here.
        if (result)
            *result = OleVariant(7);
        return S_OK;
    }

    int Lookups = 0;
    int Invokes = 0;
};

class DispatchIdCacheTest : public ::testing::Test {
protected:
    // Only for looking at the counters; Driver owns the object and keeps it alive. It is declared
    // first because Driver's initialiser uses it.
    CountingObject* Object = new CountingObject;
    OleVariant Driver{DispatchPtr::Adopt(Object)};
};

// The baseline for the other tests: two accesses cost two lookups and two invokes.
TEST_F(DispatchIdCacheTest, withoutACacheEveryAccessAsksForTheIdentifier) {
    GetProperty(Driver, u"Level");
    GetProperty(Driver, u"Level");

    EXPECT_EQ(Object->Lookups, 2);
    EXPECT_EQ(Object->Invokes, 2);
}

// Identifiers are kept by the exact spelling: three uses of "Level" and one of "LEVEL" make two
// lookups and four invokes. The access after the block asks again, which brings the lookups to
// three.
TEST_F(DispatchIdCacheTest, whileACacheLivesEachSpellingIsAskedForOnceAndEveryAccessStillInvokes) {
    {
        const TDispatchIdCache cache(Driver);

        for (int i = 0; i < 3; ++i)
            GetProperty(Driver, u"Level");
        GetProperty(Driver, u"LEVEL");

        EXPECT_EQ(Object->Lookups, 2);
        EXPECT_EQ(Object->Invokes, 4);
    }
    GetProperty(Driver, u"Level");

    EXPECT_EQ(Object->Lookups, 3);
}

// Failed lookups are not remembered: both attempts ask the object, and neither gets as far as
// Invoke.
TEST_F(DispatchIdCacheTest, anUnknownMemberIsAskedForAgainAndFailsEachTime) {
    const TDispatchIdCache cache(Driver);

    EXPECT_THROW(GetProperty(Driver, u"Missing"), Exception);
    EXPECT_THROW(GetProperty(Driver, u"Missing"), Exception);

    EXPECT_EQ(Object->Lookups, 2);
    EXPECT_EQ(Object->Invokes, 0);
}

// The identifier is first asked for while the inner cache lives and is still known after it ends,
// so one lookup serves both accesses.
TEST_F(DispatchIdCacheTest, nestedCachesForOneObjectKeepTheIdentifiersUntilTheOuterEnds) {
    const TDispatchIdCache outer(Driver);
    {
        const TDispatchIdCache inner(Driver);
        GetProperty(Driver, u"Level");
    }

    GetProperty(Driver, u"Level");

    EXPECT_EQ(Object->Lookups, 1);
}

// The cache is built and destroyed within this statement, so both its constructor and destructor
// must cope with a variant that holds a number.
TEST_F(DispatchIdCacheTest, aVariantWithoutAnObjectKeepsNothingAndRaisesNothing) {
    EXPECT_NO_THROW(TDispatchIdCache(OleVariant(5)));
}

} // namespace
