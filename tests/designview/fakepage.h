/*
 * Lets tests run SensorChoice without a window by giving it controls that are plain fields a test
 * can set and read. A change to a list, tab, box or button calls the matching handler of the page,
 * which calls back into the same object, so handlers nest as deep as the page's own logic takes
 * them. Items the page sends land in one table and return through UpdateData, singly or all in
 * order. While the whole table is being pushed, writes to it are dropped. Sliders run no handler,
 * so a test has to call the page's slider code itself.
 */
#pragma once
// The optimisation page's controls as plain data with the VB rules: setting a different value runs the
// handler at once, clearing and adding run nothing. The document is a table of items; what the page sends
// goes through a stand-in of the view, which stores it and pushes the order-number items back.
#include "designview/sensorchoice.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace vantrel::test {

// A list whose selection is an index into its entries, with -1 for none.
class FakeList : public IChoiceList {
public:
    std::function<void()> onClick;
    // Counts real changes of the index through setListIndex, so a test can tell that a selection
    // was repeated without effect.
    int clicks = 0;
    struct Entry {
        QString text;
        std::int32_t data;
    };
    std::vector<Entry> entries;
    int index = -1;

    // The index drops to -1 silently. A following setListIndex(0) is therefore a change and runs
    // the handler, even if entry 0 was selected before.
    void clear() override { entries.clear(); index = -1; }
    void addItem(const QString &text, std::int32_t data) override { entries.push_back({text, data}); }
    int listCount() const override { return int(entries.size()); }
    int listIndex() const override { return index; }
    void setListIndex(int i) override
    {
        // This also ends recursion: a handler that sets the index it was called for comes back
        // here and stops.
        if (i == index)
            return;
        // Stored before the handler runs, because the handler reads the new selection through
        // listIndex. The index is not checked against the entries.
        index = i;
        ++clicks;
        if (onClick)
            onClick();
    }
    // An index outside the entries, including -1, gives an empty text here and 0 from itemData, so
    // both can be asked with nothing selected.
    QString list(int i) const override { return i >= 0 && i < listCount() ? entries[std::size_t(i)].text : QString(); }
    std::int32_t itemData(int i) const override { return i >= 0 && i < listCount() ? entries[std::size_t(i)].data : 0; }
    QString text() const { return list(index); }
    QStringList texts() const
    {
        QStringList out;
        for (const Entry &e : entries)
            out << e.text;
        return out;
    }
};

// The slider setters of FakePage keep min <= value <= max; writing the fields directly goes past
// that.
struct FakeSlider {
    bool enabled = true;
    int min = 0, max = 10000, value = 0;
    QString text;
};

class FakePage : public IOptimisationControls {
public:
    // page is declared first and so is built before the lists and the other fields. SensorChoice's
    // constructor may only keep the reference and must not use the controls yet. The handlers hold
    // this object's address, so a FakePage must not be copied or moved.
    FakePage(bool us = false) : page(*this), m_us(us)
    {
        force.onClick = [this] { page.cmbNennkraft_Click(); };
        size.onClick = [this] { page.cmbBaugroesse_Click(); };
        diameter.onClick = [this] { page.cmbDurchmesser_Click(); };
    }

    SensorChoice page;
    FakeList force, size, diameter;
    struct Tab {
        QString caption;
        std::int16_t tag;
    };
    std::vector<Tab> tabs;
    // Counted from 1, with 0 for no tab; tabs itself counts from 0.
    int tab = 0;
    int tabClicks = 0;
    bool diameterFirst = false, lenDiamVisible = false;
    QString diameterLabel;
    // Indexed directly by box number, 0 to 8.
    std::array<bool, 9> checked{}, enabled{true, true, true, true, true, true, true, true, true};
    QString option2Caption;
    bool mountingVisible = false;
    int mounting = 0;
    bool bearingEnabled = false;
    int bearing = 0;
    FakeSlider length, diam;
    bool proposalButtons = true;
    bool rollerDiameterVisible = false;
    QString rollerDiameter, rollerMass = "0";
    QString orderCaption;
    QString sensortype;
    int mode = 0, effAngle = 0, fm = 315;
    double forcesPart = 0;
    float sensor100 = 0, sensor100B2 = 0, derating = 100;
    bool drawing = false;
    // An id that was never stored reads as an empty text, the same as an item stored empty.
    QMap<int, QString> doc;
    bool docUpdates = true; // false while the document pushes all its items
    // Set by each SendToView that is let through, even when the text is the same, but not by
    // putDocItem. Nothing here resets it, so a test clears it before the step it checks.
    bool changed = false;
    int proposalsShown = 0;
    // Runs inside showProposals, so a test can change the page before that call returns to it.
    std::function<void()> proposalsAction;

