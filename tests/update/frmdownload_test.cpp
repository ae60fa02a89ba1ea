// The update window against a real FTP server on the loopback interface: the version comparison, the
// download with its progress display and cancel, the signature check before the setup program is started,
// the messages of every failure, and servers and machines that fail (silent, trickling and stalling
// servers, a read-only program folder, a full disk). Nothing is really started: the desktop records what
// would be.
#include "core/formsupport.h"
#include "core/msgbox.h"
#include "core/settings.h"
#include "core/texts.h"
#include "platform/shell.h"
#include "tests/update/ftpserver.h"
#include "update/forms/downloadwindow.h"
#include "update/forms/frmdownload.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include <sys/mount.h>
#include <unistd.h>

using namespace vantrel;

namespace {

// Key under which setSetting saves; the trailing backslash is part of the path, and the value's
// name is passed separately.
const QString kKey = QStringLiteral("Software\\VKQ AG\\Vantrel\\2.0\\");

// Changes one setting of the program under test. Cases call it between two transfers as well as
// before a search: CancelWhileTheSetupServerSaysNothing swaps UpdateFtpHost while the question is
// open.
void setSetting(const char *name, const QString &value)
{
    gRegistry.SaveSettingString(CRegistryAccess::HKEY_LOCAL_MACHINE, kKey, QString::fromLatin1(name), value);
}

// Answers every message (OK, and Yes or No to the question) and records it; the question may also start
// an action that runs once the download has begun.
class Answerer : public IMessageBoxService {
public:
    int show(const MessageBoxRequest &request) override
    {
        // Recorded before the hooks run, so code started by the question already finds it in the
        // list; the Setup phase of the fault tests relies on this when it expects exactly one
        // request during the download.
        requests.push_back(request);
        // The buttons are compared, not the whole style, because the question's style also carries
        // vbQuestion.
        if (request.buttons() == vbYesNo && onQuestion)
            onQuestion();
        // The zero timer waits until events are processed again, which is after this function has
        // returned its answer. A direct call would run before the window knows that the answer is
        // Yes.
        if (request.buttons() == vbYesNo && duringDownload)
            QTimer::singleShot(0, duringDownload);
        if (request.buttons() == vbYesNo)
            return answerYes ? vbYes : vbNo;
        return vbOK;
    }
    std::vector<MessageBoxRequest> requests;
    bool answerYes = true;
    std::function<void()> onQuestion;     // runs before the answer is given
    std::function<void()> duringDownload; // runs once the download has begun
};

// Runs the window's events until the condition holds or two seconds have passed.
bool waitFor(const std::function<bool()> &condition)
{
    QElapsedTimer clock;
    clock.start();
    // Each pass handles pending events for at most 20 ms before the condition and the clock are
    // looked at again.
    while (!condition() && clock.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more after the loop, so a condition that came true in the last pass still counts
    // when the time is up.
    return condition();
}

// A small tmpfs mounted for a test (we run as root in CI); unmounted when the test ends. Empty when the
// system does not let us mount.
class ScopedTmpfs {
public:
    // The options go to the kernel as the mount's data string, for example "size=128k,mode=0700".
    // The path is stored only after a successful mount, so an empty path() tells the caller to
    // take its fallback.
    ScopedTmpfs(const QString &options)
    {
        const QString folder = test::makeTempDir();
        if (::geteuid() == 0
            && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.toLatin1().constData()) == 0)
            m_path = folder;
    }
    ~ScopedTmpfs()
    {
        // MNT_DETACH takes the folder out of the tree at once even if a file in it is still open,
        // where a plain unmount would fail as busy.
        if (!m_path.isEmpty())
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    // A copy would unmount the same folder a second time.
    ScopedTmpfs(const ScopedTmpfs &) = delete;
    ScopedTmpfs &operator=(const ScopedTmpfs &) = delete;
    QString path() const { return m_path; }

private:
    QString m_path;
};

// Surroundings of one window test. The members are built first, so the server is already listening
// when SetUp writes its address into the settings; SetUp then redirects the program's folders,
// texts and message boxes to the test's own. Settings and folders must be in place before a test
// clicks cmdSearch.
class DownloadWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("VANTREL_REGISTRY", test::makeTempDir().toLocal8Bit());
        // The window under test is usually the last one open, and closing it would otherwise ask
        // the application to quit in the middle of the test run.
        QApplication::setQuitOnLastWindowClosed(false);
        // Kept with its trailing slash; makeReadOnly keeps that form when it puts another folder
        // in its place.
        programFolder = test::makeTempDir() + QLatin1Char('/');
        vantrel::setProgramFolder(programFolder);
        tempFolder = test::makeTempDir();
        // On Unix Qt takes its temporary folder from TMPDIR, so downloads land where leftInTemp
        // looks.
        qputenv("TMPDIR", tempFolder.toLocal8Bit());
        // Texts are replaced by their numbers, so an expected "text 803" checks which message was
        // chosen and not its wording.
        setTextLookup([](int id) { return QStringLiteral("text %1").arg(id); });
        // The setter hands back the service it replaces, and TearDown puts that one back.
        previousBoxes = setMessageBoxService(answers);
        useServer(server);
        setSetting("UpdatePublicKey", key().publicKeyBase64);
    }
    void TearDown() override
    {
        setMessageBoxService(previousBoxes);
        setTextLookup(nullptr);
        qunsetenv("TMPDIR");
        vantrel::setProgramFolder(QString());
    }
    // Points the program at the given server with the valid user and password. It takes any server
    // because the fault tests run a second one, and calling it again undoes a host or password
    // that an earlier case changed.
    static void useServer(const test::LoopbackFtpServer &s)
    {
        setSetting("UpdateFtpHost", s.host());
        setSetting("UpdateFtpUser", test::LoopbackFtpServer::kUser);
        setSetting("UpdateFtpPassword", test::LoopbackFtpServer::kPassword);
    }
    // The key pair is made on first use and shared by the tests of this process, since making it
    // starts a shell and openssl. Signing needs its folder too, because signSetup copies the
    // private key from there.
    static const test::PublisherKey &key()
    {
        static const test::PublisherKey k = test::makePublisherKey();
        return k;
    }
    // A well-formed version file: three records of a quoted name and a number, each ended by CR
    // LF. versionFile(2, 1, 6) holds "Major",2 then "Minor",1 then "Revision",6.
    static QByteArray versionFile(int major, int minor, int revision)
    {
        return QStringLiteral("\"Major\",%1\r\n\"Minor\",%2\r\n\"Revision\",%3\r\n")
            .arg(major)
            .arg(minor)
            .arg(revision)
            .toLatin1();
    }
    // Takes the raw text, for files that are deliberately malformed; the overload with three
    // numbers writes a valid one.
    void publishVersion(const char *version) const { server.put(QStringLiteral("Version.txt"), QByteArray(version)); }
    void publishVersion(int major, int minor, int revision) const
    {
        server.put(QStringLiteral("Version.txt"), versionFile(major, minor, revision));
    }
    // What is left of the downloads in the temporary folder.
    QStringList leftInTemp() const
    {
        // Entries whose names start with the application's name are left out of the count, which
        // is why fill() names its filler file that way. Hidden entries do count.
        QStringList left;
        // The tests' own temporary folders lie there too.
        for (const QFileInfo &info : QDir(tempFolder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            if (!info.fileName().startsWith(QCoreApplication::applicationName()))
                left << info.fileName();
        return left;
    }
    QStringList leftInProgramFolder() const
    {
        return QDir(programFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // Gives an empty request when nothing was shown, so a comparison fails normally instead of
    // reading the back of an empty vector.
    MessageBoxRequest lastMessage() const { return answers->requests.empty() ? MessageBoxRequest{} : answers->requests.back(); }
    // The resting state of the window, expected both before a search and after one that ended
    // without closing it: collapsed, nothing to cancel, and free to be closed.
    void expectCollapsedAndIdle(const frmDownload &form) const
    {
        EXPECT_TRUE(form.isVisible());
        // At 96 dpi a pixel is 1440 / 96 = 15 twips, so 1800 twips give 120 pixels. The expanded
        // window measures 217.
        EXPECT_EQ(form.height(), 120); // the separator at 1800 twips
        EXPECT_FALSE(form.cmdCancelDL->isEnabled());
        EXPECT_TRUE(form.cmdClose->isEnabled());
    }

    test::LoopbackFtpServer server;
    // Held here as well as by the message box service, so a test can set the answer beforehand and
    // read the requests afterwards.
    std::shared_ptr<Answerer> answers = std::make_shared<Answerer>();
    std::shared_ptr<IMessageBoxService> previousBoxes;
    platform::ScopedDesktopRecorder desktop;
    QString programFolder;
    QString tempFolder;
};

} // namespace

TEST_F(DownloadWindow, OpensCollapsedWithTheProgramsVersionAndClosesOnlyThroughItsButton)
{
    frmDownload form;
    form.show();
    // The pixel numbers below hold only at 96 dpi, so at another resolution the test stops here
    // instead of reporting every place as wrong.
    ASSERT_EQ(form.logicalDpiY(), 96);
    EXPECT_EQ(form.lblVersion->text(), QStringLiteral("V2.1.5"));
    EXPECT_TRUE(form.lblVersionInet->text().isEmpty());
    EXPECT_TRUE(form.lblProgress->text().isEmpty());
    EXPECT_EQ(form.progBar->value(), 0);
    // Places in twips / 15: cmdCancelDL 3960,2760 3255 x 375; cmdClose 4680,1200 2295 x 375.
    EXPECT_EQ(form.cmdCancelDL->geometry(), QRect(264, 184, 217, 25));
    EXPECT_EQ(form.cmdClose->geometry(), QRect(312, 80, 153, 25));
    expectCollapsedAndIdle(form);
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);

    // Neither a close request nor Escape may hide the window; both are delivered before the next
    // statement runs, so one visibility check covers the two.
    form.close();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&form, &escape);
    EXPECT_TRUE(form.isVisible());
    form.cmdClose->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(answers->requests.empty());
}

TEST_F(DownloadWindow, ASameOrOlderVersionIsUpToDateAndTheWindowCloses)
{
    // The program is 2.1.5. In 2.0.9 the revision is higher but the minor number lower, and in
    // 1.9.9 both lower fields are higher but the major number is lower; comparing the fields one
    // by one without regard to their rank would take these for newer.
    const int versions[][3] = {{2, 1, 5}, {2, 1, 4}, {2, 0, 9}, {1, 9, 9}};
    for (const auto &v : versions) {
        SCOPED_TRACE(testing::Message() << v[0] << '.' << v[1] << '.' << v[2]);
        // One answerer serves the four passes, and each pass expects exactly one message.
        answers->requests.clear();
        publishVersion(v[0], v[1], v[2]);
        frmDownload form;
        form.show();
        // The click returns only when the search has ended, including any message, so the outcome
        // can be checked right after it.
        form.cmdSearch->click();
        EXPECT_EQ(form.lblVersionInet->text(), QStringLiteral("V%1.%2.%3").arg(v[0]).arg(v[1]).arg(v[2]));
        ASSERT_EQ(answers->requests.size(), 1u);
        EXPECT_EQ(lastMessage().prompt, QStringLiteral("text 803"));
        EXPECT_EQ(lastMessage().title, QStringLiteral("text 802"));
        EXPECT_EQ(lastMessage().style, vbInformation);
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_TRUE(leftInProgramFolder().isEmpty()) << "the version file is read into memory";
    EXPECT_TRUE(leftInTemp().isEmpty());
    EXPECT_TRUE(desktop->started.empty());
}

TEST_F(DownloadWindow, ANewerVersionIsOfferedAndNothingHappensWhenDeclined)
{
    publishVersion(2, 2, 0);
    // A valid setup program is waiting on the server, so the answer No is the only reason why
    // nothing is downloaded or started.
    server.put(QStringLiteral("Setup.exe"), test::signSetup(test::patternBytes(1000), key(), 2, 2, 0));
    answers->answerYes = false;
    frmDownload form;
    form.show();
    form.cmdSearch->click();
    ASSERT_EQ(answers->requests.size(), 1u);
    // The question is put together from text 805, the version found on the server and text 806.
    EXPECT_EQ(lastMessage().prompt, QStringLiteral("text 805 V2.2.0 text 806"));
    EXPECT_EQ(lastMessage().title, QStringLiteral("text 804"));
    EXPECT_EQ(lastMessage().style, vbYesNo | vbQuestion);
    EXPECT_EQ(form.lblVersionInet->text(), QStringLiteral("V2.2.0"));
    expectCollapsedAndIdle(form);
    EXPECT_TRUE(leftInTemp().isEmpty());
    EXPECT_TRUE(desktop->started.empty());
}

TEST_F(DownloadWindow, AVerifiedSetupIsStartedFromItsOwnFolderAsTheProgramEnds)
{
    publishVersion(2, 1, 6);
    // Signing adds 17 bytes of version ("00002.00001.00006"), 64 of signature and 8 of marker:
    // 1000 + 89 = 1089 bytes on the server.
    const QByteArray program = test::patternBytes(1000);
    server.put(QStringLiteral("Setup.exe"), test::signSetup(program, key(), 2, 1, 6));
    frmDownload form;
    form.show();
    form.cmdSearch->click();
    ASSERT_EQ(answers->requests.size(), 1u) << "only the question, no message";
    // 1089 bytes with the signature block: four whole blocks (1020 bytes, 93.66 %) are shown, the rest is
    // not.
    EXPECT_EQ(form.lblProgress->text(), QStringLiteral("0/1 kB (93.7%)"));
    // The bar shows thousandths, cut off: 1020 * 1000 / 1089 = 936.6 gives 936, while the label
    // rounds the same share to 93.7 %. The kilobytes are cut off as well, so 1020 bytes show as 0
    // and 1089 as 1.
    EXPECT_EQ(form.progBar->value(), 936);
    EXPECT_FALSE(form.isVisible());

    // Has to stop the test on failure, because the next line takes the front of the list.
    ASSERT_EQ(desktop->started.size(), 1u);
    const auto &[path, folder] = desktop->started.front();
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Setup.exe"));
    // The program lies directly in the recorded folder, and that folder directly in the temporary
    // one.
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QFileInfo(tempFolder).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(path).isExecutable());
    // The folder is closed to other users and not writable for the group, so they cannot exchange
    // the program between its check and its start.
    EXPECT_FALSE(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::WriteGroup));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Setup.exe")});
    QFile started(path);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll(), program) << "exactly the signed program, without its signature";
    EXPECT_TRUE(leftInProgramFolder().isEmpty());
}

