/*
 * Lets the user pick printer, paper format and number of copies, applying printer and format to
 * PrinterChoice at once and copying them to gPrinter and gPaperSize only on OK. Form_Load
 * remembers the drawing printer and its paper, then fills the printer list and selects that
 * printer. A printer choice refills the format list and resets the copies box for the new printer.
 * The copies text is passed on when OK is pressed, while Cancel, Esc and the close box share one
 * path that restores the remembered printer and paper.
 */
#include "drawing/forms/frmprintersettings.h"

#include "platform/mainwindow.h"
#include "core/globals.h"
#include "core/numbers.h"
#include "drawing/drawingstate.h"
#include "drawing/forms/drawingprinters.h"
#include "platform/fonts.h"
#include "platform/printers.h"
#include "platform/translateform.h"
#include "platform/twips.h"
#include "platform/vbwidgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

using vantrel::drawing::PrinterChoice;
using vantrel::platform::setControlName;
using vantrel::platform::twipsToPixels;

namespace {

// One entry of the format list: the text shown and the paper code that is stored as item data and
// passed to PrinterChoice.
struct PaperFormat {
    const char *text;
    std::int16_t code;
};
// The order is that of the list and also sets the fallback: the first supported entry is chosen
// when the printer's current paper is not offered.
constexpr PaperFormat kFormats[] = {{"A4", 9}, {"A3", 8}, {"Letter", 1}, {"Legal", 5}};

// The leading number of the copies box, rounded to a whole number.
int copiesIn(const QString &text)
{
    // Halves go to the even neighbour: 2.5 gives 2 copies, 3.5 gives 4. The result is not limited
    // here; callers bring it into range.
    return vantrel::toLong(vantrel::roundHalfEven(PlainNumber(text)));
}

} // namespace

