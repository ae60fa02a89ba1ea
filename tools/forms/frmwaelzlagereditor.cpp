/*
 * Builds the bearing life window in code and connects its controls to a BearingLifeTool, which
 * holds the values and does the calculating. Positions are written in twips and become pixels in
 * the helpers of toolsupport. A click, or a number box losing the focus, goes through run, which
 * calls the tool and then showState to copy its state back into the controls; typing only stores
 * the text in the tool. The flag m_showing keeps the two directions apart: while it is true,
 * changes the window makes itself are not taken for user actions.
 */
#include "tools/forms/frmwaelzlagereditor.h"

#include "core/dbaccess.h"
#include "core/document.h"
#include "platform/translateform.h"
#include "tools/forms/toolpictures.h"
#include "tools/forms/toolsupport.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace vantrel::tools::forms;
using vantrel::platform::setControlName;
using vantrel::platform::VbComboBox;
using vantrel::platform::VbTextBox;
using vantrel::tools::BearingLifeTool;
using vantrel::tools::ChoiceList;

namespace {

// The name prefix of each tab's controls.
const char *const kPrefix[frmWaelzlagerEditor::kTabs + 1] = {"", "DALN", "DALND", "YALN", "TALN", "JALN", "Exp2"};

// Tabs are numbered from 1, so the empty prefix at index 0 is a placeholder. Example: name(2,
// "lblTyp") gives "DALNDlblTyp".
QString name(int tab, const char *control) { return QString::fromLatin1(kPrefix[tab]) + QString::fromLatin1(control); }

// The QRect only carries four twip values to the make functions, which convert them. Do not give
// it to setGeometry directly, which expects pixels.
QRect tw(int left, int top, int width, int height) { return QRect(left, top, width, height); }

} // namespace