TEST_F(DownloadWindow, FailuresBeforeTheDownloadShowTheirMessageAndLeaveTheWindowAsItWas)
{
    // One way to fail and the last message it must lead to. The arrange function runs after the
    // server and key settings were restored, so it states just what differs from a working setup.
    struct Case {
        const char *what;
        std::function<void()> arrange;
        const char *message;
        const char *title;
        int style;
    };
    // The cases share one server and run in this order, so files stay there from one to the next;
    // a case that depends on a file puts or removes it itself.
    const Case cases[] = {
        {"no version file on the server", [&] { server.remove(QStringLiteral("Version.txt")); }, "text 801", "text 800",
         vbInformation},
        {"wrong password",
         [&] {
             // A newer version is published first, which leaves the password as the only cause of
             // the failure.
             publishVersion(2, 1, 6);
             setSetting("UpdateFtpPassword", QStringLiteral("guessed"));
         },
         "text 810", "text 800", vbInformation},
        {"no server set up", [&] { setSetting("UpdateFtpHost", QStringLiteral("  ")); }, "text 1020", "text 800",
         vbInformation},
        {"no key set up",
         [&] {
             publishVersion(2, 1, 6);
             setSetting("UpdatePublicKey", QString());
         },
         "text 1021", "text 802", vbInformation},
        {"two records only", [&] { publishVersion("\"Major\",2\r\n\"Minor\",2\r\n"); }, "text 809", "text 802",
         vbInformation},
        {"no number", [&] { publishVersion("\"Major\",two\r\n\"Minor\",2\r\n\"Revision\",0\r\n"); }, "text 809",
         "text 802", vbInformation},
        {"no setup program on the server",
         [&] {
             // This failure comes after the question was answered with Yes, so two messages are
             // recorded; that is why the loop checks the last one and not their number.
             publishVersion(2, 1, 6);
             server.remove(QStringLiteral("Setup.exe"));
         },
         "text 808", "text 807", vbExclamation},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        answers->requests.clear();
        // Undoes what the previous case may have changed: the wrong password, the blank host or,
        // on the next line, the empty key.
        useServer(server);
        setSetting("UpdatePublicKey", key().publicKeyBase64);
        c.arrange();
        frmDownload form;
        form.show();
        form.cmdSearch->click();
        ASSERT_FALSE(answers->requests.empty());
        EXPECT_EQ(lastMessage().prompt, QString::fromLatin1(c.message));
        EXPECT_EQ(lastMessage().title, QString::fromLatin1(c.title));
        EXPECT_EQ(lastMessage().style, c.style);
        expectCollapsedAndIdle(form);
        EXPECT_TRUE(leftInProgramFolder().isEmpty());
        EXPECT_TRUE(leftInTemp().isEmpty());
        // Every recorded message is searched, the question included, not just the last.
        for (const MessageBoxRequest &r : answers->requests)
            EXPECT_FALSE(r.prompt.contains(test::LoopbackFtpServer::kPassword));
    }
    EXPECT_TRUE(desktop->started.empty());
}

