// The source scan that finds the text ids: each way the code writes an id, and the calls it must refuse
// to guess.
#include "tests/catalogue/textidscan.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace vantrel::test::textscan;

// Reduces the map of uses to its ids. How often and where an id is asked for is lost, so tests
// that need the line read ids directly.
std::set<int> idsOf(const ScanResult &r)
{
    std::set<int> ids;
    for (const auto &[id, uses] : r.ids)
        ids.insert(id);
    return ids;
}

// Runs scanSource with a throwaway set of used rows. Stale table rows are reported by scanTree
// only, so a test need not contain a call for every row of computedIds().
ScanResult scan(const QString &file, const QString &source)
{
    ScanResult r;
    std::set<std::pair<QString, QString>> used;
    scanSource(file, source, r, used);
    return r;
}

TEST(TextIdScan, FindsTheIdsTheWaysTheCodeWritesThem)
{
    struct Case {
        const char *what;
        const char *source;
        std::set<int> ids;
    };
    const Case cases[] = {
        {"literal", "MsgBox(GetText(501), vbOKOnly, GetText(500));", {500, 501}},
        {"blanks and a line break in the call", "x = GetText(\n    7 );", {7}},
        {"qualified call", "::GetText(12)", {12}},
        {"enum constant of the file", "enum : int { kTitle = 800, kBody = 801 };\nMsgBox(GetText(kBody));", {801}},
        {"constexpr constant", "constexpr int kHint = 42;\nGetText( kHint )", {42}},
        {"commented-out call", "// GetText(999)\n/* GetText(998) */ GetText(3)", {3}},
        {"call inside a string", "QString s = \"GetText(997)\"; GetText(4);", {4}},
        {"string with an escaped quote before the call", "s = \"a\\\"b\"; GetText(5);", {5}},
        {"declaration and definition", "QString GetText(int id);\nQString GetText(int id) { return {}; }", {}},
        {"other functions of the same ending", "dlg.getText(1); obj->GetText(2); obj.GetText(3);", {}},
    };
    for (const Case &c : cases) {
        // No row of computedIds() names core/x.cpp, so each id has to come from the source text
        // itself.
        const ScanResult r = scan(QStringLiteral("core/x.cpp"), QString::fromUtf8(c.source));
        EXPECT_EQ(idsOf(r), c.ids) << c.what;
        // The ids alone would not show that declarations are skipped: `int id` without its blanks
        // reads as the name `intid`, which would give no id but a fault.
        EXPECT_TRUE(r.faults.isEmpty()) << c.what << ": " << r.faults.join('\n').toStdString();
    }
}

TEST(TextIdScan, LineOfAUseCountsFromOne)
{
    const ScanResult r = scan(QStringLiteral("core/x.cpp"), QStringLiteral("a;\n/* two\nlines */\nGetText(9);"));
    ASSERT_EQ(r.ids.count(9), 1u);
    EXPECT_EQ(r.ids.at(9).front().line, 4);
}

TEST(TextIdScan, ComputedIdsOutsideTheTableAreReportedWithFileAndLine)
{
    // A variable that gets a number is no constant: it may take other values further down.
    const char *const sources[] = {"GetText(base + i)", "GetText(unknownName)", "GetText(ids[i])",
                                   "int hint = 0; GetText(hint)"};
    for (const char *source : sources) {
        const ScanResult r = scan(QStringLiteral("core/x.cpp"), QStringLiteral("\n") + QString::fromUtf8(source));
        EXPECT_TRUE(r.ids.empty()) << source;
        ASSERT_EQ(r.faults.size(), 1) << source;
        EXPECT_TRUE(r.faults.front().startsWith(QStringLiteral("core/x.cpp:2:"))) << r.faults.front().toStdString();
    }
}

TEST(TextIdScan, ComputedIdsOfTheTableGiveTheListedRange)
{
    // The same call in the file the table names gives the listed ids; elsewhere it is refused.
    const ScanResult listed = scan(QStringLiteral("core/warnings.cpp"), QStringLiteral("GetText(600 + id)"));
    EXPECT_TRUE(listed.faults.isEmpty()) << listed.faults.join('\n').toStdString();
    std::set<int> warnings;
    for (int id = 601; id <= 616; ++id)
        warnings.insert(id);
    // The source has blanks around the plus sign and the table row has none; they match because
    // the scanner removes blanks from the argument first.
    EXPECT_EQ(idsOf(listed), warnings);

    const ScanResult elsewhere = scan(QStringLiteral("core/other.cpp"), QStringLiteral("GetText(600 + id)"));
    EXPECT_EQ(elsewhere.faults.size(), 1);
}

} // namespace
