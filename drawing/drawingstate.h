#pragma once
// The drawing engine's module state. One drawing job runs at a time (preview, print or DXF); it chooses the
// output target and surface, sets scale, frame and pens, and the page, symbol and layout code below reads
// and writes these values. They keep the values of the last job until a later job overwrites them.
#include "drawing/geometry.h"

#include <QString>

#include <array>
#include <cstdint>

namespace vantrel::drawing {
class DrawingSurface;
class DxfWriter;
} // namespace vantrel::drawing

// Output targets.
enum DrawingTarget : std::int16_t { targetIdle = 0, targetScreen = 1, targetPrinter = 2, targetDxf = 3 };

extern std::int16_t gOutputTarget;
extern bool gDrawingBusy;
// The surface the screen and printer primitives draw on and whose text metrics the text primitive uses.
extern vantrel::drawing::DrawingSurface *gSurface;
// Scale of the sheet's objects relative to the A4 layout.
extern float gScale;
// The drawing frame, mm, lower-left corner at (0, 0).
extern float gFrameWidth, gFrameHeight;
// Printable width and height of the printer page, mm.
extern float gPageSize[2];
// Pen widths in device pixels and the colour (0xBBGGRR) of thin, dashed and dash-dot lines.
extern std::int16_t gThickWidth, gThinWidth;
extern std::uint32_t gThinColor;
// DXF layers of the line styles 0 to 3 and (4) of texts; the layer of the next entity.
extern std::array<QString, 5> gLayerNames;
extern QString gCurrentLayer;
// Replacement texts of the placeholders <00> to <62> in symbol texts.
extern std::array<QString, 63> gPlaceholders;
// Draw the extra view of the built-in special design Q24 (types 2 and 3).
extern bool gShowQ24View;
// Working value of the N202 and NA202 layouts: their measuring direction plus 90 degrees, as text.
extern QString gMessrichtung;
// Placement offset and scale of the symbol being drawn.
extern Punkt gOrigin;
extern double gObjectScale;
// The DXF output while an export runs (nullptr otherwise), its path, variant (0, 14, 15), text width factor
// and entity handle counter.
extern vantrel::drawing::DxfWriter *gDxfFile;
extern QString gDxfFileName;
extern std::int16_t gDxfVersion;
extern float gTextWidthFactor;
extern std::int32_t gDxfHandle;
// The missing-font warning has been shown in this run.
extern bool gFontWarningShown;
// The drawing window's request to show the sensor turned by 180 degrees; kept for the whole run.
extern bool gTurnSensor;
