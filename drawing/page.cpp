/*
 * Builds one sheet by running the primitives, the catalogue symbols and one family layout on a
 * shared DrawingContext. Position and size travel in dc.origin and dc.objectScale, so a step sets
 * what it needs before drawing, and the next step inherits whatever is left there. The font is
 * chosen before the page opens, and the layout runs after the fixed parts.
 */
#include "drawing/page.h"

#include "core/appinfo.h"
#include "core/document.h"
#include "drawing/layouts.h"
#include "drawing/outputtarget.h"
#include "drawing/primitives.h"
#include "drawing/symbols.h"

namespace {

void drawAt(DrawingContext &dc, const char *name, double x, double y)
{
    dc.origin = Punkt{x, y};
    Zeichne_Objekt(dc, QString::fromLatin1(name), 0, 0);
}

using Layout = void (*)(DrawingContext &);

struct FamilyLayout {
    int type;
    Layout layout;
};

// In the order the sensor type is compared.
constexpr FamilyLayout kLayouts[] = {
    {1, Zeichne_EALN},     {13, Zeichne_JALN},    {2, Zeichne_DALN},        {3, Zeichne_DALND},
    {4, Zeichne_BALN},     {5, Zeichne_TALN100},  {14, Zeichne_V203},       {15, Zeichne_VA203},
    {16, Zeichne_VR208},   {17, Zeichne_VZ205},   {6, Zeichne_TALN400},     {18, Zeichne_TALN300},
    {7, Zeichne_TALN800},  {8, Zeichne_TALN900}, {9, Zeichne_TALN900mini}, {10, Zeichne_HALN},
    {11, Zeichne_WALN},    {12, Zeichne_YALN},    {19, Zeichne_N202},       {20, Zeichne_NA202},
};

} // namespace

void Zeichne_Blatt(DrawingContext &dc)
{
    Zeichne_Schrift_Festlegen(dc);
    if (dc.target)
        dc.target->beginPage();

    dc.objectScale = 1;
    Zeichne_Rahmen(dc);

    const double S = dc.scale;
    const double W = dc.frameWidth;
    const double H = dc.frameHeight;
    // The type is compared as text: "10" matches, while "10.0" would get neither the mounting note
    // nor a layout.
    const QString type = gDoc->GetData(vantrel::DocItem::Sensortyp);
    dc.objectScale = S;
    drawAt(dc, "Kopf", W, 0);
    drawAt(dc, "Disclaimer", W, 0);
    drawAt(dc, "UnitInfo", W, H);
    if (type == QStringLiteral("10") || type == QStringLiteral("4"))
        drawAt(dc, "NSOWinfo", W, 0);
    else if (type == QStringLiteral("11"))
        drawAt(dc, "NSOWinfoWALN", W, 0);
    dc.objectScale = 0.28 * S;
    drawAt(dc, "Logo", W - 59 * S, 3.5 * S);
    // The layout below receives this same dc, so without the reset it would start at the logo's
    // scale.
    dc.objectScale = S;

    const vantrel::ProgramVersion v = vantrel::programVersion();
    QString line = QStringLiteral("Vantrel V%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
    if (gDoc->warnings && gDoc->warnings->has_warnings())
        line += QStringLiteral("/1");
    Zeichne_Text(dc, Punkt{3, H - 5}, line, 3, 0, QStringLiteral("z"));

    // A type missing from the table draws no views, but the rest of the sheet still appears.
    for (const FamilyLayout &f : kLayouts) {
        if (type == QString::number(f.type)) {
            f.layout(dc);
            break;
        }
    }

    // On a target that overpaints, later drawing can cover the frame, so it is drawn once more as
    // the last step.
    if (dc.target && dc.target->overpaints()) {
        dc.objectScale = 1;
        Zeichne_Rahmen(dc);
    }
}
