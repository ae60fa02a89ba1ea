#include "designview/forms/optimisationpage.h"

#include "core/dbaccess.h"
#include "core/document.h"
#include "core/msgbox.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "designview/designlayout.h"
#include "designview/designpictures.h"
#include "designview/dispids.h"
#include "designview/forms/controlsite.h"
#include "designview/forms/frmview1.h"
#include "platform/vbwidgets.h"

#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace vantrel {

using namespace platform;

namespace {

// Family tabs in their order on the strip: caption and sensor type id.
struct FamilyTab {
    const char *caption;
    std::int16_t type;
};
constexpr FamilyTab kFamilyTabs[20] = {
    {"EALN", 1},      {"V203", 14},     {"VA203", 15},    {"VR208/210", 16}, {"VZ205", 17},
    {"N202", 19},     {"NA202", 20},    {"JALN", 13},     {"DALN", 2},       {"DALN.D", 3},
    {"BALN", 4},      {"TALN100", 5},   {"TALN300", 18},  {"TALN400", 6},    {"TALN800", 7},
    {"TALN900", 8},   {"TALN900mini", 9}, {"HALN", 10},   {"WALN", 11},      {"YALN", 12},
};

// Option codes of the nine boxes, box 0 first.
constexpr const char *kOptionCodes[9] = {"Q20", "Q22", "Q24", "Q27", "Q31", "Q33", "Q42", "Q35", "Q44"};
constexpr const char *kOptionCaptions[9] = {
    "Beidseits durchbohrte Deckel", "Winkelstecker", "90° versetzter Stecker", "Temperaturen bis 150°C",
    "Gerader, wasserdichter Stecker", "Nachschmiermöglichkeit", "Für aggressive Medien (+Q27)",
    "PG Verschraubung", "Für Kohlewasserstoff-Medien"};

// Mounting buttons: item 20 and the force diagram's display mode.
struct Mounting {
    const char *item;
    int mode;
};
constexpr Mounting kMountings[4] = {{"horizontal", 2}, {"horizontalG", 3}, {"vertikal", 1}, {"vertikalG", 4}};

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

QString adapterTable(std::int16_t type)
{
    switch (type) {
    case 1: return QStringLiteral("SENSOR_EALN_Adapter");
    case 15: return QStringLiteral("SENSOR_VA203_Adapter");
    case 20: return QStringLiteral("SENSOR_NA202_Adapter");
    default: return {};
    }
}

} // namespace

