#pragma once
// One sheet: frame, title block, disclaimer, unit note, mounting note, logo, version line and the views of
// the design's sensor through its family layout.

void Zeichne_Blatt();
