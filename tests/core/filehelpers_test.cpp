/*
 * Pins down the text and sorting helpers with literal inputs and results: base names of paths,
 * dates rewritten for a unit system, sorted long values, a closing path separator and stripped
 * quotes. Paths are handled purely as text, so none has to exist and Windows and Unix forms are
 * mixed freely. The one piece of shared state is gUnitSystem, which the date test changes and puts
 * back.
 */
#include "core/filehelpers.h"
#include "core/globals.h"
#include "tests/core/printers.h"

#include <gtest/gtest.h>

namespace {

TEST(FileBaseName, NameWithoutFolderAndExtension)
{
    EXPECT_EQ(FileBaseName(QStringLiteral("C:\\Designs\\Press 4.vkq")), QStringLiteral("Press 4"));
    EXPECT_EQ(FileBaseName(QStringLiteral("C:\\a\\b.vkq")), QStringLiteral("b"));
    EXPECT_EQ(FileBaseName(QStringLiteral("b.vkq")), QStringLiteral("b"));
    EXPECT_EQ(FileBaseName(QStringLiteral("/home/anna/designs/Line 2.VKQ")), QStringLiteral("Line 2"));
    // With nothing before the extension the name is empty. b.c gives an empty name too, not b, so
    // callers must be ready for that.
    EXPECT_EQ(FileBaseName(QStringLiteral("/x/.vkq")), QString());
    EXPECT_EQ(FileBaseName(QStringLiteral("C:\\a\\b.c")), QString());
}

TEST(FormatIsoDate, FormFollowsTheUnitSystem)
{
    EXPECT_EQ(FormatIsoDate(QStringLiteral("2011-05-02"), 2), QStringLiteral("05/02/2011"));
    EXPECT_EQ(FormatIsoDate(QStringLiteral("2011-05-02"), 1), QStringLiteral("02.05.2011"));
    // A missing part stays blank while its separators are still written: without a day, 2011-05
    // becomes .05.2011.
    EXPECT_EQ(FormatIsoDate(QStringLiteral("2011-05"), 1), QStringLiteral(".05.2011"));
    EXPECT_EQ(FormatIsoDate(QString(), 2), QStringLiteral("//"));
    // The one-argument form reads the global. EXPECT_EQ does not return on failure, so the restore
    // below is reached and later tests see the old value.
    const std::int16_t saved = gUnitSystem;
    gUnitSystem = 2;
    EXPECT_EQ(FormatIsoDate(QStringLiteral("1999-12-31")), QStringLiteral("12/31/1999"));
    gUnitSystem = 1;
    EXPECT_EQ(FormatIsoDate(QStringLiteral("1999-12-31")), QStringLiteral("31.12.1999"));
    gUnitSystem = saved;
}

TEST(SortLongs, AscendingAndStable)
{
    std::vector<std::int32_t> values{5, 3, 3, 1};
    SortLongs(values);
    EXPECT_EQ(values, (std::vector<std::int32_t>{1, 3, 3, 5}));
    // Both ends of the 32-bit range are included because a comparison by subtraction would
    // overflow on them.
    QList<std::int32_t> list{1000, -20, 500, 2147483647, -2147483647 - 1, 0};
    SortLongs(list);
    EXPECT_EQ(list, (QList<std::int32_t>{-2147483647 - 1, -20, 0, 500, 1000, 2147483647}));
    std::vector<std::int32_t> single{7};
    SortLongs(single);
    EXPECT_EQ(single, std::vector<std::int32_t>{7});
    std::vector<std::int32_t> none;
    SortLongs(none);
    EXPECT_TRUE(none.empty());
}

TEST(WithTrailingBackslash, AddsOneSeparator)
{
    EXPECT_EQ(WithTrailingBackslash(QStringLiteral("C:\\Prog")), QStringLiteral("C:\\Prog\\"));
    EXPECT_EQ(WithTrailingBackslash(QStringLiteral("C:\\Prog\\")), QStringLiteral("C:\\Prog\\"));
    // An empty path has no separator to follow and gets a backslash; paths written with slashes
    // get a slash.
    EXPECT_EQ(WithTrailingBackslash(QString()), QStringLiteral("\\"));
    EXPECT_EQ(WithTrailingBackslash(QStringLiteral("/opt/vantrel")), QStringLiteral("/opt/vantrel/"));
    EXPECT_EQ(WithTrailingBackslash(QStringLiteral("/opt/vantrel/")), QStringLiteral("/opt/vantrel/"));
}

TEST(StripQuotes, OneQuoteAtEachEnd)
{
    // One quote goes from each end at most, so a doubled quote keeps its inner one. A lone quote
    // is both first and last character and must be removed just once.
    const std::pair<const char *, const char *> cases[] = {
        {"\"C:\\a b\\x.vkq\"", "C:\\a b\\x.vkq"}, {"\"open", "open"}, {"close\"", "close"},
        {"\"\"twice\"\"", "\"twice\""}, {"\"", ""}, {"\"\"", ""}, {"", ""}, {"in\"side", "in\"side"},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(StripQuotes(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

} // namespace
