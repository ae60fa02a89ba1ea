#pragma once
// One sheet: frame, title block, disclaimer, unit note, mounting note, logo, version line and the views of
// the design's sensor through its family layout.
#include "drawing/drawingcontext.h"

void Zeichne_Blatt(DrawingContext &dc);
