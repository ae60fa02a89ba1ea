#include "update/forms/frmdownload.h"

#include "core/appinfo.h"
#include "core/formsupport.h"
#include "platform/mainwindow.h"
#include "core/msgbox.h"
#include "core/texts.h"
#include "platform/fonts.h"
#include "platform/shell.h"
#include "platform/translateform.h"
#include "platform/twips.h"
#include "platform/vbwidgets.h"
#include "update/forms/downloadwindow.h"
#include "update/ftptransfer.h"
#include "update/setupsignature.h"
#include "update/versionfile.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <memory>
#include <thread>

using namespace vantrel;
using namespace vantrel::update;

namespace {

// Texts of the update (catalogue table Texte).
enum : int {
    kTitleConnection = 800,
    kVersionFileNotFetched = 801,
    kTitleUpdate = 802,
    kUpToDate = 803,
    kTitleNewVersion = 804,
    kQuestionBefore = 805,
    kQuestionAfter = 806,
    kTitleDownload = 807,
    kDownloadFailed = 808,
    kVersionFileUnreadable = 809,
    kLoginRefused = 810,
    kSetupNotVerified = 811,
    kNoVerificationKey = 812,
    kLocalFileFailed = 813,
    kNoServerSetUp = 1020,
    kNoKeySetUp = 1021,
    kCheckingVersion = 1022,
    kSetupNotNewer = 1023,
};

const QString kVersionFile = QStringLiteral("Version.txt");
const QString kSetupFile = QStringLiteral("Setup.exe");

// The window as designed, in twips: its inner width and full inner height (down to below the cancel
// button), and the separator line where the collapsed window ends.
constexpr int kInnerWidth = 7395;
constexpr int kFullInnerHeight = 3255;
constexpr int kSeparatorY = 1800;

int px(const QWidget *w, double twips) { return platform::twipsToPixels(w, twips); }

template <class T> T *place(T *control, QWidget *form, const char *name, int left, int top, int width, int height)
{
    platform::setControlName(control, QString::fromLatin1(name));
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(px(form, left), px(form, top), px(form, width), px(form, height));
    return control;
}

QLabel *versionBox(QWidget *form, const char *name, const QString &caption, int left, int width)
{
    auto *label = place(new QLabel(caption, form), form, name, left, 600, width, 255);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    platform::setBackColour(label, Qt::white);
    label->setFont(platform::formFont(QStringLiteral("MS Sans Serif"), 9.75));
    return label;
}

// A local storage failure names the system's reason ("No space left on device") below the text.
QString withReason(int text, const QString &reason)
{
    return reason.isEmpty() ? GetText(text) : GetText(text) + QStringLiteral("\n\n") + reason;
}

// What the worker thread has received, for the window to show when it gets round to it: the worker only
// counts, the window thread alone touches the progress bar and the label. At most one update waits in the
// window's queue at a time, however fast the bytes come.
struct ProgressRelay {
    std::atomic<std::int64_t> size{0};
    std::atomic<std::int64_t> done{0};
    std::atomic<bool> queued{false};
    // Window thread only.
    bool startShown = false;
    std::int64_t shown = 0;

    void show(QProgressBar *bar, QLabel *label)
    {
        queued = false;
        const std::int64_t total = size.load();
        if (total <= 0)
            return;
        if (!startShown) {
            startShown = true;
            bar->setRange(0, 1000);
            bar->setValue(0);
            label->setText(progressStartText(total));
        }
        const std::int64_t whole = shownBytes(done.load());
        if (whole > shown) {
            shown = whole;
            bar->setValue(progressValue(whole, total));
            label->setText(progressText(whole, total));
        }
    }
};

} // namespace

