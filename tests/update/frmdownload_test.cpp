// The update window against a real FTP server on the loopback interface: the version comparison, the
// download with its progress display and cancel, the signature check before the setup program is started,
// and the messages of every failure. Nothing is really started: the desktop records what would be.
#include "core/forms/formsupport.h"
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
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace vantrel;

namespace {

const QString kKey = QStringLiteral("Software\\VKQ AG\\Vantrel\\2.0\\");

void setSetting(const char *name, const QString &value)
{
    gRegistry.SaveSettingString(CRegistryAccess::HKEY_LOCAL_MACHINE, kKey, QString::fromLatin1(name), value);
}

// Answers every message from a queue (default OK) and records it; the first question may also run an
// action once the download has begun (the first pending events after the question).
class Answerer : public IMessageBoxService {
public:
    int show(const MessageBoxRequest &request) override
    {
        requests.push_back(request);
        if (request.buttons() == vbYesNo && duringDownload)
            QTimer::singleShot(0, duringDownload);
        if (request.buttons() == vbYesNo)
            return answerYes ? vbYes : vbNo;
        return vbOK;
    }
    std::vector<MessageBoxRequest> requests;
    bool answerYes = true;
    std::function<void()> duringDownload;
};

class DownloadWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("VANTREL_REGISTRY", test::makeTempDir().toLocal8Bit());
        QApplication::setQuitOnLastWindowClosed(false);
        programFolder = test::makeTempDir() + QLatin1Char('/');
        forms::setProgramFolder(programFolder);
        tempFolder = test::makeTempDir();
        qputenv("TMPDIR", tempFolder.toLocal8Bit());
        setTextLookup([](int id) { return QStringLiteral("text %1").arg(id); });
        previousBoxes = setMessageBoxService(answers);
        setSetting("UpdateFtpHost", server.host());
        setSetting("UpdateFtpUser", test::LoopbackFtpServer::kUser);
        setSetting("UpdateFtpPassword", test::LoopbackFtpServer::kPassword);
        setSetting("UpdatePublicKey", key().publicKeyBase64);
    }
    void TearDown() override
    {
        setMessageBoxService(previousBoxes);
        setTextLookup(nullptr);
        qunsetenv("TMPDIR");
        forms::setProgramFolder(QString());
    }
    static const test::PublisherKey &key()
    {
        static const test::PublisherKey k = test::makePublisherKey();
        return k;
    }
    void publishVersion(const char *version) const
    {
        server.put(QStringLiteral("Version.txt"), QByteArray(version));
    }
    void publishVersion(int major, int minor, int revision) const
    {
        server.put(QStringLiteral("Version.txt"), QStringLiteral("\"Major\",%1\r\n\"Minor\",%2\r\n\"Revision\",%3\r\n")
                                                      .arg(major).arg(minor).arg(revision).toLatin1());
    }
    // What is left of the downloads in the temporary folder.
    QStringList leftInTemp() const
    {
        QStringList left;
        // The tests' own temporary folders lie there too.
        for (const QFileInfo &info : QDir(tempFolder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot))
            if (!info.fileName().startsWith(QCoreApplication::applicationName()))
                left << info.fileName();
        return left;
    }
    MessageBoxRequest lastMessage() const { return answers->requests.empty() ? MessageBoxRequest{} : answers->requests.back(); }
    void expectCollapsedAndIdle(const frmDownload &form) const
    {
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.height(), 120); // the separator at 1800 twips
        EXPECT_FALSE(form.cmdCancelDL->isEnabled());
        EXPECT_TRUE(form.cmdClose->isEnabled());
    }

    test::LoopbackFtpServer server;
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
    const int versions[][3] = {{2, 1, 5}, {2, 1, 4}, {2, 0, 9}, {1, 9, 9}};
    for (const auto &v : versions) {
        SCOPED_TRACE(testing::Message() << v[0] << '.' << v[1] << '.' << v[2]);
        answers->requests.clear();
        publishVersion(v[0], v[1], v[2]);
        frmDownload form;
        form.show();
        form.cmdSearch->click();
        EXPECT_EQ(form.lblVersionInet->text(), QStringLiteral("V%1.%2.%3").arg(v[0]).arg(v[1]).arg(v[2]));
        ASSERT_EQ(answers->requests.size(), 1u);
        EXPECT_EQ(lastMessage().prompt, QStringLiteral("text 803"));
        EXPECT_EQ(lastMessage().title, QStringLiteral("text 802"));
        EXPECT_EQ(lastMessage().style, vbInformation);
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(QFile::exists(programFolder + QStringLiteral("Version.txt"))) << "read, then deleted";
    }
    EXPECT_TRUE(desktop->started.empty());
}

