/*
 * Keeps the sensor page consistent while a family, nominal force, size, journal or adapter,
 * mounting and special options are chosen, and derives the order number from them. Handlers of the
 * controls send the choice to document items, refill the dependent lists and end in
 * UpdateOrderNumber; UpdateData goes the other way and selects what the document pushes. Steps
 * that read document items, such as the order suffix, need those items sent beforehand. Flags keep
 * a handler from starting refills or option rules while another one is still changing the
 * controls, and the second forces are held beside the force list, index for index.
 */
#include "designview/sensorchoice.h"
#include "core/documentitems.h"

#include "core/catalogue.h"
#include "core/dbaccess.h"
#include "core/msgbox.h"
#include "core/numbers.h"
#include "core/globals.h"
#include "core/texts.h"
#include "designview/mounting.h"
#include "designview/proposals.h"
#include "designview/sensorfamilies.h"

#include <cmath>

namespace vantrel {

namespace {

std::int32_t wholeNumber(const QString &text)
{
    return toLong(ParseNumber(text));
}

// "The whole part" of a pushed number, as the sliders and the tab take it.
std::int32_t wholePart(const QString &text)
{
    // Floor goes towards the smaller number: 12.7 gives 12 and -0.5 gives -1.
    return toLong(std::floor(ParseNumber(text)));
}

QString numberText(std::int32_t v)
{
    return FormatNumber(float(v));
}

} // namespace

SensorChoice::SensorChoice(IOptimisationControls &controls) : c(controls) {}

// Tabs count from 1, and type 0 stands for no selected tab.
std::int16_t SensorChoice::currentType() const
{
    const int tab = c.selectedTab();
    return tab > 0 ? c.tabTag(tab) : std::int16_t(0);
}

// An entry outside the stored range gives 0, which SelectNominalForce treats as "any second force"
// when it is asked for.
std::int32_t SensorChoice::secondForceOf(int entry) const
{
    return entry >= 0 && entry < int(m_secondForces.size()) ? m_secondForces[std::size_t(entry)] : 0;
}

// Entry 0 of each list stands for no choice, so a field is filled just from index 1 on and
// otherwise keeps its default. The fill methods use the result to narrow a list by the choices in
// the others.
SensorChoice::Choice SensorChoice::currentChoice()
{
    Choice ch;
    IChoiceList &f = c.cmbNennkraft();
    if (f.listCount() > 0 && f.listIndex() >= 1) {
        ch.force = f.itemData(f.listIndex());
        if (hasForcePairs(currentType()))
            ch.force2 = secondForceOf(f.listIndex());
    }
    IChoiceList &s = c.cmbBaugroesse();
    if (s.listCount() > 0 && s.listIndex() >= 1)
        ch.size = s.list(s.listIndex());
    IChoiceList &d = c.cmbDurchmesser();
    if (d.listCount() > 0 && d.listIndex() >= 1)
        ch.diameter = d.itemData(d.listIndex());
    return ch;
}

OptionFlags SensorChoice::checkedBoxes() const
{
    OptionFlags f{};
    for (int i = 0; i < kOptionBoxCount; ++i)
        f[std::size_t(i)] = c.optionChecked(i);
    return f;
}

// ---- family tabs ----

void SensorChoice::BuildSensorTabs()
{
    c.clearTabs();
    for (const SensorFamily &f : familiesInTabOrder())
        c.addTab(QLatin1String(f.tabText), f.type);
    // Runs the tab handler directly, so that items, option boxes and lists match the selected tab
    // after the rebuild.
    tabSensors_Click();
}

void SensorChoice::tabSensors_Click()
{
    // The old type has to be read before the new one overwrites the item; the comparison near the
    // end decides whether the orientation must be worked out again.
    const std::int32_t old = wholeNumber(c.docItem(DocItem::Sensortyp));
    const std::int16_t t = currentType();
    c.SendToView(DocItem::Sensortyp, QString::number(t));
    c.setProposalButtonsVisible(t != 3);
    c.setSensortype(QString::number(t));
    if (hasMountingChoice(t)) {
        c.setMountingVisible(true);
        // Without a valid mounting button the item and the mode stay as they are.
        const MountingButton *b = mountingButton(c.selectedMounting());
        if (b) {
            c.SendToView(DocItem::HorVerMessrichtung, QLatin1String(b->item20));
            c.setMode(b->mode);
        }
    } else {
        c.setMountingVisible(false);
        c.setMode(0);
        c.SendToView(DocItem::HorVerMessrichtung, QString());
    }
    c.setForcesPartOfSensor(forcesPartOfSensor(t));
    if (hasCatalogueRollerWeight(t)) {
        // The diameter belongs to a size of the previous family; cmbBaugroesse_Click reads the new
        // one once a size is chosen.
        c.setRollerDiameter(QString());
        c.setRollerDiameterVisible(true, GetText(205));
    } else {
        c.setRollerDiameterVisible(false, QString());
    }
    c.setOptionCaption(2, GetText(optionBox2TextId(t)));
    if (hasBearingBlocks(t))
        EnableBearingBlocks();
    else
        DisableBearingBlocks();
    // The new family's offer decides every box, a box locked by the last family's row included.
    m_lockedOption = -1;
    ApplyAllowedOptions(t);
    c.bringSensorPictureToFront(t);
    // Needed just when the mounting choice appears or disappears: going from type 2 to 4 derives
    // the orientation from the angle, while going from 4 to 10 keeps the selected mounting.
    // OrientationFromFMAngle reads the type from the document, so the new type must have been sent
    // by now.
    if (hasMountingChoice(old) != hasMountingChoice(t))
        OrientationFromFMAngle();
    ArrangeSensorCombos(t);
}

// Refreshes the captions that depend on the family without refilling lists or sending items, so
// the present choice survives.
void SensorChoice::setFamilyCaptions()
{
    const std::int16_t t = currentType();
    c.setOptionCaption(2, GetText(optionBox2TextId(t)));
    if (hasJournalDiameterList(t))
        c.setDiameterLabel(GetText(201));
    else if (hasAdapterList(t))
        c.setDiameterLabel(GetText(202));
}

// Returns early when the family is already selected, so its tab isn't selected again. A type
// without a tab leaves the selection alone.
void SensorChoice::SelectSensorTab(std::int16_t type)
{
    if (c.selectedTab() > 0 && c.tabTag(c.selectedTab()) == type)
        return;
    for (int tab = 1; tab <= c.tabCount(); ++tab) {
        if (c.tabTag(tab) == type) {
            c.selectTab(tab);
            return;
        }
    }
}

// ---- the chained lists ----

void SensorChoice::ArrangeSensorCombos(std::int16_t t)
{
    // The lists are emptied together before the first fill: an empty list tells its fill method
    // that this is a first fill, and no choice of the previous family can narrow the new lists.
    c.cmbNennkraft().clear();
    c.cmbBaugroesse().clear();
    c.cmbDurchmesser().clear();
    m_secondForces.clear();
    // While this is false, the click handlers of the lists don't refill the other lists. Otherwise
    // a selection made during one fill could start another on half-built lists.
    m_combosReady = false;
    if (hasAdapterList(t) || hasJournalDiameterList(t)) {
        c.arrangeLists(true, false);
        if (hasAdapterList(t)) {
            c.setDiameterLabel(GetText(202));
            FillAdapterCombo();
        } else {
            c.setDiameterLabel(GetText(201));
            FillDiameterCombo();
        }
        // Force comes before size, so an entry preselected in the force list already narrows the
        // sizes.
        FillForceCombo();
        FillSizeCombo();
    } else {
        c.arrangeLists(false, hasLengthDiameterSliders(t));
        FillForceCombo();
        FillSizeCombo();
        // Item 22 could otherwise still hold the journal or adapter of the family just left.
        c.putDocItem(22, QString(), false);
    }
    m_combosReady = true;
}

// The caller must have worked out the fill beforehand, because clearing the list also loses the
// selection that the fill was based on. A negative selected index leaves the selection alone.
void SensorChoice::applyFill(IChoiceList &list, const ListFill &fill)
{
    list.clear();
    for (const ListEntry &e : fill.entries)
        list.addItem(e.text, e.data);
    if (fill.selected >= 0)
        list.setListIndex(fill.selected);
}

void SensorChoice::FillAdapterCombo()
{
    applyFill(c.cmbDurchmesser(), fillAdapterList(currentType()));
}

void SensorChoice::FillForceCombo()
{
    // The choice is read while the old list and its second forces still stand; both are replaced
    // below.
    const Choice ch = currentChoice();
    const std::int16_t t = currentType();
    const ListFill fill = fillForceList(t, c.cmbNennkraft().listCount() == 0, {ch.force, ch.force2, ch.size, ch.diameter},
                                        [this](std::int32_t f) { return c.forceCaption(f); });
    // The second forces are replaced before the list, so that a handler running on the new
    // selection finds the value for its index. The entry for "no choice" is stored too, which
    // keeps both indices equal.
    m_secondForces.clear();
    for (const ListEntry &e : fill.entries)
        m_secondForces.push_back(e.second);
    applyFill(c.cmbNennkraft(), fill);
}

void SensorChoice::FillSizeCombo()
{
    const Choice ch = currentChoice();
    applyFill(c.cmbBaugroesse(), fillSizeList(currentType(), c.cmbBaugroesse().listCount() == 0, {ch.force, ch.force2, ch.size, ch.diameter}));
}

void SensorChoice::FillDiameterCombo()
{
    const Choice ch = currentChoice();
    applyFill(c.cmbDurchmesser(), fillDiameterList(currentType(), c.cmbDurchmesser().listCount() == 0, {ch.force, ch.force2, ch.size, ch.diameter},
                                                   [this](std::int32_t d) { return c.diameterCaption(d); }));
}

void SensorChoice::cmbNennkraft_Click()
{
    const std::int16_t t = currentType();
    IChoiceList &list = c.cmbNennkraft();
    const int idx = list.listIndex();
    QString second;
    if (idx < 1) {
        c.SendToView(DocItem::Nennkraft, QString());
    } else {
        c.SendToView(DocItem::Nennkraft, numberText(list.itemData(idx)));
        // An empty second force means that nothing is chosen, "0" that the chosen sensor has a
        // single nominal force.
        second = hasForcePairs(t) ? numberText(secondForceOf(idx)) : QStringLiteral("0");
    }
    c.SendToView(DocItem::Nennkraft2, second);
    // The force list itself is left out of the refill, as it holds the choice just made. Diameter
    // goes before size, so that the sizes are narrowed by the diameter that remains selected.
    if (m_combosReady) {
        m_combosReady = false;
        if (hasJournalDiameterList(t))
            FillDiameterCombo();
        FillSizeCombo();
        m_combosReady = true;
    }
    // The index is read again because the refills have run since idx was taken.
    const int now = list.listIndex();
    if (now < 1) {
        c.setSensor100(0);
        c.setSensor100B2(0);
    } else {
        c.setSensor100(c.sensorForceInOwnUnit(float(list.itemData(now))));
        c.setSensor100B2(hasForcePairs(t) ? c.sensorForceInOwnUnit(float(secondForceOf(now))) : 0.0f);
    }
    if (hasLengthDiameterSliders(t))
        SetupLengthDiameterSliders();
    UpdateOrderNumber();
}

void SensorChoice::cmbBaugroesse_Click()
{
    const std::int16_t t = currentType();
    IChoiceList &list = c.cmbBaugroesse();
    const int idx = list.listIndex();
    if (idx < 1) {
        c.SendToView(DocItem::Baugroesse, QString());
    } else {
        c.SendToView(DocItem::Baugroesse, list.list(idx));
        // A weight typed by the user is kept: with the text 12 and the flag not "True", the
        // message appears and the weight stays. With 0, or while the weight still comes from the
        // catalogue, GewDatabase loads the weight of the new size.
        if (hasCatalogueRollerWeight(t)) {
            try {
                auto rs = openCatalogue(QStringLiteral("SELECT * FROM ") + SensorTableName(t) + QStringLiteral(" WHERE PDCode = ?"), {list.list(idx)});
                if (!rs->AtEOF())
                    c.setRollerDiameter(gDB.GetString(*rs, QStringLiteral("Mass_D")));
                rs->Close();
            } catch (const dao::Error &) {
                showCatalogueError();
            }
            if (ParseNumber(c.rollerMassText()) == 0 || c.docItem(DocItem::WeightFromCatalogue) == QLatin1String("True")) {
                GewDatabase();
            } else {
                UpdateOrderNumber();
                if (gLanguage == 1)
                    MsgBox(QStringLiteral("Sie haben das Walzengewicht verändert. Um das Standardgewicht der Walzen zu verwenden, muss der Wert auf 0 gestellt werden. Ansonsten wird der von Ihnen eingegebene Wert verwendet."),
                           vbOKCancel, QStringLiteral("Walzengewicht"));
                else
                    MsgBox(QStringLiteral("You changed the default roller weight. To use the default roller weight enter the value has to be 0."),
                           vbOKCancel, QStringLiteral("Rollerweight"));
            }
        }
    }
    // Mirrors cmbNennkraft_Click: the size list keeps its choice, and the other lists are rebuilt
    // around it with the flag down.
    if (m_combosReady) {
        m_combosReady = false;
        if (hasJournalDiameterList(t))
            FillDiameterCombo();
        FillForceCombo();
        m_combosReady = true;
    }
    if (hasLengthDiameterSliders(t))
        SetupLengthDiameterSliders();
    UpdateOrderNumber();
}

void SensorChoice::GewDatabase()
{
    // The flag makes later changes of size load their weight too, see cmbBaugroesse_Click.
    c.SendToView(DocItem::WeightFromCatalogue, QStringLiteral("True"));
    const QString column = c.usUnits() ? QStringLiteral("GewichtUS") : QStringLiteral("GewichtN");
    IChoiceList &sizes = c.cmbBaugroesse();
    const QString sizeText = sizes.listIndex() >= 0 ? sizes.list(sizes.listIndex()) : QString();
    const QString table = currentType() == 9 ? QStringLiteral("SENSOR_TALN900mini") : QStringLiteral("SENSOR_TALN900");
    try {
        auto rs = openCatalogue(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE PDCode = ?"), {sizeText});
        // The column was picked by the unit system, so the value goes out without conversion. When
        // no row has the size, the weight item keeps its value.
        if (!rs->AtEOF())
            c.SendToView(DocItem::WalzenGMasse, gDB.GetString(*rs, column));
        rs->Close();
    } catch (const dao::Error &) {
        showCatalogueError();
    }
    UpdateOrderNumber();
}

void SensorChoice::cmbDurchmesser_Click()
{
    const std::int16_t t = currentType();
    IChoiceList &list = c.cmbDurchmesser();
    const int idx = list.listIndex();
    if (hasJournalDiameterList(t)) {
        // Entry 0 counts here as well: its data is sent and the other two lists are refilled, so
        // going back to "no choice" lifts the restriction by diameter.
        if (idx >= 0) {
            c.SendToView(DocItem::Durchmesser, numberText(list.itemData(idx)));
            if (m_combosReady) {
                m_combosReady = false;
                FillSizeCombo();
                FillForceCombo();
                m_combosReady = true;
            }
        }
    } else if (hasAdapterList(t)) {
        // An adapter doesn't refill force and size; it enters the order number through item 22,
        // which BuildOrderSuffix reads.
        c.SendToView(DocItem::Durchmesser, idx < 1 ? QString() : list.list(idx));
    }
    UpdateOrderNumber();
}

// With force2 = 0 the first entry with the force is taken. Given entries 100/50 and 100/80, the
// call (100, 80) selects the second and (100, 0) the first. The search skips entry 0, and without
// a match the selection stays.
void SensorChoice::SelectNominalForce(std::int32_t force, std::int32_t force2)
{
    IChoiceList &list = c.cmbNennkraft();
    for (int i = 1; i < list.listCount(); ++i) {
        if (list.itemData(i) == force && (force2 == 0 || secondForceOf(i) == force2)) {
            list.setListIndex(i);
            return;
        }
    }
}

void SensorChoice::SelectSize(const QString &size)
{
    IChoiceList &list = c.cmbBaugroesse();
    for (int i = 1; i < list.listCount(); ++i) {
        if (list.list(i) == size) {
            list.setListIndex(i);
            return;
        }
    }
}

// Unlike the force and size searches this one starts at entry 0, so a text equal to that entry's
// selects it. SelectJournalDiameter does the same with the entry's data.
void SensorChoice::SelectAdapter(const QString &text)
{
    IChoiceList &list = c.cmbDurchmesser();
    for (int i = 0; i < list.listCount(); ++i) {
        if (list.list(i) == text) {
            list.setListIndex(i);
            return;
        }
    }
}

void SensorChoice::SelectJournalDiameter(std::int32_t diameter)
{
    IChoiceList &list = c.cmbDurchmesser();
    for (int i = 0; i < list.listCount(); ++i) {
        if (list.itemData(i) == diameter) {
            list.setListIndex(i);
            return;
        }
    }
}

// ---- sliders of the slider family ----

void SensorChoice::SetupLengthDiameterSliders()
{
    IChoiceList &force = c.cmbNennkraft();
    IChoiceList &size = c.cmbBaugroesse();
    const PageSlider both[] = {PageSlider::Length, PageSlider::Diameter};
    auto clearSliders = [&] {
        // Empty steps make sliderScroll return at once, so resetting the sliders below can't send
        // a length or diameter to the document.
        m_lengthSteps.clear();
        m_diameterSteps.clear();
        // Both sliders are switched together, so the diameter slider answers for the pair, and
        // sliders already off aren't reset again.
        if (c.sliderEnabled(PageSlider::Diameter)) {
            for (PageSlider s : both) {
                c.setSliderEnabled(s, false);
                c.setSliderMin(s, 0);
                c.setSliderValue(s, 0);
                c.setSliderMax(s, 10000);
                c.setSliderText(s, QString());
            }
        }
    };
    if (force.listIndex() < 1 || size.listIndex() < 1) {
        clearSliders();
        return;
    }
    for (PageSlider s : both)
        c.setSliderEnabled(s, true);
    SliderSteps steps;
    try {
        // The steps have to be ascending and not empty, because the first and last values become
        // the slider's limits below.
        steps = loadSliderSteps(size.list(size.listIndex()), force.itemData(force.listIndex()));
    } catch (const dao::Error &) {
        // Values of another sensor must not stay allowed.
        m_lengthSteps.clear();
        m_diameterSteps.clear();
        showCatalogueError();
        return;
    }
    // The maximum is raised first, so that the new minimum can't lie above the old maximum, as
    // with an old range up to 800 and a new one from 1000.
    c.setSliderMax(PageSlider::Length, 30000);
    c.setSliderMin(PageSlider::Length, steps.lengths.front());
    c.setSliderMax(PageSlider::Length, steps.lengths.back());
    c.setSliderMax(PageSlider::Diameter, 30000);
    c.setSliderMin(PageSlider::Diameter, steps.diameters.front());
    c.setSliderMax(PageSlider::Diameter, steps.diameters.back());
    m_lengthSteps = std::move(steps.lengths);
    m_diameterSteps = std::move(steps.diameters);
    if (m_pushedLength) {
        // A loaded design's length arrives before its sensor is chosen; it is applied once the values are known.
        c.setSliderValue(PageSlider::Length, std::clamp(*m_pushedLength, c.sliderMin(PageSlider::Length), c.sliderMax(PageSlider::Length)));
        // Used once: a later change of force or size starts from the slider's own position.
        m_pushedLength.reset();
    }
    // Snaps both sliders to the new steps and sends the resulting values, even if the user hasn't
    // moved them.
    sldLength_Scroll();
    sldDiameter_Scroll();
}

// Snaps the slider to an allowed step, shows the value and sends it as item 15 or 22. Without
// steps nothing is sent, so a slider with no sensor behind it leaves the document alone.
void SensorChoice::sliderScroll(PageSlider s)
{
    const std::vector<std::int32_t> &steps = s == PageSlider::Length ? m_lengthSteps : m_diameterSteps;
    if (steps.empty())
        return;
    const std::int32_t v = snapToSteps(steps, c.sliderValue(s));
    c.setSliderValue(s, v);
    c.setSliderText(s, QString::number(v));
    c.SendToView(s == PageSlider::Length ? 15 : 22, QString::number(v));
    // For type 13 the order suffix contains both values, such as ".600.80" for length 600 and
    // diameter 80. Index -1 rebuilds the suffix without applying a rule to the boxes.
    chkSonderausf_Click(-1);
}

void SensorChoice::sldLength_Scroll() { sliderScroll(PageSlider::Length); }
void SensorChoice::sldDiameter_Scroll() { sliderScroll(PageSlider::Diameter); }

// A typed number is first limited to the slider's range and then snapped: with a range of 200 to
// 1500, an entry of 5000 becomes 1500.
void SensorChoice::sliderLostFocus(PageSlider s)
{
    const std::int32_t v = std::clamp(wholeNumber(c.sliderText(s)), c.sliderMin(s), c.sliderMax(s));
    c.setSliderValue(s, v);
    sliderScroll(s);
}

void SensorChoice::txtLength_LostFocus() { sliderLostFocus(PageSlider::Length); }
void SensorChoice::txtDiameter_LostFocus() { sliderLostFocus(PageSlider::Diameter); }

// ---- special options, mounting, bearing blocks ----

void SensorChoice::chkSonderausf_Click(int index)
{
    // Setting a box below can bring control back here. The nested call must not apply rules to
    // half-changed boxes; the outer call sends the items once the boxes are settled.
    if (m_optionRulesRunning)
        return;
    m_optionRulesRunning = true;
    if (index >= 0) {
        OptionBoxes before;
        for (int i = 0; i < kOptionBoxCount; ++i) {
            before.checked[std::size_t(i)] = c.optionChecked(i);
            before.enabled[std::size_t(i)] = c.optionEnabled(i);
        }
        const OptionBoxes after = applyOptionRules(before, index);
        for (int i = 0; i < kOptionBoxCount; ++i) {
            // Writes just the differences. Checking box 6, for instance, locks and checks box 3
            // and unchecks box 8, while the other boxes aren't touched.
            if (after.enabled[std::size_t(i)] != before.enabled[std::size_t(i)])
                c.setOptionEnabled(i, after.enabled[std::size_t(i)]);
            if (after.checked[std::size_t(i)] != before.checked[std::size_t(i)])
                c.setOptionChecked(i, after.checked[std::size_t(i)]);
        }
    }
    m_optionRulesRunning = false;
    c.SendToView(DocItem::Optionen, optionString(checkedBoxes()));
    // After a catalogue error there is no suffix, and the item keeps its last value.
    if (const auto suffix = BuildOrderSuffix())
        c.SendToView(DocItem::BestNrOptionen, *suffix);
}

// Length and diameter come from the document, not from the controls, so a handler has to send them
// before calling this. The error is shown here; callers just have to handle the missing result.
std::optional<QString> SensorChoice::BuildOrderSuffix()
{
    try {
        return vantrel::BuildOrderSuffix(currentType(), c.docItem(DocItem::Length), c.docItem(DocItem::Durchmesser), checkedBoxes());
    } catch (const dao::Error &) {
        showCatalogueError();
        return std::nullopt;
    }
}

bool SensorChoice::ApplyAllowedOptions(std::int16_t type)
{
    std::optional<OptionFlags> allowed;
    try {
        allowed = allowedOptions(type);
    } catch (const dao::Error &) {
        showCatalogueError();
        return false;
    }
    // No offer for the type is not a failure: the boxes stay as they are. False is returned for a
    // catalogue error alone.
    if (!allowed)
        return true;
    // Unchecking a media option re-enables Q27 by its rule, so the boxes are cleared first and locked after.
    for (int box : optionBoxesInCodeOrder())
        if (!(*allowed)[std::size_t(box)])
            c.setOptionChecked(box, false);
    // Q27 stays locked while a media option that brings it along is checked.
    const bool mediaChecked = c.optionChecked(6) || c.optionChecked(8);
    // This also unlocks a box that a catalogue row has built in, so UpdateOrderNumber locks that
    // box again after its call.
    for (int box : optionBoxesInCodeOrder())
        c.setOptionEnabled(box, (*allowed)[std::size_t(box)] && !(box == 3 && mediaChecked));
    return true;
}

void SensorChoice::optHV_Click(int index)
{
    if (const MountingButton *b = mountingButton(index)) {
        c.SendToView(DocItem::HorVerMessrichtung, QLatin1String(b->item20));
        c.setMode(b->mode);
        // The item must already be sent when UpdateOrderNumber runs, because the catalogue row is
        // looked up with the mounting held in the document.
        c.setEffAngle(mountingClickEffAngle(index, c.fmAngle()));
    }
    UpdateOrderNumber();
}

void SensorChoice::optStellung_Click(int index)
{
    c.SendToView(DocItem::Lagerboecke, QString::number(index));
}

void SensorChoice::EnableBearingBlocks()
{
    // Returning here keeps the chosen position when the user moves between two families that both
    // have bearing blocks.
    if (c.bearingBlocksEnabled())
        return;
    c.setBearingBlocksEnabled(true);
    c.selectBearingPosition(0);
}

void SensorChoice::DisableBearingBlocks()
{
    c.selectBearingPosition(0);
    c.setBearingBlocksEnabled(false);
}

void SensorChoice::OrientationFromFMAngle()
{
    const int fm = c.fmAngle();
    // Without a mounting choice the effective angle is simply the force angle.
    if (!hasMountingChoice(wholeNumber(c.docItem(DocItem::Sensortyp)))) {
        c.setEffAngle(fm);
        return;
    }
    const Orientation o = orientationFromFMAngle(fm);
    c.selectMounting(o.button);
    // Set after the mounting, because a handler running on that selection sets an angle of its
    // own, which must not be the final one.
    c.setEffAngle(o.effAngle);
}

// ---- order number ----

void SensorChoice::UpdateOrderNumber()
{
    // Drawing stays disabled on each early return below; it is enabled again once both the base
    // and the suffix have been found.
    c.DisableDrawing();
    const std::int16_t t = currentType();
    auto clearOrderNumber = [&] {
        c.setOrderNumberCaption(QString());
        c.SendToView(DocItem::BestNrBasis, QString());
        c.SendToView(DocItem::BestNrOptionen, QString());
    };
    // The box that a row has built in stays checked, but it is the user's to uncheck again as soon as that
    // row is no longer the choice (another row, an incomplete choice, Reset).
    auto releaseLockedOption = [&] {
        // With nothing locked there is no need to read the family's offer again.
        if (m_lockedOption < 0)
            return;
        m_lockedOption = -1;
        ApplyAllowedOptions(t);
    };
    // A journal diameter is required where the family lists them. A missing adapter doesn't make
    // the choice incomplete.
    const bool complete = c.cmbNennkraft().listIndex() >= 1 && c.cmbBaugroesse().listIndex() >= 1
                       && (!hasJournalDiameterList(t) || c.cmbDurchmesser().listIndex() >= 1);
    if (!complete) {
        releaseLockedOption();
        clearOrderNumber();
        return;
    }
    const Choice ch = currentChoice();
    const auto row = findOrderRow(t, ch.size, ch.force, ch.force2, ch.diameter, hasMountingChoice(t) ? c.docItem(DocItem::HorVerMessrichtung) : QString());
    if (!row) {
        // An order number of an earlier choice must not stay with a choice the catalogue doesn't hold.
        releaseLockedOption();
        clearOrderNumber();
        return;
    }
    c.SendToView(DocItem::BestNrBasis, row->base);
    if (hasJournalDiameterList(t)) {
        // The boxes go back to the family's offer before the new row's option is locked, so the
        // lock of the previous row can't remain. A row with "Q35" built in, for example, checks
        // and locks box 7.
        m_lockedOption = -1;
        if (!ApplyAllowedOptions(t))
            return;
        const int box = optionBoxOfCode(row->sonderbauform);
        if (box >= 0) {
            c.setOptionChecked(box, true);
            c.setOptionEnabled(box, false);
            m_lockedOption = box;
        }
    } else {
        releaseLockedOption();
    }
    // Built after the boxes are settled, since a built-in option has to appear in the suffix as
    // well.
    const auto suffix = BuildOrderSuffix();
    if (!suffix)
        return;
    c.SendToView(DocItem::BestNrOptionen, *suffix);
    c.EnableDrawing();
}

// ---- expert box and proposals ----

void SensorChoice::lblNenn_Change(const QString &text)
{
    c.putDocItem(18, text, false);
    // An empty text clears the item but leaves the sensor force and the order number untouched.
    if (text.isEmpty())
        return;
    c.setSensor100(c.sensorForceInOwnUnit(float(ParseNumber(text))));
    c.pushAllItems();
    UpdateOrderNumber();
}

void SensorChoice::cmdProp_Click()
{
    const float d = c.deratingFactor();
    // proposalWindow divides by this factor, so 0 has to be caught first.
    if (d == 0) {
        MsgBox(GetText(712), vbOKOnly);
        return;
    }
    const std::int16_t t = std::int16_t(wholeNumber(c.docItem(DocItem::Sensortyp)));
    const ForceWindow w = proposalWindow(t, float(ParseNumber(c.docItem(DocItem::EffFMmax))), float(ParseNumber(c.docItem(DocItem::EffFMmin))),
                                         float(ParseNumber(c.docItem(DocItem::EffFG))), d);
    std::vector<ProposalRow> rows;
    try {
        // The present size and journal restrict the search, and without known forces no row fits,
        // as listing everything is switched off here.
        rows = queryProposals(t, proposalQuery(t, w, c.docItem(DocItem::Baugroesse), c.docItem(DocItem::Durchmesser), false, c.docItem(DocItem::HorVerMessrichtung)));
    } catch (const dao::Error &) {
        showCatalogueError();
        return;
    }
    if (rows.empty()) {
        MsgBox(noFitMessage(t, ParseNumber(c.docItem(DocItem::FMmax)), ParseNumber(c.docItem(DocItem::FMmin))), vbOKOnly | vbInformation);
        return;
    }
    // Force first, then size, then journal: each list is narrowed by the choices before it, and the row came
    // from the catalogue under the present size and journal, so every value is in its list when it is chosen.
    const ProposalRow &r = rows[std::size_t(quickProposalRow(t, rows))];
    // Proposal rows carry no second force, so 0 accepts the first entry with this nominal force.
    SelectNominalForce(r.force, 0);
    SelectSize(r.size);
    if (t == 2)
        SelectJournalDiameter(r.diameter);
}

void SensorChoice::cmdProposal_Click()
{
    const float d = c.deratingFactor();
    if (d == 0) {
        MsgBox(GetText(712), vbOKOnly);
        return;
    }
    c.showProposals(d);
    UpdateOrderNumber();
}

void SensorChoice::cmdReset_Click()
{
    c.cmbBaugroesse().setListIndex(0);
    c.cmbNennkraft().setListIndex(0);
    const std::int16_t t = currentType();
    // For the other families the diameter list was left empty by ArrangeSensorCombos, so there is
    // no entry 0 to select.
    if (hasAdapterList(t) || hasJournalDiameterList(t))
        c.cmbDurchmesser().setListIndex(0);
}

// ---- items pushed by the document ----

bool SensorChoice::UpdateData(std::int32_t id, const QString &data)
{
    const std::int16_t t = currentType();
    switch (id) {
    case DocItem::Length: {
        const std::int32_t v = wholePart(data);
        // The value is kept as well because the steps may not be loaded yet; sldLength_Scroll then
        // does nothing, and SetupLengthDiameterSliders applies the length later.
        m_pushedLength = v;
        c.setSliderValue(PageSlider::Length, v);
        sldLength_Scroll();
        return true;
    }
    case DocItem::Sensortyp:
        SelectSensorTab(std::int16_t(wholePart(data)));
        return true;
    case DocItem::Baugroesse:
        SelectSize(data);
        return true;
    case DocItem::Nennkraft:
    case DocItem::Nennkraft2:
        // In families with force pairs the two values arrive as separate items, and one force may
        // occur with several partners. The selection therefore waits for both, in either order.
        // Other families ignore the second force.
        if (!hasForcePairs(t)) {
            if (id == DocItem::Nennkraft)
                SelectNominalForce(wholeNumber(data), 0);
            return true;
        }
        (id == DocItem::Nennkraft ? m_pushedForce : m_pushedForce2) = wholeNumber(data);
        if (m_pushedForce && m_pushedForce2) {
            // Copied and cleared before selecting, so that the next push starts a new pair instead
            // of joining a used value.
            const std::int32_t f = *m_pushedForce, f2 = *m_pushedForce2;
            m_pushedForce.reset();
            m_pushedForce2.reset();
            SelectNominalForce(f, f2);
        }
        return true;
    case DocItem::HorVerMessrichtung: {
        const int b = mountingButtonOfItem20(data);
        // An unknown mounting text leaves the selected button as it is.
        if (b >= 0)
            c.selectMounting(b);
        return true;
    }
    case DocItem::Durchmesser:
        // Item 22 means a journal diameter, an adapter text or a roller diameter, depending on the
        // family, so the family has to be selected before this item arrives.
        if (hasJournalDiameterList(t)) {
            SelectJournalDiameter(wholeNumber(data));
        } else if (hasAdapterList(t)) {
            SelectAdapter(data);
        } else if (hasLengthDiameterSliders(t)) {
            c.setSliderValue(PageSlider::Diameter, wholePart(data));
            sldDiameter_Scroll();
        }
        // Dropped for each family, so that a length still waiting can't be applied to a sensor
        // chosen later.
        m_pushedLength.reset();
        return true;
    case DocItem::BestNrBasis:
    case DocItem::BestNrOptionen:
        (id == DocItem::BestNrBasis ? m_item23 : m_item24) = data;
        // Base and suffix arrive one at a time, so both are remembered and the caption is joined
        // from the latest of each.
        c.setOrderNumberCaption(m_item23 + m_item24);
        return true;
    case DocItem::Optionen:
        // A shorter text leaves the boxes beyond it as they are.
        for (int i = 0; i < kOptionBoxCount && i < data.size(); ++i)
            c.setOptionChecked(i, data[i] == u'1');
        return true;
    case DocItem::Lagerboecke:
        c.selectBearingPosition(wholePart(data));
        return true;
    default:
        return false;
    }
}

} // namespace vantrel
