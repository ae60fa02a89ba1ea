#pragma once
// The force-input control of the forces page: the roller with two web runs turned with the mouse or by typed
// contact angles, the wrap angle, and the direction of the measuring force and its ratio to the web tension.
#include "forceinput/dynvaneturnable.h"

#include <QWidget>

class QLineEdit;
class QRubberBand;

namespace dynvane {

class ArcDrawing;

class DynvaneControl : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("ProgID", "Dynvane.DynvaneControl")
    Q_CLASSINFO("ClassID", "{3F0C8A12-6D41-4E8B-A5C7-19E2B4D60A21}")
    Q_CLASSINFO("InterfaceID", "{3F0C8A13-6D41-4E8B-A5C7-19E2B4D60A21}")
    Q_CLASSINFO("EventInterfaceID", "{3F0C8A14-6D41-4E8B-A5C7-19E2B4D60A21}")
    Q_CLASSINFO("TypeLibID", "{3F0C8A11-6D41-4E8B-A5C7-19E2B4D60A21}")
    Q_CLASSINFO("TypeLibVersion", "5.0")
    Q_CLASSINFO("TypeLibLocale", "0x409")
    Q_CLASSINFO("TypeLibDescription", "Dynvane")
    Q_CLASSINFO("Control", "true")
    // Dispatch ids of the control's interface; the host sets and reads members by these.
    Q_CLASSINFO("WriteOnly", "FBmax,FBmin,UnitName")
    Q_CLASSINFO("DispId:FBmax", "0x68030006")
    Q_CLASSINFO("DispId:FBmin", "0x68030005")
    Q_CLASSINFO("DispId:UnitName", "0x68030004")
    Q_CLASSINFO("DispId:Angle1", "0x68030003")
    Q_CLASSINFO("DispId:Angle2", "0x68030002")
    Q_CLASSINFO("DispId:FMAngle", "0x68030001")
    Q_CLASSINFO("DispId:RatioFMFB", "0x68030000")
    Q_CLASSINFO("EventId:FBAngle1Changed", "1")
    Q_CLASSINFO("EventId:FBAngle2Changed", "2")
    Q_CLASSINFO("EventId:RatioFMFBChanged", "3")
    Q_CLASSINFO("EventId:FMAngleChanged", "4")
    // Write-only members have a reader only because the meta-object system wants one; "WriteOnly" tells the
    // host to refuse reading them.
    Q_PROPERTY(float FBmax READ fbMax WRITE setFBmax)
    Q_PROPERTY(float FBmin READ fbMin WRITE setFBmin)
    Q_PROPERTY(QString UnitName READ unitName WRITE setUnitName)
    Q_PROPERTY(qint16 Angle1 READ angle1 WRITE setAngle1)
    Q_PROPERTY(qint16 Angle2 READ angle2 WRITE setAngle2)
    Q_PROPERTY(qint16 FMAngle READ fmAngle)
    Q_PROPERTY(float RatioFMFB READ ratioFMFB)

public:
    explicit DynvaneControl(QWidget *parent = nullptr);
    ~DynvaneControl() override;

    void setFBmax(float value);
    void setFBmin(float value);
    void setUnitName(const QString &value);
    void setAngle1(qint16 value);
    qint16 angle1() const;
    void setAngle2(qint16 value);
    qint16 angle2() const;
    qint16 fmAngle() const { return qint16(mFMAngle); }
    float ratioFMFB() const { return mRatioFMFB; }

    // What the control shows, for checks of its drawing.
    PictureBox *diagram() const { return picDiagram; }
    QString fmMaxText() const;
    QString fmMinText() const;
    QString wrapText() const;
    QPointF handleCentre(int index) const;    // twips of the picture
    QPointF arrowCaptionCentre(int index) const;
    QPointF arrowTip(int index) const;        // as drawn
    float rollerDiameter() const { return m_rollerDiameter; }
    struct Arc {
        float cx, cy, radius, from, to;
    };
    Arc arc() const;

    float fbMax() const { return mFBmax; }
    float fbMin() const { return mFBmin; }
    QString unitName() const { return mUnitName; }

signals:
    void FBAngle1Changed(qint16 FB_Angle1);
    void FBAngle2Changed(qint16 FB_Angle2);
    void RatioFMFBChanged(float ratio);
    void FMAngleChanged(qint16 FM_angle);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void CenterDiagram();
    void BuildArrows();
    void DragToAngle(float dx, float dy, bool isDrop);
    void UpdateMeasuringForce();
    void TurnWebToMeasuringForce();
    void UpdateFMLabels();

    void setHostAngle(int index, qint16 value);
    qint16 readBoxAngle(int index) const;
    void applyAngleBox(int index);
    void turnGuidesToArrow(int index);
    void setBoxColor(int index, unsigned bgr);
    void redrawArc(float a1, float a2);
    bool handleBoxKey(int index, QKeyEvent *event);
    void handleDiagramMouse(QMouseEvent *event);
    bool takesDragOver(const PicObject *o, QPoint px) const;

    float mCenterX = 0;
    float mCenterY = 0;
    CTurnableArrow mArrows[4];
    int mDragIndex = 0;
    CTurnableLine mAngleLines[2];
    CTurnableControl mWrapLabel;
    CTurnableControl mAngleBoxes[2];
    float mRatioFMFB = 0;
    float mFBmax = 0;
    float mFBmin = 0;
    int mFMAngle = 0;
    QString mUnitName;

    // Constituent controls.
    PictureBox *picFM = nullptr;
    PicLabel *lblFMmax = nullptr, *lblFMmin = nullptr, *lblMax = nullptr, *lblMin = nullptr;
    PicLabel *lblFMmaxVal = nullptr, *lblFMminVal = nullptr;
    PictureBox *picDiagram = nullptr;
    ArcDrawing *m_drawing = nullptr; // what is drawn on the picture, beneath its controls
    PicShape *shpRoller = nullptr;
    PicLabel *lbl0 = nullptr, *lbl90 = nullptr, *lbl180 = nullptr, *lbl270 = nullptr;
    PicLine *linArr[12] = {};
    PicLabel *lblArr[4] = {};
    PicLabel *lblCursor[3] = {};
    PicLine *linAngle[2] = {};
    QLineEdit *txtAngle[2] = {};
    PicWidget *txtAngleObj[2] = {};
    PicLabel *lblAngleValue = nullptr;
    QRubberBand *m_dragOutline = nullptr;

    float m_rollerDiameter = 0;
    bool m_dragging = false;
    QPointF m_dragStart;   // pointer at mouse-down, picture pixels
    QRect m_dragStartRect; // the handle's rectangle at mouse-down, control pixels
    bool m_clickCandidate = false;
};

} // namespace dynvane
