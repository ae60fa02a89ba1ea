// The DXF export read back by ezdxf: the three variants, their layers, handles, owners and the texts of the
// title block; the file's number form; the fall-back to the plain variant; cancelling and failing exports.
#include "drawing/dxfwriter.h"
#include "drawing/outputtarget.h"
#include "drawing/primitives.h"
#include "tests/drawing/drawingsupport.h"

#include "core/database.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace vantrel::test;

namespace {

// Exports a fixed design through the real export call, then checks the file in two ways: as ezdxf
// reads it, and as raw bytes for what a tolerant reader would hide. Tests of the number form and
// of single records call the writer directly and need no design. The export tests share the
// fixture's file chooser, which answers with m_dxfPath, so a test steers an export by setting or
// clearing that path first. Most go through exportDxf, while tests of cancelling, a bad path or a
// busy job call Zeichnung_Exportieren themselves. The last test compares line patterns in the file
// with those drawn on a recording screen.
class DxfExport : public DrawingTest {
protected:
    void SetUp() override
    {
        // The base set-up must come first, because it creates the empty gDoc that design() fills
        // and puts the file chooser in place.
        DrawingTest::SetUp();
        // Several title block checks rest on these items: the date 2024-03-09 must come out as
        // 09.03.2024, and the umlauts and the ampersand in item 1 must survive the file's
        // encoding.
        design({{1, "Müller & Söhne"}, {3, "Line 4 winder"}, {33, "Roller 7"}, {35, "2024-03-09"},
                {16, "5"}, {17, "TALN100"}, {18, "500"}, {19, "0"}, {21, "315"}, {23, "TALN100.500"},
                {24, ""}, {4, "1000"}, {10, "90"}, {11, "180"}, {14, "50"}, {29, "225"}});
    }

