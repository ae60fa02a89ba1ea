/*
 * Declares a QWidget that holds a picture of turnable arrows, a box, labels and bars, and
 * publishes it both to C++ callers and, through the Qt meta-object, to a host working with
 * dispatch and event ids. Inputs come in one setter call at a time; results rest in fields that
 * the inline getters return as they are, and signals carry them outward. Properties, signals and
 * their ids are tied together by name alone. Qt's own events enter through resizeEvent and
 * eventFilter. The child controls are reached through raw pointers that start as null.
 */
#pragma once
#include "forcediagram/forceengine.h"
#include "forcediagram/turnable/cturnablearrow.h"
#include "forcediagram/turnable/cturnablewalnbox.h"
#include "forcediagram/turnable/picture.h"

#include <QWidget>

#include <array>
#include <vector>

// Only pointers to these two classes are used here, so the names are enough. A caller that wants
// to use what angleBox() or warningButton() returns has to include the Qt headers itself.
class QLineEdit;
class QPushButton;

namespace dynvaneopt {

using vantrel::turnable::PicLabel;
using vantrel::turnable::PicLine;
using vantrel::turnable::PicObject;
using vantrel::turnable::PicShape;
using vantrel::turnable::PicWidget;
using vantrel::turnable::PictureBox;

// The interactive force diagram of the optimisation page: web arrows, measuring force, roller weight, the sensor
// as arrow or box, the value table and the percentage bars. The host sets its inputs late bound by dispatch id
// (recorded below) and hears every result through the signals, raised synchronously from the assignment.
class DynvaneControlOpt : public QWidget
{
    Q_OBJECT
    Q_CLASSINFO("ProgID", "DynvaneOpt.DynvaneControlOpt")
    Q_CLASSINFO("ClassID", "{6B1E3A52-0C8D-4F4B-9E27-5D3C71A0B410}")
    Q_CLASSINFO("InterfaceID", "{6B1E3A53-0C8D-4F4B-9E27-5D3C71A0B410}")
    Q_CLASSINFO("EventInterfaceID", "{6B1E3A54-0C8D-4F4B-9E27-5D3C71A0B410}")
    Q_CLASSINFO("TypeLibID", "{6B1E3A51-0C8D-4F4B-9E27-5D3C71A0B410}")
    Q_CLASSINFO("Version", "1.0.0.10")
    Q_CLASSINFO("Control", "true")
    Q_CLASSINFO("WriteOnly", "ForcesPartOfSensor,language,mode,Sensor100B2,Sensor100,FBmax,FBmin,FG,UnitName,Angle1,Angle2")
    Q_CLASSINFO("DispId:ForcesPartOfSensor", "0x68030015")
    Q_CLASSINFO("DispId:FMmax", "0x68030014")
    Q_CLASSINFO("DispId:FMmin", "0x68030013")
    Q_CLASSINFO("DispId:language", "0x68030012")
    Q_CLASSINFO("DispId:Sensortype", "0x68030011")
    Q_CLASSINFO("DispId:Derating_factor", "0x68030010")
    Q_CLASSINFO("DispId:EffFMmax", "0x6803000F")
    Q_CLASSINFO("DispId:EffFMmin", "0x6803000E")
    Q_CLASSINFO("DispId:FChanged", "0x6803000D")
    Q_CLASSINFO("DispId:EffFG", "0x6803000C")
    Q_CLASSINFO("DispId:FMangle", "0x6803000B")
    Q_CLASSINFO("DispId:Nennkraft", "0x6803000A")
    Q_CLASSINFO("DispId:EffAngle", "0x68030009")
    Q_CLASSINFO("DispId:mode", "0x68030008")
    Q_CLASSINFO("DispId:Sensor100B2", "0x68030007")
    Q_CLASSINFO("DispId:Sensor100", "0x68030006")
    Q_CLASSINFO("DispId:FBmax", "0x68030005")
    Q_CLASSINFO("DispId:FBmin", "0x68030004")
    Q_CLASSINFO("DispId:FG", "0x68030003")
    Q_CLASSINFO("DispId:UnitName", "0x68030002")
    Q_CLASSINFO("DispId:Angle1", "0x68030001")
    Q_CLASSINFO("DispId:Angle2", "0x68030000")
    Q_CLASSINFO("DispId:NumericKeyOnly", "0x60030037")
    Q_CLASSINFO("EventId:EffAngleChanged", "1")
    Q_CLASSINFO("EventId:FChanged", "2")
    Q_CLASSINFO("EventId:FMmaxChanged", "3")
    Q_CLASSINFO("EventId:FMminChanged", "4")
    Q_CLASSINFO("EventId:FMAngleChanged", "5")
    Q_CLASSINFO("EventId:ForceChanged", "6")
    Q_CLASSINFO("EventId:EffFGChanged", "7")
    Q_CLASSINFO("EventId:EffFMmaxChanged", "8")
    Q_CLASSINFO("EventId:EffFMminChanged", "9")
    Q_CLASSINFO("EventId:FB5Changed", "10")
    Q_CLASSINFO("EventId:SensortypeChanged", "11")
    Q_CLASSINFO("EventId:WarningCodeChanged", "12")
    Q_CLASSINFO("EventId:WarningClicked", "13")
    // Write-only members have a reader only because the meta-object system wants one; "WriteOnly" above tells
    // the host to refuse reading them.
    Q_PROPERTY(float ForcesPartOfSensor READ wo_ForcesPartOfSensor WRITE setForcesPartOfSensor)
    Q_PROPERTY(float FMmax READ FMmax)
    Q_PROPERTY(float FMmin READ FMmin)
    Q_PROPERTY(qint16 language READ wo_language WRITE setLanguage)
    Q_PROPERTY(QString Sensortype READ Sensortype WRITE setSensortype)
    Q_PROPERTY(float Derating_factor READ Derating_factor)
    Q_PROPERTY(float EffFMmax READ EffFMmax)
    Q_PROPERTY(float EffFMmin READ EffFMmin)
    Q_PROPERTY(float FChanged READ FChangedValue)
    Q_PROPERTY(float EffFG READ EffFG)
    Q_PROPERTY(qint16 FMangle READ FMangle)
    Q_PROPERTY(double Nennkraft READ Nennkraft)
    Q_PROPERTY(qint16 EffAngle READ EffAngle WRITE setEffAngle)
    Q_PROPERTY(qint16 mode READ wo_mode WRITE setMode)
    Q_PROPERTY(float Sensor100B2 READ wo_Sensor100B2 WRITE setSensor100B2)
    Q_PROPERTY(float Sensor100 READ wo_Sensor100 WRITE setSensor100)
    Q_PROPERTY(float FBmax READ wo_FBmax WRITE setFBmax)
    Q_PROPERTY(float FBmin READ wo_FBmin WRITE setFBmin)
    Q_PROPERTY(float FG READ wo_FG WRITE setFG)
    Q_PROPERTY(QString UnitName READ wo_UnitName WRITE setUnitName)
    Q_PROPERTY(qint16 Angle1 READ wo_Angle1 WRITE setAngle1)
    Q_PROPERTY(qint16 Angle2 READ wo_Angle2 WRITE setAngle2)

public:
    explicit DynvaneControlOpt(QWidget *parent = nullptr);
    ~DynvaneControlOpt() override;

