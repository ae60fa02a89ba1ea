/*
 * Defines the two run-wide drawing flags, both false at program start.
 */
#include "drawing/drawingstate.h"

#include "core/numbers.h"

#include <cmath>
#include <limits>

bool gFontWarningShown = false;
bool gTurnSensor = false;
