#pragma once
// The amplifier gain calculator window: the design data, and per amplifier series (one tab each) the values
// to set. It shows the calculator's state (tools/gaintool.h) and hands the user's edits to it; it reads the
// document when it opens and writes nothing back.
#include "platform/vbwidgets.h"
#include "tools/gaintool.h"

#include <QDialog>
#include <array>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

class frmGainTool : public QDialog {
    Q_OBJECT
public:
    explicit frmGainTool(QWidget *parent = nullptr);
    ~frmGainTool() override;

    vantrel::tools::GainCalculator &calculator() { return *m_calc; }

    // The window's image as it is printed: white backgrounds, without the tab strip and the buttons.
    QImage printoutImage();
    void cmdPrint_Click();

    QLabel *picHeader;
    QGroupBox *fraData;
    QLabel *lblVKQ_Kurzzeichen, *lblFB, *lblFMR;
    std::array<QLabel *, 2> lbl_N{};
    vantrel::platform::VbTabStrip *TabSerie;
    std::array<QFrame *, 3> FraSerie{};
    std::array<QLabel *, 3> lblNennkraft{};
    std::array<QLabel *, 5> lbl_Nlb{}; // index 3 does not exist
    std::array<QLabel *, 2> lblNofSensors{};
    vantrel::platform::VbOptionGroup optNlb;
    vantrel::platform::VbTextBox *txtFFull, *txtUFull;
    QLabel *lbl_NorLb, *lblAnaGain, *LblSystemForce, *LblGain2, *lblDigiGain;
    QGroupBox *FraParam1, *FraParam2, *FraParam3;
    QPushButton *cmdHelp, *cmdPrint, *cmdClose;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void TabSerie_Click();
    void showState();
    template <typename F> void run(F &&f)
    {
        if (m_showing)
            return;
        f();
        showState();
    }

    QFrame *m_tabBody = nullptr; // the tab strip's client area, shown and hidden with it
    std::unique_ptr<vantrel::tools::GainCalculator> m_calc;
    bool m_showing = true;
    bool m_centred = false;
};