frmWaelzlagerEditor::frmWaelzlagerEditor(QWidget *parent) : QDialog(parent)
{
    // Controls set up here raise no handlers: the calculator starts with the opening below.
    m_showing = true;
    setObjectName(QStringLiteral("frmWaelzlagerEditor"));
    setWindowTitle(QString::fromUtf8("Wälzlagertool"));
    makeToolWindow(this, 10140, 7995);
    // Made before the controls, because connectList and connectNumberBox keep pointers into it.
    // The callback tests gDoc at each call, so without a document a value reads as empty text.
    m_tool = std::make_unique<BearingLifeTool>(gDB, [](int id) { return gDoc ? gDoc->GetData(id) : QString(); });

    tabModus = new vantrel::platform::VbTabStrip(this);
    tabModus->setObjectName(QStringLiteral("tabModus"));
    tabModus->setGeometry(twipsRect(this, 120, 120, 9855, 360));
    tabModus->setExpanding(false);
    tabModus->setUsesScrollButtons(false);
    for (const char *caption : {"DALN Lager", "DALN.D Lager", "YALN Lager", "TALN Lager", "JALN Lager", "Experten Modus"})
        tabModus->addTab(QString::fromUtf8(caption));
    // The handler only reports the tab to the tool; the frames are swapped by the showState that
    // run calls afterwards.
    tabModus->onClick([this] { run([this] { m_tool->tabClick(tabModus->selectedTab()); }); });

    static const char *const frameNames[kTabs + 1] = {"", "fraDALN", "fraDALND", "fraYALN", "fraTALN", "fraJALN", "fraExp2"};
    for (int tab = 1; tab <= kTabs; ++tab) {
        fra[tab] = new ClickFrame(this);
        setControlName(fra[tab], QString::fromLatin1(frameNames[tab]));
        // The tab frames all lie on the same rectangle, and showState leaves only the selected one
        // visible.
        fra[tab]->setGeometry(twipsRect(this, 120, 480, 9855, 4575));
        fra[tab]->setFrameShape(QFrame::StyledPanel);
        if (tab == BearingLifeTool::tabExpert)
            buildExpertTab();
        else
            buildTab(tab);
    }

    makeLabel(this, QStringLiteral("lblLebensdauerTitel"), -1, QStringLiteral("Lebensdauer"), tw(240, 5220, 1500, 255));
    lblLebensdauer = makeValueLabel(this, QStringLiteral("lblLebensdauer"), -1, tw(1800, 5160, 5880, 345), false);
    QFont bold = lblLebensdauer->font();
    bold.setBold(true);
    lblLebensdauer->setFont(bold);
    lblInfo = makeValueLabel(this, QStringLiteral("lblInfo"), -1, tw(240, 5640, 7440, 780), false);
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    PrintButton = new QPushButton(QStringLiteral("Drucken"), this);
    setControlName(PrintButton, QStringLiteral("PrintButton"));
    PrintButton->setGeometry(twipsRect(this, 8040, 5640, 1815, 375));
    connect(PrintButton, &QPushButton::clicked, this, &frmWaelzlagerEditor::PrintButton_Click);
    CancelButton = new QPushButton(QStringLiteral("Schliessen"), this);
    setControlName(CancelButton, QStringLiteral("CancelButton"));
    CancelButton->setGeometry(twipsRect(this, 8040, 6045, 1815, 375));
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // No default button: Enter in a list or an option does not print or close.
    PrintButton->setAutoDefault(false);
    CancelButton->setAutoDefault(false);

    const char *const notes[3] = {"Vereinfachte Berechnung der Lagerlebensdauer nach DIN ISO 281.",
                                  "VKQ übernimmt keine Garantie für den berechneten Wert in realen Situationen.",
                                  "Lagerlebensdauergarantie gemäss Lagerhersteller. "};
    for (int i = 0; i < 3; ++i)
        makeLabel(this, QStringLiteral("lblHinweis"), i, QString::fromUtf8(notes[i]), tw(240, 6600 + i * 240, 9600, 240));

    // Opening: captions in the user's language, US unit labels, then the design.
    TranslateForm(this);
    // Runs after TranslateForm, so the US units are the last texts written to these labels.
    if (m_tool->usUnits())
        ShowUsUnitLabels();
    // Handlers may act from here on. Load fills the tool, and showState then replaces the option
    // defaults that were set while building.
    m_showing = false;
    m_tool->Load();
    showState();
}

frmWaelzlagerEditor::~frmWaelzlagerEditor() = default;

