#pragma once
// The force diagram of a drawing: the two web directions with the wrap arcs and angle, arrows along the
// measuring force, straight down and along the measuring direction, the angle mark from the horizontal and
// the force legend, whose texts carry the design's forces through placeholders.
#include "drawing/drawingcontext.h"

#include <QString>

// A force in N as the legend shows it: "= 9.88 N", in US units "= 22.5 lb (100 N)".
QString Kraft_Text(float x);
// Centred on the context's origin with radius r x objectScale; the origin is back at the centre on return.
void Zeichne_Kraefte(DrawingContext &dc, double r);
// Types 19 and 20: the centre moves 42 mm in direction a (radians) first and stays there.
void Zeichne_Kraefte_N202(DrawingContext &dc, double r, const float &a);
