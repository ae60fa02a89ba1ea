#include "forceinput/dynvanemath.h"

#include <charconv>
#include <cmath>
#include <string>

namespace dynvane {

float roundHalfUp(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return float(std::floor(value * scale + 0.5) / scale);
}

double roundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode rounds halves to even
}

double leadingNumber(const QString &text)
{
    // Blanks, tabs and line feeds do not end a number: the runtime's reader drops them wherever they stand.
    std::string s;
    for (QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r')
            continue;
        if (c.unicode() > 127)
            break;
        s.push_back(char(c.unicode()));
    }
    size_t i = 0;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number.push_back(s[i++]);
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        number.push_back(s[i++]);
        digits = true;
    }
    if (i < s.size() && s[i] == '.') {
        number.push_back(s[i++]);
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            number.push_back(s[i++]);
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        std::string exponent = "e";
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent.push_back(s[j++]);
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            exponent.push_back(s[j++]);
            expDigits = true;
        }
        if (expDigits)
            number += exponent;
    }
    const char *first = number.c_str();
    if (*first == '+')
        ++first;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(first, number.c_str() + number.size(), value);
    if (ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return value;
}

QString singleText(float value)
{
    if (value == 0.0f || !std::isfinite(value))
        return value == 0.0f ? QStringLiteral("0") : QString();
    char buffer[48];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    if (ec != std::errc())
        return QString();
    QString text = QString::fromLatin1(buffer, int(end - buffer));
    const int e = text.indexOf(u'e');
    if (e >= 0)
        text[e] = u'E';
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

QString forceLabelText(float value, const QString &unitName)
{
    QString text = singleText(roundHalfUp(value, 2));
    if (text.startsWith(u'.') || text.startsWith(u','))
        text.prepend(u'0');
    return text + u' ' + unitName;
}

int contactAngleFromText(const QString &text)
{
    const double whole = std::floor(leadingNumber(text) + 0.5);
    double c = std::fmod(whole, 360.0); // keeps the sign of the dividend
    if (c < 0)
        c += 360.0;
    return int(c);
}

int reduceHostAngle(int value)
{
    return value % 360; // C++ keeps the dividend's sign, as the runtime's Mod does
}

int reportedDirection(double angle)
{
    if (!std::isfinite(angle))
        return 0;
    double whole = std::fmod(roundHalfEven(angle), 360.0);
    if (whole < 0)
        whole += 360.0;
    return int(whole);
}

double pointerAngle(double dx, double dy)
{
    dy = -dy;
    double g;
    if (dx > 0)
        g = std::atan(dy / dx) * 180.0 / kPi;
    else if (dx == 0)
        g = dy > 0 ? 90.0 : 270.0;
    else
        g = std::atan(dy / dx) * 180.0 / kPi + 180.0;
    if (g < 0)
        g += 360.0;
    return g;
}

KeyAction filterNumericKey(int keyCode)
{
    if (keyCode == 8 || keyCode == 44 || keyCode == 46 || (keyCode >= 48 && keyCode <= 57))
        return KeyAction::Pass;
    if (keyCode == 13)
        return KeyAction::DropAndTab;
    return KeyAction::Drop;
}

} // namespace dynvane
