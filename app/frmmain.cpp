#include "app/frmmain.h"

#include "core/document.h"
#include "core/filehelpers.h"
#include "core/formsupport.h"
#include "app/smallwindows.h"
#include "app/frmcalcchanged.h"
#include "app/frmoptions.h"
#include "designview/forms/frmwarnings.h"
#include "app/placeholderview.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/texts.h"
#include "platform/help.h"
#include "platform/logo.h"
#include "platform/paintbuffer.h"
#include "platform/printers.h"
#include "platform/shell.h"
#include "platform/translateform.h"
#include "platform/twips.h"
#include "platform/vbwidgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

using vantrel::platform::setControlName;

frmMain *gMainForm = nullptr;

namespace {
DesignWindowFactory &designWindowFactory()
{
    static DesignWindowFactory factory;
    return factory;
}

const QString kFileFilter = QStringLiteral("Vantrel Files (*.vkq)|*.vkq");

// Runs a command; a failure inside it ends the command without a message.
template <class F> void guarded(F &&f)
{
    try {
        f();
    } catch (...) {
    }
}

QIcon drawnIcon(const std::function<void(QPainter &)> &draw)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return QIcon(pm);
}
} // namespace

void setDesignWindowFactory(DesignWindowFactory factory) { designWindowFactory() = std::move(factory); }

frmMain::frmMain()
{
    // The subsystems see the main window through gMainForm, as before, by way of its small interface.
    vantrel::platform::setMainWindowLookup([]() -> vantrel::platform::IMainWindow * { return gMainForm; });
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Vantrel"));
    setWindowIcon(QIcon(vantrel::platform::vantrelLogo().copy(0, 0, 55, 55)));
    m_client = new QMdiArea(this);
    m_client->setBackground(palette().dark());
    setCentralWidget(m_client);
    // The design window follows the client area, which Qt sizes after the main window's own resize.
    m_client->viewport()->installEventFilter(this);
    // Watches for the first paint (whenFirstPainted). A window covered by its children gets no paint of its
    // own, so the paints of all its widgets are looked at, until the first one.
    QApplication::instance()->installEventFilter(this);
    buildMenus();
    buildToolBar();
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::ApplicationShortcut);
    connect(f1, &QShortcut::activated, this, [] { vantrel::platform::showHelp(); });

    // The drawing commands come on with a complete order number.
    DisableDrawingCommands();
    vantrel::setViewHost(this);
    m_previousWarningButton = setWarningButton(this);

    // Load.
    TranslateForm(this);
    picLogo->setFixedWidth(vantrel::platform::twipsToPixels(this, 2760));
}

frmMain::~frmMain()
{
    if (m_view)
        m_view->PrepareDestroy();
    m_ownedView.reset();
    m_view = nullptr;
    if (vantrel::viewHost() == this)
        vantrel::setViewHost(nullptr);
    if (warningButton() == this)
        setWarningButton(m_previousWarningButton);
    if (gMainForm == this)
        gMainForm = nullptr;
}

