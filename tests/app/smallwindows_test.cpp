// The about box, the contact window and the warnings window as the main window shows them, offscreen, on the
// built catalogue. Expected texts are read from the catalogue file with SQLite, not through the program.
#include "core/document.h"
#include "core/formsupport.h"
#include "app/frmmain.h"
#include "designview/forms/frmwarnings.h"
#include "app/smallwindows.h"
#include "app/startup.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/settings.h"
#include "platform/printers.h"
#include "platform/shell.h"
#include "platform/vbtoolbar.h"
#include "tests/support/modal.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

using namespace vantrel;

namespace {

using vantrel::test::whenModal;

// Text `id` of the built catalogue in the column `language` (De, En, ...).
QString catalogueText(int id, const char *language)
{
    const QByteArray path = (test::binDir() + QStringLiteral("/VantrelData.mdb")).toUtf8();
    sqlite3 *db = nullptr;
    QString text;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        const QByteArray sql = QByteArray("SELECT ") + language + " FROM Texte WHERE ID = ?1";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK) {
            sqlite3_bind_int(stmt, 1, id);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    EXPECT_FALSE(text.isEmpty()) << "text " << id << " " << language;
    return text;
}

class SmallWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("VANTREL_REGISTRY", test::makeTempDir().toLocal8Bit());
        vantrel::setProgramFolder(test::binDir());
    }
    void TearDown() override { forms::shutDown(); }
    void start(int language)
    {
        gRegistry.SaveSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, vantrel::kProgramKey, "Language", language);
        gRegistry.SaveSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, vantrel::kProgramKey, "Unit", 1);
        gRegistry.SaveSettingString(CRegistryAccess::HKEY_LOCAL_MACHINE, vantrel::kProgramKey, "WebSiteUrl",
                                    "https://www.vkq.example/vantrel/");
        ASSERT_TRUE(forms::Main(QString()));
    }
    platform::ScopedPrinterSystem printers{platform::FakePrinterSystem::none()};
    ScopedMessageBoxRecorder messages;
    platform::ScopedDesktopRecorder desktop;
};

} // namespace

// Version 2.1.5 shows its minor version with two digits: "2.01 (Revision 5)".
TEST_F(SmallWindows, AboutBoxFromTheMenuInTwoLanguages)
{
    struct Case {
        int language;
        const char *title, *version, *ok, *description;
    };
    const Case cases[] = {
        {2, "About", "Version: 2.01 (Revision 5)", "OK", "Layout of web-tension measuring points with force sensors."},
        {1, "Info", "Version: 2.01 (Revision 5)", "OK", "Auslegung von Materialzug-Messstellen mit Kraftaufnehmern."},
    };
    for (const Case &c : cases) {
        start(c.language);
        bool shown = false;
        whenModal<frmAbout>([&](frmAbout *box) {
            shown = true;
            EXPECT_EQ(box->windowTitle(), c.title);
            EXPECT_EQ(box->lblVersion->text(), c.version);
            EXPECT_EQ(box->cmdOK->text(), c.ok);
            auto *description = box->findChild<QLabel *>("lblDescription");
            ASSERT_TRUE(description);
            EXPECT_EQ(description->text(), c.description);
            // Centred on its owner, the main window (within the rounding of the frame).
            EXPECT_LE((box->frameGeometry().center() - gMainForm->frameGeometry().center()).manhattanLength(), 10);
            EXPECT_TRUE(box->cmdOK->isDefault());
            box->cmdOK->click();
        });
        gMainForm->mnuHelpAbout->trigger();
        EXPECT_TRUE(shown) << c.language;
        EXPECT_FALSE(QApplication::activeModalWidget()) << "OK closes the box";
        forms::shutDown();
    }
}

TEST_F(SmallWindows, AboutBoxClosesWithEscape)
{
    start(2);
    whenModal<frmAbout>([](frmAbout *box) { QTest::keyClick(box, Qt::Key_Escape); });
    gMainForm->mnuHelpAbout->trigger();
    EXPECT_FALSE(QApplication::activeModalWidget());
}