    // Keeps the order of the file and skips entities of other types, so a caller can ask for a
    // text without knowing where it was drawn.
    static QStringList texts(const QJsonObject &dxf)
    {
        QStringList result;
        for (const QJsonValue &v : dxf[QStringLiteral("entities")].toArray())
            if (v[QStringLiteral("type")].toString() == QStringLiteral("TEXT"))
                result << v[QStringLiteral("text")].toString();
        return result;
    }
};

TEST_F(DxfExport, EveryVariantIsReadByEzdxfWithFrameLayersHandlesAndTitleBlock)
{
    // Two version fields are needed because the reader's answer alone cannot tell release 14 from
    // release 15: both come back as AC1015. Only the raw $ACADVER value separates them.
    struct Case {
        std::int16_t variant;
        const char *version; // as ezdxf reports it (it reads release 14 as 2000)
        const char *acadver; // as the file states it
        bool layerTable;
        bool owners;
    };
    for (const Case c : {Case{0, "AC1009", "", false, false}, Case{14, "AC1015", "AC1014", true, false},
                         Case{15, "AC1015", "AC1015", true, true}}) {
        SCOPED_TRACE(c.variant);
        const QString path = exportDxf(c.variant);
        // Stops here if nothing was written, since the reader and all later checks need the file.
        ASSERT_TRUE(QFileInfo::exists(path));
        const QJsonObject dxf = readWithEzdxf(path);
        QFile raw(path);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        // The first character of acadver decides what is expected: an empty text means that
        // $ACADVER must not occur at all, any other text that it must.
        EXPECT_EQ(bytes.contains("$ACADVER"), *c.acadver != 0);
        if (*c.acadver) {
            EXPECT_TRUE(bytes.contains(QByteArray("$ACADVER\r\n  1\r\n") + c.acadver));
        }
        EXPECT_EQ(dxf[QStringLiteral("dxfversion")].toString(), QString::fromLatin1(c.version));
        EXPECT_TRUE(dxf[QStringLiteral("audit_errors")].toArray().isEmpty())
            << QJsonDocument(dxf[QStringLiteral("audit_errors")].toArray()).toJson().toStdString();
        const QJsonArray entities = dxf[QStringLiteral("entities")].toArray();
        // Besides showing that more than a frame was drawn, this keeps the fixed indexes 0 to 3
        // below within the array.
        ASSERT_GT(entities.size(), 100);
        // The frame first: four thick lines around 277 x 190 mm, handles 201 to 204.
        const double corners[5][2] = {{0, 0}, {277, 0}, {277, 190}, {0, 190}, {0, 0}};
        // The fifth corner repeats the first, so the last side, i = 3, runs from (0, 190) back to
        // (0, 0) without a special case.
        for (int i = 0; i < 4; ++i) {
            const QJsonObject e = entities[i].toObject();
            EXPECT_EQ(e[QStringLiteral("type")].toString(), QStringLiteral("LINE"));
            EXPECT_EQ(e[QStringLiteral("handle")].toString(), QString::number(0x201 + i, 16).toUpper());
            EXPECT_EQ(e[QStringLiteral("layer")].toString(), QStringLiteral("SOLID_LINE_THICK"));
            EXPECT_DOUBLE_EQ(e[QStringLiteral("start")][0].toDouble(), corners[i][0]);
            EXPECT_DOUBLE_EQ(e[QStringLiteral("start")][1].toDouble(), corners[i][1]);
            EXPECT_DOUBLE_EQ(e[QStringLiteral("end")][0].toDouble(), corners[i + 1][0]);
            EXPECT_DOUBLE_EQ(e[QStringLiteral("end")][1].toDouble(), corners[i + 1][1]);
        }
        // Handles run on in drawing order; the frame is not drawn a second time.
        int frames = 0;
        for (int i = 0; i < entities.size(); ++i) {
            const QJsonObject e = entities[i].toObject();
            // Entity i must carry handle 0x201 + i, so the entity at index 15 has 210. A gap, a
            // repeat or a changed order shifts the numbers and fails here. A handle that cannot be
            // read as hexadecimal converts to 0 and fails too.
            EXPECT_EQ(e[QStringLiteral("handle")].toString().toInt(nullptr, 16), 0x201 + i);
            if (c.owners) {
                EXPECT_EQ(e[QStringLiteral("owner")].toString(), QStringLiteral("18"));
            }
            if (e[QStringLiteral("type")].toString() == QStringLiteral("TEXT")) {
                EXPECT_EQ(e[QStringLiteral("layer")].toString(), QStringLiteral("TEXT"));
            }
            // Recognises the frame by its bottom edge alone, from (0, 0) to x = 277. Comparing
            // doubles with == is fine here because both are whole numbers that a double holds
            // exactly.
            if (e[QStringLiteral("type")].toString() == QStringLiteral("LINE") &&
                e[QStringLiteral("start")][0].toDouble() == 0 && e[QStringLiteral("start")][1].toDouble() == 0 &&
                e[QStringLiteral("end")][0].toDouble() == 277)
                ++frames;
        }
        EXPECT_EQ(frames, 1);
        if (c.layerTable) {
            const QJsonArray layers = dxf[QStringLiteral("layers")].toArray();
            for (const char *layer : {"SOLID_LINE_THICK", "SOLID_LINE_THIN", "DASH_LINE", "DASH_DOT_LINE", "TEXT"})
                EXPECT_TRUE(layers.contains(QString::fromLatin1(layer))) << layer;
        }
        const QStringList t = texts(dxf);
        EXPECT_TRUE(t.contains(QStringLiteral("Müller & Söhne")));
        EXPECT_TRUE(t.contains(QStringLiteral("Line 4 winder")));
        EXPECT_TRUE(t.contains(QStringLiteral("Roller 7")));
        EXPECT_TRUE(t.contains(QStringLiteral("09.03.2024")));
        EXPECT_TRUE(t.contains(QStringLiteral("Tester")));
        EXPECT_TRUE(t.contains(QStringLiteral("TALN100.500 (500 N)")));
        EXPECT_TRUE(t.contains(QStringLiteral("Vantrel V2.1.5")));
        EXPECT_TRUE(t.contains(QStringLiteral("ø25j6")));
    }
    // Each export must release the job flag when it ends, or the next one would return at once.
    EXPECT_FALSE(vantrel::drawing::drawingJobRunning());
}

// These are doubles, shown with up to 15 significant digits. 10.1f widened to double therefore
// shows its rounding tail, 10.1000003814697, and the exponent form begins below 1e-4 and at 1e15,
// with at least two exponent digits.
TEST(DxfNumbers, ShortestFormWithoutLeadingZeroAndWithExponentAtTheEnds)
{
    using vantrel::drawing::dxfNumber;
    struct Case {
        double value;
        const char *text;
    };
    for (const Case c : {Case{277, "277"}, Case{0.5, ".5"}, Case{-0.5, "-.5"}, Case{-0.25, "-.25"}, Case{0, "0"},
                         Case{double(10.1f), "10.1000003814697"}, Case{1e-5, "1E-05"}, Case{1.5e15, "1.5E+15"},
                         Case{123.456, "123.456"}, Case{-90, "-90"}})
        EXPECT_EQ(dxfNumber(c.value), QString::fromLatin1(c.text)) << c.value;
    // These calls take the float overload, which keeps 7 digits. Widened to double first, 0.76f
    // would give .759999990463257 instead of .76, so the argument's type matters at every call.
    EXPECT_EQ(dxfNumber(0.76f), QStringLiteral(".76"));
    EXPECT_EQ(dxfNumber(0.65f), QStringLiteral(".65"));
    EXPECT_EQ(dxfNumber(3.5f), QStringLiteral("3.5"));
}

// The number form is written with std::to_chars; the files of earlier versions had Qt's 'g' form, tidied.
// Both must give the same text for every value, or files change with the writer.
TEST(DxfNumbers, SameTextAsQtsGFormForEveryKindOfValue)
{
    using vantrel::drawing::dxfNumber;
    // Rebuilds the expected text from Qt's output. Zero is handled first because Qt would write
    // negative zero with its sign. After that only the exponent letter and the zero before the
    // point change: 0.5 becomes .5 and -0.5 becomes -.5.
    auto qtForm = [](double v, int digits) {
        if (v == 0)
            return QStringLiteral("0");
        QString s = QString::number(v, 'g', digits);
        s.replace(u'e', u'E');
        if (s.startsWith(QStringLiteral("0.")))
            s.remove(0, 1);
        else if (s.startsWith(QStringLiteral("-0.")))
            s.remove(1, 1);
        return s;
    };
    // Infinities and NaN can stand in this list because texts are compared, not numbers. Ties
    // matter since the two formatters could round them differently: 8350246.5 is an exact float,
    // halfway between 8350246 and 8350247 at 7 digits.
    std::vector<double> values = {-0.0, 0.0, 1e-5, -1e-5, 1e-4, 1e-3, 0.1 + 0.2, 1e15, 1e14, 1e16, -1e15,
                                  999999999999999.0, 9999999999999998.0, 123456789012345678.0, 0.5, -0.5, 277, 190,
                                  -90, 360, 1.0 / 3, 2.0 / 3, -2.0 / 3, 10.1f, 0.76f, 0.65f, 3.14159265358979,
                                  std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                                  9.5, 0.05, 0.0001234, 0.00001234, 1e21, 1e22, 4503599627370496.5, 0.3, 1e100, -1e-100,
                                  // exact ties at the last digit, and values just beside a tie
                                  7650791246217445.0, 639792321154028.5, 0.125, 8350246.5, 0.15, 2.5, -2.5,
                                  1e23, 5e-324, 9007199254740993.0, 1152921504606846976.0, 999999999999999.5,
                                  99999995.0, 0.3125, 1.0000000000000005, 3.0000000000000005};
    // Scaling by powers of two keeps the values exact, so real ties appear. With m = 1234567890123
    // and shift = -5 the sum is 38580246566.84375, which has 16 digits and ends in 5: a tie at the
    // 15th digit.
    for (int shift = -60; shift <= 70; ++shift) // halves, quarters, ... of whole numbers near 15 digits
        for (const double m : {1.0, 3.0, 5.0, 7.0, 11.0, 12345.0, 98765432.0, 1234567890123.0})
            values.push_back(std::ldexp(m, shift) + 0.5 * (shift > 0 ? 0 : 1));
    for (int i = -2000; i <= 2000; ++i)
        values.push_back(i); // whole values
    // The fixed seed gives the engine the same sequence in each run, so a mismatch can be
    // reproduced.
    std::mt19937_64 random(20241231);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    // This range of powers crosses both borders of the exponent form, for doubles as well as for
    // the shorter floats.
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 20000; ++i)
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    std::uniform_real_distribution<double> drawing(-400, 400);
    for (int i = 0; i < 20000; ++i) { // coordinates as the page has them, and their single-precision forms
        const double v = drawing(random);
        values.push_back(v);
        // A widened float has a long decimal tail at 15 digits, unlike the next value, which is
        // rounded to two decimals.
        values.push_back(double(float(v)));
        values.push_back(std::round(v * 100) / 100);
    }
    // EXPECT_EQ does not end the test, so without this count a general fault would report tens of
    // thousands of values. A value counts once even if both its forms differ, and the loop ends at
    // the 21st.
    int mismatches = 0;
    for (const double v : values) {
        EXPECT_EQ(dxfNumber(v), qtForm(v, 15)) << "double " << v;
        EXPECT_EQ(dxfNumber(float(v)), qtForm(double(float(v)), 7)) << "float " << float(v);
        mismatches += dxfNumber(v) != qtForm(v, 15) || dxfNumber(float(v)) != qtForm(double(float(v)), 7);
        if (mismatches > 20)
            break; // enough to see the fault
    }
}