// Builds one of the catalogue tabs 1 to 5. Tabs 1 to 3 get a type list and a diameter list, tabs 4
// and 5 a single bearing list; only tabs 1 and 2 offer the choice between ball and roller
// bearings.
void frmWaelzlagerEditor::buildTab(int tab)
{
    QWidget *f = fra[tab];
    const bool pair = tab <= BearingLifeTool::tabYaln;
    if (pair) {
        static const char *const typeCaption[4] = {"", "DALN-Typ", "DALN.D-Typ", "YALN-Typ"};
        makeLabel(f, name(tab, "lblTyp"), -1, QString::fromUtf8(typeCaption[tab]), tw(240, 300, 1500, 255));
    } else {
        makeLabel(f, name(tab, "lblLager"), -1, QString::fromUtf8(tab == 4 ? "TALN Typ" : "JALN Typ"),
                  tw(240, 300, 1500, 255));
    }
    auto *list = new VbComboBox(f);
    list->setGeometry(twipsRect(f, 1800, 240, 2400, 315));
    // Stays null on the tabs with a single list; their cases in the switch do not touch it.
    auto *diameter = pair ? new VbComboBox(f) : nullptr;
    if (diameter)
        diameter->setGeometry(twipsRect(f, 7200, 2160, 2385, 315));
    // Each case stores the widgets in their named members and ties them to their own list in the
    // tool. showState fills the combos through m_lists, so one that is not connected here would
    // stay empty.
    switch (tab) {
    case 1:
        DALNcmbTyp = list;
        DALNcmbDurchmesser = diameter;
        connectList(list, m_tool->DALNcmbTyp);
        connectList(diameter, m_tool->DALNcmbDurchmesser);
        setControlName(list, QStringLiteral("DALNcmbTyp"));
        setControlName(diameter, QStringLiteral("DALNcmbDurchmesser"));
        break;
    case 2:
        DALNDcmbTyp = list;
        DALNDcmbDurchmesser = diameter;
        connectList(list, m_tool->DALNDcmbTyp);
        connectList(diameter, m_tool->DALNDcmbDurchmesser);
        setControlName(list, QStringLiteral("DALNDcmbTyp"));
        setControlName(diameter, QStringLiteral("DALNDcmbDurchmesser"));
        break;
    case 3:
        YALNcmbTyp = list;
        YALNcmbDurchmesser = diameter;
        connectList(list, m_tool->YALNcmbTyp);
        connectList(diameter, m_tool->YALNcmbDurchmesser);
        setControlName(list, QStringLiteral("YALNcmbTyp"));
        setControlName(diameter, QStringLiteral("YALNcmbDurchmesser"));
        break;
    case 4:
        TALNcmbLager = list;
        connectList(list, m_tool->TALNcmbLager);
        setControlName(list, QStringLiteral("TALNcmbLager"));
        break;
    default:
        JALNcmbLager = list;
        connectList(list, m_tool->JALNcmbLager);
        setControlName(list, QStringLiteral("JALNcmbLager"));
        break;
    }

    if (tab <= BearingLifeTool::tabDalnd) {
        QGroupBox *g = makeGroup(f, name(tab, "fraLagertyp"), QStringLiteral("Lagertyp"), tw(240, 660, 3960, 930));
        // A reference, so the buttons go into the member itself, which showState and printoutImage
        // use later.
        vantrel::platform::VbOptionGroup &options = tab == 1 ? DALNoptLagertyp : DALNDoptLagertyp;
        const char *const captions[2] = {"Pendelkugellager", "Pendelrollenlager"};
        for (int i = 0; i < 2; ++i)
            options.add(name(tab, "optLagertyp"), i, QString::fromUtf8(captions[i]), g)
                ->setGeometry(twipsRect(f, 180, 270 + i * 300, 3600, 285));
        options[0]->setChecked(true);
        options.onClick([this, tab](int index) { run([&] { m_tool->lagertypClick(tab, index); }); });
        (tab == 1 ? DALNfraLagertyp : DALNDfraLagertyp) = g;
    }

    makeLabel(f, name(tab, "lblWaelzlagerTyp"), -1, QString::fromUtf8("Wälzlager-Typ"), tw(240, 1770, 1500, 255));
    lblLagerName[tab] = makeValueLabel(f, name(tab, "lblLagerName"), -1, tw(1800, 1710, 2400, 315), false);

    static const char *const loadCaption[6] = {"", "Radiale Lagerbelastung", "Belastung pro Kraftaufnehmer",
                                               "Belastung pro Kraftaufnehmer", "Radiale Lagerbelastung",
                                               "Radiale Lagerbelastung"};
    makeLabel(f, name(tab, "lblBelastung"), -1, QString::fromUtf8(loadCaption[tab]), tw(240, 2250, 2800, 255));
    txtBelastung[tab] = makeTextBox(f, name(tab, "txtBelastung"), -1, tw(3000, 2190, 1200, 315));
    // The label starts with the metric unit and is recorded with its US text for ShowUsUnitLabels.
    m_unitLabels.emplace_back(makeLabel(f, name(tab, "lblEinheitBelastung"), -1, QStringLiteral("N"),
                                        tw(4260, 2250, 600, 255)),
                              QStringLiteral("lb"));
    connectNumberBox(txtBelastung[tab], &m_tool->loadText[tab], [this, tab] { m_tool->loadBoxLostFocus(tab); });

    fraGeschw[tab] = buildSpeedFrame(tab, f, tw(240, 2700, 6720, 1680));

    static const char *const pictureName[6] = {"", "imgAussenDALN", "imgAussenDALND", "imgInnenYALN", "imgTALN", "imgJALN"};
    // At 96 dpi a pixel is 15 twips, so 2385 x 1830 twips are 159 x 122 pixels, the size of the
    // drawn pictures.
    QLabel *picture = makeLabel(f, QString::fromLatin1(pictureName[tab]), -1, QString(), tw(7200, 240, 2385, 1830));
    picture->setPixmap(tab <= 2 ? journalBearingPicture() : tab == 3 ? tubeBearingPicture() : rollerSectionPicture());
    picture->setFrameShape(QFrame::Box);
}

