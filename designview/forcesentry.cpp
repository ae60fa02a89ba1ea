#include "designview/forcesentry.h"

#include <QLocale>
#include <cmath>

namespace vantrel {

QString RegionalNumberText(double value, int digits, QChar decimalSign)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == 0)
        return QStringLiteral("0");
    // Rounded to the significant digits first, so that the choice of exponent form sees the rounded value.
    QString text = QString::number(value, 'g', digits);
    const double rounded = text.toDouble();
    const double magnitude = std::fabs(rounded);
    const bool exponent = magnitude >= std::pow(10.0, digits) || magnitude < 1e-4;
    if (exponent) {
        // Mantissa without trailing zeros, exponent with sign and at least two digits: 1.5E+20, 1E-05.
        QString e = QString::number(rounded, 'E', digits - 1);
        const int at = e.indexOf('E');
        QString mantissa = e.left(at);
        if (mantissa.contains('.')) {
            while (mantissa.endsWith('0'))
                mantissa.chop(1);
            if (mantissa.endsWith('.'))
                mantissa.chop(1);
        }
        QString exp = e.mid(at + 1);
        const QChar sign = exp[0] == '-' ? QChar('-') : QChar('+');
        if (exp[0] == '-' || exp[0] == '+')
            exp = exp.mid(1);
        while (exp.size() > 2 && exp.startsWith('0'))
            exp = exp.mid(1);
        if (exp.size() < 2)
            exp.prepend('0');
        text = mantissa + 'E' + sign + exp;
    } else {
        text = QString::number(rounded, 'f', std::max(0, digits - 1 - int(std::floor(std::log10(magnitude)))));
        if (text.contains('.')) {
            while (text.endsWith('0'))
                text.chop(1);
            if (text.endsWith('.'))
                text.chop(1);
        }
    }
    text.replace('.', decimalSign);
    return text;
}

QString RegionalNumberText(double value, int digits)
{
    const QString sign = QLocale::system().decimalPoint();
    return RegionalNumberText(value, digits, sign.isEmpty() ? QChar('.') : sign.at(0));
}

QString DocumentNumberText(const QString &typed)
{
    QString text = typed;
    text.replace(',', '.');
    return text;
}

TensionBoxColours ColoursOfTensionBoxes(bool totalActive, bool warning1, std::uint32_t formBackground)
{
    const std::uint32_t c = warning1 ? kRed : kWhite;
    return totalActive ? TensionBoxColours{c, formBackground} : TensionBoxColours{formBackground, c};
}

} // namespace vantrel
