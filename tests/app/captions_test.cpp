// Checks the built catalogue's caption table against the controls that the windows translate.
//
// The keys (form, control, index) are taken from the windows themselves: each window that calls
// TranslateForm is built offscreen as the program builds it, and every control that the translation looks
// up, by the translation's own rules (named controls with a caption, tab strips and toolbars by their
// 1-based position), must have a row with a caption in every language. What the code cannot tell is which
// of those captions the program replaces itself, or keeps the same in every language: those are listed in
// kNotTranslated, each with its reason, and must have no row.

#include "drawing/forms/frmpainting.h"
#include "drawing/forms/frmprintersettings.h"
#include "core/formsupport.h"
#include "app/frmcalcchanged.h"
#include "app/frmmain.h"
#include "app/frmoptions.h"
#include "designview/forms/frmwarnings.h"
#include "app/smallwindows.h"
#include "app/startup.h"
#include "core/globals.h"
#include "core/document.h"
#include "core/msgbox.h"
#include "core/settings.h"
#include "designdb/forms/designlistdialog.h"
#include "designdb/forms/frmimportv1.h"
#include "designview/forms/frmproposals.h"
#include "designview/forms/frmview1.h"
#include "platform/fonts.h"
#include "platform/printers.h"
#include "platform/translateform.h"
#include "platform/vbtoolbar.h"
#include "platform/vbwidgets.h"
#include "tests/support/captionfit.h"
#include "tests/support/testsupport.h"
#include "tools/forms/frmgaintool.h"
#include "tools/forms/frmwaelzlagereditor.h"
#include "update/forms/frmdownload.h"

#include <QAbstractButton>
#include <QAction>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QFile>
#include <QLibrary>
#include <QPalette>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QApplication>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const char *const kLanguageColumns[] = {"De", "En", "Fr", "It", "Fi", "Es", "Sv", "Ne"};

struct CaptionKey
{
    QString form;
    QString control;
    int index = -1;
    QString shown = {}; // the caption the window shows (not part of the key)

    std::string text() const
    {
        return QStringLiteral("%1.%2(%3)").arg(form, control).arg(index).toStdString();
    }
    // Names compare without regard to case, as the translation and the catalogue compare them.
    bool operator<(const CaptionKey &o) const
    {
        if (const int c = form.compare(o.form, Qt::CaseInsensitive))
            return c < 0;
        if (const int c = control.compare(o.control, Qt::CaseInsensitive))
            return c < 0;
        return index < o.index;
    }
};

// Captions that the translation would find but the program sets itself (by family, unit system, order
// number, a language text or a value), or that read the same in every language (names). The translation
// must not overwrite them, so they must have no row.
struct NotTranslated
{
    CaptionKey key;
    const char *reason;
};
const NotTranslated kNotTranslated[] = {
    {{"frmView1", "chkSonderausf", 2}, "text 110 or 111 by family"},
    {{"frmView1", "lblDurchmesser", -1}, "text 201 or 202 by family"},
    {{"frmView1", "LblNenn2", -1}, "text 913"},
    {{"frmView1", "lblBestNrVal", -1}, "the order number"},
    {{"frmView1", "CreatingDate", -1}, "the design's date"},
    {{"frmView1", "LblDTALN", -1}, "the sensor name"},
    {{"frmView1", "LblDTALN_Ausgabe", -1}, "the sensor name"},
    {{"frmView1", "lbl_N", 0}, "unit by unit system"},
    {{"frmView1", "lbl_N", 1}, "unit by unit system"},
    {{"frmView1", "lbl_N", 2}, "unit by unit system"},
    {{"frmView1", "lbl_NproMM", 0}, "unit by unit system"},
    {{"frmView1", "lbl_NproMM", 1}, "unit by unit system"},
    {{"frmView1", "lbl_MM", 0}, "unit by unit system"},
    {{"frmView1", "lbl_MM", 1}, "unit by unit system"},
    {{"frmView1", "lbl_KG", 0}, "unit by unit system"},
    {{"frmPainting", "frmPainting", -1}, "the caption passed by the main window"},
    {{"frmPainting", "cmdHelp", -1}, "text 910"},
    {{"frmDownload", "lblVersion", -1}, "the program's version"},
    {{"frmDownload", "lblVersionInet", -1}, "the server's version"},
    {{"frmDownload", "lblProgress", -1}, "the download's progress"},
    {{"frmDBSave", "lblDatabasePath", -1}, "the database path"},
    {{"frmDBLoad", "lblDatabasePath", -1}, "the database path"},
    {{"frmImportV1", "lblDatabaseV1Path", -1}, "the database path"},
    {{"frmImportV1", "lblDatabaseV2Path", -1}, "the database path"},
    {{"frmGainTool", "lbl_N", 0}, "unit by unit system"},
    {{"frmGainTool", "lbl_NorLb", -1}, "unit by unit system"},
    {{"frmGainTool", "lblAnaGain", -1}, "the computed gain"},
    {{"frmWaelzlagerEditor", "lblLebensdauer", -1}, "the computed life"},
    {{"frmWaelzlagerEditor", "lblInfo", -1}, "a language text by result"},
    {{"frmWaelzlagerEditor", "DALNlblLagerName", -1}, "the bearing's name"},
    {{"frmView1", "ctrlKraft", -1}, "a component control: its texts come from the control itself"},
    {{"frmView1", "DynvaneControlOpt1", -1}, "a component control: its texts come from the control itself"},
    {{"frmAbout", "lblTitle", -1}, "the product's name"},
    {{"frmAbout", "lblPublisher", -1}, "the publisher's name and address"},
};

