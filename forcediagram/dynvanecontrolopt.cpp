/*
 * Shows a roller with turnable force arrows, a value table and two bar columns, and keeps them in
 * step with the forces, angles and sensor ratings set from outside. A changed force or arrow angle
 * goes through UpdateMeasuringForce to ApplySensorAngle, which ends in UpdateDerating and
 * UpdateSensorForces, where the bars, percentages and warning bits are settled. The sensor angle
 * lives as text in txtAngle: ApplySensorAngle reads it from there, while a drag works it out from
 * the pointer and writes it back through DragToAngle. Positions are kept in twips, and doLayout
 * scales the drawing relative to the roller's current width. The construction order matters,
 * because most update steps write to controls that must already exist.
 */
#include "forcediagram/dynvanecontrolopt.h"

#include "core/numbers.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <cmath>

namespace dynvaneopt {

using namespace vantrel::turnable;
using vantrel::finiteOr0;
using vantrel::roundHalfEven;

namespace {

// Design size of the control and of the parts that the layout scales from.
constexpr float kDesignWidth = 10200, kDesignHeight = 5085;
// The roller starts at this size, and BuildArrows sizes the arrows from it. The first doLayout
// then scales roller and arrows by the same factor, so the two must start from the same value.
constexpr float kDesignRoller = 1695;

// The three captions of the angle fields: an angle sign with R, FM with subscript R, F with subscript tot.
class AngleSymbol : public PicObject
{
public:
    // The text is fixed for the object's life, so its widths are measured once here rather than on
    // each paint. An empty sub gives width 0, and paint then leaves the index out.
    AngleSymbol(QString main, QString sub)
        : m_main(std::move(main)), m_sub(std::move(sub)), m_mainFont(controlFont(QStringLiteral("Arial"), 9.75, true)),
          m_subFont(controlFont(QStringLiteral("Arial"), 6.75, true)),
          m_mainWidth(QFontMetricsF(m_mainFont).horizontalAdvance(m_main)),
          m_subWidth(m_sub.isEmpty() ? 0 : QFontMetricsF(m_subFont).horizontalAdvance(m_sub)),
          m_reach(QFontMetricsF(m_mainFont).height())
    {
    }
    // The object's place is held in twips and tpp is twips per pixel, so 720 twips at 15 per pixel
    // become 48 pixels. The strokes and text are then laid out in pixels from the lower left
    // corner.
    void paint(QPainter &p, double tpp) const override
    {
        if (!m_visible)
            return;
        const QRectF r(m_left / tpp, m_top / tpp, m_width / tpp, m_height / tpp);
        const double h = r.height() - 6, x0 = r.left() + 2, y0 = r.bottom() - 4;
        const double tx = x0 + h + 2;
        // The strokes, the sign and its index, with room for glyphs reaching beyond their advance.
        auto bounds = [&] {
            // Text is drawn from its baseline, so the rectangle reaches m_reach above and below
            // it, and half of that is added on each side. A change to the strokes or text offsets
            // below must stay within these bounds.
            return r.united(QRectF(tx, y0 - m_reach, m_mainWidth + m_subWidth + 1, 2 * m_reach))
                .adjusted(-m_reach / 2, -m_reach / 2, m_reach / 2, m_reach / 2);
        };
        p.save();
        p.setPen(QPen(Qt::black, 1.2));
        p.setFont(m_mainFont);
        m_drawn.paint(p, r, 0, QColor(Qt::black).rgba(), bounds, true, [&](QPainter &q) {
            // The angle sign: two strokes meeting at the lower left.
            q.drawLine(QPointF(x0, y0), QPointF(x0 + h * 0.9, y0));
            q.drawLine(QPointF(x0, y0), QPointF(x0 + h * 0.7, y0 - h * 0.75));
            q.drawText(QPointF(tx, y0 - 2), m_main);
            if (!m_sub.isEmpty()) {
                q.setFont(m_subFont);
                // The index starts one pixel after the main text and three pixels lower, y0 + 1
                // against y0 - 2, which makes it read as a subscript.
                q.drawText(QPointF(tx + m_mainWidth + 1, y0 + 1), m_sub);
            }
        });
        p.restore();
    }

private:
    // The declaration order counts: members are initialised in this order, and the widths and the
    // reach are measured from the strings and fonts above them.
    QString m_main, m_sub;
    QFont m_mainFont, m_subFont;
    double m_mainWidth, m_subWidth, m_reach;
    KeptDrawing m_drawn;
};

QIcon warningIcon()
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tri;
    tri.moveTo(16, 2);
    tri.lineTo(30, 29);
    tri.lineTo(2, 29);
    tri.closeSubpath();
    p.setPen(QPen(Qt::black, 1.5));
    p.setBrush(QColor(255, 230, 0));
    p.drawPath(tri);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRect(QRectF(14.5, 10, 3, 11));
    p.drawEllipse(QRectF(14.3, 23, 3.4, 3.4));
    return QIcon(pm);
}

// A command button in graphical style: its picture centred above its caption, the caption centred and wrapped
// at word boundaries within the button, the picture and caption together centred in the button's height.
class GraphicalButton : public QPushButton
{
public:
    using QPushButton::QPushButton;
    OleColor backColor = 0x80FF;

protected:
    // Replaces the style's own painting, so the pressed and disabled looks have to be made here:
    // darker ground while held down, disabled text colour from the palette.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect r = rect();
        const QColor back = toQColor(backColor);
        p.fillRect(r, isDown() ? back.darker(115) : back);
        p.setPen(QColor(0x80, 0x30, 0x00));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        const int margin = 6, gap = 2;
        const QRect textArea = r.adjusted(margin, 0, -margin, 0);
        const QString caption = text();
        // The box only measures the wrapped caption for the vertical centring. It must use the
        // same width and wrap flags as the drawText call at the end, or the measured height would
        // not match the drawn one.
        const QRect textBox = caption.isEmpty()
            ? QRect()
            : fontMetrics().boundingRect(textArea, Qt::AlignHCenter | Qt::TextWordWrap, caption);
        const QSize is = icon().isNull() ? QSize() : iconSize();
        const int total = is.height() + (is.isEmpty() || textBox.isEmpty() ? 0 : gap) + textBox.height();
        // Picture, gap and caption are centred as one block. With a 32 pixel picture, a gap of 2
        // and a caption of 30 the total is 64, so an 81 pixel button starts at (81 - 64) / 2 = 8.
        // Content too tall for the button starts at 2 and runs out at the bottom, not at the top.
        int top = std::max(2, (r.height() - total) / 2);
        if (!is.isEmpty()) {
            // QRect::center rounds down for an even width, which the + 1 makes up for. A button
            // 120 wide has its centre at 59, and 59 - 16 + 1 = 44 leaves 44 pixels on both sides
            // of a 32 pixel picture.
            icon().paint(&p, QRect(r.center().x() - is.width() / 2 + 1, top, is.width(), is.height()));
            top += is.height() + gap;
        }
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(QRect(textArea.left(), top, textArea.width(), r.bottom() - top),
                   Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, caption);
    }
};

} // namespace

DynvaneControlOpt::DynvaneControlOpt(QWidget *parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    construct();
}

DynvaneControlOpt::~DynvaneControlOpt() = default;

// ---------------------------------------------------------------------------------------------------------------
// Construction and layout

