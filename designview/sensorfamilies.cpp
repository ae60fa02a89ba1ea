/*
 * Answers questions that depend on the sensor type id alone. One constant table holds the tab
 * position, names and list layout of each family, and the small predicates test the id against
 * fixed sets. Neither the table nor its sorted copy changes once built, so the returned pointer
 * and reference stay valid for the whole run. An id outside 1 to 20 raises no error: it gives
 * nullptr, false, an empty text or the function's default value.
 */
#include "designview/sensorfamilies.h"

#include "core/catalogue.h"

#include <algorithm>
#include <array>

namespace vantrel {

namespace {

using L = ListLayout;

// Indexed by type id - 1.
const std::array<SensorFamily, 20> kFamilies = {{
    {1, 1, "EALN", "EALN", L::Adapter},
    {2, 9, "DALN", "DALN", L::JournalDiameter},
    {3, 10, "DALN.D", "DALN.D", L::JournalDiameter},
    {4, 11, "BALN", "BALN", L::ForceFirst},
    {5, 12, "TALN100", "TALN100", L::ForceFirst},
    {6, 14, "TALN400", "TALN400600", L::ForceFirst},
    {7, 15, "TALN800", "TALN800", L::ForceFirst},
    {8, 16, "TALN900", "TALN900", L::ForceFirst},
    {9, 17, "TALN900mini", "TALN900mini", L::ForceFirst},
    {10, 18, "HALN", "HALN", L::ForceFirst},
    {11, 19, "WALN", "WALN", L::ForceFirst},
    {12, 20, "YALN", "YALN", L::ForceFirst},
    {13, 8, "JALN", "JALN", L::ForceFirstWithSliders},
    {14, 2, "V203", "V203", L::ForceFirst},
    {15, 3, "VA203", "VA203", L::Adapter},
    {16, 4, "VR208/210", "VR208", L::ForceFirst},
    {17, 5, "VZ205", "VZ205", L::ForceFirst},
    {18, 13, "TALN300", "TALN300", L::ForceFirst},
    {19, 6, "N202", "N202", L::ForceFirst},
    {20, 7, "NA202", "NA202", L::Adapter},
}};

bool oneOf(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

} // namespace

const SensorFamily *sensorFamily(int type)
{
    if (type < 1 || type > int(kFamilies.size()))
        return nullptr;
    // The row is found by position and its type field is not compared, so type 13 reads row 12.
    // Rows must stay in the order of their ids, without gaps.
    return &kFamilies[std::size_t(type - 1)];
}

const std::vector<SensorFamily> &familiesInTabOrder()
{
    // Sorted once, on the first call. The tab positions are distinct, so there are no ties: type
    // 14 with position 2 follows type 1.
    static const std::vector<SensorFamily> ordered = [] {
        std::vector<SensorFamily> v(kFamilies.begin(), kFamilies.end());
        std::sort(v.begin(), v.end(), [](const SensorFamily &a, const SensorFamily &b) { return a.tabPosition < b.tabPosition; });
        return v;
    }();
    return ordered;
}

QString adapterTableName(int type)
{
    return hasAdapterList(type) ? SensorTableName(std::int16_t(type)) + QStringLiteral("_Adapter") : QString();
}

bool hasAdapterList(int type) { return oneOf(type, {1, 15, 20}); }
bool hasJournalDiameterList(int type) { return oneOf(type, {2, 3}); }
bool hasForcePairs(int type) { return type == 3; }
bool hasLengthDiameterSliders(int type) { return type == 13; }
bool hasBearingBlocks(int type) { return oneOf(type, {2, 3, 14, 15, 16, 17}); }
bool hasMountingChoice(int type) { return oneOf(type, {4, 10, 11}); }
bool hasCatalogueRollerWeight(int type) { return oneOf(type, {8, 9}); }

double forcesPartOfSensor(int type)
{
    return oneOf(type, {5, 6, 7, 8, 9, 13, 16, 18}) ? 1.0 : 0.5;
}

int signalFactor(int type)
{
    // With a smallest effective measuring force of 10 N the nominal force must stay below 500 N
    // for type 2, 300 N for type 19 and 200 N for type 4.
    if (oneOf(type, {2, 3}))
        return 50;
    if (oneOf(type, {19, 20}))
        return 30;
    return 20;
}

int optionBox2TextId(int type)
{
    return oneOf(type, {1, 8, 12}) ? 111 : 110;
}

} // namespace vantrel