void frmMain::buildMenus()
{
    auto action = [this](QMenu *menu, const char *name, const QString &caption, void (frmMain::*command)()) {
        QAction *a = menu->addAction(caption);
        setControlName(a, QString::fromLatin1(name));
        if (command)
            connect(a, &QAction::triggered, this, [this, command] { guarded([&] { (this->*command)(); }); });
        return a;
    };
    auto submenu = [this](QMenu *parent, const char *name, const QString &caption) {
        QMenu *m = parent ? parent->addMenu(caption) : menuBar()->addMenu(caption);
        setControlName(m, QString::fromLatin1(name));
        return m;
    };
    auto &sub = vantrel::forms::subsystemWindows();
    auto service = [this](QMenu *menu, const char *name, const QString &caption, const std::function<void()> &run) {
        QAction *a = menu->addAction(caption);
        setControlName(a, QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [run] { guarded([&] { if (run) run(); }); });
        a->setEnabled(bool(run));
        return a;
    };

    mnuFile = submenu(nullptr, "mnuFile", QStringLiteral("&Datei"));
    mnuFileNew = action(mnuFile, "mnuFileNew", QStringLiteral("&Neu"), &frmMain::FileNew);
    mnuFileNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen = action(mnuFile, "mnuFileOpen", QStringLiteral("Ö&ffnen..."), &frmMain::FileOpen);
    mnuFileSaveOverwrite =
        action(mnuFile, "mnuFileSaveOverwrite", QStringLiteral("&Speichern"), &frmMain::EnvokeFileSaveOverwrite);
    mnuFileSave = action(mnuFile, "mnuFileSave", QStringLiteral("Speichern &unter..."), &frmMain::EnvokeFileSave);
    mnuFile->addSeparator();
    mnuDBSave = service(mnuFile, "mnuDBSave", QStringLiteral("In der Datenbank speichern..."), sub.dbSave);
    mnuDBLoad = service(mnuFile, "mnuDBLoad", QStringLiteral("Von der Datenbank laden..."), sub.dbLoad);
    mnuFile->addSeparator();
    mnuExport = submenu(mnuFile, "mnuExport", QStringLiteral("Export"));
    for (int variant : {0, 14, 15}) {
        const QString name = QStringLiteral("mnuDXF%1").arg(variant);
        const QString caption = variant == 0    ? QStringLiteral("DXF")
                                : variant == 14 ? QStringLiteral("DXF (AutoCAD 97)")
                                                : QStringLiteral("DXF (AutoCAD 2000)");
        QAction *a = service(mnuExport, name.toLatin1().constData(), caption, [variant] {
            if (auto &run = vantrel::forms::subsystemWindows().exportDrawing)
                run(variant);
        });
        (variant == 0 ? mnuDXF0 : variant == 14 ? mnuDXF14 : mnuDXF15) = a;
    }
    mnuFile->addSeparator();
    mnuFilePrintPreview = action(mnuFile, "mnuFilePrintPreview", QStringLiteral("Zeichnung &anzeigen"),
                                 &frmMain::ShowDrawing);
    mnuFilePrint = service(mnuFile, "mnuFilePrint", QStringLiteral("Zeichnung drucken"), sub.printDrawing);
    mnuPrinterSettings =
        service(mnuFile, "mnuPrinterSettings", QStringLiteral("Druckereinstellungen..."), sub.printerSettings);
    mnuFile->addSeparator();
    mnuFileExit = mnuFile->addAction(QStringLiteral("&Beenden"));
    setControlName(mnuFileExit, QStringLiteral("mnuFileExit"));
    connect(mnuFileExit, &QAction::triggered, this, &QWidget::close);

    mnuTools = submenu(nullptr, "mnuTools", QStringLiteral("&Tools"));
    mnuLagertool = service(mnuTools, "mnuLagertool", QStringLiteral("&Wälzlagertool"), [this] {
        if (m_view)
            m_view->UpdateDoc();
        vantrel::forms::subsystemWindows().bearingTool();
    });
    mnuLagertool->setEnabled(bool(sub.bearingTool));
    mnuGain = service(mnuTools, "mnuGain", QStringLiteral("&Gain berechnen..."), sub.gainTool);
    mnuTools->addSeparator();
    mnuImportV1 = service(mnuTools, "mnuImportV1", QStringLiteral("Datenbank von Vantrel V1 &importieren"), sub.importV1);
    mnuTools->addSeparator();
    mnuChangeUnits = action(mnuTools, "mnuChangeUnits", QStringLiteral("&Einheiten wechseln"), &frmMain::ChangeUnits);
    mnuViewOptions = action(mnuTools, "mnuViewOptions", QStringLiteral("&Optionen..."), &frmMain::ShowOptions);
    mnuTools->addSeparator();
    mnuGetUpdate = action(mnuTools, "mnuGetUpdate", QStringLiteral("Updates downloaden..."), &frmMain::GetUpdate);
    mnuGetUpdate->setEnabled(bool(sub.download));

    mnuInfo = submenu(nullptr, "mnuInfo", QStringLiteral("&?"));
    mnuHelp = action(mnuInfo, "mnuHelp", QStringLiteral("&Hilfe"), &frmMain::ShowHelp);
    mnuWarning = action(mnuInfo, "mnuWarning", QStringLiteral("&Warnungen"), &frmMain::ShowWarnings);
    mnuInfo->addSeparator();
    mnuViewWebBrowser =
        action(mnuInfo, "mnuViewWebBrowser", QStringLiteral("&VKQ im Internet"), &frmMain::OpenWebSite);
    mnuHelpAbout = action(mnuInfo, "mnuHelpAbout", QStringLiteral("&Info"), &frmMain::ShowAbout);
}

