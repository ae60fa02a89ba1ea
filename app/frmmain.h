#pragma once
// The main window: menus, toolbar with the logo, and the client area that holds the one design window. It
// owns the current view, carries the commands on design text files and starts every other window.
#include "core/views.h"
#include "core/warnings.h"
#include "platform/filedialog.h"
#include "platform/mainwindow.h"
#include "platform/vbtoolbar.h"

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QMdiArea;
class QMenu;

class frmMain : public QMainWindow, public IWarningButton, public vantrel::IViewHost,
                public vantrel::platform::IMainWindow {
    Q_OBJECT
public:
    // Builds and loads the window (translated, not shown) and installs it as the program's view host and
    // warnings button.
    frmMain();
    ~frmMain() override;

    // Public members in interface order.
    CView *theView() const override { return m_view; }
    void setTheView(CView *view) override { m_view = view; }
    void InitView() override;
    void EnvokeFileSave();          // File Save As
    void EnvokeFileSaveOverwrite(); // File Save

    // The commands, as the menus and the toolbar run them.
    void FileNew();
    void FileOpen();
    void ShowDrawing();
    void ChangeUnits();
    void GetUpdate();
    void ShowWarnings();
    void ShowOptions();
    void ShowAbout();
    void ShowHelp();
    void OpenWebSite();

    // The drawing commands that the design window switches with the order number: Zeichnen, Gain, Export,
    // Show drawing, and Print and its button only when printerInstalled. Commands whose subsystem is not
    // part of the program stay disabled.
    void EnableDrawingCommands(bool printerInstalled) override;
    void DisableDrawingCommands() override;

    // IViewHost: the client area in twips and a new design window as its child.
    int ScaleWidth() const override;
    int ScaleHeight() const override;
    std::unique_ptr<IDesignWindow> createDesignWindow() override;
    // IWarningButton: the toolbar button keyed "Warnung".
    void SetWarningButtonEnabled(bool enabled) override;

    QMdiArea *clientArea() const { return m_client; }

    // Runs `action` right after the window's first paint, or at once when that has happened: what the first
    // window does not show waits for it, so that the window is on the screen sooner.
    void whenFirstPainted(std::function<void()> action);
    bool firstPaintDone() const { return m_firstPaintDone; }

    // Controls.
    vantrel::platform::VbToolBar *tbToolBar = nullptr;
    QLabel *picLogo = nullptr;
    QMenu *mnuFile = nullptr, *mnuExport = nullptr, *mnuTools = nullptr, *mnuInfo = nullptr;
    QAction *mnuFileNew = nullptr, *mnuFileOpen = nullptr, *mnuFileSaveOverwrite = nullptr, *mnuFileSave = nullptr,
            *mnuDBSave = nullptr, *mnuDBLoad = nullptr, *mnuDXF0 = nullptr, *mnuDXF14 = nullptr,
            *mnuDXF15 = nullptr, *mnuFilePrintPreview = nullptr, *mnuFilePrint = nullptr,
            *mnuPrinterSettings = nullptr, *mnuFileExit = nullptr, *mnuLagertool = nullptr, *mnuGain = nullptr,
            *mnuImportV1 = nullptr, *mnuChangeUnits = nullptr, *mnuViewOptions = nullptr,
            *mnuGetUpdate = nullptr, *mnuHelp = nullptr, *mnuWarning = nullptr, *mnuViewWebBrowser = nullptr,
            *mnuHelpAbout = nullptr;
    // What the subsystems use of the main window.
    QWidget *ownerWindow() override { return this; }
    vantrel::platform::CommonDialog &commonDialog() override { return dlgCommonDialog; }
    vantrel::platform::CommonDialog &dbCommonDialog() override { return dlgDBCommonDialog; }
    vantrel::platform::CommonDialog &dxfCommonDialog() override { return dlgDXFCommonDialog; }

    vantrel::platform::CommonDialog dlgCommonDialog;
    vantrel::platform::CommonDialog dlgDBCommonDialog;
    vantrel::platform::CommonDialog dlgDXFCommonDialog;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus();
    void buildToolBar();
    void toolbarClick(const QString &key);
    // Asks about unsaved changes when the document is changed; true when the caller must stop.
    bool unsavedChangesCancel();
    // File New without the question.
    void replaceDocument();
    void resizeView();

    CView *m_view = nullptr;
    std::unique_ptr<CView> m_ownedView;
    QMdiArea *m_client = nullptr;
    IWarningButton *m_previousWarningButton = nullptr;
    bool m_firstPaintSeen = false;
    bool m_firstPaintDone = false;
    std::vector<std::function<void()>> m_afterFirstPaint;
};

// The one main window.
extern frmMain *gMainForm;

// Makes the design windows of the main window. Without a factory the main window shows a placeholder.
using DesignWindowFactory = std::function<std::unique_ptr<IDesignWindow>(frmMain &main)>;
void setDesignWindowFactory(DesignWindowFactory factory);
