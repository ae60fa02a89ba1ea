#pragma once
// The placeholder texts of the drawing symbols: a symbol text "<nn>" shows entry nn of the job's placeholders.
// Platzhalter_Fuellen fills the entries of the title block (design name, date, user, customer, project,
// order number with nominal force) and the sensor's dimensions from its catalogue row, with tolerance
// classes in SI units and inch values in US units; the force diagram writes its own entries.
#include "drawing/drawingcontext.h"

#include <QString>

void Platzhalter_Fuellen(DrawingContext &dc);
// The inch text "(1.57\")" of a millimetre text.
QString Zoll_Text(const QString &millimetres);
void Zoll_Anhaengen(QString &text);
// The inch text of the text without its first character (a diameter or radius sign).
QString Zoll_Text_Ohne_Praefix(const QString &text);
void Zoll_Anhaengen_Ohne_Praefix(QString &text);
