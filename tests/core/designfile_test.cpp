// The design text file, against files written by hand: Windows-1252, CRLF, 38 lines.
#include "core/designfile.h"
#include "core/document.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "tests/core/fakes.h"
#include "tests/core/printers.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Checks the design text file in both directions: documents are filled and saved and the bytes
// compared, and hand-written bytes are loaded and the items compared. The fixture supplies what a
// document depends on, namely a fixed date, a view that counts pushed items, known message texts
// and a recorder for message boxes. Most loading tests go through its load function, which writes
// the content to a file, starts a new document and resets the counters before calling LoadFile.
// Two further groups test the Windows-1252 conversion and the splitting of a line into key and
// value without a document.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns void because a fatal gtest assertion can only stand in such a function. A failure ends
// this helper, not the test that called it.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Counts the pushes of the document; may fail at one of them.
class CountingView : public vantrel::test::NullView {
public:
    void UpdateValue(std::int32_t lID, const QString &) override
    {
        // Counted before the throw, so the push that fails is included in the total.
        ++pushes[lID];
        if (lID == failAt)
            throw std::runtime_error("window failed");
    }
    int totalPushes() const
    {
        int total = 0;
        for (int n : pushes)
            total += n;
        return total;
    }
    // Indexed directly by item number, which runs from 1 to 39 in these tests; a view must not be
    // handed a number above 40.
    std::array<int, 41> pushes{};
    // Item numbers start at 1, so 0 means that no push fails.
    int failAt = 0;
};

class DesignFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The source reads today at each call, so a test can move the date on by assigning the
        // member.
        m_previousDate = vantrel::setDateSource([this] { return today; });
        host.setTheView(&view);
        m_dir = vantrel::test::makeTempDir();
        doc = std::make_unique<CDoc>();
    }
    // The date source outlives the fixture and its function holds a pointer to it; without putting
    // the previous one back, a later request for the date would reach a destroyed object.
    void TearDown() override { vantrel::setDateSource(std::move(m_previousDate)); }
    QString path(const QString &name) const { return m_dir + QLatin1Char('/') + name; }
    // Loads content into a new document and answers what LoadFile answered.
    bool load(const QByteArray &content)
    {
        writeBytes(path(QStringLiteral("in.vkq")), content);
        doc = std::make_unique<CDoc>();
        // Cleared after the new document is made, so the counts cover only what LoadFile pushes.
        view.pushes = {};
        return doc->LoadFile(path(QStringLiteral("in.vkq")));
    }

    QDate today{2024, 3, 7};
    vantrel::test::FakeViewHost host;
    // The tests rely on text number n reading "Tn", for example "T1" when loading fails and "T2"
    // when saving fails.
    vantrel::test::ScopedTexts texts;
    ScopedMessageBoxRecorder messages;
    CountingView view;
    std::unique_ptr<CDoc> doc;
    QString m_dir;
    vantrel::DateSource m_previousDate;
};

// Empty items keep their line, with a blank after the equals sign. Only the date, both angles (90
// and 180) and Messrichtung (315) have a value in a new document.
const char kNewDocumentFile[] =
    "# Vantrel File\r\n"
    "\r\n"
    "# Comments start with the # sign\r\n"
    "\r\n"
    "File ID = Vantrel V2.0\r\n"
    "Datum = 2024-03-07\r\n"
    "Kunde = \r\n"
    "Sachbearbeiter = \r\n"
    "Projekt = \r\n"
    "Bahnzug_Max = \r\n"
    "BahnzugProMM_Max = \r\n"
    "BahnzugBahnbreite_Max = \r\n"
    "Bahnzug_Min = \r\n"
    "BahnzugProMM_Min = \r\n"
    "BahnzugBahnbreite_Min = \r\n"
    "WalzenGMasse = \r\n"
    "WalzenGKraft = \r\n"
    "Winkel1 = 90\r\n"
    "Winkel2 = 180\r\n"
    "Length = \r\n"
    "Sensortyp = \r\n"
    "Baugroesse = \r\n"
    "Nennkraft = \r\n"
    "Nennkraft2 = \r\n"
    "HorVerMessrichtung = \r\n"
    "Messrichtung = 315\r\n"
    "Durchmesser = \r\n"
    "BestNrBasis = \r\n"
    "BestNrOptionen = \r\n"
    "Optionen = \r\n"
    "Lagerboecke = \r\n"
    "FMmax = \r\n"
    "FMmin = \r\n"
    "Winkel_FM = \r\n"
    "EffFMmax = \r\n"
    "EffFMmin = \r\n"
    "EffFG = \r\n"
    "FB5% = \r\n";

