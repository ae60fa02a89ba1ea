// Checks the language texts of the built catalogue (build/bin/VantrelData.mdb) against the text ids that
// the program asks for, as found in the sources by textidscan.h. The catalogue is read with SQLite directly,
// so the check does not depend on the program's own database layer.
#include "tests/support/testsupport.h"
#include "tests/catalogue/textidscan.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <optional>
#include <set>
#include <vector>

namespace {

// Every language column that the options dialog can put into force, Finnish included: the catalogue
// carries Finnish texts, so a language id of 5 read from the settings never falls back to English.
constexpr std::array<const char *, 8> kLanguageColumns{"De", "En", "Fr", "It", "Fi", "Es", "Sv", "Ne"};

QString cataloguePath() { return vantrel::test::binDir() + "/VantrelData.mdb"; }

class Catalogue {
public:
    Catalogue()
    {
        const QByteArray path = QFile::encodeName(cataloguePath());
        if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            m_error = sqlite3_errmsg(m_db);
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~Catalogue() { sqlite3_close(m_db); }
    Catalogue(const Catalogue &) = delete;
    Catalogue &operator=(const Catalogue &) = delete;

    bool isOpen() const { return m_db != nullptr; }
    const QString &error() const { return m_error; }

    // The rows the program's own lookup would find for the id: the same statement text ("ID = ", then the
    // number with a leading blank), one list of eight column values per row; std::nullopt stands for Null.
    // Nothing when the statement fails (missing table or column).
    std::optional<std::vector<std::vector<std::optional<QString>>>> rowsOf(int id)
    {
        QString sql = QStringLiteral("SELECT ");
        for (std::size_t i = 0; i < kLanguageColumns.size(); ++i)
            sql += (i ? ", " : "") + QString::fromLatin1(kLanguageColumns[i]);
        sql += QStringLiteral(" FROM Texte WHERE ID = ") + (id >= 0 ? " " : "") + QString::number(id);

        sqlite3_stmt *stmt = nullptr;
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, utf8.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
            m_error = sqlite3_errmsg(m_db);
            sqlite3_finalize(stmt);
            return std::nullopt;
        }
        std::vector<std::vector<std::optional<QString>>> rows;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::vector<std::optional<QString>> row;
            for (int c = 0; c < int(kLanguageColumns.size()); ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL)
                    row.push_back(std::nullopt);
                else
                    row.push_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)),
                                                    sqlite3_column_bytes(stmt, c)));
            }
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        return rows;
    }

private:
    sqlite3 *m_db = nullptr;
    QString m_error;
};

class CatalogueTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(cataloguePath()))
            << "the built catalogue is missing: " << cataloguePath().toStdString();
        ASSERT_TRUE(m_catalogue.isOpen()) << m_catalogue.error().toStdString();
    }
    Catalogue m_catalogue;
};

TEST_F(CatalogueTexts, EveryIdTheSourcesAskForHasExactlyOneRowWithTextInEveryLanguage)
{
    using namespace vantrel::test::textscan;
    const ScanResult scan = scanTree(vantrel::test::sourceDir());
    EXPECT_TRUE(scan.faults.isEmpty()) << "calls the scan cannot resolve:\n"
                                       << scan.faults.join('\n').toStdString();
    // The scan must find the texts of the basic windows, or it has stopped reading the sources.
    ASSERT_GT(scan.ids.size(), 50u) << "the scan found almost no text ids in " << vantrel::test::sourceDir().toStdString();

    QStringList faults;
    for (const auto &[id, uses] : scan.ids) {
        const QString where = QStringLiteral(" (%1:%2)").arg(uses.front().file).arg(uses.front().line);
        const auto rows = m_catalogue.rowsOf(id);
        if (!rows) {
            faults << QStringLiteral("%1: query failed: %2").arg(id).arg(m_catalogue.error());
            continue;
        }
        if (rows->size() != 1) {
            faults << QStringLiteral("%1: %2 rows").arg(id).arg(rows->size()) + where;
            continue;
        }
        const auto &row = rows->front();
        QStringList empty;
        for (std::size_t c = 0; c < kLanguageColumns.size(); ++c) {
            // An empty or Null column would show as "<English>" or "<>" instead of a translation.
            if (!row[c] || row[c]->trimmed().isEmpty())
                empty << QLatin1String(kLanguageColumns[c]);
        }
        if (!empty.isEmpty())
            faults << QStringLiteral("%1: no text in %2").arg(id).arg(empty.join(' ')) + where;
    }
    EXPECT_TRUE(faults.isEmpty()) << "text ids missing or incomplete in Texte:\n" << faults.join('\n').toStdString();
}

// Some texts are joined with the next piece without a separator of the program's own: the message of
// a bearing-block conflict is text 503 directly followed by text 516, and the speed-limit warning is
// text 703, a blank, the limit and then text 704. The blank between the words must come from the texts,
// in every language; a catalogue build that trims fields would glue the words together.
TEST_F(CatalogueTexts, TextsJoinedWithoutSeparatorKeepTheirBlank)
{
    struct Case {
        int id;
        bool blankAtEnd; // true: the text ends with a blank; false: it begins with one
    };
    const Case cases[] = {{503, true}, {704, false}};
    for (const Case &c : cases) {
        const auto rows = m_catalogue.rowsOf(c.id);
        ASSERT_TRUE(rows && rows->size() == 1) << "text " << c.id;
        for (std::size_t col = 0; col < kLanguageColumns.size(); ++col) {
            const QString text = rows->front()[col].value_or(QString());
            const bool hasBlank = c.blankAtEnd ? text.endsWith(' ') : text.startsWith(' ');
            EXPECT_TRUE(hasBlank) << "text " << c.id << " " << kLanguageColumns[col] << ": \"" << text.toStdString()
                                  << "\"";
        }
    }
}

} // namespace