void DynvaneControlOpt::construct()
{
    // Controls at their design places; members of the control arrays beyond the first are copies of member 0.
    for (int i = 0; i < 2; ++i) {
        // The picture boxes are children of this widget and are deleted with it by Qt. Column 0
        // shows the forces against mSensor100, column 1 against mSensor100B2.
        picFM[i] = new PictureBox(this);
        picFM[i]->backColor = 0xC0C0C0;
        picFM[i]->setTwipsGeometry(i == 0 ? 0 : 1080, 360, 975, i == 0 ? 4215 : 4335);
        PictureBox *pic = picFM[i];
        for (int k = 0; k < 3; ++k) {
            // Lines and labels of both columns share one array, three to a column: column 1 with k
            // = 2 is element 5. doLayout places them by the same formula.
            const int n = 3 * i + k;
            linDisplay[n] = pic->add<PicLine>(QStringLiteral("linDisplay"), n);
            lblDisplay[n] = pic->add<PicLabel>(QStringLiteral("lblDisplay"), n);
            lblDisplay[n]->transparent = true;
            lblDisplay[n]->autoSize = true;
            lblDisplay[n]->setFontSpec(QStringLiteral("Times New Roman"), 6);
            lblDisplay[n]->SetCaption(k == 0 ? QStringLiteral("100%") : k == 1 ? QStringLiteral("0%") : QStringLiteral("-100%"));
        }
        FGeffBar[i] = pic->add<PicShape>(QStringLiteral("FGeffBar"), i);
        FMmaxEffBar[i] = pic->add<PicShape>(QStringLiteral("FMmaxEffBar"), i);
        FMminEffBar[i] = pic->add<PicShape>(QStringLiteral("FMminEffBar"), i);
        FGeffBar[i]->fillColor = colour::Blue;
        FMmaxEffBar[i]->fillColor = colour::Red;
        FMminEffBar[i]->fillColor = colour::Green;
        // The caption is a first text for the three bar labels. The max and min labels get their
        // own text further down, so "FGR" stays on lblFGDisp alone.
        auto caption = [&](const QString &name) {
            PicLabel *l = pic->add<PicLabel>(name, i);
            l->transparent = true;
            l->autoSize = true;
            l->foreColor = colour::White;
            l->alignment = Qt::AlignHCenter;
            l->setFontSpec(QStringLiteral("Times New Roman"), 8.25);
            l->SetCaption(QStringLiteral("FGR"));
            return l;
        };
        lblFGDisp[i] = caption(QStringLiteral("lblFGDisp"));
        lblFMmaxDisp[i] = caption(QStringLiteral("lblFMmaxDisp"));
        lblFMminDisp[i] = caption(QStringLiteral("lblFMminDisp"));
        lbl100equals[i] = pic->add<PicLabel>(QStringLiteral("lbl100equals"), i);
        lblSensorN[i] = pic->add<PicLabel>(QStringLiteral("lblSensorN"), i);
        for (PicLabel *l : {lbl100equals[i], lblSensorN[i]}) {
            l->backColor = 0;
            l->foreColor = colour::White;
            l->alignment = Qt::AlignHCenter;
            l->setFontSpec(QStringLiteral("Times New Roman"), 9.75);
        }
        lbl100equals[i]->SetCaption(QStringLiteral("100% ="));
        lbl100equals[i]->SetWidth(585);
        lbl100equals[i]->SetHeight(225);
        lblSensorN[i]->SetCaption(QStringLiteral("0 N"));
        lblSensorN[i]->SetWidth(270);
        lblSensorN[i]->SetHeight(225);
    }
    // The derating marks exist in the first column only and start hidden. setMode shows them in
    // modes 1 and 4.
    for (int k = 0; k < 2; ++k) {
        linDerating[k] = picFM[0]->add<PicLine>(QStringLiteral("linDerating"), k);
        linDerating[k]->BorderColor = colour::DarkRed;
        linDerating[k]->SetVisible(false);
        lblDerating[k] = picFM[0]->add<PicLabel>(QStringLiteral("lblDerating"), k);
        lblDerating[k]->transparent = true;
        lblDerating[k]->autoSize = true;
        lblDerating[k]->foreColor = colour::DarkRed;
        lblDerating[k]->alignment = Qt::AlignRight;
        lblDerating[k]->setFontSpec(QStringLiteral("Times New Roman"), 6);
        lblDerating[k]->SetCaption(k == 0 ? QStringLiteral("100%") : QStringLiteral("-100%"));
        lblDerating[k]->SetVisible(false);
    }

    picDiagram = new PictureBox(this);
    picDiagram->setTwipsGeometry(2040, 0, 7815, 5055);
    // Routes the diagram's mouse events to eventFilter and from there to handleDiagramMouse.
    picDiagram->installEventFilter(this);
    // Without tracking, move events arrive only while a button is held, so moves without a press
    // do not reach the drag code.
    picDiagram->setMouseTracking(false);
    PictureBox *d = picDiagram;

    // The value table, at fixed places.
    auto tableLabel = [&](const QString &name, int idx, const QString &cap, float left, float top, double pts) {
        PicLabel *l = d->add<PicLabel>(name, idx);
        l->transparent = true;
        l->autoSize = true;
        l->takesMouse = true;
        l->setFontSpec(QStringLiteral("Arial"), pts);
        l->SetCaption(cap);
        l->Move(left, top);
        return l;
    };
    // cap and sub index lblCap, val indexes lblVal and per indexes lblPerVal; -1 means the row has
    // no such label. The row at 2280 fills lblCap[18], lblCap[17], lblVal[10] and lblPerVal[10].
    // The index numbers are fixed by the updates further down, which address the labels by number.
    struct Row { float top; int cap; const char *text; int sub; const char *subText; float subLeft, subTop; int val; int per; };
    const Row rows[] = {
        {120, 0, "FB     =", 1, "min", 390, 240, 0, -1},
        {360, 2, "FB     =", 3, "max", 390, 480, 1, -1},
        {600, 4, "FG     =", -1, "", 0, 0, 2, -1},
        {840, 8, "FM     =", 19, "min", 420, 960, 3, -1},
        {1080, 14, "FM     =", 20, "max", 420, 1200, 4, -1},
        {1320, 5, "F        =", 6, "TOTAL", 240, 1440, 5, -1},
        {2280, 18, "FMR    =", 17, "min", 540, 2400, 10, 10},
        {2520, 16, "FMR    =", 15, "max", 540, 2640, 11, 11},
        {2760, 9, "FMR    +FGR=", 10, "min", 540, 2880, 12, 12},
        {3000, 11, "FMR    +FGR=", 12, "max", 540, 3120, 13, 13},
        {3240, 13, "FGR             =", -1, "", 0, 0, 14, 14},
    };
    for (const Row &r : rows) {
        lblCap[r.cap] = tableLabel(QStringLiteral("lblCap"), r.cap, QString::fromLatin1(r.text), 120, r.top, 9.75);
        if (r.sub >= 0)
            lblCap[r.sub] = tableLabel(QStringLiteral("lblCap"), r.sub, QString::fromLatin1(r.subText), r.subLeft, r.subTop, 6.75);
        PicLabel *v = tableLabel(QStringLiteral("lblVal"), r.val, QString(), 1440, r.top, 9.75);
        // A fixed width with right alignment keeps the numbers in one column whatever their
        // length; an auto-sized label would shift its right edge with the text.
        v->autoSize = false;
        v->alignment = Qt::AlignRight;
        v->SetWidth(1095);
        v->SetHeight(240);
        lblVal[r.val] = v;
        if (r.per >= 0)
            lblPerVal[r.per] = tableLabel(QStringLiteral("lblPerVal"), r.per, QString(), 2640, r.top, 9.75);
    }
    lblPSensor = tableLabel(QStringLiteral("lblPSensor"), -1, QStringLiteral("p. Sensor:"), 120, 2040, 9.75);
    lblCap[7] = tableLabel(QStringLiteral("lblCap"), 7, QStringLiteral("FB         ="), 2760, 120, 9.75);
    lblCap[21] = tableLabel(QStringLiteral("lblCap"), 21, QStringLiteral("5%(calc)"), 3000, 240, 6.75);
    lblVal[6] = tableLabel(QStringLiteral("lblVal"), 6, QString(), 3720, 120, 9.75);
    lblVal[6]->autoSize = false;
    lblVal[6]->alignment = Qt::AlignRight;
    lblVal[6]->SetWidth(975);
    lblVal[6]->SetHeight(240);
    // These three start hidden, yet they are kept up to date: UpdateSensorForces writes lblVal[6],
    // and lblCap[21] follows the sensor type.
    for (PicLabel *l : {lblCap[7], lblCap[21], lblVal[6]})
        l->SetVisible(false);

    // The diagram.
    shpRoller = d->add<PicShape>(QStringLiteral("shpRoller"));
    shpRoller->kind = PicShape::Circle;
    shpRoller->borderWidth = 3;
    shpRoller->fillColor = 0xE0E0E0;
    // When a drag meets the roller, takesDragOver finds its name not among the accepted ones and
    // the pointer position is ignored.
    shpRoller->stopsDrags = true;
    shpRoller->SetWidth(kDesignRoller);
    shpRoller->SetHeight(kDesignRoller);
    auto degreeLabel = [&](const QString &name, const QString &cap) {
        PicLabel *l = d->add<PicLabel>(name);
        l->transparent = true;
        l->autoSize = true;
        l->takesMouse = true;
        l->setFontSpec(QStringLiteral("MS Sans Serif"), 8);
        l->SetCaption(cap);
        return l;
    };
    lbl0 = degreeLabel(QStringLiteral("lbl0"), QStringLiteral("0°"));
    lbl90 = degreeLabel(QStringLiteral("lbl90"), QStringLiteral("90°"));
    lbl180 = degreeLabel(QStringLiteral("lbl180"), QStringLiteral("180°"));
    lbl270 = degreeLabel(QStringLiteral("lbl270"), QStringLiteral("270°"));
    // BuildArrows deals these lines out in threes, not one array to one kind of arrow: bold 0 to 2
    // go to mArrows[4], bold 3 to 5 to mSensorBox and bold 6 to 8 to mArrows[2].
    // handleDiagramMouse lists the same groups as the parts being dragged, so a new split must be
    // made in both places.
    for (int i = 0; i < 9; ++i) {
        linArr[i] = d->add<PicLine>(QStringLiteral("linArr"), i);
        linArrBold[i] = d->add<PicLine>(QStringLiteral("linArrBold"), i);
        linArrBold[i]->BorderWidth = 2;
        linArr[i]->stopsDrags = linArrBold[i]->stopsDrags = true;
    }
    for (int i = 0; i < 4; ++i) {
        linBox[i] = d->add<PicLine>(QStringLiteral("linBox"), i);
        linBox[i]->BorderWidth = 3;
        linBox[i]->stopsDrags = true;
    }
    for (int i = 0; i < 4; ++i) {
        lblArr[i] = d->add<PicLabel>(QStringLiteral("lblArr"), i);
        lblArr[i]->transparent = true;
        lblArr[i]->autoSize = true;
        lblArr[i]->takesMouse = true;
        lblArr[i]->setFontSpec(QStringLiteral("MS Sans Serif"), 9.75);
        lblArr[i]->SetCaption(QStringLiteral("FG"));
    }
    for (int i = 0; i < 2; ++i) {
        lblArrBold[i] = d->add<PicLabel>(QStringLiteral("lblArrBold"), i);
        lblArrBold[i]->transparent = true;
        lblArrBold[i]->autoSize = true;
        lblArrBold[i]->takesMouse = true;
        lblArrBold[i]->setFontSpec(QStringLiteral("MS Sans Serif"), 9.75, true);
        lblArrBold[i]->SetCaption(QStringLiteral("FG"));
        smallCircle[i] = d->add<PicShape>(QStringLiteral("smallCircle"), i);
        smallCircle[i]->kind = PicShape::Circle;
        smallCircle[i]->fillColor = colour::Red;
        smallCircle[i]->borderColor = colour::Red;
        smallCircle[i]->SetWidth(255);
        smallCircle[i]->SetHeight(255);
        smallCircle[i]->stopsDrags = true;
        // These labels are the handles: a press on a visible one starts a drag. Label 0 is
        // attached to mArrows[4] and label 1 to mSensorBox in BuildArrows.
        lblCursor[i] = d->add<PicLabel>(QStringLiteral("lblCursor"), i);
        lblCursor[i]->transparent = true;
        lblCursor[i]->takesMouse = true;
        lblCursor[i]->SetWidth(255);
        lblCursor[i]->SetHeight(255);
    }
    lblTotAngle = d->add<PicLabel>(QStringLiteral("lblTotAngle"));
    lblTotAngle->backColor = colour::White;
    lblTotAngle->border = true;
    lblTotAngle->takesMouse = true;
    lblTotAngle->alignment = Qt::AlignRight;
    lblTotAngle->setFontSpec(QStringLiteral("Arial"), 9.75);
    lblTotAngle->SetCaption(QStringLiteral("999.999"));
    lblTotAngle->SetWidth(700);
    lblTotAngle->SetHeight(300);
    // Given as 48 by 22 pixels and turned into twips, so the symbols keep their pixel size, on
    // which the paint routine's fixed offsets rely. doLayout takes the heights of the angle fields
    // from them.
    const float symW = float(48 * d->twipsPerPixelX()), symH = float(22 * d->twipsPerPixelY());
    picAng_r = d->add<AngleSymbol>(QStringLiteral("picAng_r"), -1, QStringLiteral("R"), QString());
    picAng_fmr = d->add<AngleSymbol>(QStringLiteral("picAng_fmr"), -1, QStringLiteral("FM"), QStringLiteral("R"));
    picAng_ftot = d->add<AngleSymbol>(QStringLiteral("picAng_ftot"), -1, QStringLiteral("F"), QStringLiteral("tot"));
    for (PicObject *o : {picAng_r, picAng_fmr, picAng_ftot}) {
        o->SetWidth(symW);
        o->SetHeight(symH);
        o->takesMouse = true;
    }
    // Makes a real line edit plus a wrapper object, returned through obj, so that doLayout can
    // place it in twips like the drawn objects. The event filter is what commits the entry on
    // focus loss and screens the typed characters.
    auto angleBox = [&](const QString &name, PicWidget *&obj) {
        auto *e = new QLineEdit(d);
        e->setObjectName(name);
        e->setText(QStringLiteral("999.999"));
        e->setAlignment(Qt::AlignRight);
        e->setFont(controlFont(QStringLiteral("Arial"), 9));
        e->setTextMargins(0, 0, 0, 0);
        e->installEventFilter(this);
        obj = d->add<PicWidget>(name, -1, e);
        obj->SetWidth(700);
        obj->SetHeight(300);
        return e;
    };
    txtAngle = angleBox(QStringLiteral("txtAngle"), txtAngleObj);
    txtAngleRel = angleBox(QStringLiteral("txtAngleRel"), txtAngleRelObj);
    setBoxColour(txtAngle, colour::White);
    setBoxColour(txtAngleRel, colour::White);
    cmdWarning = new GraphicalButton(d);
    cmdWarning->setObjectName(QStringLiteral("cmdWarning"));
    cmdWarning->setIcon(warningIcon());
    cmdWarning->setIconSize(QSize(32, 32));
    {
        QFont f = cmdWarning->font();
        f.setBold(true);
        cmdWarning->setFont(f);
        QPalette pal = cmdWarning->palette();
        pal.setColor(QPalette::ButtonText, Qt::black);
        cmdWarning->setPalette(pal);
    }
    cmdWarning->setText(QStringLiteral("WARNING"));
    // Focus leaving an angle field ends its entry, so the button itself does not take the focus
    // when clicked.
    cmdWarning->setFocusPolicy(Qt::NoFocus);
    cmdWarningObj = d->add<PicWidget>(QStringLiteral("cmdWarning"), -1, cmdWarning);
    cmdWarningObj->Move(2760, 600);
    cmdWarningObj->SetWidth(1815);
    cmdWarningObj->SetHeight(1215);
    cmdWarningObj->SetVisible(false);
    connect(cmdWarning, &QPushButton::clicked, this, [this] { emit WarningClicked(); });

    // Construction steps.
    for (int i = 0; i < 2; ++i) {
        lblFMmaxDisp[i]->SetCaption(QStringLiteral("FMR\rmax"));
        lblFMminDisp[i]->SetCaption(QStringLiteral("FMR\rmin"));
    }
    // The full force counts for the sensor until another share is set.
    mForcesPartOfSensor = 1.0f;
    for (int i : {0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14})
        lblVal[i]->SetCaption(QString());
    for (int i = 10; i <= 14; ++i)
        lblPerVal[i]->SetCaption(QString());
    // The stacking order is settled once more by the order of these calls, with the handles coming
    // last.
    for (PicLine *l : linArr)
        l->ZOrder();
    for (PicLabel *l : lblArr)
        l->ZOrder();
    smallCircle[0]->ZOrder();
    for (PicLabel *l : lblCursor)
        l->ZOrder();

    // CenterDiagram sets mCenterX and mCenterY, which BuildArrows reads. BuildArrows must come
    // before UpdateMeasuringForce, because that turns mArrows[2] and, through ApplySensorAngle,
    // the arrow or box of the current mode.
    CenterDiagram();
    BuildArrows();
    UpdateMeasuringForce();
    // BuildArrows has already run ApplySensorAngle on the placeholder text: 999.999 is floored to
    // 999 and folded to 999 - 720 = 279. The real starting angle is therefore written here and
    // applied again.
    txtAngle->setText(QStringLiteral("270°"));
    ApplySensorAngle();

    // Set before resize, so that the resize event it leads to is allowed to lay out the finished
    // controls.
    m_constructed = true;
    // At 15 twips per pixel the design size comes to 680 by 339 pixels.
    resize(int(std::lround(kDesignWidth / picDiagram->twipsPerPixelX())),
           int(std::lround(kDesignHeight / picDiagram->twipsPerPixelY())));
}

