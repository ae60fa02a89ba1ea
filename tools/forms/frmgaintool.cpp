/*
 * Builds the gain calculator dialog and connects its controls to a GainCalculator, which holds the
 * inputs and the result texts; no force or gain is worked out here. The constructor creates the
 * controls at twip positions, translates the form, brings the first series page into view, then
 * loads the calculator and copies its state to the screen. After that, edits and option clicks go
 * to the calculator inside run, and showState is the way back from its state to the controls. The
 * three series pages share one place in the window, and TabSerie_Click decides which is in view.
 * Printing takes a picture of the window itself, so it shows the page selected at that moment.
 */
#include "tools/forms/frmgaintool.h"

#include "core/document.h"
#include "core/formsupport.h"
#include "platform/help.h"
#include "platform/logo.h"
#include "platform/translateform.h"
#include "platform/twips.h"
#include "tools/forms/toolsupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using namespace vantrel::tools::forms;
using vantrel::platform::setControlName;

namespace {

// The rectangle stays in twips (1440 to the inch) and is not converted here, so it must go to a
// helper that expects twips, never straight to setGeometry. At 96 dpi 15 twips make a pixel, so a
// left of 120 means 8 pixels.
QRect tw(int left, int top, int width, int height) { return QRect(left, top, width, height); }

// The band across the top: the logo and the tool's name.
QPixmap headerPicture(QSize size)
{
    QPixmap pm(size);
    // A new QPixmap has undefined content, so it must be filled before anything is drawn on it.
    pm.fill(Qt::white);
    QPainter p(&pm);
    const QPixmap logo = vantrel::platform::vantrelLogo();
    p.drawPixmap(8, (size.height() - logo.height()) / 2, logo);
    QFont f = p.font();
    f.setPixelSize(20);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 0x40, 0x80));
    // These numbers are pixels, unlike the twips of the form. The text starts 16 pixels right of
    // the logo (8 margin + logo width + 16) and its box ends 8 pixels before the right edge.
    p.drawText(QRect(logo.width() + 24, 0, size.width() - logo.width() - 32, size.height()),
               Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Gain Calculator"));
    p.setPen(QPen(QColor(0, 0x40, 0x80), 2));
    p.drawLine(0, size.height() - 1, size.width(), size.height() - 1);
    return pm;
}

// The "N" is only a starting text; showState replaces it with the unit the calculator reports.
// Labels of one control array share a name and differ by index.
QLabel *unitLabel(QWidget *parent, const char *name, int index, QRect twips)
{
    return makeLabel(parent, QString::fromLatin1(name), index, QStringLiteral("N"), twips);
}

} // namespace

