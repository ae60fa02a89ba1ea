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

QString writeFile(const QByteArray &content)
{
    const QString path = QDir(test::makeTempDir()).filePath(QStringLiteral("Setup.exe"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return path;
}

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
    // Binary data and a file far larger than any version file.
    EXPECT_FALSE(parseVersionFile(QByteArray("Major,1\0,Minor,2,Revision,3", 27)).has_value());
    QByteArray huge = "Major,1\nMinor,2\nRevision,3\n";
    huge.append(QByteArray(200 * 1024, ' '));
    EXPECT_FALSE(readVersionFile(writeFile(huge)).has_value());
    EXPECT_FALSE(readVersionFile(QDir(test::makeTempDir()).filePath(QStringLiteral("missing.txt"))).has_value());
}

TEST(VersionFile, ComparesMajorThenMinorThenRevision)
{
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
    EXPECT_EQ(progressStartText(200), QStringLiteral("0/0 kB (0.0%)"));
    // Half of 2048 bytes: 1 of 2 kB, 50 %, 500 of 1000.
    EXPECT_EQ(progressText(1024, 2048), QStringLiteral("1/2 kB (50%)"));
    EXPECT_EQ(progressValue(1024, 2048), 500);
}

class SetupSignature : public ::testing::Test {
protected:
    static void SetUpTestSuite() { key = test::makePublisherKey(); }
    static inline test::PublisherKey key;
};

TEST_F(SetupSignature, AcceptsThePublishersSetupAndCutsTheSignatureOff)
{
    const QByteArray program = test::patternBytes(70000);
    const QString path = writeFile(test::signSetup(program, key));
    EXPECT_EQ(verifyAndStripSetup(path, key.publicKeyBase64), SetupCheck::Verified);
    EXPECT_EQ(readFile(path), program);
}

TEST_F(SetupSignature, RefusesChangedUnsignedAndForeignFilesAndLeavesThemAlone)
{
    const QByteArray program = test::patternBytes(3000);
    const QByteArray signedSetup = test::signSetup(program, key);
    QByteArray changed = signedSetup;
    changed[1234] = char(changed[1234] ^ 0x01);
    QByteArray badSignature = signedSetup;
    badSignature[program.size() + 5] = char(badSignature[program.size() + 5] ^ 0x80);
    const test::PublisherKey other = test::makePublisherKey();
    struct Case {
        const char *what;
        QByteArray content;
        QString key;
        SetupCheck expected;
    };
    const Case cases[] = {
        {"one bit of the program changed", changed, key.publicKeyBase64, SetupCheck::BadSignature},
        {"signature changed", badSignature, key.publicKeyBase64, SetupCheck::BadSignature},
        {"signed by someone else", test::signSetup(program, other), key.publicKeyBase64, SetupCheck::BadSignature},
        {"no signature", program, key.publicKeyBase64, SetupCheck::Unsigned},
        {"shorter than a signature", QByteArray("VNTRSIG1"), key.publicKeyBase64, SetupCheck::Unsigned},
        {"no key set up", signedSetup, QString(), SetupCheck::NoKey},
        {"key no base64", signedSetup, QStringLiteral("not a key!"), SetupCheck::NoKey},
        {"key of the wrong length", signedSetup, QString::fromLatin1(QByteArray(16, 'k').toBase64()), SetupCheck::NoKey},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = writeFile(c.content);
        EXPECT_EQ(verifyAndStripSetup(path, c.key), c.expected);
        EXPECT_EQ(readFile(path), c.content);
    }
    EXPECT_EQ(verifyAndStripSetup(QDir(test::makeTempDir()).filePath(QStringLiteral("none")), key.publicKeyBase64),
              SetupCheck::ReadFailed);
}