void DynvaneControlOpt::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    // A resize event before the end of construct must not reach doLayout, which uses the controls
    // without checking them.
    if (m_constructed)
        doLayout();
}

void DynvaneControlOpt::doLayout()
{
    const double tx = picDiagram->twipsPerPixelX(), ty = picDiagram->twipsPerPixelY();
    const float W = float(width() * tx), H = float(height() * ty);
    // Too small for a diagram of at least one pixel and a roller of at least one pixel: keep the last layout
    // rather than divide by zero or mirror the drawing.
    const float diagramW = W - 1920, diagramH = H - 10;
    // At 15 twips per pixel a smaller side of 33 twips gives a roller of 14.85 and is refused,
    // while 34 gives 15.3 and passes. The test comes before anything is moved, so a refused size
    // leaves no half-finished layout.
    if (diagramW < tx || diagramH < ty || 0.45f * std::min(diagramW, diagramH) < float(std::max(tx, ty)))
        return;

    // 1-2: the columns and the diagram.
    picFM[0]->setTwipsGeometry(5, 5, 950, H - 10);
    // Without a second rating the column is not hidden but moved far to the left, out of view. It
    // keeps its size, so the same placing code runs for both columns. With 950 wide columns at 5
    // and 960, the diagram can start at 1915.
    picFM[1]->setTwipsGeometry(mSensor100B2 > 0 ? 960 : -20000, 5, 950, H - 10);
    picDiagram->setTwipsGeometry(1915, 10, diagramW, diagramH);

    // 3: the angle fields at the diagram's top right corner.
    const float inner = picDiagram->ScaleWidth();
    // Three rows are stacked from the top right, each as high as its symbol. The symbols are
    // placed afterwards, because they stand 50 twips to the left of the fields just moved.
    txtAngleObj->Move(inner - txtAngleObj->Width(), 0);
    txtAngleObj->SetHeight(picAng_r->Height());
    txtAngleRelObj->Move(inner - txtAngleRelObj->Width(), picAng_r->Height());
    txtAngleRelObj->SetHeight(picAng_fmr->Height());
    lblTotAngle->Move(inner - lblTotAngle->Width(), picAng_fmr->Height() + picAng_r->Height());
    lblTotAngle->SetHeight(picAng_ftot->Height());
    picAng_r->Move(txtAngleObj->Left() - picAng_r->Width() - 50, txtAngleObj->Top());
    picAng_fmr->Move(txtAngleRelObj->Left() - picAng_fmr->Width() - 50, txtAngleRelObj->Top());
    picAng_ftot->Move(lblTotAngle->Left() - picAng_ftot->Width() - 50, lblTotAngle->Top());

    // 4-5: scale lines and texts, derating lines.
    for (int i = 0; i < 2; ++i) {
        const float w = picFM[i]->twipsWidth();
        for (int k = 0; k < 3; ++k) {
            // The scale marks are at 100, 0 and -100 percent, in the order of their captions. The
            // label's bottom edge rests on its line.
            const float p = k == 0 ? 100.0f : k == 1 ? 0.0f : -100.0f;
            const float y = i == 0 ? PercentToY(p) : PercentToY2(p);
            linDisplay[3 * i + k]->SetEnds(0, y, w, y);
            lblDisplay[3 * i + k]->Move(0, y - lblDisplay[3 * i + k]->Height());
        }
    }
    for (int k = 0; k < 2; ++k) {
        // The factor comes from the last UpdateDerating; here the lines only follow the new column
        // height. The upper and lower marks are mirrored about zero.
        const float y = PercentToY(k == 0 ? mDeratingFactor : -mDeratingFactor);
        linDerating[k]->SetEnds(0, y, picFM[0]->twipsWidth(), y);
        lblDerating[k]->Move(picFM[0]->twipsWidth() - lblDerating[k]->Width() - 50, y - lblDerating[k]->Height());
    }

    // 6-7: nominal-force labels and bars.
    for (int i = 0; i < 2; ++i) {
        const float iw = picFM[i]->ScaleWidth(), ih = picFM[i]->ScaleHeight();
        for (PicLabel *l : {lblSensorN[i], lbl100equals[i]})
            l->SetWidth(iw), l->SetLeft(0);
        // Placed from the bottom up: the rating stands on the column's lower edge and "100% ="
        // directly above it, so this top must be set first.
        lblSensorN[i]->SetTop(ih - lblSensorN[i]->Height());
        lbl100equals[i]->SetTop(lblSensorN[i]->Top() - lbl100equals[i]->Height());
        FGeffBar[i]->SetLeft(0);
        FGeffBar[i]->SetWidth(iw);
        // The FG bar takes the whole width, while the max bar takes the left half and the min bar
        // the right half. The two can then start at the same height without covering each other.
        FMmaxEffBar[i]->SetLeft(0);
        FMmaxEffBar[i]->SetWidth(iw / 2);
        FMminEffBar[i]->SetLeft(iw / 2);
        FMminEffBar[i]->SetWidth(iw - iw / 2);
        lblFGDisp[i]->SetLeft((iw - lblFGDisp[i]->Width()) / 2);
        lblFMmaxDisp[i]->SetLeft((iw / 2 - lblFMmaxDisp[i]->Width()) / 2);
        lblFMminDisp[i]->SetLeft(iw / 2 + (iw - iw / 2 - lblFMminDisp[i]->Width()) / 2);
    }

    // 8-10: the roller, then every turnable object scaled with it.
    const float oldWidth = shpRoller->Width();
    const float roller = 0.45f * std::min(picDiagram->twipsWidth(), picDiagram->twipsHeight());
    shpRoller->SetWidth(roller);
    shpRoller->SetHeight(roller);
    smallCircle[0]->SetWidth(0.12f * roller);
    smallCircle[0]->SetHeight(0.12f * roller);
    const float factor = roller / oldWidth;
    for (auto &a : mArrows)
        a.Resize(factor);
    mSensorBox.Resize(factor);
    // Moves the roller and the arrows to the new centre once they have their new size; the
    // roller's corner is worked out from its width.
    CenterDiagram();
    // The bars are placed from the column height, so they have to be set again. This means that a
    // layout also emits the effective force signals.
    UpdateSensorForces();
}

