/*
 * Builds and drives a diagram of a web wrapped round a roller: a strip with two force values above
 * a picture holding four arrows, two guide lines with angle boxes, and the arc of the wrapped
 * sector. Input comes from a typed box, a setter or a dragged handle. It ends either in
 * UpdateMeasuringForce(), which works out the FM arrow from the two contact angles, or in
 * TurnWebToMeasuringForce(), which turns the contact points to fit a dragged FM arrow. Positions
 * are kept in twips of the picture, while mouse events arrive in pixels.
 */
#include "forceinput/dynvanecontrol.h"

#include "forceinput/dynvanegeometry.h"
#include "forceinput/dynvanemath.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <algorithm>
#include <cmath>
#include <limits>

namespace dynvane {

namespace {

// Colours are 0x00BBGGRR, so red is the lowest byte: 0xFF is pure red, 0xFF0000 pure blue, and
// 0x80FFFF is full red and green with half blue, a light yellow.
constexpr OleColor kGreen = 0x8000;
constexpr OleColor kRed = 0xFF;
constexpr OleColor kBlue = 0xFF0000;
constexpr OleColor kBlack = 0;
constexpr OleColor kWhite = 0xFFFFFF;
constexpr OleColor kLightYellow = 0x80FFFF;

constexpr float kDesignWidth = 5835;
constexpr float kDesignHeight = 5175;
// Below this the diagram has no room; the picture keeps at least this size so that every scale stays finite.
constexpr float kMinPicture = 150;

// The whole part of an angle as the boxes show it.
QString wholePart(float angle)
{
    return TrimmedPlainText(std::floor(angle));
}

// True for a member of the named control array, such as "lblCursor(1)"; the bracket test keeps out
// longer names that begin alike. A null control gives false. The array name must not be some
// control's whole name, since the character after it is read.
bool isNamed(const PicObject *o, const char *arrayName)
{
    return o && o->name.startsWith(QLatin1String(arrayName)) && o->name.at(qsizetype(std::strlen(arrayName))) == u'(';
}

} // namespace

// The picture's persistent drawing: the arc of the wrapped sector, kept until cleared and painted beneath
// every control of the picture.
class ArcDrawing : public PicObject
{
public:
    // Stays false until redrawArc() has filled the fields, which are in twips and degrees.
    bool present = false;
    float cx = 0, cy = 0, radius = 0, from = 0, to = 0;
    OleColor color = 0;
    bool contains(float, float) const override { return false; }
    void paint(QPainter &p, double tpp) const override
    {
        if (!present)
            return;
        // From 90 to 180 the span is 90; from 300 to 45 it is -255, which becomes 105.
        double span = to - from;
        if (span <= 0)
            span += 360; // counter-clockwise from the first angle round to the second; equal angles: full circle
        p.setPen(QPen(toQColor(color), 1));
        p.setBrush(Qt::NoBrush);
        const QRectF box((cx - radius) / tpp, (cy - radius) / tpp, 2 * radius / tpp, 2 * radius / tpp);
        // Qt counts 1/16 degrees counter-clockwise from 3 o'clock, as the diagram does.
        p.drawArc(box, int(std::lround(from * 16)), int(std::lround(span * 16)));
    }
};

DynvaneControl::DynvaneControl(QWidget *parent) : QWidget(parent)
{
    createControls();

    // Construction: the arrow lines to the front; the guide lines and the boxes; the wrap text; captions and
    // handles to the front.
    for (PicLine *l : linArr)
        l->ZOrder();
    for (PicLine *l : linAngle)
        l->ZOrder();
    mAngleLines[0].Init(linAngle[0]);
    mAngleLines[1].Init(linAngle[1]);
    lblAngleValue->ZOrder();
    mWrapLabel.Init(lblAngleValue);
    mAngleBoxes[0].Init(txtAngleObj[0]);
    mAngleBoxes[1].Init(txtAngleObj[1]);
    for (PicLabel *l : lblArr)
        l->ZOrder();
    // Raised after the captions so that objectAt() finds the handle where the two overlap, and a
    // press there starts a drag.
    for (PicLabel *l : lblCursor)
        l->ZOrder();

    // The order matters: BuildArrows() places everything about the centre found here, and
    // UpdateMeasuringForce() reads the contact angles that BuildArrows() has set.
    CenterDiagram();
    BuildArrows();
    UpdateMeasuringForce();
}

DynvaneControl::~DynvaneControl() = default;

void DynvaneControl::createControls()
{
    picFM = new PictureBox(this);
    picFM->backColor = 0xF0F0F0; // the button face of the strip
    auto fmLabel = [&](const QString &name, const QString &cap, float left, float width, float height, double pts,
                       bool bold) {
        PicLabel *l = picFM->add<PicLabel>(name);
        l->transparent = true;
        l->foreColor = kRed;
        l->setFontSpec(QStringLiteral("MS Sans Serif"), pts, bold);
        l->SetCaption(cap);
        l->Move(left, 0);
        l->SetWidth(width);
        l->SetHeight(height);
        return l;
    };
    lblFMmax = fmLabel(QStringLiteral("lblFMmax"), QStringLiteral("FM     ="), 120, 855, 375, 9.75, true);
    lblFMmin = fmLabel(QStringLiteral("lblFMmin"), QStringLiteral("FM     ="), 120, 855, 375, 9.75, true);
    lblMax = fmLabel(QStringLiteral("lblMax"), QStringLiteral("max"), 420, 375, 195, 6.75, false);
    lblMin = fmLabel(QStringLiteral("lblMin"), QStringLiteral("min"), 420, 375, 195, 6.75, false);
    lblFMmaxVal = fmLabel(QStringLiteral("lblFMmaxVal"), QStringLiteral("0"), 960, 4095, 375, 9.75, true);
    lblFMminVal = fmLabel(QStringLiteral("lblFMminVal"), QStringLiteral("0"), 960, 4095, 375, 9.75, true);

    picDiagram = new PictureBox(this);
    picDiagram->setObjectName(QStringLiteral("picDiagram"));
    picDiagram->installEventFilter(this);
    PictureBox *d = picDiagram;
    // Added first and so the lowest in drawing order, which keeps the arc beneath the other
    // controls.
    m_drawing = d->add<ArcDrawing>(QStringLiteral("drawing"));

    shpRoller = d->add<PicShape>(QStringLiteral("shpRoller"));
    shpRoller->kind = PicShape::Circle;
    shpRoller->borderWidth = 3;
    shpRoller->fillColor = 0xE0E0E0;
    shpRoller->stopsDrags = true;
    auto mark = [&](const QString &name, const QString &cap) {
        PicLabel *l = d->add<PicLabel>(name);
        l->transparent = true;
        l->autoSize = true;
        l->takesMouse = true;
        l->setFontSpec(QStringLiteral("MS Sans Serif"), 8);
        l->SetCaption(cap);
        return l;
    };
    lbl0 = mark(QStringLiteral("lbl0"), QStringLiteral("0°"));
    lbl90 = mark(QStringLiteral("lbl90"), QStringLiteral("90°"));
    lbl180 = mark(QStringLiteral("lbl180"), QStringLiteral("180°"));
    lbl270 = mark(QStringLiteral("lbl270"), QStringLiteral("270°"));

    for (int i = 0; i < 12; ++i) {
        linArr[i] = d->add<PicLine>(QStringLiteral("linArr"), i);
        linArr[i]->BorderWidth = 2;
        linArr[i]->stopsDrags = true;
    }
    for (int i = 0; i < 4; ++i) {
        lblArr[i] = d->add<PicLabel>(QStringLiteral("lblArr"), i);
        lblArr[i]->transparent = true;
        lblArr[i]->autoSize = true;
        lblArr[i]->takesMouse = true;
        lblArr[i]->setFontSpec(QStringLiteral("MS Sans Serif"), 9.75);
    }
    for (int i = 0; i < 3; ++i) {
        // Invisible hit areas on the arrow tips.
        lblCursor[i] = d->add<PicLabel>(QStringLiteral("lblCursor"), i);
        lblCursor[i]->transparent = true;
        lblCursor[i]->takesMouse = true;
        lblCursor[i]->SetWidth(255);
        lblCursor[i]->SetHeight(255);
    }
    for (int i = 0; i < 2; ++i) {
        linAngle[i] = d->add<PicLine>(QStringLiteral("linAngle"), i);
        linAngle[i]->stopsDrags = true;
        txtAngle[i] = new QLineEdit(d);
        txtAngle[i]->setObjectName(QStringLiteral("txtAngle%1").arg(i));
        txtAngle[i]->setFont(controlFont(QStringLiteral("MS Sans Serif"), 8));
        txtAngle[i]->setTextMargins(0, 0, 0, 0);
        txtAngle[i]->installEventFilter(this);
        txtAngleObj[i] = d->add<PicWidget>(QStringLiteral("txtAngle"), i, txtAngle[i]);
        txtAngleObj[i]->SetWidth(700);
        txtAngleObj[i]->SetHeight(300);
        setBoxColor(i, kWhite);
    }
    lblAngleValue = d->add<PicLabel>(QStringLiteral("lblAngleValue"));
    lblAngleValue->transparent = true;
    lblAngleValue->autoSize = true;
    lblAngleValue->takesMouse = true;
    lblAngleValue->setFontSpec(QStringLiteral("MS Sans Serif"), 8);

    m_dragOutline = new QRubberBand(QRubberBand::Rectangle, this);
    m_dragOutline->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dragOutline->hide();

    // The design size: the roller's diameter follows the picture.
    const double tpp = picDiagram->twipsPerPixelX();
    resize(int(std::lround(kDesignWidth / tpp)), int(std::lround(kDesignHeight / tpp)));
    picFM->setTwipsGeometry(5, 5, kDesignWidth - 10, 750);
    picDiagram->setTwipsGeometry(5, 760, kDesignWidth - 10, kDesignHeight - 765);
    // min(5825, 4410) * 0.4 gives a diameter of 1764 twips. It must be set before the first
    // resizeEvent(), which divides by it.
    m_rollerDiameter = std::min(picDiagram->twipsWidth(), picDiagram->twipsHeight()) * 0.4f;
    shpRoller->SetWidth(m_rollerDiameter);
    shpRoller->SetHeight(m_rollerDiameter);
    lblFMmax->SetTop(15);
    lblFMmaxVal->SetTop(15);
    lblFMmin->SetTop(375);
    lblFMminVal->SetTop(375);
    lblMax->SetTop(100);
    lblMin->SetTop(460);
}

// Scales the arrows and guides by the change of the roller's diameter and then sets them about the
// new centre. The closing UpdateMeasuringForce() also emits its signals, so a host hears from a
// mere resize.
void DynvaneControl::resizeEvent(QResizeEvent *)
{
    const double tpp = picDiagram->twipsPerPixelX();
    const float w = float(width() * tpp), h = float(height() * tpp);
    picFM->setTwipsGeometry(5, 5, std::max(kMinPicture, w - 10), 750);
    lblFMmax->SetTop(15);
    lblFMmaxVal->SetTop(15);
    lblFMmin->SetTop(375);
    lblFMminVal->SetTop(375);
    lblMax->Move(420, 100);
    lblMin->Move(420, 460);
    picDiagram->setTwipsGeometry(5, 760, std::max(kMinPicture, w - 10), std::max(kMinPicture, h - 765));

    const float diameter = std::min(picDiagram->twipsWidth(), picDiagram->twipsHeight()) * 0.4f;
    // The factor is relative to the last size, so the stored diameter must change together with
    // the points: from 1764 to 882 it is 0.5. The smallest picture of 150 twips gives a diameter
    // of 60, so the next division is by a number above zero.
    const float factor = diameter / m_rollerDiameter;
    m_rollerDiameter = diameter;
    shpRoller->SetWidth(diameter);
    shpRoller->SetHeight(diameter);
    for (CTurnableArrow &a : mArrows)
        a.Resize(factor);
    for (CTurnableLine &l : mAngleLines)
        l.Resize(factor);
    for (CTurnableControl &b : mAngleBoxes)
        b.Resize(factor);
    mWrapLabel.Resize(factor);
    CenterDiagram();
    UpdateMeasuringForce();
}

void DynvaneControl::CenterDiagram()
{
    mCenterX = picDiagram->twipsWidth() / 2;
    mCenterY = picDiagram->twipsHeight() / 2;
    for (CTurnableArrow &a : mArrows)
        a.SetCenter(mCenterX, mCenterY);
    for (CTurnableLine &l : mAngleLines)
        l.SetCenter(mCenterX, mCenterY);
    for (CTurnableControl &b : mAngleBoxes)
        b.SetCenter(mCenterX, mCenterY);
    mWrapLabel.SetCenter(mCenterX, mCenterY);

    const float d = m_rollerDiameter;
    const float left = mCenterX - d / 2, top = mCenterY - d / 2;
    shpRoller->Move(left, top);
    // The marks stand 50 twips inside the roller's edge. The width of an autosized label is
    // measured when read, so it can be used here at once.
    lbl0->Move(left + d - 50 - lbl0->Width(), mCenterY - lbl0->Height() / 2);
    lbl180->Move(left + 50, mCenterY - lbl180->Height() / 2);
    lbl90->Move(mCenterX - lbl90->Width() / 2, top + 50);
    lbl270->Move(mCenterX - lbl270->Width() / 2, top + d - 50 - lbl270->Height());
}

// Gives the arrows their controls and the starting pose: contact points at 90 and 180 degrees,
// matching the texts put into the boxes. Positions are in twips with y pointing down, so the top
// of the roller has the smaller y.
void DynvaneControl::BuildArrows()
{
    for (int i = 0; i < 4; ++i) {
        mArrows[i].Init(linArr[3 * i], linArr[3 * i + 1], linArr[3 * i + 2], lblArr[i]);
        mArrows[i].SetCenter(mCenterX, mCenterY);
    }
    // The fourth arrow, FG, gets no handle; it cannot be dragged and nothing here turns it.
    for (int i = 0; i < 3; ++i)
        mArrows[i].AttachCursor(lblCursor[i]);

    mArrows[0].SetProperties(kGreen, QStringLiteral("FB"));
    mArrows[1].SetProperties(kGreen, QStringLiteral("FB"));
    mArrows[2].SetProperties(kRed, QStringLiteral("FM"));
    mArrows[3].SetProperties(kBlue, QStringLiteral("FG"));
    mAngleBoxes[0].SetTextProperties(QStringLiteral("90"));
    mAngleBoxes[1].SetTextProperties(QStringLiteral("180"));

    const float w = m_rollerDiameter, h = m_rollerDiameter;
    const float left = mCenterX - w / 2, top = mCenterY - h / 2;
    const float ax = left + w / 2, ay = top; // top contact point
    mArrows[0].SetPosition(ax, ay, ax + 0.6f * w, ay);
    mAngleLines[0].SetPosition(ax, ay, ax, ay - 1000);
    mAngleBoxes[0].SetPosition(ax, ay - 1000);
    mWrapLabel.SetPosition(ax, ay - 330);

    const float bx = left, by = top + h / 2; // left contact point
    mArrows[1].SetPosition(bx, by, bx, by + 0.6f * h);
    mAngleLines[1].SetPosition(bx, by, bx - 1000, by);
    mAngleBoxes[1].SetPosition(bx - 1000, by);

    mArrows[2].SetPosition(mCenterX, mCenterY, mCenterX, mCenterY + 0.6f * h);
    mArrows[3].SetPosition(mCenterX, mCenterY, mCenterX, mCenterY + 0.6f * h);
}

// Turns the arrow being dragged towards a point given from the centre, in twips. A contact point
// moved by its FB arrow leads to a new FM, while a moved FM arrow turns the contact points; the
// two branches do not call each other, so neither answers its own change.
void DynvaneControl::DragToAngle(float dx, float dy, bool isDrop)
{
    const float g = float(pointerAngle(dx, dy));
    mArrows[mDragIndex].TurnToDestAngle(g, isDrop);
    if (mDragIndex == 0 || mDragIndex == 1) {
        // The contact point snaps to whole degrees at every step.
        CTurnableArrow &arrow = mArrows[mDragIndex];
        // A source angle of 89.6 becomes 90. This turns the arrow again after its tip was set, so
        // the guides and FM are worked out from the rounded angle.
        arrow.TurnToSourceAngle(RoundHalfUp(arrow.GetSourceAngle(), 0), false);
        turnGuidesToArrow(mDragIndex);
        UpdateMeasuringForce();
    } else {
        // The remainder is for angles that round up to the full turn: 359.7 gives 360 and so 0.
        mFMAngle = int(RoundHalfUp(g, 0)) % 360;
        TurnWebToMeasuringForce();
    }
}

// Works out what follows from the two contact angles: wrap text, FM angle and length, arc and
// force values. Callers must have turned the arrows first. The four signals are emitted on each
// call, whether or not a value changed.
void DynvaneControl::UpdateMeasuringForce()
{
    const float a1 = mArrows[0].GetSourceAngle();
    const float a2 = mArrows[1].GetSourceAngle();
    const WebResult web = computeWeb(a1, a2);
    mWrapLabel.SetLabelProperties(kBlack, TrimmedPlainText(web.wrap) + QStringLiteral("°"));
    mFMAngle = web.fmAngle;
    mArrows[2].TurnToDestAngle(float(mFMAngle), true);
    mWrapLabel.TurnToAngle(float(web.wrapLabelAngle));
    mArrows[2].SetLengthFactor(web.ratio);
    redrawArc(a1, a2);
    mRatioFMFB = web.ratio;
    UpdateFMLabels();

    emit FMAngleChanged(qint16(mFMAngle));
    emit FBAngle1Changed(qint16(reportedDirection(a1)));
    emit FBAngle2Changed(qint16(reportedDirection(a2)));
    emit RatioFMFBChanged(mRatioFMFB);
}

// The reverse of UpdateMeasuringForce(): mFMAngle is given and the contact points follow. The
// ratio, the wrap text and the force values are left alone, and no FM signal is emitted.
void DynvaneControl::TurnWebToMeasuringForce()
{
    const float a1 = mArrows[0].GetSourceAngle();
    const float a2 = mArrows[1].GetSourceAngle();
    mWrapLabel.TurnToAngle(float(oppositeAngle(mFMAngle)));
    // Both new angles come from the old pair, so they are computed together before either arrow is
    // turned.
    const WebTurn turn = turnWebToMeasuringForce(a1, a2, mFMAngle);
    mArrows[0].TurnToSourceAngle(turn.a1, true);
    mArrows[1].TurnToSourceAngle(turn.a2, true);
    turnGuidesToArrow(0);
    turnGuidesToArrow(1);
    redrawArc(mArrows[0].GetSourceAngle(), mArrows[1].GetSourceAngle());
    // A contact point that rounds up to 360 stands at 0, and is reported so.
    emit FBAngle1Changed(qint16(reportedDirection(turn.a1)));
    emit FBAngle2Changed(qint16(reportedDirection(turn.a2)));
}

void DynvaneControl::UpdateFMLabels()
{
    lblFMmaxVal->SetCaption(forceLabelText(mFBmax * mRatioFMFB, mUnitName));
    lblFMminVal->SetCaption(forceLabelText(mFBmin * mRatioFMFB, mUnitName));
}

void DynvaneControl::redrawArc(float a1, float a2)
{
    m_drawing->present = true;
    m_drawing->cx = mCenterX;
    m_drawing->cy = mCenterY;
    // 0.7 of the diameter against the roller's own 0.5 leaves the arc clear of its edge: 1234.8
    // against 882 twips at a diameter of 1764.
    m_drawing->radius = 0.7f * m_rollerDiameter;
    m_drawing->from = a1;
    m_drawing->to = a2;
    m_drawing->color = kBlack;
    // The fields were set directly, without a setter that reports the change, so the repaint is
    // asked for here.
    picDiagram->scheduleRepaint();
    lblAngleValue->ZOrder();
}

void DynvaneControl::turnGuidesToArrow(int index)
{
    const float angle = mArrows[index].GetSourceAngle();
    mAngleLines[index].TurnToAngle(angle);
    mAngleBoxes[index].TurnToAngle(angle);
    // Replaces the text of the box too, which is what angle1() and angle2() read; so after a drag
    // they give the new angle.
    mAngleBoxes[index].SetTextProperties(wholePart(angle));
}

void DynvaneControl::setFBmax(float value)
{
    // NaN or an infinity has no force label: such a value is not taken, the property keeps its value.
    if (!std::isfinite(value))
        return;
    mFBmax = value;
    UpdateFMLabels();
}

void DynvaneControl::setFBmin(float value)
{
    // NaN or an infinity has no force label: such a value is not taken, the property keeps its value.
    if (!std::isfinite(value))
        return;
    mFBmin = value;
    UpdateFMLabels();
}

void DynvaneControl::setUnitName(const QString &value)
{
    mUnitName = value;
}

void DynvaneControl::setAngle1(qint16 value)
{
    setHostAngle(0, value);
}

void DynvaneControl::setAngle2(qint16 value)
{
    setHostAngle(1, value);
}

// Read from the box and not from the arrow, so a number still being typed counts before it is
// applied.
qint16 DynvaneControl::angle1() const
{
    return readBoxAngle(0);
}

qint16 DynvaneControl::angle2() const
{
    return readBoxAngle(1);
}

void DynvaneControl::setHostAngle(int index, qint16 value)
{
    txtAngle[index]->setText(QString::number(reduceHostAngle(value)));
    applyAngleBox(index);
}

qint16 DynvaneControl::readBoxAngle(int index) const
{
    // The clamp must come before the cast, as converting a double outside the range of qint16 is
    // undefined; 40000 gives 32767.
    const double v = roundHalfEven(PlainNumberWithoutExponent(txtAngle[index]->text()));
    // A typed text beyond the interface's range reads as the nearest value it can carry.
    return qint16(std::clamp(v, double(std::numeric_limits<qint16>::min()), double(std::numeric_limits<qint16>::max())));
}

void DynvaneControl::applyAngleBox(int index)
{
    setBoxColor(index, kWhite);
    const int c = contactAngleFromText(txtAngle[index]->text());
    txtAngle[index]->setText(QString::number(c));
    mArrows[index].TurnToSourceAngle(float(c), true);
    // Not done through turnGuidesToArrow(), which would write the text again from the arrow's
    // angle rounded down: a stored 89.99 would show as 89.
    mAngleLines[index].TurnToAngle(mArrows[index].GetSourceAngle());
    mAngleBoxes[index].TurnToAngle(mArrows[index].GetSourceAngle());
    UpdateMeasuringForce();
}

void DynvaneControl::setBoxColor(int index, unsigned bgr)
{
    vantrel::turnable::setBoxBackColour(txtAngle[index], bgr);
}

bool DynvaneControl::handleBoxKey(int index, QKeyEvent *event)
{
    Q_UNUSED(index);
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab || event->text().isEmpty())
        return false; // navigation and keys that type no character
    switch (filterNumericKey(event->text().at(0).unicode())) {
    case KeyAction::Pass:
        return false;
    case KeyAction::Drop:
        return true;
    case KeyAction::DropAndTab:
        // The posted Tab returns through this filter, passes the test above and moves the focus
        // on, and the resulting FocusOut applies the entry. Posting lets the present key event
        // finish first, and the event queue takes ownership of the new event.
        if (QWidget *focused = QApplication::focusWidget())
            QCoreApplication::postEvent(focused, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier,
                                                               QStringLiteral("\t")));
        return true;
    }
    return false;
}

