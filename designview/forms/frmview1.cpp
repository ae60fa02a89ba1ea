/*
 * Builds the four-page design window, keeps its layout, and carries values between its boxes and
 * the attached view. An entry travels from a box's handler through SendToView to the view's
 * ReceiveDataFromForm; values from the document come back by item id through UpdateData. The
 * fourth page is delegated to m_opt, and the force-input control and the force diagram are driven
 * through property ids. Positions are computed in twips by m_layout and turned into pixels at one
 * place. Init has to load the window before it attaches the view, and m_unloading then silences
 * the handlers while the widgets go.
 */
#include "designview/forms/frmview1.h"

#include "core/appinfo.h"
#include "core/dbaccess.h"
#include "core/document.h"
#include "core/filehelpers.h"
#include "core/formsupport.h"
#include "platform/mainwindow.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/texts.h"
#include "designview/cataloguelists.h"
#include "designview/designpictures.h"
#include "designview/dispids.h"
#include "designview/forcesentry.h"
#include "designview/forms/controlsite.h"
#include "designview/forms/optimisationpage.h"
#include "platform/help.h"
#include "platform/keys.h"
#include "platform/picturebox.h"
#include "platform/printers.h"
#include "platform/twips.h"
#include "platform/vbwidgets.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>

#include <cmath>

using namespace vantrel;
using namespace vantrel::platform;

namespace vantrel {

// A shape picture of the sensor-shape page: a picture box that reports clicks and double clicks.
class ShapePicture : public VbPictureBox {
public:
    // The form pointer is not owned. The picture is a child of the form or of one of its frames,
    // so the form outlives it.
    ShapePicture(int index, frmView1 *form, QWidget *parent) : VbPictureBox(parent), m_index(index), m_form(form)
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Selection happens on the press, not on the release. Qt delivers a press before a double
    // click, so a double click selects the shape here first and then once more through
    // PicSelSensor_DblClick; PicSelSensor_Click therefore has to tolerate the same index twice.
    void mousePressEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton)
            m_form->PicSelSensor_Click(m_index);
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override
    {
        if (e->button() == Qt::LeftButton)
            m_form->PicSelSensor_DblClick(m_index);
    }

private:
    // Position in PicSelSensor, 0 to 19; the same number selects the label, the layout rectangle
    // and the bitmap of the shape.
    int m_index;
    frmView1 *m_form;
};

// The flag stays up for the lifetime of the guard object, so it is lowered on every way out of the
// scope, an early return or an exception included. It is a plain global and not a counter.
SuppressChangedGuard::SuppressChangedGuard() { gSuppressChanged = true; }
SuppressChangedGuard::~SuppressChangedGuard() { gSuppressChanged = false; }

} // namespace vantrel

namespace {

// All three bytes are equal, so the value reads the same in BGR and in RGB order.
constexpr std::uint32_t kGrey = 0x808080;
// Red sits in the lowest byte, the reverse of the usual RGB notation: 0xFF8000 gives red 0, green
// 128 and blue 255.
QColor fromBgr(std::uint32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// Inverse of fromBgr; the alpha part is dropped. A colour with red 1, green 2 and blue 3 becomes
// 0x030201.
std::uint32_t toBgr(const QColor &c) { return std::uint32_t(c.red()) | c.green() << 8 | c.blue() << 16; }

// The index is given for labels that form a control array, such as lbl_N; single labels leave it
// at -1. The parent widget owns the label.
QLabel *newLabel(const QString &name, const QString &caption, QWidget *parent, int index = -1)
{
    auto *l = new QLabel(caption, parent);
    setControlName(l, name, index);
    return l;
}

VbTextBox *newTextBox(const QString &name, QWidget *parent)
{
    auto *t = new VbTextBox(parent);
    setControlName(t, name);
    return t;
}

QPushButton *newNavButton(const QString &name, int index, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    setControlName(b, name, index);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(9.75);
    f.setBold(true);
    b->setFont(f);
    return b;
}

// The design window behind the view's handle. The main window may delete the window with itself; the
// handle then has nothing left to do.
class DesignWindowHandle : public IDesignWindow {
public:
    // Takes over the window: unless its parent has already deleted it, the window is deleted
    // together with this handle.
    explicit DesignWindowHandle(frmView1 *w) : m_w(w) {}
    // The pointer is null when the main window went first, and deleting null does nothing, so the
    // window is never deleted twice.
    ~DesignWindowHandle() override { delete m_w.data(); }
    void Init(CView *view) override { if (m_w) m_w->Init(view); }
    void UpdateData(std::int32_t lID, const QString &data) override { if (m_w) m_w->UpdateData(lID, data); }
    void UpdateDoc() override { if (m_w) m_w->UpdateDoc(); }
    void DisconnectFromViewObj() override { if (m_w) m_w->DisconnectFromViewObj(); }
    void SetHeight(int twips) override { if (m_w) m_w->SetHeight(twips); }
    void SetWidth(int twips) override { if (m_w) m_w->SetWidth(twips); }
    void SetSize(int w, int h) override { if (m_w) m_w->SetSize(w, h); }
    void SetLeft(int twips) override { if (m_w) m_w->SetLeft(twips); }
    void SetTop(int twips) override { if (m_w) m_w->SetTop(twips); }
    void Show() override { if (m_w) m_w->Show(); }
    void Unload() override { if (m_w) m_w->Unload(); }
    void TranslateForm() override { if (m_w) m_w->TranslateForm(); }
    // With the window gone the answer is 1, the number of the first tab, so callers still get a
    // valid one-based tab number.
    std::int16_t tabMainSelectedIndex() const override { return m_w ? m_w->tabMainSelectedIndex() : 1; }
    void tabMainSelect(std::int16_t i) override { if (m_w) m_w->tabMainSelect(i); }
    void SetCtrlKraftUnitName(const QString &u) override { if (m_w) m_w->SetCtrlKraftUnitName(u); }
    void SetDynvaneControlOpt1UnitName(const QString &u) override
    {
        if (m_w)
            m_w->SetDynvaneControlOpt1UnitName(u);
    }
    void SetUnitLabelCaptions(UnitLabels l, const QString &c) override { if (m_w) m_w->SetUnitLabelCaptions(l, c); }
    void SetUnitLabelVisible(UnitLabels l, int i, bool v) override { if (m_w) m_w->SetUnitLabelVisible(l, i, v); }
    void SetOptWalzengewichtVisible(int i, bool v) override { if (m_w) m_w->SetOptWalzengewichtVisible(i, v); }
    void SetTxtWGewichtKraftVisible(bool v) override { if (m_w) m_w->SetTxtWGewichtKraftVisible(v); }

private:
    // A QPointer turns null by itself when the window is destroyed; every forwarding method above
    // relies on that for its test.
    QPointer<frmView1> m_w;
};

} // namespace

// ---------------------------------------------------------------------------------------------------------
// Construction

frmView1::frmView1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmView1"));
    setAutoFillBackground(true);
    // Laid out and fitted by Form_Resize, which its resize event calls, also when it first shows.
    setProperty(kFitsWhenShownProperty, true);
    // A child of the main window without border; the view sizes it to the main window's inner area.
    resize(twipsToPixels(DesignLayout::kDesignWidth), twipsToPixels(DesignLayout::kDesignHeight));