// Puts the centre two thirds across the diagram, which leaves the left part to the value table.
// The degree labels fix the sense of the angles: 0 at the right, 90 at the top, 180 at the left
// and 270 at the bottom, counter-clockwise although y grows downwards.
void DynvaneControlOpt::CenterDiagram()
{
    mCenterX = picDiagram->twipsWidth() / 3 * 2;
    mCenterY = picDiagram->twipsHeight() / 2;
    for (auto &a : mArrows)
        a.SetCenter(mCenterX, mCenterY);
    mSensorBox.SetCenter(mCenterX, mCenterY);
    shpRoller->Move(mCenterX - shpRoller->Width() / 2, mCenterY - shpRoller->Height() / 2);
    const float L = shpRoller->Left(), T = shpRoller->Top(), Wr = shpRoller->Width(), Hr = shpRoller->Height();
    lbl0->Move(L + Wr - lbl0->Width() - 50, mCenterY - lbl0->Height() / 2);
    lbl180->Move(L + 50, mCenterY - lbl180->Height() / 2);
    lbl90->Move(mCenterX - lbl90->Width() / 2, T + 50);
    lbl270->Move(mCenterX - lbl270->Width() / 2, T + Hr - lbl270->Height() - 50);
}

// Binds each arrow to its lines and label and gives it centre, caption and starting position. It
// takes these from the roller's present place and from mCenterX and mCenterY, so CenterDiagram
// must have run.
void DynvaneControlOpt::BuildArrows()
{
    const float L = shpRoller->Left(), T = shpRoller->Top(), Wr = shpRoller->Width(), Hr = shpRoller->Height();
    const float cx = mCenterX, cy = mCenterY;
    mArrows[0].Init(linArr[0], linArr[1], linArr[2], lblArr[0]);
    mArrows[1].Init(linArr[3], linArr[4], linArr[5], lblArr[1]);
    mArrows[2].Init(linArrBold[6], linArrBold[7], linArrBold[8], lblArr[2]);
    mArrows[3].Init(linArr[6], linArr[7], linArr[8], lblArr[3]);
    mArrows[4].Init(linArrBold[0], linArrBold[1], linArrBold[2], lblArrBold[0]);
    mArrows[4].SetCircle(smallCircle[0]);
    for (auto &a : mArrows)
        a.SetCenter(cx, cy);
    // The box size follows the roller too: a third of its height and two thirds of its width, 565
    // by 1130 at the design size.
    mSensorBox.Init(linArrBold[3], linArrBold[4], linArrBold[5], lblArrBold[1], linBox[0], linBox[1], linBox[2],
                    linBox[3], Hr / 3, Wr / 1.5f);
    mSensorBox.SetCircle(smallCircle[1]);
    mSensorBox.SetCenter(cx, cy);
    mArrows[4].AttachCursor(lblCursor[0]);
    mSensorBox.AttachCursor(lblCursor[1]);
    mArrows[0].SetProperties(colour::DarkGreen, QStringLiteral("FB"));
    mArrows[1].SetProperties(colour::DarkGreen, QStringLiteral("FB"));
    mArrows[2].SetProperties(colour::DarkGreen, QStringLiteral("FM"));
    mArrows[3].SetProperties(colour::Blue, QStringLiteral("FG"));
    mArrows[4].SetProperties(colour::Red, QStringLiteral("R"));
    mSensorBox.SetProperties(colour::Red, QString());
    // The two belt arrows leave the roller along tangents: the first from the top point to the
    // right, the second from the left point downwards, both 0.6 of the roller's size long.
    mArrows[0].SetPosition(L + Wr / 2, T, L + Wr / 2 + 0.6f * Wr, T);
    mArrows[1].SetPosition(L, T + Hr / 2, L, T + Hr / 2 + 0.6f * Hr);
    mArrows[2].SetPosition(cx, cy, cx, cy + 0.28f * Hr);
    mArrows[3].SetPosition(cx, cy, cx, cy + 0.25f * Hr);
    mArrows[4].SetPosition(cx, cy + Hr / 2, cx, cy + Hr / 2 + 500);
    mSensorBox.SetPosition(cx, cy + Hr * 2 / 3);
    // Shows the R arrow, hides the box and runs on through ApplySensorAngle to UpdateSensorForces.
    // It comes last because that chain uses the arrows set up above.
    setMode(0);
}