OptimisationPage::OptimisationPage(frmView1 &form, QFrame *page) : m_form(form), m_page(page)
{
    tabSensorsBody = new QFrame(page);
    tabSensorsBody->setFrameShape(QFrame::StyledPanel);
    tabSensors = new VbTabStrip(page);
    setControlName(tabSensors, QStringLiteral("tabSensors"));
    tabSensors->setUsesScrollButtons(true);
    tabSensors->setExpanding(false);
    tabSensors->onClick([this] { tabSensors_Click(); });

    fraTabSensors = new QFrame(page);
    fraTabSensors->setObjectName(QStringLiteral("fraTabSensors"));
    for (int t = 1; t <= 20; ++t) {
        picSensor[t] = new QLabel(fraTabSensors);
        setControlName(picSensor[t], QStringLiteral("picSensor"), t);
        picSensor[t]->setAlignment(Qt::AlignCenter);
    }

    fraSensor = frame(QStringLiteral("fraSensor"), QStringLiteral("Kraftaufnehmer"), fraTabSensors);
    lblNennkraft = label(QStringLiteral("lblNennkraft"), QStringLiteral("Nennkraft"), fraSensor);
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
        s->setEnabled(false);
        s->setMin(0);
        s->setMax(10000);
    }
    txtLength->setEnabled(false);
    txtDiameter->setEnabled(false);
    sldLength->onScroll([this] { sldLength_Scroll(); });
    sldDiameter->onScroll([this] { sldDiameter_Scroll(); });
    fraLenDiam->hide();

    fraHV = frame(QStringLiteral("fraHV"), QString(), fraSensor);
    fraHV->setFlat(true);
    lblHorizontal = label(QStringLiteral("lblHorizontal"), QStringLiteral("horizontal"), fraHV);
    lblVertikal = label(QStringLiteral("lblVertikal"), QStringLiteral("vertikal"), fraHV);
    optHV = std::make_unique<VbOptionGroup>();
    for (int i = 0; i < 4; ++i)
        optHV->add(QStringLiteral("optHV"), i, QString(), fraHV);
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
    lblBestNrVal->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LblDTALN = label(QStringLiteral("LblDTALN"), QString(), fraSensor);
    LblDTALN_Ausgabe = label(QStringLiteral("LblDTALN_Ausgabe"), QString(), fraSensor);
    LblDTALN->hide();
    LblDTALN_Ausgabe->hide();
    lblNenn = new VbTextBox(fraSensor);
    setControlName(lblNenn, QStringLiteral("lblNenn"));
    LblNenn2 = label(QStringLiteral("LblNenn2"), QString(), fraSensor);

    fraSonderausf = frame(QStringLiteral("fraSonderausf"), QStringLiteral("Sonderausführungen"), fraTabSensors);
    for (int i = 0; i < 9; ++i) {
        chkSonderausf[i] = new VbCheckBox(QString::fromUtf8(kOptionCaptions[i]), fraSonderausf);
        setControlName(chkSonderausf[i], QStringLiteral("chkSonderausf"), i);
        chkSonderausf[i]->onClick([this, i] { chkSonderausf_Click(i); });
        lblSonderausf[i] = label(QStringLiteral("lblSonderausf"), QStringLiteral("(%1)").arg(kOptionCodes[i]),
                                 fraSonderausf, i);
    }

    fraLagerbock = frame(QStringLiteral("fraLagerbock"), QStringLiteral("Stellung der Lagerböcke"), fraTabSensors);
    optStellung = std::make_unique<VbOptionGroup>();
    optStellung->add(QStringLiteral("optStellung"), 0, QStringLiteral("Keine Lagerböcke"), fraLagerbock);
    for (int i = 1; i <= 4; ++i) {
        optStellung->add(QStringLiteral("optStellung"), i, QString(), fraLagerbock);
        imgStellung[i - 1] = label(QStringLiteral("imgStellung"), QString(), fraLagerbock, i - 1);
    }
    optStellung->button(0)->setValue(true);
    optStellung->onClick([this](int i) { optStellung_Click(i); });
    fraLagerbock->setEnabled(false);

    DynvaneControlOpt1 = createControlSite(QString::fromLatin1(dispid::kDiagramProgId), page);
    DynvaneControlOpt1->widget()->setObjectName(QStringLiteral("DynvaneControlOpt1"));
}

OptimisationPage::~OptimisationPage() = default;

void OptimisationPage::applyLayout(const DesignLayout &l)
{
    m_form.place(tabSensors, TwipRect{l.tabSensors.left, l.tabSensors.top, l.tabSensors.width,
                                      l.metrics().tabInsetTop});
    m_form.place(tabSensorsBody, TwipRect{l.tabSensors.left, l.tabSensors.top + l.metrics().tabInsetTop - 30,
                                          l.tabSensors.width, l.tabSensors.height - l.metrics().tabInsetTop + 30});
    m_form.place(fraTabSensors, l.fraTabSensors);
    fraTabSensors->raise();
    for (int t = 1; t <= 20; ++t)
        m_form.place(picSensor[t], l.picSensor);
    m_form.place(fraSensor, l.fraSensor);
    m_form.place(fraSonderausf, l.fraSonderausf);
    m_form.place(fraLagerbock, l.fraLagerbock);

    m_form.place(lblNennkraft, TwipRect{120, l.cmbNennkraft.top + 30, 1300, 255});
    m_form.place(lblBaugroesse, TwipRect{120, l.cmbBaugroesse.top + 30, 1300, 255});
    m_form.place(lblDurchmesser, TwipRect{120, l.cmbDurchmesser.top + 30, 1300, 255});
    m_form.place(cmbNennkraft, l.cmbNennkraft);
    m_form.place(cmbBaugroesse, l.cmbBaugroesse);
    m_form.place(cmbDurchmesser, l.cmbDurchmesser);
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
    m_form.place(lblBestNrVal, TwipRect{1440, 2190, std::max(0.0, l.fraSensor.width - 1540), 285});
    m_form.place(LblDTALN, TwipRect{120, 1560, 1300, 255});
    m_form.place(LblDTALN_Ausgabe, TwipRect{1440, 1560, 1500, 255});
    m_form.place(lblNenn, TwipRect{9800, 1440, 1000, 285});
    m_form.place(LblNenn2, TwipRect{9800 - 1000 - 280, 1440, 1000, 255});

    for (int i = 0; i < 9; ++i) {
        m_form.place(chkSonderausf[i], TwipRect{120, 240 + i * 245.0, l.fraSonderausf.width - 900, 240});
        m_form.place(lblSonderausf[i], TwipRect{l.fraSonderausf.width - 720, 240 + i * 245.0, 640, 240});
    }
    m_form.place(optStellung->button(0), TwipRect{120, 300, l.fraLagerbock.width - 240, 285});
    for (int i = 1; i <= 4; ++i) {
        m_form.place(optStellung->button(i), TwipRect{120, 300 + i * 440.0, 300, 285});
        m_form.place(imgStellung[i - 1], TwipRect{480, 240 + i * 440.0, l.fraLagerbock.width - 600, 400});
    }
    m_form.place(DynvaneControlOpt1->widget(), l.dynvaneControlOpt1);
}

