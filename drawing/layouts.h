#pragma once
// The sensor family layouts: each draws the views of one family as Grafik symbols at fixed places of the
// page, turned by the measuring direction where the view shows it, chosen by special options, mounting and
// bearing blocks, and the force diagram once. Called by the page composition for the design's sensor type.
#include "drawing/drawingcontext.h"

void Zeichne_EALN(DrawingContext &dc);
void Zeichne_DALN(DrawingContext &dc);
void Zeichne_DALND(DrawingContext &dc);
void Zeichne_BALN(DrawingContext &dc);
void Zeichne_TALN100(DrawingContext &dc);
void Zeichne_TALN400(DrawingContext &dc);
void Zeichne_TALN800(DrawingContext &dc);
void Zeichne_TALN900(DrawingContext &dc);
void Zeichne_TALN900mini(DrawingContext &dc);
void Zeichne_HALN(DrawingContext &dc);
void Zeichne_WALN(DrawingContext &dc);
void Zeichne_YALN(DrawingContext &dc);
void Zeichne_JALN(DrawingContext &dc);
void Zeichne_V203(DrawingContext &dc);
void Zeichne_VA203(DrawingContext &dc);
void Zeichne_VR208(DrawingContext &dc);
void Zeichne_VZ205(DrawingContext &dc);
void Zeichne_TALN300(DrawingContext &dc);
void Zeichne_N202(DrawingContext &dc);
void Zeichne_NA202(DrawingContext &dc);
