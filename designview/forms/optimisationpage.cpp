/*
 * Builds the optimisation page and joins its widgets to the sensor choice. A user's click or edit
 * goes to m_choice, which decides what follows and acts on the page through the nested Controls
 * class; changed items leave through m_form.SendToView. The force diagram takes its input as
 * properties and reports results as events, which become document items or warnings. Widgets must
 * exist before Controls and SensorChoice, and handlers that need m_choice must not run before it
 * is made. Positions come from applyLayout in twips, and the layout is remembered so that the
 * lists can be moved between two layouts.
 */
#include "designview/forms/optimisationpage.h"

#include "core/dbaccess.h"
#include "core/views.h"
#include "core/formsupport.h"
#include "designview/forms/frmwarnings.h"
#include "core/settings.h"
#include "core/document.h"
#include "core/msgbox.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "designview/designlayout.h"
#include "designview/designpictures.h"
#include "designview/dispids.h"
#include "designview/forms/controlsite.h"
#include "designview/forms/designpagehost.h"
#include "designview/forms/frmproposals.h"
#include "platform/programstyle.h"
#include "platform/picturebox.h"
#include "platform/translateform.h"
#include "platform/shell.h"
#include "platform/vbwidgets.h"
#include "core/globals.h"
#include "core/warnings.h"

#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace vantrel {

using namespace platform;

namespace {

// Option codes of the nine boxes, box 0 first.
constexpr const char *kOptionCodes[9] = {"Q20", "Q22", "Q24", "Q27", "Q31", "Q33", "Q42", "Q35", "Q44"};
// Runs parallel to kOptionCodes: entry i of both belongs to chkSonderausf[i], so a change of order
// has to be made in both. The texts hold non-ASCII letters and are therefore read with fromUtf8.
constexpr const char *kOptionCaptions[9] = {
    "Beidseits durchbohrte Deckel", "Winkelstecker", "90° versetzter Stecker", "Temperaturen bis 150°C",
    "Gerader, wasserdichter Stecker", "Nachschmiermöglichkeit", "Für aggressive Medien (+Q27)",
    "PG Verschraubung", "Für Kohlewasserstoff-Medien"};

// A single label leaves index at -1; labels that form an array pass their position.
QLabel *label(const QString &name, const QString &caption, QWidget *parent, int index = -1)
{
    auto *l = new QLabel(caption, parent);
    setControlName(l, name, index);
    return l;
}

QGroupBox *frame(const QString &name, const QString &caption, QWidget *parent)
{
    auto *g = new QGroupBox(caption, parent);
    setControlName(g, name);
    return g;
}

// A frame whose caption sits on its top border line, so that the controls placed 240 twips below the frame's
// top stand inside it (the desktop style would draw the border below the caption, across the first row).
QGroupBox *captionedFrame(const QString &name, const QString &caption, QWidget *parent)
{
    QGroupBox *g = frame(name, caption, parent);
    g->setProperty(vantrel::platform::kCaptionOnBorderProperty, true);
    g->setStyle(vantrel::platform::programStyle());
    return g;
}

// A label that reports a click of the left mouse button.
class ClickLabel : public QLabel {
public:
    ClickLabel(const QString &caption, QWidget *parent, std::function<void()> click)
        : QLabel(caption, parent), m_click(std::move(click))
    {
    }

protected:
    // The click counts on release and inside the label, so a user who presses and then drags off
    // the caption cancels it. The position test is needed because Qt sends the release to the
    // pressed widget even when the pointer has left it.
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && m_click)
            m_click();
        QLabel::mouseReleaseEvent(e);
    }

private:
    std::function<void()> m_click;
};

// The datasheet behind the caption of the nominal-force list, a setting beside the web site's.
QString datasheetUrl()
{
    // The default web site with "datasheets/" appended is handed over as the fallback for the
    // setting.
    return gRegistry.GetSettingString(CRegistryAccess::HKEY_LOCAL_MACHINE, vantrel::kProgramKey,
                                      QStringLiteral("DatasheetUrl"),
                                      forms::kDefaultWebSite + QStringLiteral("datasheets/"));
}

} // namespace

