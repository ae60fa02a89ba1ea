#pragma once
// The update window: shows the program's version and the update server's, and when the server has a newer
// one and the engineer agrees, downloads the setup program under a progress display that can be
// cancelled, verifies its signature and starts it as the program ends. The transfers run on a worker
// thread while the window goes on handling its events, so Cancel and Close work at any moment.
#include "update/ftptransfer.h"

#include <QDialog>

#include <cstdint>
#include <functional>

class QLabel;
class QFrame;
class QProgressBar;
class QPushButton;

namespace vantrel {
struct ProgramVersion;
}

class frmDownload : public QDialog {
    Q_OBJECT
public:
    explicit frmDownload(QWidget *parent = nullptr);
    ~frmDownload() override;

    QLabel *lblMyVersion, *lblVersion, *lblInternet, *lblVersionInet, *lblProgress;
    QPushButton *cmdSearch, *cmdClose, *cmdCancelDL;
    QFrame *Line1;
    QProgressBar *progBar;

    // How long the version check and the download of the setup program may wait for the server. The version
    // check is small and has an overall limit; the setup program may take long on a slow line, but not
    // without bytes arriving.
    vantrel::update::TransferLimits versionCheckLimits{15, 15, 30};
    vantrel::update::TransferLimits setupLimits{15, 30, 0};

    void reject() override; // Escape does not close the window either

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdSearch_Click();
    void cmdClose_Click();
    void cmdCancelDL_Click();
    void OfferAndDownloadSetup(const vantrel::ProgramVersion &serverVersion);
    void expand(bool expanded);
    void unloadWindow();
    // Ends the program (every window closes) and starts the verified setup program.
    void startSetup(const QString &folder, const QString &path);
    // Runs the work on a worker thread and lets the window's events run until it has ended.
    void runInBackground(const std::function<void()> &work);

    int mFullHeight = 0;
    bool mCancelRequested = false;
    vantrel::update::CancelFlag m_cancel; // the running transfer's, set together with mCancelRequested
    bool m_busy = false;           // a transfer runs: a search meanwhile must not start a second one
    bool m_closeRequested = false; // Close was clicked while the version check ran
    bool m_closing = false;        // the window closes through its own buttons (or the program's end) only
};
