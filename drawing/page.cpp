#include "drawing/page.h"

#include "core/appinfo.h"
#include "core/document.h"
#include "drawing/drawingstate.h"
#include "drawing/layouts.h"
#include "drawing/primitives.h"
#include "drawing/surface.h"
#include "drawing/symbols.h"

namespace {

void drawAt(const char *name, double x, double y)
{
    gOrigin = Punkt{x, y};
    Zeichne_Objekt(QString::fromLatin1(name), 0, 0);
}

using Layout = void (*)();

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

void Zeichne_Blatt()
{
    Zeichne_Schrift_Festlegen();
    if (gOutputTarget != targetDxf && gSurface) {
        gSurface->FillTransparent = true;
        gSurface->DrawStyle = vantrel::drawing::styleInvisible;
    }

    gObjectScale = 1;
    gDxfHandle = 512;
    Zeichne_Rahmen();

    const double S = gScale;
    const double W = gFrameWidth;
    const double H = gFrameHeight;
    const QString type = gDoc->GetData(vantrel::DocItem::Sensortyp);
    gObjectScale = S;
    drawAt("Kopf", W, 0);
    drawAt("Disclaimer", W, 0);
    drawAt("UnitInfo", W, H);
    if (type == QStringLiteral("10") || type == QStringLiteral("4"))
        drawAt("NSOWinfo", W, 0);
    else if (type == QStringLiteral("11"))
        drawAt("NSOWinfoWALN", W, 0);
    gObjectScale = 0.28 * S;
    drawAt("Logo", W - 59 * S, 3.5 * S);
    gObjectScale = S;

    const vantrel::ProgramVersion v = vantrel::programVersion();
    QString line = QStringLiteral("Vantrel V%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
    if (gDoc->warnings && gDoc->warnings->has_warnings())
        line += QStringLiteral("/1");
    Zeichne_Text(Punkt{3, H - 5}, line, 3, 0, QStringLiteral("z"));

    for (const FamilyLayout &f : kLayouts) {
        if (type == QString::number(f.type)) {
            f.layout();
            break;
        }
    }

    if (gOutputTarget != targetDxf) {
        gObjectScale = 1;
        Zeichne_Rahmen();
    }
}
