#pragma once
// What the drawing window tests share: the drawing fixture with the contact window switched off, designs
// of two families, and a hook for the next modal dialog.
#include "tests/drawing/drawingsupport.h"
#include "tests/support/modal.h"

#include "core/formsupport.h"
#include "core/settings.h"
#include "platform/fonts.h"
#include "platform/printers.h"

#include <QApplication>
#include <QTimer>

#include <functional>

namespace vantrel::test {

inline void setContactWindowSetting(std::optional<int> value)
{
    if (value)
        gRegistry.SaveSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, vantrel::kProgramKey,
                                  QStringLiteral("Kontaktfenster"), *value);
    else
        gRegistry.DeleteValue(CRegistryAccess::HKEY_LOCAL_MACHINE, vantrel::kProgramKey,
                                QStringLiteral("Kontaktfenster"));
}

class WindowTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        vantrel::platform::installFontSubstitutions();
        setContactWindowSetting(1);
    }

    // A two-journal sensor (type 2), the only family whose view can be turned.
    void twoJournalDesign()
    {
        design({{1, "Müller & Söhne"}, {3, "Line 4 winder"}, {33, "Roller 7"}, {35, "2024-03-09"},
                {16, "2"}, {17, "DALN16"}, {18, "100"}, {19, "0"}, {21, "0"}, {22, "10"},
                {23, "DALN016.100.10"}, {24, ""}, {4, "1000"}, {10, "90"}, {11, "180"}, {14, "50"},
                {29, "225"}});
    }
    // A single-journal sensor of type 5.
    void tensionDesign()
    {
        design({{1, "Müller & Söhne"}, {3, "Line 4 winder"}, {33, "Roller 7"}, {35, "2024-03-09"},
                {16, "5"}, {17, "TALN100"}, {18, "500"}, {19, "0"}, {21, "315"}, {23, "TALN100.500"},
                {24, ""}, {4, "1000"}, {10, "90"}, {11, "180"}, {14, "50"}, {29, "225"}});
    }
};

inline vantrel::platform::PrinterDescription printer(const char *name, int paper, QList<int> papers)
{
    return {QString::fromUtf8(name), paper, std::move(papers)};
}

} // namespace vantrel::test
