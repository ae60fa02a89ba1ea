#pragma once
// The twenty sensor families of the optimisation page: where each stands on the family tab strip, the
// name on its tab, the key under which the catalogue describes it (tables Sonderbauformen and
// SensorenBeschreibung), its shape picture on the sensor shape page and how its catalogue lists are laid out.
// Everything else that depends only on the family (bearing blocks, mounting choice, the share of the forces
// one sensor carries, the signal factor of the proposals) is answered here too, so the page has one table.
#include <QString>

#include <cstdint>
#include <vector>

namespace vantrel {

enum class ListLayout {
    Adapter,        // adapter list on top, then size, then force
    JournalDiameter, // journal-diameter list on top, then size, then force
    ForceFirst,      // force on top, then size; no third list
    ForceFirstWithSliders, // as ForceFirst, with the length and diameter sliders
};

struct SensorFamily {
    std::int16_t type;       // sensor type id, document item 16
    int tabPosition;         // 1 = leftmost tab
    const char *tabText;     // literal family name, no language
    const char *catalogueKey;
    ListLayout layout;
};

// The family of a type id, or nullptr outside 1 to 20.
const SensorFamily *sensorFamily(int type);
// All twenty families in the order of their tabs.
const std::vector<SensorFamily> &familiesInTabOrder();

// The adapter table of the adapter families 1, 15 and 20, else the empty text.
QString adapterTableName(int type);

bool hasAdapterList(int type);         // types 1, 15, 20
bool hasJournalDiameterList(int type); // types 2, 3
bool hasForcePairs(int type);          // type 3
bool hasLengthDiameterSliders(int type); // type 13
bool hasBearingBlocks(int type);       // types 2, 3, 14 to 17
bool hasMountingChoice(int type);      // types 4, 10, 11
bool hasCatalogueRollerWeight(int type); // types 8, 9
// The share of the forces that one sensor carries: 1 for the single-sensor families, else 0.5.
double forcesPartOfSensor(int type);
// The nominal force must stay below this many times the smallest effective measuring force.
int signalFactor(int type);
// Language text of the caption of the option box 2 ("90° versetzter Stecker" or its variant).
int optionBox2TextId(int type);

} // namespace vantrel
