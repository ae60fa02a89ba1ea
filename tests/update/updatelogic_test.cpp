// The update's logic without the window: the version file, the version comparison, the progress texts and
// the signature check of the setup program.
#include "tests/update/ftpserver.h"
#include "update/setupsignature.h"
#include "update/versionfile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::update;

namespace {

ProgramVersion v(int major, int minor, int revision)
{
    ProgramVersion version;
    version.major = major;
    version.minor = minor;
    version.revision = revision;
    return version;
}

// Gives empty bytes when the file cannot be opened, so a setup program that was never stored fails
// the comparison with its expected, non-empty content.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(VersionFile, ReadsThreeRecordsInTheirWrittenForms)
{
    struct Case {
        const char *content;
        int major, minor, revision;
    };
    // Only the order of the values counts, not the labels: the last row calls them "a, b", c and
    // d. Commas and line breaks both separate fields, a comma inside quotes does not, a leading
    // byte order mark and blank lines are skipped, and a fourth record is ignored. The last row
    // also holds 32767, the largest signed 16-bit number, which must be accepted.
    const Case cases[] = {
        {"\"Major\",2\r\n\"Minor\",1\r\n\"Revision\",6\r\n", 2, 1, 6},
        {"Major,3\nMinor,0\nRevision,12", 3, 0, 12},
        {"\"Major\", 4 ,\"Minor\",5,\"Revision\",6", 4, 5, 6},
        {"Major\n2\nMinor\n9\nRevision\n0\n", 2, 9, 0},
        {"\xEF\xBB\xBF\"Major\",2\n\n\"Minor\",2\n\"Revision\",0\n\"Build\",77\n", 2, 2, 0},
        {"\"a, b\",1\n\"c\",+2\n\"d\",32767\n", 1, 2, 32767},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.content);
        const auto version = parseVersionFile(QByteArray(c.content));
        ASSERT_TRUE(version.has_value());
        EXPECT_EQ(version->major, c.major);
        EXPECT_EQ(version->minor, c.minor);
        EXPECT_EQ(version->revision, c.revision);
    }
}

TEST(VersionFile, RefusesWhatIsNotThreeWholeNumbers)
{
    // An empty number, as in the row with nothing after "Minor", is a refusal and not a 0: read as
    // 0, a damaged file would pass as some other version.
    const char *const cases[] = {
        "",
        "\"Major\",2\n\"Minor\",1\n",               // two records
        "\"Major\",2\n\"Minor\",1\n\"Revision\"\n", // the third number missing
        "\"Major\",2\n\"Minor\",x\n\"Revision\",5\n",
        "\"Major\",2.5\n\"Minor\",1\n\"Revision\",5\n",
        "\"Major\",2\n\"Minor\",1\n\"Revision\",40000\n", // beyond 16 bits
        "\"Major\",2\n\"Minor\",\n\"Revision\",5\n",
        "<html><body>Not found</body></html>",
    };
    for (const char *c : cases) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(parseVersionFile(QByteArray(c)).has_value());
    }
    // Binary data, and an answer larger than any version file (the limit is a few kilobytes).
    EXPECT_FALSE(parseVersionFile(QByteArray("Major,1\0,Minor,2,Revision,3", 27)).has_value());
    // These 27 bytes and 4000 line ends make 4027, still accepted; 200 more make 4227, refused. So
    // the limit lies between the two, and mere padding counts towards it.
    QByteArray padded = "Major,1\nMinor,2\nRevision,3\n";
    padded.append(QByteArray(4000, '\n'));
    EXPECT_TRUE(parseVersionFile(padded).has_value());
    padded.append(QByteArray(200, '\n'));
    EXPECT_FALSE(parseVersionFile(padded).has_value());
}

TEST(VersionFile, ComparesMajorThenMinorThenRevision)
{
    // 3.3.0 is newer than 3.2.7 although its revision is lower, and 2.9.9 is not although its
    // minor number and revision are higher: a later part counts only when the parts before it are
    // equal. An equal version is not newer.
    const ProgramVersion own = v(3, 2, 7);
    EXPECT_TRUE(isNewer(v(3, 2, 8), own));
    EXPECT_TRUE(isNewer(v(3, 3, 0), own));
    EXPECT_TRUE(isNewer(v(4, 0, 0), own));
    EXPECT_FALSE(isNewer(v(3, 2, 7), own));
    EXPECT_FALSE(isNewer(v(3, 1, 9), own));
    EXPECT_FALSE(isNewer(v(2, 9, 9), own));
    EXPECT_EQ(versionText(v(2, 1, 5)), QStringLiteral("V2.1.5"));
    EXPECT_EQ(versionText(v(10, 0, 123)), QStringLiteral("V10.0.123"));
}