    tabMainBody = new QFrame(this);
    tabMainBody->setFrameShape(QFrame::StyledPanel);
    tabMain = new VbTabStrip(this);
    setControlName(tabMain, QStringLiteral("tabMain"));
    tabMain->setExpanding(false);
    for (const char *caption : {"Kundendaten", "Kräfte", "Anwendung/Bauform", "Optimierung"})
        tabMain->addTab(QString::fromUtf8(caption));
    tabMain->onClick([this] { tabMain_Click(); });

    // Each page is a frame of its own, and only the first is visible at the start. Tabs count from
    // 1 while these frames count from 0, so tab 3 shows fraTabCont[2].
    for (int i = 0; i < 4; ++i) {
        fraTabCont[i] = new QFrame(this);
        setControlName(fraTabCont[i], QStringLiteral("fraTabCont"), i);
        // A page's captions are fitted when it shows (tabMain_Click lays it out and fits it).
        fraTabCont[i]->setProperty(kFitsWhenShownProperty, true);
        fraTabCont[i]->setVisible(i == 0);
    }
    buildPage1();
    buildPage2();
    buildPage3();
    // Built after page 2, whose handlers use m_opt. They capture this rather than m_opt and read
    // the member only when an event arrives, so none of them may fire during construction.
    m_opt = std::make_unique<OptimisationPage>(*this, fraTabCont[3]);
    buildNavigation();
    // Needs the finished tab strip, because the height of the strip is taken from its size hint.
    updateTabMetrics();
    // Application-wide signal: it reports focus changes of other windows as well, so focusMoved
    // has to compare the widgets itself.
    connect(qApp, &QApplication::focusChanged, this, &frmView1::focusMoved);
}

void frmView1::focusMoved(QWidget *old, QWidget *now)
{
    if (m_unloading)
        return;
    // Only boxes registered by connectTextBox are coloured and selected here. The way back to the
    // normal colour is in the lost-focus handler that connectTextBox installs.
    for (VbTextBox *box : m_entryBoxes) {
        if (now == box) {
            setBoxColour(box, kFocusColour);
            box->selectAll();
        }
    }
    // The force-input control loses the focus when it moves from inside it to another control.
    QWidget *ctl = m_ctrlKraft ? m_ctrlKraft->widget() : nullptr;
    if (!ctl || !old)
        return;
    // The control is made of inner widgets, so a move between two of them is no loss of focus. A
    // null target, as when the application loses the focus, counts as outside and therefore as
    // leaving.
    const bool wasInside = old == ctl || ctl->isAncestorOf(old);
    const bool nowInside = now && (now == ctl || ctl->isAncestorOf(now));
    if (wasInside && !nowInside)
        ctrlKraftFocusLost();
}

// The signal must be cut before the widgets go: deleting a child that has the focus makes the
// application report a focus change, which would reach focusMoved on a half-destroyed window. The
// flag and the cleared view silence handlers that the children may still raise.
frmView1::~frmView1()
{
    disconnect(qApp, nullptr, this, nullptr);
    m_unloading = true;
    AttachedView = nullptr;
}

std::unique_ptr<IDesignWindow> frmView1::create(QWidget *parent)
{
    return std::make_unique<DesignWindowHandle>(new frmView1(parent));
}

void frmView1::buildPage1()
{
    QFrame *p = fraTabCont[0];
    lblKunde = newLabel(QStringLiteral("lblKunde"), QStringLiteral("Kunde:"), p);
    lblSachbearbeiter = newLabel(QStringLiteral("lblSachbearbeiter"), QStringLiteral("Sachbearbeiter:"), p);
    lblProjekt = newLabel(QStringLiteral("lblProjekt"), QStringLiteral("Projekt:"), p);
    lblDate = newLabel(QStringLiteral("lblDate"), QStringLiteral("Datum:"), p);
    txtKunde = newTextBox(QStringLiteral("txtKunde"), p);
    txtSachbearbeiter = newTextBox(QStringLiteral("txtSachbearbeiter"), p);
    txtProjekt = newTextBox(QStringLiteral("txtProjekt"), p);
    CreatingDate = new QLabel(p);
    CreatingDate->setObjectName(QStringLiteral("CreatingDate"));
    CreatingDate->setFrameShape(QFrame::Panel);
    CreatingDate->setFrameShadow(QFrame::Sunken);
    picStart = new VbPictureBox(p);
    picStart->setObjectName(QStringLiteral("picStart"));
    connectTextBox(txtKunde, DocItem::Kunde, false);
    connectTextBox(txtSachbearbeiter, DocItem::Sachbearbeiter, false);
    connectTextBox(txtProjekt, DocItem::Projekt, false);

    // The language buttons stand on the window, in front of page 1 only; neither is selected at first.
    English = new VbOptionButton(QStringLiteral("English"), this);
    setControlName(English, QStringLiteral("English"));
    Deutsch = new VbOptionButton(QStringLiteral("Deutsch"), this);
    setControlName(Deutsch, QStringLiteral("Deutsch"));
    // The arguments are the language ids stored in gLanguage: 1 for German, 2 for English.
    English->onClick([this] { languageClick(2); });
    Deutsch->onClick([this] { languageClick(1); });
}

