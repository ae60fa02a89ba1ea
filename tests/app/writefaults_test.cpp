// The write paths against real faults of the machine: a full file system, a read-only one, a file-size
// limit, and the program killed in the middle of a save. Whatever happens, the old file or database stays
// whole, the user is told why, and a design that was not saved stays marked changed.
#include "core/dbaccess.h"
#include "core/document.h"
#include "app/startup.h"
#include "core/safefile.h"
#include "core/settings.h"
#include "designdb/designdatabase.h"
#include "tests/drawing/drawingsupport.h"
#include "tests/support/faults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

using namespace vantrel::test;

namespace {

// Drives saves of a design file, a DXF export, the settings and a design database into faults, and
// compares what is on disk before and after. Each Target bundles a preparation, a save that has to
// fail and a reader of what must stay, so one loop can cross the targets with the kinds of Fault.
// A save step answers with a text instead of a gtest assertion, because under the file-size limit
// it runs in a child process. Where no real small disk can be had, the test runs again with a shim
// that produces the faults. The last two tests use a kill loop instead: a child saves without end,
// is killed, and the parent checks what is left.
const QString kKey = QStringLiteral("Software\\VKQ AG\\Vantrel\\2.0\\");
constexpr auto kHive = CRegistryAccess::HKEY_LOCAL_MACHINE;

#ifndef VANTREL_ENOSPC_SHIM_PATH
#define VANTREL_ENOSPC_SHIM_PATH ""
#endif

enum class Fault { Full, ReadOnly, SizeLimit };

const char *faultName(Fault f)
{
    // No default label, so that a compiler can warn when a new Fault has no name here.
    switch (f) {
    case Fault::Full: return "full disk";
    case Fault::ReadOnly: return "read-only folder";
    case Fault::SizeLimit: return "file-size limit";
    }
    return "";
}

// What a database file holds, read by SQLite itself: the integrity check and every design's name and customer.
QString databaseContent(const QString &path)
{
    sqlite3 *db = nullptr;
    QString out;
    // Read-write: a journal that a killed writer left is rolled back on opening, as the program opens it.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, so it has to be closed on
        // this path too.
        sqlite3_close(db);
        return QStringLiteral("cannot open");
    }
    for (const char *sql : {"PRAGMA integrity_check", "SELECT Auslegung, Kunde FROM Auslegungen ORDER BY ID"}) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
            // An error becomes part of the text, so a comparison with the content from before
            // shows it. Nothing is left to finalize, as a failed prepare leaves the statement
            // null.
            out += QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
            continue;
        }
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                out += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c))) + QLatin1Char('|');
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// The folder's files, temporary files of a failed save included.
QStringList filesIn(const QString &dir)
{
    // Hidden files are listed too, since a temporary file may begin with a dot. QDir sorts by name
    // unless told otherwise, so the result can be compared with a list in fixed order.
    QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden);
    // These names belong to the simulated full disk, not to a save, and must not count as
    // leftovers.
    files.removeAll(QStringLiteral("filler"));
    files.removeAll(QString::fromLatin1(kShimFullMarker));
    return files;
}