frmGainTool::frmGainTool(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGainTool"));
    setWindowTitle(QStringLiteral("VKQ Gain Calculator V1.0"));
    makeToolWindow(this, 7890, 8490);
    // gDoc is looked up at each read instead of being captured, so the calculator follows a change
    // of document; without a document every item reads as an empty string.
    m_calc = std::make_unique<vantrel::tools::GainCalculator>([](int id) { return gDoc ? gDoc->GetData(id) : QString(); });

    picHeader = makeLabel(this, QStringLiteral("picHeader"), -1, QString(), tw(0, 0, 7890, 900));
    // The picture is drawn once at the label's size, so the label must have its geometry before
    // this line.
    picHeader->setPixmap(headerPicture(picHeader->size()));

    fraData = makeGroup(this, QStringLiteral("fraData"), QStringLiteral("Auslegungsdaten"), tw(120, 990, 7650, 1770));
    makeLabel(fraData, QStringLiteral("lblAufnehmer"), -1, QStringLiteral("Aufnehmer:"), tw(180, 330, 1500, 255));
    lblVKQ_Kurzzeichen = makeValueLabel(fraData, QStringLiteral("lblVKQ_Kurzzeichen"), -1, tw(1800, 270, 5640, 315), false);
    makeLabel(fraData, QStringLiteral("lblMaterialzug"), -1, QStringLiteral("Materialzug"), tw(180, 780, 3900, 255));
    makeLabel(fraData, QStringLiteral("lblFBGleich"), -1, QStringLiteral("FB ="), tw(4200, 780, 700, 255));
    lblFB = makeValueLabel(fraData, QStringLiteral("lblFB"), -1, tw(4950, 720, 1700, 315), true);
    lbl_N[0] = unitLabel(fraData, "lbl_N", 0, tw(6720, 780, 600, 255));
    QLabel *sum = makeLabel(fraData, QStringLiteral("lblSummeFM"), -1,
                            QStringLiteral("Gemessene Summe der Materialzugkräfte pro Aufnehmer"), tw(180, 1140, 3960, 510));
    sum->setWordWrap(true);
    makeLabel(fraData, QStringLiteral("lblFMRGleich"), -1, QStringLiteral("FMR ="), tw(4200, 1260, 700, 255));
    lblFMR = makeValueLabel(fraData, QStringLiteral("lblFMR"), -1, tw(4950, 1200, 1700, 315), true);
    lbl_N[1] = unitLabel(fraData, "lbl_N", 1, tw(6720, 1260, 600, 255));

    TabSerie = new vantrel::platform::VbTabStrip(this);
    TabSerie->setObjectName(QStringLiteral("TabSerie"));
    TabSerie->setGeometry(twipsRect(this, 120, 2880, 7650, 360));
    TabSerie->setExpanding(false);
    for (const char *caption : {"Serie GALN306A.CAL", "Serie GALN309", "Serie 600"})
        TabSerie->addTab(QString::fromUtf8(caption));
    TabSerie->onClick([this] { TabSerie_Click(); });
    m_tabBody = new QFrame(this);
    m_tabBody->setFrameShape(QFrame::StyledPanel);
    m_tabBody->setGeometry(twipsRect(this, 120, 3225, 7650, 4080));
    // The body starts at 3225 while the tab strip ends at 2880 + 360 = 3240, so the two overlap by
    // 15 twips. Lowering the body keeps the strip and the pages in front of it.
    m_tabBody->lower();

    // The pages are children of the dialog, not of m_tabBody, and start at the same position on
    // top of each other until TabSerie_Click separates them.
    for (int i = 0; i < 3; ++i) {
        FraSerie[i] = new QFrame(this);
        setControlName(FraSerie[i], QStringLiteral("FraSerie"), i);
        FraSerie[i]->setGeometry(twipsRect(this, 350, 3360, 7200, 3840));
    }
    // Adds the nominal force row to a page. The three indexes are independent: index numbers the
    // two captions, valueIndex the slot in lblNennkraft and unitIndex the slot in lbl_Nlb. They
    // don't follow the tab order: the first page uses value 1 and unit 2, the second 2 and 0, the
    // third 0 and 4. showState fills the slots by these numbers, so a change here must match the
    // calculator's arrays.
    auto nominalLine = [this](QWidget *parent, int index, int valueIndex, int unitIndex, int left, int top) {
        makeLabel(parent, QStringLiteral("lblNennkraftTitel"), index, QStringLiteral("Nennkraft des Aufnehmers:"),
                  tw(left, top, 2500, 255));
        lblNennkraft[valueIndex] =
            makeValueLabel(parent, QStringLiteral("lblNennkraft"), valueIndex, tw(left + 2520, top - 60, 2280, 315), true);
        lbl_Nlb[unitIndex] = unitLabel(parent, "lbl_Nlb", unitIndex, tw(left + 4860, top, 450, 255));
        makeLabel(parent, QStringLiteral("lblTypenschild"), index, QStringLiteral("(wie Typenschild)"),
                  tw(left + 5340, top, 1800, 255));
    };

    // GALN306A.CAL: the desired force at the full-scale voltage, and the voltage to set with CAL pressed.
    QFrame *f0 = FraSerie[0];
    nominalLine(f0, 0, 1, 2, 0, 180);
    makeLabel(f0, QStringLiteral("lblGewuenschteKraft"), -1, QString::fromUtf8("Gewünschte Kraft"), tw(0, 780, 1700, 255));
    optNlb.add(QStringLiteral("optNlb"), 0, QStringLiteral("N"), f0)->setGeometry(twipsRect(f0, 1740, 750, 600, 300));
    optNlb.add(QStringLiteral("optNlb"), 1, QStringLiteral("lb"), f0)->setGeometry(twipsRect(f0, 2340, 750, 600, 300));
    optNlb.onClick([this](int index) { run([&] { m_calc->optNlbClick(index); }); });
    txtFFull = makeTextBox(f0, QStringLiteral("txtFFull"), -1, tw(3000, 720, 1200, 315));
    txtFFull->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Typing hands over the raw text at each change, while leaving the box is reported separately
    // through FFullLostFocus. The voltage box below works the same way.
    txtFFull->onChange([this] { run([this] { m_calc->setFFullText(txtFFull->text()); }); });
    txtFFull->onLostFocus([this] { run([this] { m_calc->FFullLostFocus(); }); });
    lbl_NorLb = makeLabel(f0, QStringLiteral("lbl_NorLb"), -1, QStringLiteral("N"), tw(4260, 780, 450, 255));
    makeLabel(f0, QStringLiteral("lblAt"), -1, QStringLiteral("@"), tw(4740, 780, 250, 255));
    txtUFull = makeTextBox(f0, QStringLiteral("txtUFull"), -1, tw(5040, 720, 900, 315));
    txtUFull->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Set before the change handler is attached, so this text does not reach the calculator;
    // showState later overwrites it with the calculator's own voltage text.
    txtUFull->setText(QStringLiteral("10"));
    txtUFull->onChange([this] { run([this] { m_calc->setUFullText(txtUFull->text()); }); });
    txtUFull->onLostFocus([this] { run([this] { m_calc->UFullLostFocus(); }); });
    makeLabel(f0, QStringLiteral("lblVolt"), 0, QStringLiteral("V"), tw(6000, 780, 300, 255));
    FraParam3 = makeGroup(f0, QStringLiteral("FraParam3"), QString::fromUtf8("Werte für Parametrisierung"),
                          tw(0, 1320, 7200, 1440));
    makeLabel(FraParam3, QStringLiteral("lblCalTaste"), -1,
              QStringLiteral("Drucken der CAL Taste und einstellen der Ausgangsspannung auf:"), tw(180, 360, 6840, 255));
    lblAnaGain = makeValueLabel(FraParam3, QStringLiteral("lblAnaGain"), -1, tw(2520, 840, 1500, 315), true);
    makeLabel(FraParam3, QStringLiteral("lblVolt"), 1, QStringLiteral("V"), tw(4080, 900, 300, 255));

    // GALN309: system nominal force of all sensors and the gain.
    QFrame *f1 = FraSerie[1];
    nominalLine(f1, 1, 2, 0, 0, 180);
    makeLabel(f1, QStringLiteral("lblAnzahlTitel"), 1, QStringLiteral("Anzahl der Aufnehmer:"), tw(0, 660, 2500, 255));
    // The sensor count slots run against the page order: slot 1 is on this page, slot 0 on the
    // Serie 600 page.
    lblNofSensors[1] = makeValueLabel(f1, QStringLiteral("lblNofSensors"), 1, tw(2520, 600, 800, 315), true);
    FraParam1 = makeGroup(f1, QStringLiteral("FraParam1"), QString::fromUtf8("Werte für Parametrierung"),
                          tw(0, 1200, 7200, 1440));
    makeLabel(FraParam1, QStringLiteral("lblSystemnennkraft"), -1, QStringLiteral("Systemnennkraft:"), tw(180, 420, 2300, 255));
    LblSystemForce = makeValueLabel(FraParam1, QStringLiteral("LblSystemForce"), -1, tw(2520, 360, 2280, 315), true);
    lbl_Nlb[1] = unitLabel(FraParam1, "lbl_Nlb", 1, tw(4860, 420, 450, 255));
    makeLabel(FraParam1, QStringLiteral("lblGainTitel"), 1, QStringLiteral("Gain:"), tw(180, 900, 2300, 255));
    LblGain2 = makeValueLabel(FraParam1, QStringLiteral("LblGain2"), -1, tw(2520, 840, 1200, 315), true);

    // 600: the gain for the nominal force and count of the sensors.
    QFrame *f2 = FraSerie[2];
    FraParam2 = makeGroup(f2, QStringLiteral("FraParam2"), QString::fromUtf8("Werte für Parametrierung"),
                          tw(0, 60, 7200, 1920));
    // Here the row sits inside the group box, so it is indented by 180; its value box lands at 180
    // + 2520 = 2700, in line with the count and gain boxes below.
    nominalLine(FraParam2, 2, 0, 4, 180, 420);
    makeLabel(FraParam2, QStringLiteral("lblAnzahlTitel"), 2, QStringLiteral("Anzahl der Aufnehmer:"), tw(180, 900, 2500, 255));
    lblNofSensors[0] = makeValueLabel(FraParam2, QStringLiteral("lblNofSensors"), 0, tw(2700, 840, 800, 315), true);
    makeLabel(FraParam2, QStringLiteral("lblGainTitel"), 2, QStringLiteral("Gain:"), tw(180, 1380, 2500, 255));
    lblDigiGain = makeValueLabel(FraParam2, QStringLiteral("lblDigiGain"), -1, tw(2700, 1320, 1200, 315), true);

    auto button = [this](const char *name, const char *caption, int left) {
        auto *b = new QPushButton(QString::fromUtf8(caption), this);
        setControlName(b, QString::fromLatin1(name));
        b->setAutoDefault(false); // no default button: Enter in a box clicks nothing
        b->setGeometry(twipsRect(this, left, 7500, 1500, 420));
        return b;
    };
    cmdHelp = button("cmdHelp", "Hilfe", 240);
    cmdPrint = button("cmdPrint", "Drucken", 4590);
    cmdClose = button("cmdClose", "Schliessen", 6150);
    connect(cmdHelp, &QPushButton::clicked, this, [] { vantrel::platform::showHelp(); });
    connect(cmdPrint, &QPushButton::clicked, this, &frmGainTool::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // Runs once all controls exist, and before showState, so the calculated texts are written
    // after the translation.
    TranslateForm(this);
    TabSerie->setSelectedTab(1);
    // Called directly so that the pages are placed whether or not setting the tab raises a click.
    TabSerie_Click();
    m_showing = false;
    m_calc->Load();
    showState();
}

frmGainTool::~frmGainTool() = default;

// Pages are moved aside, not hidden: with tab 2 selected, page 1 goes to x = 350 and pages 0 and 2
// to -20000, where even their right edge (-20000 + 7200) is far outside the window. Disabling them
// also keeps the Tab key from entering boxes nobody can see. Tabs count from 1, pages from 0.
void frmGainTool::TabSerie_Click()
{
    for (int i = 0; i < int(FraSerie.size()); ++i) {
        const bool selected = TabSerie->selectedTab() == i + 1;
        FraSerie[i]->move(vantrel::platform::twipsToPixels(this, selected ? 350 : -20000), FraSerie[i]->y());
        FraSerie[i]->setEnabled(selected);
    }
}

// Copies the calculator's whole visible state to the controls. m_showing is true meanwhile, which
// marks changes of the boxes as coming from here and not from the user, and it must be cleared
// again at the end.
void frmGainTool::showState()
{
    const vantrel::tools::GainCalculator &c = *m_calc;
    m_showing = true;
    // A negative value means no unit is chosen; the buttons then keep their state.
    if (c.optNlb >= 0)
        optNlb[c.optNlb]->setChecked(true);
    // On a page that is disabled as a whole, this takes effect only when the page is enabled
    // again.
    optNlb[0]->setEnabled(c.optNlbEnabled);
    optNlb[1]->setEnabled(c.optNlbEnabled);
    txtFFull->setText(c.desiredForceText);
    txtUFull->setText(c.fullScaleVoltageText);
    lbl_NorLb->setText(c.desiredForceUnit);
    lblVKQ_Kurzzeichen->setText(c.orderNumberText);
    lblFB->setText(c.webTensionText);
    lblFMR->setText(c.measuringForceText);
    for (int i = 0; i < 2; ++i) {
        lbl_N[i]->setText(c.forceUnits[i]);
        lblNofSensors[i]->setText(c.sensorCountTexts[i]);
    }
    for (int i = 0; i < 3; ++i)
        lblNennkraft[i]->setText(c.nominalForceTexts[i]);
    // Slot 3 is skipped because the constructor creates no label for it; slot 1 is the unit of the
    // system nominal force, not of a nominal force row.
    for (int i : {0, 1, 2, 4})
        lbl_Nlb[i]->setText(c.nominalForceUnits[i]);
    LblSystemForce->setText(c.systemNominalForceText);
    lblAnaGain->setText(c.calVoltageText);
    lblDigiGain->setText(c.series600GainText);
    LblGain2->setText(c.galn309GainText);
    m_showing = false;
}

// Renders the window for paper: white backgrounds, without the tab strip, its body frame and the
// buttons. The pages not selected lie outside the window and so stay out of the picture.
// Backgrounds must be saved before and restored after grab, and whatever is hidden here has to be
// in the second list too, or it stays gone from the window.
QImage frmGainTool::printoutImage()
{
    std::vector<QWidget *> white{this, fraData, FraSerie[0], FraSerie[1], FraSerie[2], optNlb[0], optNlb[1]};
    const std::vector<SavedBackground> saved = paintWhite(white);
    for (QWidget *w : std::initializer_list<QWidget *>{TabSerie, m_tabBody, cmdClose, cmdHelp, cmdPrint})
        w->hide();
    const QImage image = grab().toImage();
    restoreBackgrounds(saved);
    for (QWidget *w : std::initializer_list<QWidget *>{cmdClose, cmdHelp, cmdPrint, TabSerie, m_tabBody})
        w->show();
    return image;
}

// The image is complete and the window back to normal before printing starts, since the argument
// is evaluated first.
void frmGainTool::cmdPrint_Click() { printWindowImage(printoutImage(), windowTitle()); }

void frmGainTool::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A show event comes each time the dialog is shown; the flag limits centring to the first, so
    // a position the user chose later is kept.
    if (!m_centred) {
        m_centred = true;
        centreOnScreen(this);
    }
}