    // The document pushes every item in order, ignoring what the page sends meanwhile.
    void pushAll()
    {
        // UpdateData may set controls whose handlers send items again. Without this switch they
        // could overwrite an item with a higher id before its turn to be pushed. Ids missing from
        // the table are pushed as empty texts.
        docUpdates = false;
        for (int id = 1; id <= 39; ++id)
            page.UpdateData(id, doc.value(id));
        docUpdates = true;
    }
    QString item(int id) const { return doc.value(id); }

    // IOptimisationControls
    void clearTabs() override { tabs.clear(); tab = 0; }
    void addTab(const QString &caption, std::int16_t tag) override
    {
        tabs.push_back({caption, tag});
        // The first tab becomes the selected one without tabSensors_Click and without a count in
        // tabClicks; later tabs leave the selection alone.
        if (tab == 0)
            tab = 1;
    }
    int tabCount() const override { return int(tabs.size()); }
    // Valid for 1 to tabCount only; with no tabs selectedTab gives 0, which must not be passed
    // here.
    std::int16_t tabTag(int t) const override { return tabs[std::size_t(t - 1)].tag; }
    int selectedTab() const override { return tab; }
    void selectTab(int t) override
    {
        if (t == tab)
            return;
        // Stored first, since the handler asks for the selected tab.
        tab = t;
        ++tabClicks;
        page.tabSensors_Click();
    }
    IChoiceList &cmbNennkraft() override { return force; }
    IChoiceList &cmbBaugroesse() override { return size; }
    IChoiceList &cmbDurchmesser() override { return diameter; }
    void arrangeLists(bool first, bool lenDiam) override { diameterFirst = first; lenDiamVisible = lenDiam; }
    void setDiameterLabel(const QString &caption) override { diameterLabel = caption; }
    bool optionChecked(int box) const override { return checked[std::size_t(box)]; }
    void setOptionChecked(int box, bool value) override
    {
        // Setting the value a box already has runs nothing, which also stops a handler that sets
        // its own box again.
        if (checked[std::size_t(box)] == value)
            return;
        checked[std::size_t(box)] = value;
        page.chkSonderausf_Click(box);
    }
    bool optionEnabled(int box) const override { return enabled[std::size_t(box)]; }
    void setOptionEnabled(int box, bool value) override { enabled[std::size_t(box)] = value; }
    void setOptionCaption(int box, const QString &caption) override
    {
        // Captions of the other boxes are not kept.
        if (box == 2)
            option2Caption = caption;
    }
    // The user clicks a box: its value toggles and the handler runs.
    void clickOption(int box) { setOptionChecked(box, !checked[std::size_t(box)]); }

