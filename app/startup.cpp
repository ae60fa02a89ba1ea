#include "app/startup.h"

#include "core/appinfo.h"
#include "core/catalogue.h"
#include "core/database.h"
#include "core/dbaccess.h"
#include "core/document.h"
#include "core/filehelpers.h"
#include "core/formsupport.h"
#include "app/frmmain.h"
#include "app/frmcalcchanged.h"
#include "app/frmoptions.h"
#include "app/helpfile.h"
#include "app/smallwindows.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/numbers.h"
#include "core/platformservices.h"
#include "core/safefile.h"
#include "core/settings.h"
#include "core/texts.h"
#include "core/translation.h"
#include "designdb/forms/dbwindows.h"
#include "designview/dispids.h"
#include "designview/forms/controlsite.h"
#include "designview/forms/frmview1.h"
#include "drawing/forms/drawingwindows.h"
#include "tools/forms/toolwindows.h"
#include "update/forms/downloadwindow.h"
#include "platform/programstyle.h"
#include "platform/controlhost.h"
#include "platform/fonts.h"
#include "platform/keys.h"
#include "platform/printers.h"
#include "platform/qtmessagebox.h"
#include "platform/translateform.h"

#include <QApplication>
#include <QMdiArea>
#include <QFileInfo>
#include <QScreen>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <utility>

#include <thread>

#include <fontconfig/fontconfig.h>
#include <sys/resource.h>