// Servers and machines that fail, and an engineer who cancels, in every phase of the update. Each case
// runs the window against a server that behaves as given, with limits of a second or two, and says how
// the window ends: with a message, cancelled without one, or closed.
namespace {

// Close goes with the version check only, because cmdClose is expected to be disabled once the
// setup program is being fetched.
enum class Act { Nothing, Cancel, Close };
// Both later phases follow the answer Yes. In SetupConnect no byte has arrived and the progress
// label is empty; in Setup the first blocks are already shown.
enum class Phase { VersionCheck, SetupConnect, Setup };

// One row of kFaults. The rows are filled by position, so a new field belongs at the end with a
// default, or the existing rows shift.
struct Fault {
    const char *name;
    test::ServerBehaviour behaviour;
    // Puts the files on the server and sets up the machine; runs before the window opens.
    std::function<void(class DownloadFaults &, const test::LoopbackFtpServer &)> arrange;
    Act act = Act::Nothing; // what the engineer does once the phase has begun
    // Read only when there is an act: it decides when the act is timed and what the window must
    // look like then. With Act::Nothing it has no effect on the test.
    Phase phase = Phase::VersionCheck;
    const char *message = nullptr; // the last message shown; none when null
    const char *title = nullptr;
    const char *reason = nullptr; // the system's reason below the message
    bool started = false; // the setup program was started (the window has closed)
};

// Test names show the case's name instead of its bytes.
void PrintTo(const Fault &fault, std::ostream *os) { *os << fault.name; }

// Runs DownloadWindow's surroundings once for each row of kFaults. The arrange functions are
// lambdas outside the class, so the protected members they use are made public here.
class DownloadFaults : public DownloadWindow, public ::testing::WithParamInterface<Fault> {
public:
    using DownloadWindow::answers;
    using DownloadWindow::key;
    using DownloadWindow::programFolder;
    using DownloadWindow::tempFolder;
    using DownloadWindow::server;
    using DownloadWindow::useServer;
    // Writes straight into the folder of the given server, which may be the faulty one or the
    // fixture's own. An empty setup publishes the version file alone.
    void publish(const test::LoopbackFtpServer &s, int major, int minor, int revision, const QByteArray &setup) const
    {
        s.put(QStringLiteral("Version.txt"), versionFile(major, minor, revision));
        if (!setup.isEmpty())
            s.put(QStringLiteral("Setup.exe"), setup);
    }
    // Turns a folder into a read-only file system (root may write into any folder that is merely not
    // writable, so we mount one; without root the permissions do).
    void makeReadOnly(QString *folder)
    {
        mounts.push_back(std::make_unique<ScopedTmpfs>(QStringLiteral("ro,size=16k")));
        if (!mounts.back()->path().isEmpty())
            *folder = mounts.back()->path() + QLatin1Char('/');
        else
            QFile::setPermissions(*folder, QFile::ReadOwner | QFile::ExeOwner);
        vantrel::setProgramFolder(programFolder);
    }
    // A temporary folder on a file system of 128 kB.
    bool useSmallDiskAsTemp()
    {
        mounts.push_back(std::make_unique<ScopedTmpfs>(QStringLiteral("size=128k,mode=0700")));
        // The caller turns this into skip: without the mount there is no small disk to fill.
        if (mounts.back()->path().isEmpty())
            return false;
        tempFolder = mounts.back()->path();
        // SetUp had pointed TMPDIR at the former folder, so it has to follow the change.
        qputenv("TMPDIR", tempFolder.toLocal8Bit());
        return true;
    }
    // Set by an arrange function and read by the test body. GTEST_SKIP returns from the function
    // it stands in, so inside arrange it would not end the test.
    bool skip = false;

protected:
    void TearDown() override
    {
        // The base class first takes the program folder and TMPDIR back, so neither points into a
        // file system that is unmounted on the next line.
        DownloadWindow::TearDown();
        mounts.clear();
    }
    // Held through pointers because a ScopedTmpfs can be neither copied nor moved.
    std::vector<std::unique_ptr<ScopedTmpfs>> mounts;
};

} // namespace