frmDownload::frmDownload(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDownload"));
    setWindowTitle(QStringLiteral("Download"));
    // A fixed tool window without minimise, maximise or close box: it closes through "Schliessen" only.
    setWindowFlags(Qt::Dialog | Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFont(platform::formFont());

    lblMyVersion = place(new QLabel(QStringLiteral("Version ihres Vantrels:"), this), this, "lblMyVersion", 240, 240,
                         3135, 255);
    lblVersion = versionBox(this, "lblVersion", QStringLiteral("Vx.x.x"), 240, 3255);
    lblInternet = place(new QLabel(QStringLiteral("Version von Vantrels im Internet:"), this), this, "lblInternet",
                        3840, 240, 3495, 255);
    lblVersionInet = versionBox(this, "lblVersionInet", QString(), 3840, 3135);
    cmdSearch = place(new QPushButton(QStringLiteral("Update suchen"), this), this, "cmdSearch", 240, 1200, 3255, 375);
    cmdClose = place(new QPushButton(QStringLiteral("Schliessen"), this), this, "cmdClose", 4680, 1200, 2295, 375);
    Line1 = place(new QFrame(this), this, "Line1", 120, kSeparatorY - 15, 7200, 30);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    lblProgress = place(new QLabel(QStringLiteral("Progress"), this), this, "lblProgress", 240, 1920, 6135, 255);
    progBar = place(new QProgressBar(this), this, "progBar", 240, 2280, 6975, 255);
    progBar->setTextVisible(false);
    progBar->setRange(0, 1000);
    cmdCancelDL = place(new QPushButton(QStringLiteral("Download abbrechen"), this), this, "cmdCancelDL", 3960, 2760,
                        3255, 375);
    for (QPushButton *button : {cmdSearch, cmdClose, cmdCancelDL})
        button->setAutoDefault(false);

    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdCancelDL, &QPushButton::clicked, this, [this] { cmdCancelDL_Click(); });

    // Load.
    TranslateForm(this);
    lblVersion->setText(versionText(programVersion()));
    lblProgress->setText(QString());
    progBar->setValue(0);
    mFullHeight = px(this, kFullInnerHeight);
    setFixedWidth(px(this, kInnerWidth));
    expand(false);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + int(s.height() * 0.2));
    }
    cmdCancelDL->setEnabled(false);
}

// The window only goes while no transfer runs (runInBackground waits for its worker), so there is no
// worker left to stop here; the flag is set all the same for a transfer that a caller might still run.
frmDownload::~frmDownload() { m_cancel.cancel(); }

void frmDownload::expand(bool expanded)
{
    setFixedHeight(expanded ? mFullHeight : px(this, kSeparatorY));
}

void frmDownload::reject() {}

void frmDownload::closeEvent(QCloseEvent *event)
{
    if (m_closing && !m_busy) {
        event->accept();
        done(QDialog::Accepted);
    } else {
        event->ignore();
    }
}

void frmDownload::unloadWindow()
{
    m_closing = true;
    close();
}

void frmDownload::cmdClose_Click()
{
    // While the version check runs, Close stops it; the window goes once the worker has let go.
    if (m_busy) {
        m_closeRequested = true;
        cmdCancelDL_Click();
        return;
    }
    unloadWindow();
}

void frmDownload::cmdCancelDL_Click()
{
    mCancelRequested = true;
    m_cancel.cancel();
}