    void setMountingVisible(bool v) override { mountingVisible = v; }
    int selectedMounting() const override { return mounting; }
    void selectMounting(int b) override
    {
        if (b == mounting)
            return;
        mounting = b;
        page.optHV_Click(b);
    }
    bool bearingBlocksEnabled() const override { return bearingEnabled; }
    void setBearingBlocksEnabled(bool v) override { bearingEnabled = v; }
    void selectBearingPosition(int p) override
    {
        if (p == bearing)
            return;
        bearing = p;
        page.optStellung_Click(p);
    }
    FakeSlider &slider(PageSlider s) { return s == PageSlider::Length ? length : diam; }
    const FakeSlider &slider(PageSlider s) const { return s == PageSlider::Length ? length : diam; }
    bool sliderEnabled(PageSlider s) const override { return slider(s).enabled; }
    void setSliderEnabled(PageSlider s, bool v) override { slider(s).enabled = v; }
    int sliderValue(PageSlider s) const override { return slider(s).value; }
    int sliderMin(PageSlider s) const override { return slider(s).min; }
    int sliderMax(PageSlider s) const override { return slider(s).max; }
    void setSliderMin(PageSlider s, int v) override
    {
        FakeSlider &sl = slider(s);
        sl.min = v;
        // A minimum above the maximum pulls the maximum up with it: on 0 to 100 with value 50, a
        // minimum of 200 gives 200 to 200 and value 200. This has to come before the clamp, which
        // needs min <= max.
        sl.max = std::max(sl.max, v);
        sl.value = std::clamp(sl.value, sl.min, sl.max);
    }
    void setSliderMax(PageSlider s, int v) override
    {
        FakeSlider &sl = slider(s);
        sl.max = v;
        // The mirror case: on 300 to 1200, a maximum of 140 pulls the minimum and the value down
        // to 140.
        sl.min = std::min(sl.min, v);
        sl.value = std::clamp(sl.value, sl.min, sl.max);
    }
    void setSliderValue(PageSlider s, int v) override
    {
        FakeSlider &sl = slider(s);
        // A value outside the range ends at the nearer limit.
        sl.value = std::clamp(v, sl.min, sl.max);
    }
    QString sliderText(PageSlider s) const override { return slider(s).text; }
    void setSliderText(PageSlider s, const QString &t) override { slider(s).text = t; }
    void setProposalButtonsVisible(bool v) override { proposalButtons = v; }
    void setRollerDiameterVisible(bool v, const QString &) override { rollerDiameterVisible = v; }
    void setRollerDiameter(const QString &t) override { rollerDiameter = t; }
    void bringSensorPictureToFront(std::int16_t) override {}
    void setOrderNumberCaption(const QString &t) override { orderCaption = t; }
    QString rollerMassText() const override { return rollerMass; }
    void setSensortype(const QString &t) override { sensortype = t; }
    void setMode(int m) override { mode = m; }
    void setEffAngle(int a) override { effAngle = a; }
    void setForcesPartOfSensor(double v) override { forcesPart = v; }
    void setSensor100(float v) override { sensor100 = v; }
    void setSensor100B2(float v) override { sensor100B2 = v; }
    float deratingFactor() const override { return derating; }
    int fmAngle() const override { return fm; }
    void EnableDrawing() override { drawing = true; }
    void DisableDrawing() override { drawing = false; }
    void SendToView(std::int32_t id, const QString &text) override
    {
        if (!docUpdates)
            return;
        // Stored before the push below, so that docItem already gives the new text while
        // UpdateData runs. Only items 23 and 24 come back to the page; the others are just kept.
        doc[id] = text;
        changed = true;
        if (id == 23 || id == 24)
            page.UpdateData(id, text);
    }
    QString docItem(std::int32_t id) const override { return doc.value(id); }
    void putDocItem(std::int32_t id, const QString &text, bool push) override
    {
        if (!docUpdates)
            return;
        doc[id] = text;
        // Here the caller decides whether the page hears of the item, whatever its id.
        if (push)
            page.UpdateData(id, text);
    }
    void pushAllItems() override { pushAll(); }
    QString forceCaption(std::int32_t n) const override
    {
        // For 1000 this gives "1000 N", or "1000N (225lb)" in US units, where 224.73 is rounded to
        // a whole number.
        return m_us ? QString::number(n) + "N (" + QString::number(qRound(n * 0.22473217)) + "lb)" : QString::number(n) + " N";
    }
    QString diameterCaption(std::int32_t mm) const override
    {
        // For 25 this gives "25 mm" or "25mm (0.98in)".
        return m_us ? QString::number(mm) + "mm (" + QString::number(mm / 25.4, 'f', 2) + "in)" : QString::number(mm) + " mm";
    }
    // Rounded to two decimals in US units, unlike the caption: 1000 gives 224.73. Otherwise the
    // value passes through unchanged.
    float sensorForceInOwnUnit(float n) const override { return m_us ? float(qRound(n * 0.22473217 * 100) / 100.0) : n; }
    bool usUnits() const override { return m_us; }
    void showProposals(float) override
    {
        // Counted before the action, so the action already sees this call in the count.
        ++proposalsShown;
        if (proposalsAction)
            proposalsAction();
    }

private:
    bool m_us;
};

} // namespace vantrel::test
