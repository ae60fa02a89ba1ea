// The options dialog and the first start as a user meets them, offscreen on the built catalogue: which
// button shows the settings, what OK writes and what Cancel puts back, and when a start counts as the first.
#include "core/document.h"
#include "core/formsupport.h"
#include "app/frmmain.h"
#include "app/frmoptions.h"
#include "app/startup.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/settings.h"
#include "platform/filedialog.h"
#include "platform/printers.h"
#include "tests/support/modal.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vantrel;

namespace {

const QString kKey = QStringLiteral("Software\\VKQ AG\\Vantrel\\2.0\\");
constexpr auto kHive = CRegistryAccess::HKEY_LOCAL_MACHINE;

using vantrel::test::whenModal;

long setting(const char *name, long fallback = -1)
{
    return gRegistry.GetSettingLong(kHive, kKey, QString::fromLatin1(name), fallback);
}

class Options : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("VANTREL_REGISTRY", test::makeTempDir().toLocal8Bit());
        vantrel::setProgramFolder(test::binDir());
    }
    void TearDown() override { forms::shutDown(); }
    void store(const char *name, long value) { gRegistry.SaveSettingLong(kHive, kKey, QString::fromLatin1(name), value); }
    // Starts the program; true when the options dialog was forced before the main window.
    bool startAndSeeWhetherOptionsAreForced()
    {
        auto seen = std::make_shared<bool>(false);
        whenModal<frmOptions>([seen](frmOptions *o) {
            *seen = true;
            o->cmdOK->click();
        });
        EXPECT_TRUE(forms::Main(QString()));
        const bool forced = *seen;
        if (!forced) {
            // Nobody took the watcher; a later dialog must not be answered by it.
            frmOptions flush;
            flush.exec();
        }
        return forced;
    }
    platform::ScopedPrinterSystem printers{platform::FakePrinterSystem::none()};
    ScopedMessageBoxRecorder messages;
    platform::ScopedFileDialogAnswerer files;
};

} // namespace

TEST_F(Options, WhichStoredSettingsMakeAFirstStart)
{
    struct Case {
        long language, unit; // -1: not stored
        bool forced;
        int unitSystem;
    } cases[] = {
        {-1, -1, true, 1}, {3, 0, true, 1}, {3, -1, false, 1}, {3, 2, false, 2}, {0, 1, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "Language " << c.language << ", Unit " << c.unit);
        qputenv("VANTREL_REGISTRY", test::makeTempDir().toLocal8Bit());
        if (c.language >= 0)
            store("Language", c.language);
        if (c.unit >= 0)
            store("Unit", c.unit);
        EXPECT_EQ(startAndSeeWhetherOptionsAreForced(), c.forced);
        EXPECT_EQ(gUnitSystem, c.unitSystem);
        forms::shutDown();
    }
}

TEST_F(Options, SettingsShownAndTheUnitAndLanguageButtonsAgree)
{
    store("Language", 1);
    store("Unit", 2);
    ASSERT_TRUE(forms::Main(QString()));
    frmOptions o(gMainForm);
    EXPECT_TRUE(o.optLanguage[0]->value()) << "Deutsch";
    EXPECT_TRUE(o.optUnit[1]->value()) << "US units";
    EXPECT_EQ(o.windowTitle(), "Optionen");
    // English (SI units) moves the unit button to SI and the dialog to English at once.
    o.optLanguage[3]->click();
    EXPECT_TRUE(o.optUnit[0]->value());
    EXPECT_EQ(gUnitSystem, 1);
    EXPECT_EQ(gLanguage, 2);
    EXPECT_EQ(o.windowTitle(), "Options");
    o.tbsOptions->setSelectedTab(2);
    // US units while English (SI units) is selected moves to English (US units); with French the language stays.
    o.optUnit[1]->click();
    EXPECT_TRUE(o.optLanguage[4]->value());
    o.tbsOptions->setSelectedTab(1);
    o.optLanguage[1]->click();
    o.tbsOptions->setSelectedTab(2);
    o.optUnit[0]->click();
    EXPECT_TRUE(o.optLanguage[1]->value());
    EXPECT_EQ(gLanguage, 3);
    EXPECT_EQ(gUnitSystem, 1);
    // Finnish cannot be chosen; the expert tool starts without a choice.
    EXPECT_FALSE(o.optLanguage[5]->isEnabled());
    EXPECT_FALSE(o.optExpert1->value());
    EXPECT_FALSE(o.optExpert2->value());
    // Cancel puts language and units back and writes nothing; the main window keeps its language.
    o.cmdCancel->click();
    EXPECT_EQ(gLanguage, 1);
    EXPECT_EQ(gUnitSystem, 2);
    EXPECT_EQ(setting("Language"), 1);
    EXPECT_EQ(setting("Unit"), 2);
    EXPECT_EQ(gMainForm->mnuFile->title(), "&Datei");
}

TEST_F(Options, ContactWindowChoiceAndUserName)
{
    store("Language", 2);
    store("Unit", 1);
    ASSERT_TRUE(forms::Main(QString()));
    // A missing setting shows "enabled", and OK writes 0.
    {
        ASSERT_FALSE(gDoc->UserChangedData());
        frmOptions o(gMainForm);
        EXPECT_TRUE(o.optKontakt1->value());
        EXPECT_FALSE(o.OptKontakt2->value());
        o.cmdCancel->click();
        EXPECT_TRUE(gDoc->UserChangedData()) << "showing the contact choice stores item 39";
        EXPECT_EQ(setting("Kontaktfenster"), -1) << "Cancel writes nothing";
    }
    {
        frmOptions o(gMainForm);
        o.cmdOK->click();
        EXPECT_EQ(setting("Kontaktfenster"), 0);
    }
    // Stored as 1: "disabled" is shown and OK keeps it.
    store("Kontaktfenster", 1);
    {
        frmOptions o(gMainForm);
        EXPECT_TRUE(o.OptKontakt2->value());
        o.cmdOK->click();
        EXPECT_EQ(setting("Kontaktfenster"), 1);
    }
    // The user name: at most 8 characters typed; a longer stored one is shown whole and written back.
    gUserName = QStringLiteral("Alexandra Muster");
    {
        frmOptions o(gMainForm);
        EXPECT_EQ(o.txtUser->text(), "Alexandra Muster");
        o.cmdOK->click();
    }
    EXPECT_EQ(gRegistry.GetSettingString(kHive, kKey, "User", "?"), "Alexandra Muster");
    {
        frmOptions o(gMainForm);
        o.tbsOptions->setSelectedTab(3);
        o.txtUser->clear();
        QTest::keyClicks(o.txtUser, "Bernhard Meier");
        EXPECT_EQ(o.txtUser->text(), "Bernhard");
        o.cmdOK->click();
    }
    EXPECT_EQ(gUserName, "Bernhard");
    EXPECT_EQ(gRegistry.GetSettingString(kHive, kKey, "user", "?"), "Bernhard");
    // Expert tool: item 38.
    {
        frmOptions o(gMainForm);
        o.tbsOptions->setSelectedTab(4);
        o.optExpert1->click();
        EXPECT_EQ(gDoc->GetData(38), "ja");
        o.optExpert2->click();
        EXPECT_EQ(gDoc->GetData(38), "nein");
        o.cmdCancel->click();
    }
    EXPECT_EQ(gDoc->GetData(38), "nein") << "items stay after Cancel";
}
