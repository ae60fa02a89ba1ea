#pragma once
// The drawing window: the sheet of the current design in a picture box with the proportions of an A4
// landscape sheet, with printing, the printer settings, turning the sensor view and the contact window.
#include "drawing/drawingstate.h"

#include <QDialog>

class QPushButton;

namespace vantrel::platform {
class VbPictureBox;
}

class frmPainting : public QDialog {
    Q_OBJECT
public:
    explicit frmPainting(QWidget *parent = nullptr);

    // Width to height of the preview.
    static constexpr double kAspect = 1.414214;
    // The user's request to show the sensor turned by 180 degrees; it belongs to the window class and lasts
    // for the whole run, and the family layouts read it also when a printout or export runs from the menu.
    static inline bool &turn_sensor = gTurnSensor;

    vantrel::platform::VbPictureBox *picPainting;
    QPushButton *cmdPrint, *cmdSettings, *cmdTurn, *cmdHelp, *cmdCancel;

    // Places the picture box and the buttons for the window's inner size and draws the preview.
    void Form_Resize();
    // The preview job on the picture box.
    void Redraw();
    void cmdPrint_Click();
    void cmdSettings_Click();
    void cmdTurn_Click();
    void cmdHelp_Click();

    // The minimum size of the window, in pixels.
    static constexpr int kMinWidth = 640, kMinHeight = 480;

    // Shows the window modally with the caption, opened maximised.
    static void showModal(const QString &caption);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override; // every way of closing: Cancel, Esc and the close box

private:
    void Form_Load();
    void Form_Unload();
    bool m_unloaded = false;
};
