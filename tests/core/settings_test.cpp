// The settings store: one INI file per hive in the folder $VANTREL_REGISTRY, typed values, names compared
// without regard to case, defaults on every failure.
#include "core/settings.h"
#include "tests/core/printers.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using R = CRegistryAccess;
// The backslash at the end makes no difference: NamesCompareWithoutCase reads the same values
// through a path without it.
const QString kProgramKey = QStringLiteral("Software\\VKQ AG\\Vantrel\\2.0\\");

// Gives each test a store folder of its own. reg is constructed before SetUp sets the variable,
// and some tests point the variable elsewhere halfway through, so they rely on the store looking
// it up at each call and not once in the constructor.
class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is only named here, not created. Tests can therefore check that reading
        // leaves no trace, or put a plain file in its place.
        m_folder = vantrel::test::makeTempDir() + QStringLiteral("/registry");
        qputenv("VANTREL_REGISTRY", m_folder.toLocal8Bit());
    }
    // QDir sorts by name unless told otherwise, so the result can be compared with a list written
    // in that order.
    QStringList files() const { return QDir(m_folder).entryList(QDir::Files); }
    QString m_folder;
    CRegistryAccess reg;
};

TEST_F(SettingsStore, FreshStoreGivesTheDefaultsAndCreatesNothing)
{
    EXPECT_EQ(reg.GetSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("User"), QStringLiteral("0")),
              QStringLiteral("0"));
    EXPECT_EQ(reg.GetSettingLong(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Language"), 0), 0);
    // A default of 1 shows that the caller's default comes back and not just a zero for a missing
    // number.
    EXPECT_EQ(reg.GetSettingLong(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Unit"), 1), 1);
    EXPECT_EQ(reg.GetSettingLong(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Kontaktfenster"), 0), 0);
    EXPECT_EQ(reg.GetSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("UserDB"), QString()),
              QString());
    EXPECT_EQ(reg.GetSettingByte(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Blob"), "ab"),
              QByteArray("ab"));
    // Reads must not create the folder or a hive file; only a write may do that.
    EXPECT_FALSE(QDir(m_folder).exists());
}

// A value is given back only to the getter of the type it was saved with; nothing is converted.
// The text "2" read as a number gives the default 0, and the number 2 read as a text gives the
// default "x".
TEST_F(SettingsStore, ValuesKeepTheirType)
{
    reg.SaveSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Language"), QStringLiteral("2"));
    EXPECT_EQ(reg.GetSettingLong(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Language"), 0), 0);
    EXPECT_EQ(reg.GetSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Language")),
              QStringLiteral("2"));

    reg.SaveSettingLong(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Unit"), 2);
    EXPECT_EQ(reg.GetSettingLong(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Unit"), 1), 2);
    EXPECT_EQ(reg.GetSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Unit"), QStringLiteral("x")),
              QStringLiteral("x"));
    EXPECT_EQ(reg.GetSettingByte(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Unit"), "d"), QByteArray("d"));

    // Texts that look like the stored form of another type stay texts.
    for (const QString &text : {QStringLiteral("dword:00000001"), QStringLiteral("hex:01,02"),
                                QStringLiteral("sz:x"), QStringLiteral("@Variant(x)")}) {
        // Each text replaces the one before under the same name. Were the first one taken for a
        // stored number, the read with the default -7 would give 1.
        reg.SaveSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Tricky"), text);
        EXPECT_EQ(reg.GetSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Tricky")), text);
        EXPECT_EQ(reg.GetSettingLong(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Tricky"), -7), -7);
        EXPECT_EQ(reg.GetSettingByte(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Tricky"), "d"), "d");
    }
}

TEST_F(SettingsStore, NumbersAndBytesRoundTrip)
{
    // The smallest 32-bit number is written as a difference because 2147483648 does not fit an
    // int: its negation would have a wider type, and the braced list needs one type for its
    // elements.
    for (std::int32_t n : {0, 1, -1, 2147483647, -2147483647 - 1, 0x12345678}) {
        reg.SaveSettingLong(R::HKEY_CURRENT_USER, QStringLiteral("N"), QStringLiteral("v"), n);
        // The default 99 is not among the numbers, so a lost value cannot pass for a stored one.
        EXPECT_EQ(reg.GetSettingLong(R::HKEY_CURRENT_USER, QStringLiteral("N"), QStringLiteral("v"), 99), n);
    }
    // The length is given because the first byte is zero; without it the constructor would stop
    // there and make an empty array. The other bytes include a comma, an equals sign and a line
    // end, which have a meaning in an INI file.
    const QByteArray bytes("\x00\x01\xff,=\n", 6);
    reg.SaveSettingByte(R::HKEY_CURRENT_USER, QStringLiteral("B"), QStringLiteral("b"), bytes);
    EXPECT_EQ(reg.GetSettingByte(R::HKEY_CURRENT_USER, QStringLiteral("B"), QStringLiteral("b")), bytes);
    EXPECT_EQ(reg.GetSettingString(R::HKEY_CURRENT_USER, QStringLiteral("B"), QStringLiteral("b"), "-"), "-");
}

TEST_F(SettingsStore, TextsRoundTripAndEndAtAZero)
{
    // Most of these hold characters that an INI file gives a meaning to or that a careless reader
    // would trim: separators, quotes, blanks at the ends, a line end, a percent escape. The empty
    // text counts as a stored value, so reading it must not give "default".
    const QString texts[] = {
        QString::fromUtf8("M\xc3\xbcller \xe2\x82\xac \xc3\x9f"), QStringLiteral("a, b, c"), QStringLiteral("x = y"),
        QStringLiteral("  blanks  "), QStringLiteral("/home/u/designs.vd2"), QStringLiteral("C:\\Data\\x.vd2"),
        QStringLiteral("two\nlines"), QStringLiteral("[section]"), QStringLiteral("\"quoted\""), QString(),
        QStringLiteral("; not a comment"), QStringLiteral("%41"),
    };
    for (const QString &text : texts) {
        reg.SaveSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("User"), text);
        EXPECT_EQ(reg.GetSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("User"), "default"), text);
    }
    // A text is stored or read only up to its first zero character, so what follows it is not seen
    // again.
    reg.SaveSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("User"),
                          QStringLiteral("before") + QChar(0) + QStringLiteral("after"));
    EXPECT_EQ(reg.GetSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("User")),
              QStringLiteral("before"));
}

TEST_F(SettingsStore, HiveFilesAreIniFilesThatQSettingsReadsAndWrites)
{
    // QSettings stands for the older program versions and for a hand-edited file: what either writes, the
    // other reads unchanged.
    const QString texts[] = {
        QString::fromUtf8("M\xc3\xbcller \xe2\x82\xac \xc3\x9f"), QStringLiteral("a, b, c"), QStringLiteral("  blanks  "),
        QStringLiteral("x = y"), QStringLiteral("two\nlines"), QStringLiteral("\"quoted\""), QStringLiteral("@at"),
        QStringLiteral("; semi"), QStringLiteral("back\\slash"), QStringLiteral("tab\tend\x01" "2"), QStringLiteral("%41"),
        QString(),
    };
    // The name has a blank and letters outside ASCII, so the escaping of names is compared as well
    // as that of values. The literal is split before the e because e is a hex digit and would
    // otherwise become part of the escape.
    const QString name = QString::fromUtf8("Gr\xc3\xb6\xc3\x9f" "e 1");
    // QSettings separates groups with a slash where the store's own keys use a backslash; both
    // forms name the same value.
    const QString qtKey = QStringLiteral("Software/VKQ AG/Vantrel/2.0/") + name;
    int n = 0;
    for (const QString &text : texts) {
        SCOPED_TRACE(text.toStdString());
        // Each side reads a file of its own: QSettings keeps what it read of a file by its name.
        const QString ours = m_folder + QStringLiteral("/ours%1").arg(n);
        // The counter moves on only here, so both folders of one pass carry the same number: ours0
        // with theirs0, then ours1 with theirs1.
        const QString theirs = m_folder + QStringLiteral("/theirs%1").arg(n++);
        qputenv("VANTREL_REGISTRY", ours.toLocal8Bit());
        // The folder does not exist yet; the first write has to create it. hiveFile in the next
        // line follows the variable, so QSettings opens the file just written.
        ASSERT_TRUE(reg.SaveSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, name, text));
        EXPECT_EQ(QSettings(R::hiveFile(R::HKEY_LOCAL_MACHINE), QSettings::IniFormat).value(qtKey).toString(), text);

        qputenv("VANTREL_REGISTRY", theirs.toLocal8Bit());
        ASSERT_TRUE(QDir().mkpath(theirs));
        {
            // QSettings may hold changes back until it is destroyed. The block ends its life, and
            // so writes the file, before the store reads it.
            QSettings qt(R::hiveFile(R::HKEY_LOCAL_MACHINE), QSettings::IniFormat);
            qt.setValue(qtKey, text);
        }
        // The default differs from every text in the list, so a value that was not found cannot be
        // mistaken for the stored empty text.
        EXPECT_EQ(reg.GetSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, name, QStringLiteral("missing")), text);
    }
}

TEST_F(SettingsStore, AFailedWriteKeepsTheOldFileAndIsReported)
{
    ASSERT_TRUE(reg.SaveSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("UpdateFtpPassword"), "secret"));
    // The path is fixed here, while the variable still names the first folder, so this object
    // keeps pointing at the original hive after the variable is switched.
    QFile hive(R::hiveFile(R::HKEY_LOCAL_MACHINE));
    ASSERT_TRUE(hive.open(QIODevice::ReadOnly));
    const QByteArray before = hive.readAll();
    hive.close();
    // The file's place is taken by a folder of the same name in a copy of the store: nothing can replace it.
    QStringList reasons;
    // The handler holds a reference to the local list, so the previous one has to be put back
    // before the test ends; a later failure would otherwise write to a list that is gone.
    const auto previous = R::setWriteFailureHandler([&reasons](const QString &reason) { reasons << reason; });
    const QString blocked = m_folder + QStringLiteral("/blocked");
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/HKEY_LOCAL_MACHINE.ini")));
    qputenv("VANTREL_REGISTRY", blocked.toLocal8Bit());
    // The failure has to show in two ways: the call returns false, and the handler gets exactly
    // one reason.
    EXPECT_FALSE(reg.SaveSettingLong(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Language"), 3));
    EXPECT_EQ(reasons.size(), 1);
    qputenv("VANTREL_REGISTRY", m_folder.toLocal8Bit());
    R::setWriteFailureHandler(previous);
    ASSERT_TRUE(hive.open(QIODevice::ReadOnly));
    EXPECT_EQ(hive.readAll(), before);
    // The store can hold a password, so neither the group nor others may read the hive file.
    EXPECT_EQ(hive.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

// Another program (or an editor) that changes the file between two reads is seen at the second read, also
// when the file keeps its size and its time stamp.
TEST_F(SettingsStore, AFileChangedFromOutsideIsReadAgain)
{
    ASSERT_TRUE(reg.SaveSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("User"), QStringLiteral("Anna")));
    // This first read gives the store the chance to keep the content in memory. If it then judged
    // the file by size and time stamp alone, the last read would still give the old value.
    EXPECT_EQ(reg.GetSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("User"), QString()), "Anna");
    QFile hive(R::hiveFile(R::HKEY_LOCAL_MACHINE));
    ASSERT_TRUE(hive.open(QIODevice::ReadWrite));
    QByteArray text = hive.readAll();
    // The stamp is taken before the file is changed, so that it can be put back afterwards.
    const QDateTime stamp = QFileInfo(hive).lastModified();
    ASSERT_TRUE(text.contains("=Anna"));
    // Old and new text have the same length, so the size of the file stays as it was.
    text.replace("=Anna", "=Olga");
    // readAll left the position at the end; without the seek the text would be appended and the
    // size would change.
    hive.seek(0);
    ASSERT_EQ(hive.write(text), text.size());
    hive.close();
    // The close above has flushed the new text. Setting the stamp before that would let the later
    // write move it again, and setFileTime needs an open file, hence the second open.
    ASSERT_TRUE(hive.open(QIODevice::ReadWrite));
    ASSERT_TRUE(hive.setFileTime(stamp, QFileDevice::FileModificationTime));
    hive.close();
    EXPECT_EQ(reg.GetSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("User"), QString()), "Olga");
}

TEST_F(SettingsStore, TwoProgramsWritingOneHiveKeepEachOthersValues)
{
    // Each write reads the hive and writes it back whole: without the lock one program would drop the other's
    // values.
    constexpr int kEach = 25;
    pid_t children[2];
    for (int p = 0; p < 2; ++p) {
        // A forked child inherits the variable, so both children and the parent work on the same
        // hive file.
        children[p] = ::fork();
        // The child leaves through _exit; returning would take it back into the test runner, where
        // it would carry on with the remaining tests as a second copy.
        if (children[p] == 0) {
            for (int i = 0; i < kEach; ++i)
                reg.SaveSettingLong(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("P%1V%2").arg(p).arg(i), i);
            ::_exit(0);
        }
    }
    // Both writers must be done before counting, or values still to be written would be missed.
    for (pid_t child : children)
        ::waitpid(child, nullptr, 0);
    // Counts the values that survived, P0V0 to P1V24, fifty in all. The default -1 equals no i, so
    // a dropped value adds nothing.
    int found = 0;
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < kEach; ++i)
            found += reg.GetSettingLong(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("P%1V%2").arg(p).arg(i), -1) == i;
    EXPECT_EQ(found, 2 * kEach);
}

TEST_F(SettingsStore, NamesCompareWithoutCase)
{
    reg.SaveSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("user"), QStringLiteral("Anna"));
    EXPECT_EQ(reg.GetSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("User"), "0"),
              QStringLiteral("Anna"));
    // The path differs in case and has no backslash at the end, and the value name is spelled in a
    // third way; all of them have to reach the one value.
    EXPECT_EQ(reg.GetSettingString(R::HKEY_LOCAL_MACHINE, QStringLiteral("software\\vkq ag\\VANTREL\\2.0"),
                                   QStringLiteral("USER"), "0"),
              QStringLiteral("Anna"));
    // Writing under another spelling replaces the one value instead of adding a second.
    reg.SaveSettingString(R::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\VKQ AG\\Vantrel\\2.0"),
                          QStringLiteral("User"), QStringLiteral("Ben"));
    EXPECT_EQ(reg.GetSettingString(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("user"), "0"),
              QStringLiteral("Ben"));
    QFile file(m_folder + QStringLiteral("/HKEY_LOCAL_MACHINE.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // Reads through the store could not tell a replaced value from a second, hidden one, so the
    // raw file is searched: the new text once, the old one nowhere, and one entry of that name
    // whatever its spelling.
    EXPECT_EQ(content.count("Ben"), 1);
    EXPECT_EQ(content.count("Anna"), 0);
    EXPECT_EQ(content.toLower().count("user="), 1);
}

TEST_F(SettingsStore, WritingCreatesNestedKeysInTheHiveFile)
{
    // The names contain a blank and a dot, which must not be taken for separators; only the
    // backslash divides levels.
    const QString deep = QStringLiteral("Level1\\Level 2\\Level.3\\Level4\\");
    reg.SaveSettingLong(R::HKEY_LOCAL_MACHINE, deep, QStringLiteral("Deep"), 42);
    EXPECT_EQ(reg.GetSettingLong(R::HKEY_LOCAL_MACHINE, deep, QStringLiteral("Deep"), 0), 42);
    // A value belongs to its exact key: it is not found from a key further up, and the same path
    // in another hive is empty.
    EXPECT_EQ(reg.GetSettingLong(R::HKEY_LOCAL_MACHINE, QStringLiteral("Level1\\Level 2"), QStringLiteral("Deep"), 0), 0);
    EXPECT_EQ(reg.GetSettingLong(R::HKEY_CURRENT_USER, deep, QStringLiteral("Deep"), 0), 0);

    // An empty value name and "(Default)" in either case mean the default value of a key. Here it
    // is written with the empty name and read with the spelled one; RootKeyValuesAndDefaultValue
    // goes the other way.
    reg.SaveSettingString(R::HKEY_CLASSES_ROOT, QStringLiteral("DynvaneOpt.DynvaneControlOpt\\CLSID"), QString(),
                          QStringLiteral("{A1}"));
    EXPECT_EQ(reg.GetSettingString(R::HKEY_CLASSES_ROOT, QStringLiteral("DynvaneOpt.DynvaneControlOpt\\CLSID"),
                                   QStringLiteral("(Default)")),
              QStringLiteral("{A1}"));
    // Only the hives that were written have a file; HKEY_CURRENT_USER was merely read above and
    // must not appear.
    QStringList expected{QStringLiteral("HKEY_CLASSES_ROOT.ini"), QStringLiteral("HKEY_LOCAL_MACHINE.ini")};
    EXPECT_EQ(files(), expected);
}

TEST_F(SettingsStore, RootKeyValuesAndDefaultValue)
{
    reg.SaveSettingString(R::HKEY_CURRENT_USER, QString(), QStringLiteral("(default)"), QStringLiteral("root"));
    EXPECT_EQ(reg.GetSettingString(R::HKEY_CURRENT_USER, QString(), QString()), QStringLiteral("root"));
    reg.SaveSettingLong(R::HKEY_CURRENT_USER, QString(), QStringLiteral("Top"), 5);
    // A backslash alone names the root of the hive, just as the empty key does.
    EXPECT_EQ(reg.GetSettingLong(R::HKEY_CURRENT_USER, QStringLiteral("\\"), QStringLiteral("top"), 0), 5);
}

TEST_F(SettingsStore, UnknownHiveAndUnwritableFolderFailSilently)
{
    // For a handle that is not a known hive the write is dropped and the read gives its default;
    // not even the folder is created.
    reg.SaveSettingLong(0x12345678u, kProgramKey, QStringLiteral("Unit"), 2);
    EXPECT_EQ(reg.GetSettingLong(0x12345678u, kProgramKey, QStringLiteral("Unit"), 1), 1);
    EXPECT_FALSE(QDir(m_folder).exists());

    // The folder's place is taken by a file: nothing can be written, every read gives its default.
    QFile blocker(m_folder);
    // Opening for writing creates the file, which now stands where the store would need its
    // folder.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    reg.SaveSettingLong(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Unit"), 2);
    EXPECT_EQ(reg.GetSettingLong(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Unit"), 1), 1);
}

TEST_F(SettingsStore, DamagedFilesGiveDefaults)
{
    ASSERT_TRUE(QDir().mkpath(m_folder));
    QFile file(m_folder + QStringLiteral("/HKEY_LOCAL_MACHINE.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray garbage;
    // The garbage is the same in each run. 7919 is odd, so 256 steps in a row give each byte value
    // once, and 4096 steps give each sixteen times, zero bytes and line ends included.
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 7919) & 0xff));
    // Three well-formed lines with bad values under the right key: letters that are not hex digits
    // for the number and the bytes, and nine hex digits where a 32-bit number has at most eight.
    // Each must give the caller's default and not a part of the value.
    file.write("[Software/VKQ%20AG/Vantrel/2.0]\nLanguage=dword:xyz\nUnit=dword:123456789\nKontaktfenster=hex:zz\n");
    file.write(garbage);
    file.close();
    EXPECT_EQ(reg.GetSettingLong(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Language"), 0), 0);
    EXPECT_EQ(reg.GetSettingLong(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Unit"), 1), 1);
    EXPECT_EQ(reg.GetSettingByte(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Kontaktfenster"), "d"), "d");
    // Still writable afterwards.
    reg.SaveSettingLong(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Language"), 1);
    // Damage must not block the store for good: a write replaces the bad entry and can be read
    // back.
    EXPECT_EQ(reg.GetSettingLong(R::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("Language"), 0), 1);
}

TEST_F(SettingsStore, DeleteValueAndKey)
{
    reg.SaveSettingString(R::HKEY_CLASSES_ROOT, QStringLiteral("Dynvane.DynvaneControl\\CLSID"), QString(), "{B}");
    reg.SaveSettingString(R::HKEY_CLASSES_ROOT, QStringLiteral("Dynvane.DynvaneControl"), QStringLiteral("Path"), "p");
    reg.SaveSettingString(R::HKEY_CLASSES_ROOT, QStringLiteral("Other"), QStringLiteral("Keep"), "k");
    // DeleteValue takes away one value and finds it without regard to case; the key's other
    // content and its subkeys stay, as the next two reads show.
    reg.DeleteValue(R::HKEY_CLASSES_ROOT, QStringLiteral("dynvane.dynvanecontrol"), QStringLiteral("PATH"));
    EXPECT_EQ(reg.GetSettingString(R::HKEY_CLASSES_ROOT, QStringLiteral("Dynvane.DynvaneControl"),
                                   QStringLiteral("Path"), "-"), "-");
    EXPECT_EQ(reg.GetSettingString(R::HKEY_CLASSES_ROOT, QStringLiteral("Dynvane.DynvaneControl\\CLSID"), QString()),
              "{B}");
    // DeleteKey takes the subkeys along, so the value under CLSID is gone too, while the
    // neighbouring key Other stays.
    reg.DeleteKey(R::HKEY_CLASSES_ROOT, QStringLiteral("DYNVANE.DynvaneControl"));
    EXPECT_EQ(reg.GetSettingString(R::HKEY_CLASSES_ROOT, QStringLiteral("Dynvane.DynvaneControl\\CLSID"), QString(),
                                   "-"), "-");
    EXPECT_EQ(reg.GetSettingString(R::HKEY_CLASSES_ROOT, QStringLiteral("Other"), QStringLiteral("Keep")), "k");
}

// DetermineKeys works on both arguments in place: the root name is cut off the path and its handle
// put into root. A path without a backslash, or with a root name it does not take, gives 0 and an
// empty path.
TEST(DetermineKeys, SplitsRootNameAndPath)
{
    struct Case {
        const char *path;
        CRegistryAccess::HKey root;
        const char *rest;
    };
    const Case cases[] = {
        {"HKEY_LOCAL_MACHINE\\Software\\VKQ AG", R::HKEY_LOCAL_MACHINE, "Software\\VKQ AG"},
        {"hkey_classes_root\\CLSID", R::HKEY_CLASSES_ROOT, "CLSID"},
        {"HKEY_CURRENT_USER\\", R::HKEY_CURRENT_USER, ""},
        {"HKEY_USERS\\.DEFAULT\\x", R::HKEY_USERS, ".DEFAULT\\x"},
        {"HKEY_CURRENT_CONFIG\\x", 0, ""},
        {"HKEY_LOCAL_MACHINE", 0, ""},
        {"", 0, ""},
        {"NOPE\\x", 0, ""},
    };
    CRegistryAccess reg;
    for (const Case &c : cases) {
        // Starting from 99, which no case expects, shows that root is also set on failure and does
        // not just keep what the caller passed.
        CRegistryAccess::HKey root = 99;
        QString path = QString::fromLatin1(c.path);
        reg.DetermineKeys(root, path);
        EXPECT_EQ(root, c.root) << c.path;
        EXPECT_EQ(path, QString::fromLatin1(c.rest)) << c.path;
    }
}

// These numbers are those of the Windows registry interface, so they are fixed from outside and
// must not be renumbered, not even to close the gap at 0x80000004.
TEST(RegistryConstants, ValuesOfTheRegistryInterface)
{
    EXPECT_EQ(R::HKEY_CLASSES_ROOT, 0x80000000u);
    EXPECT_EQ(R::HKEY_CURRENT_USER, 0x80000001u);
    EXPECT_EQ(R::HKEY_LOCAL_MACHINE, 0x80000002u);
    EXPECT_EQ(R::HKEY_USERS, 0x80000003u);
    EXPECT_EQ(R::HKEY_CURRENT_CONFIG, 0x80000005u);
    EXPECT_EQ(R::HKEY_DYN_DATA, 0x80000006u);
    EXPECT_EQ(R::REG_SZ, 1);
    EXPECT_EQ(R::REG_BINARY, 3);
    EXPECT_EQ(R::REG_DWORD, 4);
    EXPECT_EQ(R::ERROR_SUCCESS, 0);
}

} // namespace
