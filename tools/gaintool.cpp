/*
 * Turns the forces of a design into amplifier settings and keeps each result as ready text. Load
 * reads the design through the item function handed to the constructor, fills the force fields in
 * newtons and then the texts. Later edits come in through setFFullText, setUFullText and
 * optNlbClick, which end in CalcCalVoltage when a text has really changed. The digital gain does
 * not depend on these edits, so it is worked out in Load alone.
 */
#include "tools/gaintool.h"
#include "core/documentitems.h"

#include "core/globals.h"
#include "core/numbers.h"

namespace vantrel::tools {

namespace {
float number(const QString &text) { return toSingle(parseNumberSaturated(text)); }

// A newton value followed by its pound value: "1000 N (= 224.73lb)".
QString withPounds(const QString &newtonText, float newtons)
{
    return newtonText + QStringLiteral(" N (= ") + FormatNumber(RoundTo(NToLb(newtons), 2)) + QStringLiteral("lb)");
}
} // namespace

std::int16_t gainSensorCount(int sensorType)
{
    switch (sensorType) {
    case 1: case 2: case 3: case 4: case 10: case 11: case 12: case 14: case 15: case 17: return 2;
    // An id of 0 or an unlisted one counts as one sensor, so the count is never 0 when digitalGain
    // divides by it.
    default: return 1;
    }
}

float calVoltage(float u, float nominal, float webTension, float desired, float measuring)
{
    if (desired == 0 || measuring == 0)
        return 0;
    // The first factor is widened so that the whole chain runs in double. With u 10, nominal 500,
    // web tension 800, desired 1000 and measuring 400 the result is 5.
    const float v = toSingle(double(u) * nominal * webTension / desired / measuring / 2);
    return RoundTo(v, 3);
}

float digitalGain(float webTension, float measuring, std::int16_t sensors)
{
    if (measuring == 0)
        return 0;
    // For example 1000 / 300 / 2 gives 1.667.
    return RoundTo(toSingle(double(webTension) / measuring / sensors), 3);
}

GainCalculator::GainCalculator(DocumentItem item) : m_item(std::move(item)) {}

void GainCalculator::Load()
{
    sensor_count = gainSensorCount(toLong(PlainNumberOr0(m_item(DocItem::Sensortyp))));
    sensorCountTexts.fill(QString::number(sensor_count));
    orderNumberText = m_item(DocItem::BestNrBasis) + m_item(DocItem::BestNrOptionen);
    web_tension = number(m_item(DocItem::Bahnzug_Max));
    measuring_force = number(m_item(DocItem::EffFMmax));
    // Until the user edits it, the desired force equals the web tension, so the two cancel in
    // calVoltage.
    desired_force = web_tension;
    nominal_force = number(m_item(DocItem::Nennkraft));
    if (gUnitSystem == 2) {
        // Must come before setFFullText below, which reads its text in the unit that optNlb names.
        optNlbClick(1);
        forceUnits.fill(QStringLiteral("lb"));
        nominalForceUnits.fill(QString());
        webTensionText = FormatNumber(NToLb(web_tension));
        measuringForceText = FormatNumber(NToLb(measuring_force));
        nominalForceTexts.fill(withPounds(m_item(DocItem::Nennkraft), nominal_force));
        setFFullText(FormatNumber(NToLb(desired_force)));
        systemNominalForceText = withPounds(FormatNumber(toSingle(parseNumberSaturated(m_item(DocItem::Nennkraft)) * sensor_count)),
                                    toSingle(double(sensor_count) * nominal_force));
    } else {
        optNlbClick(0);
        optNlbEnabled = false;
        webTensionText = FormatNumber(web_tension);
        measuringForceText = FormatNumber(measuring_force);
        nominalForceTexts.fill(FormatNumber(nominal_force));
        setFFullText(FormatNumber(desired_force));
        systemNominalForceText = FormatNumber(toSingle(double(sensor_count) * nominal_force));
    }
    // Needed here as well, because setFFullText skips the calculation when its text is unchanged,
    // as on a repeated Load.
    CalcCalVoltage();
    CalcDigitalGain();
}

void GainCalculator::optNlbClick(int index)
{
    if (index != 0 && index != 1)
        return;
    optNlb = index;
    if (index == 0) {
        desiredForceUnit = QStringLiteral("N");
        // The rounded text is read back by setFFullText, so desired_force takes on the rounded
        // value when the text changes.
        setFFullText(FormatNumber(RoundForDisplay(desired_force)));
    } else {
        desiredForceUnit = QStringLiteral("lb");
        setFFullText(FormatNumber(RoundByMagnitude(NToLb(desired_force))));
    }
}

void GainCalculator::setFFullText(const QString &text)
{
    if (text == desiredForceText)
        return;
    desiredForceText = text;
    const float x = number(text);
    desired_force = optNlb == 0 ? x : LbToN(x);
    CalcCalVoltage();
}

// Text that already has FormatNumber's form changes nothing; otherwise the rewritten number passes
// through the change handling again.
void GainCalculator::FFullLostFocus() { setFFullText(FormatNumber(number(desiredForceText))); }

void GainCalculator::setUFullText(const QString &text)
{
    if (text == fullScaleVoltageText)
        return;
    fullScaleVoltageText = text;
    CalcCalVoltage();
}

void GainCalculator::UFullLostFocus() { setUFullText(FormatNumber(number(fullScaleVoltageText))); }

void GainCalculator::CalcCalVoltage()
{
    const float u = number(fullScaleVoltageText);
    calVoltageText = FormatNumber(calVoltage(u, nominal_force, web_tension, desired_force, measuring_force));
}

void GainCalculator::CalcDigitalGain()
{
    const QString gain = FormatNumber(digitalGain(web_tension, measuring_force, sensor_count));
    series600GainText = gain;
    galn309GainText = gain;
}

} // namespace vantrel::tools