TEST(DxfRecords, TextGroupsByAlignmentAndVariant)
{
    using vantrel::drawing::DxfWriter;

    // Builds one text record outside any export. The handle is set to 512, hexadecimal 200, and
    // the writer counts up before it writes, so the record carries 201.
    auto record = [](std::int16_t version, std::int16_t alignment) {
        DxfWriter w(version);
        w.setHandle(512);
        w.text(10.1f, 20, 2.5f, QStringLiteral("x"), 0.76f, alignment, Punkt{12, 22}, QStringLiteral("TEXT"));
        return w.bytes();
    };
    const QByteArray right = record(14, 1);
    // The order of the groups is checked as well as their values: handle, entity marker, layer,
    // then text marker.
    EXPECT_TRUE(right.startsWith("  0\r\nTEXT\r\n  5\r\n201\r\n100\r\nAcDbEntity\r\n  8\r\nTEXT\r\n100\r\nAcDbText\r\n"));
    // The insertion point goes to groups 10 and 20, the separate alignment point (12, 22) to 11
    // and 21. Alignment 1 becomes 2 in group 72, which DXF reads as right-aligned.
    EXPECT_TRUE(right.contains(" 10\r\n10.1000003814697\r\n 20\r\n20\r\n 30\r\n0.0\r\n 40\r\n2.5\r\n  1\r\nx\r\n 41\r\n.76\r\n"
                               " 72\r\n     2\r\n 11\r\n12\r\n 21\r\n22\r\n 31\r\n0.0\r\n"));
    EXPECT_FALSE(right.contains("330"));
    EXPECT_EQ(right.count("AcDbText"), 1); // the closing marker belongs to release 15 only
    // Alignment 2 is written as 4, DXF's code for middle, so the caller's numbers are not the
    // numbers of the file.
    EXPECT_TRUE(record(15, 2).contains(" 72\r\n     4\r\n"));
    EXPECT_TRUE(record(15, 2).endsWith(" 31\r\n0.0\r\n100\r\nAcDbText\r\n"));
    EXPECT_TRUE(record(15, 2).contains("  5\r\n201\r\n330\r\n18\r\n100\r\nAcDbEntity\r\n"));
    // With alignment 0 neither group 72 nor the second point is written; the insertion point alone
    // places the text.
    const QByteArray left = record(0, 0);
    EXPECT_FALSE(left.contains(" 72"));
    EXPECT_FALSE(left.contains(" 11"));
    EXPECT_FALSE(left.contains("\r\n100\r\n"));
    // The sixteenth entity has the handle 210, the 256th 300.
    DxfWriter w(0);
    // Handles count in hexadecimal: 512 + 16 = 528 is 210, and 512 + 256 = 768 is 300. The long
    // run shows that the carry works over one digit and over two.
    w.setHandle(512);
    for (int i = 0; i < 256; ++i)
        w.line(Punkt{0, 0}, Punkt{1, 1}, QStringLiteral("L"));
    EXPECT_TRUE(w.bytes().contains("  5\r\n210\r\n"));
    EXPECT_TRUE(w.bytes().endsWith("  5\r\n300\r\n  8\r\nL\r\n 10\r\n0\r\n 20\r\n0\r\n 30\r\n0.0\r\n 11\r\n1\r\n 21\r\n1\r\n 31\r\n0.0\r\n"));

}

