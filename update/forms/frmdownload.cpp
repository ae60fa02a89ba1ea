#include "update/forms/frmdownload.h"

#include "core/appinfo.h"
#include "core/forms/formsupport.h"
#include "core/forms/frmmain.h"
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
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>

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

// The message of a failed transfer of the setup program.
int downloadFailureText(FtpStatus status)
{
    switch (status) {
    case FtpStatus::LoginDenied:
        return kLoginRefused;
    case FtpStatus::LocalFileFailed:
        return kLocalFileFailed;
    default:
        return kDownloadFailed;
    }
}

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
    connect(cmdClose, &QPushButton::clicked, this, [this] { unloadWindow(); });
    connect(cmdCancelDL, &QPushButton::clicked, this, [this] { mCancelRequested = true; });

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

void frmDownload::expand(bool expanded)
{
    setFixedHeight(expanded ? mFullHeight : px(this, kSeparatorY));
}

void frmDownload::reject() {}

void frmDownload::closeEvent(QCloseEvent *event)
{
    if (m_closing && !m_downloading) {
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

void frmDownload::cmdSearch_Click()
{
    if (m_downloading)
        return;
    const FtpLogin login = ftpLoginFromSettings();
    const QString localPath = forms::programFolder() + kVersionFile;
    const FtpStatus fetched = FtpFetchFile(login, kVersionFile, localPath, TransferMode::Ascii);
    if (fetched != FtpStatus::Ok) {
        const int text = fetched == FtpStatus::LoginDenied    ? kLoginRefused
                         : fetched == FtpStatus::LocalFileFailed ? kLocalFileFailed
                                                                 : kVersionFileNotFetched;
        MsgBox(GetText(text), vbInformation, GetText(kTitleConnection));
        return;
    }
    const std::optional<ProgramVersion> server = readVersionFile(localPath);
    if (!server) {
        MsgBox(GetText(kVersionFileUnreadable), vbInformation, GetText(kTitleUpdate));
        return;
    }
    QFile::remove(localPath);
    const QString serverText = versionText(*server);
    lblVersionInet->setText(serverText);
    if (isNewer(*server, programVersion())) {
        OfferAndDownloadSetup(serverText);
        return;
    }
    MsgBox(GetText(kUpToDate), vbInformation, GetText(kTitleUpdate));
    unloadWindow();
}

void frmDownload::OfferAndDownloadSetup(const QString &serverVersion)
{
    if (MsgBox(GetText(kQuestionBefore) + QLatin1Char(' ') + serverVersion + QLatin1Char(' ') + GetText(kQuestionAfter),
               vbYesNo | vbQuestion, GetText(kTitleNewVersion))
        != vbYes)
        return;
    expand(true);
    cmdClose->setEnabled(false);
    cmdCancelDL->setEnabled(true);
    m_downloading = true;
    mCancelRequested = false;

    const auto collapse = [this] {
        m_downloading = false;
        expand(false);
        cmdCancelDL->setEnabled(false);
        cmdClose->setEnabled(true);
    };
    const auto fail = [&collapse](int text) {
        collapse();
        MsgBox(GetText(text), vbExclamation, GetText(kTitleDownload));
    };

    // A folder of our own in the temporary folder: nobody else can put a file where the setup program will
    // be started from. It goes away again unless the setup program is started from it.
    QTemporaryDir folder(QDir(QDir::tempPath()).filePath(QStringLiteral("vantrel-update-XXXXXX")));
    if (!folder.isValid()) {
        fail(kLocalFileFailed);
        return;
    }
    const QString localPath = folder.filePath(kSetupFile);
    const FtpStatus status = FtpDownloadWithProgress(
        ftpLoginFromSettings(), kSetupFile, localPath, TransferMode::Binary,
        [this](std::int64_t size) {
            progBar->setRange(0, 1000);
            progBar->setValue(0);
            lblProgress->setText(progressStartText(size));
        },
        [this](std::int64_t done, std::int64_t size) {
            QApplication::processEvents(); // lets a click on "Download abbrechen" through
            if (mCancelRequested)
                return false;
            progBar->setValue(progressValue(done, size));
            lblProgress->setText(progressText(done, size));
            return true;
        });
    if (status == FtpStatus::Cancelled) {
        collapse();
        return;
    }
    if (status != FtpStatus::Ok) {
        fail(downloadFailureText(status));
        return;
    }
    const SetupCheck check = verifyAndStripSetup(localPath, updatePublicKeyFromSettings());
    if (check != SetupCheck::Verified) {
        QFile::remove(localPath);
        fail(check == SetupCheck::NoKey                                        ? kNoVerificationKey
             : check == SetupCheck::Unsigned || check == SetupCheck::BadSignature ? kSetupNotVerified
                                                                                 : kDownloadFailed);
        return;
    }
    m_downloading = false;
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
        frmDownload dialog(gMainForm);
        dialog.exec();
    };
}

} // namespace vantrel::forms