bool DynvaneControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == picDiagram) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            handleDiagramMouse(static_cast<QMouseEvent *>(event));
            return true;
        default:
            return false;
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (watched != txtAngle[i])
            continue;
        switch (event->type()) {
        case QEvent::KeyPress:
            return handleBoxKey(i, static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn:
            // Yellow marks an entry in progress; applyAngleBox() turns it white again, so after a
            // switch to another window the box stays yellow with its text unapplied.
            setBoxColor(i, kLightYellow);
            break;
        case QEvent::FocusOut: {
            // Only a real focus change inside the window ends the entry, not a deactivated window or a popup.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                applyAngleBox(i);
            break;
        }
        default:
            break;
        }
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

// Wants the same place twice: o as found in twips, and px in pixels to find the angle boxes, which
// are real child widgets. A null o means the bare picture, which takes part.
bool DynvaneControl::takesDragOver(const PicObject *o, QPoint px) const
{
    // The picture, the handles and the arrow captions take part in a drag; over any other control (the angle
    // boxes, the wrap text, the angle marks, the roller, the lines) nothing turns.
    if (QWidget *child = picDiagram->childAt(px); child && child != picDiagram)
        return false;
    return !o || isNamed(o, "lblCursor") || isNamed(o, "lblArr");
}

// A press on a handle starts a drag, moves turn the arrow, and the release turns it a last time. A
// press and release on the bare picture count as a click, which calls RestoreCursor() on the
// arrows with handles.
void DynvaneControl::handleDiagramMouse(QMouseEvent *event)
{
    const double tpp = picDiagram->twipsPerPixelX();
    const QPointF pos = event->position();
    const QPoint px = pos.toPoint();
    const float x = float(pos.x() * tpp), y = float(pos.y() * tpp);
    const bool inside = picDiagram->rect().contains(px);
    // A drag meets the roller and the lines too, but not the lines of the arrow it turns: that arrow follows
    // the pointer, so its tip stands under the pointer after every step.
    const PicObject *const draggedLines[] = {linArr[3 * mDragIndex], linArr[3 * mDragIndex + 1],
                                             linArr[3 * mDragIndex + 2]};
    // Null stands both for the bare picture and for a place outside it, so inside has to be tested
    // along with it.
    PicObject *target = !inside ? nullptr
        : m_dragging ? picDiagram->dragTargetAt(x, y, draggedLines)
                     : picDiagram->objectAt(x, y);

    if (event->type() == QEvent::MouseButtonPress) {
        m_clickCandidate = false;
        if (!m_dragging && isNamed(target, "lblCursor")) {
            // What the drag turns is decided here, by the handle taken; passing over another handle on the
            // way does not switch to that arrow.
            m_dragging = true;
            // Handles carry the tags 0 to 2, so this names an arrow that has a handle; it also
            // selects the lines a drag passes through, 3 to 5 for tag 1.
            mDragIndex = target->tag;
            m_dragStart = pos;
            // From twips to pixels of the picture, then into the coordinates of the control, whose
            // child the outline is.
            m_dragStartRect = QRect(picDiagram->mapTo(this, QPoint(int(std::lround(target->Left() / tpp)),
                                                                   int(std::lround(target->Top() / tpp)))),
                                    QSize(int(std::lround(target->Width() / tpp)),
                                          int(std::lround(target->Height() / tpp))));
            m_dragOutline->setGeometry(m_dragStartRect);
            m_dragOutline->show();
            m_dragOutline->raise();
        } else {
            m_clickCandidate = !target;
        }
        return;
    }
    if (event->type() == QEvent::MouseMove) {
        if (!m_dragging)
            return;
        // Moved from the starting place by the whole way of the pointer, so rounding does not add
        // up over the steps. The outline follows even where the arrow does not turn.
        m_dragOutline->setGeometry(m_dragStartRect.translated((pos - m_dragStart).toPoint()));
        if (inside && takesDragOver(target, px))
            DragToAngle(x - mCenterX, y - mCenterY, false);
        return;
    }
    // Release.
    if (m_dragging) {
        // The drag ends wherever the button is released. Outside the picture or over a refused
        // control the angles of the last move stay.
        m_dragging = false;
        m_dragOutline->hide();
        if (inside && takesDragOver(target, px))
            DragToAngle(x - mCenterX, y - mCenterY, true);
        return;
    }
    if (m_clickCandidate && inside && !target) {
        for (int i = 0; i < 3; ++i)
            mArrows[i].RestoreCursor();
    }
    m_clickCandidate = false;
}

QString DynvaneControl::fmMaxText() const
{
    return lblFMmaxVal->caption;
}

QString DynvaneControl::fmMinText() const
{
    return lblFMminVal->caption;
}

QString DynvaneControl::wrapText() const
{
    return lblAngleValue->caption;
}

QPointF DynvaneControl::handleCentre(int index) const
{
    const PicLabel *h = lblCursor[index];
    // In twips of the picture; index runs from 0 to 2, as for the handles.
    return {h->Left() + h->Width() / 2, h->Top() + h->Height() / 2};
}

QPointF DynvaneControl::arrowCaptionCentre(int index) const
{
    const PicLabel *l = lblArr[index];
    return {l->Left() + l->Width() / 2, l->Top() + l->Height() / 2};
}

QPointF DynvaneControl::arrowTip(int index) const
{
    const PicLine *shaft = linArr[3 * index];
    return {shaft->X2, shaft->Y2};
}

DynvaneControl::Arc DynvaneControl::arc() const
{
    return {m_drawing->cx, m_drawing->cy, m_drawing->radius, m_drawing->from, m_drawing->to};
}

} // namespace dynvane
