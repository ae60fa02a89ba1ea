#include "core/document.h"

#include "core/globals.h"
#include "core/numbers.h"
#include "core/viewhost.h"

std::unique_ptr<CDoc> gDoc;

namespace vantrel {

namespace {
DateSource &dateSource()
{
    static DateSource source;
    return source;
}
} // namespace

QString todayIso()
{
    const QDate today = dateSource() ? dateSource()() : QDate::currentDate();
    return QStringLiteral("%1-%2-%3")
        .arg(today.year(), 4, 10, QLatin1Char('0'))
        .arg(today.month(), 2, 10, QLatin1Char('0'))
        .arg(today.day(), 2, 10, QLatin1Char('0'));
}

DateSource setDateSource(DateSource source)
{
    DateSource previous = std::move(dateSource());
    dateSource() = std::move(source);
    return previous;
}

const std::vector<ItemKey> &designItemKeys()
{
    static const std::vector<ItemKey> keys{
        {DocItem::Kunde, "Kunde"}, {DocItem::Sachbearbeiter, "Sachbearbeiter"}, {DocItem::Projekt, "Projekt"},
        {DocItem::Bahnzug_Max, "Bahnzug_Max"}, {DocItem::BahnzugProMM_Max, "BahnzugProMM_Max"},
        {DocItem::BahnzugBahnbreite_Max, "BahnzugBahnbreite_Max"}, {DocItem::Bahnzug_Min, "Bahnzug_Min"},
        {DocItem::BahnzugProMM_Min, "BahnzugProMM_Min"}, {DocItem::BahnzugBahnbreite_Min, "BahnzugBahnbreite_Min"},
        {DocItem::WalzenGMasse, "WalzenGMasse"}, {DocItem::WalzenGKraft, "WalzenGKraft"},
        {DocItem::Winkel1, "Winkel1"}, {DocItem::Winkel2, "Winkel2"}, {DocItem::Length, "Length"},
        {DocItem::Sensortyp, "Sensortyp"}, {DocItem::Baugroesse, "Baugroesse"}, {DocItem::Nennkraft, "Nennkraft"},
        {DocItem::Nennkraft2, "Nennkraft2"}, {DocItem::HorVerMessrichtung, "HorVerMessrichtung"},
        {DocItem::Messrichtung, "Messrichtung"}, {DocItem::Durchmesser, "Durchmesser"},
        {DocItem::BestNrBasis, "BestNrBasis"}, {DocItem::BestNrOptionen, "BestNrOptionen"},
        {DocItem::Optionen, "Optionen"}, {DocItem::Lagerboecke, "Lagerboecke"}, {DocItem::FMmax, "FMmax"},
        {DocItem::FMmin, "FMmin"}, {DocItem::Winkel_FM, "Winkel_FM"}, {DocItem::EffFMmax, "EffFMmax"},
        {DocItem::EffFMmin, "EffFMmin"}, {DocItem::EffFG, "EffFG"}, {DocItem::FB5, "FB5%"},
    };
    return keys;
}

int itemOfKey(const QString &key)
{
    if (key == QLatin1String("Datum"))
        return DocItem::Datum;
    if (key == QLatin1String("Auslegung"))
        return DocItem::Auslegung;
    for (const ItemKey &item : designItemKeys()) {
        if (key == QLatin1String(item.key))
            return item.id;
    }
    return 0;
}

} // namespace vantrel

CDoc::CDoc()
    : warnings(std::make_unique<CWarnings>())
{
    gSuppressChanged = true;
    storeDefaults();
    gSuppressChanged = false;
}

CDoc::~CDoc() = default;

void CDoc::storeDefaults()
{
    PutData(vantrel::DocItem::Datum, vantrel::todayIso(), false);
    PutData(vantrel::DocItem::Winkel1, QStringLiteral("90"), false);
    PutData(vantrel::DocItem::Winkel2, QStringLiteral("180"), false);
    PutData(vantrel::DocItem::Messrichtung, QStringLiteral("315"), false);
}