TEST(DownloadProgress, LabelAndBarFollowTheBytesDone)
{
    // A 1,000,000-byte file: 976 whole kB; 255 bytes are 0.0255 % (0), 1020 bytes 0.102 % (0.1);
    // 400 blocks are 102000 bytes, 102 of 1000.
    EXPECT_EQ(progressStartText(1000000), QStringLiteral("0/976 kB (0.0%)"));
    EXPECT_EQ(progressText(255, 1000000), QStringLiteral("0/976 kB (0%)"));
    EXPECT_EQ(progressText(4 * 255, 1000000), QStringLiteral("0/976 kB (0.1%)"));
    EXPECT_EQ(progressValue(400 * 255, 1000000), 102);
    // The last whole block ends at 3921 x 255 = 999855 bytes: 976 kB and 99.9855 %, shown as 100.
    EXPECT_EQ(progressText(3921 * 255, 1000000), QStringLiteral("976/976 kB (100%)"));
    // 200 bytes are less than one kB, and the total shows as 0 since kB are whole and rounded
    // down.
    EXPECT_EQ(progressStartText(200), QStringLiteral("0/0 kB (0.0%)"));
    // Half of 2048 bytes: 1 of 2 kB, 50 %, 500 of 1000.
    EXPECT_EQ(progressText(1024, 2048), QStringLiteral("1/2 kB (50%)"));
    EXPECT_EQ(progressValue(1024, 2048), 500);
}

class SetupSignature : public ::testing::Test {
protected:
    static void SetUpTestSuite() { key = test::makePublisherKey(); }
    static inline test::PublisherKey key;