frmPrinterSettings::frmPrinterSettings(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrinterSettings"));
    setWindowTitle(QStringLiteral("Druckereinstellungen"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    setFont(vantrel::platform::formFont());
    auto px = [this](double twips) { return twipsToPixels(this, twips); };
    auto geometry = [&](QWidget *w, double l, double t, double wd, double h) {
        w->setGeometry(px(l), px(t), px(wd), px(h));
    };
    // The designed size is the inner area: the buttons end 120 twips inside its right edge, 90 above its bottom.
    setFixedSize(px(5355), px(2385));

    fraDrucker = new QGroupBox(QStringLiteral("Drucker"), this);
    setControlName(fraDrucker, QStringLiteral("fraDrucker"));
    geometry(fraDrucker, 120, 120, 5115, 1725);
    lblDrucker2 = new QLabel(QStringLiteral("Name:"), fraDrucker);
    setControlName(lblDrucker2, QStringLiteral("lblDrucker2"));
    geometry(lblDrucker2, 180, 360, 915, 255);
    cmbPrinter = new vantrel::platform::VbComboBox(fraDrucker);
    setControlName(cmbPrinter, QStringLiteral("cmbPrinter"));
    geometry(cmbPrinter, 1080, 360, 3375, 315);
    lblOrt2 = new QLabel(QStringLiteral("Format:"), fraDrucker);
    setControlName(lblOrt2, QStringLiteral("lblOrt2"));
    geometry(lblOrt2, 180, 780, 915, 255);
    cmbFormat = new vantrel::platform::VbComboBox(fraDrucker);
    setControlName(cmbFormat, QStringLiteral("cmbFormat"));
    geometry(cmbFormat, 1080, 720, 3375, 315);
    lblKopien2 = new QLabel(QStringLiteral("Kopien:"), fraDrucker);
    setControlName(lblKopien2, QStringLiteral("lblKopien2"));
    geometry(lblKopien2, 180, 1200, 1215, 255);
    txtCopies = new vantrel::platform::VbTextBox(fraDrucker);
    setControlName(txtCopies, QStringLiteral("txtCopies"));
    geometry(txtCopies, 1080, 1200, 855, 285);
    scrAnzahl = new QScrollBar(Qt::Vertical, fraDrucker);
    setControlName(scrAnzahl, QStringLiteral("scrAnzahl"));
    geometry(scrAnzahl, 1920, 1200, 255, 285);
    // The bar serves as a pair of arrows: it rests at 0, and one step to -1 or 1 tells
    // scrAnzahl_Change the direction.
    scrAnzahl->setRange(-1, 1);
    scrAnzahl->setValue(0);

    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    setControlName(cmdOk, QStringLiteral("cmdOk"));
    geometry(cmdOk, 2940, 1950, 1095, 345);
    cmdOk->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    setControlName(cmdCancel, QStringLiteral("cmdCancel"));
    geometry(cmdCancel, 4140, 1950, 1095, 345);

    // The handlers are attached before Form_Load fills the lists, so a selection reported during
    // loading already finds them.
    cmbPrinter->onClick([this] { cmbPrinter_Click(); });
    cmbFormat->onClick([this] { cmbFormat_Click(); });
    connect(scrAnzahl, &QScrollBar::valueChanged, this, [this] { scrAnzahl_Change(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });

    Form_Load();
}

void frmPrinterSettings::Form_Load()
{
    TranslateForm(this);
    if (QWidget *main = vantrel::platform::mainWindowWidget())
        move(main->geometry().topLeft() + QPoint(twipsToPixels(this, 300), twipsToPixels(this, 300)));
    // Both values are taken before any list entry is selected, because cmbPrinter_Click changes
    // the current printer and cmdCancel_Click needs the earlier state.
    mOldPrinter = gPrinter;
    mOldPaperSize = std::int16_t(PrinterChoice::paperSizeOf(gPrinter));
    cmbPrinter->clear();
    const QList<vantrel::platform::PrinterDescription> printers = vantrel::platform::printerSystem()->printers();
    for (const auto &p : printers)
        cmbPrinter->addItem(p.name);
    // Names must match exactly. If the drawing printer is no longer installed, this loop selects
    // nothing.
    for (int i = 0; i < cmbPrinter->listCount(); ++i)
        if (cmbPrinter->list(i) == gPrinter) {
            cmbPrinter->setListIndex(i);
            break;
        }
}

void frmPrinterSettings::cmbPrinter_Click()
{
    // The printer must become current first, as the paper and copies queries below name no
    // printer. If that fails, the format list and copies box keep their contents.
    if (!PrinterChoice::setCurrent(cmbPrinter->text()))
        return;
    FillPaperFormats();
    int copies = PrinterChoice::copies();
    // The limited number is also written back, so the box and the printer agree: 0 becomes 1, 250
    // becomes 100.
    copies = std::clamp(copies, 1, 100);
    txtCopies->setText(QString::number(copies));
    PrinterChoice::setCopies(copies);
    const bool supported = vantrel::drawing::PrinterSupportsCopies();
    txtCopies->setEnabled(supported);
    scrAnzahl->setEnabled(supported);
}

void frmPrinterSettings::cmbFormat_Click()
{
    const int index = cmbFormat->listIndex();
    if (index >= 0)
        PrinterChoice::setPaperSize(cmbFormat->itemData(index));
}

// Offers just those formats of the table that the current printer supports, and preselects its
// present paper. That paper is read before an entry is selected, since cmbFormat_Click can change
// it.
void frmPrinterSettings::FillPaperFormats()
{
    cmbFormat->clear();
    const int current = PrinterChoice::paperSize();
    for (const PaperFormat &f : kFormats) {
        if (!vantrel::drawing::PrinterSupportsPaperSize(f.code))
            continue;
        cmbFormat->addItem(QString::fromLatin1(f.text), f.code);
        if (f.code == current)
            cmbFormat->setListIndex(cmbFormat->listCount() - 1);
    }
    // The present paper is not among the offered formats, so the first one is taken; with no
    // supported format the list stays empty.
    if (cmbFormat->listIndex() < 0 && cmbFormat->listCount() > 0)
        cmbFormat->setListIndex(0);
}

// Turns one arrow step into one copy more or less. With 3 in the box, the upper arrow sets the bar
// to -1, step becomes 1 and the box shows 4.
void frmPrinterSettings::scrAnzahl_Change()
{
    // The upper arrow of a vertical scroll bar lowers its value; on this spinner it counts up.
    const int step = -scrAnzahl->value();
    // Setting the bar back to 0 below reports a change again; this return ends that second call.
    if (step == 0)
        return;
    int copies = copiesIn(txtCopies->text());
    // Counting down stops at 1, counting up at 100.
    copies = step < 0 ? std::max(1, copies - 1) : std::min(100, copies + 1);
    txtCopies->setText(QString::number(copies));
    scrAnzahl->setValue(0);
}

void frmPrinterSettings::cmdOk_Click()
{
    // Without a printer in the list nothing was chosen: the drawing printer stays as it was.
    if (cmbPrinter->listIndex() >= 0 && PrinterChoice::current() == cmbPrinter->text()) {
        gPrinter = PrinterChoice::current();
        gPaperSize = std::int16_t(PrinterChoice::paperSize());
        // A number outside 1 to 100 (or none) is brought into that range.
        PrinterChoice::setCopies(std::clamp(copiesIn(txtCopies->text()), 1, 100));
    }
    // Set before the dialog closes, so that a late reject cannot restore the old printer over the
    // accepted one.
    m_closing = true;
    accept();
}

void frmPrinterSettings::cmdCancel_Click()
{
    // The paper code applies to the current printer, so it is restored only once the old printer
    // is current again. With no drawing printer set there is nothing to put back.
    if (!mOldPrinter.isEmpty() && PrinterChoice::setCurrent(mOldPrinter))
        PrinterChoice::setPaperSize(mOldPaperSize);
    m_closing = true;
    // The base class is called directly; the override would lead back into this method.
    QDialog::reject();
}

void frmPrinterSettings::reject()
{
    // Once OK or Cancel has started closing the dialog, a further reject does nothing, so the
    // printer is restored at most once.
    if (!m_closing)
        cmdCancel_Click();
}