TEST_F(DesignFile, NewDocumentGivesTheThirtyEightLines)
{
    // Setting an item and emptying it again is an edit that leaves the values of a new document in
    // place, so the file can be compared with the plain one while the changed flag is checked
    // after the save.
    doc->PutData(1, QStringLiteral("x"), false);
    doc->PutData(1, QString(), false);
    doc->SaveFile(path(QStringLiteral("new.vkq")));
    const QByteArray bytes = readBytes(path(QStringLiteral("new.vkq")));
    EXPECT_EQ(bytes, QByteArray(kNewDocumentFile));
    EXPECT_EQ(bytes.count("\r\n"), 38);
    EXPECT_FALSE(doc->UserChangedData());
    EXPECT_TRUE(messages->requests.empty());
}

TEST_F(DesignFile, FilledDocumentInWindows1252)
{
    // Each item gets a text with its own number, so a key tied to the wrong item shows at once.
    // File order is not item order: WalzenGMasse, item 13, comes before Winkel1, item 10.
    for (int id = 1; id <= 39; ++id)
        doc->PutData(id, QStringLiteral("v%1").arg(id), false);
    doc->PutData(1, QString::fromUtf8("M\xc3\xbcller & S\xc3\xb6hne \xe2\x82\xac"), false);
    // The literal is split after \x9f because the following e is a hex digit and would otherwise
    // be taken into the escape.
    doc->PutData(2, QString::fromUtf8("Stra\xc3\x9f" "e \xe2\x80\x93 \xc5\x93"), false);
    // Item 35 is the date. Saving writes the current day to the Datum line instead of this value.
    doc->PutData(35, QStringLiteral("1999-01-01"), false);
    doc->SaveFile(path(QStringLiteral("full.vkq")));
    const QByteArray expected =
        "# Vantrel File\r\n\r\n# Comments start with the # sign\r\n\r\n"
        "File ID = Vantrel V2.0\r\n"
        "Datum = 2024-03-07\r\n"
        "Kunde = M\xfcller & S\xf6hne \x80\r\n"
        "Sachbearbeiter = Stra\xdf" "e \x96 \x9c\r\n"
        "Projekt = v3\r\nBahnzug_Max = v4\r\nBahnzugProMM_Max = v5\r\nBahnzugBahnbreite_Max = v6\r\n"
        "Bahnzug_Min = v7\r\nBahnzugProMM_Min = v8\r\nBahnzugBahnbreite_Min = v9\r\n"
        "WalzenGMasse = v13\r\nWalzenGKraft = v14\r\nWinkel1 = v10\r\nWinkel2 = v11\r\nLength = v15\r\n"
        "Sensortyp = v16\r\nBaugroesse = v17\r\nNennkraft = v18\r\nNennkraft2 = v19\r\n"
        "HorVerMessrichtung = v20\r\nMessrichtung = v21\r\nDurchmesser = v22\r\nBestNrBasis = v23\r\n"
        "BestNrOptionen = v24\r\nOptionen = v25\r\nLagerboecke = v26\r\nFMmax = v27\r\nFMmin = v28\r\n"
        "Winkel_FM = v29\r\nEffFMmax = v30\r\nEffFMmin = v31\r\nEffFG = v32\r\nFB5% = v36\r\n";
    EXPECT_EQ(readBytes(path(QStringLiteral("full.vkq"))), expected);
    // Saving leaves the document's own date alone.
    EXPECT_EQ(doc->GetData(35), QStringLiteral("1999-01-01"));

    // Opened the next day, the design carries the day it was saved, and the texts come back exactly.
    today = QDate(2024, 3, 8);
    CDoc reread;
    ASSERT_TRUE(reread.LoadFile(path(QStringLiteral("full.vkq"))));
    // A date taken from the current day would be 2024-03-08 here, so this shows that the Datum
    // line was read.
    EXPECT_EQ(reread.GetData(35), QStringLiteral("2024-03-07"));
    for (int id : {1, 2, 3, 4, 10, 13, 29, 36})
        EXPECT_EQ(reread.GetData(id), doc->GetData(id)) << id;
    // These items have no line in the saved file, so the texts v12, v33 and so on do not survive
    // saving and loading.
    for (int id : {12, 33, 34, 37, 38, 39})
        EXPECT_EQ(reread.GetData(id), QString()) << id;
    reread.SaveFile(path(QStringLiteral("again.vkq")));
    QByteArray again = readBytes(path(QStringLiteral("again.vkq")));
    // The second save carries the new day; once that is set back, both files must agree byte for
    // byte, so a round trip loses nothing that the file holds.
    EXPECT_EQ(again.replace("2024-03-08", "2024-03-07"), expected);
}

