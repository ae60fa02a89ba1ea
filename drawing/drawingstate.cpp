#include "drawing/drawingstate.h"

#include "core/numbers.h"

#include <cmath>
#include <limits>

bool gFontWarningShown = false;
bool gTurnSensor = false;

namespace vantrel::drawing {

double plainNumber(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    const int start = i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool digits = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    int end = i;
    // An exponent counts only when digits follow it.
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        int j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        int k = j;
        while (k < n && text[k].isDigit() && text[k].unicode() < 128)
            ++k;
        if (k > j)
            end = k;
    }
    bool ok = false;
    const double v = text.mid(start, end - start).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return v > 0 ? std::numeric_limits<double>::max() : (v < 0 ? -std::numeric_limits<double>::max() : 0);
    return v;
}

QString plainText(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

std::int16_t plainWhole16(const QString &text)
{
    const double r = roundHalfEven(plainNumber(text));
    if (r > 32767)
        return 32767;
    if (r < -32768)
        return -32768;
    return std::int16_t(r);
}

} // namespace vantrel::drawing