class WriteFaults : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // A write past the file-size limit raises SIGXFSZ, which by default ends the process. With
        // the signal ignored the write fails with EFBIG instead, the reason that reasonOf expects
        // for this fault.
        vantrel::IgnoreFileSizeSignal();
        // The settings target points this variable at the small disk; TearDown needs the former
        // value to put it back.
        m_registry = qgetenv("VANTREL_REGISTRY");
    }
    void TearDown() override
    {
        // The settings target installs a handler, which must not outlive the test. The variable is
        // put back before the base class tears down, so that it sees the registry it was set up
        // with.
        CRegistryAccess::setWriteFailureHandler(nullptr);
        qputenv("VANTREL_REGISTRY", m_registry);
        DrawingTest::TearDown();
    }

    // One thing the program writes: how its old content is made, the save that must fail, and what must stay.
    struct Target {
        const char *name;
        // Makes the old content while the disk still works. It may use ASSERT macros, but these
        // leave only the lambda, so the caller has to ask HasFatalFailure afterwards.
        std::function<void()> prepare;
        // Runs the save under the fault; gives what went wrong (empty when the failure was handled well).
        std::function<QString(Fault)> save;
        // Called before and after the save, and both results must be equal. For the targets that
        // write plain files it includes the folder listing, so a temporary file left behind counts
        // as a change.
        std::function<QString()> content;
    };

    // The message the save must have shown, checked without gtest so that a child process can check it too.
    QString expectMessage(const QString &start, const QString &reason, bool noQuery = false)
    {
        // Only the last recorded message is examined, so older ones must be cleared before the
        // next save; otherwise they could pass for the message of a save that showed none.
        if (m_messages->requests.empty())
            return QStringLiteral("no message");
        const QString prompt = m_messages->requests.back().prompt;
        if (!prompt.startsWith(start))
            return QStringLiteral("message '%1' does not start with '%2'").arg(prompt, start);
        // An empty reason skips this check, for messages that are not expected to carry the
        // system's error text.
        if (!reason.isEmpty() && !prompt.contains(reason))
            return QStringLiteral("message '%1' lacks the reason '%2'").arg(prompt, reason);
        // The search respects case: a prompt with "UPDATE" is refused, while "update" in an
        // ordinary sentence passes.
        for (const char *sql : {"INSERT", "UPDATE", "SELECT", "BEGIN", "COMMIT"})
            if (noQuery && prompt.contains(QLatin1String(sql)))
                return QStringLiteral("message '%1' shows a query").arg(prompt);
        return QString();
    }

    static QString reasonOf(Fault f, bool shim)
    {
        // A read-only folder gives EROFS on a real disk but EACCES under the shim; the other two
        // faults give the same error either way. The text comes from strerror, so it matches the
        // system's own wording.
        const int err = f == Fault::Full ? ENOSPC : f == Fault::SizeLimit ? EFBIG : shim ? EACCES : EROFS;
        return QString::fromLocal8Bit(std::strerror(err));
    }

    // The lambdas outlive this call, so they copy the paths and the shim flag instead of referring
    // to the locals or to the disk.
    std::vector<Target> targets(const SmallDisk &disk)
    {
        const QString design = disk.file(QStringLiteral("design.vkq"));
        const QString dxf = disk.file(QStringLiteral("drawing.dxf"));
        const QString database = disk.file(QStringLiteral("designs.vd2"));
        const bool shim = disk.shim();
        // The flag is reset before each save step and set again by its PutData, so finding it
        // cleared afterwards means that the failed save cleared it.
        auto changedKept = [] { return gDoc->UserChangedData() ? QString() : QStringLiteral("changed flag cleared"); };
        return {
            {"design file",
             [design] {
                 // The old content is written from a separate document, which leaves gDoc to carry
                 // only the new customer.
                 CDoc old;
                 old.PutData(1, QStringLiteral("old customer"), false);
                 ASSERT_TRUE(old.SaveFile(design));
             },
             [=, this](Fault f) {
                 gDoc->PutData(1, QStringLiteral("new customer"), false);
                 if (gDoc->SaveFile(design))
                     return QStringLiteral("the save reported success");
                 const QString m = expectMessage(GetText(2) + QLatin1Char('\n'), reasonOf(f, shim));
                 return m.isEmpty() ? changedKept() : m;
             },
             [design, disk = disk.path()] { return QString::fromLatin1(fileBytes(design)) + filesIn(disk).join(u','); }},
            {"DXF export",
             [dxf] {
                 QFile old(dxf);
                 ASSERT_TRUE(old.open(QIODevice::WriteOnly));
                 old.write("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
             },
             [=, this](Fault f) {
                 m_dxfPath = dxf;
                 Zeichnung_Exportieren(15);
                 if (vantrel::drawing::drawingJobRunning())
                     return QStringLiteral("the drawing engine stayed busy");
                 // The second place in the text is filled with nothing, so the expected beginning
                 // ends there; the system's reason is then looked for separately, anywhere in the
                 // prompt.
                 return expectMessage(GetText(541).arg(QStringLiteral("drawing.dxf"), QString()), reasonOf(f, shim));
             },
             [dxf, disk = disk.path()] { return QString::fromLatin1(fileBytes(dxf)) + filesIn(disk).join(u','); }},
            {"settings",
             [disk = disk.path()] {
                 // Moves the settings onto the small disk, so that their writes meet the fault
                 // like the other targets.
                 qputenv("VANTREL_REGISTRY", QFile::encodeName(disk + QStringLiteral("/registry")));
                 ASSERT_TRUE(gRegistry.SaveSettingString(kHive, kKey, QStringLiteral("UpdateFtpPassword"), QStringLiteral("secret")));
                 ASSERT_TRUE(gRegistry.SaveSettingLong(kHive, kKey, QStringLiteral("Language"), 2));
                 // The hive holds a password: only its owner may read it.
                 struct stat st {};
                 ASSERT_EQ(::stat(QFile::encodeName(CRegistryAccess::hiveFile(kHive)).constData(), &st), 0);
                 EXPECT_EQ(st.st_mode & 0777, 0600u);
             },
             [=, this](Fault f) {
                 vantrel::forms::installSettingsFailureMessage();
                 // The messages are counted relative to this point. Both writes below are tried,
                 // because the second operand runs when the first reports failure, so two failed
                 // writes must add exactly one message.
                 const size_t before = m_messages->requests.size();
                 // The options dialog writes several values at once: one message tells of all of them.
                 if (gRegistry.SaveSettingLong(kHive, kKey, QStringLiteral("Language"), 3) ||
                     gRegistry.SaveSettingString(kHive, kKey, QStringLiteral("User"), QStringLiteral("Anna")))
                     return QStringLiteral("a settings write reported success");
                 if (m_messages->requests.size() != before + 1)
                     return QStringLiteral("%1 messages instead of one").arg(m_messages->requests.size() - before);
                 return expectMessage(GetText(1002) + QLatin1Char('\n'), reasonOf(f, shim));
             },
             [disk = disk.path()] {
                 const QString folder = disk + QStringLiteral("/registry");
                 return QString::fromUtf8(fileBytes(folder + QStringLiteral("/HKEY_LOCAL_MACHINE.ini"))) +
                        filesIn(folder).join(u',');
             }},
            {"design database",
             [database] {
                 CDBAccess db;
                 ASSERT_TRUE(vantrel::designdb::createDesignDatabase(db, database));
                 CDoc old;
                 old.PutData(1, QStringLiteral("old customer"), false);
                 ASSERT_TRUE(vantrel::designdb::saveDesign(db, old, QStringLiteral("Line 1"), QString(), 0).ok());
             },
             [=, this](Fault) {
                 gDoc->PutData(1, QStringLiteral("new customer"), false);
                 CDBAccess db;
                 if (!vantrel::designdb::openDesignDatabase(db, database, true))
                     return QStringLiteral("the database did not open");
                 const vantrel::designdb::WriteResult r =
                     vantrel::designdb::saveDesign(db, *gDoc, QStringLiteral("Line 1"), QString(), 0);
                 if (r.ok())
                     return QStringLiteral("the save reported success");
                 vantrel::designdb::reportWriteResult(r);
                 // A read-only result has its own text, 530. Other failures must begin with text
                 // 535 and are also checked for SQL words, so that the user is not shown a
                 // statement.
                 const QString m = r.status == vantrel::designdb::WriteResult::ReadOnly
                                       ? expectMessage(GetText(530), QString())
                                       : expectMessage(GetText(535), QString(), true);
                 return m.isEmpty() ? changedKept() : m;
             },
             [database] { return databaseContent(database); }},
        };
    }

    QByteArray m_registry;
};

