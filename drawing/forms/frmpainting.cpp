/*
 * Builds a modal preview window, lays out its picture box and button row again at each resize, and
 * lets the drawing job paint into the box. The constructor creates the controls first and ends
 * with Form_Load, which decides which buttons are usable; the first real layout comes with the
 * resize event when the window is shown. Resizing, printing and turning all end in Redraw, so the
 * picture follows the current size and the shared turn flag. Closing runs through done, which may
 * open the contact window once before the dialog ends.
 */
#include "drawing/forms/frmpainting.h"

#include "core/document.h"
#include "core/formsupport.h"
#include "core/numbers.h"
#include "platform/mainwindow.h"
#include "core/globals.h"
#include "core/settings.h"
#include "core/texts.h"
#include "drawing/forms/frmprintersettings.h"
#include "drawing/forms/paintersurface.h"
#include "drawing/jobs.h"
#include "platform/fonts.h"
#include "platform/picturebox.h"
#include "platform/printers.h"
#include "platform/translateform.h"
#include "platform/twips.h"
#include "platform/vbwidgets.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>

#include <cmath>

using vantrel::platform::setControlName;

namespace {
// The application's contact window; none while the drawing window runs without the application.
void showContactWindow()
{
    // The callback may be empty, so it is tested before the call; without one the request does
    // nothing.
    if (const auto &contact = vantrel::forms::applicationWindows().contact)
        contact();
}
} // namespace

frmPainting::frmPainting(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPainting"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(vantrel::platform::formFont());
    setSizeGripEnabled(false);
    auto px = [this](double twips) { return vantrel::platform::twipsToPixels(this, twips); };
    // Creates one button of the bottom row. The width and height set here stay, since Form_Resize
    // only moves the buttons and measures them to place their neighbours. With auto-default off,
    // Enter does not press a button such as Drucken by accident.
    auto button = [&](QPushButton *&b, const char *name, const char *caption, double left, double width) {
        b = new QPushButton(QString::fromUtf8(caption), this);
        setControlName(b, QString::fromLatin1(name));
        b->setAutoDefault(false);
        b->setGeometry(px(left), px(5880), px(width), px(375));
    };

    picPainting = new vantrel::platform::VbPictureBox(this);
    setControlName(picPainting, QStringLiteral("picPainting"));
    QPalette white = picPainting->palette();
    white.setColor(QPalette::Window, Qt::white);
    picPainting->setPalette(white);
    picPainting->setAutoFillBackground(true);
    picPainting->setGeometry(px(120), px(120), px(9615), px(5655));
    button(cmdPrint, "cmdPrint", "Drucken", 120, 1575);
    button(cmdSettings, "cmdSettings", "Druckereinstellungen...", 1680, 2535);
    button(cmdTurn, "cmdTurn", "Aufnehmer drehen", 4320, 1935);
    button(cmdHelp, "cmdHelp", "Help", 6480, 1575);
    button(cmdCancel, "cmdCancel", "Abbrechen", 8160, 1575);

    connect(cmdPrint, &QPushButton::clicked, this, &frmPainting::cmdPrint_Click);
    connect(cmdSettings, &QPushButton::clicked, this, &frmPainting::cmdSettings_Click);
    connect(cmdTurn, &QPushButton::clicked, this, &frmPainting::cmdTurn_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmPainting::cmdHelp_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // At 96 dpi, with 15 twips to a pixel, the designed 9780 x 5910 twips are 652 x 394 pixels.
    // The width passes its minimum of 640, the height is raised to 480, so the restored window
    // measures 652 x 480.
    setMinimumSize(kMinWidth, kMinHeight);
    // The designed size, centred on the screen when the window is restored.
    resize(std::max(kMinWidth, px(9900 - 120)), std::max(kMinHeight, px(6315 - 405)));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    Form_Load();
}

// Needs the finished buttons, hence its place at the end of the constructor. Without a printer the
// preview, turning and help stay available.
void frmPainting::Form_Load()
{
    TranslateForm(this);
    if (!vantrel::platform::hasPrinters()) {
        cmdPrint->setEnabled(false);
        cmdSettings->setEnabled(false);
    }
    // Without a document the type counts as 0, which hides the turn button; it is shown for sensor
    // type 2 alone. The type is read once, when the window is created.
    const std::int16_t type = gDoc ? vantrel::toShort(PlainNumber(gDoc->GetData(vantrel::DocItem::Sensortyp))) : 0;
    cmdTurn->setVisible(type == 2);
}

void frmPainting::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}