void OptimisationPage::loadFamilyPictures(const QString &programFolder)
{
    for (int t = 1; t <= 20; ++t) {
        const QString path = sensorTypePictureFile(programFolder, std::int16_t(t));
        QImage img;
        if (!path.isEmpty() && img.load(path, "BMP") && picSensor[t]->width() > 0)
            picSensor[t]->setPixmap(QPixmap::fromImage(
                img.scaled(picSensor[t]->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

void OptimisationPage::BuildSensorTabs()
{
    tabSensors->clear();
    for (const FamilyTab &tab : kFamilyTabs)
        tabSensors->addTab(QString::fromLatin1(tab.caption), QVariant(int(tab.type)));
    // The first tab is selected without a click; the family change sets the page up for it.
    tabSensors_Click();
}

std::int16_t OptimisationPage::selectedType() const
{
    const int tab = tabSensors->selectedTab();
    return tab > 0 ? std::int16_t(tabSensors->tag(tab).toInt()) : std::int16_t(0);
}

void OptimisationPage::SelectSensorTab(std::int16_t type)
{
    if (selectedType() == type && tabSensors->selectedTab() > 0)
        return;
    for (int tab = 1; tab <= tabSensors->tabCount(); ++tab) {
        if (tabSensors->tag(tab).toInt() == type) {
            tabSensors->setSelectedTab(tab);
            return;
        }
    }
}

void OptimisationPage::SelectNominalForce(std::int32_t force, std::int32_t force2)
{
    for (int i = 1; i < cmbNennkraft->listCount(); ++i) {
        if (cmbNennkraft->itemData(i) == force && (force2 == 0 || (i <= 500 && mNennkraft2[i] == force2))) {
            cmbNennkraft->setListIndex(i);
            return;
        }
    }
}

void OptimisationPage::SelectSize(const QString &size)
{
    for (int i = 1; i < cmbBaugroesse->listCount(); ++i) {
        if (cmbBaugroesse->list(i) == size) {
            cmbBaugroesse->setListIndex(i);
            return;
        }
    }
}

void OptimisationPage::SelectAdapter(const QString &text)
{
    for (int i = 0; i < cmbDurchmesser->listCount(); ++i) {
        if (cmbDurchmesser->list(i) == text) {
            cmbDurchmesser->setListIndex(i);
            return;
        }
    }
}

void OptimisationPage::SelectJournalDiameter(std::int32_t diameter)
{
    for (int i = 0; i < cmbDurchmesser->listCount(); ++i) {
        if (cmbDurchmesser->itemData(i) == diameter) {
            cmbDurchmesser->setListIndex(i);
            return;
        }
    }
}

void OptimisationPage::EnableBearingBlocks()
{
    if (fraLagerbock->isEnabled())
        return;
    fraLagerbock->setEnabled(true);
    for (int i = 0; i <= 4; ++i)
        optStellung->button(i)->setEnabled(true);
    optStellung->button(0)->setValue(true);
}

void OptimisationPage::DisableBearingBlocks()
{
    optStellung->button(0)->setValue(true);
    for (int i = 0; i <= 4; ++i)
        optStellung->button(i)->setEnabled(false);
    fraLagerbock->setEnabled(false);
}

void OptimisationPage::OrientationFromFMAngle(int FM)
{
    const std::int16_t type = std::int16_t(ParseNumber(gDoc ? gDoc->GetData(16) : QString()));
    int effAngle = FM;
    if (type == 4 || type == 10 || type == 11) {
        int button;
        if (FM < 60 || FM > 300) {
            button = 0;
            effAngle = 0;
        } else if (FM <= 120) {
            button = 2;
            effAngle = 90;
        } else if (FM < 240) {
            button = 1;
            effAngle = 180;
        } else {
            button = 2;
            effAngle = 270;
        }
        optHV->button(button)->setValue(true);
    }
    DynvaneControlOpt1->setProperty(dispid::diagram::EffAngle, effAngle);
}

void OptimisationPage::optHV_Click(int Index)
{
    if (Index >= 0 && Index < 4) {
        const int FM = m_form.ctrlKraft().property(dispid::input::FMAngle).toInt();
        m_form.SendToView(20, QString::fromLatin1(kMountings[Index].item));
        DynvaneControlOpt1->setProperty(dispid::diagram::mode, kMountings[Index].mode);
        const int effAngle = Index < 2 ? (FM > 270 || FM < 90 ? 0 : 180) : FM;
        DynvaneControlOpt1->setProperty(dispid::diagram::EffAngle, effAngle);
    }
    UpdateOrderNumber();
}

void OptimisationPage::optStellung_Click(int Index)
{
    m_form.SendToView(26, QString::number(Index));
}

void OptimisationPage::chkSonderausf_Click(int Index)
{
    if (m_optionRules)
        return;
    m_optionRules = true;
    auto uncheck = [this](int i) { chkSonderausf[i]->setValue(vbUnchecked); };
    switch (Index) {
    case 1: uncheck(4); uncheck(7); break;
    case 4: uncheck(1); uncheck(7); break;
    case 7: uncheck(1); uncheck(4); break;
    case 6:
    case 8:
        if (chkSonderausf[Index]->value() == vbChecked) {
            chkSonderausf[3]->setEnabled(false);
            chkSonderausf[3]->setValue(vbChecked);
        } else {
            chkSonderausf[3]->setEnabled(true);
            uncheck(3);
        }
        uncheck(Index == 6 ? 8 : 6);
        break;
    default: break;
    }
    m_optionRules = false;
    m_form.SendToView(25, OptionString());
    m_form.SendToView(24, BuildOrderSuffix());
}

QString OptimisationPage::OptionString() const
{
    QString s;
    for (const VbCheckBox *box : chkSonderausf)
        s += box->value() == vbChecked ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

QString OptimisationPage::BuildOrderSuffix()
{
    QString suffix;
    const std::int16_t type = std::int16_t(ParseNumber(gDoc ? gDoc->GetData(16) : QString()));
    const QString item22 = gDoc ? gDoc->GetData(22) : QString();
    if ((type == 1 || type == 15 || type == 20) && !item22.isEmpty()) {
        try {
            auto rs = gDB.GetRecordset(
                QStringLiteral("SELECT VKQ_Kurzzeichen FROM %1 WHERE Groesse = ?").arg(adapterTable(type)),
                {item22});
            if (rs && !rs->AtEOF())
                suffix += QLatin1Char('.') + gDB.GetString(*rs, QStringLiteral("VKQ_Kurzzeichen"));
        } catch (const std::exception &) {
            MsgBox(GetText(501), vbOKOnly, GetText(500));
        }
    } else if (type == 13 && gDoc) {
        suffix += QLatin1Char('.') + gDoc->GetData(15).trimmed() + QLatin1Char('.') + item22.trimmed();
    }
    auto checked = [this](int i) { return chkSonderausf[i]->value() == vbChecked; };
    // Code order differs from box order: Q35 (box 7) before Q42 (box 6); Q27 only when not implied.
    const int order[] = {0, 1, 2, 3, 4, 5, 7, 6, 8};
    for (int i : order) {
        if (!checked(i))
            continue;
        if (i == 3 && (checked(6) || checked(8)))
            continue;
        suffix += QLatin1Char('.') + QLatin1String(kOptionCodes[i]);
    }
    return suffix;
}

// Catalogue choice: the family change, the chained lists, the order number, the default roller weight and
// the sliders are added here.
void OptimisationPage::tabSensors_Click() {}
void OptimisationPage::UpdateOrderNumber() {}
void OptimisationPage::GewDatabase() {}
void OptimisationPage::sldLength_Scroll() {}
void OptimisationPage::sldDiameter_Scroll() {}

} // namespace vantrel