void CDoc::PutData(std::int32_t lID, const QString &data, bool UpdateView)
{
    if (lID < 1 || lID > kItemCount)
        return;
    if (!m_updateEnabled) {
        if (m_pushEchoes)
            (*m_pushEchoes)[lID] = data;
        return;
    }
    if (!gSuppressChanged)
        m_changed = true;
    m_items[lID] = data;
    m_takenFromControls[lID] = false;
    if (UpdateView)
        this->UpdateView(lID);
}

QString CDoc::GetData(std::int32_t lID) const
{
    if (lID < 1 || lID > kItemCount)
        return QString();
    return m_items[lID];
}

void CDoc::UpdateView(std::int32_t lID)
{
    if (lID > kItemCount)
        return;
    vantrel::IViewHost *host = vantrel::viewHost();
    if (lID >= 1) {
        if (CView *view = host ? host->theView() : nullptr)
            view->UpdateValue(lID, m_items[lID]);
        return;
    }
    // The design window hands every shown value back as an edit; with updates off those echoes are dropped.
    // The switch comes back on also when a push fails.
    std::array<QString, kItemCount + 1> echoes;
    struct UpdatesOnAtEnd {
        bool &enabled;
        std::array<QString, kItemCount + 1> *&echoes;
        ~UpdatesOnAtEnd()
        {
            enabled = true;
            echoes = nullptr;
        }
    } guard{m_updateEnabled, m_pushEchoes};
    m_updateEnabled = false;
    m_pushEchoes = &echoes;
    for (std::int32_t i = 1; i <= kItemCount; ++i) {
        // The view is looked up for every item: a push may replace it.
        if (CView *view = host ? host->theView() : nullptr)
            view->UpdateValue(i, m_items[i]);
    }
    // The force controls work out the measuring forces from the pushed tensions, angles and weight and report
    // them. A design that lacks them (a converted V1 design, a file written by hand) takes what the controls
    // computed, so that its drawing and its records show the forces the design window shows; stored values
    // are kept as they are. This is no edit: the changed flag stays as it was.
    // A value taken so (by the push of a new design's window, say) is taken again by the next push.
    for (std::int32_t id : {12, 27, 28, 29, 30, 31, 32, 36}) {
        if ((m_items[id].isEmpty() || m_takenFromControls[id]) && !echoes[id].isEmpty()) {
            m_items[id] = echoes[id];
            m_takenFromControls[id] = true;
        }
    }
}

bool CDoc::UserChangedData() const { return m_changed; }

void CDoc::Reset_UserChangedData() { m_changed = false; }

void CDoc::DEBUG_FILL_DATA(bool UPDATE)
{
    for (int i = 1; i <= kItemCount; ++i)
        m_items[i] = QLatin1Char(' ') + QString::number(i);
    if (UPDATE)
        UpdateView(0);
}

void CDoc::DEBUG_PRINT_DATA() {}

void CDoc::EnableUpdate() { m_updateEnabled = true; }

void CDoc::DisableUpdate() { m_updateEnabled = false; }

void CDoc::Reset()
{
    for (QString &item : m_items)
        item.clear();
    m_takenFromControls.reset();
    storeDefaults();
}

void CDoc::PutKeyValue(const QString &key, const QString &value)
{
    const int id = vantrel::itemOfKey(key);
    if (id == 0)
        return;
    // Web tensions and roller weight are single-precision values of the design: a number a single cannot
    // hold is refused, so the load fails with its message instead of showing the largest single.
    if (id == vantrel::DocItem::Bahnzug_Max || id == vantrel::DocItem::Bahnzug_Min || id == vantrel::DocItem::WalzenGKraft)
        vantrel::SingleOfText(value);
    PutData(id, value, false);
    if (id == vantrel::DocItem::Auslegung)
        PutData(vantrel::DocItem::StorageKind, QStringLiteral("D"), false);
}
