#pragma once
// The update window: shows the program's version and the update server's, and when the server has a newer
// one and the engineer agrees, downloads the setup program under a progress display that can be
// cancelled, verifies its signature and starts it as the program ends.
#include <QDialog>

#include <cstdint>

class QLabel;
class QFrame;
class QProgressBar;
class QPushButton;

class frmDownload : public QDialog {
    Q_OBJECT
public:
    explicit frmDownload(QWidget *parent = nullptr);

    QLabel *lblMyVersion, *lblVersion, *lblInternet, *lblVersionInet, *lblProgress;
    QPushButton *cmdSearch, *cmdClose, *cmdCancelDL;
    QFrame *Line1;
    QProgressBar *progBar;

    void reject() override; // Escape does not close the window either

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdSearch_Click();
    void OfferAndDownloadSetup(const QString &serverVersion);
    void expand(bool expanded);
    void unloadWindow();
    // Ends the program (every window closes) and starts the verified setup program.
    void startSetup(const QString &folder, const QString &path);

    int mFullHeight = 0;
    bool mCancelRequested = false;
    bool m_downloading = false; // a search meanwhile must not start a second transfer
    bool m_closing = false;     // the window closes through its own buttons (or the program's end) only
};