void frmView1::buildPage2()
{
    QFrame *p = fraTabCont[1];
    const char *tensionCaptions[2] = {"Max. Materialzug", "Min. Materialzug (optional)"};
    optBahnzug = std::make_unique<VbOptionGroup>();
    optBahnzugMin = std::make_unique<VbOptionGroup>();
    // Index 0 is the maximum and 1 the minimum web tension, in the group boxes as well as in every
    // label array filled here. Within each group, button 0 stands for the total force and button 1
    // for force per width.
    for (int f = 0; f < 2; ++f) {
        fraBahnzug[f] = new QGroupBox(QString::fromUtf8(tensionCaptions[f]), p);
        setControlName(fraBahnzug[f], QStringLiteral("fraBahnzug"), f);
        QGroupBox *g = fraBahnzug[f];
        VbOptionGroup &group = f == 0 ? *optBahnzug : *optBahnzugMin;
        const QString optName = f == 0 ? QStringLiteral("optBahnzug") : QStringLiteral("optBahnzugMin");
        group.add(optName, 0, QStringLiteral("FB  ="), g);
        group.add(optName, 1, QStringLiteral("Zug/Breite ="), g);
        lbl_N[f] = newLabel(QStringLiteral("lbl_N"), QStringLiteral("N"), g, f);
        lbl_NproMM[f] = newLabel(QStringLiteral("lbl_NproMM"), QStringLiteral("N/mm"), g, f);
        lbl_MM[f] = newLabel(QStringLiteral("lbl_MM"), QStringLiteral("mm"), g, f);
        lblBahnbreite[f] = newLabel(QStringLiteral("lblBahnbreite"), QStringLiteral("Bahnbreite ="), g, f);
    }
    txtBahnzug = newTextBox(QStringLiteral("txtBahnzug"), fraBahnzug[0]);
    txtBahnzugMM = newTextBox(QStringLiteral("txtBahnzugMM"), fraBahnzug[0]);
    txtBahnbreite = newTextBox(QStringLiteral("txtBahnbreite"), fraBahnzug[0]);
    txtBahnzugMin = newTextBox(QStringLiteral("txtBahnzugMin"), fraBahnzug[1]);
    txtBahnzugMMmin = newTextBox(QStringLiteral("txtBahnzugMMmin"), fraBahnzug[1]);
    txtBahnbreiteMin = newTextBox(QStringLiteral("txtBahnbreiteMin"), fraBahnzug[1]);

    fraWalzengewicht = new QGroupBox(QStringLiteral("Walzengewicht"), p);
    setControlName(fraWalzengewicht, QStringLiteral("fraWalzengewicht"));
    optWalzengewicht = std::make_unique<VbOptionGroup>();
    // Button 0 selects entry by mass and button 1 entry by force; optWalzengewicht_Click depends
    // on this order.
    optWalzengewicht->add(QStringLiteral("optWalzengewicht"), 0, QStringLiteral("m ="), fraWalzengewicht);
    optWalzengewicht->add(QStringLiteral("optWalzengewicht"), 1, QStringLiteral("FG ="), fraWalzengewicht);
    txtWGewichtMasse = newTextBox(QStringLiteral("txtWGewichtMasse"), fraWalzengewicht);
    txtWGewichtKraft = newTextBox(QStringLiteral("txtWGewichtKraft"), fraWalzengewicht);
    lbl_KG[0] = newLabel(QStringLiteral("lbl_KG"), QStringLiteral("kg"), fraWalzengewicht, 0);
    // Third element of the array whose first two belong to the tension groups, so a caption change
    // for newton reaches the roller weight as well.
    lbl_N[2] = newLabel(QStringLiteral("lbl_N"), QStringLiteral("N"), fraWalzengewicht, 2);

    // The start texts are set before any change handler is attached. The handlers use m_ctrlKraft
    // and m_opt, which do not exist yet at this point.
    for (VbTextBox *t : {txtBahnzug, txtBahnzugMM, txtBahnbreite, txtBahnzugMin, txtBahnzugMMmin, txtBahnbreiteMin,
                         txtWGewichtMasse, txtWGewichtKraft})
        t->setText(QStringLiteral("0"));
    for (VbOptionGroup *g : {optBahnzug.get(), optBahnzugMin.get(), optWalzengewicht.get()})
        g->button(0)->setValue(true);

    // These three boxes have change handlers of their own because their values also go to the
    // force diagram, and the two tensions to the force-input control too.
    txtBahnzug->onChange([this] { txtBahnzug_Change(); });
    txtBahnzugMin->onChange([this] { txtBahnzugMin_Change(); });
    txtWGewichtKraft->onChange([this] { txtWGewichtKraft_Change(); });
    connectTextBox(txtBahnzug, DocItem::Bahnzug_Max, true);
    connectTextBox(txtBahnzugMM, DocItem::BahnzugProMM_Max, true);
    connectTextBox(txtBahnbreite, DocItem::BahnzugBahnbreite_Max, true);
    connectTextBox(txtBahnzugMin, DocItem::Bahnzug_Min, true);
    connectTextBox(txtBahnzugMMmin, DocItem::BahnzugProMM_Min, true);
    connectTextBox(txtBahnbreiteMin, DocItem::BahnzugBahnbreite_Min, true);
    connectTextBox(txtWGewichtMasse, DocItem::WalzenGMasse, true);
    connectTextBox(txtWGewichtKraft, DocItem::WalzenGKraft, true);
    optBahnzug->onClick([this](int i) { optBahnzug_Click(i); });
    optBahnzugMin->onClick([this](int i) { optBahnzugMin_Click(i); });
    optWalzengewicht->onClick([this](int i) { optWalzengewicht_Click(i); });

    // The control is reached only through property and event ids, so its widget is needed just for
    // placing, naming and the focus test.
    m_ctrlKraft = createControlSite(QString::fromLatin1(dispid::kInputProgId), p);
    m_ctrlKraft->widget()->setObjectName(QStringLiteral("ctrlKraft"));
    // The angle is sent to the view and then read back, so the diagram shows the value the view
    // holds and not necessarily the one the control reported. An event without arguments is
    // ignored.
    m_ctrlKraft->connectEvent(dispid::input::FBAngle1Changed, [this](const QVariantList &a) {
        if (m_unloading || a.isEmpty())
            return;
        SendToView(DocItem::Winkel1, FormatNumber(a[0].toFloat()));
        const QString back = AttachedView ? AttachedView->GetData(DocItem::Winkel1) : QString();
        m_opt->DynvaneControlOpt1->setProperty(dispid::diagram::Angle1, toLong(ParseNumber(back)));
    });
    // Same round trip as for the first angle: send, read back, hand the result to the diagram.
    m_ctrlKraft->connectEvent(dispid::input::FBAngle2Changed, [this](const QVariantList &a) {
        if (m_unloading || a.isEmpty())
            return;
        SendToView(DocItem::Winkel2, FormatNumber(a[0].toFloat()));
        const QString back = AttachedView ? AttachedView->GetData(DocItem::Winkel2) : QString();
        m_opt->DynvaneControlOpt1->setProperty(dispid::diagram::Angle2, toLong(ParseNumber(back)));
    });
    m_ctrlKraft->connectEvent(dispid::input::RatioFMFBChanged, [this](const QVariantList &a) {
        if (!m_unloading && !a.isEmpty())
            SendToView(DocItem::RatioFMFB, FormatNumber(a[0].toFloat()));
    });
    // The event's arguments are not used; the current angle is read from the control's property
    // instead. The orientation is not derived here but when the focus leaves the control.
    m_ctrlKraft->connectEvent(dispid::input::FMAngleChanged, [this](const QVariantList &) {
        if (!m_unloading)
            SendToView(DocItem::Winkel_FM, FormatNumber(m_ctrlKraft->property(dispid::input::FMAngle).toFloat()));
    });
}