TEST_F(DesignFile, ValuesAsTheFormatReadsThem)
{
    // Values are written without escaping, but on reading a # starts a comment, so A#1 comes back
    // as A. Only the first equals sign separates key and value, which is why a=b survives.
    doc->PutData(1, QStringLiteral("A#1"), false);
    doc->PutData(2, QStringLiteral("a=b"), false);
    doc->PutData(3, QStringLiteral("  padded  "), false);
    // The carriage return and the line feed each become one blank, which gives the two blanks
    // expected below. Written as they are, they would split the value over two lines of the file.
    doc->PutData(4, QStringLiteral("two\r\nlines"), false);
    doc->SaveFile(path(QStringLiteral("v.vkq")));
    EXPECT_TRUE(readBytes(path(QStringLiteral("v.vkq"))).contains("Kunde = A#1\r\n"));
    EXPECT_TRUE(readBytes(path(QStringLiteral("v.vkq"))).contains("Bahnzug_Max = two  lines\r\n"));
    CDoc reread;
    ASSERT_TRUE(reread.LoadFile(path(QStringLiteral("v.vkq"))));
    EXPECT_EQ(reread.GetData(1), QStringLiteral("A"));
    EXPECT_EQ(reread.GetData(2), QStringLiteral("a=b"));
    EXPECT_EQ(reread.GetData(3), QStringLiteral("padded"));
    EXPECT_EQ(reread.GetData(4), QStringLiteral("two  lines"));
}

TEST_F(DesignFile, ReadingFollowsTheVersionLine)
{
    // The version line is accepted with blanks around it and a comment behind it, and a later
    // "Vantrel" without a number keeps the lines after it loading. Of several Kunde lines the last
    // wins. An empty Winkel1 replaces the default 90 with nothing, while Winkel2, which has no
    // line, keeps 180. Unknown keys and lines without an equals sign are passed over without a
    // message.
    const QByteArray file = "Kunde = before\r\n"
                            "# comment\r\n"
                            "\r\n"
                            "   File ID   =   Vantrel V2.0   # current\r\n"
                            "Kunde = first\r\n"
                            "kunde = lower\r\n"
                            "Unknown = x\r\n"
                            "File ID = Vantrel\r\n"
                            "Projekt=p=q\r\n"
                            "Kunde = second\r\n"
                            "Auslegung = Press 4\r\n"
                            "Winkel1 =\r\n"
                            "no pair here\r\n";
    ASSERT_TRUE(load(file));
    EXPECT_EQ(doc->GetData(1), QStringLiteral("second"));
    EXPECT_EQ(doc->GetData(3), QStringLiteral("p=q"));
    EXPECT_EQ(doc->GetData(10), QString());
    EXPECT_EQ(doc->GetData(11), QStringLiteral("180"));
    EXPECT_EQ(doc->GetData(33), QStringLiteral("Press 4"));
    EXPECT_EQ(doc->GetData(34), QStringLiteral("D"));
    EXPECT_TRUE(doc->UserChangedData());
    // Each item is pushed exactly once, including those without a line in the file and Kunde,
    // which has several; pushing while reading would give other counts.
    EXPECT_EQ(view.totalPushes(), 39);
    for (int id = 1; id <= 39; ++id)
        EXPECT_EQ(view.pushes[id], 1) << id;
    EXPECT_TRUE(messages->requests.empty());
}

TEST_F(DesignFile, EveryLineEndIsAccepted)
{
    const char *ends[] = {"\r\n", "\n", "\r", "\n\r"};
    for (const char *end : ends) {
        // The doubled line end makes an empty line in the middle, and the last line has no end at
        // all; neither may cost a value.
        QByteArray file = QByteArray("File ID = Vantrel V2.0") + end + "Kunde = K" + end + end + "Projekt = P";
        ASSERT_TRUE(load(file));
        EXPECT_EQ(doc->GetData(1), QStringLiteral("K")) << QByteArray(end).toHex().constData();
        EXPECT_EQ(doc->GetData(3), QStringLiteral("P")) << QByteArray(end).toHex().constData();
    }
}

