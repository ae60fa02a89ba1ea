#pragma once
// The sensor family layouts: each draws the views of one family as Grafik symbols at fixed places of the
// page, turned by the measuring direction where the view shows it, chosen by special options, mounting and
// bearing blocks, and the force diagram once. Called by the page composition for the design's sensor type.

void Zeichne_EALN();
void Zeichne_DALN();
void Zeichne_DALND();
void Zeichne_BALN();
void Zeichne_TALN100();
void Zeichne_TALN400();
void Zeichne_TALN800();
void Zeichne_TALN900();
void Zeichne_TALN900mini();
void Zeichne_HALN();
void Zeichne_WALN();
void Zeichne_YALN();
void Zeichne_JALN();
void Zeichne_V203();
void Zeichne_VA203();
void Zeichne_VR208();
void Zeichne_VZ205();
void Zeichne_TALN300();
void Zeichne_N202();
void Zeichne_NA202();