// The three texts come from Texte; the buttons keep their captions; the web button hands the configured
// address to the desktop and hides the window in one click; a second showing keeps the first texts.
TEST_F(SmallWindows, ContactWindowTextsAndWebButton)
{
    start(2);
    bool shown = false;
    whenModal<frmKontakt>([&](frmKontakt *w) {
        shown = true;
        EXPECT_EQ(w->windowTitle(), catalogueText(907, "En"));
        EXPECT_EQ(w->lblkontakt->text(), catalogueText(906, "En"));
        EXPECT_EQ(w->lblZeichnungen->text(), catalogueText(909, "En"));
        EXPECT_EQ(w->Command1->text(), "VKQ Online");
        EXPECT_EQ(w->btnok->text(), "OK");
        w->Command1->click();
    });
    frmKontakt::showModal();
    ASSERT_TRUE(shown);
    ASSERT_EQ(desktop->opened.size(), 1u);
    EXPECT_EQ(desktop->opened.front(), QUrl("https://www.vkq.example/vantrel/"));
    ASSERT_TRUE(frmKontakt::loaded());
    EXPECT_FALSE(frmKontakt::loaded()->isVisible());

    // After a change of language the loaded window still shows the texts of its first showing.
    gLanguage = 1;
    whenModal<frmKontakt>([](frmKontakt *w) {
        EXPECT_EQ(w->lblkontakt->text(), catalogueText(906, "En"));
        w->btnok->click();
    });
    frmKontakt::showModal();
    EXPECT_EQ(desktop->opened.size(), 1u) << "OK opens nothing";
    EXPECT_FALSE(frmKontakt::loaded()->isVisible());
}

// The same through the main window's web-site command: the address of the setting, nothing else.
TEST_F(SmallWindows, WebSiteCommandOpensTheConfiguredAddress)
{
    start(2);
    gMainForm->mnuViewWebBrowser->trigger();
    ASSERT_EQ(desktop->opened.size(), 1u);
    EXPECT_EQ(desktop->opened.front(), QUrl("https://www.vkq.example/vantrel/"));
    EXPECT_TRUE(desktop->started.empty());
}

// The window lists the design's warnings: "- " and the text, a blank line after each, in warning order; the
// toolbar button follows whether there are any.
TEST_F(SmallWindows, WarningsWindowListsTheDocumentsWarnings)
{
    start(2);
    auto *bar = gMainForm->tbToolBar;
    EXPECT_FALSE(bar->isButtonEnabled("Warnung")) << "a new design has no warnings";
    whenModal<frmWarnings>([](frmWarnings *w) {
        EXPECT_EQ(w->txtWarnings->toPlainText(), "");
        w->cmdClose->click();
    });
    gMainForm->ShowWarnings();

    gDoc->warnings->SetWarning(5);
    gDoc->warnings->SetWarning(2);
    gDoc->warnings->SetWarning(16);
    EXPECT_TRUE(bar->isButtonEnabled("Warnung"));
    const QString expected = "- " + catalogueText(602, "En") + "\n\n- " + catalogueText(605, "En") + "\n\n- "
                             + catalogueText(616, "En") + "\n\n";
    bool shown = false;
    whenModal<frmWarnings>([&](frmWarnings *w) {
        shown = true;
        EXPECT_EQ(w->windowTitle(), "Warnings");
        EXPECT_EQ(w->cmdClose->text(), "Close");
        EXPECT_EQ(w->txtWarnings->toPlainText(), expected);
        EXPECT_FALSE(w->txtWarnings->isEnabled()) << "the list only shows";
        w->cmdClose->click();
    });
    // The toolbar button opens it as the menu does.
    bar->button("Warnung")->trigger();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(QApplication::activeModalWidget());

    gDoc->warnings->SetResetMultipleWarnings(0, -1);
    EXPECT_FALSE(bar->isButtonEnabled("Warnung"));
}

// The toolbar's database buttons open the design database dialogs, as the File menu's entries do; the key of
// the Open button carries an umlaut.
TEST_F(SmallWindows, ToolbarButtonsReachTheirCommands)
{
    start(2);
    auto &sub = forms::subsystemWindows();
    const auto saved = sub;
    QStringList ran;
    sub.dbLoad = [&] { ran << "dbLoad"; };
    sub.dbSave = [&] { ran << "dbSave"; };
    sub.bearingTool = [&] { ran << "bearingTool"; };
    const std::pair<const char *, const char *> cases[] = {
        {"Öffnen", "dbLoad"}, {"Speichern", "dbSave"}, {"Waelzlager", "bearingTool"}};
    for (const auto &[key, command] : cases) {
        ran.clear();
        QAction *button = gMainForm->tbToolBar->button(QString::fromUtf8(key));
        ASSERT_TRUE(button) << key;
        ASSERT_TRUE(button->isEnabled()) << key;
        button->trigger();
        EXPECT_EQ(ran, QStringList{command}) << key;
    }
    sub = saved;
}