OptimisationPage::OptimisationPage(IDesignPageHost &form, QFrame *page) : m_form(form), m_page(page)
{
    // Made before the tab strip, so that the strip, a later sibling, stands above it where
    // applyLayout lets the two overlap.
    tabSensorsBody = new QFrame(page);
    tabSensorsBody->setFrameShape(QFrame::StyledPanel);
    tabSensors = new VbTabStrip(page);
    setControlName(tabSensors, QStringLiteral("tabSensors"));
    tabSensors->setUsesScrollButtons(true);
    tabSensors->setExpanding(false);
    // The handler reaches m_choice, which is created near the end of this constructor; the strip
    // is therefore left without tabs until BuildSensorTabs fills it.
    tabSensors->onClick([this] { tabSensors_Click(); });

    fraTabSensors = new QFrame(page);
    fraTabSensors->setObjectName(QStringLiteral("fraTabSensors"));
    // The index is the sensor type number itself, hence 1 to 20 and not 0 to 19. The same
    // numbering holds for m_pictures and m_pictureSize.
    for (int t = 1; t <= 20; ++t) {
        picSensor[t] = new QLabel(fraTabSensors);
        setControlName(picSensor[t], QStringLiteral("picSensor"), t);
        picSensor[t]->setAlignment(Qt::AlignCenter);
        // A box shows only while it holds its picture: empty, it would show nothing, and the window paints
        // all twenty on every resize.
        picSensor[t]->hide();
    }

    fraSensor = captionedFrame(QStringLiteral("fraSensor"), QStringLiteral("Kraftaufnehmer"), fraTabSensors);
    lblNennkraft = new ClickLabel(QStringLiteral("Nennkraft"), fraSensor, [this] { lblNennkraft_Click(); });
    setControlName(lblNennkraft, QStringLiteral("lblNennkraft"));
    lblNennkraft->setCursor(Qt::PointingHandCursor);
    lblBaugroesse = label(QStringLiteral("lblBaugroesse"), QStringLiteral("Baugrösse"), fraSensor);
    lblDurchmesser = label(QStringLiteral("lblDurchmesser"), QStringLiteral("Durchmesser"), fraSensor);
    cmbNennkraft = new VbComboBox(fraSensor);
    setControlName(cmbNennkraft, QStringLiteral("cmbNennkraft"));
    cmbBaugroesse = new VbComboBox(fraSensor);
    setControlName(cmbBaugroesse, QStringLiteral("cmbBaugroesse"));
    cmbDurchmesser = new VbComboBox(fraSensor);
    setControlName(cmbDurchmesser, QStringLiteral("cmbDurchmesser"));

    fraLenDiam = frame(QStringLiteral("fraLenDiam"), QString(), fraSensor);
    fraLenDiam->setFlat(true);
    lblLength = label(QStringLiteral("lblLength"), QStringLiteral("Länge"), fraLenDiam);
    lblDiameter = label(QStringLiteral("lblDiameter"), QStringLiteral("Durchmesser"), fraLenDiam);
    sldLength = new VbSlider(fraLenDiam);
    setControlName(sldLength, QStringLiteral("sldLength"));
    sldDiameter = new VbSlider(fraLenDiam);
    setControlName(sldDiameter, QStringLiteral("sldDiameter"));
    txtLength = new VbTextBox(fraLenDiam);
    setControlName(txtLength, QStringLiteral("txtLength"));
    txtDiameter = new VbTextBox(fraLenDiam);
    setControlName(txtDiameter, QStringLiteral("txtDiameter"));
    for (VbTextBox *t : {txtLength, txtDiameter})
        t->setMaxLength(6);
    for (VbSlider *s : {sldLength, sldDiameter}) {
        s->setOrientation(Qt::Horizontal);
        // Slider and text box of a pair start disabled and are switched together later by
        // Controls::setSliderEnabled. The range 0 to 10000 is a starting value that setSliderMin
        // and setSliderMax replace.
        s->setEnabled(false);
        s->setMin(0);
        s->setMax(10000);
    }
    txtLength->setEnabled(false);
    txtDiameter->setEnabled(false);
    // Scroll as the page needs it: for a drag, a click on the groove and the arrow keys alike, with the new
    // position readable (sliderValue reads the position, which leads the value while the slider moves).
    QObject::connect(sldLength, &QAbstractSlider::actionTriggered, [this] { sldLength_Scroll(); });
    QObject::connect(sldDiameter, &QAbstractSlider::actionTriggered, [this] { sldDiameter_Scroll(); });
    // Stays hidden until Controls::arrangeLists asks for the length and diameter controls.
    fraLenDiam->hide();

    fraHV = frame(QStringLiteral("fraHV"), QString(), fraSensor);
    fraHV->setFlat(true);
    lblHorizontal = label(QStringLiteral("lblHorizontal"), QStringLiteral("horizontal"), fraHV);
    lblVertikal = label(QStringLiteral("lblVertikal"), QStringLiteral("vertikal"), fraHV);
    // Four buttons in two rows: 0 and 1 stand beside "horizontal", 2 and 3 beside "vertical".
    // Their captions are empty because the two labels name the rows.
    optHV = std::make_unique<VbOptionGroup>();
    for (int i = 0; i < 4; ++i)
        optHV->add(QStringLiteral("optHV"), i, QString(), fraHV);
    // Selected before onClick is connected, so this first choice cannot reach optHV_Click while
    // m_choice does not exist yet. The same order is kept for optStellung below.
    optHV->button(0)->setValue(true);
    optHV->onClick([this](int i) { optHV_Click(i); });
    fraHV->hide();

    cmdProposal = new QPushButton(QStringLiteral("Alle Möglichen"), fraSensor);
    setControlName(cmdProposal, QStringLiteral("cmdProposal"));
    cmdProp = new QPushButton(QStringLiteral("Vorschlag"), fraSensor);
    setControlName(cmdProp, QStringLiteral("cmdProp"));
    cmdReset = new QPushButton(QStringLiteral("Reset"), fraSensor);
    setControlName(cmdReset, QStringLiteral("cmdReset"));
    lblBestNr = label(QStringLiteral("lblBestNr"), QStringLiteral("Bestellnummer:"), fraSensor);
    lblBestNrVal = label(QStringLiteral("lblBestNrVal"), QString(), fraSensor);
    lblBestNrVal->setFrameShape(QFrame::Panel);
    lblBestNrVal->setFrameShadow(QFrame::Sunken);
    // Lets the user mark the order number with the mouse and copy it.
    lblBestNrVal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LblDTALN = label(QStringLiteral("LblDTALN"), QString(), fraSensor);
    LblDTALN_Ausgabe = label(QStringLiteral("LblDTALN_Ausgabe"), QString(), fraSensor);
    // Both labels appear together through Controls::setRollerDiameterVisible.
    LblDTALN->hide();
    LblDTALN_Ausgabe->hide();
    // A text box in spite of its name: the user's entry is passed on by its change handler below.
    // LblNenn2 is the caption to its left.
    lblNenn = new VbTextBox(fraSensor);
    setControlName(lblNenn, QStringLiteral("lblNenn"));
    LblNenn2 = label(QStringLiteral("LblNenn2"), QString(), fraSensor);
    LblNenn2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    fraSonderausf = captionedFrame(QStringLiteral("fraSonderausf"), QStringLiteral("Sonderausführungen"), fraTabSensors);
    for (int i = 0; i < 9; ++i) {
        chkSonderausf[i] = new VbCheckBox(QString::fromUtf8(kOptionCaptions[i]), fraSonderausf);
        setControlName(chkSonderausf[i], QStringLiteral("chkSonderausf"), i);
        // The index is captured by value, because the loop variable is gone by the time a box is
        // clicked.
        chkSonderausf[i]->onClick([this, i] { chkSonderausf_Click(i); });
        lblSonderausf[i] = label(QStringLiteral("lblSonderausf"), QStringLiteral("(%1)").arg(kOptionCodes[i]),
                                 fraSonderausf, i);
        // Against the frame's right edge, so that a long caption of its box keeps a gap to the code.
        lblSonderausf[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    fraLagerbock = captionedFrame(QStringLiteral("fraLagerbock"), QStringLiteral("Stellung der Lagerböcke"), fraTabSensors);
    // Button 0 means no bearing block, buttons 1 to 4 are the positions. The pictures are counted
    // from 0, so button i goes with imgStellung[i - 1] here and in applyLayout.
    optStellung = std::make_unique<VbOptionGroup>();
    optStellung->add(QStringLiteral("optStellung"), 0, QStringLiteral("Keine Lagerböcke"), fraLagerbock);
    for (int i = 1; i <= 4; ++i) {
        optStellung->add(QStringLiteral("optStellung"), i, QString(), fraLagerbock);
        imgStellung[i - 1] = label(QStringLiteral("imgStellung"), QString(), fraLagerbock, i - 1);
    }
    optStellung->button(0)->setValue(true);
    optStellung->onClick([this](int i) { optStellung_Click(i); });
    // Stays disabled until Controls::setBearingBlocksEnabled switches the frame and its five
    // buttons on.
    fraLagerbock->setEnabled(false);

    // The diagram is a child of the page and not of fraTabSensors, so it has its own place beside
    // the sensor controls.
    DynvaneControlOpt1 = createControlSite(QString::fromLatin1(dispid::kDiagramProgId), page);
    DynvaneControlOpt1->widget()->setObjectName(QStringLiteral("DynvaneControlOpt1"));

    // Controls binds to the combo box members of this page, and SensorChoice is given a reference
    // to Controls. The order is therefore fixed: widgets, Controls, SensorChoice, and m_controls
    // has to live as long as m_choice uses it.
    m_controls = std::make_unique<Controls>(*this);
    m_choice = std::make_unique<SensorChoice>(*m_controls);
    // From here on m_choice exists, so its handlers can be connected directly. The lists and text
    // boxes report to it without passing through a method of the page.
    cmbNennkraft->onClick([this] { m_choice->cmbNennkraft_Click(); });
    cmbBaugroesse->onClick([this] { m_choice->cmbBaugroesse_Click(); });
    cmbDurchmesser->onClick([this] { m_choice->cmbDurchmesser_Click(); });
    txtLength->onLostFocus([this] { m_choice->txtLength_LostFocus(); });
    txtDiameter->onLostFocus([this] { m_choice->txtDiameter_LostFocus(); });
    lblNenn->onChange([this] { m_choice->lblNenn_Change(lblNenn->text()); });
    // These connections name no receiver object, so they last as long as the button does. The page
    // object captured in them has to exist while its buttons can still be clicked.
    QObject::connect(cmdProp, &QPushButton::clicked, [this] { m_choice->cmdProp_Click(); });
    QObject::connect(cmdProposal, &QPushButton::clicked, [this] { m_choice->cmdProposal_Click(); });
    QObject::connect(cmdReset, &QPushButton::clicked, [this] { m_choice->cmdReset_Click(); });
    connectDiagramEvents();
}

OptimisationPage::~OptimisationPage() = default;

void OptimisationPage::applyLayout(const DesignLayout &l)
{
    m_form.place(tabSensors, TwipRect{l.tabSensors.left, l.tabSensors.top, l.tabSensors.width,
                                      l.metrics().tabInsetTop});
    // The body starts 30 twips above the lower edge of the strip, so no gap shows between tab and
    // frame, and its height grows by the same 30. With an inset of 400 and a total height of 6000
    // it starts 370 below the top and is 5630 high, which ends exactly at 6000.
    m_form.place(tabSensorsBody, TwipRect{l.tabSensors.left, l.tabSensors.top + l.metrics().tabInsetTop - 30,
                                          l.tabSensors.width, l.tabSensors.height - l.metrics().tabInsetTop + 30});
    m_form.place(fraTabSensors, l.fraTabSensors);
    // Keeps the sensor controls above the body frame, which covers the same area and is their
    // sibling.
    fraTabSensors->raise();
    for (int t = 1; t <= 20; ++t)
        m_form.place(picSensor[t], l.picSensor);
    m_form.place(fraSensor, l.fraSensor);
    m_form.place(fraSonderausf, l.fraSonderausf);
    m_form.place(fraLagerbock, l.fraLagerbock);

    // Kept as a pointer, not a copy: the layout object must outlive its use here. It has to be set
    // before placeLists, which does nothing without it.
    m_layout = &l;
    placeLists();
    m_form.place(fraLenDiam, l.fraLenDiam);
    m_form.place(lblLength, TwipRect{0, l.sldLength.top, 950, 255});
    m_form.place(lblDiameter, TwipRect{0, l.sldDiameter.top, 950, 255});
    m_form.place(sldLength, l.sldLength);
    m_form.place(sldDiameter, l.sldDiameter);
    m_form.place(txtLength, l.txtLength);
    m_form.place(txtDiameter, l.txtDiameter);
    m_form.place(fraHV, l.fraHV);
    m_form.place(lblHorizontal, TwipRect{0, 120, 1100, 255});
    m_form.place(lblVertikal, TwipRect{0, 480, 1100, 255});
    m_form.place(optHV->button(0), TwipRect{1200, 100, 300, 300});
    m_form.place(optHV->button(1), TwipRect{1700, 100, 300, 300});
    m_form.place(optHV->button(2), TwipRect{1200, 460, 300, 300});
    m_form.place(optHV->button(3), TwipRect{1700, 460, 300, 300});
    m_form.place(cmdProposal, l.cmdProposal);
    m_form.place(cmdProp, l.cmdProp);
    m_form.place(cmdReset, l.cmdReset);
    m_form.place(lblBestNr, TwipRect{120, 2220, 1300, 255});
    // The box runs from 1440 to 100 twips before the frame's right edge: a frame 5000 wide gives
    // 3460. The lower bound of 0 keeps the width from going negative in a frame narrower than
    // 1540.
    m_form.place(lblBestNrVal, TwipRect{1440, 2190, std::max(0.0, l.fraSensor.width - 1540), 285});
    // The roller-diameter caption ("Walzendurchmesser (mm)") takes the part of its value's width that a
    // diameter never needs.
    m_form.place(LblDTALN, TwipRect{120, 1560, 1920, 255});
    m_form.place(LblDTALN_Ausgabe, TwipRect{2100, 1560, 840, 255});
    m_form.place(lblNenn, TwipRect{9800, 1440, 1000, 285});
    // The caption ends 280 twips before the box and may reach further left than its designed width.
    m_form.place(LblNenn2, TwipRect{9800 - 1000 - 280 - 600, 1440, 1600, 255});

    for (int i = 0; i < 9; ++i) {
        // Rows are 245 twips apart for boxes 240 high, so they do not overlap; box 8 starts at
        // 2200. The check box ends at the frame width less 660, which is just where the code label
        // begins.
        m_form.place(chkSonderausf[i], TwipRect{120, 240 + i * 245.0, l.fraSonderausf.width - 780, 240});
        m_form.place(lblSonderausf[i], TwipRect{l.fraSonderausf.width - 660, 240 + i * 245.0, 600, 240});
    }
    m_form.place(optStellung->button(0), TwipRect{120, 300, l.fraLagerbock.width - 240, 285});
    for (int i = 1; i <= 4; ++i) {
        // Rows are 440 twips apart. The picture starts 60 higher than its button because it is
        // taller, 400 against 285, so both share nearly the same middle: for row 1 about 880 and
        // 882.
        m_form.place(optStellung->button(i), TwipRect{120, 300 + i * 440.0, 300, 285});
        m_form.place(imgStellung[i - 1], TwipRect{480, 240 + i * 440.0, l.fraLagerbock.width - 600, 400});
        // Drawn again only for a new size: most layouts (a resize) leave the frame as it was.
        if (const QSize size = imgStellung[i - 1]->size(); size != m_bearingPictureSizes[i - 1]) {
            imgStellung[i - 1]->setPixmap(bearingBlockPicture(i - 1, size));
            // Remembered after drawing, so that the next layout with the same pixel size skips the
            // painting.
            m_bearingPictureSizes[i - 1] = size;
        }
    }
    m_form.place(DynvaneControlOpt1->widget(), l.dynvaneControlOpt1);
}

// The picture beside a bearing-block button: the sensor seen along the roller axis, with its bearing block
// on the side where position k puts it (k = 0 below, then turned by 90 degrees each: right, above, left).
QPixmap OptimisationPage::bearingBlockPicture(int k, QSize size)
{
    // The lower bound of 8 gives the painter a real pixmap even while the label has no size yet.
    const int side = std::max(8, std::min(size.width(), size.height()));
    QPixmap pm(size.expandedTo(QSize(side, side)));
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The origin moves to the middle of the sensor, so that the rotation turns the block round it
    // and the sensor itself stays in place. The drawing sits at the left end of a wide label,
    // centred in height.
    p.translate(side / 2.0, pm.height() / 2.0);
    p.rotate(-90.0 * k); // screen y points down: a negative angle turns counterclockwise
    const double r = side * 0.22;
    p.setPen(QPen(Qt::black, 1));
    // The block: a foot from the sensor body to a base line below it.
    p.setBrush(QColor(0xA0, 0xA0, 0xA0));
    // Drawn before the sensor body, whose circle then covers the upper end of the foot. For a side
    // of 40 the radius is 8.8, the foot reaches down to 16.8 and the base line lies at 18, inside
    // the half side of 20 in all four rotations.
    p.drawRect(QRectF(-r * 0.7, 0, r * 1.4, side * 0.42));
    p.drawLine(QPointF(-side * 0.45, side * 0.45), QPointF(side * 0.45, side * 0.45));
    p.setBrush(QColor(0xE0, 0xE0, 0xE0));
    p.drawEllipse(QPointF(0, 0), r, r);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(0, 0), r * 0.25, r * 0.25);
    return pm;
}

// Has to run after the picture boxes got their new size, because it compares that size with the
// one each picture was scaled for.
void OptimisationPage::loadFamilyPictures(const QString &programFolder)
{
    // The files are found and read once, and scaled once per size of their box.
    if (programFolder != m_pictureFolder) {
        m_pictureFolder = programFolder;
        for (int t = 1; t <= 20; ++t) {
            m_pictures[t] = vantrel::platform::cachedBitmap(sensorTypePictureFile(programFolder, std::int16_t(t)));
            // m_pictureSize holds the box size for which the present pixmap was made. An empty
            // size means none is valid, so scaleFamilyPicture will not take the box for up to
            // date.
            m_pictureSize[t] = QSize();
        }
    }
    // Only the picture in front is seen (they all stand in one place): the others are scaled when they come
    // to the front, and drop their picture of an old size so that none shows round the one in front.
    for (int t = 1; t <= 20; ++t)
        if (t != m_frontPicture && !m_pictureSize[t].isEmpty() && m_pictureSize[t] != picSensor[t]->size()) {
            picSensor[t]->setPixmap(QPixmap());
            picSensor[t]->hide();
            m_pictureSize[t] = QSize();
        }
    // Before a family has been brought to the front the number may lie outside 1 to 20; the call
    // then returns at once.
    scaleFamilyPicture(m_frontPicture);
}

// Scales the picture of one type to its box and shows the box. It works from the full image in
// m_pictures and not from the pixmap shown, so repeated resizing does not blur the picture.
void OptimisationPage::scaleFamilyPicture(int type)
{
    if (type < 1 || type > 20)
        return;
    QLabel *box = picSensor[type];
    const QImage &img = m_pictures[type];
    // Nothing is done for a box without width, for a picture already made for this size, or for a
    // file that gave no image. In the last case the box is not shown by this call.
    if (box->width() <= 0 || box->size() == m_pictureSize[type] || img.isNull())
        return;
    // The picture keeps its proportions and the label centres it: an image of 400 by 200 in a box
    // of 300 by 300 becomes 300 by 150.
    box->setPixmap(QPixmap::fromImage(img.scaled(box->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    box->show();
    // The box size is stored, not the pixmap's. The two usually differ because of the kept
    // proportions, and the test above compares with the box.
    m_pictureSize[type] = box->size();
}

// The three lists: the diameter or adapter list on top for the families that have one, else the force list.
void OptimisationPage::placeLists()
{
    // A family may be chosen before the first layout. m_diameterFirst is already stored then, and
    // applyLayout calls this method again.
    if (!m_layout)
        return;
    const TwipRect &l = m_layout->cmbNennkraft;
    // The three lists share left edge, width and height of the force list in the layout; just the
    // top differs. The labels sit 30 twips lower, to line up with the text in the box.
    auto at = [&](double top) { return TwipRect{l.left, top, l.width, l.height}; };
    auto labelAt = [](double top) { return TwipRect{120, top + 30, 1300, 255}; };
    // The rows stand at 240, 600 and 960. The size list keeps the middle one, while force and
    // diameter swap the outer two. In the order with force on top, arrangeLists hides the diameter
    // list, so row 960 stays empty.
    const double forceTop = m_diameterFirst ? 960 : 240;
    const double diameterTop = m_diameterFirst ? 240 : 960;
    m_form.place(cmbNennkraft, at(forceTop));
    m_form.place(lblNennkraft, labelAt(forceTop));
    m_form.place(cmbBaugroesse, at(600));
    m_form.place(lblBaugroesse, labelAt(600));
    m_form.place(cmbDurchmesser, at(diameterTop));
    m_form.place(lblDurchmesser, labelAt(diameterTop));
}

// ---- the page's controls as the sensor choice drives them ----

namespace {

// Presents a combo box to the sensor choice as a plain list of texts with a number each.
class ComboList : public IChoiceList {
public:
    // Holds a reference to the page's pointer member and not a copy of the pointer, so it always
    // uses the box that the member names at the time of the call.
    explicit ComboList(VbComboBox *&box) : m_box(box) {}
    void clear() override { m_box->clear(); }
    void addItem(const QString &text, std::int32_t data) override { m_box->addItem(text, data); }
    int listCount() const override { return m_box->listCount(); }
    int listIndex() const override { return m_box->listIndex(); }
    void setListIndex(int index) override { m_box->setListIndex(index); }
    QString list(int index) const override { return m_box->list(index); }
    std::int32_t itemData(int index) const override { return m_box->itemData(index); }

private:
    VbComboBox *&m_box;
};

} // namespace

// A control's own Enabled setting. Qt's isEnabled() is also false while the page is hidden behind another
// one (the window disables the pages it does not show), and the rules must see the box's own state then.
static bool ownEnabled(const QWidget *w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

// The side of the page that SensorChoice sees. Rules about sensors belong in SensorChoice; the
// methods here just read or set widgets, the diagram, the document or the window, so that the
// choice needs no knowledge of Qt controls.
class OptimisationPage::Controls : public IOptimisationControls {
public:
    explicit Controls(OptimisationPage &p) : o(p), force(p.cmbNennkraft), size(p.cmbBaugroesse), diameter(p.cmbDurchmesser) {}

    void clearTabs() override { o.tabSensors->clear(); }
    // The number travels as the tab's tag, and tabTag reads it back. A tab is thus known by its
    // tag, whatever its position in the strip.
    void addTab(const QString &caption, std::int16_t tag) override { o.tabSensors->addTab(caption, QVariant(int(tag))); }
    int tabCount() const override { return o.tabSensors->tabCount(); }
    std::int16_t tabTag(int tab) const override { return std::int16_t(o.tabSensors->tag(tab).toInt()); }
    int selectedTab() const override { return o.tabSensors->selectedTab(); }
    void selectTab(int tab) override { o.tabSensors->setSelectedTab(tab); }
    IChoiceList &cmbNennkraft() override { return force; }
    IChoiceList &cmbBaugroesse() override { return size; }
    IChoiceList &cmbDurchmesser() override { return diameter; }
    void arrangeLists(bool diameterFirst, bool showLenDiam) override
    {
        // Stored before placeLists, which reads it, and kept so that a later resize arranges the
        // lists the same way.
        o.m_diameterFirst = diameterFirst;
        o.placeLists();
        o.cmbDurchmesser->setVisible(diameterFirst);
        o.lblDurchmesser->setVisible(diameterFirst);
        o.fraLenDiam->setVisible(showLenDiam);
    }
    void setDiameterLabel(const QString &caption) override { o.lblDurchmesser->setText(caption); }
    bool optionChecked(int box) const override { return o.chkSonderausf[box]->value() == vbChecked; }
    void setOptionChecked(int box, bool checked) override { o.chkSonderausf[box]->setValue(checked ? vbChecked : vbUnchecked); }
    bool optionEnabled(int box) const override { return ownEnabled(o.chkSonderausf[box]); }
    void setOptionEnabled(int box, bool enabled) override { o.chkSonderausf[box]->setEnabled(enabled); }
    void setOptionCaption(int box, const QString &caption) override { o.chkSonderausf[box]->setText(caption); }
    void setMountingVisible(bool visible) override
    {
        o.fraHV->setVisible(visible);
        // Button 3 is hidden again at each call, so the vertical row offers just button 2. Being
        // hidden explicitly, it stays so when its frame is shown.
        o.optHV->button(3)->setVisible(false);
    }
    int selectedMounting() const override { return o.optHV->selectedIndex(); }
    void selectMounting(int button) override { o.optHV->button(button)->setValue(true); }
    bool bearingBlocksEnabled() const override { return ownEnabled(o.fraLagerbock); }
    void setBearingBlocksEnabled(bool enabled) override
    {
        // The buttons are set as well as the frame, in both directions: in Qt a child that was
        // disabled by its own call stays disabled when its parent is enabled again.
        o.fraLagerbock->setEnabled(enabled);
        for (int i = 0; i <= 4; ++i)
            o.optStellung->button(i)->setEnabled(enabled);
    }
    void selectBearingPosition(int position) override
    {
        // A position that has no button yields a null pointer and leaves the selection as it is.
        if (VbOptionButton *b = o.optStellung->button(position))
            b->setValue(true);
    }
    // The slider and the text box of a pair are found through these two helpers, so that both
    // follow the same rule: Length gives the length pair, any other value the diameter pair.
    VbSlider *slider(PageSlider s) const { return s == PageSlider::Length ? o.sldLength : o.sldDiameter; }
    VbTextBox *box(PageSlider s) const { return s == PageSlider::Length ? o.txtLength : o.txtDiameter; }
    bool sliderEnabled(PageSlider s) const override { return ownEnabled(slider(s)); }
    void setSliderEnabled(PageSlider s, bool enabled) override
    {
        slider(s)->setEnabled(enabled);
        box(s)->setEnabled(enabled);
    }
    // Reads the position and not the value, so that a scroll handler sees where the slider is
    // going. The setter below goes through setValue.
    int sliderValue(PageSlider s) const override { return slider(s)->sliderPosition(); }
    int sliderMin(PageSlider s) const override { return slider(s)->min(); }
    int sliderMax(PageSlider s) const override { return slider(s)->max(); }
    void setSliderMin(PageSlider s, int v) override { slider(s)->setMin(v); }
    void setSliderMax(PageSlider s, int v) override { slider(s)->setMax(v); }
    void setSliderValue(PageSlider s, int v) override { slider(s)->setValue(v); }
    QString sliderText(PageSlider s) const override { return box(s)->text(); }
    void setSliderText(PageSlider s, const QString &text) override { box(s)->setText(text); }
    void setProposalButtonsVisible(bool visible) override
    {
        o.cmdProposal->setVisible(visible);
        o.cmdProp->setVisible(visible);
    }
    void setRollerDiameterVisible(bool visible, const QString &caption) override
    {
        o.LblDTALN->setVisible(visible);
        o.LblDTALN_Ausgabe->setVisible(visible);
        // The caption is replaced just when the labels are shown, and then fitted, because its
        // length depends on the text passed in.
        if (visible) {
            o.LblDTALN->setText(caption);
            ::FitCaptions(o.LblDTALN);
        }
    }
    void setRollerDiameter(const QString &text) override { o.LblDTALN_Ausgabe->setText(text); }
    void bringSensorPictureToFront(std::int16_t type) override
    {
        if (type < 1 || type > 20)
            return;
        // Remembered so that loadFamilyPictures rescales this picture after a resize. Scaling
        // comes before raise, so the box already has a picture of the right size when it reaches
        // the front.
        o.m_frontPicture = type;
        o.scaleFamilyPicture(type);
        o.picSensor[type]->raise();
    }
    void setOrderNumberCaption(const QString &caption) override { o.lblBestNrVal->setText(caption); }
    QString rollerMassText() const override { return o.m_form.rollerMassText(); }
    void setSensortype(const QString &type) override { o.DynvaneControlOpt1->setProperty(dispid::diagram::Sensortype, type); }
    void setMode(int mode) override { o.DynvaneControlOpt1->setProperty(dispid::diagram::mode, mode); }
    void setEffAngle(int degrees) override { o.DynvaneControlOpt1->setProperty(dispid::diagram::EffAngle, degrees); }
    void setForcesPartOfSensor(double share) override { o.DynvaneControlOpt1->setProperty(dispid::diagram::ForcesPartOfSensor, share); }
    void setSensor100(float f) override { o.DynvaneControlOpt1->setProperty(dispid::diagram::Sensor100, f); }
    void setSensor100B2(float f) override { o.DynvaneControlOpt1->setProperty(dispid::diagram::Sensor100B2, f); }
    float deratingFactor() const override { return o.DynvaneControlOpt1->property(dispid::diagram::Derating_factor).toFloat(); }
    // The angle comes from the window's force input control, not from the diagram on this page.
    int fmAngle() const override { return o.m_form.ctrlKraft().property(dispid::input::FMAngle).toInt(); }
    void EnableDrawing() override { o.m_form.EnableDrawing(); }
    void DisableDrawing() override { o.m_form.DisableDrawing(); }
    void SendToView(std::int32_t id, const QString &text) override { o.m_form.SendToView(id, text); }
    // Without a document an item reads as empty text, and the two methods below do nothing.
    QString docItem(std::int32_t id) const override { return gDoc ? gDoc->GetData(id) : QString(); }
    void putDocItem(std::int32_t id, const QString &text, bool push) override
    {
        if (gDoc)
            gDoc->PutData(id, text, push);
    }
    void pushAllItems() override
    {
        if (gDoc)
            gDoc->UpdateView(0);
    }
    QString forceCaption(std::int32_t n) const override
    {
        // An attached view has the first say on captions and units; the program's unit system
        // answers in its place when there is none. The two methods that follow work the same way.
        CView *v = o.m_form.attachedView();
        return v ? v->GetNennkraftCaption(n) : units().NennkraftCaption(n);
    }
    QString diameterCaption(std::int32_t mm) const override
    {
        CView *v = o.m_form.attachedView();
        return v ? v->GetDurchmesserCaption(mm) : units().DurchmesserCaption(mm);
    }
    float sensorForceInOwnUnit(float n) const override
    {
        CView *v = o.m_form.attachedView();
        return v ? v->GetSensorForceValueInOwnUnit(n) : units().SensorForce(n);
    }
    // While the window loads it has no view yet; its captions follow the program's unit system.
    static const UnitSystem &units() { return gUnitSystem == 2 ? vantrel::usUnits() : vantrel::siUnits(); }
    bool usUnits() const override { return gUnitSystem == 2; }
    void showProposals(float derating) override
    {
        QWidget *main = o.m_form.hostWidget().window();
        frmProposals dlg(main);
        // Twips per pixel: an inch has 1440 twips, so 96 dpi gives 15. A main window at pixel
        // (200, 100) puts the dialog at 3000 + 3000 = 6000 and 1500 + 2000 = 3500 twips, that is,
        // a fixed distance in from its corner.
        const double tx = 1440.0 / o.m_form.hostWidget().logicalDpiX();
        const double ty = 1440.0 / o.m_form.hostWidget().logicalDpiY();
        dlg.posX = qRound(main->x() * tx + 3000);
        dlg.posY = qRound(main->y() * ty + 2000);
        dlg.derating_factor = derating;
        dlg.Init(o.m_form.attachedView());
        dlg.showModal();
    }

private:
    OptimisationPage &o;
    ComboList force, size, diameter;
};

// Items of the force-diagram control, in the runtime's plain number text.
void OptimisationPage::connectDiagramEvents()
{
    // Builds one connection for each event that passes straight through as a document item. The
    // item number is captured by value because the helper's arguments are gone when the event
    // arrives. An event without arguments is ignored; otherwise its first value is sent, so an
    // FMmaxChanged leaves as item 27.
    auto send = [this](std::int32_t event, std::int32_t item) {
        DynvaneControlOpt1->connectEvent(event, [this, item](const QVariantList &a) {
            if (!a.isEmpty())
                m_form.SendToView(item, PlainText(a.first().toFloat()));
        });
    };
    send(dispid::diagram::EffAngleChanged, 21);
    send(dispid::diagram::FMmaxChanged, 27);
    send(dispid::diagram::FMminChanged, 28);
    send(dispid::diagram::FMAngleChanged, 29);
    // The item numbers do not follow the order of these lines: EffFG is 32, while the two EffFM
    // values are 30 and 31. Check each pair when adding one.
    send(dispid::diagram::EffFGChanged, 32);
    send(dispid::diagram::EffFMmaxChanged, 30);
    send(dispid::diagram::EffFMminChanged, 31);
    DynvaneControlOpt1->connectEvent(dispid::diagram::FB5Changed, [this](const QVariantList &a) {
        if (a.isEmpty())
            return;
        float v = a.first().toFloat();
        // FB5 leaves the page in newtons. Under unit system 1 the value passes unchanged; under
        // any other it is taken as pounds, so 100 becomes about 445. Converting comes before
        // rounding, so that the rounding applies to the figure that is sent.
        if (gUnitSystem != 1)
            v = LbToN(v);
        m_form.SendToView(DocItem::FB5, PlainText(RoundByMagnitude(v)));
    });
    // The code goes straight to the document's warnings and not through SendToView. Document and
    // warnings object are tested at each event, since the connection outlasts a single document
    // state.
    DynvaneControlOpt1->connectEvent(dispid::diagram::WarningCodeChanged, [](const QVariantList &a) {
        if (!a.isEmpty() && gDoc && gDoc->warnings)
            gDoc->warnings->SetResetMultipleWarnings(a.first().toInt(), 0xFFFE);
    });
    DynvaneControlOpt1->connectEvent(dispid::diagram::WarningClicked,
                                     [this](const QVariantList &) { DynvaneControlOpt1_WarningClicked(); });
}

void OptimisationPage::lblNennkraft_Click() { OpenDocument(datasheetUrl()); }

void OptimisationPage::DynvaneControlOpt1_WarningClicked()
{
    // A new dialog for each click, because frmWarnings reads the text in its constructor. exec
    // returns when the user closes it, and the dialog ends with this scope.
    frmWarnings dialog(m_form.hostWidget().window());
    dialog.exec();
}

// The methods from here on mostly hand over to m_choice, which holds the state of the selection.
// They give the window and the widget handlers one place to call, without access to SensorChoice
// itself.
void OptimisationPage::BuildSensorTabs() { m_choice->BuildSensorTabs(); }
std::int16_t OptimisationPage::selectedType() const { return m_choice->currentType(); }
std::int32_t OptimisationPage::SecondForce(int entry) const { return m_choice->SecondForce(entry); }
bool OptimisationPage::UpdateData(std::int32_t lID, const QString &data) { return m_choice->UpdateData(lID, data); }
void OptimisationPage::SelectSensorTab(std::int16_t type) { m_choice->SelectSensorTab(type); }
void OptimisationPage::SelectNominalForce(std::int32_t f, std::int32_t f2) { m_choice->SelectNominalForce(f, f2); }
void OptimisationPage::SelectSize(const QString &size) { m_choice->SelectSize(size); }
void OptimisationPage::SelectAdapter(const QString &text) { m_choice->SelectAdapter(text); }
void OptimisationPage::SelectJournalDiameter(std::int32_t d) { m_choice->SelectJournalDiameter(d); }
void OptimisationPage::EnableBearingBlocks() { m_choice->EnableBearingBlocks(); }
void OptimisationPage::DisableBearingBlocks() { m_choice->DisableBearingBlocks(); }
// The argument is not used; the choice can read the angle through Controls::fmAngle.
void OptimisationPage::OrientationFromFMAngle(int) { m_choice->OrientationFromFMAngle(); }
void OptimisationPage::optHV_Click(int Index) { m_choice->optHV_Click(Index); }
void OptimisationPage::optStellung_Click(int Index) { m_choice->optStellung_Click(Index); }
void OptimisationPage::chkSonderausf_Click(int Index) { m_choice->chkSonderausf_Click(Index); }
// Gives nine characters, box 0 first, 1 for checked and 0 for anything else: with just boxes 1 and
// 3 checked the result is "010100000". A box that is checked but disabled still counts as 1.
QString OptimisationPage::OptionString() const
{
    QString s;
    for (const VbCheckBox *box : chkSonderausf)
        s += box->value() == vbChecked ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}
// A missing suffix is turned into empty text, so a caller cannot tell the two apart.
QString OptimisationPage::BuildOrderSuffix() { return m_choice->BuildOrderSuffix().value_or(QString()); }
void OptimisationPage::tabSensors_Click()
{
    // Must come before FitCaptions, which has to measure the new family's texts and not the old
    // ones.
    m_choice->tabSensors_Click();
    // The family brings its own captions (sensor name, diameter label, option texts).
    ::FitCaptions(&m_form.hostWidget());
}
void OptimisationPage::setFamilyCaptions() { m_choice->setFamilyCaptions(); }
void OptimisationPage::UpdateOrderNumber() { m_choice->UpdateOrderNumber(); }
void OptimisationPage::GewDatabase() { m_choice->GewDatabase(); }
// Both scroll handlers are reached from actionTriggered, at a moment when the slider's position is
// already new but its value may still be the old one.
void OptimisationPage::sldLength_Scroll() { m_choice->sldLength_Scroll(); }
void OptimisationPage::sldDiameter_Scroll() { m_choice->sldDiameter_Scroll(); }

} // namespace vantrel
