#pragma once
// The force-input diagram's geometry as numbers: what two contact points give (wrap, direction and size of
// the measuring force) and how the web runs turn when the measuring force is dragged. Kept apart from the
// widgets so that it can be checked on its own.

namespace dynvane {

struct WebResult {
    double sector = 0;      // unwrapped sector from contact point 2 counter-clockwise to contact point 1, 0 to under 360
    float wrap = 0;         // wrap angle, whole degrees
    int fmAngle = 0;        // direction of the measuring force, 0 to 359
    int wrapLabelAngle = 0; // bisector of the wrapped sector, where the wrap text stands
    float ratio = 0;        // measuring force per web tension
};

// a1, a2: polar angles of the contact points of web runs 1 and 2.
WebResult computeWeb(double a1, double a2);

struct WebTurn {
    float a1 = 0; // new contact angles, whole degrees (360 is possible before folding)
    float a2 = 0;
};

// Both web runs turned symmetrically about a new measuring-force direction, keeping the wrap.
WebTurn turnWebToMeasuringForce(double a1, double a2, int fmAngle);

// Where the wrap text stands, opposite the measuring force.
int oppositeAngle(int fmAngle);

} // namespace dynvane