TEST_F(WriteFaults, EverySaveFailsWholeAndToldOnAFullReadOnlyOrLimitedDisk)
{
    SmallDisk disk(256);
    // Without a real small disk this run only starts the test again under the shim and ends; the
    // loop below then belongs to that other run.
    if (!disk.real())
        return rerunWithShim(QStringLiteral(VANTREL_ENOSPC_SHIM_PATH));
    for (const Fault fault : {Fault::Full, Fault::ReadOnly, Fault::SizeLimit}) {
        for (const Target &target : targets(disk)) {
            SCOPED_TRACE(std::string(target.name) + " on a " + faultName(fault));
            QCoreApplication::processEvents(); // a new command: the settings message may show again
            target.prepare();
            // An ASSERT that fails inside prepare returns from the lambda only. Without this check
            // the save would run against old content that was never made.
            if (HasFatalFailure())
                return;
            const QString before = target.content();
            // Must follow prepare and precede the save, so that the flag tells only of the change
            // that the save step makes itself.
            gDoc->Reset_UserChangedData();
            QString problem;
            switch (fault) {
            case Fault::Full:
                disk.fill();
                problem = target.save(fault);
                // The fault is lifted before the content is read again, because databaseContent
                // opens the database for writing and may have to roll back a journal.
                disk.unfill();
                break;
            case Fault::ReadOnly:
                ASSERT_TRUE(disk.setReadOnly(true));
                problem = target.save(fault);
                ASSERT_TRUE(disk.setReadOnly(false));
                break;
            case Fault::SizeLimit: {
                // The child's answer: 0 when the failure was handled well; the program must not die.
                const int code = runWithFileSizeLimit(64, [&] {
                    // The limit applies to a child process, so the rest of the test is not bound
                    // by it. What the child records in memory does not come back, which is why it
                    // prints the problem and answers with 0 or 1.
                    const QString p = target.save(fault);
                    if (!p.isEmpty())
                        std::fprintf(stderr, "%s\n", qPrintable(p));
                    return p.isEmpty() ? 0 : 1;
                });
                problem = code == 0 ? QString() : QStringLiteral("the child answered %1").arg(code);
                break;
            }
            }
            EXPECT_EQ(problem, QString());
            EXPECT_EQ(target.content(), before) << "the old content changed";
            // Keeps this target's message from being taken for the next one's by expectMessage.
            m_messages->requests.clear();
        }
        // The next fault starts from an empty disk.
        for (const QString &name : QDir(disk.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(disk.file(name));
        // The loop above lists files only, so the settings folder needs its own removal.
        QDir(disk.file(QStringLiteral("registry"))).removeRecursively();
    }
}

// A sync or a close that fails (a tmpfs never does; a network file system or a full quota does): run in a
// child with the shim failing just that call.
TEST_F(WriteFaults, ASyncOrCloseThatFailsIsAFailedSave)
{
    // The variable is empty in the outer run, which starts the test once for fsync and once for
    // close and does nothing else. The runs with the shim find it set and go on to the part below.
    if (qEnvironmentVariableIsEmpty("VANTREL_ENOSPC_DIR")) {
        for (const char *calls : {"fsync", "close"})
            rerunWithShim(QStringLiteral(VANTREL_ENOSPC_SHIM_PATH), calls);
        return;
    }
    SmallDisk disk;
    const QString design = disk.file(QStringLiteral("design.vkq"));
    // Both files are written before the disk is filled, which gives whole old versions to compare
    // with later.
    ASSERT_TRUE(gDoc->SaveFile(design));
    const QByteArray oldDesign = fileBytes(design);
    const QString dxf = disk.file(QStringLiteral("drawing.dxf"));
    m_dxfPath = dxf;
    Zeichnung_Exportieren(0);
    const QByteArray oldDxf = fileBytes(dxf);
    ASSERT_FALSE(oldDxf.isEmpty());
    const QString reason = QString::fromLocal8Bit(std::strerror(ENOSPC));

    // From here until unfill the chosen call fails, and the shim reports it as ENOSPC whichever
    // call it is.
    disk.fill();
    gDoc->PutData(1, QStringLiteral("changed"), false);
    EXPECT_FALSE(gDoc->SaveFile(design));
    EXPECT_EQ(expectMessage(GetText(2) + QLatin1Char('\n'), reason), QString());
    EXPECT_TRUE(gDoc->UserChangedData());
    // Both variants write to the same path, so the drawing exported earlier with variant 0 has to
    // survive two failed exports.
    for (const std::int16_t variant : {0, 15}) {
        SCOPED_TRACE(variant);
        m_messages->requests.clear();
        Zeichnung_Exportieren(variant);
        EXPECT_EQ(expectMessage(GetText(541).arg(QStringLiteral("drawing.dxf"), QString()), reason), QString());
    }
    disk.unfill();
    EXPECT_EQ(fileBytes(design), oldDesign);
    EXPECT_EQ(fileBytes(dxf), oldDxf);
    // An exact list, so a temporary file that a failed save left behind fails the test.
    EXPECT_EQ(filesIn(disk.path()), (QStringList{QStringLiteral("design.vkq"), QStringLiteral("drawing.dxf")}));
}

TEST_F(WriteFaults, KilledAtAnyMomentOfASaveLeavesAWholeFile)
{
    const QString dir = makeTempDir();
    const QString path = dir + QStringLiteral("/design.vkq");
    // Each value repeats a single letter, so a customer that is cut short or mixed from two saves
    // equals neither of them.
    const QString customers[] = {QString(200, QLatin1Char('A')), QString(200, QLatin1Char('B'))};
    {
        CDoc first;
        first.PutData(1, customers[0], false);
        ASSERT_TRUE(first.SaveFile(path));
    }
    const int kills = killLoop(
        2.0,
        [&] {
            // Starts at 1 because the file already holds customers[0]: the first round writes the
            // B value, the second the A value, and so on, so successive saves differ. The loop has
            // no end of its own; the kill stops it.
            for (int i = 1;; ++i) {
                CDoc doc;
                doc.PutData(1, customers[i % 2], false);
                doc.SaveFile(path);
            }
        },
        [&](int round) {
            SCOPED_TRACE(round);
            CDoc loaded;
            ASSERT_TRUE(loaded.LoadFile(path));
            const QString customer = loaded.GetData(1);
            ASSERT_TRUE(customer == customers[0] || customer == customers[1]) << customer.toStdString();
            // The customer alone could be read from a file whose end is missing, so the number of
            // line ends is checked as well.
            ASSERT_EQ(fileBytes(path).count("\r\n"), 38);
        });
    // Guards against a run that passes because hardly any save was interrupted.
    EXPECT_GT(kills, 10);
    EXPECT_TRUE(m_messages->requests.empty());
}

TEST_F(WriteFaults, KilledAtAnyMomentOfADatabaseWriteLeavesAWholeDatabase)
{
    const QString path = makeTempDir() + QStringLiteral("/designs.vd2");
    const QString customers[] = {QString(50, QLatin1Char('A')), QString(50, QLatin1Char('B'))};
    {
        CDBAccess db;
        ASSERT_TRUE(vantrel::designdb::createDesignDatabase(db, path));
        CDoc doc;
        doc.PutData(1, customers[0], false);
        ASSERT_TRUE(vantrel::designdb::saveDesign(db, doc, QStringLiteral("Line 1"), QString(), 0).ok());
    }
    const int kills = killLoop(
        2.0,
        [&] {
            CDBAccess db;
            // Leaves the child at once with _exit, which skips the exit handlers and buffers it
            // shares with the test program.
            if (!vantrel::designdb::openDesignDatabase(db, path, true))
                ::_exit(3);
            for (int i = 1;; ++i) {
                CDoc doc;
                doc.PutData(1, customers[i % 2], false);
                // A second design comes and goes, so that records are added and deleted as well.
                vantrel::designdb::saveDesign(db, doc, QStringLiteral("Line 1"), QString(), 0);
                vantrel::designdb::saveDesign(db, doc, QStringLiteral("Line 2"), QString(), 0);
                // A negative id means that no design of this name was found, and then there is
                // nothing to delete.
                const std::int32_t id = vantrel::designdb::findDesignByName(db, QStringLiteral("Line 2"));
                if (id >= 0)
                    vantrel::designdb::deleteDesign(db, id);
            }
        },
        [&](int round) {
            SCOPED_TRACE(round);
            const QString content = databaseContent(path); // SQLite rolls back what the killed one left
            ASSERT_TRUE(content.startsWith(QStringLiteral("ok|Line 1|"))) << content.toStdString();
            // The closing bar marks the end of the customer, so a value with anything after its 50
            // letters does not match.
            const QString first = QStringLiteral("ok|Line 1|") + customers[0] + QLatin1Char('|');
            const QString second = QStringLiteral("ok|Line 1|") + customers[1] + QLatin1Char('|');
            ASSERT_TRUE(content.startsWith(first) || content.startsWith(second)) << content.toStdString();
            // And the program itself opens it again.
            CDBAccess db;
            ASSERT_TRUE(vantrel::designdb::openDesignDatabase(db, path, true));
        });
    EXPECT_GT(kills, 10);
}

} // namespace