TEST_F(DesignFile, OtherOrMissingVersionLoadsNothing)
{
    // In turn: another version, no version line, the key without an equals sign, an empty file,
    // and the key in the wrong case, since keys are case-sensitive.
    const QByteArray files[] = {
        "File ID = Vantrel V3.0\r\nKunde = x\r\n",
        "Kunde = x\r\nProjekt = y\r\n",
        "File ID\r\nKunde = x\r\n",
        "",
        "FILE ID = Vantrel V2.0\r\nKunde = x\r\n",
    };
    for (const QByteArray &file : files) {
        // A file that can be read but has no accepted version line is not a failure: LoadFile
        // answers true, shows nothing and leaves the document as new.
        ASSERT_TRUE(load(file)) << file.constData();
        EXPECT_EQ(doc->GetData(1), QString());
        EXPECT_EQ(view.totalPushes(), 0);
        EXPECT_FALSE(doc->UserChangedData());
    }
    EXPECT_TRUE(messages->requests.empty());
}

TEST_F(DesignFile, UnreadableFileShowsTextOne)
{
    EXPECT_FALSE(doc->LoadFile(path(QStringLiteral("missing.vkq"))));
    EXPECT_FALSE(doc->LoadFile(m_dir)); // a folder
    ASSERT_EQ(messages->requests.size(), 2u);
    EXPECT_EQ(messages->requests[0].prompt, QStringLiteral("T1"));
    for (const auto &request : messages->requests) {
        EXPECT_EQ(request.title, QStringLiteral("Vantrel"));
        EXPECT_EQ(request.style, vbOKOnly); // OK button, no icon
    }
    EXPECT_EQ(messages->requests[1].prompt, QStringLiteral("T1"));
}

TEST_F(DesignFile, FailingPushEndsTheLoadWithTextOne)
{
    // The view throws at item 20, in the middle of the push to the window. LoadFile turns the
    // exception into false and one message box.
    view.failAt = 20;
    EXPECT_FALSE(load("File ID = Vantrel V2.0\r\nKunde = stored\r\n"));
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].prompt, QStringLiteral("T1"));
    // The values were stored before the push began and are not taken back, so the document keeps
    // the loaded data although the load reports failure.
    EXPECT_EQ(doc->GetData(1), QStringLiteral("stored"));
    // The document takes edits again.
    doc->PutData(2, QStringLiteral("x"), false);
    EXPECT_EQ(doc->GetData(2), QStringLiteral("x"));
}

// Web tensions and roller weight are single-precision items: a file value beyond what a single holds
// (about 3.4028235E+38) is refused with text 1 instead of loading as the largest single.
TEST_F(DesignFile, ValuesASingleCannotHoldAreRefused)
{
    // The values lie on both sides of the limit: 3.4E+38 is just below it and loads, 3.5E+38 is
    // just above it and does not. The negative row shows that the size counts without the sign.
    struct Case {
        const char *line;
        bool loads;
    } cases[] = {
        {"Bahnzug_Max = 1e308", false},
        {"Bahnzug_Max = -1e308", false},
        {"Bahnzug_Min = 3.5E+38", false},
        {"WalzenGKraft = 1e39", false},
        {"Bahnzug_Max = 3.4E+38", true},        // still a single
        {"Bahnzug_Max = 1500", true},
        {"BahnzugProMM_Max = 1e308", true},     // per-width values are doubles
        {"Kunde = 1e308", true},                // a text item
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        messages->requests.clear();
        EXPECT_EQ(load(QByteArray("File ID = Vantrel V2.0\r\n") + c.line + "\r\n"), c.loads);
        if (c.loads) {
            EXPECT_TRUE(messages->requests.empty());
        } else {
            ASSERT_EQ(messages->requests.size(), 1u);
            EXPECT_EQ(messages->requests[0].prompt, QStringLiteral("T1"));
        }
    }
}

