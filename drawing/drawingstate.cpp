#include "drawing/drawingstate.h"

#include "core/numbers.h"

#include <cmath>
#include <limits>

std::int16_t gOutputTarget = 0;
bool gDrawingBusy = false;
vantrel::drawing::DrawingSurface *gSurface = nullptr;
float gScale = 0;
float gFrameWidth = 0, gFrameHeight = 0;
float gPageSize[2] = {0, 0};
std::int16_t gThickWidth = 0, gThinWidth = 0;
std::uint32_t gThinColor = 0;
std::array<QString, 5> gLayerNames;
QString gCurrentLayer;
std::array<QString, 63> gPlaceholders;
bool gShowQ24View = false;
QString gMessrichtung;
Punkt gOrigin;
double gObjectScale = 0;
vantrel::drawing::DxfWriter *gDxfFile = nullptr;
QString gDxfFileName;
std::int16_t gDxfVersion = 0;
float gTextWidthFactor = 0;
std::int32_t gDxfHandle = 0;
bool gFontWarningShown = false;
bool gTurnSensor = false;
