#pragma once
// The import of a V1 design database into a design database of this version (frmImportV1).
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace vantrel::platform {
class CommonDialog;
}

class frmImportV1 : public QDialog {
    Q_OBJECT
public:
    explicit frmImportV1(QWidget *parent = nullptr);

    QLabel *lblDBV1 = nullptr;
    QLabel *lblDatabaseV1Path = nullptr;
    QPushButton *cmdChangeV1 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblDBV2 = nullptr;
    QLabel *lblDatabaseV2Path = nullptr;
    QPushButton *cmdChange = nullptr;
    QPushButton *cmdNew = nullptr;
    QPushButton *cmdImport = nullptr;
    QPushButton *cmdCancel = nullptr;
    QProgressBar *prgBar = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Shows a message and answers true when targetPath is the chosen V1 database itself.
    bool refuseV1AsTarget(const QString &targetPath) const;
    void chooseV1();
    void chooseTarget();
    void newTarget();
    void import();
    int px(double twips) const;
    vantrel::platform::CommonDialog &fileDialog();   // dlgCommonDialog
    vantrel::platform::CommonDialog &dbFileDialog(); // dlgDBCommonDialog
};