// ---------------------------------------------------------------------------------------------------------------
// Properties

void DynvaneControlOpt::setForcesPartOfSensor(float v)
{
    // NaN or an infinity would reach the diagram's whole-degree and pixel conversions, where it is undefined:
    // such a value is not taken, the property keeps its value.
    if (!std::isfinite(v))
        return;
    // The value is just stored here; the share takes effect at the next UpdateSensorForces.
    mForcesPartOfSensor = v;
}

// Takes the numbers 1 to 8. For entry 5, which has no texts, and for numbers outside the table the
// current texts stay, while the forces are refreshed in any case.
void DynvaneControlOpt::setLanguage(qint16 id)
{
    struct Texts { const char *perSensor, *word, *click; };
    static const Texts table[9] = {
        {nullptr, nullptr, nullptr},
        {"Pro Kraftaufnehmer:", "WARNUNG", "Für Details hier klicken!"},
        {"Per sensor:", "WARNING", "Click here for details!"},
        {"Par capteur:", "AVERTISSEMENT", "Pour détails cliquez ici!"},
        {"A sensore:", "AVVERTIMENTO", "Per dettagli cliccare qui!"},
        {nullptr, nullptr, nullptr},
        {"Por sensor:", "AVISO", "Para detalles cliccar aquí!"},
        {"Per sensor:", "VARNING", "Klicka här för detaljer!"},
        {":", "WARNING", "Klik hier voor details!"},
    };
    if (id >= 1 && id <= 8 && table[id].perSensor) {
        lblPSensor->SetCaption(QString::fromUtf8(table[id].perSensor));
        mWarningWord = QString::fromUtf8(table[id].word);
        mWarningClickText = QString::fromUtf8(table[id].click);
        // The caption holds a carriage return between the two texts; a button shows it as a line break.
        cmdWarning->setText(mWarningWord + QLatin1Char('\n') + mWarningClickText);
        // Keeps the caption with its carriage return beside the text the button shows, so both
        // forms have to be changed together.
        cmdWarning->setProperty("vbCaption", mWarningWord + QLatin1Char('\r') + mWarningClickText);
    }
    UpdateSensorForces();
}

void DynvaneControlOpt::setSensortype(const QString &t)
{
    mSensortype = t;
    // A caption set here can be replaced by UpdateSensorForces when its result brings a limit
    // caption of its own.
    lblCap[21]->SetCaption(LimitCaptionForType(t));
}

void DynvaneControlOpt::setEffAngle(qint16 v)
{
    // The remainder keeps the sign of v, so negative angles need the extra turn: -90 gives 270 and
    // 450 gives 90. The angle then takes the same way as a typed one, through the field's text.
    int a = v % 360;
    if (a < 0)
        a += 360;
    txtAngle->setText(QString::number(a));
    ApplySensorAngle();
}

qint16 DynvaneControlOpt::EffAngle() const
{
    const double v = roundHalfEven(PlainNumberWithoutExponent(txtAngle->text()));
    // Written as a negated range test so that NaN fails it as well; converting such a value or one
    // beyond 16 bits would not be defined.
    if (!(v >= -32768 && v <= 32767))
        return 0;
    return qint16(v);
}

// Mode 0 shows the R arrow, modes 1 to 4 the sensor box. A number outside this range changes
// nothing.
void DynvaneControlOpt::setMode(qint16 m)
{
    if (m < 0 || m > 4)
        return;
    mArrows[4].Visible(m == 0);
    mSensorBox.Visible(m != 0);
    // Modes 1 and 4 are also the ones in which ApplySensorAngle limits the angle to 90 or 270.
    const bool derating = m == 1 || m == 4;
    for (int k = 0; k < 2; ++k) {
        lblDerating[k]->SetVisible(derating);
        linDerating[k]->SetVisible(derating);
    }
    // Brings the newly shown part to a known direction first; ApplySensorAngle then turns it to
    // the angle in the field.
    if (m == 0)
        mArrows[4].TurnToSourceAngle(270, false);
    else
        mSensorBox.TurnToSourceAngle(270, false);
    if (m > 0)
        mSensorBox.SetMode(m);
    // Must be stored before ApplySensorAngle, which picks the part to turn and its offset by
    // mMode, as do UpdateDerating and UpdateSensorForces.
    mMode = m;
    ApplySensorAngle();
}

void DynvaneControlOpt::setSensor100B2(float v)
{
    // Not finite: not taken (see setForcesPartOfSensor).
    if (!std::isfinite(v))
        return;
    mSensor100B2 = v;
    // A positive rating turns the second column on. Otherwise its caption shows the first rating,
    // and the doLayout below moves the column out of view.
    if (v > 0) {
        lblSensorN[1]->SetCaption(PlainText(v) + QLatin1Char(' ') + mUnitName);
        lbl100equals[1]->SetBackColor(colour::Grey);
        lblSensorN[1]->SetBackColor(colour::Grey);
    } else {
        lblSensorN[1]->SetCaption(PlainText(mSensor100) + QLatin1Char(' ') + mUnitName);
    }
    doLayout();
    UpdateSensorForces();
}

void DynvaneControlOpt::setSensor100(float v)
{
    // Not finite: not taken (see setForcesPartOfSensor).
    if (!std::isfinite(v))
        return;
    mSensor100 = v;
    lblSensorN[0]->SetCaption(PlainText(v) + QLatin1Char(' ') + mUnitName);
    // While there is no second rating, the second column's caption follows the first.
    if (mSensor100B2 == 0)
        lblSensorN[1]->SetCaption(PlainText(v) + QLatin1Char(' ') + mUnitName);
    doLayout();
    UpdateSensorForces();
}

void DynvaneControlOpt::setFBmax(float v)
{
    // Not finite: not taken (see setForcesPartOfSensor).
    if (!std::isfinite(v))
        return;
    mFBmax = v;
    lblVal[1]->SetCaption(valueWithUnit(v));
    // This already reaches UpdateSensorForces by way of ApplySensorAngle, so the call after it
    // repeats the effective force signals with the same values. Listeners must cope with such
    // repeats.
    UpdateMeasuringForce();
    UpdateSensorForces();
}

void DynvaneControlOpt::setFBmin(float v)
{
    // Not finite: not taken (see setForcesPartOfSensor).
    if (!std::isfinite(v))
        return;
    mFBmin = v;
    lblVal[0]->SetCaption(valueWithUnit(v));
    UpdateMeasuringForce();
    UpdateSensorForces();
}

void DynvaneControlOpt::setFG(float v)
{
    // Not finite: not taken (see setForcesPartOfSensor).
    if (!std::isfinite(v))
        return;
    mFG = v;
    lblVal[2]->SetCaption(valueWithUnit(v));
    UpdateMeasuringForce();
    UpdateSensorForces();
}

void DynvaneControlOpt::setUnitName(const QString &u)
{
    mUnitName = u;
    lblSensorN[0]->SetCaption(PlainText(mSensor100) + QLatin1Char(' ') + u);
    // The second column shows its own rating if it has one and the first rating otherwise, the
    // same choice that setSensor100B2 makes.
    lblSensorN[1]->SetCaption(PlainText(mSensor100B2 > 0 ? mSensor100B2 : mSensor100) + QLatin1Char(' ') + u);
    UpdateSensorForces();
}

void DynvaneControlOpt::setAngle1(qint16 v)
{
    // Folds into 0 to 359 before storing, so -30 becomes 330, and the arrow and the force
    // calculation get the same angle.
    int a = v % 360;
    if (a < 0)
        a += 360;
    mAngle1 = qint16(a);
    mArrows[0].TurnToSourceAngle(float(a), true);
    UpdateMeasuringForce();
    UpdateSensorForces();
}