// Checks raw bytes, since the reader would accept more than this variant may contain. In the last
// check the literal is split after \xF8 because a hex escape takes in all hex digits that follow,
// and would otherwise swallow the 25.
TEST_F(DxfExport, PlainVariantHasNoTemplatesNoMarkersAndNarrowTexts)
{
    QFile f(exportDxf(0));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n  5\r\n201\r\n"));
    EXPECT_TRUE(bytes.endsWith("  0\r\nENDSEC\r\n  0\r\nEOF\r\n"));
    EXPECT_FALSE(bytes.contains("\r\n100\r\n"));
    EXPECT_FALSE(bytes.contains("\r\n330\r\n"));
    EXPECT_TRUE(bytes.contains(" 41\r\n.65\r\n"));
    EXPECT_FALSE(bytes.contains(" 41\r\n.76\r\n"));
    // Windows-1252: the diameter sign is one byte.
    EXPECT_TRUE(bytes.contains("\r\n\xF8" "25j6\r\n"));
}

TEST_F(DxfExport, MissingFooterTemplateWritesThePlainVariant)
{
    // A catalogue copy without the row AcadFooter15.
    const QString copy = makeTempDir() + QStringLiteral("/catalogue.mdb");
    ASSERT_TRUE(QFile::copy(cataloguePath(), copy));
    // QFile::copy also copies the permissions, so a read-only catalogue would give a copy from
    // which no row can be deleted.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    {
        // The inner block lets go of this connection before gDB opens the same file.
        auto db = vantrel::dao::Database::Open(copy);
        db->Execute(QStringLiteral("DELETE FROM DXF WHERE Object = 'AcadFooter15'"));
    }
    // From here gDB reads the reduced copy. TearDown sees that the database name differs and opens
    // the full catalogue again for the next test.
    ASSERT_TRUE(gDB.Init(copy));
    QFile f(exportDxf(15));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"));
    EXPECT_FALSE(bytes.contains("HEADER"));
    EXPECT_FALSE(bytes.contains("\r\n330\r\n"));
    EXPECT_TRUE(bytes.contains(" 41\r\n.65\r\n"));
    // The job itself must have changed to variant 0, not merely left out the header: owner groups
    // and text width depend on the variant, and both were checked above in their plain form.
    EXPECT_EQ(lastJob.dxfVersion, 0);
    // The empty test comes first because front() must not be called on an empty list.
    EXPECT_TRUE(m_messages->requests.empty() || m_messages->requests.front().prompt != QStringLiteral("ERROR 25"));
}