namespace vantrel::forms {

void registerOwnControls()
{
    // The program brings its two controls with it; a fresh home folder, or a program folder moved or built
    // again, must not leave the force pages without them. A library that cannot be registered leaves its
    // page with the placeholder, which says what to do.
    const QString folder = controlLibraryFolder();
    const std::pair<const char *, const char *> controls[] = {{dispid::kInputProgId, "Dynvane.so"},
                                                              {dispid::kDiagramProgId, "DynvaneOpt.so"}};
    for (const auto &[progId, file] : controls) {
        QString error;
        if (!platform::registerOwnControl(QString::fromLatin1(progId), folder + QString::fromLatin1(file), &error))
            qWarning("Vantrel: the control %s could not be registered: %s", progId, qPrintable(error));
    }
}

void installApplicationWindows()
{
    ApplicationWindows &windows = applicationWindows();
    windows.contact = [] { frmKontakt::showModal(); };
    windows.unsavedChanges = [](QWidget *owner) {
        // A design from a file is saved with the main window's own commands.
        frmCalcChanged::FileSaveCommands fileSave;
        fileSave.save = [] {
            if (gMainForm)
                gMainForm->EnvokeFileSaveOverwrite();
        };
        fileSave.saveAs = [] {
            if (gMainForm)
                gMainForm->EnvokeFileSave();
        };
        frmCalcChanged dialog(owner, std::move(fileSave));
        dialog.exec();
        return dialog.is_cancel;
    };
}

void installCatalogueTexts()
{
    // GetText reads the open catalogue by itself; the captions come from it too. A catalogue whose tables
    // cannot be read leaves the design-time captions in place instead of ending the program.
    platform::setCaptionSource([](const QString &form) {
        std::vector<platform::CaptionRow> rows;
        try {
            for (const CaptionEntry &e : LoadFormCaptions(gDB, form, gLanguage).entries)
                rows.push_back({e.control, e.index, e.text});
        } catch (const vantrel::dao::Error &) {
            rows.clear();
        }
        return rows;
    });
}

namespace {
constexpr int kTextSettingsNotSaved = 1002;
} // namespace

// The first table of the catalogue that the open gDB lacks; empty when it has them all.
static QString missingCatalogueTable()
{
    QStringList tables{QStringLiteral("Texte"), QStringLiteral("Captions")};
    for (std::int16_t type = 1; !SensorTableName(type).isEmpty(); ++type)
        tables << SensorTableName(type);
    try {
        for (const QString &table : tables)
            if (!gDB.database() || !gDB.database()->hasTable(table))
                return table;
    } catch (const vantrel::dao::Error &) {
        return tables.first();
    }
    return QString();
}

void installSettingsFailureMessage()
{
    // One message for one command: the options dialog writes four values, and a folder that refuses the
    // first refuses the others as well.
    CRegistryAccess::setWriteFailureHandler([](const QString &reason) {
        static bool shownThisTurn = false;
        if (shownThisTurn)
            return;
        shownThisTurn = true;
        MsgBox(GetText(kTextSettingsNotSaved) + QLatin1Char('\n') + reason, vbOKOnly | vbExclamation);
        QTimer::singleShot(0, [] { shownThisTurn = false; });
    });
}

static bool gStartCompleted = false;

bool startCompleted() { return gStartCompleted; }

// The printer and paper for drawings: the default printer, with a paper size the drawings know. Without a
// printer the printer settings stay off for the whole run.
static void chooseDrawingPrinter()
{
    gStartCompleted = true;
    if (const std::optional<platform::PrinterDescription> printer = platform::defaultPrinter()) {
        gPrinter = printer->name;
        gPaperSize = std::int16_t(platform::chooseDrawingPaperSize(*printer));
    } else {
        if (gMainForm)
            gMainForm->mnuPrinterSettings->setEnabled(false);
        gPrinter.clear();
        gPaperSize = 0;
    }
}

bool Main(const QString &commandLine)
{
    const auto hive = CRegistryAccess::HKEY_LOCAL_MACHINE;
    gSuppressChanged = false;
    gStartCompleted = false;
    platform::installProgramStyle();
    // What the windows of the start need from disk is read beside them.
    const QString catalogue = programFolder() + QStringLiteral("VantrelData.mdb");
    gDB.PrepareInit(catalogue);
    frmView1::preloadFirstPagePicture();

    auto splash = std::make_unique<frmSplash>();
    splash->show();
    QApplication::processEvents();

    if (!QFileInfo(catalogue).isFile()) {
        MsgBox(catalogue + QStringLiteral(" not found!"), vbOKOnly, QStringLiteral("Database error"));
        return false;
    }
    if (!gDB.Init(catalogue)) {
        MsgBox(QStringLiteral("Cannot open ") + catalogue, vbOKOnly, QStringLiteral("Database error"));
        return false;
    }
    // A database that is not the catalogue would give a "Database error" for every query of the first
    // windows; one message names the file instead. Without the catalogue there are no texts to translate it.
    const QString missing = missingCatalogueTable();
    if (!missing.isEmpty()) {
        gDB.Init(QString());
        MsgBox(QStringLiteral("Cannot use %1: it is not the program's catalogue (the table %2 is missing).")
                   .arg(catalogue, missing),
               vbOKOnly, QStringLiteral("Database error"));
        return false;
    }
    installCatalogueTexts();
    installSettingsFailureMessage();
    registerOwnControls();

    bool firstRun = false;
    gUserName = gRegistry.GetSettingString(hive, kProgramKey, QStringLiteral("User"), QStringLiteral("0"));
    const std::int32_t language = gRegistry.GetSettingLong(hive, kProgramKey, QStringLiteral("Language"), 0);
    // A language the program does not know counts like none: English, and the user chooses again.
    if (language < 1 || language > 8) {
        gLanguage = 2;
        firstRun = true;
    } else {
        gLanguage = std::int16_t(language);
    }
    setHelpFileForLanguage();
    const std::int32_t unit = gRegistry.GetSettingLong(hive, kProgramKey, QStringLiteral("Unit"), 1);
    if (unit != 1 && unit != 2) {
        gUnitSystem = 1;
        firstRun = true;
    } else {
        gUnitSystem = std::int16_t(unit);
    }

    // The design window lives in the main window's client area and follows its size.
    setDesignWindowFactory([](frmMain &main) { return frmView1::create(main.clientArea()->viewport()); });
    // The windows of the other subsystems; the main window enables the commands of those that are present.
    installApplicationWindows();
    installDesignDatabaseWindows();
    installDrawingWindows();
    installDownloadWindow();
    installToolWindows();
    gMainForm = new frmMain;
    gDoc = std::make_unique<CDoc>();
    gMainForm->InitView();

    if (firstRun) {
        frmOptions options;
        options.SelectionObligation();
        options.exec();
    }
    splash.reset();
    // Without a window manager a maximized window keeps its size; give it the screen first.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        gMainForm->setGeometry(screen->availableGeometry());
    gMainForm->showMaximized();
    // Asking the printing system loads its plugin and the libraries behind it (CUPS, TLS, Kerberos, DNS-SD),
    // none of which the first window shows: the printer is chosen a turn after the window's first paint.
    gMainForm->whenFirstPainted([] { QTimer::singleShot(0, gMainForm, chooseDrawingPrinter); });

    QString path = commandLine.trimmed();
    if (path.isEmpty())
        return true;
    path = StripQuotes(path);
    if (!QFileInfo(path).isFile() || path.right(4).toLower() != QLatin1String(".vkq"))
        return true;
    if (!gDoc->LoadFile(path))
        return true;
    gFilePath = path;
    gDoc->PutData(DocItem::Auslegung, FileBaseName(path), false);
    gDoc->PutData(DocItem::StorageKind, QStringLiteral("F"), false);
    gDoc->Reset_UserChangedData();
    return true;
}

void shutDown()
{
    delete gMainForm; // the view and its design window go with it
    gDoc.reset();
    platform::setCaptionSource(nullptr);
    setTextLookup(nullptr);
    CRegistryAccess::setWriteFailureHandler(nullptr);
}

} // namespace vantrel::forms