void frmMain::buildToolBar()
{
    tbToolBar = new vantrel::platform::VbToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setIconSize(QSize(24, 24));
    tbToolBar->setMinimumHeight(vantrel::platform::twipsToPixels(this, 630));
    // The toolbar's pictures are drawn here: the style's stock icons come from the desktop's icon theme,
    // whose lookup (theme files, icon plugins, PNG decoding) took longer than the rest of the main window.
    const QColor outline(40, 40, 40);
    const QIcon newFile = drawnIcon([&](QPainter &p) {
        QPainterPath page;
        page.moveTo(7, 3);
        page.lineTo(19, 3);
        page.lineTo(26, 10);
        page.lineTo(26, 29);
        page.lineTo(7, 29);
        page.closeSubpath();
        p.setPen(QPen(outline, 1.5));
        p.setBrush(Qt::white);
        p.drawPath(page);
        p.setBrush(QColor(220, 220, 220));
        p.drawPolygon(QPolygonF({QPointF(19, 3), QPointF(19, 10), QPointF(26, 10)}));
    });
    const QIcon open = drawnIcon([&](QPainter &p) {
        p.setPen(QPen(QColor(120, 90, 20), 1.5));
        p.setBrush(QColor(230, 180, 60));
        p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(11, 8), QPointF(14, 11), QPointF(27, 11), QPointF(27, 26),
                                 QPointF(3, 26)}));
        p.setBrush(QColor(250, 210, 100));
        p.drawPolygon(QPolygonF({QPointF(7, 15), QPointF(30, 15), QPointF(27, 26), QPointF(3, 26)}));
    });
    const QIcon save = drawnIcon([&](QPainter &p) {
        p.setPen(QPen(QColor(20, 40, 90), 1.5));
        p.setBrush(QColor(50, 90, 170));
        p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 4, 14, 9));
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(8, 18, 16, 10));
    });
    const QIcon print = drawnIcon([&](QPainter &p) {
        p.setPen(QPen(outline, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 3, 14, 10));
        p.setBrush(QColor(150, 150, 150));
        p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 19, 14, 10));
    });
    const QIcon help = drawnIcon([&](QPainter &p) {
        p.setPen(QPen(QColor(20, 60, 140), 1.5));
        p.setBrush(QColor(60, 110, 200));
        p.drawEllipse(QPointF(16, 16), 13, 13);
        QPainterPath mark;
        mark.moveTo(11.5, 12.5);
        mark.cubicTo(11.5, 6.5, 20.5, 6.5, 20.5, 12.5);
        mark.cubicTo(20.5, 16, 16, 16, 16, 20);
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(mark);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(16, 24.5), 2, 2);
    });
    const QIcon warning = drawnIcon([&](QPainter &p) {
        p.setPen(QPen(QColor(150, 100, 0), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(250, 200, 40));
        p.drawPolygon(QPolygonF({QPointF(16, 3), QPointF(30, 28), QPointF(2, 28)}));
        p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 11), QPointF(16, 19));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(16, 24), 1.8, 1.8);
    });
    const QIcon drawing = drawnIcon([](QPainter &p) {
        p.setPen(QPen(Qt::black, 2));
        p.drawRect(5, 8, 22, 16);
        p.drawLine(5, 16, 27, 16);
        p.drawEllipse(QPoint(16, 16), 5, 5);
    });
    const QIcon bearing = drawnIcon([](QPainter &p) {
        p.setPen(QPen(Qt::darkGray, 3));
        p.drawEllipse(QPoint(16, 16), 12, 12);
        p.drawEllipse(QPoint(16, 16), 5, 5);
        p.setBrush(Qt::gray);
        for (int i = 0; i < 6; ++i)
            p.drawEllipse(QPointF(16 + 8.5 * std::cos(i * 1.0472), 16 + 8.5 * std::sin(i * 1.0472)), 2, 2);
    });
    const QIcon gain = drawnIcon([](QPainter &p) {
        p.setPen(QPen(QColor(0, 0x60, 0), 3));
        p.drawLine(4, 26, 28, 6);
        p.drawLine(4, 28, 28, 28);
        p.drawLine(4, 28, 4, 4);
    });
    tbToolBar->addButton(QStringLiteral("Neu"), QStringLiteral("Neue Auslegung"), newFile);
    tbToolBar->addButton(QStringLiteral("Öffnen"), QStringLiteral("Datei öffnen"), open);
    tbToolBar->addButton(QStringLiteral("Speichern"), QStringLiteral("Auslegung speichern"), save);
    tbToolBar->addSeparatorButton();
    tbToolBar->addButton(QStringLiteral("Drucken"), QStringLiteral("Drucken"), print);
    tbToolBar->addButton(QStringLiteral("Zeichnen"), QStringLiteral("Zeichnen"), drawing);
    tbToolBar->addSeparatorButton();
    tbToolBar->addButton(QStringLiteral("Waelzlager"), QStringLiteral("Wälzlagertool"), bearing);
    tbToolBar->addButton(QStringLiteral("Gain"), QString(), gain);
    for (int i = 0; i < 5; ++i)
        tbToolBar->addSeparatorButton();
    tbToolBar->addButton(QStringLiteral("Hilfe"), QStringLiteral("Hilfe"), help);
    tbToolBar->addButton(QStringLiteral("Warnung"), QStringLiteral("Warnungen"), warning);
    tbToolBar->onButtonClick([this](const QString &key) { guarded([&] { toolbarClick(key); }); });
    auto &sub = vantrel::forms::subsystemWindows();
    tbToolBar->setButtonEnabled(QStringLiteral("Öffnen"), bool(sub.dbLoad));
    tbToolBar->setButtonEnabled(QStringLiteral("Speichern"), bool(sub.dbSave));
    tbToolBar->setButtonEnabled(QStringLiteral("Waelzlager"), bool(sub.bearingTool));

    // The logo band beside the toolbar.
    auto *spacer = new QWidget(tbToolBar);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbToolBar->addWidget(spacer);
    picLogo = new QLabel(tbToolBar);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->setPixmap(vantrel::platform::vantrelLogo());
    picLogo->setAlignment(Qt::AlignCenter);
    picLogo->setMinimumHeight(vantrel::platform::twipsToPixels(this, 705));
    tbToolBar->addWidget(picLogo);
    addToolBar(Qt::TopToolBarArea, tbToolBar);
}