TEST_F(DownloadWindow, ANewerVersionIsOfferedAndNothingHappensWhenDeclined)
{
    publishVersion(2, 2, 0);
    server.put(QStringLiteral("Setup.exe"), test::signSetup(test::patternBytes(1000), key()));
    answers->answerYes = false;
    frmDownload form;
    form.show();
    form.cmdSearch->click();
    ASSERT_EQ(answers->requests.size(), 1u);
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
    const QByteArray program = test::patternBytes(1000);
    server.put(QStringLiteral("Setup.exe"), test::signSetup(program, key()));
    frmDownload form;
    form.show();
    form.cmdSearch->click();
    ASSERT_EQ(answers->requests.size(), 1u) << "only the question, no message";
    // 1072 bytes with the signature: four whole blocks (1020 bytes, 95.15 %) are shown, the rest is not.
    EXPECT_EQ(form.lblProgress->text(), QStringLiteral("0/1 kB (95.1%)"));
    EXPECT_EQ(form.progBar->value(), 951);
    EXPECT_FALSE(form.isVisible());

    ASSERT_EQ(desktop->started.size(), 1u);
    const auto &[path, folder] = desktop->started.front();
    EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("Setup.exe"));
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(folder).absoluteFilePath());
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QFileInfo(tempFolder).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(path).isExecutable());
    EXPECT_FALSE(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::WriteGroup));
    QFile started(path);
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll(), program) << "exactly the signed program, without its signature";
}

