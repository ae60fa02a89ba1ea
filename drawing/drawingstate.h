#pragma once
// What the drawing engine keeps for the whole run of the program, beside the state of each job (which lives
// in the job's DrawingContext), and its plain number helpers.
#include <QString>

#include <cstdint>

// The missing-font warning has been shown in this run.
extern bool gFontWarningShown;
// The drawing window's request to show the sensor turned by 180 degrees; kept for the whole run, and taken
// into each job's context as the job begins.
extern bool gTurnSensor;