// Builds the tab where the user types the rating, load and exponent instead of choosing a bearing.
// Its load box and speed frame go into the same arrays as those of the other tabs, so showState
// and printoutImage handle them in their common loops.
void frmWaelzlagerEditor::buildExpertTab()
{
    constexpr int tab = BearingLifeTool::tabExpert;
    QWidget *f = fra[tab];
    struct Row { const char *label, *info; int top; } rows[3] = {
        {"CDyn", "(Dynamische Tragfähigkeit)", 300},
        {"FR", "(Radiale Lagerbelastung (= Summe aller Kräfte))", 780},
        {"p", "Exponent (3 für Kugellager, 10/3 für Rollenlager)", 1260},
    };
    static const char *const labelNames[3][2] = {
        {"Exp2lblCDyn", "Exp2lblCDynInfo"}, {"Exp2lblFR", "Exp2lblFRInfo"}, {"Exp2lblP", "Exp2lblPInfo"}};
    for (int i = 0; i < 3; ++i) {
        makeLabel(f, QString::fromLatin1(labelNames[i][0]), -1, QString::fromUtf8(rows[i].label),
                  tw(240, rows[i].top, 1000, 255));
        makeLabel(f, QString::fromLatin1(labelNames[i][1]), -1, QString::fromUtf8(rows[i].info),
                  tw(3000, rows[i].top, 6600, 255));
    }
    Exp2txtCDyn = makeTextBox(f, QStringLiteral("Exp2txtCDyn"), -1, tw(1200, 240, 1200, 315));
    txtBelastung[tab] = makeTextBox(f, QStringLiteral("Exp2txtFR"), -1, tw(1200, 720, 1200, 315));
    Exp2txtValues = makeTextBox(f, QStringLiteral("Exp2txtValues"), 2, tw(1200, 1200, 1200, 315));
    // The two tops are those of the CDyn and FR rows; the exponent has no unit and gets no label.
    for (int top : {300, 780}) {
        m_unitLabels.emplace_back(makeLabel(f, QStringLiteral("Exp2lblEinheitN"), top == 300 ? 0 : 1, QStringLiteral("N"),
                                            tw(2460, top, 500, 255)),
                                  QStringLiteral("lb"));
    }
    connectNumberBox(Exp2txtCDyn, &m_tool->Exp2txtCDyn, [this] { m_tool->ratingBoxLostFocus(); });
    connectNumberBox(txtBelastung[tab], &m_tool->loadText[tab], [this] { m_tool->loadBoxLostFocus(tab); });
    connectNumberBox(Exp2txtValues, &m_tool->Exp2txtValues, [this] { m_tool->exponentBoxLostFocus(); });
    fraGeschw[tab] = buildSpeedFrame(tab, f, tw(240, 1740, 6720, 1680));
    // Fits the gap between option and box: the option ends at 180 + 2640 = 2820, this label runs
    // from 2880 to 3120, and the box starts at 3180.
    makeLabel(fraGeschw[tab], QStringLiteral("Exp2lblN"), -1, QStringLiteral("n"), tw(2880, 330, 240, 255));
}