TEST_P(DownloadFaults, TheWindowStaysInChargeAndLeavesNothingBehind)
{
    const Fault &fault = GetParam();
    const test::LoopbackFtpServer faulty(fault.behaviour);
    // Must come before arrange, which may send the window back to the fixture's working server for
    // the version check.
    useServer(faulty);
    fault.arrange(*this, faulty);
    if (skip)
        GTEST_SKIP() << "mounting a small file system needs root";

    frmDownload form;
    // Shortened before the search begins, so that silent and stalling servers are given up within
    // the 4000 ms allowed below.
    form.versionCheckLimits = {1, 1, 2};
    form.setupLimits = {1, 1, 0};
    form.show();

    QElapsedTimer sinceAct;
    bool acted = false;
    // Runs from a timer while cmdSearch->click() below has not yet returned. That it runs at all
    // shows that the window keeps handling events during a transfer.
    const auto act = [&] {
        // The phase runs on a worker: the window is expanded and answers its buttons meanwhile.
        EXPECT_EQ(form.height(), 217);
        EXPECT_TRUE(form.cmdCancelDL->isEnabled());
        EXPECT_EQ(form.cmdClose->isEnabled(), fault.phase == Phase::VersionCheck);
        if (fault.phase == Phase::SetupConnect) {
            EXPECT_TRUE(form.lblProgress->text().isEmpty());
        } else if (fault.phase == Phase::Setup) {
            // The bytes that came before the server stalled are shown: 7 whole blocks of 200089 bytes.
            EXPECT_TRUE(waitFor([&] { return form.progBar->value() > 0; }));
            // The server stops after 2000 bytes, and 7 blocks of 255 make 1785. Of 200000 + 89
            // bytes that is 0.89 %, shown as 0.9, with 1785 / 1024 cut to 1 kB and 200089 / 1024
            // to 195.
            EXPECT_EQ(form.lblProgress->text(), QStringLiteral("1/195 kB (0.9%)"));
            // A search meanwhile starts no second transfer: no second question.
            form.cmdSearch->click();
            // The one request is the question of the first search.
            EXPECT_EQ(answers->requests.size(), 1u);
        } else {
            EXPECT_EQ(form.lblProgress->text(), QStringLiteral("text 1022"));
        }
        acted = true;
        // Started just before the button is pressed, so the time read after the search returns is
        // what stopping took.
        sinceAct.start();
        (fault.act == Act::Close ? form.cmdClose : form.cmdCancelDL)->click();
    };
    if (fault.act != Act::Nothing) {
        // The later phases begin with the answer to the question, so their 300 ms are counted from
        // there. For the version check the timer must be set before the click, which does not
        // return until the search is over.
        if (fault.phase != Phase::VersionCheck)
            answers->duringDownload = [&] { QTimer::singleShot(300, act); };
        else
            QTimer::singleShot(300, act);
    }
    QElapsedTimer whole;
    whole.start();
    form.cmdSearch->click();
    const qint64 took = whole.elapsed();

    if (fault.act != Act::Nothing) {
        // Fails when the search ended by itself before the timer fired; the time check below would
        // then mean nothing.
        EXPECT_TRUE(acted);
        EXPECT_LT(sinceAct.elapsed(), 1000) << "the window stops within a second";
    } else {
        EXPECT_LT(took, 4000) << "the limits of a second or two hold";
    }
    if (fault.message) {
        // Only the first line is compared with the message; a reason from the system begins on the
        // third line of the prompt.
        EXPECT_EQ(lastMessage().prompt.section(QLatin1Char('\n'), 0, 0), QString::fromLatin1(fault.message));
        EXPECT_EQ(lastMessage().title, QString::fromLatin1(fault.title));
        if (fault.reason) {
            EXPECT_EQ(lastMessage().prompt.section(QLatin1Char('\n'), 2), QString::fromLocal8Bit(fault.reason));
        }
    } else if (!answers->requests.empty()) {
        // Cancelled after the question, the list holds that question alone; cancelled during the
        // version check, it is empty and this branch is skipped.
        EXPECT_EQ(answers->requests.size(), 1u);
        EXPECT_EQ(lastMessage().buttons(), vbYesNo) << "no message, only the question: " << lastMessage().prompt.toStdString();
    }
    if (fault.started) {
        EXPECT_EQ(desktop->started.size(), 1u);
        EXPECT_FALSE(form.isVisible());
    } else {
        EXPECT_TRUE(desktop->started.empty());
        if (fault.act == Act::Close)
            EXPECT_FALSE(form.isVisible());
        else
            expectCollapsedAndIdle(form);
        // Not checked after a start, because the started setup program still lies in its folder
        // there.
        EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(' ').toStdString();
    }
    EXPECT_TRUE(leftInProgramFolder().isEmpty());
}