void frmView1::buildPage3()
{
    QFrame *p = fraTabCont[2];
    fraDescription = new QGroupBox(QStringLiteral("Beschreibung"), p);
    setControlName(fraDescription, QStringLiteral("fraDescription"));
    txtDescription = new QPlainTextEdit(fraDescription);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    txtDescription->setFont(f);
    fraBauformen = new QGroupBox(QStringLiteral("Bauformen"), p);
    setControlName(fraBauformen, QStringLiteral("fraBauformen"));
    // The order is fixed: the index of a name is also the index of its picture, its layout
    // rectangles and its bitmap file, and PictureOfSensorType and SensorTypeOfPicture translate
    // between it and the sensor type. Reordering the names alone would mislabel the shapes.
    const char *names[20] = {"DALN",    "DALN.D",      "BALN", "HALN",  "WALN",    "EALN",  "YALN",
                             "TALN100", "TALN400-600", "TALN800", "TALN900", "TALN900mini", "JALN", "V203",
                             "VA203",   "VR208",       "VZ205",   "TALN300", "N202",   "NA202"};
    for (int i = 0; i < 20; ++i) {
        // Other methods here treat indexes 13 to 19 as the pictures on the window without asking
        // the grid, so the grid's onWindow flags have to agree with that range.
        const bool onWindow = shapeGrid()[i].onWindow;
        // A picture on the window is no child of the page frame and does not vanish with it;
        // tabMain_Click shows and hides it. Its label is a child of the picture, so that label's
        // rectangle is relative to the picture.
        PicSelSensor[i] = new ShapePicture(i, this, onWindow ? static_cast<QWidget *>(this) : fraBauformen);
        setControlName(PicSelSensor[i], QStringLiteral("PicSelSensor"), i);
        LblBauform[i] = newLabel(QStringLiteral("LblBauform"), QString::fromLatin1(names[i]),
                                 onWindow ? static_cast<QWidget *>(PicSelSensor[i]) : fraBauformen, i);
        LblBauform[i]->setAlignment(Qt::AlignCenter);
        if (onWindow) {
            // The label lies on top of its picture; letting the mouse through makes a click on the
            // caption select the shape too.
            LblBauform[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
            LblBauform[i]->setAutoFillBackground(true);
            QPalette pal = LblBauform[i]->palette();
            pal.setColor(QPalette::Window, palette().color(QPalette::Button));
            LblBauform[i]->setPalette(pal);
            PicSelSensor[i]->hide();
        } else {
            // The grey is prepared but not painted. PicSelSensor_Click highlights these labels by
            // switching the background filling on.
            QPalette pal = LblBauform[i]->palette();
            pal.setColor(QPalette::Window, fromBgr(kGrey));
            LblBauform[i]->setPalette(pal);
            LblBauform[i]->setAutoFillBackground(false);
        }
    }
}

void frmView1::buildNavigation()
{
    // Button i sits on page frame i, so its handler can work out the next tab from the index
    // alone.
    for (int i = 0; i < 4; ++i) {
        cmdNext[i] = newNavButton(QStringLiteral("cmdNext"), i, QStringLiteral("weiter"), fraTabCont[i]);
        connect(cmdNext[i], &QPushButton::clicked, this, [this, i] { cmdNext_Click(i); });
    }
    // There are only three, since the first page has nothing before it: button i sits on frame i +
    // 1, so button 0 is on the second page.
    for (int i = 0; i < 3; ++i) {
        cmdPrev[i] = newNavButton(QStringLiteral("cmdPrev"), i, QStringLiteral("zurück"), fraTabCont[i + 1]);
        connect(cmdPrev[i], &QPushButton::clicked, this, [this, i] { cmdPrev_Click(i); });
    }
    cmdHelp3 = newNavButton(QStringLiteral("cmdHelp"), 3, QStringLiteral("Hilfe"), fraTabCont[3]);
    connect(cmdHelp3, &QPushButton::clicked, this, [this] { cmdHelp_Click(3); });
    // The drawing is offered only once the order number is complete.
    cmdNext[3]->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------------------
// Public operations

void frmView1::DisconnectFromViewObj() { AttachedView = nullptr; }

// Entry point for values coming from the document. Unknown ids are ignored, and nothing is touched
// once the window is unloading.
void frmView1::UpdateData(std::int32_t lID, const QString &data)
{
    if (m_unloading)
        return;
    // The same text is read in two ways, by ParseNumber and as a plain number with a decimal
    // point. Only the measuring direction uses the second reading.
    const double number = ParseNumber(data);
    // The leading number with "." as decimal sign.
    const double value = PlainNumber(data);
    OptimisationPage &o = *m_opt;
    switch (lID) {
    case DocItem::Kunde: txtKunde->setText(data); break;
    case DocItem::Sachbearbeiter: txtSachbearbeiter->setText(data); break;
    case DocItem::Projekt: txtProjekt->setText(data); break;
    // Goes through the setter instead of writing the box directly, so the fallback text and the
    // warning about the two limits are brought up to date as well.
    case DocItem::Bahnzug_Max: SetMaxWebTension(toSingle(number)); break;
    case DocItem::BahnzugProMM_Max: txtBahnzugMM->setText(RegionalNumberText(number)); break;
    case DocItem::BahnzugBahnbreite_Max: txtBahnbreite->setText(RegionalNumberText(number)); break;
    case DocItem::Bahnzug_Min: SetMinWebTension(toSingle(number)); break;
    case DocItem::BahnzugProMM_Min: txtBahnzugMMmin->setText(RegionalNumberText(number)); break;
    case DocItem::BahnzugBahnbreite_Min: txtBahnbreiteMin->setText(RegionalNumberText(number)); break;
    case DocItem::Winkel1: m_ctrlKraft->setProperty(dispid::input::Angle1, toLong(number)); break;
    case DocItem::Winkel2: m_ctrlKraft->setProperty(dispid::input::Angle2, toLong(number)); break;
    case DocItem::WalzenGMasse: txtWGewichtMasse->setText(RegionalNumberText(number)); break;
    case DocItem::WalzenGKraft:
        txtWGewichtKraft->setText(RegionalNumberText(number));
        // Remembered as the text singleOfBox returns to when a later entry cannot be read.
        m_lastSingleText[DocItem::WalzenGKraft] = txtWGewichtKraft->text();
        break;
    // These items belong to the fourth page, which updates its own lists and captions.
    case DocItem::Length:
    case DocItem::Sensortyp:
    case DocItem::Baugroesse:
    case DocItem::Nennkraft:
    case DocItem::Nennkraft2:
    case DocItem::HorVerMessrichtung:
    case DocItem::Durchmesser:
    case DocItem::BestNrBasis:
    case DocItem::BestNrOptionen:
    case DocItem::Optionen:
    case DocItem::Lagerboecke: o.UpdateData(lID, data); break;
    // Rounded down rather than to the nearest degree: 44.9 becomes 44 and -0.5 becomes -1.
    case DocItem::Messrichtung: o.DynvaneControlOpt1->setProperty(dispid::diagram::EffAngle, int(toLong(std::floor(value)))); break;
    case DocItem::Datum: CreatingDate->setText(FormatIsoDate(data)); break;
    default: break;
    }
}

void frmView1::ResizeAndPositionTabFrame()
{
    m_layout.resizeAndPositionTabFrame(mCurrentPage);
    place(fraTabCont[mCurrentPage], m_layout.fraTabCont[mCurrentPage]);
}

void frmView1::GewDatabase() { m_opt->GewDatabase(); }

// May be called again for another view; the load runs only the first time. The view is attached
// before tabMain_Click, so what the page sends on being shown already reaches it.
void frmView1::Init(CView *view)
{
    // The window loads before it knows its view, so what the load sets up (the first family's lists) is not
    // stored in the document.
    if (!m_loaded)
        Form_Load();
    AttachedView = view;
    CreatingDate->setText(FormatIsoDate(gDoc ? gDoc->GetData(DocItem::Datum) : QString()));
    // The handlers are called directly to bring the enabled state and colours of the boxes in line
    // with button 0, which buildPage2 selected before any click handler existed.
    optBahnzug_Click(0);
    optBahnzugMin_Click(0);
    optWalzengewicht_Click(0);
    m_opt->optStellung_Click(0);
    tabMain_Click();
    // The orientation on the fourth page follows the angle the force-input control holds at this
    // moment; afterwards it is renewed each time the focus leaves that control.
    OrientationFromFMAngle();
}

void frmView1::UpdateDoc()
{
    sendTab(this);
    m_opt->chkSonderausf_Click(-1);
}

// The main window's drawing, export and gain commands follow the page's "weiter" button; printing also needs
// an installed printer.
void frmView1::EnableDrawing()
{
    cmdNext[3]->setEnabled(true);
    if (vantrel::platform::IMainWindow *main = vantrel::platform::mainWindow())
        main->EnableDrawingCommands(hasPrinters());
}

void frmView1::DisableDrawing()
{
    cmdNext[3]->setEnabled(false);
    if (vantrel::platform::IMainWindow *main = vantrel::platform::mainWindow())
        main->DisableDrawingCommands();
}

// The other dimension is kept. While the window is visible each size change causes a full layout
// through resizeEvent, so SetSize does in one pass what SetHeight and SetWidth do in two.
void frmView1::SetHeight(int twips) { resize(width(), twipsToPixels(this, twips)); }
void frmView1::SetWidth(int twips) { resize(twipsToPixels(this, twips), height()); }
void frmView1::SetSize(int w, int h) { resize(twipsToPixels(this, w), twipsToPixels(this, h)); }
void frmView1::SetLeft(int twips) { move(twipsToPixels(this, twips), y()); }
void frmView1::SetTop(int twips) { move(x(), twipsToPixels(this, twips)); }
void frmView1::Show() { show(); }

void frmView1::Unload()
{
    // From here on no handler reaches the view, whatever the widgets still raise while they go.
    m_unloading = true;
    AttachedView = nullptr;
    // Hides without deleting; the object goes with its handle or its parent. Hiding may take the
    // focus from a box, and the flag set above makes the lost-focus handler return at once.
    hide();
}

void frmView1::TranslateForm() { ::TranslateForm(this); }

std::int16_t frmView1::tabMainSelectedIndex() const { return std::int16_t(tabMain->selectedTab()); }

void frmView1::tabMainSelect(std::int16_t Index)
{
    // Tab numbers start at 1. Anything outside 1 to 4 is ignored and the present page stays.
    if (Index >= 1 && Index <= 4)
        tabMain->setSelectedTab(Index);
}

void frmView1::SetCtrlKraftUnitName(const QString &unitName)
{
    m_ctrlKraft->setProperty(dispid::input::UnitName, unitName);
}

void frmView1::SetDynvaneControlOpt1UnitName(const QString &unitName)
{
    m_opt->DynvaneControlOpt1->setProperty(dispid::diagram::UnitName, unitName);
}

void frmView1::SetUnitLabelCaptions(UnitLabels labels, const QString &caption)
{
    // Generic over the array type, because the four label arrays differ in length.
    auto set = [&caption](auto &array) {
        for (QLabel *l : array)
            l->setText(caption);
    };
    switch (labels) {
    case UnitLabels::lbl_N: set(lbl_N); break;
    case UnitLabels::lbl_KG: set(lbl_KG); break;
    case UnitLabels::lbl_MM: set(lbl_MM); break;
    case UnitLabels::lbl_NproMM: set(lbl_NproMM); break;
    }
}

void frmView1::SetUnitLabelVisible(UnitLabels labels, int index, bool visible)
{
    // Stays null for an index outside the array in question, and the call then has no effect. The
    // newton labels allow 0 to 2, the others 0 and 1, and the kilogram label only 0.
    QLabel *l = nullptr;
    switch (labels) {
    case UnitLabels::lbl_N: l = index >= 0 && index < 3 ? lbl_N[index] : nullptr; break;
    case UnitLabels::lbl_KG: l = index == 0 ? lbl_KG[0] : nullptr; break;
    case UnitLabels::lbl_MM: l = index >= 0 && index < 2 ? lbl_MM[index] : nullptr; break;
    case UnitLabels::lbl_NproMM: l = index >= 0 && index < 2 ? lbl_NproMM[index] : nullptr; break;
    }
    if (l)
        l->setVisible(visible);
}

void frmView1::SetOptWalzengewichtVisible(int index, bool visible)
{
    if (VbOptionButton *b = optWalzengewicht->button(index))
        b->setVisible(visible);
}

void frmView1::SetTxtWGewichtKraftVisible(bool visible) { txtWGewichtKraft->setVisible(visible); }

// The single place here that hands data to the view. Without a view, that is before Init or after
// a disconnect, the value is dropped silently, which is what keeps start values out of the
// document.
void frmView1::SendToView(std::int32_t lID, const QString &text)
{
    if (AttachedView && !m_unloading)
        AttachedView->ReceiveDataFromForm(lID, text);
}

// ---------------------------------------------------------------------------------------------------------
// Load, pages, layout

void frmView1::Form_Load()
{
    m_loaded = true;
    ::TranslateForm(this);
    m_opt->BuildSensorTabs();
    m_opt->LblNenn2->setText(GetText(913));
    // Only the exact text "ja" switches the two labels on; any other value, or no document at all,
    // hides them.
    const bool expert = gDoc && gDoc->GetData(DocItem::Expertentool) == QLatin1String("ja");
    m_opt->lblNenn->setVisible(expert);
    m_opt->LblNenn2->setVisible(expert);
}

// Before the caption rows: the force diagram translates its own captions and warning text from the language
// id, and the captions that depend on the chosen family have no row of their own in the caption table, so
// they are set from the language texts whenever the window is translated.
void frmView1::beforeTranslation()
{
    // A translation may be asked for while the optimisation page does not exist; there is then
    // nothing to prepare.
    if (!m_opt)
        return;
    if (m_opt->DynvaneControlOpt1)
        m_opt->DynvaneControlOpt1->setProperty(dispid::diagram::language, int(gLanguage));
    m_opt->setFamilyCaptions();
}

void frmView1::tabMain_Click()
{
    // Covers the whole page change, including the layout and the shape selection started further
    // down.
    SuppressChangedGuard guard;
    const int selected = tabMain->selectedTab();
    for (int i = 0; i < 4; ++i) {
        // Tabs count from 1 and frames from 0. The page number is stored before the frame is
        // positioned, because ResizeAndPositionTabFrame and applyLayout place only the frame of
        // mCurrentPage.
        if (selected == i + 1) {
            mCurrentPage = std::int16_t(i);
            fraTabCont[i]->setEnabled(true);
            fraTabCont[i]->show();
            fraTabCont[i]->raise();
            ResizeAndPositionTabFrame();
        } else {
            // Disabled as well as hidden, so the controls of the other pages can take neither
            // focus nor input.
            fraTabCont[i]->setEnabled(false);
            fraTabCont[i]->hide();
        }
    }
    // The language buttons belong to page 1, the window's shape pictures to page 3.
    English->setVisible(selected == 1);
    Deutsch->setVisible(selected == 1);
    // These seven are children of the window, so hiding the third page's frame would leave them
    // standing over the other pages.
    for (int i = 13; i < 20; ++i)
        PicSelSensor[i]->setVisible(selected == 3);
    Form_Resize();
    switch (selected) {
    case 2: ColourTensionBoxes(); break;
    case 3: {
        // The document's sensor type decides which shape is marked on entering the page. Type 0 is
        // replaced by 2, so a shape is selected and described in that case too.
        std::int16_t t = std::int16_t(toLong(ParseNumber(gDoc ? gDoc->GetData(DocItem::Sensortyp) : QString())));
        if (t == 0)
            t = 2;
        PicSelSensor_Click(PictureOfSensorType(t));
        break;
    }
    case 4: {
        OptimisationPage &o = *m_opt;
        const std::int16_t type = o.selectedType();
        // Entering the last page writes its current choice into the document. List position 0 and
        // an empty selection are not sent, so size and force in the document then keep their
        // former values.
        SendToView(DocItem::Sensortyp, FormatNumber(type));
        if (o.cmbBaugroesse->listIndex() > 0)
            SendToView(DocItem::Baugroesse, o.cmbBaugroesse->text());
        const int force = o.cmbNennkraft->listIndex();
        if (force > 0) {
            SendToView(DocItem::Nennkraft, FormatNumber(float(o.cmbNennkraft->itemData(force))));
            // Only type 3 has a second nominal force. Every other type sends 0, which overwrites a
            // second force left from an earlier choice.
            SendToView(DocItem::Nennkraft2, type == 3 ? FormatNumber(float(o.SecondForce(force))) : QStringLiteral("0"));
        }
        break;
    }
    default: break;
    }
}

void frmView1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmView1::updateTabMetrics()
{
    // There are 1440 twips to the inch, so 96 dpi gives 15 twips per pixel. A strip 24 pixels high
    // then gives a top inset of (24 + 2) * 15 = 390 twips; below 20 pixels the height counts as
    // 20.
    DesignLayoutMetrics m;
    m.twipsPerPixelX = 1440.0 / logicalDpiX();
    m.twipsPerPixelY = 1440.0 / logicalDpiY();
    const double barHeight = std::max(tabMain->sizeHint().height(), 20);
    m.tabInsetTop = (barHeight + 2) * m.twipsPerPixelY;
    m.tabInsetLeft = m.tabInsetRight = 2 * m.twipsPerPixelX;
    m.tabInsetBottom = 2 * m.twipsPerPixelY;
    m_layout.setMetrics(m);
}

// The text is handed out as typed, without parsing; it is empty while page 2 has not been built.
QString frmView1::rollerMassText() const { return txtWGewichtMasse ? txtWGewichtMasse->text() : QString(); }

// Converts a layout rectangle to pixels with the window's own resolution: at 96 dpi a left edge of
// 240 twips becomes 16 pixels. The rectangle is relative to the widget's parent, and a null widget
// is skipped.
void frmView1::place(QWidget *w, const TwipRect &r) const
{
    if (!w)
        return;
    const double dpiX = logicalDpiX(), dpiY = logicalDpiY();
    w->setGeometry(twipsToPixels(r.left, dpiX), twipsToPixels(r.top, dpiY), twipsToPixels(r.width, dpiX),
                   twipsToPixels(r.height, dpiY));
}

void frmView1::Form_Resize()
{
    const double W = pixelsToTwips(width(), logicalDpiX());
    const double H = pixelsToTwips(height(), logicalDpiY());
    // Without a selected tab the first one is assumed, so the layout always gets a number from 1
    // upwards.
    const int tab = std::max(1, tabMain->selectedTab());
    m_layout.resize(W, H, tab);
    applyLayout(tab);
    // The layout puts every control back at its designed size; captions that need more get it again.
    ::FitCaptions(this);
}

void frmView1::applyLayout(int tab)
{
    const DesignLayout &l = m_layout;
    // The strip gets only the inset height of the tab area; the rest goes to the body frame.
    place(tabMain, TwipRect{l.tabMain.left, l.tabMain.top, l.tabMain.width, l.metrics().tabInsetTop});
    // The body begins 30 twips above the strip's lower edge and is 30 twips taller to match, so
    // its bottom edge stays at the end of the tab area. The strip is raised afterwards to cover
    // the overlap.
    place(tabMainBody, TwipRect{l.tabMain.left, l.tabMain.top + l.metrics().tabInsetTop - 30, l.tabMain.width,
                                l.tabMain.height - l.metrics().tabInsetTop + 30});
    tabMain->raise();
    place(fraTabCont[mCurrentPage], l.fraTabCont[mCurrentPage]);
    // Navigation buttons are placed on every layout, whichever page is showing; the other controls
    // are placed only for the current tab, which is why tabMain_Click has to run a layout after
    // switching.
    for (int i = 0; i < 4; ++i)
        place(cmdNext[i], l.cmdNext[i]);
    for (int i = 0; i < 3; ++i)
        place(cmdPrev[i], l.cmdPrev[i]);
    place(cmdHelp3, l.cmdHelp3);

    switch (tab) {
    case 1: {
        place(lblKunde, l.lblKunde);
        place(lblSachbearbeiter, TwipRect{240, 720, 1420, 255});
        place(lblProjekt, TwipRect{240, 1200, 1420, 255});
        place(lblDate, TwipRect{240, 1920, 1420, 255});
        place(txtKunde, TwipRect{1680, 210, 4095, 315});
        place(txtSachbearbeiter, TwipRect{1680, 690, 4095, 315});
        place(txtProjekt, TwipRect{1680, 1170, 4095, 315});
        place(CreatingDate, l.creatingDate);
        place(picStart, l.picStart);
        place(English, l.english);
        place(Deutsch, l.deutsch);
        // The buttons are siblings of the page frame, which tabMain_Click has just raised; without
        // being raised in turn they would disappear behind it.
        English->raise();
        Deutsch->raise();
        loadPage1Picture();
        break;
    }
    case 2: {
        // Both tension groups use the same inner rectangles, because these are relative to their
        // own group box. Only the boxes themselves differ in position.
        for (int f = 0; f < 2; ++f) {
            place(fraBahnzug[f], l.fraBahnzug[f]);
            VbOptionGroup &g = f == 0 ? *optBahnzug : *optBahnzugMin;
            place(g.button(0), TwipRect{120, 300, 1700, 285});
            place(g.button(1), TwipRect{120, 720, 1700, 285});
            place(lbl_N[f], TwipRect{3160, 330, 560, 255});
            place(lbl_NproMM[f], TwipRect{3160, 750, 560, 255});
            place(lblBahnbreite[f], TwipRect{360, 1170, 1460, 255});
            place(lbl_MM[f], TwipRect{3160, 1170, 560, 255});
        }
        place(txtBahnzug, TwipRect{1860, 270, 1260, 315});
        place(txtBahnzugMM, TwipRect{1860, 690, 1260, 315});
        place(txtBahnbreite, TwipRect{1860, 1110, 1260, 315});
        place(txtBahnzugMin, TwipRect{1860, 270, 1260, 315});
        place(txtBahnzugMMmin, TwipRect{1860, 690, 1260, 315});
        place(txtBahnbreiteMin, TwipRect{1860, 1110, 1260, 315});
        place(fraWalzengewicht, l.fraWalzengewicht);
        place(optWalzengewicht->button(0), TwipRect{120, 300, 1700, 285});
        place(optWalzengewicht->button(1), TwipRect{120, 690, 1700, 285});
        place(txtWGewichtMasse, TwipRect{1860, 270, 1260, 315});
        place(txtWGewichtKraft, TwipRect{1860, 660, 1260, 315});
        place(lbl_KG[0], TwipRect{3160, 330, 560, 255});
        place(lbl_N[2], TwipRect{3160, 720, 560, 255});
        place(m_ctrlKraft->widget(), l.ctrlKraft);
        break;
    }
    case 3: {
        place(fraDescription, l.fraDescription);
        place(txtDescription, l.txtDescription);
        place(fraBauformen, l.fraBauformen);
        // Children of the window like the page frame itself, so they have to be lifted above it to
        // be seen and clicked.
        for (int i = 13; i < 20; ++i)
            PicSelSensor[i]->raise();
        for (int i = 0; i < 20; ++i) {
            place(PicSelSensor[i], l.picSelSensor[i]);
            place(LblBauform[i], l.lblBauform[i]);
            if (i >= 13)
                LblBauform[i]->raise();
        }
        // The frame's caption also serves as the accessible name of the last window picture's label.
        LblBauform[17]->setAccessibleDescription(fraBauformen->title());
        loadPage3Pictures();
        break;
    }
    case 4:
        m_opt->applyLayout(l);
        m_opt->loadFamilyPictures(programFolder());
        break;
    default: break;
    }
}

// Must name the same file as loadPage1Picture, otherwise the preloading serves no purpose.
void frmView1::preloadFirstPagePicture() { preloadBitmap(startPictureFile(programFolder())); }

void frmView1::loadPage1Picture()
{
    LoadBitmapIntoPicture(picStart, startPictureFile(programFolder()));
}

void frmView1::loadPage3Pictures()
{
    // Not cached: every layout of the page loads the twenty files at the boxes' new sizes.
    for (short i = 0; i < 20; ++i)
        LoadBitmapIntoPicture(PicSelSensor[i], shapePictureFile(programFolder(), i));
}

// ---------------------------------------------------------------------------------------------------------
// Navigation, help, language

void frmView1::cmdNext_Click(int Index)
{
    // Button 0 stands on tab 1 and leads to tab 2, hence Index + 2. Button 3 has no following tab
    // and opens the drawing instead.
    if (Index < 3) {
        tabMain->setSelectedTab(Index + 2);
        return;
    }
    // Runs before the order number is read below, so that the caption is built from the updated
    // document.
    UpdateDoc();
    // The last page's "weiter" opens the drawing window, captioned with the order number.
    if (const auto &showDrawing = vantrel::forms::subsystemWindows().showDrawing)
        showDrawing(gDoc->GetData(DocItem::BestNrBasis) + gDoc->GetData(DocItem::BestNrOptionen));
}

// Button 0 stands on tab 2 and leads back to tab 1, hence Index + 1.
void frmView1::cmdPrev_Click(int Index) { tabMain->setSelectedTab(Index + 1); }

void frmView1::cmdHelp_Click(int) { showHelp(); }

void frmView1::languageClick(std::int16_t language)
{
    // Set first, because the order number, the translation and the name of the help file below all
    // depend on the current language.
    gLanguage = language;
    m_opt->UpdateOrderNumber();
    UpdateDoc();
    gRegistry.SaveSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, kProgramKey,
                              QStringLiteral("Language"), gLanguage);
    // The enclosing top-level window is translated as well. When this window is itself the top
    // level, the step is left out, since it is translated next anyway.
    if (QWidget *main = window(); main && main != this)
        ::TranslateForm(main);
    ::TranslateForm(this); // the force diagram's language too
    setHelpFile(programFolder() + helpFileName(gLanguage));
}

// ---------------------------------------------------------------------------------------------------------
// Shape page

void frmView1::PicSelSensor_Click(int Index)
{
    if (Index < 0 || Index > 19)
        return;
    try {
        // Two kinds of label: 0 to 12 are transparent and become grey by filling their background,
        // while 13 to 19 are always filled and change between grey and the button colour.
        auto setLabel = [this](int i, bool highlighted) {
            QLabel *l = LblBauform[i];
            QPalette pal = l->palette();
            if (i < 13) {
                l->setAutoFillBackground(highlighted);
                pal.setColor(QPalette::Window, fromBgr(kGrey));
            } else {
                pal.setColor(QPalette::Window, highlighted ? fromBgr(kGrey) : palette().color(QPalette::Button));
            }
            l->setPalette(pal);
            l->update();
        };
        // The old mark is removed before the new one is set. In the other order a second click on
        // the same picture would end with its label unmarked.
        setLabel(mSelectedPicture, false);
        setLabel(Index, true);
        mSelectedPicture = std::int16_t(Index);
        m_opt->SelectSensorTab(SensorTypeOfPicture(mSelectedPicture));

        // The flag asks for the German text; with any language id other than 1 it is false.
        const QString description = familyDescription(SensorTypeOfPicture(std::int16_t(Index)), gLanguage == 1);
        txtDescription->setReadOnly(true);
        txtDescription->setPlainText(description);
    } catch (const std::exception &) {
        MsgBox(GetText(501), vbOKOnly, GetText(500));
    }
}

// Selects the shape and then acts as the third page's "weiter" button, which leads to tab 4.
void frmView1::PicSelSensor_DblClick(int Index)
{
    PicSelSensor_Click(Index);
    cmdNext_Click(2);
}

// ---------------------------------------------------------------------------------------------------------
// Customer and forces entry

void frmView1::connectTextBox(VbTextBox *box, std::int32_t item, bool numeric)
{
    if (!numeric) {
        box->onChange([this, box, item] { SendToView(item, box->text()); });
    } else if (item != 4 && item != 7 && item != 14) {
        // Numeric text is converted to the document's number form on each change. Items 4, 7 and
        // 14 get no change handler here.
        box->onChange([this, box, item] { SendToView(item, DocumentNumberText(box->text())); });
    }
    m_entryBoxes.push_back(box);
    if (numeric) {
        box->onKeyPress([](int key) {
            // The filter alters the key code in place, and the altered code is returned to the
            // box.
            std::int16_t k = std::int16_t(key);
            FilterNumericKey(k);
            return int(k);
        });
    }
    box->onLostFocus([this, box, item, numeric] {
        if (m_unloading)
            return;
        if (!numeric) {
            // Plain text needs no further step, since each change has already been sent; only the
            // focus colour is taken back.
            setBoxColour(box, kWhite);
            return;
        }
        switch (item) {
        // An unreadable entry is replaced inside singleOfBox first, so the setter always receives
        // a usable number and can compare the two limits with it.
        case DocItem::Bahnzug_Max: SetMaxWebTension(singleOfBox(box, item)); break;
        case DocItem::Bahnzug_Min: SetMinWebTension(singleOfBox(box, item)); break;
        case DocItem::WalzenGMasse:
        case DocItem::WalzenGKraft:
            // Called for its side effect only: it restores a readable text when the entry was not
            // a number. The mass box has no such check and goes straight to the reformatting.
            if (item == DocItem::WalzenGKraft)
                singleOfBox(box, item);
            setBoxColour(box, kWhite);
            box->setText(RegionalNumberText(ParseNumber(box->text())));
            if (item == DocItem::WalzenGKraft)
                m_lastSingleText[item] = box->text();
            SendToView(item, DocumentNumberText(box->text()));
            break;
        default:
            // Takes back the focus colour with the right colour for the selected entry mode, which
            // may be the locked one and not white.
            ColourTensionBoxes();
            box->setText(RegionalNumberText(ParseNumber(box->text())));
            SendToView(item, DocumentNumberText(box->text()));
            break;
        }
    });
}

// Runs on every change, so both controls follow the typing. The check of the entry and the
// comparison with the minimum wait until the box loses the focus.
void frmView1::txtBahnzug_Change()
{
    SendToView(DocItem::Bahnzug_Max, DocumentNumberText(txtBahnzug->text()));
    const float v = toSingle(parseNumberSaturated(txtBahnzug->text()));
    m_ctrlKraft->setProperty(dispid::input::FBmax, v);
    m_opt->DynvaneControlOpt1->setProperty(dispid::diagram::FBmax, v);
}

// Counterpart for the minimum: the view, the force-input control and the diagram all follow each
// change.
void frmView1::txtBahnzugMin_Change()
{
    SendToView(DocItem::Bahnzug_Min, DocumentNumberText(txtBahnzugMin->text()));
    const float v = toSingle(parseNumberSaturated(txtBahnzugMin->text()));
    m_ctrlKraft->setProperty(dispid::input::FBmin, v);
    m_opt->DynvaneControlOpt1->setProperty(dispid::diagram::FBmin, v);
}

void frmView1::txtWGewichtKraft_Change()
{
    SendToView(DocItem::WalzenGKraft, DocumentNumberText(txtWGewichtKraft->text()));
    // The force-input control has no roller weight; the force diagram gets it even while the box is hidden.
    m_opt->DynvaneControlOpt1->setProperty(dispid::diagram::FG, toSingle(parseNumberSaturated(txtWGewichtKraft->text())));
}

// Returns the box's number and repairs the box if it has none, in three stages: the entry, the
// last remembered text, then 0. If "250" was remembered and the new entry is unreadable, a message
// appears, the box shows "250" again and the result is 250.
float frmView1::singleOfBox(VbTextBox *box, std::int32_t item)
{
    try {
        return SingleOfText(box->text());
    } catch (const NumberError &) {
        MsgBox(GetText(1060), vbOKOnly);
        const auto last = m_lastSingleText.find(item);
        box->setText(last != m_lastSingleText.end() ? last->second : RegionalNumberText(0.0));
        // The remembered text is parsed again instead of being relied on. If it fails too, box and
        // result both become 0, so box and return value still agree.
        try {
            return SingleOfText(box->text());
        } catch (const NumberError &) {
            box->setText(RegionalNumberText(0.0));
            return 0.0f;
        }
    }
}

// The other limit is read from its box, so the comparison uses what the window shows. The box is
// rewritten in regional form and that text becomes the fallback for singleOfBox.
void frmView1::SetMaxWebTension(float FBmax)
{
    const float FBmin = toSingle(ParseNumber(txtBahnzugMin->text()));
    txtBahnzug->setText(RegionalNumberText(FBmax, 7));
    m_lastSingleText[DocItem::Bahnzug_Max] = txtBahnzug->text();
    decideWarningOne(FBmax, FBmin);
}

void frmView1::SetMinWebTension(float FBmin)
{
    const float FBmax = toSingle(ParseNumber(txtBahnzug->text()));
    txtBahnzugMin->setText(RegionalNumberText(FBmin, 7));
    m_lastSingleText[DocItem::Bahnzug_Min] = txtBahnzugMin->text();
    decideWarningOne(FBmax, FBmin);
}

// The warning is set or cleared before the colouring, because ColourTensionBoxes reads it back
// from the document. Without a document only the colours are renewed.
void frmView1::decideWarningOne(float FBmax, float FBmin)
{
    if (gDoc) {
        if (MaxTensionBelowMin(FBmax, FBmin))
            gDoc->warnings->SetWarning(1);
        else
            gDoc->warnings->ClearWarning(1);
    }
    ColourTensionBoxes();
}

// Recolours both groups in one go, since the warning concerns the pair of limits. In each group
// the selected button decides whether the total box or the two per-width boxes count as active.
void frmView1::ColourTensionBoxes()
{
    const bool w = gDoc && gDoc->warnings->GetWarning(1);
    const std::uint32_t bg = formBackground();
    const auto max = ColoursOfTensionBoxes(optBahnzug->selectedIndex() == 0, w, bg);
    setBoxColour(txtBahnzug, max.total);
    setBoxColour(txtBahnzugMM, max.perWidth);
    setBoxColour(txtBahnbreite, max.perWidth);
    const auto min = ColoursOfTensionBoxes(optBahnzugMin->selectedIndex() == 0, w, bg);
    setBoxColour(txtBahnzugMin, min.total);
    setBoxColour(txtBahnzugMMmin, min.perWidth);
    setBoxColour(txtBahnbreiteMin, min.perWidth);
}

// Button 0 opens the total force and locks width and force per width; button 1 does the reverse.
// The texts of the locked boxes are kept.
void frmView1::optBahnzug_Click(int Index)
{
    txtBahnzug->setEnabled(Index == 0);
    txtBahnbreite->setEnabled(Index != 0);
    txtBahnzugMM->setEnabled(Index != 0);
    ColourTensionBoxes();
}

// White marks the boxes open for entry, and the form's background colour the locked ones.
void frmView1::optBahnzugMin_Click(int Index)
{
    const std::uint32_t bg = formBackground();
    txtBahnzugMin->setEnabled(Index == 0);
    txtBahnbreiteMin->setEnabled(Index != 0);
    txtBahnzugMMmin->setEnabled(Index != 0);
    setBoxColour(txtBahnzugMin, Index == 0 ? kWhite : bg);
    setBoxColour(txtBahnbreiteMin, Index == 0 ? bg : kWhite);
    setBoxColour(txtBahnzugMMmin, Index == 0 ? bg : kWhite);
}

// The order is reversed against the tension groups' total box: here button 0 opens the mass and
// button 1 the force.
void frmView1::optWalzengewicht_Click(int Index)
{
    const std::uint32_t bg = formBackground();
    txtWGewichtKraft->setEnabled(Index != 0);
    txtWGewichtMasse->setEnabled(Index == 0);
    setBoxColour(txtWGewichtKraft, Index == 0 ? bg : kWhite);
    setBoxColour(txtWGewichtMasse, Index == 0 ? kWhite : bg);
}

void frmView1::setBoxColour(QWidget *box, std::uint32_t bgr) { vantrel::platform::setBackColour(box, fromBgr(bgr)); }

// Taken from the palette on every call, so locked boxes match the window even after its colours
// change.
std::uint32_t frmView1::formBackground() const { return toBgr(palette().color(QPalette::Window)); }

// Called from focusMoved once the focus has really left the force-input control, so the
// orientation is not recomputed for every intermediate angle.
void frmView1::ctrlKraftFocusLost() { OrientationFromFMAngle(); }

void frmView1::OrientationFromFMAngle()
{
    m_opt->OrientationFromFMAngle(m_ctrlKraft->property(dispid::input::FMAngle).toInt());
}