TEST_F(DesignFile, FailedSaveKeepsTheOldFileAndTheChangedFlag)
{
    doc->PutData(1, QStringLiteral("changed"), false);
    // The target folder does not exist, so the file cannot be created.
    doc->SaveFile(path(QStringLiteral("no/such/folder/x.vkq")));
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].prompt, QStringLiteral("T2"));
    EXPECT_EQ(messages->requests[0].style, vbOKOnly);
    EXPECT_EQ(messages->requests[0].title, QStringLiteral("Vantrel"));
    // The flag must stay set after a failed save, or the edit would pass for stored.
    EXPECT_TRUE(doc->UserChangedData());

    // A name so long that no temporary file can be made beside it: the write fails before the old file is
    // touched, whoever runs the test.
    const QString longName = path(QString(250, QLatin1Char('d')) + QStringLiteral(".vkq"));
    // 250 letters and the extension make 254 characters. Common file systems allow 255, so this
    // file can be made but a noticeably longer name beside it cannot.
    writeBytes(longName, "previous content");
    doc->SaveFile(longName);
    EXPECT_EQ(messages->requests.size(), 2u);
    EXPECT_EQ(readBytes(longName), QByteArray("previous content"));
    EXPECT_TRUE(doc->UserChangedData());
    // Only the old file is left, so the failed save leaves no partial or temporary file behind.
    EXPECT_EQ(QDir(m_dir).entryList(QDir::Files).size(), 1);
}

TEST_F(DesignFile, GarbageAndHugeLinesDoNotBreakTheLoad)
{
    QByteArray garbage;
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator random(20240307);
    for (int i = 0; i < 200000; ++i)
        garbage.append(char(random.bounded(256)));
    ASSERT_TRUE(load(garbage));
    // The line end after the garbage closes whatever line it left open, so the Projekt line starts
    // on its own and must still be read.
    ASSERT_TRUE(load("File ID = Vantrel V2.0\r\n" + garbage + "\r\nProjekt = after garbage\r\n"));
    EXPECT_EQ(doc->GetData(3), QStringLiteral("after garbage"));

    const QByteArray longValue(2 * 1024 * 1024, 'x');
    ASSERT_TRUE(load("File ID = Vantrel V2.0\nKunde = " + longValue + "\nProjekt = p\n"));
    // The value is 2 MiB on a single line. With one byte per character the sizes must match, so a
    // cut at some buffer length would show here.
    EXPECT_EQ(doc->GetData(1).size(), longValue.size());
    EXPECT_EQ(doc->GetData(3), QStringLiteral("p"));
    EXPECT_TRUE(messages->requests.empty());
}

TEST(Windows1252, EveryByteRoundTrips)
{
    // Includes the few byte values to which Windows-1252 assigns no character; they must survive
    // the round trip as well.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = vantrel::decodeWindows1252(all);
    EXPECT_EQ(vantrel::encodeWindows1252(text), all);
    // 0x80 and 0x9F lie in the range where Windows-1252 differs from Latin-1, while 0xE4 is the
    // same in both. A plain Latin-1 conversion would pass the round trip but fail on the first
    // two.
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x9F], QChar(0x0178));
    EXPECT_EQ(text[0xE4], QChar(0x00E4));
    EXPECT_EQ(vantrel::encodeWindows1252(QString::fromUtf8("\xe2\x82\xac \xc3\xa4 \xc3\x9f")), QByteArray("\x80 \xe4 \xdf"));
    // A Greek and a Chinese character have no place in the code page and become one question mark
    // each, so such text is not recovered on reading.
    EXPECT_EQ(vantrel::encodeWindows1252(QString::fromUtf8("\xce\xa9 \xe4\xb8\xad")), QByteArray("? ?"));
}

TEST(ParseKeyValueLine, KeysValuesAndComments)
{
    struct Case {
        const char *line;
        bool pair;
        const char *key;
        const char *value;
    };
    // The comment is cut off before the line is split: "x # = y" has its equals sign only inside
    // the comment and is no pair. An empty key or value still makes a pair. A leading tab stays in
    // the key, unlike blanks, so such a key would not match its name.
    const Case cases[] = {
        {"Kunde = A", true, "Kunde", "A"},      {"  Kunde=A  ", true, "Kunde", "A"},
        {"Kunde = A#1", true, "Kunde", "A"},    {"a=b=c", true, "a", "b=c"},
        {"Kunde =", true, "Kunde", ""},         {"= v", true, "", "v"},
        {"# Kunde = A", false, "", ""},         {"no pair", false, "", ""},
        {"", false, "", ""},                    {"x # = y", false, "", ""},
        {"\tKunde = A", true, "\tKunde", "A"},
    };
    for (const Case &c : cases) {
        QString key;
        QString value;
        EXPECT_EQ(vantrel::ParseKeyValueLine(QString::fromLatin1(c.line), key, value), c.pair) << c.line;
        // Key and value are compared for pairs only; what they hold after a false answer is left
        // open.
        if (c.pair) {
            EXPECT_EQ(key, QString::fromLatin1(c.key)) << c.line;
            EXPECT_EQ(value, QString::fromLatin1(c.value)) << c.line;
        }
    }
}

} // namespace