void DynvaneControlOpt::setAngle2(qint16 v)
{
    int a = v % 360;
    if (a < 0)
        a += 360;
    mAngle2 = qint16(a);
    mArrows[1].TurnToSourceAngle(float(a), true);
    UpdateMeasuringForce();
    UpdateSensorForces();
}

// Works on character codes and reports a refusal by setting key to 0. It lets backspace (8), comma
// (44), minus (45), full stop (46) and the digits (48 to 57) through.
void DynvaneControlOpt::NumericKeyOnly(qint16 &key)
{
    if (key == 8 || key == 44 || key == 45 || key == 46 || (key >= 48 && key <= 57))
        return;
    if (key == 13) {
        // Enter is swallowed and replaced by a Tab to the focused widget. The posted Tab carries
        // no text, so the key screening in eventFilter lets it by; the focus change it causes then
        // commits the entry. Qt takes over and deletes the posted event.
        key = 0;
        // Enter ends the entry: the focus moves on, as a Tab would move it.
        if (QWidget *w = QApplication::focusWidget())
            QApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        return;
    }
    key = 0;
}

// ---------------------------------------------------------------------------------------------------------------
// Measuring force, sensor angle, dragging

QString DynvaneControlOpt::valueWithUnit(float v) const
{
    // A value that is not finite is shown as 0, so that no NaN text reaches the table.
    return ValueText(RoundForDisplay(finiteOr0(v))) + QLatin1Char(' ') + mUnitName;
}

// Works out the measuring force from the two belt angles and the belt forces, then passes the
// result on to whatever depends on it. Setters call it after storing their value, since it reads
// the members.
void DynvaneControlOpt::UpdateMeasuringForce()
{
    const MeasuringForce m = ComputeMeasuringForce(mAngle1, mAngle2, mFBmax, mFBmin, mFG);
    mArrows[2].TurnToDestAngle(m.bisector, true);
    // mFMangle, and further down mTotalForceAngle, must be in place before ApplySensorAngle, which
    // measures the sensor angle against both.
    mFMangle = m.FMangle;
    mFMmax = finiteOr0(m.FMmax);
    mFMmin = finiteOr0(m.FMmin);
    lblVal[0]->SetCaption(valueWithUnit(mFBmin));
    lblVal[1]->SetCaption(valueWithUnit(mFBmax));
    lblVal[2]->SetCaption(valueWithUnit(mFG));
    lblVal[3]->SetCaption(valueWithUnit(mFMmin));
    lblVal[4]->SetCaption(valueWithUnit(mFMmax));
    lblVal[5]->SetCaption(valueWithUnit(m.totalForce));
    mTotalForceAngle = m.totalForceAngle;
    lblTotAngle->SetCaption(ValueText(mTotalForceAngle) + QStringLiteral("°"));
    ApplySensorAngle();
    // These signals come after the whole refresh, so a listener that reads the control back finds
    // the new angle and bars. The signals from ApplySensorAngle have gone out before them.
    emit FMmaxChanged(mFMmax);
    emit FMminChanged(mFMmin);
    emit FMAngleChanged(mFMangle);
}

void DynvaneControlOpt::setBoxColour(QLineEdit *box, OleColor c)
{
    setBoxBackColour(box, c);
    box->setProperty("vbBackColor", uint(c));
}

// Keeps the red field and warning bit 2 together, so that neither shows without the other. The
// callers hand over an angle that has already been through FoldRelative.
void DynvaneControlOpt::setWarning2(int relative)
{
    if (Warning2(relative)) {
        setBoxColour(txtAngleRel, colour::Red);
        SetWarningBit(2);
    } else {
        setBoxColour(txtAngleRel, colour::White);
        ClearWarningBit(2);
    }
}

namespace {
// The typed angle as a whole number folded into [0, 360); numbers beyond the 32-bit range fold the same way.
int foldTyped(double typed, bool positive)
{
    // The floor goes towards minus infinity, so -90.5 becomes -91 and, with positive set, 269.
    // Without positive the sign stays, as the relative angle needs it: -30 stays -30.
    double s = std::fmod(std::floor(typed), 360.0);
    // fmod of an infinity is NaN, and converting either to int is undefined, so such input counts
    // as 0.
    if (!std::isfinite(s))
        s = 0;
    int r = int(s);
    if (positive && r < 0)
        r += 360;
    return r;
}
} // namespace

// Makes the text in txtAngle take effect: it folds it, writes it back with the degree sign, turns
// the visible part and refreshes relative angle, derating and sensor forces. Callers that want
// another angle write the text first.
void DynvaneControlOpt::ApplySensorAngle()
{
    setBoxColour(txtAngle, colour::White);
    int s = foldTyped(PlainNumberWithoutExponent(txtAngle->text()), true);
    // In these modes the sensor direction can only be straight up or down: 0 to 179 becomes 90,
    // and 180 to 359 becomes 270, so a typed 200 is shown as 270.
    if (mMode == 1 || mMode == 4)
        s = s >= 180 ? 270 : 90;
    txtAngle->setText(TrimmedPlainText(float(s)) + QStringLiteral("°"));
    // The relative angle is the sensor angle less the measuring force's angle: 270 against 225
    // gives 45. It is rounded to whole degrees before folding.
    const int r = FoldRelative(int(roundHalfEven(double(s) - mFMangle)));
    txtAngleRel->setText(TrimmedPlainText(float(r)) + QStringLiteral("°"));
    setWarning2(r);
    switch (mMode) {
    // The box's own direction differs from the sensor angle by an offset that depends on the mode.
    // The angle handed over can thus lie outside one turn, from -90 (mode 2 at 0) up to 450 (mode
    // 4 at 270).
    case 0: mArrows[4].TurnToDestAngle(float(s), true); break;
    case 1: mSensorBox.TurnToSourceAngle(float(s), true); break;
    case 2: mSensorBox.TurnToSourceAngle(float(s - 90), true); break;
    case 3: mSensorBox.TurnToSourceAngle(float(s + 90), true); break;
    case 4: mSensorBox.TurnToSourceAngle(float(s + 180), true); break;
    default: break;
    }
    // Derating depends on the deviation from the total force, not from the measuring force as the
    // relative field does. The sign is dropped, as both sides count alike.
    const int t = FoldRelative(int(roundHalfEven(double(s) - mTotalForceAngle)));
    UpdateDerating(float(std::abs(t)));
    // Must follow the turning above, because it reads the sensor axis back from the arrow or the
    // box.
    UpdateSensorForces();
    emit EffAngleChanged(qint16(s), qint16(r));
}

void DynvaneControlOpt::relativeAngleLostFocus()
{
    setBoxColour(txtAngleRel, colour::White);
    int r = foldTyped(PlainNumberWithoutExponent(txtAngleRel->text()), false);
    r = FoldRelative(r);
    txtAngleRel->setText(TrimmedPlainText(float(r)) + QStringLiteral("°"));
    setWarning2(r);
    // The sum may leave the range 0 to 359: 20 with a relative angle of -30 gives -10, which
    // ApplySensorAngle folds to 350. That call also rewrites the relative field from the angle it
    // settled on.
    txtAngle->setText(QString::number(int(mFMangle) + r));
    ApplySensorAngle();
}

void DynvaneControlOpt::DragToAngle(float dx, float dy, bool isDrop)
{
    // Widget y grows downwards while the angles count counter-clockwise, so y is turned over
    // first. A pointer 100 left of and 100 above the centre gives atan(-1) = -45, plus 180 for the
    // left half: 135.
    dy = -dy;
    double g;
    if (dx > 0)
        g = std::atan(double(dy) / dx) * 180.0 / kForcePi;
    else if (dx == 0)
        g = dy > 0 ? 90.0 : 270.0;
    else
        g = std::atan(double(dy) / dx) * 180.0 / kForcePi + 180.0;
    // The lower right quarter comes out negative: -45 becomes 315. A pointer exactly on the centre
    // was taken as 270 above, which avoids the division by zero.
    if (g < 0)
        g += 360.0;
    int s, r;
    if (mDragIndex == 0) {
        float sf = RoundTo(float(g), 0);
        // Rounding can reach a full turn: 359.7 becomes 360, which is the same direction as 0.
        if (sf == 360)
            sf = 0;
        s = int(sf);
        mArrows[4].TurnToDestAngle(sf, isDrop);
        txtAngle->setText(TrimmedPlainText(sf) + QStringLiteral("°"));
        r = FoldRelative(int(RoundTo(float(s - mFMangle), 0)));
    } else {
        // In modes 1 and 4 the box follows the pointer freely while it is dragged and snaps to 90
        // or 270 at the drop.
        if ((mMode == 1 || mMode == 4) && isDrop)
            g = g >= 180 ? 270.0 : 90.0;
        mSensorBox.TurnToDestAngle(float(g), isDrop);
        // The angle is read back from the box after turning rather than taken from g, so the
        // fields show the direction the box really has.
        const float box = mSensorBox.GetAngle();
        float sf = RoundTo(box, 0);
        if (sf == 360)
            sf = 0;
        s = int(sf);
        txtAngle->setText(TrimmedPlainText(sf) + QStringLiteral("°"));
        r = FoldRelative(int(RoundTo(float(double(box) - mFMangle), 0)));
    }
    txtAngleRel->setText(TrimmedPlainText(float(r)) + QStringLiteral("°"));
    setWarning2(r);
    // A drag does not go through ApplySensorAngle, so it repeats that method's last steps:
    // derating, sensor forces and the signal. A step added there belongs here too.
    const int t = FoldRelative(int(roundHalfEven(double(s) - mTotalForceAngle)));
    UpdateDerating(float(std::abs(t)));
    UpdateSensorForces();
    emit EffAngleChanged(qint16(s), qint16(r));
}