void frmMain::toolbarClick(const QString &key)
{
    auto &sub = vantrel::forms::subsystemWindows();
    if (key == QLatin1String("Neu"))
        FileNew();
    else if (key == QStringLiteral("Öffnen") && sub.dbLoad)
        sub.dbLoad();
    else if (key == QLatin1String("Speichern") && sub.dbSave)
        sub.dbSave();
    else if (key == QLatin1String("Drucken"))
        mnuFilePrint->trigger();
    else if (key == QLatin1String("Zeichnen"))
        ShowDrawing();
    else if (key == QLatin1String("Waelzlager"))
        mnuLagertool->trigger();
    else if (key == QLatin1String("Gain"))
        mnuGain->trigger();
    else if (key == QLatin1String("Hilfe"))
        ShowHelp();
    else if (key == QLatin1String("Warnung"))
        ShowWarnings();
}

void frmMain::EnableDrawingCommands(bool printerInstalled)
{
    auto &sub = vantrel::forms::subsystemWindows();
    const bool drawing = bool(sub.showDrawing);
    tbToolBar->setButtonEnabled(QStringLiteral("Zeichnen"), drawing);
    tbToolBar->setButtonEnabled(QStringLiteral("Gain"), bool(sub.gainTool));
    mnuFilePrintPreview->setEnabled(drawing);
    mnuExport->setEnabled(bool(sub.exportDrawing));
    mnuExport->menuAction()->setEnabled(bool(sub.exportDrawing));
    mnuGain->setEnabled(bool(sub.gainTool));
    if (printerInstalled) {
        mnuFilePrint->setEnabled(bool(sub.printDrawing));
        tbToolBar->setButtonEnabled(QStringLiteral("Drucken"), bool(sub.printDrawing));
    }
}

