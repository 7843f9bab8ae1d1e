/*
 * Walks through the two picture sequences of the register. Reading selects a picture by
 * properties, then calls BeginReport, GetRecord until the code is not 0, and EndReport. Writing
 * clears the array, then for each picture calls BeginAdd, SetRecord per record and EndAdd, and
 * finishes with ClearOutput. The driver counts pictures from 1 while Pictures() is indexed from 0.
 * Calls out of order must fail with their own codes and leave the stored pictures alone.
 */
#include "tests/emulator/RegisterCalls.h"
#include "tests/support/RegisterFixture.h"

#include <gtest/gtest.h>

namespace {

using Pictures = std::vector<std::vector<WideString>>;

// The records of picture n as an export reads them, and the code that ended them.
struct Report {
    std::vector<WideString> Records;
    int EndCode = 0;
};

Report ReadPicture(const OleVariant& driver, int n) {
    PutProperty(driver, u"PictureNumber", n);
    PutProperty(driver, u"ReportType", 21);
    PutProperty(driver, u"ShowProgress", false);
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function returning void. If
    // no report opens, GetRecord fails at once and the result holds no records.
    EXPECT_EQ(CallCode(driver, u"BeginReport"), 0);
    Report report;
    while (CallCode(driver, u"GetRecord") == 0)
        report.Records.push_back(GetProperty(driver, u"InboundStream").ToString());
    // Must be read before EndReport, whose own code replaces the one that ended the loop. A normal
    // end gives -17 here; other failures end the loop as well, so callers check EndCode.
    report.EndCode = GetProperty(driver, u"ResultCode").ToInt();
    EXPECT_EQ(CallCode(driver, u"EndReport"), 0);
    return report;
}

TEST(RegisterPictures, reportDeliversTwoPicturesOfThreeAndTwoRecordsEachEndingWithNoMoreItems) {
    RegisterFixture f;

    ASSERT_EQ(CallCode(f.Driver(), u"GetStatusPictureArray"), 0);
    // After GetStatusPictureArray this property holds the number of pictures. ReadPicture then
    // uses the same property to select one, so the count has to be read first.
    ASSERT_EQ(GetProperty(f.Driver(), u"PictureNumber").ToInt(), 2);
    const Report first = ReadPicture(f.Driver(), 1);
    const Report second = ReadPicture(f.Driver(), 2);
    EXPECT_EQ(CallCode(f.Driver(), u"ClearOutput"), 0);

    EXPECT_EQ(first.Records, f.Register().Pictures()[0]);
    EXPECT_EQ(first.Records.size(), 3u);
    EXPECT_EQ(first.EndCode, -17);
    EXPECT_EQ(second.Records, f.Register().Pictures()[1]);
    EXPECT_EQ(second.Records.size(), 2u);
    EXPECT_EQ(second.EndCode, -17);
}

TEST(RegisterPictures, endOfRecordsIsDescribed) {
    RegisterFixture f;
    ReadPicture(f.Driver(), 2);

    EXPECT_NE(CallCode(f.Driver(), u"GetRecord"), 0); // no report is open any more
    // ReportType still holds 21 from ReadPicture, so only the picture is chosen again. It has two
    // records: two calls use them up and the third answers -17.
    PutProperty(f.Driver(), u"PictureNumber", 2);
    ASSERT_EQ(CallCode(f.Driver(), u"BeginReport"), 0);
    CallCode(f.Driver(), u"GetRecord");
    CallCode(f.Driver(), u"GetRecord");

    EXPECT_EQ(CallCode(f.Driver(), u"GetRecord"), -17);
    EXPECT_EQ(Text(f.Driver(), u"ResultDescription"), QStringLiteral("Нет больше элементов отчета"));
}

struct BeginReportCase {
    int ReportType;
    int PictureNumber;
    int Code;
};

void PrintTo(const BeginReportCase& c, std::ostream* out) {
    *out << "report type " << c.ReportType << " picture " << c.PictureNumber << " -> " << c.Code;
}

class RegisterBeginReport : public ::testing::TestWithParam<BeginReportCase> {};

TEST_P(RegisterBeginReport, needsThePictureReportAndAnExistingPicture) {
    RegisterFixture f;
    PutProperty(f.Driver(), u"ReportType", GetParam().ReportType);
    PutProperty(f.Driver(), u"PictureNumber", GetParam().PictureNumber);

    EXPECT_EQ(CallCode(f.Driver(), u"BeginReport"), GetParam().Code);
}

// The fixture starts with two pictures, so numbers 1 and 2 open and 0 and 3 give -6. Report type
// 20 is refused even with a valid number.
INSTANTIATE_TEST_SUITE_P(Cases, RegisterBeginReport,
                         ::testing::Values(BeginReportCase{21, 1, 0}, BeginReportCase{21, 2, 0},
                                           BeginReportCase{21, 3, -6}, BeginReportCase{21, 0, -6},
                                           BeginReportCase{20, 1, -6}));

TEST(RegisterPictures, recordsWithoutAnOpenReportFail) {
    RegisterFixture f;

    EXPECT_EQ(CallCode(f.Driver(), u"GetRecord"), -16);
    EXPECT_EQ(CallCode(f.Driver(), u"EndReport"), -16);
}

TEST(RegisterPictures, addSequenceReplacesThePicturesInOrder) {
    RegisterFixture f;
    // The by-reference variant below points at this string instead of holding its own text, so it
    // must outlive SetRecord. The last check makes sure the register did not change it.
    WideString byReference = u"B1";

    // Each finished picture is placed behind those already there, so the old ones have to be
    // cleared first for the new ones to replace them.
    ASSERT_EQ(CallCode(f.Driver(), u"ClearPictureArray"), 0);
    // Set once for both pictures; the second BeginAdd relies on the value still being there.
    PutProperty(f.Driver(), u"RecordType", 3);
    PutProperty(f.Driver(), u"ShowProgress", false);
    ASSERT_EQ(CallCode(f.Driver(), u"BeginAdd"), 0);
    for (const char16_t* record : {u"A1", u"A2", u"A3"}) {
        PutProperty(f.Driver(), u"OutboundStream", record);
        ASSERT_EQ(CallCode(f.Driver(), u"SetRecord"), 0);
    }
    ASSERT_EQ(CallCode(f.Driver(), u"EndAdd"), 0);
    ASSERT_EQ(CallCode(f.Driver(), u"BeginAdd"), 0);
    PutProperty(f.Driver(), u"OutboundStream", OleVariant::ByRef(&byReference));
    ASSERT_EQ(CallCode(f.Driver(), u"SetRecord"), 0);
    ASSERT_EQ(CallCode(f.Driver(), u"EndAdd"), 0);
    ASSERT_EQ(CallCode(f.Driver(), u"ClearOutput"), 0);

    EXPECT_EQ(f.Register().Pictures(), (Pictures{{u"A1", u"A2", u"A3"}, {u"B1"}}));
    EXPECT_EQ(byReference, u"B1");
}

TEST(RegisterPictures, endAddWithoutAnOpenPictureFailsAndStoresNothing) {
    RegisterFixture f;
    CallCode(f.Driver(), u"ClearPictureArray");

    EXPECT_EQ(CallCode(f.Driver(), u"EndAdd"), -18);

    // The refused call must leave its code in ResultCode too, not only return it.
    EXPECT_EQ(GetProperty(f.Driver(), u"ResultCode").ToInt(), -18);
    EXPECT_TRUE(f.Register().Pictures().empty());
}

TEST(RegisterPictures, addNeedsThePictureRecordTypeAndOnePictureAtATime) {
    RegisterFixture f;

    // RecordType is not yet set, hence -6. After that SetRecord fails with -18 as no picture is
    // open, and a second BeginAdd with -19 as one already is.
    EXPECT_EQ(CallCode(f.Driver(), u"BeginAdd"), -6);
    PutProperty(f.Driver(), u"RecordType", 3);
    EXPECT_EQ(CallCode(f.Driver(), u"SetRecord"), -18);
    ASSERT_EQ(CallCode(f.Driver(), u"BeginAdd"), 0);
    EXPECT_EQ(CallCode(f.Driver(), u"BeginAdd"), -19);
}

TEST(RegisterPictures, clearOutputDropsAPictureThatWasNeverEnded) {
    RegisterFixture f;
    CallCode(f.Driver(), u"ClearPictureArray");
    PutProperty(f.Driver(), u"RecordType", 3);
    CallCode(f.Driver(), u"BeginAdd");
    PutProperty(f.Driver(), u"OutboundStream", u"X");
    CallCode(f.Driver(), u"SetRecord");

    // The record was accepted but EndAdd never came, so the picture is only pending. ClearOutput
    // discards it, and the -18 from EndAdd below shows that nothing is left open.
    ASSERT_EQ(CallCode(f.Driver(), u"ClearOutput"), 0);

    EXPECT_TRUE(f.Register().Pictures().empty());
    EXPECT_EQ(CallCode(f.Driver(), u"EndAdd"), -18);
}

TEST(RegisterPictures, modelWithoutPicturesAnswersNotSupportedEverywhere) {
    RegisterFixture f(104);
    // These three are values that other models accept, so the -12 below comes from the model and
    // not from a bad input.
    PutProperty(f.Driver(), u"RecordType", 3);
    PutProperty(f.Driver(), u"ReportType", 21);
    PutProperty(f.Driver(), u"PictureNumber", 1);

    for (const char16_t* method :
         {u"GetStatusPictureArray", u"ClearPictureArray", u"BeginAdd", u"BeginReport"}) {
        EXPECT_EQ(CallCode(f.Driver(), method), -12) << QString::fromUtf16(method).toStdString();
        EXPECT_EQ(GetProperty(f.Driver(), u"ResultCode").ToInt(), -12);
    }
}

TEST(RegisterPictures, exportSequenceLeavesExactlyThisCallLog) {
    RegisterFixture f;
    // One picture with one record keeps the log short: the first GetRecord is followed by a read
    // of InboundStream, the second ends the loop.
    f.Register().SetPictures({{u"r1"}});

    CallCode(f.Driver(), u"GetStatusPictureArray");
    ReadPicture(f.Driver(), 1);

    // Puts are logged with their value, reads by name alone and calls with brackets. The list
    // follows ReadPicture step by step, so reordering that helper breaks this test.
    EXPECT_TRUE(CallLogEquals(f.TakeLog(), {"GetStatusPictureArray()", "PictureNumber=1", "ReportType=21",
                                            "ShowProgress=false", "BeginReport()", "GetRecord()",
                                            "InboundStream", "GetRecord()", "ResultCode", "EndReport()"}));
}

} // namespace