// A caption with nothing to translate: no letter at all (pictures, separators, values such as "0"), or a
// unit symbol, which reads the same in every language and follows the unit system.
bool nothingToTranslate(const QString &caption)
{
    static const QRegularExpression letter(QStringLiteral(R"(\p{L})"));
    static const QRegularExpression unit(
        QStringLiteral(R"(^(N|kN|lb|lbf|V|mV|mm|m|in|kg|1/min|m/min|ft/min|N/mm|lb/in|%)$)"));
    const QString t = caption.trimmed();
    return !letter.match(t).hasMatch() || unit.match(t).hasMatch();
}

struct DbCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
struct StmtFinalizer
{
    void operator()(sqlite3_stmt *stmt) const { sqlite3_finalize(stmt); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

Db openCatalogue()
{
    const QByteArray path = (vantrel::test::binDir() + QStringLiteral("/VantrelData.mdb")).toUtf8();
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(path.constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK)
        ADD_FAILURE() << "cannot open the catalogue " << path.constData() << ": " << sqlite3_errmsg(raw);
    return db;
}

Stmt prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        ADD_FAILURE() << "cannot prepare \"" << sql << "\": " << sqlite3_errmsg(db);
    return Stmt(raw);
}

QString columnText(sqlite3_stmt *stmt, int column)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
    return text ? QString::fromUtf8(text) : QString();
}

