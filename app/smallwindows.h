#pragma once
// The splash window of the start, the about box and the contact window.
#include <QDialog>

class QLabel;
class QPushButton;

class frmSplash : public QDialog {
    Q_OBJECT
public:
    frmSplash();
    QLabel *picLogo, *lblPlatform, *lblVersion;
};

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);
    QLabel *Picture1, *lblVersion;
    QPushButton *cmdOK;
};

// Loaded at its first showing and afterwards only hidden, so its texts stay those of that showing; it goes
// with the main window.
class frmKontakt : public QDialog {
    Q_OBJECT
public:
    // Shows the one contact window modally.
    static void showModal();
    // The window if it has been loaded (for tests).
    static frmKontakt *loaded();
    QLabel *lblkontakt, *lblZeichnungen;
    QPushButton *Command1, *btnok;
private:
    explicit frmKontakt(QWidget *parent);
};
