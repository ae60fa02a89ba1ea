#include "core/views.h"

#include "core/document.h"
#include "core/numbers.h"

#include <utility>

namespace vantrel {

namespace {

using Conversion = float (*)(float);

struct UsConversion {
    Conversion toSi;
    Conversion fromSi;
};

// The items that US units show converted; every other item passes unchanged, text and all.
const UsConversion *usConversion(std::int32_t lID)
{
    static const UsConversion force{&LbToN, &NToLb};
    static const UsConversion tensionPerWidth{&PliToNPerMm, &NPerMmToPli};
    static const UsConversion width{&InToMm, &MmToIn};
    static const UsConversion mass{&LbToKg, &KgToLb};
    switch (lID) {
    case DocItem::Bahnzug_Max:
    case DocItem::Bahnzug_Min:
    case DocItem::WalzenGKraft:
    case DocItem::FMmax:
    case DocItem::FMmin:
    case DocItem::EffFMmax:
    case DocItem::EffFMmin:
    case DocItem::EffFG:
        return &force;
    case DocItem::BahnzugProMM_Max:
    case DocItem::BahnzugProMM_Min:
        return &tensionPerWidth;
    case DocItem::BahnzugBahnbreite_Max:
    case DocItem::BahnzugBahnbreite_Min:
        return &width;
    case DocItem::WalzenGMasse:
        return &mass;
    default:
        return nullptr;
    }
}

// A number typed or stored as text. A number too large for a single is held as the largest single, so a
// pasted "1e999" is stored as a (huge) number instead of failing inside a window's handler.
float singleOf(const QString &text) { return toSingle(parseNumberSaturated(text)); }

class SiUnits final : public UnitSystem {
public:
    QString ToSiUnits(std::int32_t, const QString &data) const override { return data; }
    QString FromSiUnits(std::int32_t, const QString &data) const override { return data; }
    QString NennkraftCaption(std::int32_t nennkraft) const override
    {
        return FormatNumber(float(nennkraft)) + QStringLiteral(" N");
    }
    QString DurchmesserCaption(std::int32_t durchmesser) const override
    {
        return FormatNumber(float(durchmesser)) + QStringLiteral(" mm");
    }
    float SensorForce(float value) const override { return value; }
    void ApplyUnitLabels(IDesignWindow &window) const override
    {
        window.SetCtrlKraftUnitName(QStringLiteral("N"));
        window.SetDynvaneControlOpt1UnitName(QStringLiteral("N"));
    }
};

class UsUnits final : public UnitSystem {
public:
    QString ToSiUnits(std::int32_t lID, const QString &data) const override
    {
        const UsConversion *conversion = usConversion(lID);
        return conversion ? FormatNumber(conversion->toSi(singleOf(data))) : data;
    }
    QString FromSiUnits(std::int32_t lID, const QString &data) const override
    {
        const UsConversion *conversion = usConversion(lID);
        return conversion ? FormatNumber(RoundTo(conversion->fromSi(singleOf(data)), 3)) : data;
    }
    QString NennkraftCaption(std::int32_t nennkraft) const override
    {
        return FormatNumber(float(nennkraft)) + QStringLiteral("N (") +
               FormatNumber(RoundTo(NToLb(float(nennkraft)), 0)) + QStringLiteral("lb)");
    }
    QString DurchmesserCaption(std::int32_t durchmesser) const override
    {
        return FormatNumber(float(durchmesser)) + QStringLiteral("mm (") +
               FormatNumber(RoundTo(MmToIn(float(durchmesser)), 2)) + QStringLiteral("in)");
    }
    float SensorForce(float value) const override { return RoundTo(NToLb(value), 2); }
    void ApplyUnitLabels(IDesignWindow &window) const override
    {
        using L = IDesignWindow::UnitLabels;
        window.SetUnitLabelCaptions(L::lbl_N, QStringLiteral("lb"));
        window.SetUnitLabelCaptions(L::lbl_KG, QStringLiteral("lb"));
        window.SetUnitLabelCaptions(L::lbl_MM, QStringLiteral("in"));
        window.SetUnitLabelCaptions(L::lbl_NproMM, QStringLiteral("pli"));
        window.SetCtrlKraftUnitName(QStringLiteral("lb"));
        window.SetDynvaneControlOpt1UnitName(QStringLiteral("lb"));
        // In US units the roller weight is entered as a mass only.
        window.SetOptWalzengewichtVisible(1, false);
        window.SetTxtWGewichtKraftVisible(false);
        window.SetUnitLabelVisible(L::lbl_N, 2, false);
    }
};

// Item n of the document as a number (0 for an empty or non-numeric text).
double itemNumber(const CDoc &doc, std::int32_t id) { return parseNumberSaturated(doc.GetData(id)); }

QString singleText(double x) { return FormatNumber(toSingle(x)); }

// The item that follows from an edit (0 for none) and its text, worked out on the stored SI values.
std::pair<std::int32_t, QString> derivedItem(const CDoc &doc, std::int32_t lID)
{
    constexpr double kGravity = 9.81;
    switch (lID) {
    case DocItem::Bahnzug_Max:
        if (itemNumber(doc, DocItem::BahnzugBahnbreite_Max) > 0)
            return {DocItem::BahnzugProMM_Max, singleText(itemNumber(doc, DocItem::Bahnzug_Max) / itemNumber(doc, DocItem::BahnzugBahnbreite_Max))};
        break;
    case DocItem::BahnzugProMM_Max:
    case DocItem::BahnzugBahnbreite_Max:
        return {DocItem::Bahnzug_Max, singleText(itemNumber(doc, DocItem::BahnzugProMM_Max) * itemNumber(doc, DocItem::BahnzugBahnbreite_Max))};
    case DocItem::Bahnzug_Min:
        if (itemNumber(doc, DocItem::BahnzugBahnbreite_Min) > 0)
            return {DocItem::BahnzugProMM_Min, singleText(itemNumber(doc, DocItem::Bahnzug_Min) / itemNumber(doc, DocItem::BahnzugBahnbreite_Min))};
        break;
    case DocItem::BahnzugProMM_Min:
    case DocItem::BahnzugBahnbreite_Min:
        return {DocItem::Bahnzug_Min, singleText(itemNumber(doc, DocItem::BahnzugProMM_Min) * itemNumber(doc, DocItem::BahnzugBahnbreite_Min))};
    case DocItem::WalzenGMasse:
        return {DocItem::WalzenGKraft, singleText(itemNumber(doc, DocItem::WalzenGMasse) * kGravity)};
    case DocItem::WalzenGKraft:
        return {DocItem::WalzenGMasse, singleText(itemNumber(doc, DocItem::WalzenGKraft) / kGravity)};
    default:
        break;
    }
    return {0, QString()};
}

} // namespace

const UnitSystem &siUnits()
{
    static const SiUnits units;
    return units;
}

const UnitSystem &usUnits()
{
    static const UsUnits units;
    return units;
}

UnitView::UnitView(const UnitSystem &units)
    : m_units(units)
{
    IViewHost *host = viewHost();
    if (!host)
        return;
    // First, so that pushes caused while the design window is built reach this view.
    host->setTheView(this);
    frmView1 = host->createDesignWindow();
    if (!frmView1)
        return;
    frmView1->Init(this);
    frmView1->SetHeight(host->ScaleHeight());
    frmView1->SetWidth(host->ScaleWidth());
    frmView1->SetLeft(0);
    frmView1->SetTop(0);
    frmView1->Show();
    m_units.ApplyUnitLabels(*frmView1);
}

UnitView::~UnitView()
{
    if (frmView1)
        frmView1->Unload();
    frmView1.reset();
    // The main window must not keep pushing to a view that is gone.
    if (IViewHost *host = viewHost(); host && host->theView() == this)
        host->setTheView(nullptr);
}

void UnitView::Resize()
{
    IViewHost *host = viewHost();
    if (!frmView1 || !host)
        return;
    frmView1->SetSize(host->ScaleWidth(), host->ScaleHeight());
}

void UnitView::ReceiveDataFromForm(std::int32_t lID, const QString &data)
{
    CDoc *doc = gDoc.get();
    if (!doc)
        return;
    // The window shows a derived item and hands the shown text back as an edit. That echo is no edit of the
    // engineer: storing it would replace the derived value by the one rounded for display (in US units), and
    // deriving from it would work the typed item out again from a rounded value (1 N over 3 mm would come
    // back as 0.9999999 N) and overwrite it while it is being typed. The echo is dropped; everything else the
    // push causes goes on as usual.
    if (lID == m_pushingDerived)
        return;
    // The order-number parts come back so that the window shows the joined order number again.
    doc->PutData(lID, m_units.ToSiUnits(lID, data), lID == DocItem::BestNrBasis || lID == DocItem::BestNrOptionen);
    // A push may replace the document; the derived items belong to the current one.
    CDoc *current = gDoc.get();
    if (!current)
        return;
    const auto [derived, text] = derivedItem(*current, lID);
    if (derived == 0)
        return;
    const std::int32_t outer = std::exchange(m_pushingDerived, derived);
    struct Restore {
        std::int32_t &slot;
        std::int32_t value;
        ~Restore() { slot = value; }
    } restore{m_pushingDerived, outer};
    current->PutData(derived, text, true);
}

void UnitView::UpdateValue(std::int32_t lID, const QString &data)
{
    if (frmView1)
        frmView1->UpdateData(lID, m_units.FromSiUnits(lID, data));
}

QString UnitView::GetData(std::int32_t lID) const
{
    return gDoc ? m_units.FromSiUnits(lID, gDoc->GetData(lID)) : QString();
}

QString UnitView::GetNennkraftCaption(std::int32_t nennkraft) const { return m_units.NennkraftCaption(nennkraft); }

QString UnitView::GetDurchmesserCaption(std::int32_t durchmesser) const
{
    return m_units.DurchmesserCaption(durchmesser);
}

float UnitView::GetSensorForceValueInOwnUnit(float value) const { return m_units.SensorForce(value); }

std::int16_t UnitView::GetSelectedTabIndex() const { return frmView1 ? frmView1->tabMainSelectedIndex() : 1; }

void UnitView::SelectTab(std::int16_t Index)
{
    if (frmView1)
        frmView1->tabMainSelect(Index);
}

void UnitView::UpdateDoc()
{
    if (frmView1)
        frmView1->UpdateDoc();
}

void UnitView::PrepareDestroy()
{
    if (frmView1)
        frmView1->DisconnectFromViewObj();
}

void UnitView::ChangeLanguage()
{
    if (frmView1)
        frmView1->TranslateForm();
}

} // namespace vantrel

CSIView::CSIView()
    : UnitView(vantrel::siUnits())
{
}

CAmView::CAmView()
    : UnitView(vantrel::usUnits())
{
}
