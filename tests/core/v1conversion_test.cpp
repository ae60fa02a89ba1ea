// The V1 conversion: key mapping, measuring direction, and the check against the built catalogue.
#include "core/v1conversion.h"

#include "core/dbaccess.h"
#include "core/numbers.h"
#include "core/msgbox.h"
#include "tests/support/testsupport.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace vantrel::v1;

namespace {

// Items of a fresh document: 10 "90", 11 "180", 21 "315", the rest empty.
struct Items : ItemAccess {
    QMap<int, QString> items{{10, QStringLiteral("90")}, {11, QStringLiteral("180")}, {21, QStringLiteral("315")}};
    // QMap::value gives an empty string for an id without an entry and adds none. Reading through
    // this fake therefore leaves the map as it was, which the comparisons of whole maps below rely
    // on.
    QString get(int id) const override { return items.value(id); }
    // Putting an empty text still creates an entry. An item cleared by the code differs from one
    // never written when whole maps are compared, which is why the expected maps spell out entries
    // such as {17, ""}.
    void put(int id, const QString &v) override { items[id] = v; }
    // The pairs go through PutV1Value one at a time, in the order listed. The order matters: later
    // keys build on items that earlier ones stored, as the direction key does with the two web
    // angles.
    void apply(std::initializer_list<std::pair<const char *, const char *>> pairs)
    {
        for (const auto &[k, v] : pairs)
            PutV1Value(*this, QString::fromLatin1(k), QString::fromLatin1(v));
    }
};

TEST(V1Conversion, PlainNumbers)
{
    // Only the leading number of a text counts, and a text without one gives 0. Reading stops at
    // the first character that cannot continue the number: "1,5" gives 1 because the comma ends
    // it, "2e2x" gives 200, and "7e" gives 7 because its exponent has no digits.
    struct Case {
        const char *text;
        double value;
    } cases[] = {{"", 0}, {"abc", 0}, {"45", 45}, {" 12.5mm", 12.5}, {"-3", -3}, {"1,5", 1}, {".5", 0.5}, {"2e2x", 200}, {"7e", 7}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(PlainNumberOr0(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST(V1Conversion, KeysMapToItems)
{
    Items d;
    // The last pair differs from the first in letter case only. If keys were matched without
    // regard to case, it would overwrite 1200 in item 4 with 1.
    d.apply({{"Schritt1_FB", "1200"}, {"Schritt1_BahnzugMM", "2.5"}, {"Schritt1_Bahnbreite", "480"},
             {"Schritt1_GewichtKG", "20"}, {"Schritt1_GewichtN", "196.2"}, {"Schritt1_Winkel(0)", "200"},
             {"Schritt1_Winkel(1)", "70"}, {"Schritt2_Kunde", "O'Brien"}, {"Schritt2_Sachbearbeiter", "Meier"},
             {"Schritt2_Projekt", "P1"}, {"Schritt3_Sonderausf", "101000000"}, {"AuslegungsNr", "17"},
             {"Schritt2_Drehzahl", "300"}, {"schritt1_fb", "1"}});
    // The two angles cross over: Winkel(1) goes to item 10 and Winkel(0) to item 11. Item 21 keeps
    // its starting 315, because the angles alone do not recompute the direction; that waits for
    // Schritt3_FMeffWinkel.
    const QMap<int, QString> expected{{1, "O'Brien"}, {2, "Meier"}, {3, "P1"}, {4, "1200"}, {5, "2.5"},
                                      {6, "480"}, {10, "70"}, {11, "200"}, {13, "20"}, {14, "196.2"},
                                      {21, "315"}, {25, "101000000"}};
    EXPECT_EQ(d.items, expected); // keys with other case, and unconverted keys, change nothing
}

TEST(V1Conversion, FamilySizeModelAndBearingBlockCodes)
{
    {
        Items d;
        // The ".D" size arrives after the force 800 and replaces it: the text splits into the
        // size, 500 for item 18 and 1000 for item 19. The ".D" also makes the type 3.
        d.apply({{"Schritt2_d", "25"}, {"Schritt3_Nennkraft", "800"}, {"Schritt3_Baugroesse", "DALN25.D (500/1000)"}});
        EXPECT_EQ(d.get(16), QStringLiteral("3"));
        EXPECT_EQ(d.get(17), QStringLiteral("DALN25.D"));
        EXPECT_EQ(d.get(18), QStringLiteral("500"));
        EXPECT_EQ(d.get(19), QStringLiteral("1000"));
        EXPECT_EQ(d.get(22), QStringLiteral("25")); // a "D" size keeps the diameter
    }
    {
        Items d;
        // The code &TALN sets no type by itself. The 6 comes from the size, whose fifth character
        // is "4", and this size also clears the diameter 25 stored just before.
        d.apply({{"Schritt2_d", "25"}, {"Schritt3_Aufnehmer", "&TALN"}, {"Schritt3_Baugroesse", "TALN4 60"}});
        EXPECT_EQ(d.get(16), QStringLiteral("6"));
        EXPECT_EQ(d.get(22), QString());
        EXPECT_EQ(d.get(17), QStringLiteral("TALN4 60"));
        // The bearing text can replace the size: its first five characters name the model and "00"
        // is added, so "TALN4xx" gives TALN400 and the rest of the text is dropped.
        d.apply({{"Schritt3_Waelzlager", "TALN4xx"}});
        EXPECT_EQ(d.get(17), QStringLiteral("TALN400"));
        // Neither text names an accepted model: the first has another family, the second another
        // digit. Both must leave the size from the step before.
        d.apply({{"Schritt3_Waelzlager", "XALN1"}, {"Schritt3_Waelzlager", "TALN9"}});
        EXPECT_EQ(d.get(17), QStringLiteral("TALN400"));
    }
    {
        Items d;
        // Here the code itself fixes type 8, and the size that follows, with "9" as its fifth
        // character, leaves it alone.
        d.apply({{"Schritt3_Aufnehmer", "TALN&900"}, {"Schritt3_Baugroesse", "TALN900-40"}});
        EXPECT_EQ(d.get(16), QStringLiteral("8"));
        // A DALN size without ".D" sets type 2 even though type 8 was already stored, so a later
        // size overrides the family code.
        d.apply({{"Schritt3_Baugroesse", "DALN40"}});
        EXPECT_EQ(d.get(16), QStringLiteral("2"));
        EXPECT_EQ(d.get(17), QStringLiteral("DALN40"));
    }
    struct Family {
        const char *code, *type;
    } families[] = {{"&YALN", "12"}, {"&WALN", "11"}, {"&HALN", "10"}, {"&TALN", "7"}, {"&DALN", "7"}, {"&yaln", "7"}};
    for (const Family &f : families) {
        Items d;
        // Type 7 is set beforehand so that a code which sets no type shows up as an unchanged 7.
        // That is the expected outcome for &TALN, &DALN and the lower-case &yaln.
        d.items[16] = QStringLiteral("7");
        d.apply({{"Schritt3_Aufnehmer", f.code}});
        EXPECT_EQ(d.get(16), QLatin1String(f.type)) << f.code;
    }
    struct Block {
        const char *name, *position;
    } blocks[] = {{"nein", "0"}, {"Pos0", "1"}, {"Pos1", "2"}, {"Pos2", "3"}, {"Pos3", "4"}, {"Pos4", "x"}};
    for (const Block &b : blocks) {
        Items d;
        // The "x" marks an untouched item. Pos0 to Pos3 become 1 to 4, because 0 is taken by
        // "nein"; Pos4 is outside the range and must leave the mark.
        d.items[26] = QStringLiteral("x");
        d.apply({{"Schritt4_Lagerbock", b.name}});
        EXPECT_EQ(d.get(26), QLatin1String(b.position)) << b.name;
    }
    {
        // Only blanks are trimmed around the size and the force pair; a tab stays part of the text.
        Items d;
        // Trimming works from the outer ends and stops at the first tab. After "1000" the blank
        // survives, since the tab behind it is the outermost character of that piece.
        d.apply({{"Schritt3_Baugroesse", "DALN25.D\t (\t500/1000 \t) "}});
        EXPECT_EQ(d.get(17), QStringLiteral("DALN25.D\t"));
        EXPECT_EQ(d.get(18), QStringLiteral("\t500"));
        EXPECT_EQ(d.get(19), QStringLiteral("1000 \t"));
    }
    // A ".D" size without its force pair is an error for the caller.
    for (const char *bad : {"DALN25.D 500/1000", "DALN25.D (500)"}) {
        // The first text has a pair but no brackets, the second has brackets but a single force.
        // Each gets its own items, so nothing left by one throw can influence the other.
        Items d;
        EXPECT_THROW(d.apply({{"Schritt3_Baugroesse", bad}}), vantrel::dao::Error) << bad;
    }
}

TEST(V1Conversion, MeasuringDirectionFromTheWebBisector)
{
    // Item 29 is the mean of items 10 and 11, plus 180 when item 11 is the larger, brought into
    // one turn. Item 21 adds the key's angle to it. For 90 and 180 that is 135 + 180 = 315, and
    // 315 + 45 = 360 gives 0. Types 10 and 11 also get a mounting at a multiple of 90 degrees; at
    // 325 item 20 stays as it was.
    struct Case {
        const char *w10, *w11, *type, *angle;
        const char *item29, *item21, *item20; // item 20 "-": unchanged
    } cases[] = {
        {"90", "180", "11", "45", "315", "0", "horizontal"},
        {"90", "180", "11", "135", "315", "90", "vertikal"},
        {"90", "180", "10", "315", "315", "270", "vertikal"},
        {"90", "180", "11", "225", "315", "180", "horizontalG"},
        {"90", "180", "2", "45", "315", "0", "-"},
        {"90", "180", "11", "10", "315", "325", "-"},
        {"180", "90", "2", "0", "135", "135", "-"},   // a2 not above a1: no half turn added
        {"350", "370", "2", "-720", "180", "180", "-"}, // (350+370)/2+180 = 540; 180-720: whole turns off both ways
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.w10) + "/" + c.w11 + " " + c.angle);
        Items d;
        d.items[20] = QStringLiteral("-");
        d.apply({{"Schritt1_Winkel(1)", c.w10}, {"Schritt1_Winkel(0)", c.w11}});
        // The type has to be in place before the direction key is applied, because it decides
        // whether item 20 is written. The web angles come first for the same reason: they feed the
        // bisector.
        d.items[16] = QLatin1String(c.type);
        d.apply({{"Schritt3_FMeffWinkel", c.angle}});
        EXPECT_EQ(d.get(29), QLatin1String(c.item29));
        EXPECT_EQ(d.get(21), QLatin1String(c.item21));
        EXPECT_EQ(d.get(20), QLatin1String(c.item20));
    }
}

TEST(V1Conversion, RelaxDropsOneCriterionPerCall)
{
    // All four criteria start out set, so each call shows which one goes next: first the diameter,
    // then the size, then both forces together. The values carry over from call to call.
    QString size = QStringLiteral("A");
    std::int32_t force = 5, force2 = 6, diameter = 7;
    RelaxCriteria(size, force, force2, diameter);
    EXPECT_EQ(std::tuple(size, force, force2, diameter), std::tuple(QStringLiteral("A"), 5, 6, 0));
    RelaxCriteria(size, force, force2, diameter);
    EXPECT_EQ(std::tuple(size, force, force2, diameter), std::tuple(QString(), 5, 6, 0));
    RelaxCriteria(size, force, force2, diameter);
    EXPECT_EQ(std::tuple(size, force, force2, diameter), std::tuple(QString(), 0, 0, 0));
}

TEST(V1Conversion, CheckAgainstTheBuiltCatalogue)
{
    // The cases need the rows of the real catalogue, so a failed Init ends the test here instead
    // of letting each case fail for the wrong reason.
    ASSERT_TRUE(gDB.Init(vantrel::test::binDir() + QStringLiteral("/VantrelData.mdb")));
    ScopedMessageBoxRecorder boxes;
    // The result is true if the choice held without dropping a criterion, or if there was nothing
    // to check. The order number in item 23 is taken from a single matching row; two rows leave
    // "old" in place. When criteria are dropped, the reduced values are written back, with 0 for
    // an unused number, and item 23 is not touched.
    struct Case {
        const char *what;
        QMap<int, QString> given;
        bool result;
        QMap<int, QString> changed; // items expected to differ from given afterwards
    } cases[] = {
        {"customer data only", {{1, "Kunde"}}, true, {}},
        {"exact type 2 choice", {{16, "2"}, {17, "DALN25"}, {18, "1000"}, {22, "17"}, {23, "old"}}, true,
         {{23, "DALN025.1000.17"}}},
        {"type 2 diameter that matches nothing", {{16, "2"}, {17, "DALN25"}, {18, "1000"}, {22, "99"}, {23, "old"}},
         false, {{19, "0"}, {22, "0"}}},
        {"size that does not exist", {{16, "2"}, {17, "DALN99"}, {18, "1000"}, {22, "17"}}, false,
         {{17, ""}, {19, "0"}, {22, "0"}}},
        {"force given as 999.5 rounds to 1000", {{16, "2"}, {17, "DALN25"}, {18, "999.5"}, {22, "17"}}, true,
         {{23, "DALN025.1000.17"}}},
        {"two rows (both mountings): order number unchanged", {{16, "11"}, {17, "WALN30"}, {18, "100"}, {23, "old"}}, true, {}},
        {"mounting horizontalG picks the horizontal row", {{16, "11"}, {17, "WALN30"}, {18, "100"}, {20, "horizontalG"}},
         true, {{23, "WALN030.100.H"}}},
        {"type 3 pair", {{16, "3"}, {17, "DALN16.D"}, {18, "100"}, {19, "200"}, {22, "12"}}, true,
         {{23, "DALN016D.100-200.12"}}},
        {"family without a catalogue table", {{16, "25"}, {17, "X"}, {18, "100"}}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Items d;
        d.items = c.given;
        EXPECT_EQ(CheckV1Selection(d, gDB), c.result);
        // The expectation starts as a copy of the given items, with the listed changes laid over
        // it. A write to an item not listed in the case therefore fails the comparison, even a
        // write of an empty text.
        QMap<int, QString> expected = c.given;
        for (auto it = c.changed.cbegin(); it != c.changed.cend(); ++it)
            expected[it.key()] = it.value();
        EXPECT_EQ(d.items, expected);
    }
    // No case may raise a message box, including those that return false: the outcome is reported
    // through the return value and the items alone.
    EXPECT_TRUE(boxes->requests.empty());
}

// A catalogue of our own with a doubled type 3 row and a family with both mountings, so that the row
// count of the final query (none, one, several) and the mounting decide item 23.
TEST(V1Conversion, CheckCountsTheRowsOfTheCompleteChoice)
{
    const QString path = vantrel::test::makeTempDir() + QStringLiteral("/v1check.mdb");
    {
        // The database object lives only in this block, so it is released before gDB opens the
        // same file below.
        auto db = vantrel::dao::Database::Create(path);
        db->Execute(QStringLiteral("CREATE TABLE SENSOR_DALND (PDCode TEXT(20) COLLATE NOCASE, Nennmesskraft LONG, "
                                   "Nennmesskraft2 LONG, Waelzlager_Di LONG, VKQ_Kurzzeichen TEXT(30) COLLATE NOCASE)"));
        // The first two rows differ in nothing but the order number, so 500/1000 with diameter 20
        // is a complete choice that still matches twice. The third row gives 200/500 a single
        // match.
        db->Execute(QStringLiteral("INSERT INTO SENSOR_DALND VALUES ('DALN25.D', 500, 1000, 20, 'X1'), "
                                   "('DALN25.D', 500, 1000, 20, 'X2'), ('DALN25.D', 200, 500, 20, 'Y')"));
        db->Execute(QStringLiteral("CREATE TABLE SENSOR_BALN (PDCode TEXT(20) COLLATE NOCASE, Nennmesskraft LONG, "
                                   "Messrichtung TEXT(12) COLLATE NOCASE, VKQ_Kurzzeichen TEXT(30) COLLATE NOCASE)"));
        db->Execute(QStringLiteral("INSERT INTO SENSOR_BALN VALUES ('BALN25', 200, 'horizontal', 'BH'), "
                                   "('BALN25', 200, 'vertikal', 'BV')"));
    }
    // From here gDB works on this small catalogue, so the expected results do not depend on the
    // contents of the built one.
    ASSERT_TRUE(gDB.Init(path));
    ScopedMessageBoxRecorder boxes;
    const QMap<int, QString> pair{{16, "3"}, {17, "DALN25.D"}, {22, "20"}, {23, "old"}};
    // The map is taken by value, so each case extends its own copy and the shared base choice
    // stays unchanged.
    auto with = [](QMap<int, QString> m, std::initializer_list<std::pair<int, const char *>> more) {
        for (const auto &[k, v] : more)
            m[k] = QLatin1String(v);
        return m;
    };
    struct Case {
        const char *what;
        QMap<int, QString> given;
        bool result;
        QMap<int, QString> changed;
    } cases[] = {
        {"complete type 3 choice matching two rows", with(pair, {{18, "500"}, {19, "1000"}}), true, {}},
        {"complete type 3 choice matching one row", with(pair, {{18, "200"}, {19, "500"}}), true, {{23, "Y"}}},
        // 200/1000 matches nothing: diameter, then size, then both forces are dropped (three steps).
        {"force pair that matches nothing", with(pair, {{18, "200"}, {19, "1000"}}), false,
         {{17, ""}, {18, "0"}, {19, "0"}, {22, "0"}}},
        {"type 4 without mounting: two rows", {{16, "4"}, {17, "BALN25"}, {18, "200"}, {23, "old"}}, true, {}},
        {"type 4 vertikalG", {{16, "4"}, {17, "BALN25"}, {18, "200"}, {20, "vertikalG"}}, true, {{23, "BV"}}},
        {"type 4 horizontalG", {{16, "4"}, {17, "BALN25"}, {18, "200"}, {20, "horizontalG"}}, true, {{23, "BH"}}},
    };
    // The "G" variants find the rows stored as "horizontal" and "vertikal", so the mounting
    // narrows two BALN25 rows to one and item 23 can be filled. Item 20 keeps the "G", since the
    // comparison lists item 23 as the one change.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Items d;
        d.items = c.given;
        EXPECT_EQ(CheckV1Selection(d, gDB), c.result);
        QMap<int, QString> expected = c.given;
        for (auto it = c.changed.cbegin(); it != c.changed.cend(); ++it)
            expected[it.key()] = it.value();
        EXPECT_EQ(d.items, expected);
    }
    EXPECT_TRUE(boxes->requests.empty());
}

// Applying the same key and value twice in a row gives the same items as applying them once.
TEST(V1Conversion, ApplyingAValueTwiceChangesNothingMore)
{
    // The direction key is the one most easily broken by repetition. Angles 70 and 200 give 135 +
    // 180 = 315, and 30 more gives 345. If a second application added to item 21 instead of the
    // bisector, the result would be 15.
    const std::pair<const char *, const char *> record[] = {
        {"Schritt1_FB", "1200"},          {"Schritt1_Winkel(0)", "200"},  {"Schritt1_Winkel(1)", "70"},
        {"Schritt2_d", "25"},             {"Schritt3_Aufnehmer", "&WALN"}, {"Schritt3_Nennkraft", "800"},
        {"Schritt3_Baugroesse", "DALN25.D (500/1000)"}, {"Schritt3_Waelzlager", "TALN4"},
        {"Schritt3_FMeffWinkel", "30"},   {"Schritt3_Sonderausf", "010000000"}, {"Schritt4_Lagerbock", "Pos1"},
    };
    Items once, twice;
    for (const auto &[k, v] : record) {
        // Both sets of items are carried on through the whole record, so each key is repeated on
        // top of what the earlier keys stored, not on a fresh document.
        once.apply({{k, v}});
        twice.apply({{k, v}, {k, v}});
        EXPECT_EQ(twice.items, once.items) << k;
    }
}

} // namespace