// Counts the caption rows of one key, names compared without regard to case.
int rowCount(sqlite3 *db, const CaptionKey &key)
{
    Stmt stmt = prepare(db, "SELECT COUNT(*) FROM Captions WHERE lower(Form) = lower(?1) "
                            "AND lower(Control) = lower(?2) AND \"Index\" = ?3");
    if (!stmt)
        return -1;
    const QByteArray form = key.form.toUtf8(), control = key.control.toUtf8();
    sqlite3_bind_text(stmt.get(), 1, form.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt.get(), 2, control.constData(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(stmt.get(), 3, key.index);
    return sqlite3_step(stmt.get()) == SQLITE_ROW ? sqlite3_column_int(stmt.get(), 0) : -1;
}

std::vector<CaptionKey> catalogueKeys(sqlite3 *db)
{
    std::vector<CaptionKey> keys;
    Stmt stmt = prepare(db, "SELECT Form, Control, \"Index\" FROM Captions");
    while (stmt && sqlite3_step(stmt.get()) == SQLITE_ROW)
        keys.push_back({columnText(stmt.get(), 0), columnText(stmt.get(), 1), sqlite3_column_int(stmt.get(), 2)});
    return keys;
}

bool isNotTranslated(const CaptionKey &key)
{
    for (const NotTranslated &n : kNotTranslated)
        if (!(n.key < key) && !(key < n.key))
            return true;
    return false;
}

// The caption a control shows, as the translation would set it.
QString captionOf(const QObject *control)
{
    if (const auto *menu = qobject_cast<const QMenu *>(control))
        return menu->title();
    if (const auto *action = qobject_cast<const QAction *>(control))
        return action->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *box = qobject_cast<const QGroupBox *>(control))
        return box->title();
    return QString();
}

// The keys the translation of `form` looks up, by the rules of TranslateForm: the window's own name, every
// named control with a caption (by name and array index), the tabs of tab strips and the buttons of
// toolbars by position. Controls of another window inside this one (the design window in the main window's
// client area) belong to that window.
std::set<CaptionKey> keysOfForm(QWidget *form, const std::set<QString> &formNames)
{
    const QString name = form->objectName();
    std::set<CaptionKey> keys{{name, name, -1, form->windowTitle()}};
    for (QObject *control : form->findChildren<QObject *>()) {
        bool inner = false;
        // Component controls (the force controls) translate their own texts.
        for (QObject *p = control->parent(); p && p != form; p = p->parent())
            inner = inner || formNames.count(p->objectName()) || p->objectName() == u"ctrlKraft"
                 || p->objectName() == u"DynvaneControlOpt1";
        if (inner || formNames.count(control->objectName()))
            continue;
        if (HasCaption(control))
            keys.insert({name, control->objectName(), GetControlIndex(control), captionOf(control)});
        if (auto *tabs = qobject_cast<vantrel::platform::VbTabStrip *>(control)) {
            for (int i = 1; i <= tabs->tabCount(); ++i)
                keys.insert({name, tabs->objectName(), i, tabs->tabCaption(i)});
        } else if (auto *bar = qobject_cast<vantrel::platform::VbToolBar *>(control)) {
            for (int i = 1; i <= bar->buttonCount(); ++i)
                keys.insert({name, bar->objectName(), i, bar->buttonAt(i)->toolTip()});
        }
    }
    return keys;
}

// The windows the program translates, built as the program builds them. A window of a subsystem that is
// added later goes here too; FormsWithCaptionRowsAreAllBuilt finds one that is missing.
struct BuiltForms
{
    std::vector<std::unique_ptr<QWidget>> owned;
    std::vector<QWidget *> forms;
};

class Captions : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qputenv("VANTREL_REGISTRY", vantrel::test::makeTempDir().toLocal8Bit());
        vantrel::setProgramFolder(vantrel::test::binDir());
        const QString key = vantrel::kProgramKey;
        gRegistry.SaveSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, key, "Language", 1);
        gRegistry.SaveSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, key, "Unit", 1);
        // The program's fonts, as it sets them at its start: the forms' MS Sans Serif drawn as Liberation Sans.
        vantrel::platform::installFontSubstitutions();
        // VANTREL_CAPTION_FACE draws the forms' font in another face: the windows as a machine without the
        // program's fonts shows them (a second run of the caption checks does so with a wider face).
        if (const QString face = qEnvironmentVariable("VANTREL_CAPTION_FACE"); !face.isEmpty()) {
            QFont::removeSubstitutions(QStringLiteral("MS Sans Serif"));
            QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), face);
        }
        QApplication::setFont(vantrel::platform::formFont());
        // The design window hosts the real force controls, as the installed program does.
        for (const char *file : {"Dynvane.so", "DynvaneOpt.so"}) {
            QLibrary lib(vantrel::test::binDir() + u'/' + QLatin1String(file));
            auto registerServer = reinterpret_cast<std::int32_t (*)()>(lib.resolve("DllRegisterServer"));
            ASSERT_TRUE(registerServer && registerServer() == 0) << file;
        }
        s_printers = new vantrel::platform::ScopedPrinterSystem(vantrel::platform::FakePrinterSystem::none());
        s_messages = new ScopedMessageBoxRecorder;
        ASSERT_TRUE(vantrel::forms::Main(QString()));
    }
    static void TearDownTestSuite()
    {
        s_built.reset();
        vantrel::forms::shutDown();
        delete s_messages;
        delete s_printers;
    }

    static BuiltForms &built()
    {
        if (!s_built) {
            s_built = std::make_unique<BuiltForms>();
            auto own = [](QWidget *w) {
                s_built->owned.emplace_back(w);
                s_built->forms.push_back(w);
            };
            static DesignListDialog::State saveState, loadState;
            s_built->forms.push_back(gMainForm);
            if (auto *view = gMainForm->findChild<frmView1 *>())
                s_built->forms.push_back(view);
            else
                ADD_FAILURE() << "the main window shows no design window";
            own(new frmOptions);
            own(new frmCalcChanged);
            own(new frmAbout);
            own(new frmWarnings);
            own(new frmProposals);
            own(new frmDBSave(saveState));
            own(new frmDBLoad(loadState));
            own(new frmImportV1);
            own(new frmGainTool);
            own(new frmWaelzlagerEditor);
            own(new frmDownload);
            own(new frmPainting);
            own(new frmPrinterSettings);
        }
        return *s_built;
    }

    static std::set<QString> formNames()
    {
        std::set<QString> names;
        for (QWidget *w : built().forms)
            names.insert(w->objectName());
        return names;
    }

    static inline std::unique_ptr<BuiltForms> s_built;
    static inline vantrel::platform::ScopedPrinterSystem *s_printers = nullptr;
    static inline ScopedMessageBoxRecorder *s_messages = nullptr;
};