TEST_F(DownloadWindow, ASetupThatFailsItsCheckIsDeletedAndNotStarted)
{
    publishVersion(3, 0, 0);
    const QByteArray program = test::patternBytes(5000);
    QByteArray changed = test::signSetup(program, key());
    changed[100] = char(changed[100] ^ 0x04);
    const test::PublisherKey stranger = test::makePublisherKey();
    struct Case {
        const char *what;
        QByteArray setup;
        QString publicKey;
        const char *message;
    };
    const Case cases[] = {
        {"changed on the server", changed, key().publicKeyBase64, "text 811"},
        {"not signed", program, key().publicKeyBase64, "text 811"},
        {"signed by someone else", test::signSetup(program, stranger), key().publicKeyBase64, "text 811"},
        {"no key set up", test::signSetup(program, key()), QString(), "text 812"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        answers->requests.clear();
        server.put(QStringLiteral("Setup.exe"), c.setup);
        setSetting("UpdatePublicKey", c.publicKey);
        frmDownload form;
        form.show();
        form.cmdSearch->click();
        ASSERT_EQ(answers->requests.size(), 2u);
        EXPECT_EQ(lastMessage().prompt, QString::fromLatin1(c.message));
        EXPECT_EQ(lastMessage().title, QStringLiteral("text 807"));
        EXPECT_EQ(lastMessage().style, vbExclamation);
        expectCollapsedAndIdle(form);
        EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(' ').toStdString();
    }
    EXPECT_TRUE(desktop->started.empty());
}

TEST_F(DownloadWindow, CancellingHalfWayDeletesThePartialFileAndShowsNoMessage)
{
    publishVersion(2, 1, 6);
    server.put(QStringLiteral("Setup.exe"), test::signSetup(test::patternBytes(200000), key()));
    frmDownload form;
    form.show();
    bool ran = false;
    answers->duringDownload = [&] {
        ran = true;
        // The first block has arrived: the window is expanded, only cancelling is possible.
        EXPECT_EQ(form.height(), 217);
        EXPECT_TRUE(form.cmdCancelDL->isEnabled());
        EXPECT_FALSE(form.cmdClose->isEnabled());
        EXPECT_EQ(form.lblProgress->text(), QStringLiteral("0/195 kB (0.0%)"));
        const QStringList left = leftInTemp();
        ASSERT_EQ(left.size(), 1);
        EXPECT_EQ(QFileInfo(QDir(tempFolder).filePath(left[0]) + QStringLiteral("/Setup.exe")).size(), 255);
        // A search meanwhile starts no second transfer: no second question.
        form.cmdSearch->click();
        EXPECT_EQ(answers->requests.size(), 1u);
        form.cmdCancelDL->click();
    };
    form.cmdSearch->click();
    EXPECT_TRUE(ran);
    EXPECT_EQ(answers->requests.size(), 1u) << "a cancel shows no message";
    expectCollapsedAndIdle(form);
    EXPECT_TRUE(leftInTemp().isEmpty()) << leftInTemp().join(' ').toStdString();
    EXPECT_TRUE(desktop->started.empty());
}

TEST_F(DownloadWindow, FailuresBeforeTheDownloadShowTheirMessageAndLeaveTheWindowAsItWas)
{
    struct Case {
        const char *what;
        std::function<void()> arrange;
        const char *message;
        const char *title;
        int style;
        bool versionFileLeft;
    };
    const Case cases[] = {
        {"no version file on the server", [&] { server.remove(QStringLiteral("Version.txt")); }, "text 801", "text 800",
         vbInformation, false},
        {"wrong password",
         [&] {
             publishVersion(2, 1, 6);
             setSetting("UpdateFtpPassword", QStringLiteral("guessed"));
         },
         "text 810", "text 800", vbInformation, false},
        {"server not set up", [&] { setSetting("UpdateFtpHost", QString()); }, "text 801", "text 800", vbInformation,
         false},
        {"two records only", [&] { publishVersion("\"Major\",2\r\n\"Minor\",2\r\n"); }, "text 809", "text 802",
         vbInformation, true},
        {"no number", [&] { publishVersion("\"Major\",two\r\n\"Minor\",2\r\n\"Revision\",0\r\n"); }, "text 809",
         "text 802", vbInformation, true},
        {"no setup program on the server",
         [&] {
             publishVersion(2, 1, 6);
             server.remove(QStringLiteral("Setup.exe"));
         },
         "text 808", "text 807", vbExclamation, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        answers->requests.clear();
        setSetting("UpdateFtpHost", server.host());
        setSetting("UpdateFtpPassword", test::LoopbackFtpServer::kPassword);
        QFile::remove(programFolder + QStringLiteral("Version.txt"));
        c.arrange();
        frmDownload form;
        form.show();
        form.cmdSearch->click();
        ASSERT_FALSE(answers->requests.empty());
        EXPECT_EQ(lastMessage().prompt, QString::fromLatin1(c.message));
        EXPECT_EQ(lastMessage().title, QString::fromLatin1(c.title));
        EXPECT_EQ(lastMessage().style, c.style);
        expectCollapsedAndIdle(form);
        EXPECT_EQ(QFile::exists(programFolder + QStringLiteral("Version.txt")), c.versionFileLeft);
        EXPECT_TRUE(leftInTemp().isEmpty());
        for (const MessageBoxRequest &r : answers->requests)
            EXPECT_FALSE(r.prompt.contains(test::LoopbackFtpServer::kPassword));
    }
    EXPECT_TRUE(desktop->started.empty());
}

TEST_F(DownloadWindow, TheMainWindowsUpdateCommandOpensTheWindow)
{
    forms::subsystemWindows().download = nullptr;
    forms::installDownloadWindow();
    ASSERT_TRUE(bool(forms::subsystemWindows().download));
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto *form = qobject_cast<frmDownload *>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        shown = form->isModal();
        form->cmdClose->click();
    });
    forms::subsystemWindows().download();
    EXPECT_TRUE(shown);
}