    // Properties.
    void setForcesPartOfSensor(float v);
    // This getter and the other one-line getters over fields do no calculation. A slot that reads
    // one back during a signal gets whatever the field holds at that moment, so a result has to be
    // stored before its signal is emitted.
    float FMmax() const { return mFMmax; }
    float FMmin() const { return mFMmin; }
    void setLanguage(qint16 id);
    void setSensortype(const QString &t);
    QString Sensortype() const { return mSensortype; }
    float Derating_factor() const { return mDeratingFactor; }
    float EffFMmax() const { return mEffFMmax; }
    float EffFMmin() const { return mEffFMmin; }
    // Answers 0 whatever the state; a value travels only as the argument of the FChanged signal.
    // The reader has its own name because a second FChanged would overload the signal and make
    // &DynvaneControlOpt::FChanged ambiguous in a connect call.
    float FChangedValue() const { return 0; }
    float EffFG() const { return mEffFG; }
    qint16 FMangle() const { return mFMangle; }
    // Constant 0 as well: a host reading this property learns nothing about the current force, and
    // ForceChanged is what carries a number.
    double Nennkraft() const { return 0; }
    void setEffAngle(qint16 v);
    qint16 EffAngle() const;
    void setMode(qint16 m);
    void setSensor100B2(float v);
    void setSensor100(float v);
    // FBmax and FBmin arrive as separate assignments. Between the two calls the control holds one
    // new and one old limit, and a handler run from the first assignment sees that mixture.
    void setFBmax(float v);
    void setFBmin(float v);
    void setFG(float v);
    void setUnitName(const QString &u);
    void setAngle1(qint16 v);
    void setAngle2(qint16 v);