TEST_F(Captions, EveryControlTheWindowsTranslateHasACaptionInEveryLanguage)
{
    Db db = openCatalogue();
    ASSERT_TRUE(db);
    Stmt stmt = prepare(db.get(), "SELECT De, En, Fr, It, Fi, Es, Sv, Ne FROM Captions WHERE lower(Form) = lower(?1) "
                                  "AND lower(Control) = lower(?2) AND \"Index\" = ?3");
    ASSERT_TRUE(stmt);
    const std::set<QString> names = formNames();
    QStringList missing;
    std::size_t checked = 0;
    for (QWidget *form : built().forms) {
        for (const CaptionKey &key : keysOfForm(form, names)) {
            if (isNotTranslated(key) || nothingToTranslate(key.shown))
                continue;
            ++checked;
            sqlite3_reset(stmt.get());
            const QByteArray f = key.form.toUtf8(), c = key.control.toUtf8();
            sqlite3_bind_text(stmt.get(), 1, f.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt.get(), 2, c.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(stmt.get(), 3, key.index);
            if (sqlite3_step(stmt.get()) != SQLITE_ROW) {
                missing << QString::fromStdString(key.text()) + QStringLiteral(": no row (shows \"%1\")").arg(key.shown);
                continue;
            }
            QStringList empty;
            for (int column = 0; column < 8; ++column)
                if (columnText(stmt.get(), column).trimmed().isEmpty())
                    empty << QLatin1String(kLanguageColumns[column]);
            if (!empty.isEmpty())
                missing << QString::fromStdString(key.text()) + QStringLiteral(": empty in ") + empty.join(' ');
        }
    }
    EXPECT_GT(checked, 200u) << "the windows show almost no captioned controls";
    EXPECT_TRUE(missing.isEmpty()) << "translated controls without a complete caption row in Captions:\n"
                                   << missing.join('\n').toStdString();
}

// A row whose control the window does not have is never shown: a renamed or removed control, or a typing
// error in the catalogue.
TEST_F(Captions, EveryRowOfABuiltWindowNamesOneOfItsControls)
{
    Db db = openCatalogue();
    ASSERT_TRUE(db);
    const std::set<QString> names = formNames();
    std::set<CaptionKey> shown;
    for (QWidget *form : built().forms)
        for (const CaptionKey &key : keysOfForm(form, names))
            shown.insert(key);
    QStringList stale;
    for (const CaptionKey &key : catalogueKeys(db.get()))
        if (names.count(key.form) && !shown.count(key))
            stale << QString::fromStdString(key.text());
    EXPECT_TRUE(stale.isEmpty()) << "caption rows without a control:\n" << stale.join('\n').toStdString();
}

// A window of the sources that has caption rows must be built above, or its rows go unchecked. The
// program's windows are found by their `setObjectName(QStringLiteral("frm..."))`.
TEST_F(Captions, FormsWithCaptionRowsAreAllBuilt)
{
    Db db = openCatalogue();
    ASSERT_TRUE(db);
    std::set<QString> inSources;
    static const QRegularExpression re(QStringLiteral(R"re(setObjectName\(\s*QStringLiteral\(\s*"(frm\w+)"\s*\))re"));
    for (const char *folder : {"core", "designview", "designdb", "tools", "update", "drawing", "forcediagram",
                               "forceinput", "platform"}) {
        QDirIterator it(vantrel::test::sourceDir() + u'/' + QLatin1String(folder), {"*.cpp"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            for (auto m = re.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();)
                inSources.insert(m.next().captured(1));
        }
    }
    // Windows that are not translated: the splash window has no caption rows, the contact window takes its
    // three texts from Texte.
    const std::set<QString> untranslated{"frmSplash", "frmKontakt"};
    const std::set<QString> names = formNames();
    std::set<QString> withRows;
    for (const CaptionKey &key : catalogueKeys(db.get()))
        withRows.insert(key.form);
    for (const QString &form : inSources)
        if (withRows.count(form) && !names.count(form) && !untranslated.count(form))
            ADD_FAILURE() << form.toStdString()
                          << " has caption rows and is in the sources: build it in Captions::built()";
}

TEST_F(Captions, NoKeyOccursTwice)
{
    Db db = openCatalogue();
    ASSERT_TRUE(db);
    // The window looks a caption up by the first matching row, so a second row of a key would never show.
    Stmt stmt = prepare(db.get(), "SELECT Form, Control, \"Index\", COUNT(*) FROM Captions "
                                  "GROUP BY lower(Form), lower(Control), \"Index\" HAVING COUNT(*) > 1");
    ASSERT_TRUE(stmt);
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        ADD_FAILURE() << CaptionKey{columnText(stmt.get(), 0), columnText(stmt.get(), 1),
                                    sqlite3_column_int(stmt.get(), 2)}.text()
                      << " occurs " << sqlite3_column_int(stmt.get(), 3) << " times";
    }
}

TEST_F(Captions, EveryTranslationKeepsTheAcceleratorOfTheGermanCaption)
{
    Db db = openCatalogue();
    ASSERT_TRUE(db);
    Stmt stmt = prepare(db.get(), "SELECT Form, Control, \"Index\", De, En, Fr, It, Fi, Es, Sv, Ne FROM Captions");
    ASSERT_TRUE(stmt);
    while (sqlite3_step(stmt.get()) == SQLITE_ROW) {
        const CaptionKey key{columnText(stmt.get(), 0), columnText(stmt.get(), 1), sqlite3_column_int(stmt.get(), 2)};
        const qsizetype germanMarkers = columnText(stmt.get(), 3).count(QLatin1Char('&'));
        for (int column = 1; column < 8; ++column) {
            const QString caption = columnText(stmt.get(), 3 + column);
            EXPECT_EQ(caption.count(QLatin1Char('&')), germanMarkers)
                << key.text() << " in " << kLanguageColumns[column] << ": \"" << caption.toStdString() << "\"";
        }
    }
}

// Captions that the program sets at run time, or that read the same in every language, must have no row:
// the window translation would overwrite them with a fixed text.
TEST_F(Captions, CaptionsSetAtRunTimeHaveNoRow)
{
    Db db = openCatalogue();
    ASSERT_TRUE(db);
    for (const NotTranslated &n : kNotTranslated)
        EXPECT_EQ(rowCount(db.get(), n.key), 0) << n.key.text() << " (" << n.reason << ")";
}

// Every state of a window that shows other captions: each tab of each tab strip, nested strips (the design
// window's sensor families on its last page) tab by tab inside the tab that shows them. `visit` runs once per
// state with a description such as "tabMain 4 tabSensors 7".
void forEachState(QWidget *form, const std::function<void(const QString &)> &visit,
                  std::set<vantrel::platform::VbTabStrip *> done = {}, const QString &state = QString())
{
    for (auto *strip : form->findChildren<vantrel::platform::VbTabStrip *>()) {
        if (done.count(strip) || !strip->isVisibleTo(form) || strip->tabCount() < 2)
            continue;
        done.insert(strip);
        const int before = strip->selectedTab();
        for (int tab = 1; tab <= strip->tabCount(); ++tab) {
            strip->setSelectedTab(tab);
            forEachState(form, visit, done, state + QStringLiteral("%1 %2 ").arg(strip->objectName()).arg(tab));
        }
        strip->setSelectedTab(before);
        return;
    }
    visit(state.trimmed());
}

// A journal family with forces that several catalogue rows carry, so that the proposals list shows rows.
void fillProposals(frmProposals &proposals)
{
    const std::pair<int, const char *> items[] = {{16, "2"}, {30, "1500"}, {31, "300"}, {32, "100"}, {17, ""}, {22, ""}};
    for (const auto &[id, value] : items)
        gDoc->PutData(id, QString::fromLatin1(value), false);
    proposals.Init(gMainForm->theView());
    EXPECT_TRUE(proposals.Form_Load()) << "the proposals list shows no rows";
}

// The user reads every caption in full: measured with the font each control draws with against the room its
// style leaves, in every language, in every page and tab of every window (the design window with every
// sensor family of its last page).
TEST_F(Captions, EveryCaptionFitsItsControlInEveryLanguage)
{
    const std::int16_t language = gLanguage;
    QStringList cut;
    for (std::int16_t l = 1; l <= 8; ++l) {
        gLanguage = l;
        const QString column = QLatin1String(kLanguageColumns[l - 1]);
        for (QWidget *form : built().forms) {
            if (auto *proposals = qobject_cast<frmProposals *>(form))
                fillProposals(*proposals);
            TranslateForm(form);
            if (form == gMainForm)
                continue; // measured with the design window in it, below
            form->show();
            QWidget *measured = qobject_cast<frmView1 *>(form) ? gMainForm : form;
            if (measured != form)
                measured->show();
            forEachState(form, [&](const QString &state) {
                for (const QString &c : vantrel::test::cutCaptions(measured))
                    cut << QStringLiteral("%1 %2 [%3]: %4").arg(form->objectName(), column, state, c);
                // A look at the windows: VANTREL_SCREENSHOTS names a folder for their pictures.
                if (const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOTS"); !folder.isEmpty())
                    measured->grab().save(QStringLiteral("%1/%2_%3_%4.png")
                                              .arg(folder, form->objectName(), column, QString(state).replace(u' ', u'_')));
            });
            if (measured == form)
                form->hide();
        }
    }
    gLanguage = language;
    for (QWidget *form : built().forms)
        TranslateForm(form);
    cut.removeDuplicates();
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " captions cannot be read in full:\n" << cut.join(u'\n').toStdString();
}

// The force diagram on the design window's last page speaks the program's language: the window's translation
// gives it the language, and its warning button reads as the control's interface lists it for that language
// (Finnish has no text of its own there and keeps the last one). The per-sensor caption is drawn into the
// diagram; the control's own test reads it.
TEST_F(Captions, TheForceDiagramFollowsTheProgramsLanguage)
{
    auto *view = gMainForm->findChild<frmView1 *>();
    ASSERT_TRUE(view);
    QWidget *diagram = view->findChild<QWidget *>(QStringLiteral("DynvaneControlOpt1"));
    ASSERT_TRUE(diagram);
    const std::int16_t language = gLanguage;
    struct Case {
        std::int16_t language;
        const char *warning;
    };
    const Case cases[] = {
        {1, "WARNUNG\nFür Details hier klicken!"},
        {2, "WARNING\nClick here for details!"},
        {3, "AVERTISSEMENT\nPour détails cliquez ici!"},
        {4, "AVVERTIMENTO\nPer dettagli cliccare qui!"},
        {6, "AVISO\nPara detalles cliccar aquí!"},
        {7, "VARNING\nKlicka här för detaljer!"},
        {8, "WARNING\nKlik hier voor details!"},
        {5, "WARNING\nKlik hier voor details!"}, // Finnish after Dutch: the last texts stay
    };
    for (const Case &c : cases) {
        gLanguage = c.language;
        view->TranslateForm();
        auto *warning = diagram->findChild<QAbstractButton *>(QStringLiteral("cmdWarning"));
        ASSERT_TRUE(warning);
        EXPECT_EQ(warning->text().toStdString(), c.warning) << "language " << c.language;
    }
    gLanguage = language;
    view->TranslateForm();
}

// Under a dark desktop palette every box that sets its own base colour sets a text colour that reads on it.
TEST_F(Captions, BoxesWithTheirOwnColourStayReadableOnADarkDesktop)
{
    const QPalette before = QApplication::palette();
    QPalette dark;
    for (auto [role, colour] : std::initializer_list<std::pair<QPalette::ColorRole, QColor>>{
             {QPalette::Window, QColor(0x30, 0x30, 0x30)}, {QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0)},
             {QPalette::Base, QColor(0x20, 0x20, 0x20)}, {QPalette::Text, QColor(0xf0, 0xf0, 0xf0)},
             {QPalette::Button, QColor(0x40, 0x40, 0x40)}, {QPalette::ButtonText, QColor(0xf0, 0xf0, 0xf0)}})
        dark.setColor(role, colour);
    QApplication::setPalette(dark);
    std::size_t checked = 0;
    QStringList unreadable;
    auto check = [&](QWidget *w, const QString &where) {
        const QPalette::ColorGroup group = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
        const QColor base = w->palette().color(group, QPalette::Base);
        if (!w->palette().isBrushSet(group, QPalette::Base) || base == dark.color(group, QPalette::Base))
            return; // the desktop's own base with the desktop's own text
        ++checked;
        const bool list = qobject_cast<QComboBox *>(w) && !static_cast<QComboBox *>(w)->isEditable();
        const QColor text = w->palette().color(group, list ? QPalette::ButtonText : QPalette::Text);
        const double ratio = vantrel::test::contrastRatio(text, base);
        // Disabled boxes hold no input; their text only has to be told from the box.
        if (ratio < (w->isEnabled() ? 4.5 : 2.0))
            unreadable << QStringLiteral("%1 %2: text %3 on %4, contrast %5")
                              .arg(where, w->objectName(), text.name(), base.name()).arg(ratio, 0, 'f', 2);
    };
    // A label with a back colour of its own (the white path fields) likewise.
    auto checkLabel = [&](QWidget *w, const QString &where) {
        const QColor back = w->palette().color(QPalette::Active, QPalette::Window);
        if (!w->palette().isBrushSet(QPalette::Active, QPalette::Window) || back == dark.color(QPalette::Window))
            return;
        ++checked;
        const QColor text = w->palette().color(QPalette::Active, QPalette::WindowText);
        const double ratio = vantrel::test::contrastRatio(text, back);
        if (ratio < 4.5)
            unreadable << QStringLiteral("%1 %2: text %3 on %4, contrast %5")
                              .arg(where, w->objectName(), text.name(), back.name()).arg(ratio, 0, 'f', 2);
    };
    for (QWidget *form : built().forms) {
        form->show();
        forEachState(form, [&](const QString &state) {
            for (QWidget *w : form->findChildren<QWidget *>()) {
                if (!w->isVisibleTo(form))
                    continue;
                if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QTextEdit *>(w)
                    || qobject_cast<QPlainTextEdit *>(w))
                    check(w, form->objectName() + u' ' + state);
                else if (qobject_cast<QLabel *>(w) && w->autoFillBackground())
                    checkLabel(w, form->objectName() + u' ' + state);
            }
        });
        if (form != gMainForm && !qobject_cast<frmView1 *>(form))
            form->hide();
    }
    QApplication::setPalette(before);
    EXPECT_GT(checked, 10u) << "no box with a base colour of its own was found";
    EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(u'\n').toStdString();
}

} // namespace
