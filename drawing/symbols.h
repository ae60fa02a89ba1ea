#pragma once
// Symbols of the catalogue table Grafik: one row per line, arc, circle or text, grouped by object name.
// Drawing a symbol mirrors and turns each element about the symbol's origin, scales it by the context's
// objectScale, moves it by its origin and hands it to the primitives. Also the two orientation rules of the
// family layouts: the sensor angle from the measuring direction and the bearing-block check against the
// table Lagerboecke.
#include "drawing/drawingcontext.h"
#include "drawing/geometry.h"

#include <QString>

#include <cstdint>

namespace vantrel::dao {
class Recordset;
}

// Element kinds.
enum GrafikElementKind : std::int16_t { elementLine = 0, elementArc = 1, elementCircle = 2, elementText = 3 };

struct GrafikElement {
    std::int32_t ID = 0;
    std::int16_t Element = 0;
    std::int16_t Strichstaerke = 0;
    double X1 = 0, Y1 = 0, X2AW = 0, Y2EW = 0, R = 0;
    QString Text;
    float Texthoehe = 0;
    std::int16_t Ausrichtung = 0;
    QString Option = QStringLiteral(" ");
};

// mirror: -1 mirror, then turn; 1 turn, then mirror; anything else no mirroring. angle in degrees.
void Zeichne_Objekt(DrawingContext &dc, const QString &name, double angle, std::int16_t mirror);
void Lies_Element(vantrel::dao::Recordset &rs, GrafikElement &element);
void Drehe_Element(GrafikElement &element, double angle);
void Spiegle_Element(GrafikElement &element);
void Zeichne(DrawingContext &dc, GrafikElement &element);
// Item 21 (measuring direction): flag -1 gives it less 180, 0 gives it, any other flag 0.
double Aufnehmer_Winkel(std::int16_t flag);
// True when a sensor at that angle clears the bearing blocks at position 0 to 3.
bool Pruefe_Lagerbock(double angle, std::int16_t position);