    // The key is passed by non-const reference so that the method can alter the caller's variable.
    // That needs a direct call: Qt cannot queue an argument of this kind.
    Q_INVOKABLE void NumericKeyOnly(qint16 &key);

    // For tests and the diagram's own handlers: the picture holding the diagram, its turning centre, what a drag
    // turns, and the controls by name.
    PictureBox *diagram() const { return picDiagram; }
    // The index goes straight into picFM, so i must be 0 or 1. The result is null as long as that
    // column has not been created.
    PictureBox *barColumn(int i) const { return picFM[i]; }
    float centerX() const { return mCenterX; }
    float centerY() const { return mCenterY; }
    qint32 warningCode() const { return mWarningCode; }
    // The way for C++ code to learn the mode, since the property's own reader, wo_mode, answers 0
    // even after setMode(2).
    qint16 displayMode() const { return mMode; }
    // Valid for i from 0 to 4, with no check on the index. The reference points into the control
    // itself, so it shows later turns of the arrow and must not be kept beyond the control's life.
    const vantrel::turnable::CTurnableArrow &arrow(int i) const { return mArrows[i]; }
    const vantrel::turnable::CTurnableWALNBox &sensorBox() const { return mSensorBox; }
    QLineEdit *angleBox() const { return txtAngle; }
    QLineEdit *relativeAngleBox() const { return txtAngleRel; }
    QPushButton *warningButton() const { return cmdWarning; }
    QString valueText(int i) const;
    QString percentText(int i) const;
    // The three kinds and two columns correspond to the six pointers in FGeffBar, FMmaxEffBar and
    // FMminEffBar. Kind 0 is FG, although the fields are declared with FMmax first.
    PicShape *bar(int kind, int column) const; // kind 0 FG, 1 FMmax, 2 FMmin

signals:
    // Renaming a signal means changing its EventId entry above too, as the compiler does not
    // compare the two. Because signals are raised inside the assignment, a slot that sets another
    // input re-enters the control before the first setter has returned.
    void EffAngleChanged(qint16 absolute, qint16 relative);
    void FChanged(qint16 value);
    void FMmaxChanged(float FMmax);
    void FMminChanged(float FMmin);
    void FMAngleChanged(qint16 FM_angle);
    void ForceChanged(double Nennkraft);
    void EffFGChanged(float EffFG);
    void EffFMmaxChanged(float EffFMmax);
    void EffFMminChanged(float EffFMmin);
    void FB5Changed(float FB5);
    void SensortypeChanged(const QString &Sensortype);
    // The code has no property, so a host has to remember the last value delivered here;
    // warningCode() serves C++ callers only. WarningClicked brings no code of its own.
    void WarningCodeChanged(qint32 code);
    void WarningClicked();

protected:
    void resizeEvent(QResizeEvent *e) override;
    // Qt calls this before the watched object sees the event. Returning true swallows the event,
    // so whatever the text boxes or the button still need for themselves must be answered with
    // false.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Write-only members cannot be read by the host; these exist for the meta-object system only.
    float wo_ForcesPartOfSensor() const { return 0; }
    // These readers can stay private because the code generated by moc runs as a member of the
    // class. A read through QObject::property() therefore succeeds and yields 0, not the value
    // assigned.
    qint16 wo_language() const { return 0; }
    qint16 wo_mode() const { return 0; }
    float wo_Sensor100B2() const { return 0; }
    float wo_Sensor100() const { return 0; }
    float wo_FBmax() const { return 0; }
    float wo_FBmin() const { return 0; }
    float wo_FG() const { return 0; }
    QString wo_UnitName() const { return {}; }
    qint16 wo_Angle1() const { return 0; }
    qint16 wo_Angle2() const { return 0; }

    void construct();
    void doLayout();
    void CenterDiagram();
    void BuildArrows();
    void UpdateMeasuringForce();
    void ApplySensorAngle();
    void DragToAngle(float dx, float dy, bool isDrop);
    void UpdateSensorForces();
    void UpdateDerating(float angle);
    void SetWarningBit(short n);
    void ClearWarningBit(short n);
    void relativeAngleLostFocus();
    void restoreCursors();
    void setWarning2(int relative);
    QString valueWithUnit(float v) const;
    float PercentToY(float p) const;
    float PercentToY2(float p) const;
    float ForceToY(float v) const;
    float ForceToY2(float v) const;
    // Static, so it has no scale or other state of the control to draw on: callers hand over
    // finished y coordinates, not forces or percentages.
    static void SetBarSpan(PicShape *bar, float y1, float y2);
    void placeBarCaptions(int column);
    void setBoxColour(QLineEdit *box, OleColor c);
    // Takes the base type QEvent, so type() has to be checked before a cast to a mouse event.
    void handleDiagramMouse(QEvent *event);
    bool takesDragOver(const PicObject *o, const QPoint &px) const;

