#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

TEST(ExportedSymbolsTest, libraryExportsWizardShowAndNothingElse) {
    QProcess nm;
    nm.start(QStringLiteral("nm"),
             {QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(VIRDA_LIBRARY)});
    ASSERT_TRUE(nm.waitForFinished(30000)) << "nm did not run";
    ASSERT_EQ(0, nm.exitCode()) << nm.readAllStandardError().toStdString();

    QStringList symbols;
    for (const QString& line :
         QString::fromUtf8(nm.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        symbols.append(line.section(QLatin1Char(' '), -1));

    EXPECT_EQ(QStringList{QStringLiteral("WizardShow")}, symbols);
}

} // namespace