TEST_F(DxfExport, CancelWritesNothingAndAFailedWriteKeepsTheOldFile)
{
    // With no path the chooser returns an empty optional, which the export takes as cancelled.
    // exportDxf cannot be used here, since it sets a path of its own.
    m_dxfPath.reset();
    Zeichnung_Exportieren(15);
    EXPECT_FALSE(vantrel::drawing::drawingJobRunning());
    // Taken as a baseline, so that the next check counts only the message of the failed write.
    const int messagesAfterCancel = int(m_messages->requests.size());

    // A file in a folder that does not exist cannot be written: a message, and nothing else changes.
    m_dxfPath = makeTempDir() + QStringLiteral("/missing/folder/x.dxf");
    Zeichnung_Exportieren(15);
    EXPECT_FALSE(QFileInfo::exists(*m_dxfPath));
    // Has to be an ASSERT, because back() below needs at least one message.
    ASSERT_EQ(int(m_messages->requests.size()), messagesAfterCancel + 1);
    EXPECT_EQ(m_messages->requests.back().title, QStringLiteral("Vantrel V2"));
    EXPECT_TRUE(m_messages->requests.back().prompt.contains(QStringLiteral("x.dxf")));
    EXPECT_FALSE(vantrel::drawing::drawingJobRunning());

    // An existing file is replaced by the new drawing as a whole.
    const QString path = makeTempDir() + QStringLiteral("/old.dxf");
    {
        // The block closes the file, so its old content is on disk before the export replaces it.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old content");
    }
    m_dxfPath = path;
    Zeichnung_Exportieren(0);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("  0\r\nSECTION"));
}