namespace vantrel {

namespace {
// Test hook, for the test that starts the installed program: with VANTREL_TEST_QUIT_AFTER_MS set to a number
// of milliseconds, the program reports on standard output the open design file and each sited control
// ("control <ProgID> loaded" or "... placeholder"), then closes its main window as the user would. Unset, it
// does nothing. With VANTREL_TEST_QUIT_FROM_FIRST_PAINT=1 as well, the milliseconds count from the main
// window's first paint instead of from the start of the event loop, and the program first prints
// "first paint <monotonic clock ns> <CPU ns used so far>" (the start-up benchmark reads it).
void reportFirstPaint()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const long long cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000000LL
                          + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1000LL;
    std::printf("first paint %lld %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec, cpu);
    std::fflush(stdout);
}

void reportAndClose()
{
    QTextStream out(stdout);
    out << "file " << gFilePath << '\n';
    for (QWidget *w : QApplication::allWidgets()) {
        const QVariant progId = w->property(kControlSiteProgId);
        if (progId.isValid())
            out << "control " << progId.toString() << ' '
                << (w->property(kControlSiteLoaded).toBool() ? "loaded" : "placeholder") << '\n';
    }
    out.flush();
    if (gMainForm)
        gMainForm->close();
}

void armTestQuitHook()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("VANTREL_TEST_QUIT_AFTER_MS", &ok);
    if (!ok || ms < 0)
        return;
    if (qEnvironmentVariableIntValue("VANTREL_TEST_QUIT_FROM_FIRST_PAINT") == 1 && gMainForm)
        gMainForm->whenFirstPainted([ms] {
            reportFirstPaint();
            QTimer::singleShot(ms, reportAndClose);
        });
    else
        QTimer::singleShot(ms, reportAndClose);
}
} // namespace

int runProgram(int argc, char **argv)
{
    // A save over the file-size limit fails with EFBIG and is reported like any other failed write, instead
    // of ending the program with the unsaved design.
    IgnoreFileSizeSignal();
    // Reading the font configuration (its files and the font caches) takes several milliseconds, and the
    // connection to the display leaves the processor idle for longer: the configuration is read beside it.
    // Qt then finds it loaded; fontconfig hands out its configuration thread-safely either way.
    std::thread fontConfiguration([] { FcInit(); });
    QApplication app(argc, argv);
    fontConfiguration.join();
    QApplication::setApplicationName(QStringLiteral("Vantrel"));
    platform::installFontSubstitutions();
    QApplication::setFont(platform::formFont());
    platform::installQtMessageBoxService();
    installPlatformServices();
    // Enter in a numeric box moves on as a Tab would.
    setNextControlAction([] { platform::sendTab(QApplication::activeWindow()); });

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    if (!forms::Main(arguments.join(QLatin1Char(' '))))
        return 1;
    armTestQuitHook();
    const int result = app.exec();
    forms::shutDown();
    return result;
}

} // namespace vantrel