    // Feeds the bytes to a writer in pieces of the given size, as the transfer would, and finishes it.
    static SetupCheck store(const QByteArray &bytes, qsizetype piece, const QString &publicKey,
                            const ProgramVersion &announced, const QString &path)
    {
        SignedSetupWriter writer(path);
        EXPECT_TRUE(writer.open());
        for (qsizetype at = 0; at < bytes.size(); at += piece)
            EXPECT_TRUE(writer.write(bytes.constData() + at, std::min(piece, bytes.size() - at)));
        // The running version is always 2.1.5 here, so a signed version has to lie above it to be
        // Verified.
        return writer.finish(publicKey, announced, v(2, 1, 5));
    }
    static QStringList filesIn(const QString &folder)
    {
        // Hidden files are listed as well, so a temporary file with a leading dot would be
        // noticed.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(SetupSignature, StoresExactlyThePublishersProgramForTheAnnouncedNewerVersion)
{
    // Small and large programs, delivered in one piece, byte by byte and in pieces that split the signature
    // block.
    struct Case {
        qsizetype size;
        qsizetype piece;
    };
    // The signature block is 89 bytes. The third row delivers program and block in one write, the
    // fifth cuts the block after 50 of its bytes, and the last ends its first write 40 bytes into
    // the block, so the writer cannot take the end of a write for the end of the program.
    const Case cases[] = {{1, 1}, {300, 1}, {70000, 70000 + 89}, {200000, 65536}, {200000, 50}, {1000, 1040}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " in pieces of " << c.piece);
        const QByteArray program = test::patternBytes(c.size);
        const QString folder = test::makeTempDir();
        const QString path = QDir(folder).filePath(QStringLiteral("Setup.exe"));
        EXPECT_EQ(store(test::signSetup(program, key, 2, 2, 0), c.piece, key.publicKeyBase64, v(2, 2, 0), path),
                  SetupCheck::Verified);
        EXPECT_EQ(readFile(path), program);
        EXPECT_EQ(filesIn(folder), QStringList{QStringLiteral("Setup.exe")}) << "no temporary file left";
    }
}

TEST_F(SetupSignature, RefusesChangedForeignReplayedAndUnsignedFilesAndStoresNothing)
{
    const QByteArray program = test::patternBytes(3000);
    const QByteArray signedSetup = test::signSetup(program, key, 2, 2, 0);
    QByteArray changed = signedSetup;
    changed[1234] = char(changed[1234] ^ 0x01);
    QByteArray badSignature = signedSetup;
    // Skips the 17 characters of the version text that open the block and changes the sixth byte
    // after them, so program and version stay intact and only the signature is wrong.
    badSignature[program.size() + 17 + 5] = char(badSignature[program.size() + 17 + 5] ^ 0x80);
    // An old release's block with its version rewritten to the announced one.
    QByteArray relabelled = test::signSetup(program, key, 2, 1, 4);
    // Three numbers of five digits with two dots are the 17 characters. Program and signature stay
    // as they were, so the refusal shows that the signature covers the version too.
    relabelled.replace(program.size(), 17, "00002.00002.00000");
    // The earlier form of the block, which named no version: "VNTRSIG1", the signature over the digest.
    const QString oldFolder = test::makeTempDir();
    // The same publisher key signs the old form, so its refusal comes from the form and not from a
    // foreign key.
    QFile::copy(QDir(key.folder).filePath(QStringLiteral("publisher.pem")), QDir(oldFolder).filePath(QStringLiteral("publisher.pem")));
    {
        QFile setup(QDir(oldFolder).filePath(QStringLiteral("setup")));
        ASSERT_TRUE(setup.open(QIODevice::WriteOnly));
        setup.write(program);
    }
    test::runReleaseCommands(R"SH(
{ printf VNTRSIG1; openssl dgst -sha256 -binary setup; } > message
openssl pkeyutl -sign -rawin -inkey publisher.pem -in message -out signature
cat setup signature > Setup.exe && printf VNTRSIG1 >> Setup.exe
)SH",
                             oldFolder, {});
    const QByteArray oldForm = readFile(QDir(oldFolder).filePath(QStringLiteral("Setup.exe")));
    // 64 bytes of signature and 8 of marker follow the program. The check also catches a file that
    // the commands did not write in full, with which the row below would test something else.
    ASSERT_EQ(oldForm.size(), program.size() + 72);
    const test::PublisherKey other = test::makePublisherKey();
    struct Case {
        const char *what;
        QByteArray content;
        QString key;
        ProgramVersion announced;
        SetupCheck expected;
    };
    // NotNewer covers two cases: a signed version that is not above the running 2.1.5, and one
    // that differs from the announced version, such as 2.2.0 announced as 2.2.1. A key that is
    // missing, unreadable or of the wrong length gives NoKey even though the file itself is
    // properly signed.
    const Case cases[] = {
        {"one bit of the program changed", changed, key.publicKeyBase64, v(2, 2, 0), SetupCheck::BadSignature},
        {"signature changed", badSignature, key.publicKeyBase64, v(2, 2, 0), SetupCheck::BadSignature},
        {"version in the block changed", relabelled, key.publicKeyBase64, v(2, 2, 0), SetupCheck::BadSignature},
        {"signed by someone else", test::signSetup(program, other, 2, 2, 0), key.publicKeyBase64, v(2, 2, 0),
         SetupCheck::BadSignature},
        {"an older release announced as a newer one", test::signSetup(program, key, 2, 1, 4), key.publicKeyBase64,
         v(9, 9, 9), SetupCheck::NotNewer},
        {"a newer release announced as another", signedSetup, key.publicKeyBase64, v(2, 2, 1), SetupCheck::NotNewer},
        {"the program's own version", test::signSetup(program, key, 2, 1, 5), key.publicKeyBase64, v(2, 1, 5),
         SetupCheck::NotNewer},
        {"an older release announced as itself", test::signSetup(program, key, 2, 0, 9), key.publicKeyBase64,
         v(2, 0, 9), SetupCheck::NotNewer},
        {"the earlier form without a version", oldForm, key.publicKeyBase64, v(2, 2, 0), SetupCheck::Unsigned},
        {"no signature", program, key.publicKeyBase64, v(2, 2, 0), SetupCheck::Unsigned},
        {"shorter than a signature block", QByteArray("VNTRSIG2"), key.publicKeyBase64, v(2, 2, 0),
         SetupCheck::Unsigned},
        {"no key set up", signedSetup, QString(), v(2, 2, 0), SetupCheck::NoKey},
        {"key no base64", signedSetup, QStringLiteral("not a key!"), v(2, 2, 0), SetupCheck::NoKey},
        {"key of the wrong length", signedSetup, QString::fromLatin1(QByteArray(16, 'k').toBase64()), v(2, 2, 0),
         SetupCheck::NoKey},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = test::makeTempDir();
        // In pieces of 1000 a signed program of 3000 bytes arrives as three full writes and one of
        // 89, the block alone.
        EXPECT_EQ(store(c.content, 1000, c.key, c.announced, QDir(folder).filePath(QStringLiteral("Setup.exe"))),
                  c.expected);
        EXPECT_TRUE(filesIn(folder).isEmpty()) << filesIn(folder).join(' ').toStdString();
    }
    EXPECT_TRUE(isUsablePublicKey(key.publicKeyBase64));
    EXPECT_FALSE(isUsablePublicKey(QString()));
    EXPECT_FALSE(isUsablePublicKey(QStringLiteral("not a key!")));
}

// The README tells the release manager how to make the key and sign a release; the tests sign with the
// same commands, so the two must not drift apart.
TEST(ReleaseSigning, TheReadmeShowsTheCommandsTheTestsSignWith)
{
    QFile readme(QDir(test::sourceDir()).filePath(QStringLiteral("README.md")));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QByteArray text = readme.readAll();
    for (const char *commands : {test::kMakeKeyCommands, test::kSignCommands}) {
        for (const QByteArray &line : QByteArray(commands).trimmed().split('\n')) {
            SCOPED_TRACE(line.toStdString());
            // Four blanks are the indent of a Markdown code block. With the line break behind it
            // the whole rest of the line must match, so an option added at the end in the README
            // fails the test.
            EXPECT_TRUE(text.contains("    " + line + "\n"));
        }
    }
}
