#pragma once
// The printer settings dialog: printer, paper format and copies for printed drawings. While it is open its
// choices act on the program's current printer; OK makes them the drawing printer (gPrinter, gPaperSize),
// Cancel puts the drawing printer and its paper back.
#include <QDialog>

#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace vantrel::platform {
class VbComboBox;
class VbTextBox;
} // namespace vantrel::platform

class frmPrinterSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmPrinterSettings(QWidget *parent = nullptr);

    QGroupBox *fraDrucker;
    QLabel *lblDrucker2, *lblOrt2, *lblKopien2;
    vantrel::platform::VbComboBox *cmbPrinter, *cmbFormat;
    vantrel::platform::VbTextBox *txtCopies;
    QScrollBar *scrAnzahl;
    QPushButton *cmdOk, *cmdCancel;

    QString mOldPrinter;
    std::int16_t mOldPaperSize = 0;

    void cmbPrinter_Click();
    void cmbFormat_Click();
    void scrAnzahl_Change();
    void cmdOk_Click();
    void cmdCancel_Click();
    void FillPaperFormats();

protected:
    void reject() override; // the close box and Esc act as Cancel

private:
    void Form_Load();
    bool m_closing = false;
};
