#pragma once
// The amplifier gain calculator without its window: the forces of the current design turned into the CAL
// voltage of the analogue series GALN306A.CAL, the system nominal force and gain of the digital series
// GALN309 and the gain of the digital series 600. The window (tools/forms/frmgaintool.*) shows these texts
// and hands the user's edits here. Forces are held in N whatever the unit system.
#include <QString>

#include <array>
#include <cstdint>
#include <functional>

namespace vantrel::tools {

// Number of sensors of a sensor type id: 2 for the two-sensor families, else 1.
std::int16_t gainSensorCount(int sensorType);

// The CAL voltage: u x nominal x web tension / desired force / measuring force / 2, rounded to 3 decimals;
// 0 when the desired or the measuring force is 0.
float calVoltage(float u, float nominal, float webTension, float desired, float measuring);

// The digital gain: web tension / measuring force / sensors, rounded to 3 decimals; 0 for no measuring force.
float digitalGain(float webTension, float measuring, std::int16_t sensors);

class GainCalculator {
public:
    using DocumentItem = std::function<QString(int id)>;

    explicit GainCalculator(DocumentItem item);

    // Opening: reads the design and fills every text.
    void Load();
    // The unit of the desired force: 0 N, 1 lb (as a click on the option, or its selection by the program).
    void optNlbClick(int index);
    // The text boxes: a new text runs the Change handling; leaving a box rewrites its number.
    void setFFullText(const QString &text);
    void FFullLostFocus();
    void setUFullText(const QString &text);
    void UFullLostFocus();

    float nominal_force = 0;
    float web_tension = 0;
    float measuring_force = 0;
    float desired_force = 0;
    std::int16_t sensor_count = 1;

    // What the window shows.
    int optNlb = -1;             // the selected unit option, -1 none
    bool optNlbEnabled = true;
    QString desiredForceText;                           // the force wanted at full scale, as typed
    QString fullScaleVoltageText = QStringLiteral("10"); // the full-scale output voltage, as typed
    QString desiredForceUnit = QStringLiteral("N");      // "N" or "lb", beside the desired force
    QString orderNumberText;                            // the sensor's order number
    QString webTensionText, measuringForceText;         // the design's forces, in the unit system
    QString systemNominalForceText;                     // GALN309: nominal force of all sensors together
    QString calVoltageText;                             // GALN306A.CAL: the voltage to set with CAL pressed
    QString galn309GainText, series600GainText;         // the digital gains
    std::array<QString, 3> nominalForceTexts;           // one sensor's nominal force, per series
    std::array<QString, 2> sensorCountTexts;            // the number of sensors, GALN309 and 600
    std::array<QString, 2> forceUnits{QStringLiteral("N"), QStringLiteral("N")}; // beside the two forces
    std::array<QString, 5> nominalForceUnits{QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), QString(),
                                   QStringLiteral("N")}; // index 3 does not exist

    void CalcCalVoltage();
    void CalcDigitalGain();

private:
    DocumentItem m_item;
};

} // namespace vantrel::tools
