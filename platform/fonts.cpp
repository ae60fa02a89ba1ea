/*
 * Builds form fonts under their Windows family names and leaves it to Qt's substitution table to
 * supply the Liberation families when the named ones are not found.
 */
#include "platform/fonts.h"

namespace vantrel::platform {

void installFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

QFont formFont(const QString &family, double points, bool bold)
{
    QFont f(family);
    // The fractional setter keeps sizes such as 8.25 points.
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace vantrel::platform
