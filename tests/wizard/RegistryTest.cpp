/*
 * Checks how a page control's active tab is saved through TRymRegistry and loaded back. The
 * fixture builds three tabs and makes the second one active; a loading test then stores a value,
 * or none, and lets LoadedIndex open the key and report the resulting tab. Starting from index 1
 * tells a tab that was kept from a fall back to the first one.
 */
#include "components/RymRegistry.h"
#include "tests/support/WizardFixture.h"

#include <QFileInfo>
#include <QTabWidget>
#include <unistd.h>

namespace {

const QString Key = QStringLiteral("\\Software\\VIRDA\\5.0\\ECRs\\Diruv\\WizardForm");

class RegistryTest : public WizardFixture {
protected:
    void SetUp() override {
        WizardFixture::SetUp();
        // The object name is the stem of the stored value's name, pagesInfo_ActivePage.
        Tabs.setObjectName(QStringLiteral("pagesInfo"));
        for (const char* name : {"first", "second", "third"})
            Tabs.addTab(new QWidget, QLatin1String(name));
        Tabs.setCurrentIndex(1);
    }

    int LoadedIndex() {
        // An absent key skips the load, so the index set in SetUp is returned.
        TRymRegistry registry;
        if (registry.OpenKeyReadOnly(Key))
            registry.LoadActivePage(&Tabs);
        return Tabs.currentIndex();
    }

    QTabWidget Tabs;
};

TEST_F(RegistryTest, savedActivePageLandsInTheWizardFormKeyUnderThePageControlsName) {
    Tabs.setCurrentIndex(2);

    TRymRegistry registry;
    ASSERT_TRUE(registry.OpenKey(Key));
    registry.SaveActivePage(&Tabs);

    // The registry object is still alive here, so the save has to reach the file without waiting
    // for its destructor.
    ASSERT_TRUE(QFileInfo::exists(WizardFormSettingsFile()));
    EXPECT_EQ(
        2, QSettings(WizardFormSettingsFile(), QSettings::IniFormat).value("pagesInfo_ActivePage").toInt());
}

struct StoredPageCase {
    const char* Stored;
    int Expected;
};

class StoredActivePageTest : public RegistryTest, public ::testing::WithParamInterface<StoredPageCase> {};

// Text that is no whole number within int range selects tab 0; a number that fits but names no tab
// keeps index 1. Cut to 32 bits, 4294967297 would be 1 and -4294967294 would be 2, so the expected
// 0 rules out truncation.
TEST_P(StoredActivePageTest, loadSelectsTheStoredTabOrFallsBack) {
    StoreActivePage(QLatin1String(GetParam().Stored));

    EXPECT_EQ(GetParam().Expected, LoadedIndex());
}

// The designed tab of the fixture is the second one (index 1).
INSTANTIATE_TEST_SUITE_P(Cases, StoredActivePageTest,
                         ::testing::Values(StoredPageCase{"2", 2}, StoredPageCase{"0", 0},
                                           StoredPageCase{"7", 1}, StoredPageCase{"-1", 1},
                                           StoredPageCase{"abc", 0}, StoredPageCase{"1.5", 0},
                                           StoredPageCase{"", 0}, StoredPageCase{"4294967297", 0},
                                           StoredPageCase{"-4294967294", 0}, StoredPageCase{"2147483648", 0},
                                           StoredPageCase{"2147483647", 1},
                                           StoredPageCase{"-2147483648", 1}));

TEST_F(RegistryTest, missingKeyLeavesTheDesignedTab) {
    EXPECT_EQ(1, LoadedIndex());
}

TEST_F(RegistryTest, keyWithoutTheValueSelectsTheFirstTab) {
    TRymRegistry writer;
    ASSERT_TRUE(writer.OpenKey(Key));
    // A value under another name makes the key exist, so the load runs and selects tab 0.
    writer.WriteInteger(QStringLiteral("otherControl_ActivePage"), 2);

    EXPECT_EQ(0, LoadedIndex());
}

TEST_F(RegistryTest, readIntegerDefaultSwallowsMissingAndUnreadableValues) {
    StoreActivePage(QStringLiteral("x"));
    TRymRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(Key));

    EXPECT_EQ(5, registry.ReadIntegerDefault(QStringLiteral("pagesInfo_ActivePage"), 5));
    EXPECT_EQ(6, registry.ReadIntegerDefault(QStringLiteral("absent"), 6));
}

TEST_F(RegistryTest, unwritableStoreStoresNothingAndRaisesNothing) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    // Without write permission on the directory no settings file can be created in it.
    QFile::setPermissions(FSettingsDir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    TRymRegistry registry;
    if (registry.OpenKey(Key))
        registry.SaveActivePage(&Tabs);

    QFile::setPermissions(FSettingsDir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(QFileInfo::exists(WizardFormSettingsFile()));
}

} // namespace