void frmMain::DisableDrawingCommands()
{
    for (const char *key : {"Zeichnen", "Gain", "Drucken"})
        tbToolBar->setButtonEnabled(QString::fromUtf8(key), false);
    for (QAction *a : {mnuFilePrintPreview, mnuGain, mnuFilePrint})
        a->setEnabled(false);
    mnuExport->menuAction()->setEnabled(false);
}

int frmMain::ScaleWidth() const
{
    return int(vantrel::platform::pixelsToTwips(m_client->viewport()->width(), logicalDpiX()));
}

int frmMain::ScaleHeight() const
{
    return int(vantrel::platform::pixelsToTwips(m_client->viewport()->height(), logicalDpiY()));
}

std::unique_ptr<IDesignWindow> frmMain::createDesignWindow()
{
    if (designWindowFactory())
        return designWindowFactory()(*this);
    return std::make_unique<vantrel::forms::PlaceholderDesignWindow>(*m_client);
}

void frmMain::SetWarningButtonEnabled(bool enabled) { tbToolBar->setButtonEnabled(QStringLiteral("Warnung"), enabled); }

void frmMain::InitView()
{
    std::int16_t page = 1;
    if (m_view) {
        page = m_view->GetSelectedTabIndex();
        m_view->PrepareDestroy();
        m_ownedView.reset(); // its design window goes with it
        m_view = nullptr;
    }
    gDoc->DisableUpdate();
    if (gUnitSystem == 1)
        m_ownedView = std::make_unique<CSIView>();
    else if (gUnitSystem == 2)
        m_ownedView = std::make_unique<CAmView>();
    m_view = m_ownedView.get();
    gDoc->EnableUpdate();
    gDoc->UpdateView(0);
    if (m_view)
        m_view->SelectTab(page);
}

bool frmMain::unsavedChangesCancel()
{
    if (!gDoc || !gDoc->UserChangedData())
        return false;
    frmCalcChanged dialog(this, {[this] { EnvokeFileSaveOverwrite(); }, [this] { EnvokeFileSave(); }});
    dialog.exec();
    return dialog.is_cancel;
}

void frmMain::replaceDocument()
{
    gDoc = std::make_unique<CDoc>();
    InitView();
    gFilePath.clear();
}

void frmMain::FileNew()
{
    if (unsavedChangesCancel())
        return;
    replaceDocument();
}

void frmMain::FileOpen()
{
    // The changed flag stays until a file has been chosen: a cancelled dialog leaves the design as it was.
    if (unsavedChangesCancel())
        return;
    dlgCommonDialog.dialogTitle = GetText(5);
    dlgCommonDialog.filter = kFileFilter;
    dlgCommonDialog.defaultExt.clear();
    dlgCommonDialog.overwritePrompt = false;
    if (!dlgCommonDialog.showOpen())
        return;
    const QString path = dlgCommonDialog.fileName;
    if (path.isEmpty())
        return;
    if (!QFileInfo(path).isFile()) {
        MsgBox(GetText(511), vbOKOnly);
        return;
    }
    replaceDocument();
    if (gDoc->LoadFile(path)) {
        gFilePath = path;
        gDoc->PutData(vantrel::DocItem::StorageKind, QStringLiteral("F"), false);
    }
    gDoc->PutData(vantrel::DocItem::Auslegung, FileBaseName(path), false);
    gDoc->Reset_UserChangedData();
}

