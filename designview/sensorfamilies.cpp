#include "designview/sensorfamilies.h"

#include <algorithm>
#include <array>

namespace vantrel {

namespace {

using L = ListLayout;

// Indexed by type id - 1.
const std::array<SensorFamily, 20> kFamilies = {{
    {1, 1, "EALN", "EALN", 5, L::Adapter, "EALN"},
    {2, 9, "DALN", "DALN", 0, L::JournalDiameter, "DALN"},
    {3, 10, "DALN.D", "DALN.D", 1, L::JournalDiameter, "DALND"},
    {4, 11, "BALN", "BALN", 2, L::ForceFirst, "BALN"},
    {5, 12, "TALN100", "TALN100", 7, L::ForceFirst, "TALN100"},
    {6, 14, "TALN400", "TALN400600", 8, L::ForceFirst, "TALN400"},
    {7, 15, "TALN800", "TALN800", 9, L::ForceFirst, "TALN800"},
    {8, 16, "TALN900", "TALN900", 10, L::ForceFirst, "TALN900"},
    {9, 17, "TALN900mini", "TALN900mini", 11, L::ForceFirst, "TALN900mini"},
    {10, 18, "HALN", "HALN", 3, L::ForceFirst, "HALN"},
    {11, 19, "WALN", "WALN", 4, L::ForceFirst, "WALN"},
    {12, 20, "YALN", "YALN", 6, L::ForceFirst, "YALN"},
    {13, 8, "JALN", "JALN", 12, L::ForceFirstWithSliders, "JALN"},
    {14, 2, "V203", "V203", 13, L::ForceFirst, "V203"},
    {15, 3, "VA203", "VA203", 14, L::Adapter, "VA203"},
    {16, 4, "VR208/210", "VR208", 15, L::ForceFirst, "VR208"},
    {17, 5, "VZ205", "VZ205", 16, L::ForceFirst, "VZ205"},
    {18, 13, "TALN300", "TALN300", 17, L::ForceFirst, "TALN300"},
    {19, 6, "N202", "N202", 18, L::ForceFirst, "N202"},
    {20, 7, "NA202", "NA202", 19, L::Adapter, "NA202"},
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
    return &kFamilies[std::size_t(type - 1)];
}

const std::vector<SensorFamily> &familiesInTabOrder()
{
    static const std::vector<SensorFamily> ordered = [] {
        std::vector<SensorFamily> v(kFamilies.begin(), kFamilies.end());
        std::sort(v.begin(), v.end(), [](const SensorFamily &a, const SensorFamily &b) { return a.tabPosition < b.tabPosition; });
        return v;
    }();
    return ordered;
}

QString familyTableName(int type)
{
    const SensorFamily *f = sensorFamily(type);
    return f ? QStringLiteral("SENSOR_") + QLatin1String(f->family) : QString();
}

QString adapterTableName(int type)
{
    return hasAdapterList(type) ? familyTableName(type) + QStringLiteral("_Adapter") : QString();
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

std::int16_t SensorTypeOfPicture(std::int16_t picture)
{
    for (const SensorFamily &f : kFamilies)
        if (f.picture == picture)
            return f.type;
    return 0;
}

std::int16_t PictureOfSensorType(std::int16_t type)
{
    const SensorFamily *f = sensorFamily(type);
    return f ? f->picture : 0;
}

} // namespace vantrel