void frmDownload::runInBackground(const std::function<void()> &work)
{
    QEventLoop loop;
    std::atomic<bool> finished{false};
    std::thread worker([&work, &loop, &finished] {
        work();
        finished = true;
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // The loop also ends when the application quits: the transfer is cancelled then rather than waited for.
    if (!finished)
        cmdCancelDL_Click();
    worker.join();
}

void frmDownload::cmdSearch_Click()
{
    if (m_busy)
        return;
    const FtpLogin login = ftpLoginFromSettings();
    if (login.host.trimmed().isEmpty()) {
        MsgBox(GetText(kNoServerSetUp), vbInformation, GetText(kTitleConnection));
        return;
    }
    // Without a key no setup program could be started: say so before anything is fetched.
    if (!isUsablePublicKey(updatePublicKeyFromSettings())) {
        MsgBox(GetText(kNoKeySetUp), vbInformation, GetText(kTitleUpdate));
        return;
    }

    // The version check can be cancelled like the download: the progress area shows what runs.
    m_busy = true;
    mCancelRequested = false;
    m_closeRequested = false;
    m_cancel.reset();
    expand(true);
    cmdCancelDL->setEnabled(true);
    progBar->setValue(0);
    lblProgress->setText(GetText(kCheckingVersion));

    // Read into memory, never into the program's folder (not writable for an installed program), and only a
    // few kilobytes of it: a larger answer is no version file.
    QByteArray content;
    FtpStatus fetched = FtpStatus::TransferFailed;
    const TransferLimits limits = versionCheckLimits;
    runInBackground([&] {
        fetched = FtpFetchFile(login, kVersionFile, TransferMode::Ascii, kVersionFileLimit, &content, limits, &m_cancel);
    });
    m_busy = false;
    lblProgress->setText(QString());
    expand(false);
    cmdCancelDL->setEnabled(false);

    if (fetched == FtpStatus::Cancelled || mCancelRequested) {
        if (m_closeRequested)
            unloadWindow();
        return;
    }
    if (fetched == FtpStatus::TooLarge) {
        MsgBox(GetText(kVersionFileUnreadable), vbInformation, GetText(kTitleUpdate));
        return;
    }
    if (fetched == FtpStatus::LoginDenied) {
        MsgBox(GetText(kLoginRefused), vbInformation, GetText(kTitleConnection));
        return;
    }
    if (fetched != FtpStatus::Ok) {
        MsgBox(GetText(kVersionFileNotFetched), vbInformation, GetText(kTitleConnection));
        return;
    }
    const std::optional<ProgramVersion> server = parseVersionFile(content);
    if (!server) {
        MsgBox(GetText(kVersionFileUnreadable), vbInformation, GetText(kTitleUpdate));
        return;
    }
    lblVersionInet->setText(versionText(*server));
    if (isNewer(*server, programVersion())) {
        OfferAndDownloadSetup(*server);
        return;
    }
    MsgBox(GetText(kUpToDate), vbInformation, GetText(kTitleUpdate));
    unloadWindow();
}

void frmDownload::OfferAndDownloadSetup(const ProgramVersion &serverVersion)
{
    if (MsgBox(GetText(kQuestionBefore) + QLatin1Char(' ') + versionText(serverVersion) + QLatin1Char(' ')
                   + GetText(kQuestionAfter),
               vbYesNo | vbQuestion, GetText(kTitleNewVersion))
        != vbYes)
        return;
    expand(true);
    cmdClose->setEnabled(false);
    cmdCancelDL->setEnabled(true);
    m_busy = true;
    mCancelRequested = false;
    m_cancel.reset();
    progBar->setValue(0);
    lblProgress->setText(QString());

    const auto collapse = [this] {
        m_busy = false;
        expand(false);
        cmdCancelDL->setEnabled(false);
        cmdClose->setEnabled(true);
    };
    const auto fail = [&collapse](const QString &text) {
        collapse();
        MsgBox(text, vbExclamation, GetText(kTitleDownload));
    };

    // A folder of our own in the user's temporary folder (the program's folder is not writable for an
    // installed program): nobody else can put a file where the setup program will be started from. It goes
    // away again unless the setup program is started from it.
    const QString temp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    QTemporaryDir folder(QDir(temp).filePath(QStringLiteral("vantrel-update-XXXXXX")));
    if (!folder.isValid()) {
        fail(withReason(kLocalFileFailed, folder.errorString()));
        return;
    }
    const QString localPath = folder.filePath(kSetupFile);
    SignedSetupWriter setup(localPath);
    if (!setup.open()) {
        fail(withReason(kLocalFileFailed, setup.errorString()));
        return;
    }

    const auto relay = std::make_shared<ProgressRelay>();
    const QPointer<frmDownload> window(this);
    const auto queueShow = [relay, window] {
        if (relay->queued.exchange(true))
            return;
        QMetaObject::invokeMethod(
            window.data(),
            [relay, window] {
                if (window)
                    relay->show(window->progBar, window->lblProgress);
            },
            Qt::QueuedConnection);
    };
    const FtpLogin login = ftpLoginFromSettings();
    const TransferLimits limits = setupLimits;
    FtpStatus status = FtpStatus::TransferFailed;
    runInBackground([&] {
        status = FtpDownloadWithProgress(
            login, kSetupFile, TransferMode::Binary,
            [&](std::int64_t size) {
                relay->size = size;
                queueShow();
            },
            [&](const char *data, qint64 size) { return setup.write(data, size); },
            [&](std::int64_t done, std::int64_t) {
                relay->done = done;
                queueShow();
            },
            limits, &m_cancel);
    });
    // What the worker received last is shown now, not when its queued update comes round.
    relay->show(progBar, lblProgress);

    if (status == FtpStatus::Cancelled || mCancelRequested) {
        setup.discard();
        collapse();
        return;
    }
    if (status != FtpStatus::Ok) {
        setup.discard();
        fail(status == FtpStatus::LoginDenied      ? GetText(kLoginRefused)
             : status == FtpStatus::LocalFileFailed ? withReason(kLocalFileFailed, setup.errorString())
                                                    : GetText(kDownloadFailed));
        return;
    }
    const SetupCheck check = setup.finish(updatePublicKeyFromSettings(), serverVersion, programVersion());
    switch (check) {
    case SetupCheck::Verified:
        break;
    case SetupCheck::NoKey:
        fail(GetText(kNoVerificationKey));
        return;
    case SetupCheck::Unsigned:
    case SetupCheck::BadSignature:
        fail(GetText(kSetupNotVerified));
        return;
    case SetupCheck::NotNewer:
        fail(GetText(kSetupNotNewer));
        return;
    case SetupCheck::WriteFailed:
        fail(withReason(kLocalFileFailed, setup.errorString()));
        return;
    }
    m_busy = false;
    folder.setAutoRemove(false);
    startSetup(folder.path(), localPath);
}

void frmDownload::startSetup(const QString &folder, const QString &path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_closing = true;
    QApplication::closeAllWindows();
    // Started directly with its path and no arguments: nothing of it passes through a shell.
    platform::desktopService()->startProgram(path, folder);
}

namespace vantrel::forms {

void installDownloadWindow()
{
    subsystemWindows().download = [] {
        frmDownload dialog(vantrel::platform::mainWindowWidget());
        dialog.exec();
    };
}

} // namespace vantrel::forms
