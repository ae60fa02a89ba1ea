#pragma once
// The state of one drawing job. The preview, the printout and the DXF export each create one for their run,
// choose its output target and surface, set scale, frame and pens, and hand it to the page, symbol and
// layout code, which reads and writes it. Nothing of it outlives the job: a later job starts from a fresh
// context (every number 0, every text empty, no surface), and the job's results are what it drew or wrote.
#include "drawing/geometry.h"

#include <QString>

#include <array>
#include <cstdint>

namespace vantrel::drawing {

class DrawingSurface;
class OutputTarget;

struct DrawingContext {
    // Where the primitives go (screen, printer or DXF file); nullptr is no target, a failure of each primitive.
    OutputTarget *target = nullptr;
    // The surface the screen and printer primitives draw on and whose text metrics the text primitive uses
    // (the DXF job's is a metrics surface).
    DrawingSurface *surface = nullptr;
    // Scale of the sheet's objects relative to the A4 layout.
    float scale = 0;
    // The drawing frame, mm, lower-left corner at (0, 0).
    float frameWidth = 0, frameHeight = 0;
    // Printable width and height of the printer page, mm.
    float pageSize[2] = {0, 0};
    // Pen widths in device pixels and the colour (0xBBGGRR) of thin, dashed and dash-dot lines.
    std::int16_t thickWidth = 0, thinWidth = 0;
    std::uint32_t thinColor = 0;
    // DXF layers of the line styles 0 to 3 and (4) of texts; the layer of the next entity.
    std::array<QString, 5> layerNames;
    QString currentLayer;
    // Replacement texts of the placeholders <00> to <62> in symbol texts.
    std::array<QString, 63> placeholders;
    // The drawing window's request to show the sensor turned by 180 degrees, as it stood when the job began.
    bool turnSensor = false;
    // Draw the extra view of the built-in special design Q24 (types 2 and 3).
    bool showQ24View = false;
    // Working value of the N202 and NA202 layouts: their measuring direction plus 90 degrees, as text.
    QString messrichtung;
    // Placement offset and scale of the symbol being drawn.
    Punkt origin;
    double objectScale = 0;
    // The DXF file's path, its variant (0, 14, 15) and the width factor of its texts.
    QString dxfFileName;
    std::int16_t dxfVersion = 0;
    float textWidthFactor = 0;
};

} // namespace vantrel::drawing

// The drawing procedures are plain functions beside Punkt; they name the context as the other records.
using DrawingContext = vantrel::drawing::DrawingContext;