void frmMain::EnvokeFileSave()
{
    if (m_view)
        m_view->UpdateDoc();
    dlgCommonDialog.dialogTitle = GetText(4);
    dlgCommonDialog.fileName.clear();
    dlgCommonDialog.filter = kFileFilter;
    dlgCommonDialog.defaultExt.clear();
    dlgCommonDialog.overwritePrompt = false;
    if (!dlgCommonDialog.showSave())
        return;
    QString path = dlgCommonDialog.fileName;
    if (path.isEmpty())
        return;
    if (path.right(4).toUpper() != QLatin1String(".VKQ"))
        path += QStringLiteral(".vkq");
    if (QFileInfo::exists(path) && MsgBox(GetText(3), vbReplaceQuestion) == vbNo)
        return;
    // SaveFile clears the changed flag only when the file was written; mark the design changed first so the
    // flag tells whether it was. The new file becomes the design's only after it was written.
    const bool wasChanged = gDoc->UserChangedData();
    gDoc->PutData(vantrel::DocItem::StorageKind, gDoc->GetData(vantrel::DocItem::StorageKind), false);
    gDoc->SaveFile(path);
    if (gDoc->UserChangedData()) {
        if (!wasChanged)
            gDoc->Reset_UserChangedData();
        return;
    }
    gFilePath = path;
    gDoc->PutData(vantrel::DocItem::Auslegung, FileBaseName(path), false);
    gDoc->PutData(vantrel::DocItem::StorageKind, QStringLiteral("F"), false);
    gDoc->Reset_UserChangedData();
}

void frmMain::EnvokeFileSaveOverwrite()
{
    if (m_view)
        m_view->UpdateDoc();
    if (!gFilePath.isEmpty())
        gDoc->SaveFile(gFilePath);
    else
        EnvokeFileSave();
}

void frmMain::ShowDrawing()
{
    auto &run = vantrel::forms::subsystemWindows().showDrawing;
    if (!run)
        return;
    if (m_view)
        m_view->UpdateDoc();
    run(gDoc->GetData(vantrel::DocItem::BestNrBasis) + gDoc->GetData(vantrel::DocItem::BestNrOptionen));
}

void frmMain::ChangeUnits()
{
    if (m_view)
        m_view->UpdateDoc();
    if (gUnitSystem == 1)
        gUnitSystem = 2;
    else if (gUnitSystem == 2)
        gUnitSystem = 1;
    InitView();
}

void frmMain::GetUpdate()
{
    auto &run = vantrel::forms::subsystemWindows().download;
    if (!run)
        return;
    if (gDoc->UserChangedData()) {
        if (unsavedChangesCancel())
            return;
        gDoc->Reset_UserChangedData();
    }
    run();
}

void frmMain::ShowWarnings()
{
    frmWarnings dialog(this);
    dialog.exec();
}

void frmMain::ShowOptions()
{
    frmOptions dialog(this);
    dialog.exec();
}

void frmMain::ShowAbout()
{
    frmAbout dialog(this);
    dialog.exec();
}

void frmMain::ShowHelp() { vantrel::platform::showHelp(); }

void frmMain::OpenWebSite() { OpenDocument(vantrel::forms::webSiteUrl()); }

void frmMain::closeEvent(QCloseEvent *event)
{
    if (unsavedChangesCancel()) {
        event->ignore();
        return;
    }
    event->accept();
    // The other windows go first, the most recently made one first.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if (*it != this && (*it)->isVisible())
            (*it)->close();
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (isMinimized())
        return;
    if (!isMaximized() && !isFullScreen()) {
        const int w = width() < 800 ? 800 : width();
        const int h = height() < 580 ? 600 : height();
        if (w != width() || h != height())
            resize(w, h);
    }
}

void frmMain::whenFirstPainted(std::function<void()> action)
{
    if (m_firstPaintDone)
        action();
    else
        m_afterFirstPaint.push_back(std::move(action));
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_firstPaintSeen && event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this) {
        m_firstPaintSeen = true;
        QApplication::instance()->removeEventFilter(this);
        // The first paint fills the whole window: the pages of its new buffer are fetched on several threads first.
        vantrel::platform::prefaultPaintBuffer(this);
        // The paint and the flush to the window system happen in one go: when the zero timer runs, the
        // window is on the screen.
        QTimer::singleShot(0, this, [this] {
            m_firstPaintDone = true;
            const std::vector<std::function<void()>> actions = std::move(m_afterFirstPaint);
            m_afterFirstPaint.clear();
            for (const auto &action : actions)
                action();
        });
    }
    if (watched == m_client->viewport() && event->type() == QEvent::Resize && !isMinimized())
        resizeView();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        resizeView();
}

void frmMain::resizeView()
{
    if (m_view)
        m_view->Resize();
}