// Builds the speed group of a tab: the choice between roller speed and web speed, and boxes for
// both and for the roller diameter. Which boxes can be edited is the tool's decision, applied in
// showState.
QGroupBox *frmWaelzlagerEditor::buildSpeedFrame(int tab, QWidget *parent, QRect twips)
{
    QGroupBox *g = makeGroup(parent, name(tab, "fraGeschw"), QStringLiteral("Drehzahl"), twips);
    const char *const captions[2] = {"Drehzahl der Walze", "Bahngeschwindigkeit"};
    for (int i = 0; i < 2; ++i)
        optGeschw[tab].add(name(tab, "optGeschw"), i, QString::fromUtf8(captions[i]), g)
            ->setGeometry(twipsRect(g, 180, 300 + i * 420, 2640, 285));
    optGeschw[tab][0]->setChecked(true);
    optGeschw[tab].onClick([this, tab](int index) { run([&] { m_tool->speedOptionClick(tab, index); }); });
    makeLabel(g, name(tab, "lblWalzendurchmesser"), -1, QStringLiteral("Walzendurchmesser"), tw(450, 1170, 2400, 255));

    // The tabs share one array of 18 boxes, three to a tab. Role 0 is the roller speed, 1 the web
    // speed and 2 the diameter.
    const int first = BearingLifeTool::firstSpeedBox(tab);
    const char *const units[3] = {"1/min", "m/min", "mm"};
    const char *const usUnits[3] = {"rpm", "ft/min", "in"};
    for (int role = 0; role < 3; ++role) {
        const int index = first + role;
        // Rows are 420 twips apart. For role 2 the box starts at 270 + 840 = 1110 and its unit
        // label at 1170, level with the caption for the diameter.
        const int top = 270 + role * 420;
        txtGeschw[index] = makeTextBox(g, QStringLiteral("txtGeschw"), index, tw(3180, top, 1200, 315));
        connectNumberBox(txtGeschw[index], &m_tool->txtGeschw[index], [this, index] { m_tool->speedBoxLostFocus(index); });
        m_unitLabels.emplace_back(makeLabel(g, name(tab, "lblEinheitGeschw"), role, QString::fromLatin1(units[role]),
                                            tw(4440, top + 60, 900, 255)),
                                  QString::fromLatin1(usUnits[role]));
    }
    return g;
}

// The list must belong to m_tool, because its address stays in m_lists and in the handler for as
// long as the window lives.
void frmWaelzlagerEditor::connectList(VbComboBox *combo, ChoiceList &list)
{
    m_lists.emplace_back(combo, &list);
    combo->onClick([this, combo, &list] { run([&] { m_tool->chooseEntry(list, combo->listIndex()); }); });
}

// Ties a box to one text of the tool. Each change stores the raw text, and losing the focus calls
// lostFocus and refreshes the window. Typing causes no refresh, so the text is not rewritten under
// the caret. The pointer must stay valid as long as the box.
void frmWaelzlagerEditor::connectNumberBox(VbTextBox *box, QString *text, std::function<void()> lostFocus)
{
    makeNumberBox(box);
    // Without the test of m_showing, the setText calls in showState would arrive here as if they
    // had been typed.
    box->onChange([this, box, text] {
        if (!m_showing)
            *text = box->text();
    });
    // showState can itself take the focus from a box by disabling it or hiding its frame. run then
    // returns at once, so one refresh does not start another.
    box->onLostFocus([this, lostFocus] { run(lostFocus); });
}

// Changes the label texts only and converts no numbers. The metric texts are not kept, so this
// cannot be undone in the same window.
void frmWaelzlagerEditor::ShowUsUnitLabels()
{
    for (const auto &[label, us] : m_unitLabels)
        label->setText(us);
}