void frmPainting::Form_Resize()
{
    // A minimised window has no room to draw in; the next resize draws again.
    if (isMinimized())
        return;
    // Replaces the caption from the constructor at every layout.
    cmdHelp->setText(GetText(910));

    // Computed in twips as designed, placed in pixels.
    const double dpi = logicalDpiX();
    auto twips = [dpi](int pixels) { return vantrel::platform::pixelsToTwips(pixels, dpi); };
    auto px = [this](double t) { return vantrel::platform::twipsToPixels(this, t); };
    const double innerWidth = twips(width());
    const double innerHeight = twips(height());
    const double buttonHeight = twips(cmdCancel->height());
    double left = 50, top = 50;
    double boxWidth = innerWidth - 100;
    // The 150 twips are three gaps of 50: above the box, between box and buttons, and below the
    // buttons.
    double boxHeight = innerHeight - buttonHeight - 150;

    const double buttonTop = top + boxHeight + 50;
    const double printWidth = twips(cmdPrint->width());
    const double settingsWidth = twips(cmdSettings->width());
    const double cancelWidth = twips(cmdCancel->width());
    // The buttons are placed before the box is fitted to the sheet, because the fitting changes
    // left and boxWidth. Placed afterwards, the row would shrink with the picture instead of
    // spanning the window.
    auto place = [&](QPushButton *b, double l) { b->move(px(l), px(buttonTop)); };
    place(cmdPrint, left);
    place(cmdSettings, left + printWidth);
    place(cmdTurn, left + printWidth + settingsWidth + 100);
    const double cancelLeft = left + boxWidth - cancelWidth;
    place(cmdCancel, cancelLeft);
    place(cmdHelp, cancelLeft - cancelWidth);

    // The sheet's proportions, centred in the area the rule gives it.
    if (boxHeight > 0 && boxWidth / boxHeight >= kAspect) {
        // Area too wide, so the height decides. A window of 1000 x 600 pixels at 96 dpi leaves
        // 14900 x 8475 twips, a ratio of 1.76; the box becomes about 11985 wide and starts at
        // about 1507.
        const double newWidth = boxHeight * kAspect;
        left = boxWidth / 2 + left - newWidth / 2;
        boxWidth = newWidth;
    } else if (boxHeight > 0) {
        // Area too tall, so the width decides. 800 x 600 pixels leave 11900 x 8475 twips, a ratio
        // of 1.40; the box becomes about 8415 high and its top moves from 50 to about 80.
        const double newHeight = boxWidth / kAspect;
        top = boxHeight / 2 + top - newHeight / 2;
        boxHeight = newHeight;
    }
    // The lower bound of 1 keeps the box from getting an empty or negative size when no height is
    // left and neither branch above has run.
    picPainting->setGeometry(px(left), px(top), std::max(1, px(boxWidth)), std::max(1, px(boxHeight)));
    Redraw();
}

void frmPainting::Redraw()
{
    // The surface paints into the box's image as long as it lives; its destructor at the end of
    // this method finishes the painting and asks the box to repaint.
    vantrel::drawing::PictureBoxSurface surface(picPainting);
    Zeichnung_Anzeigen(surface);
}

void frmPainting::cmdPrint_Click()
{
    Zeichnung_Drucken();
    Redraw();
}

void frmPainting::cmdSettings_Click()
{
    frmPrinterSettings dialog(this);
    dialog.exec();
}

void frmPainting::cmdTurn_Click()
{
    turn_sensor = !turn_sensor;
    Redraw();
}

void frmPainting::cmdHelp_Click() { showContactWindow(); }

void frmPainting::done(int result)
{
    // Runs before the base class ends the dialog, so the contact window is requested while this
    // window is still open.
    Form_Unload();
    QDialog::done(result);
}

void frmPainting::Form_Unload()
{
    // A second call of done must not request the contact window again.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // A missing setting reads as 0 and therefore shows the contact window; any other value
    // suppresses it.
    const std::int32_t shown = gRegistry.GetSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE,
                                                        vantrel::kProgramKey,
                                                        QStringLiteral("Kontaktfenster"), 0);
    if (shown == 0)
        showContactWindow();
}

void frmPainting::showModal(const QString &caption)
{
    frmPainting window(vantrel::platform::mainWindowWidget());
    window.setWindowTitle(caption);
    // Without a window manager a maximised window keeps its size; give it the screen first.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}
