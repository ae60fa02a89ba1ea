#pragma once
// The fonts the forms name, mapped onto fonts-liberation so that layouts and screenshots do not depend on
// whatever fonts a machine happens to have: MS Sans Serif and Arial to Liberation Sans, Times New Roman to
// Liberation Serif, Courier New to Liberation Mono.
#include <QFont>

namespace vantrel::platform {

void installFontSubstitutions();
// A form font: family as the forms name it, size in points.
QFont formFont(const QString &family = QStringLiteral("MS Sans Serif"), double points = 8.25, bool bold = false);

} // namespace vantrel::platform