namespace {

// Flips a single bit inside the program and keeps the length, so the signature block is still
// found at the end and only the signed content no longer matches. The input must be longer than
// 100 bytes.
QByteArray tampered(QByteArray bytes)
{
    bytes[100] = char(bytes[100] ^ 0x04);
    return bytes;
}

// A version file that takes long to trickle in: blank lines after the three records.
QByteArray paddedVersionFile()
{
    // 36 bytes of records and 2000 blank lines: at 20 bytes a second this takes about 100 seconds,
    // though data keeps arriving, so only a limit on the whole transfer or a cancel ends it in
    // time.
    return "\"Major\",2\r\n\"Minor\",1\r\n\"Revision\",6\r\n" + QByteArray(2000, '\n');
}

// Fills a folder's file system to the last byte.
void fill(const QString &folder)
{
    QFile filler(QDir(folder).filePath(QCoreApplication::applicationName() + QStringLiteral("-filler")));
    // Unbuffered, so each write reaches the file system at once and a full disk shows in its
    // result, not later when a buffer is flushed.
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray chunk(4096, 'f');
    // Ends at the first write that is short or fails; a short one has used up the remaining space.
    while (filler.write(chunk) == chunk.size()) {
    }
}

using F = DownloadFaults;
using S = test::LoopbackFtpServer;

// The names become part of the test names, so they must be unique and made of letters, digits and
// underscores.
const Fault kFaults[] = {
    {"ConnectionNeverCompletes", {"unreachable"}, [](F &, const S &) {}, Act::Nothing, Phase::VersionCheck, "text 801",
     "text 800"},
    {"ServerSaysNothing", {"silent"}, [](F &, const S &) {}, Act::Nothing, Phase::VersionCheck, "text 801", "text 800"},
    {"VersionFileTrickles", {"trickle", 20},
     [](F &, const S &s) { s.put(QStringLiteral("Version.txt"), paddedVersionFile()); }, Act::Nothing,
     Phase::VersionCheck, "text 801", "text 800"},
    {"HugeVersionFile", {},
     [](F &, const S &s) {
         // The records by themselves announce a valid newer version, so the expected message 809
         // can come only from the 50 MB that follow.
         s.put(QStringLiteral("Version.txt"), "\"Major\",2\r\n\"Minor\",1\r\n\"Revision\",6\r\n");
         QFile file(QDir(s.root()).filePath(QStringLiteral("Version.txt")));
         ASSERT_TRUE(file.resize(50 * 1024 * 1024)); // sparse: costs no disk
     },
     Act::Nothing, Phase::VersionCheck, "text 809", "text 802"},
    {"SetupDownloadStalls", {"stall", 2000},
     [](F &f, const S &s) { f.publish(s, 2, 1, 6, test::signSetup(test::patternBytes(200000), f.key(), 2, 1, 6)); },
     Act::Nothing, Phase::Setup, "text 808", "text 807"},
    {"ReadOnlyProgramFolder", {},
     [](F &f, const S &s) {
         f.publish(s, 2, 1, 6, test::signSetup(test::patternBytes(5000), f.key(), 2, 1, 6));
         // The setup program must still start, because it is downloaded to the temporary folder
         // and not to the program's.
         f.makeReadOnly(&f.programFolder);
     },
     Act::Nothing, Phase::VersionCheck, nullptr, nullptr, nullptr, true},
    {"DiskFillsUnderTheSetupDownload", {},
     [](F &f, const S &s) {
         // 300089 bytes against a disk of 131072: the space runs out in the middle of the
         // download, well after it has begun.
         f.publish(s, 2, 1, 6, test::signSetup(test::patternBytes(300000), f.key(), 2, 1, 6));
         f.skip = !f.useSmallDiskAsTemp();
     },
     Act::Nothing, Phase::Setup, "text 813", "text 807", "No space left on device"},
    {"FullDiskDuringTheVersionCheck", {},
     [](F &f, const S &s) {
         f.publish(s, 2, 1, 6, QByteArray());
         // The question is declined, so the version check is the only work done; with both folders
         // unable to take a byte, it must get by without writing a file.
         f.answers->answerYes = false;
         f.skip = !f.useSmallDiskAsTemp();
         if (!f.skip)
             fill(f.tempFolder);
         f.makeReadOnly(&f.programFolder);
     },
     Act::Nothing, Phase::VersionCheck},
    {"OldReleaseAnnouncedAsNewer", {},
     [](F &f, const S &s) { f.publish(s, 9, 9, 9, test::signSetup(test::patternBytes(5000), f.key(), 2, 1, 4)); },
     Act::Nothing, Phase::Setup, "text 1023", "text 807"},
    {"TamperedSetup", {},
     [](F &f, const S &s) {
         // Signed first and altered afterwards, so the version and signature in the block are
         // genuine.
         f.publish(s, 2, 1, 6, tampered(test::signSetup(test::patternBytes(5000), f.key(), 2, 1, 6)));
     },
     Act::Nothing, Phase::Setup, "text 811", "text 807"},
    {"CancelWhileConnecting", {"silent"}, [](F &, const S &) {}, Act::Cancel, Phase::VersionCheck},
    {"CloseWhileConnecting", {"silent"}, [](F &, const S &) {}, Act::Close, Phase::VersionCheck},
    {"CancelWhileTheVersionFileTrickles", {"trickle", 20},
     [](F &, const S &s) { s.put(QStringLiteral("Version.txt"), paddedVersionFile()); }, Act::Cancel,
     Phase::VersionCheck},
    {"CancelWhileTheSetupServerSaysNothing", {"silent"},
     [](F &f, const S &silent) {
         // The version file comes from a working server; the setup program's server then says nothing.
         f.publish(f.server, 2, 1, 6, QByteArray());
         f.useServer(f.server);
         const QString host = silent.host();
         // Runs between the version check and the setup download, so only the second connection
         // meets the silent server. The host is captured by value because the local variable is
         // gone when the question appears.
         f.answers->onQuestion = [host] { setSetting("UpdateFtpHost", host); };
     },
     Act::Cancel, Phase::SetupConnect},
    {"CancelWhileTheSetupDownloadStalls", {"stall", 2000},
     [](F &f, const S &s) { f.publish(s, 2, 1, 6, test::signSetup(test::patternBytes(200000), f.key(), 2, 1, 6)); },
     Act::Cancel, Phase::Setup},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Update, DownloadFaults, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault> &info) { return std::string(info.param.name); });

TEST_F(DownloadWindow, TheMainWindowsUpdateCommandOpensTheWindow)
{
    // Emptied first, so that finding a function there afterwards proves that installDownloadWindow
    // put it in.
    forms::subsystemWindows().download = nullptr;
    forms::installDownloadWindow();
    ASSERT_TRUE(bool(forms::subsystemWindows().download));
    bool shown = false;
    // Queued before the command is called, since that call does not return while the modal window
    // is open. The timer fires in the window's own event loop, and its click on cmdClose lets the
    // call return.
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<frmDownload *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        shown = form->isModal();
        form->cmdClose->click();
    });
    forms::subsystemWindows().download();
    EXPECT_TRUE(shown);
}
