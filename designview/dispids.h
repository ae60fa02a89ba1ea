/*
 * Holds the numbers and names by which the two force controls are reached late bound. Each control
 * has its own namespace with property ids and, in a separate small range, event ids. They are
 * plain integers, so the compiler does not notice an id used on the wrong control or an event id
 * passed as a property.
 */
#pragma once
// Dispatch ids of the two force controls that the design window hosts.
#include <cstdint>

namespace vantrel::dispid {

// Force-input control "Dynvane.DynvaneControl" (forces page).
namespace input {
// The same name can have another id in the other namespace: FBmax ends in 06 here and in 05 under
// diagram.
constexpr std::int32_t FBmax = 0x68030006;
constexpr std::int32_t FBmin = 0x68030005;
constexpr std::int32_t UnitName = 0x68030004;
constexpr std::int32_t Angle1 = 0x68030003;
constexpr std::int32_t Angle2 = 0x68030002;
constexpr std::int32_t FMAngle = 0x68030001;
constexpr std::int32_t RatioFMFB = 0x68030000;
// events
constexpr std::int32_t FBAngle1Changed = 1;
constexpr std::int32_t FBAngle2Changed = 2;
constexpr std::int32_t RatioFMFBChanged = 3;
constexpr std::int32_t FMAngleChanged = 4;
} // namespace input

// Force-diagram control "DynvaneOpt.DynvaneControlOpt" (optimisation page).
namespace diagram {
constexpr std::int32_t ForcesPartOfSensor = 0x68030015;
constexpr std::int32_t FMmax = 0x68030014;
constexpr std::int32_t FMmin = 0x68030013;
constexpr std::int32_t language = 0x68030012;
constexpr std::int32_t Sensortype = 0x68030011;
constexpr std::int32_t Derating_factor = 0x68030010;
constexpr std::int32_t EffFMmax = 0x6803000F;
constexpr std::int32_t EffFMmin = 0x6803000E;
// The ids are not continuous: 0D and 0A are not used in this list, so do not derive one id from
// its neighbour.
constexpr std::int32_t EffFG = 0x6803000C;
constexpr std::int32_t FMangle = 0x6803000B;
constexpr std::int32_t EffAngle = 0x68030009;
constexpr std::int32_t mode = 0x68030008;
constexpr std::int32_t Sensor100B2 = 0x68030007;
constexpr std::int32_t Sensor100 = 0x68030006;
constexpr std::int32_t FBmax = 0x68030005;
constexpr std::int32_t FBmin = 0x68030004;
constexpr std::int32_t FG = 0x68030003;
constexpr std::int32_t UnitName = 0x68030002;
constexpr std::int32_t Angle1 = 0x68030001;
constexpr std::int32_t Angle2 = 0x68030000;
// events
constexpr std::int32_t EffAngleChanged = 1;
// Event numbers have gaps too, here at 2, 6 and 11; they must match what the control raises.
constexpr std::int32_t FMmaxChanged = 3;
constexpr std::int32_t FMminChanged = 4;
constexpr std::int32_t FMAngleChanged = 5;
constexpr std::int32_t EffFGChanged = 7;
constexpr std::int32_t EffFMmaxChanged = 8;
constexpr std::int32_t EffFMminChanged = 9;
constexpr std::int32_t FB5Changed = 10;
constexpr std::int32_t WarningCodeChanged = 12;
constexpr std::int32_t WarningClicked = 13;
} // namespace diagram

// A ProgID is the text name a control is registered under, so it must be spelled exactly so.
constexpr const char *kInputProgId = "Dynvane.DynvaneControl";
constexpr const char *kDiagramProgId = "DynvaneOpt.DynvaneControlOpt";

} // namespace vantrel::dispid
