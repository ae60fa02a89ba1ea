#include "forceinput/dynvanecontrol.h"

#include "forceinput/dynvanegeometry.h"
#include "forceinput/dynvanemath.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRubberBand>
#include <cmath>
#include <limits>

namespace dynvane {

namespace {

constexpr unsigned kGreen = 0x8000;
constexpr unsigned kRed = 0xFF;
constexpr unsigned kBlue = 0xFF0000;
constexpr unsigned kBlack = 0;
constexpr unsigned kWhite = 0xFFFFFF;
constexpr unsigned kLightYellow = 0x80FFFF;

constexpr double kDesignWidth = 5835;
constexpr double kDesignHeight = 5175;
// Below these the diagram has no room; the picture keeps at least this size so that every scale stays finite.
constexpr double kMinPicture = 150;

QLabel *makeLabel(QWidget *parent, const QString &text, unsigned color, double pointSize, bool bold)
{
    auto *label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colorFromBgr(color));
    label->setPalette(p);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

void setTwipsGeometry(QWidget *w, double left, double top, double width, double height)
{
    w->setGeometry(toPixels(left), toPixels(top), std::max(0, toPixels(width)), std::max(0, toPixels(height)));
}

// The whole part of an angle as the boxes show it.
QString wholePart(float angle)
{
    return singleText(std::floor(angle));
}

} // namespace

DynvaneControl::DynvaneControl(QWidget *parent) : QWidget(parent)
{
    resize(toPixels(kDesignWidth), toPixels(kDesignHeight));
    createControls();

    // Twelve arrow lines above everything drawn; the guide lines; the wrap text; captions and handles.
    for (DiagramLine *l : linArr)
        l->zOrder();
    mAngleLines[0].Init(linAngle[0]);
    mAngleLines[1].Init(linAngle[1]);
    lblAngleValue->raise();
    mWrapLabel.Init(lblAngleValue);
    mAngleBoxes[0].Init(txtAngle[0]);
    mAngleBoxes[1].Init(txtAngle[1]);
    for (QLabel *l : lblArr)
        l->raise();
    for (QLabel *l : lblCursor)
        l->raise();

    CenterDiagram();
    BuildArrows();
    UpdateMeasuringForce();
}

DynvaneControl::~DynvaneControl() = default;

void DynvaneControl::createControls()
{
    picFM = new QWidget(this);
    lblFMmax = makeLabel(picFM, QStringLiteral("FM     ="), kRed, 9.75, true);
    lblFMmin = makeLabel(picFM, QStringLiteral("FM     ="), kRed, 9.75, true);
    lblMax = makeLabel(picFM, QStringLiteral("max"), kRed, 7, false);
    lblMin = makeLabel(picFM, QStringLiteral("min"), kRed, 7, false);
    lblFMmaxVal = makeLabel(picFM, QStringLiteral("0"), kRed, 9.75, true);
    lblFMminVal = makeLabel(picFM, QStringLiteral("0"), kRed, 9.75, true);
    lblFMmaxVal->setObjectName(QStringLiteral("lblFMmaxVal"));
    lblFMminVal->setObjectName(QStringLiteral("lblFMminVal"));

    picDiagram = new DiagramSurface(this);
    picDiagram->setObjectName(QStringLiteral("picDiagram"));
    picDiagram->installEventFilter(this);

    const QString marks[4] = {QStringLiteral("0°"), QStringLiteral("90°"), QStringLiteral("180°"),
                              QStringLiteral("270°")};
    QLabel **markLabels[4] = {&lbl0, &lbl90, &lbl180, &lbl270};
    for (int i = 0; i < 4; ++i) {
        *markLabels[i] = makeLabel(picDiagram, marks[i], kBlack, 8, false);
        (*markLabels[i])->adjustSize();
    }

    for (int i = 0; i < 12; ++i) {
        linArr[i] = picDiagram->addLine();
        linArr[i]->setBorderWidth(2);
    }
    for (int i = 0; i < 4; ++i) {
        lblArr[i] = makeLabel(picDiagram, QString(), kBlack, 9.75, false);
        lblArr[i]->setAlignment(Qt::AlignCenter);
        setTwipsGeometry(lblArr[i], 0, 0, 375, 255);
        lblArr[i]->setObjectName(QStringLiteral("lblArr%1").arg(i));
        lblArr[i]->installEventFilter(this);
    }
    for (int i = 0; i < 3; ++i) {
        lblCursor[i] = new QLabel(picDiagram);
        lblCursor[i]->setAttribute(Qt::WA_TranslucentBackground);
        setTwipsGeometry(lblCursor[i], 0, 0, 255, 255);
        lblCursor[i]->setObjectName(QStringLiteral("lblCursor%1").arg(i));
        lblCursor[i]->installEventFilter(this);
    }
    for (int i = 0; i < 2; ++i) {
        linAngle[i] = picDiagram->addLine();
        txtAngle[i] = new QLineEdit(picDiagram);
        txtAngle[i]->setObjectName(QStringLiteral("txtAngle%1").arg(i));
        setTwipsGeometry(txtAngle[i], 0, 0, 700, 300);
        QFont f = txtAngle[i]->font();
        f.setPointSizeF(8);
        txtAngle[i]->setFont(f);
        txtAngle[i]->setTextMargins(1, 0, 1, 0);
        txtAngle[i]->installEventFilter(this);
        setBoxColor(i, kWhite);
    }
    lblAngleValue = makeLabel(picDiagram, QString(), kBlack, 8, false);
    lblAngleValue->setObjectName(QStringLiteral("lblAngleValue"));

    m_dragOutline = new QRubberBand(QRubberBand::Rectangle, this);
    m_dragOutline->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_dragOutline->hide();

    // Lay out at the design size; the roller's diameter follows the picture.
    const double w = width() * kTwipsPerPixel, h = height() * kTwipsPerPixel;
    setTwipsGeometry(picFM, 5, 5, w - 10, 750);
    setTwipsGeometry(picDiagram, 5, 760, w - 10, h - 765);
    m_rollerDiameter = float(0.4 * std::min(picDiagram->widthTwips(), picDiagram->heightTwips()));
    picDiagram->setRoller(0, 0, m_rollerDiameter, m_rollerDiameter);
    setTwipsGeometry(lblFMmax, 120, 15, 855, 375);
    setTwipsGeometry(lblFMmaxVal, 960, 15, 4095, 375);
    setTwipsGeometry(lblFMmin, 120, 375, 855, 375);
    setTwipsGeometry(lblFMminVal, 960, 375, 4095, 375);
    setTwipsGeometry(lblMax, 420, 100, 375, 195);
    setTwipsGeometry(lblMin, 420, 460, 375, 195);
}

void DynvaneControl::resizeEvent(QResizeEvent *)
{
    const double w = width() * kTwipsPerPixel, h = height() * kTwipsPerPixel;
    setTwipsGeometry(picFM, 5, 5, std::max(kMinPicture, w - 10), 750);
    setTwipsGeometry(picDiagram, 5, 760, std::max(kMinPicture, w - 10), std::max(kMinPicture, h - 765));
    lblFMmax->move(lblFMmax->x(), toPixels(15));
    lblFMmaxVal->move(lblFMmaxVal->x(), toPixels(15));
    lblFMmin->move(lblFMmin->x(), toPixels(375));
    lblFMminVal->move(lblFMminVal->x(), toPixels(375));
    lblMax->move(toPixels(420), toPixels(100));
    lblMin->move(toPixels(420), toPixels(460));

    const float diameter = float(0.4 * std::min(picDiagram->widthTwips(), picDiagram->heightTwips()));
    const float factor = diameter / m_rollerDiameter;
    m_rollerDiameter = diameter;
    picDiagram->setRoller(0, 0, diameter, diameter);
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
    mCenterX = float(picDiagram->widthTwips() / 2);
    mCenterY = float(picDiagram->heightTwips() / 2);
    for (CTurnableArrow &a : mArrows)
        a.SetCenter(mCenterX, mCenterY);
    for (CTurnableLine &l : mAngleLines)
        l.SetCenter(mCenterX, mCenterY);
    for (CTurnableControl &b : mAngleBoxes)
        b.SetCenter(mCenterX, mCenterY);
    mWrapLabel.SetCenter(mCenterX, mCenterY);

    const double d = m_rollerDiameter;
    const double left = mCenterX - d / 2, top = mCenterY - d / 2;
    picDiagram->setRoller(left, top, d, d);
    setLeftTop(lbl0, left + d - 50 - widthTwips(lbl0), mCenterY - heightTwips(lbl0) / 2);
    setLeftTop(lbl180, left + 50, mCenterY - heightTwips(lbl180) / 2);
    setLeftTop(lbl90, mCenterX - widthTwips(lbl90) / 2, top + 50);
    setLeftTop(lbl270, mCenterX - widthTwips(lbl270) / 2, top + d - 50 - heightTwips(lbl270));
}

void DynvaneControl::BuildArrows()
{
    for (int i = 0; i < 4; ++i) {
        mArrows[i].Init(linArr[3 * i], linArr[3 * i + 1], linArr[3 * i + 2], lblArr[i]);
        mArrows[i].SetCenter(mCenterX, mCenterY);
    }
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

void DynvaneControl::DragToAngle(float dx, float dy, bool isDrop)
{
    const float g = float(pointerAngle(dx, dy));
    mArrows[mDragIndex].TurnToDestAngle(g, isDrop);
    if (mDragIndex == 0 || mDragIndex == 1) {
        // The contact point snaps to whole degrees at every step.
        CTurnableArrow &arrow = mArrows[mDragIndex];
        arrow.TurnToSourceAngle(roundHalfUp(arrow.GetSourceAngle(), 0), false);
        turnGuidesToArrow(mDragIndex);
        UpdateMeasuringForce();
    } else {
        mFMAngle = int(roundHalfUp(g, 0)) % 360;
        TurnWebToMeasuringForce();
    }
}

void DynvaneControl::UpdateMeasuringForce()
{
    const float a1 = mArrows[0].GetSourceAngle();
    const float a2 = mArrows[1].GetSourceAngle();
    const WebResult web = computeWeb(a1, a2);
    mWrapLabel.SetLabelProperties(kBlack, singleText(web.wrap) + QStringLiteral("°"));
    lblAngleValue->adjustSize();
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

void DynvaneControl::TurnWebToMeasuringForce()
{
    const float a1 = mArrows[0].GetSourceAngle();
    const float a2 = mArrows[1].GetSourceAngle();
    mWrapLabel.TurnToAngle(float(oppositeAngle(mFMAngle)));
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
    lblFMmaxVal->setText(forceLabelText(mFBmax * mRatioFMFB, mUnitName));
    lblFMminVal->setText(forceLabelText(mFBmin * mRatioFMFB, mUnitName));
}

void DynvaneControl::redrawArc(float a1, float a2)
{
    picDiagram->clearDrawing();
    picDiagram->drawArc(mCenterX, mCenterY, 0.7 * m_rollerDiameter, a1, a2, kBlack);
    lblAngleValue->raise();
}

void DynvaneControl::turnGuidesToArrow(int index)
{
    const float angle = mArrows[index].GetSourceAngle();
    mAngleLines[index].TurnToAngle(angle);
    mAngleBoxes[index].TurnToAngle(angle);
    mAngleBoxes[index].SetTextProperties(wholePart(angle));
}

void DynvaneControl::setFBmax(float value)
{
    mFBmax = value;
    UpdateFMLabels();
}

void DynvaneControl::setFBmin(float value)
{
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
    const double v = roundHalfEven(leadingNumber(txtAngle[index]->text()));
    // A typed text beyond the interface's range reads as the nearest value it can carry.
    return qint16(std::clamp(v, double(std::numeric_limits<qint16>::min()), double(std::numeric_limits<qint16>::max())));
}

void DynvaneControl::applyAngleBox(int index)
{
    setBoxColor(index, kWhite);
    const int c = contactAngleFromText(txtAngle[index]->text());
    txtAngle[index]->setText(QString::number(c));
    mArrows[index].TurnToSourceAngle(float(c), true);
    mAngleLines[index].TurnToAngle(mArrows[index].GetSourceAngle());
    mAngleBoxes[index].TurnToAngle(mArrows[index].GetSourceAngle());
    UpdateMeasuringForce();
}

void DynvaneControl::setBoxColor(int index, unsigned bgr)
{
    QPalette p = txtAngle[index]->palette();
    p.setColor(QPalette::Base, colorFromBgr(bgr));
    txtAngle[index]->setPalette(p);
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
        if (QWidget *focused = QApplication::focusWidget())
            QCoreApplication::postEvent(focused, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier,
                                                               QStringLiteral("\t")));
        return true;
    }
    return false;
}

bool DynvaneControl::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 2; ++i) {
        if (watched != txtAngle[i])
            continue;
        switch (event->type()) {
        case QEvent::KeyPress:
            return handleBoxKey(i, static_cast<QKeyEvent *>(event));
        case QEvent::FocusIn:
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
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (auto *w = qobject_cast<QWidget *>(watched))
            return handleMouse(w, static_cast<QMouseEvent *>(event));
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool DynvaneControl::handleMouse(QWidget *target, QMouseEvent *event)
{
    int handle = -1;
    for (int i = 0; i < 3; ++i)
        if (target == lblCursor[i])
            handle = i;

    if (event->type() == QEvent::MouseButtonPress) {
        if (handle >= 0 && !m_dragging) {
            // What the drag turns is decided here, by the handle taken; passing over another handle on the
            // way does not switch to that arrow.
            m_dragging = true;
            mDragIndex = handle;
            m_dragStart = target->mapTo(picDiagram, event->position());
            m_dragStartRect = QRect(target->mapTo(this, QPoint(0, 0)), target->size());
            m_dragOutline->setGeometry(m_dragStartRect);
            m_dragOutline->show();
            m_dragOutline->raise();
            return true;
        }
        m_pictureClick = target == picDiagram;
        return false;
    }
    if (!m_dragging) {
        if (event->type() == QEvent::MouseButtonRelease && target == picDiagram && m_pictureClick
            && picDiagram->rect().contains(event->position().toPoint())) {
            for (int i = 0; i < 3; ++i)
                mArrows[i].RestoreCursor();
        }
        if (event->type() == QEvent::MouseButtonRelease)
            m_pictureClick = false;
        return false;
    }
    // During a drag the mouse stays with the handle taken at mouse-down.
    const QPointF pos = target->mapTo(picDiagram, event->position());
    if (event->type() == QEvent::MouseMove) {
        m_dragOutline->setGeometry(m_dragStartRect.translated((pos - m_dragStart).toPoint()));
        dragStep(pos, false);
    } else {
        m_dragging = false;
        m_dragOutline->hide();
        dragStep(pos, true);
    }
    return true;
}

void DynvaneControl::dragStep(QPointF picturePos, bool isDrop)
{
    // The picture, the handles and the arrow captions take part in a drag; over any other control (the angle
    // boxes, the wrap text, the angle marks) or outside the picture nothing turns.
    if (!picDiagram->rect().contains(picturePos.toPoint()))
        return;
    QWidget *under = picDiagram->childAt(picturePos.toPoint());
    bool takesPart = under == nullptr;
    for (QLabel *l : lblCursor)
        takesPart = takesPart || under == l;
    for (QLabel *l : lblArr)
        takesPart = takesPart || under == l;
    if (!takesPart)
        return;
    DragToAngle(float(picturePos.x() * kTwipsPerPixel - mCenterX), float(picturePos.y() * kTwipsPerPixel - mCenterY),
                isDrop);
}

} // namespace dynvane
