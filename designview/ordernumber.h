#pragma once
// The order number of a catalogue choice: the base from the matching catalogue row (document item 23) and the
// suffix (item 24) of the family part and the codes of the checked special options; the special options a
// family offers; and the exclusion rules between the nine option boxes that give the option string (item 25).
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace vantrel {

constexpr int kOptionBoxCount = 9;
using OptionFlags = std::array<bool, kOptionBoxCount>;

// The order-number code of option box i ("Q20" ... "Q44"); box 6 is Q42 and box 7 Q35.
QString optionCode(int box);
// Box indices in the order their codes stand in the order number: 0, 1, 2, 3, 4, 5, 7, 6, 8.
const std::array<int, kOptionBoxCount> &optionBoxesInCodeOrder();
// The box of a code, -1 for none.
int optionBoxOfCode(const QString &code);

// The nine option boxes: checked and enabled.
struct OptionBoxes {
    OptionFlags checked{};
    OptionFlags enabled{true, true, true, true, true, true, true, true, true};
};

// The boxes after box `clicked` has changed (it already holds its new value): of the connector options 1, 4
// and 7 only the clicked one may stay checked; checking media option 6 or 8 checks and locks box 3 and
// unchecks the other media option, unchecking it unlocks and unchecks box 3. Other indices (-1 too): no rule.
OptionBoxes applyOptionRules(OptionBoxes boxes, int clicked);

// Item 25: "1" or "0" per box, box 0 first.
QString optionString(const OptionFlags &checked);
// The checked boxes of an item 25; a missing character counts as unchecked.
OptionFlags optionsFromString(const QString &item25);
// The codes of the checked boxes in code order, each after a ".", Q27 left out while box 6 or 8 is checked.
QString optionCodesSuffix(const OptionFlags &checked);

// Item 24 for a family: the family part (the adapter's code of types 1, 15, 20 when item 22 names one; for
// type 13 "." length "." diameter) followed by the option codes. Throws dao::Error when the adapter row is
// missing or the catalogue fails.
QString BuildOrderSuffix(int type, const QString &item15, const QString &item22, const OptionFlags &checked);

// The options the family's row of Sonderbauformen offers, in box order; nothing outside types 1 to 20.
// Throws dao::Error when the row is missing or the catalogue fails.
std::optional<OptionFlags> allowedOptions(int type);

// The catalogue row of a complete choice.
struct OrderRow {
    QString base;          // VKQ_Kurzzeichen
    QString sonderbauform; // code the row has built in, or empty
};
// The first row of the family table with size, force and, where given (above 0, not empty), second force,
// journal diameter and mounting ("horizontalG" as "horizontal", "vertikalG" as "vertikal"). Nothing when no
// row matches; a failing catalogue shows its message (QuerySensorCatalogue) and counts as no row.
std::optional<OrderRow> findOrderRow(int type, const QString &size, std::int32_t force, std::int32_t force2,
                                     std::int32_t diameter, const QString &mounting);

} // namespace vantrel