// Copies the whole state rather than single changes, so a handler need not know what its call to
// the tool altered.
void frmWaelzlagerEditor::showState()
{
    const BearingLifeTool &t = *m_tool;
    m_showing = true;
    tabModus->setSelectedTab(t.selectedTab);
    for (int tab = 1; tab <= kTabs; ++tab) {
        const bool shown = tab == t.selectedTab;
        fra[tab]->setVisible(shown);
        fra[tab]->setEnabled(shown);
        txtBelastung[tab]->setText(t.loadText[tab]);
        // The stored option is used as an index into the group, so it must be 0 or 1.
        optGeschw[tab][t.speedOption[tab]]->setChecked(true);
        // lblLagerName ends at index 5; the expert tab, number 6, would lie outside it.
        if (tab < kTabs)
            lblLagerName[tab]->setText(t.bearingName[tab]);
    }
    DALNoptLagertyp[t.lagertypOption[1]]->setChecked(true);
    DALNDoptLagertyp[t.lagertypOption[2]]->setChecked(true);
    for (int i = 0; i < int(txtGeschw.size()); ++i) {
        txtGeschw[i]->setText(t.txtGeschw[i]);
        txtGeschw[i]->setEnabled(t.speedBoxEnabled[i]);
        // A box with the focus keeps its highlight. Enabling or disabling comes first, because a
        // box disabled while focused loses the focus and can then take the window colour here.
        if (!txtGeschw[i]->hasFocus())
            setBoxBackground(txtGeschw[i], t.speedBoxEnabled[i] ? QColor(Qt::white) : palette().color(QPalette::Window));
    }
    Exp2txtCDyn->setText(t.Exp2txtCDyn);
    Exp2txtValues->setText(t.Exp2txtValues);
    for (const auto &[combo, list] : m_lists) {
        // The entries on show are collected for comparison, so a combo is refilled only when the
        // tool's list differs.
        QStringList shown;
        for (int i = 0; i < combo->listCount(); ++i)
            shown << combo->list(i);
        if (shown != list->entries) {
            combo->clear();
            for (const QString &entry : list->entries)
                combo->addItem(entry);
        }
        // Set even when the entries are unchanged: the selection can change alone, and clear drops
        // it.
        combo->setListIndex(list->listIndex);
    }
    lblLebensdauer->setText(t.lblLebensdauer);
    lblInfo->setText(t.lblInfo);
    // The colour is set at each refresh, black included, so an earlier red message does not colour
    // the next text.
    QPalette p = lblInfo->palette();
    p.setColor(QPalette::WindowText, t.infoRed ? QColor(255, 0, 0) : QColor(Qt::black));
    lblInfo->setPalette(p);
    m_showing = false;
}

// Grabs the live window, so the picture shows the selected tab with its present contents.
QImage frmWaelzlagerEditor::printoutImage()
{
    std::vector<QWidget *> white{this};
    for (int tab = 1; tab <= kTabs; ++tab) {
        white.push_back(fra[tab]);
        white.push_back(fraGeschw[tab]);
        for (int i : optGeschw[tab].indices())
            white.push_back(optGeschw[tab][i]);
    }
    white.push_back(DALNfraLagertyp);
    white.push_back(DALNDfraLagertyp);
    for (int i = 0; i < 2; ++i) {
        white.push_back(DALNoptLagertyp[i]);
        white.push_back(DALNDoptLagertyp[i]);
    }
    const std::vector<SavedBackground> saved = paintWhite(white);
    PrintButton->hide();
    CancelButton->hide();
    // Must lie between hiding the buttons and restoring the palettes, or the picture would show
    // buttons or screen colours.
    const QImage image = grab().toImage();
    restoreBackgrounds(saved);
    PrintButton->show();
    CancelButton->show();
    return image;
}

// The result can be dropped, because printWindowImage reports a failure to the user itself.
void frmWaelzlagerEditor::PrintButton_Click() { printWindowImage(printoutImage(), windowTitle()); }

void frmWaelzlagerEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centres at the first show only, so a window that was moved keeps its place when hidden and
    // shown again.
    if (!m_centred) {
        m_centred = true;
        centreOnScreen(this);
    }
}