void DynvaneControlOpt::restoreCursors()
{
    mArrows[4].RestoreCursor();
    mSensorBox.RestoreCursor();
}

// ---------------------------------------------------------------------------------------------------------------
// Sensor forces, bars, derating, warnings

float DynvaneControlOpt::PercentToY(float p) const
{
    // The column covers 150 percent at the top to -150 at the bottom. With a height of 4500 twips,
    // 100 percent lies at 750, zero at 2250 and -100 at 3750. The floor sets the result on a whole
    // pixel: at 15 twips per pixel, 757.5 becomes 750.
    const double H = picFM[0]->twipsHeight(), t = picFM[0]->twipsPerPixelY();
    return float(std::floor(H / 300.0 * (150.0 - p) / t) * t);
}

float DynvaneControlOpt::PercentToY2(float p) const
{
    const double H = picFM[1]->twipsHeight(), t = picFM[1]->twipsPerPixelY();
    return float(std::floor(H / 300.0 * (150.0 - p) / t) * t);
}

namespace {
// Limits a bar end to the column, with 10 twips beyond the upper edge. The negated test also sends
// NaN to -10, where a plain comparison would let it through.
float clampY(double y, double H)
{
    if (!(y >= -10))
        return -10;
    if (y > H)
        return float(H);
    return float(y);
}
} // namespace

float DynvaneControlOpt::ForceToY(float v) const
{
    const double H = picFM[0]->twipsHeight(), t = picFM[0]->twipsPerPixelY();
    // The force as a percentage of the first rating, on the same scale as PercentToY: 50 against a
    // rating of 100 is 50 percent and lies at 1500 in a column 4500 high.
    const double p = double(v) / mSensor100 * 100.0;
    return clampY(std::floor((150.0 - p) * (H / 300.0) / t) * t, H);
}

float DynvaneControlOpt::ForceToY2(float v) const
{
    const double H = picFM[1]->twipsHeight(), t = picFM[1]->twipsPerPixelY();
    // Without a second rating every force gives 0, so the second column's bars shrink to no height
    // and placeBarCaptions hides their captions. It also keeps the division below from meeting a
    // zero.
    if (!(mSensor100B2 > 0))
        return 0;
    const double p = double(v) / mSensor100B2 * 100.0;
    return clampY(std::floor((150.0 - p) * (H / 300.0) / t) * t, H);
}

// The ends may come in either order, since a negative force runs downwards from its start; the
// height handed on is not negative.
void DynvaneControlOpt::SetBarSpan(PicShape *bar, float y1, float y2)
{
    if (y2 >= y1) {
        bar->SetTop(y1);
        bar->SetHeight(y2 - y1);
    } else {
        bar->SetTop(y2);
        bar->SetHeight(y1 - y2);
    }
}

void DynvaneControlOpt::placeBarCaptions(int i)
{
    auto place = [](PicLabel *l, PicShape *bar, bool show) {
        l->SetVisible(show);
        if (show)
            l->SetTop(bar->Top() + (bar->Height() - l->Height()) * 0.5f);
    };
    // A caption shows only if its bar is taller than the text. The FG caption also needs FMmax and
    // FG to have the same sign: with FG at 40 and FMmax at -30 the max bar runs from 40 back to 10
    // and would lie over it.
    place(lblFGDisp[i], FGeffBar[i], FGeffBar[i]->Height() > lblFGDisp[i]->Height() && mEffFMmax * mEffFG > 0);
    place(lblFMmaxDisp[i], FMmaxEffBar[i], FMmaxEffBar[i]->Height() > lblFMmaxDisp[i]->Height());
    place(lblFMminDisp[i], FMminEffBar[i], FMminEffBar[i]->Height() > lblFMminDisp[i]->Height());
}

// Gathers the state, has ComputeSensorForces work out the forces on the sensor axis, and spreads
// the result over table, signals, bars and warnings. It changes no input, so it can be called
// after any change.
void DynvaneControlOpt::UpdateSensorForces()
{
    SensorInputs in;
    // The axis comes from the part visible in the current mode, which must have been turned
    // already.
    in.axisAngle = mMode == 0 ? mArrows[4].GetDestAngle() : mSensorBox.GetAngle();
    in.FG = mFG;
    in.FMmax = mFMmax;
    in.FMmin = mFMmin;
    in.FBmax = mFBmax;
    in.FMangle = mFMangle;
    in.share = mForcesPartOfSensor;
    in.sensor100 = mSensor100;
    in.sensor100B2 = mSensor100B2;
    in.sensorType = mSensortype;
    in.derating = mDeratingFactor;
    const SensorForces r = ComputeSensorForces(in);
    // Values that are not finite become 0 here, before they can reach captions, signals or pixel
    // positions.
    mEffFG = finiteOr0(r.effFG);
    mEffFMmax = finiteOr0(r.effFMmax);
    mEffFMmin = finiteOr0(r.effFMmin);

    lblVal[10]->SetCaption(valueWithUnit(mEffFMmin));
    lblVal[11]->SetCaption(valueWithUnit(mEffFMmax));
    lblVal[12]->SetCaption(valueWithUnit(mEffFMmin + mEffFG));
    lblVal[13]->SetCaption(valueWithUnit(mEffFMmax + mEffFG));
    lblVal[14]->SetCaption(valueWithUnit(mEffFG));
    emit EffFGChanged(mEffFG);
    emit EffFMmaxChanged(mEffFMmax);
    emit EffFMminChanged(mEffFMmin);
    emit ForceChanged(0.0);

    // Kept as a lambda because both exits below need it. The steps are run in the order given, and
    // each one emits WarningCodeChanged, so listeners see the intermediate codes as well.
    auto runWarnings = [this, &r] {
        for (const auto &[n, set] : r.warningSteps) {
            if (set)
                SetWarningBit(n);
            else
                ClearWarningBit(n);
        }
    };

    // Without a usable sensor rating there is nothing to scale the bars by. They are laid flat on
    // the zero line, their captions and the percentages are cleared, and the warnings are still
    // run before leaving.
    if (!r.hasSensor) {
        const float y0 = float(roundHalfEven(PercentToY(0)));
        const float y1 = float(roundHalfEven(PercentToY2(0)));
        for (int i = 0; i < 2; ++i)
            for (PicShape *b : {FGeffBar[i], FMmaxEffBar[i], FMminEffBar[i]})
                SetBarSpan(b, i == 0 ? y0 : y1, i == 0 ? y0 : y1);
        for (int i = 0; i < 2; ++i)
            for (PicLabel *l : {lblFGDisp[i], lblFMmaxDisp[i], lblFMminDisp[i]})
                l->SetVisible(false);
        for (int i = 10; i <= 14; ++i)
            lblPerVal[i]->SetCaption(QString());
        lblVal[6]->SetCaption(QStringLiteral("0 ") + mUnitName);
        emit FB5Changed(0.0f);
        runWarnings();
        return;
    }

    // The max and min bars stand on the end of the FG bar. With a rating of 100, FG at 20 and
    // FMmax at 50, the FG bar covers 0 to 20 percent and the max bar 20 to 70.
    SetBarSpan(FGeffBar[0], ForceToY(0), ForceToY(mEffFG));
    SetBarSpan(FMmaxEffBar[0], ForceToY(mEffFG), ForceToY(mEffFMmax + mEffFG));
    SetBarSpan(FMminEffBar[0], ForceToY(mEffFG), ForceToY(mEffFMmin + mEffFG));
    SetBarSpan(FGeffBar[1], ForceToY2(0), ForceToY2(mEffFG));
    SetBarSpan(FMmaxEffBar[1], ForceToY2(mEffFG), ForceToY2(mEffFMmax + mEffFG));
    SetBarSpan(FMminEffBar[1], ForceToY2(mEffFG), ForceToY2(mEffFMmin + mEffFG));
    // The captions are centred on the bars, so this has to follow the bar placement above.
    placeBarCaptions(0);
    placeBarCaptions(1);

    // An empty caption means no change, and the text chosen for the sensor type stays.
    if (!r.limitCaption.isEmpty())
        lblCap[21]->SetCaption(r.limitCaption);
    const float fb5 = finiteOr0(r.FB5);
    lblVal[6]->SetCaption(valueWithUnit(fb5));
    emit FB5Changed(fb5);

    // The order must match barColour: FG, max, min for the first column, then the same for the
    // second. An entry without a value leaves the bar's colour as it is.
    PicShape *bars[6] = {FGeffBar[0], FMmaxEffBar[0], FMminEffBar[0], FGeffBar[1], FMmaxEffBar[1], FMminEffBar[1]};
    for (int i = 0; i < 6; ++i)
        if (r.barColour[i])
            bars[i]->SetFillColor(*r.barColour[i]);

    runWarnings();
    for (int i = 0; i < 5; ++i)
        lblPerVal[10 + i]->SetCaption(r.percentText[i]);
}