TEST_F(DxfExport, EveryObjectOfTheTemplateVariantsHasItsOwnHandle)
{
    // A CAD reader takes a handle as the one name of an object: no two objects of a file may share one, and
    // the owner 18 that every entity of release 15 names must be the model space's block record alone.
    for (std::int16_t variant : {14, 15}) {
        QFile f(exportDxf(variant));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Splitting at the line feed leaves a carriage return on each piece; trimmed() below
        // removes it together with the padding of the group codes.
        const QList<QByteArray> lines = f.readAll().split('\n');
        QMap<QByteArray, QByteArray> objectOfHandle;
        QByteArray object;
        // A DXF file is a sequence of line pairs, code then value, hence the step of two. The
        // final line break leaves one empty piece without a partner, which the bound i + 1 skips.
        for (qsizetype i = 0; i + 1 < lines.size(); i += 2) {
            const QByteArray code = lines[i].trimmed();
            const QByteArray value = lines[i + 1].trimmed();
            // Code 0 starts a new object, and its name is kept to label the handles that follow.
            // Handles stand under code 5, except for dimension styles, which use 105.
            if (code == "0")
                object = value;
            else if (code == "5" || code == "105") {
                EXPECT_FALSE(objectOfHandle.contains(value))
                    << "variant " << variant << ": handle " << value.toStdString() << " of a "
                    << object.toStdString() << " is already the handle of a "
                    << objectOfHandle.value(value).toStdString();
                objectOfHandle.insert(value, object);
            }
        }
        // A missing handle 18 fails here too, as value() then gives an empty name.
        EXPECT_EQ(objectOfHandle.value("18"), QByteArray("BLOCK_RECORD")) << "variant " << variant;
    }
}

TEST_F(DxfExport, ASecondExportDuringAJobReturnsAtOnce)
{
    // An export asked for while a preview runs (as from a menu while a message box of the preview is open).
    struct ExportingBox : RecordingSurface {
        void clear() override
        {
            // The preview calls clear() while its job is running, which makes this the moment to
            // ask for an export from inside it.
            RecordingSurface::clear();
            Zeichnung_Exportieren(0);
        }
    } box;
    // A valid path is set so that the absence of the file can only come from the refusal, not from
    // a cancelled choice.
    m_dxfPath = makeTempDir() + QStringLiteral("/busy.dxf");
    Zeichnung_Anzeigen(box);
    EXPECT_FALSE(QFileInfo::exists(*m_dxfPath));
    EXPECT_FALSE(box.lines.empty()); // the preview itself went on
    // Only the preview reached the observer; the refused export ended without counting as a job.
    EXPECT_EQ(jobsEnded, 1);
    EXPECT_FALSE(vantrel::drawing::drawingJobRunning());
}

} // namespace