    // State.
    qint32 mWarningCode = 0;
    float mCenterX = 0, mCenterY = 0;
    // Held by value in a fixed array, so the arrows never move in memory while the control lives,
    // which keeps references from arrow() valid.
    std::array<vantrel::turnable::CTurnableArrow, 5> mArrows;
    vantrel::turnable::CTurnableWALNBox mSensorBox;
    qint16 mDragIndex = 0;
    float mFBmax = 0, mFBmin = 0, mFG = 0;
    float mFMmax = 0, mFMmin = 0;
    qint16 mFMangle = 0;
    qint16 mAngle1 = 0, mAngle2 = 0;
    qint16 mTotalForceAngle = 0;
    QString mSensortype;
    float mEffFMmax = 0, mEffFMmin = 0, mEffFG = 0;
    // Starts at 100 where the other results start at 0, so Derating_factor reads 100 until
    // something changes it.
    float mDeratingFactor = 100;
    // Starts at 1, yet wo_ForcesPartOfSensor answers 0, so reading the property does not reveal
    // the value in use.
    float mForcesPartOfSensor = 1.0f;
    float mSensor100 = 0, mSensor100B2 = 0;
    QString mUnitName;
    qint16 mMode = 0;

    // Constituent controls.
    PictureBox *picFM[2] = {nullptr, nullptr};
    // The accessors return these pointers untested; callers get null for a control that has not
    // been created.
    PictureBox *picDiagram = nullptr;
    PicLabel *lblSensorN[2] = {}, *lbl100equals[2] = {};
    PicLine *linDisplay[6] = {};
    PicLabel *lblDisplay[6] = {};
    PicShape *FMmaxEffBar[2] = {}, *FMminEffBar[2] = {}, *FGeffBar[2] = {};
    PicLabel *lblFMmaxDisp[2] = {}, *lblFMminDisp[2] = {}, *lblFGDisp[2] = {};
    PicLabel *lblDerating[2] = {};
    PicLine *linDerating[2] = {};
    PicShape *shpRoller = nullptr;
    PicLabel *lbl0 = nullptr, *lbl90 = nullptr, *lbl180 = nullptr, *lbl270 = nullptr;
    PicLine *linArr[9] = {}, *linArrBold[9] = {}, *linBox[4] = {};
    PicLabel *lblArr[4] = {}, *lblArrBold[2] = {}, *lblCursor[2] = {};
    PicShape *smallCircle[2] = {};
    QLineEdit *txtAngle = nullptr, *txtAngleRel = nullptr;
    // The two boxes and the button have a second pointer of type PicWidget beside the Qt one.
    // angleBox(), relativeAngleBox() and warningButton() return the Qt widget, never these.
    PicWidget *txtAngleObj = nullptr, *txtAngleRelObj = nullptr, *cmdWarningObj = nullptr;
    PicLabel *lblTotAngle = nullptr;
    PicObject *picAng_r = nullptr, *picAng_fmr = nullptr, *picAng_ftot = nullptr;
    QPushButton *cmdWarning = nullptr;
    PicLabel *lblCap[22] = {};
    PicLabel *lblVal[15] = {};
    PicLabel *lblPerVal[15] = {};
    PicLabel *lblPSensor = nullptr;
    // Has a text from the start, so the word is available even if setLanguage is never called.
    QString mWarningWord = QStringLiteral("WARNING");
    QString mWarningClickText;

    // Drag state: what was taken at mouse-down stays what is turned until the drop.
    bool m_dragging = false;
    // Holds addresses only and owns nothing. A part destroyed during a drag would leave a dangling
    // entry here.
    std::vector<const PicObject *> m_draggedParts; // the lines and dot of the arrow or box taken
    bool m_clickCandidate = false;
    // Member initialisers run before the constructor's body, so this is false and the control
    // pointers are null when the first method of this class runs.
    bool m_constructed = false;
};

} // namespace dynvaneopt
