// Checks the built catalogue's caption table against the controls that the windows translate.
//
// The list of translated controls lives in translated_controls.tsv beside this test (form, control, index)
// until the windows exist and the list can be taken from them.

#include "tests/support/testsupport.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Reads the built catalogue directly with SQLite and checks its Captions table against two lists
// of keys. Keys from the control list need exactly one row with a text in each language; keys of
// captions set at run time must have no row. Two further checks go through the table itself, for
// repeated keys and for differing numbers of accelerator marks. Each test opens its own read-only
// connection and declares its statement after it, so the statement is released first. The order of
// these column names must match the SELECT lists below, since results are read by position.
const char *const kLanguageColumns[] = {"De", "En", "Fr", "It", "Fi", "Es", "Sv", "Ne"};

// Names one caption row by form, control and index, the three columns that the queries match on.
struct CaptionKey
{
    QString form;
    QString control;
    // The queries compare -1 like any other number, so a row without a control index has to hold
    // -1 and not NULL.
    int index = -1;

    std::string text() const
    {
        // Gives the key as it appears in failure messages, for example "frmView1.lbl_N(0)".
        return QStringLiteral("%1.%2(%3)").arg(form, control).arg(index).toStdString();
    }
};

struct DbCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
// A statement has to be finalized before its connection closes: sqlite3_close refuses with
// SQLITE_BUSY while one is open. Locals are destroyed in reverse order, so a Stmt must be declared
// after its Db.
struct StmtFinalizer
{
    void operator()(sqlite3_stmt *stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

Db openCatalogue()
{
    const QByteArray path = (vantrel::test::binDir() + QStringLiteral("/VantrelData.mdb")).toUtf8();
    sqlite3 *raw = nullptr;
    // Opened without the create flag, so a missing catalogue is an error and not a new, empty
    // database.
    const int rc = sqlite3_open_v2(path.constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    // Owned before the result is checked, because a failed open usually hands back a handle too.
    // It holds the error text used below and still has to be closed.
    Db db(raw);
    if (rc != SQLITE_OK)
        ADD_FAILURE() << "cannot open the catalogue " << path.constData() << ": " << sqlite3_errmsg(raw);
    return db;
}

// Gives a null statement when the SQL does not compile, for example because a column is missing.
// The failure is recorded here, but callers must still test the result before stepping.
Stmt prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        ADD_FAILURE() << "cannot prepare \"" << sql << "\": " << sqlite3_errmsg(db);
    return Stmt(raw);
}

QString columnText(sqlite3_stmt *stmt, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    // A NULL column becomes an empty string. The text is copied because SQLite's pointer is valid
    // only until the statement moves on.
    return text ? QString::fromUtf8(text) : QString();
}

// Reads the control list. Problems are recorded as failures and not thrown: an unreadable file
// gives an empty list, a malformed line is left out and the rest is still read.
std::vector<CaptionKey> translatedControls()
{
    std::vector<CaptionKey> keys;
    QFile file(vantrel::test::sourceDir() + QStringLiteral("/tests/captions/translated_controls.tsv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read " << file.fileName().toStdString();
        return keys;
    }
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    bool headerSeen = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // The first line that is neither empty nor a comment is the header, whatever it says, so a
        // list without one would lose its first control.
        if (!headerSeen) {
            headerSeen = true;
            continue;
        }
        const QStringList fields = line.split(QLatin1Char('\t'));
        bool ok = false;
        // The flag stays false unless there are exactly three fields and the third is a number, so
        // one test covers both mistakes. An index of -1 is valid.
        const int index = fields.size() == 3 ? fields[2].toInt(&ok) : 0;
        if (!ok) {
            ADD_FAILURE() << "malformed line in the control list: " << line.toStdString();
            continue;
        }
        keys.push_back({fields[0], fields[1], index});
    }
    return keys;
}

// Counts the caption rows of one key. Names compare without regard to case, as the catalogue's
// text comparisons do.
int rowCount(sqlite3 *db, const CaptionKey &key)
{
    Stmt stmt = prepare(db, "SELECT COUNT(*) FROM Captions WHERE lower(Form) = lower(?1) "
                            "AND lower(Control) = lower(?2) AND \"Index\" = ?3");
    // Failure gives -1, which equals neither the 1 nor the 0 that the callers expect, so it cannot
    // pass for a count.
    if (!stmt)
        return -1;
    const QByteArray form = key.form.toUtf8(), control = key.control.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the binding does not depend on how long
    // the byte arrays live.
    sqlite3_bind_text(stmt.get(), 1, form.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt.get(), 2, control.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt.get(), 3, key.index);
    return sqlite3_step(stmt.get()) == SQLITE_ROW ? sqlite3_column_int(stmt.get(), 0) : -1;
}

TEST(Captions, EveryTranslatedControlHasACaptionInEveryLanguage)
{
    Db db = openCatalogue();
    ASSERT_TRUE(db);
    const std::vector<CaptionKey> keys = translatedControls();
    ASSERT_FALSE(keys.empty());

    // Names must match exactly here, unlike in rowCount: a row whose form or control differs only
    // in case is reported as missing.
    Stmt stmt = prepare(db.get(), "SELECT De, En, Fr, It, Fi, Es, Sv, Ne FROM Captions WHERE Form = ?1 "
                                  "AND Control = ?2 AND \"Index\" = ?3");
    ASSERT_TRUE(stmt);
    for (const CaptionKey &key : keys) {
        // The statement is used again for each key. SQLite refuses new bindings on a statement
        // that has been stepped and not reset, so this has to come first.
        sqlite3_reset(stmt.get());
        const QByteArray form = key.form.toUtf8(), control = key.control.toUtf8();
        sqlite3_bind_text(stmt.get(), 1, form.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt.get(), 2, control.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(stmt.get(), 3, key.index);
        if (sqlite3_step(stmt.get()) != SQLITE_ROW) {
            ADD_FAILURE() << key.text() << ": no caption row";
            continue;
        }
        for (int column = 0; column < 8; ++column) {
            // NULL, an empty text and one of blanks only are treated alike as missing.
            if (columnText(stmt.get(), column).trimmed().isEmpty())
                ADD_FAILURE() << key.text() << ": empty caption in column " << kLanguageColumns[column];
        }
    }
}

TEST(Captions, NoKeyOccursTwice)
{
    Db db = openCatalogue();
    ASSERT_TRUE(db);
    // The window looks a caption up by the first matching row, so a second row of a key would never show.
    Stmt stmt = prepare(db.get(), "SELECT Form, Control, \"Index\", COUNT(*) FROM Captions "
                                  "GROUP BY lower(Form), lower(Control), \"Index\" HAVING COUNT(*) > 1");
    // The grouping ignores case, so rows for "cmdOK" and "cmdok" on one form with the same index
    // count as the same key twice.
    ASSERT_TRUE(stmt);
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        ADD_FAILURE() << CaptionKey{columnText(stmt.get(), 0), columnText(stmt.get(), 1),
                                    sqlite3_column_int(stmt.get(), 2)}.text()
                      << " occurs " << sqlite3_column_int(stmt.get(), 3) << " times";
    }
    // The query above finds repeated rows of whatever key; this also requires that each listed
    // control has a row at all, since a count of 0 fails too.
    for (const CaptionKey &key : translatedControls())
        EXPECT_EQ(rowCount(db.get(), key), 1) << key.text();
}

TEST(Captions, EveryTranslationKeepsTheAcceleratorOfTheGermanCaption)
{
    Db db = openCatalogue();
    ASSERT_TRUE(db);
    Stmt stmt = prepare(db.get(), "SELECT Form, Control, \"Index\", De, En, Fr, It, Fi, Es, Sv, Ne FROM Captions");
    ASSERT_TRUE(stmt);
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        const CaptionKey key{columnText(stmt.get(), 0), columnText(stmt.get(), 1), sqlite3_column_int(stmt.get(), 2)};
        // Only the number of marks is compared, not the letter they stand before: "&Datei" and
        // "&File" agree with one each.
        const qsizetype germanMarkers = columnText(stmt.get(), 3).count(QLatin1Char('&'));
        // Starts at 1 because column 0 is the German text itself. The three key columns come first
        // in the result, so English is read from position 4.
        for (int column = 1; column < 8; ++column) {
            const QString caption = columnText(stmt.get(), 3 + column);
            EXPECT_EQ(caption.count(QLatin1Char('&')), germanMarkers)
                << key.text() << " in " << kLanguageColumns[column] << ": \"" << caption.toStdString() << "\"";
        }
    }
}

// Captions that the program sets itself at run time (by family, unit system, order number or a language
// text) must have no row: the window translation would overwrite them with a fixed text.
TEST(Captions, CaptionsSetAtRunTimeHaveNoRow)
{
    Db db = openCatalogue();
    ASSERT_TRUE(db);
    // A caption that the program begins to set at run time belongs in this list, with -1 where the
    // control has no index.
    const CaptionKey runTime[] = {
        {"frmView1", "chkSonderausf", 2},     {"frmView1", "lblDurchmesser", -1}, {"frmView1", "LblNenn2", -1},
        {"frmView1", "lblBestNrVal", -1},     {"frmView1", "CreatingDate", -1},   {"frmView1", "LblDTALN", -1},
        {"frmView1", "LblDTALN_Ausgabe", -1}, {"frmView1", "lbl_N", 0},           {"frmView1", "lbl_N", 1},
        {"frmView1", "lbl_N", 2},           {"frmView1", "lbl_NproMM", 1},      {"frmView1", "lbl_MM", 0},
        {"frmView1", "lbl_NproMM", 0},        {"frmView1", "lbl_MM", 1},          {"frmView1", "lbl_KG", 0},
        {"frmPainting", "frmPainting", -1},   {"frmPainting", "cmdHelp", -1},     {"frmDownload", "lblVersion", -1},
        {"frmDownload", "lblVersionInet", -1}, {"frmDownload", "lblProgress", -1},
        {"frmDBSave", "lblDatabasePath", -1}, {"frmDBLoad", "lblDatabasePath", -1},
        {"frmImportV1", "lblDatabaseV1Path", -1}, {"frmImportV1", "lblDatabaseV2Path", -1},
        {"frmGainTool", "lbl_N", 0},          {"frmGainTool", "lbl_NorLb", -1},   {"frmGainTool", "lblAnaGain", -1},
        {"frmWaelzlagerEditor", "lblLebensdauer", -1}, {"frmWaelzlagerEditor", "lblInfo", -1},
        {"frmWaelzlagerEditor", "DALNlblLagerName", -1},
    };
    // rowCount ignores case, so a row that spells the form or control with other capitals is found
    // as well.
    for (const CaptionKey &key : runTime)
        EXPECT_EQ(rowCount(db.get(), key), 0) << key.text();
}

} // namespace