namespace {

// The on and off lengths of one 20 mm period as the screen draws a line of the given style: pieces positive,
// gaps negative, as a DXF line type states its pattern.
std::vector<double> screenPattern(std::int16_t style)
{
    // No job runs here: the context is put together by hand. It keeps pointers to the local target
    // and screen, so all three must live until the line is drawn.
    RecordingSurface screen;
    DrawingContext dc;
    vantrel::drawing::ScreenTarget target(dc, screen);
    dc.target = &target;
    dc.surface = &screen;
    // The style must be set before the line, since it decides into which pieces the line is cut.
    Zeichne_Strichstaerke_Festlegen(dc, style);
    Zeichne_Linie(dc, Punkt{0, 0}, Punkt{60, 0});
    std::vector<double> pattern;
    double at = 0;
    // Walks along the pieces in drawing order, with at as the end of the last one. Pieces from 0
    // to 12 and 15 to 17, for example, would give 12, -3, 2, -3, which adds up to 20 without
    // signs. The min and max allow for a piece drawn from right to left.
    for (const auto &l : screen.lines) {
        const double from = std::min(l.a.X, l.b.X), to = std::max(l.a.X, l.b.X);
        if (from >= 20 - 1e-9)
            break;
        if (from > at + 1e-9)
            pattern.push_back(-(from - at));
        pattern.push_back(to - from);
        at = to;
    }
    // The gap that closes the period has no piece after it within 20 mm, so it is added here.
    if (at < 20 - 1e-9)
        pattern.push_back(-(20 - at));
    return pattern;
}

} // namespace

TEST_F(DxfExport, EzdxfAuditsEveryVariantWithoutFixesAndTheLineTypesDrawAsTheScreenDoes)
{
    const std::vector<double> dashDot = screenPattern(3);
    const std::vector<double> dash = screenPattern(2);
    // Dash, gap, dot, gap: if the screen did not give these four, the comparison below would have
    // no sound reference.
    ASSERT_EQ(dashDot.size(), 4u);
    struct Case {
        std::int16_t variant;
        bool lineTypes;
    };
    for (const Case c : {Case{0, false}, Case{14, true}, Case{15, true}}) {
        SCOPED_TRACE(c.variant);
        const QJsonObject dxf = readWithEzdxf(exportDxf(c.variant));
        EXPECT_TRUE(dxf[QStringLiteral("audit_errors")].toArray().isEmpty())
            << QJsonDocument(dxf[QStringLiteral("audit_errors")].toArray()).toJson().toStdString();
        // ezdxf repairs some faults while auditing and lists them apart from the errors, so a file
        // can have no errors and still need repair.
        EXPECT_TRUE(dxf[QStringLiteral("audit_fixes")].toArray().isEmpty())
            << QJsonDocument(dxf[QStringLiteral("audit_fixes")].toArray()).toJson().toStdString();
        if (!c.lineTypes)
            continue;
        const QJsonObject patterns = dxf[QStringLiteral("layer_patterns")].toObject();
        for (const auto &[layer, screen] : {std::pair{"DASH_DOT_LINE", dashDot}, std::pair{"DASH_LINE", dash}}) {
            const QJsonArray file = patterns[QString::fromLatin1(layer)].toArray();
            // A pattern may state half a period when the period repeats itself.
            ASSERT_FALSE(file.isEmpty()) << layer;
            // The modulo repeats a shorter pattern of the file: with two entries against four of
            // the screen, pieces 2 and 3 are compared with entries 0 and 1 again. It needs the
            // check above, as an empty array would mean a division by zero.
            for (std::size_t i = 0; i < screen.size(); ++i)
                EXPECT_NEAR(file[qsizetype(i % std::size_t(file.size()))].toDouble(), screen[i], 1e-9)
                    << layer << " piece " << i;
        }
    }
}
