// How a grid that shows one setting per row fills through the caption reader.

#include "device/DeviceAccessors.h"
#include "platform/StringGrid.h"
#include "tests/support/RegisterFixture.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

constexpr int NamePurposes[] = {66, 67, 68, 223, 224, 225, 226, 227, 228};

class GridRowCounting : public ::testing::Test {
protected:
    GridRowCounting() {
        Grid.SetColCount(2);
        Grid.SetRowCount(2);
        Grid.SetTag(0);
    }

    bool ReadRow(int purpose) {
        AnsiString text;
        return ReadDeviceCaption(purpose, Driver, {&Grid}, 1, text);
    }

    RegisterFixture F;
    OleVariant Driver = F.Driver();
    TStringGrid Grid;
};

TEST_F(GridRowCounting, nineConfirmedRowsGiveTagNineAndTenRows) {
    for (int purpose : NamePurposes)
        F.Register().SetMaxCaptionLength(purpose, 18);

    for (int purpose : NamePurposes)
        ASSERT_TRUE(ReadRow(purpose));

    EXPECT_EQ(Grid.Tag(), 9);
    EXPECT_EQ(Grid.RowCount(), 10);
    EXPECT_EQ(Grid.Objects(1, 0), 18);
    EXPECT_TRUE(Grid.isEnabled());
}

TEST_F(GridRowCounting, unsupportedRowAfterAConfirmedOneNeitherGrowsNorDisables) {
    F.Register().SetCaptionSupport(67, -3841);

    ReadRow(66);
    ReadRow(67);
    ReadRow(68);

    EXPECT_EQ(Grid.Tag(), 2);
    EXPECT_EQ(Grid.RowCount(), 3);
    EXPECT_TRUE(Grid.isEnabled());
}

TEST_F(GridRowCounting, firstUnsupportedRowDisablesTheGridAndKeepsItsRows) {
    F.Register().SetCaptionSupport(66, -3841);

    ReadRow(66);

    EXPECT_FALSE(Grid.isEnabled());
    EXPECT_EQ(Grid.RowCount(), 2);
    EXPECT_TRUE(CallLogEquals(F.Log(), {"CaptionPurpose=66", "GetCaption()"}));
}

TEST_F(GridRowCounting, readIntoALaterColumnRecordsItsLimitWithoutCountingARow) {
    Grid.SetColCount(3);
    F.Register().SetMaxCaptionLength(66, 12);
    AnsiString text;

    ReadDeviceCaption(66, Driver, {&Grid}, 2, text);

    EXPECT_EQ(Grid.Tag(), 0);
    EXPECT_EQ(Grid.RowCount(), 2);
    EXPECT_EQ(Grid.Objects(2, 0), 12);
    EXPECT_TRUE(CallLogEquals(F.Log(), {"CaptionPurpose=66", "GetCaption()", "MaxCaptionLength", "Caption"}));
}

TEST(ShouldDisable, onlyAGridWithConfirmedRowsIsSpared) {
    TStringGrid grid;
    QLabel label;

    EXPECT_TRUE(ShouldDisable(&label));
    EXPECT_TRUE(ShouldDisable(&grid));
    grid.SetTag(1);
    EXPECT_FALSE(ShouldDisable(&grid));
}

} // namespace