void DynvaneControlOpt::UpdateDerating(float angle)
{
    // The factor is kept because doLayout places the lines from it again when the height changes.
    // The angle expected is the deviation from the total force without sign.
    mDeratingFactor = Derating(mMode, angle);
    for (int k = 0; k < 2; ++k) {
        const float y = PercentToY(k == 0 ? mDeratingFactor : -mDeratingFactor);
        linDerating[k]->SetEnds(0, y, picFM[0]->twipsWidth(), y);
        lblDerating[k]->SetCaption(ValueText(RoundTo(k == 0 ? mDeratingFactor : -mDeratingFactor, 0))
                                   + QStringLiteral("%"));
        // Taken after the caption is set, since the label sizes itself to its text and its bottom
        // edge has to rest on the line.
        lblDerating[k]->SetTop(y - lblDerating[k]->Height());
    }
}

void DynvaneControlOpt::SetWarningBit(short n)
{
    // Warnings are numbered from 1: number 2 sets bit value 2, number 3 sets 4. The number must
    // lie between 1 and 31 to fit the 32-bit conversion.
    mWarningCode |= qint32(std::pow(2.0, n - 1));
    emit WarningCodeChanged(mWarningCode);
    cmdWarning->setEnabled(true);
    cmdWarningObj->SetVisible(true);
}

void DynvaneControlOpt::ClearWarningBit(short n)
{
    mWarningCode &= ~qint32(std::pow(2.0, n - 1));
    // The button goes away when the last warning is cleared; one remaining bit keeps it. The
    // signal is sent even if the bit was not set before.
    if (mWarningCode == 0) {
        cmdWarning->setEnabled(false);
        cmdWarningObj->SetVisible(false);
    }
    emit WarningCodeChanged(mWarningCode);
}

// ---------------------------------------------------------------------------------------------------------------
// Mouse, focus and keys

QString DynvaneControlOpt::valueText(int i) const { return lblVal[i] ? lblVal[i]->caption : QString(); }
// Slots without a label give an empty string. construct fills 10 to 14 here, so the index is the
// table's own number and must lie within the array.
QString DynvaneControlOpt::percentText(int i) const { return lblPerVal[i] ? lblPerVal[i]->caption : QString(); }

// Kind 0 is the FG bar, 1 the max bar and any other number the min bar; column must be 0 or 1.
PicShape *DynvaneControlOpt::bar(int kind, int column) const
{
    return kind == 0 ? FGeffBar[column] : kind == 1 ? FMmaxEffBar[column] : FMminEffBar[column];
}

bool DynvaneControlOpt::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == picDiagram) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            // Returning true keeps these three events from the picture box itself; its other
            // events pass through untouched.
            handleDiagramMouse(event);
            return true;
        default:
            return false;
        }
    }
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && (box == txtAngle || box == txtAngleRel)) {
        if (event->type() == QEvent::FocusIn) {
            // Yellow marks the field being edited. The commit on leaving sets it back to white, or
            // to red for a relative angle that raises the warning.
            setBoxColour(box, colour::LightYellow);
        } else if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // Only a real focus change inside the window ends the entry.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                if (box == txtAngle)
                    ApplySensorAngle();
                else
                    relativeAngleLostFocus();
            }
        } else if (event->type() == QEvent::KeyPress) {
            auto *ke = static_cast<QKeyEvent *>(event);
            const QString text = ke->text();
            // Looks at keys that produce a single character, so cursor keys pass, as do Ctrl
            // shortcuts such as copy and paste. The limit 0x8000 keeps the code within qint16
            // without turning negative.
            if (text.size() == 1 && text[0].unicode() < 0x8000 && !(ke->modifiers() & Qt::ControlModifier)) {
                qint16 key = qint16(text[0].unicode());
                NumericKeyOnly(key);
                // A key of 0 means refused, and true stops the event before the line edit sees it.
                return key == 0;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool DynvaneControlOpt::takesDragOver(const PicObject *o, const QPoint &px) const
{
    // Over a real child widget (angle box, warning button) the drag finds no handler.
    if (QWidget *child = picDiagram->childAt(px); child && child != picDiagram)
        return false;
    if (!o)
        return true; // the bare picture; the roller and the lines stop the drag like any other control
    // These labels lie in the drag's way and let it go on. Anything else that is hit, such as a
    // value label of the table, makes the drag ignore that position.
    const QString &n = o->name;
    return n.startsWith(QLatin1String("lblCursor(")) || n.startsWith(QLatin1String("lblArr("))
        || n.startsWith(QLatin1String("lblArrBold(")) || n.startsWith(QLatin1String("lblPerVal("));
}

// Runs press, move and release as one sequence, remembered in m_dragging and m_clickCandidate. A
// press on a handle starts a drag; a press on the bare picture or on a bold arrow label may become
// a click.
void DynvaneControlOpt::handleDiagramMouse(QEvent *event)
{
    auto *me = static_cast<QMouseEvent *>(event);
    const QPoint px = me->position().toPoint();
    const float x = float(me->position().x() * picDiagram->twipsPerPixelX());
    const float y = float(me->position().y() * picDiagram->twipsPerPixelY());
    // Qt keeps sending moves and the release to the widget where the button went down, so
    // positions outside it have to be told apart.
    const bool inside = picDiagram->rect().contains(px);
    // A drag meets the lines and shapes too, but not those of what it turns, which follow the pointer.
    PicObject *target = !inside ? nullptr
        : m_dragging ? picDiagram->dragTargetAt(x, y, m_draggedParts)
                     : picDiagram->objectAt(x, y);

    if (event->type() == QEvent::MouseButtonPress) {
        m_dragging = false;
        m_clickCandidate = false;
        if (target && target->name.startsWith(QLatin1String("lblCursor(")) && target->Visible()) {
            // What is turned is fixed here, by the handle taken, until the drop.
            mDragIndex = qint16(target->tag);
            m_dragging = true;
            if (mDragIndex == 0)
                m_draggedParts = {linArrBold[0], linArrBold[1], linArrBold[2], smallCircle[0]};
            else
                m_draggedParts = {linArrBold[3], linArrBold[4], linArrBold[5], linBox[0], linBox[1], linBox[2],
                                  linBox[3], smallCircle[1]};
        } else if (!target || target->name.startsWith(QLatin1String("lblArrBold("))) {
            m_clickCandidate = true;
        }
        return;
    }
    if (event->type() == QEvent::MouseMove) {
        // Outside the picture or over a refusing control the move is skipped, but the drag stays
        // alive and carries on once the pointer returns.
        if (m_dragging && inside && takesDragOver(target, px))
            DragToAngle(x - mCenterX, y - mCenterY, false);
        return;
    }
    // Release.
    if (m_dragging) {
        m_dragging = false;
        // A percentage label lets a drag pass over it but does not accept the drop. When there is
        // no drop, the angle from the last accepted move stays.
        const bool dropHandler = inside && takesDragOver(target, px)
            && !(target && target->name.startsWith(QLatin1String("lblPerVal(")));
        if (dropHandler)
            DragToAngle(x - mCenterX, y - mCenterY, true);
        return;
    }
    // A click counts if both press and release fall on the bare picture or on a bold arrow label;
    // it then restores both handles.
    if (m_clickCandidate && inside && (!target || target->name.startsWith(QLatin1String("lblArrBold("))))
        restoreCursors();
    m_clickCandidate = false;
}

} // namespace dynvaneopt
