/*
 * Builds the import dialog in code, lets the user choose a V1 source and a V2 target database, and
 * runs the conversion from one to the other. The two path labels hold the choice itself: the
 * choosers write a path there once its file has been accepted, and import() reads both back. The
 * target path is also stored as the UserDB setting, from which the constructor fills the target
 * label at the next opening. The file dialogs belong to the main window when there is one, so a
 * file name chosen in one command can still be there in a later one.
 */
#include "designdb/forms/frmimportv1.h"

#include "core/dbaccess.h"
#include "core/document.h"
#include "core/formsupport.h"
#include "platform/mainwindow.h"
#include "core/msgbox.h"
#include "core/settings.h"
#include "core/texts.h"
#include "designdb/designdatabase.h"
#include "designdb/forms/choosefile.h"
#include "platform/filedialog.h"
#include "platform/vbwidgets.h"
#include "platform/fonts.h"
#include "platform/translateform.h"
#include "platform/twips.h"

#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>

using namespace vantrel::designdb;

namespace {

const QString kV2Filter = QStringLiteral("Vantrel 2 Database (*.vd2)|*.vd2");
const QString kV1Filter = QStringLiteral("Access (*.mdb)|*.mdb");

// Stores the target for later openings; the constructor reads the same value back. An empty path
// makes it forget the stored one.
void setUserDB(const QString &path)
{
    gRegistry.SaveSettingString(CRegistryAccess::HKEY_LOCAL_MACHINE, vantrel::kProgramKey,
                                QStringLiteral("UserDB"), path);
}

// The scaling function comes in as a plain pointer because this helper stands outside the class
// and cannot reach the private px(). The fixed width of 8055 from a left edge of 240 ends at 8295,
// the right edge of the Abbrechen button (6120 + 2175).
QLabel *pathLabel(QWidget *parent, const char *name, int left, int top, int px(const QWidget *, double))
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Box);
    vantrel::platform::setBackColour(l, Qt::white);
    l->setGeometry(px(parent, left), px(parent, top), px(parent, 8055), px(parent, 255));
    return l;
}

// Has the signature that pathLabel() asks for; a member function such as px() does not convert to
// it.
int toPixels(const QWidget *w, double twips) { return vantrel::platform::twipsToPixels(w, twips); }

} // namespace

frmImportV1::frmImportV1(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportV1"));
    setWindowTitle(QStringLiteral("Datenbank von Vantrel V1 importieren"));
    // With CustomizeWindowHint the window gets just the decorations named here, a title and a
    // close button, and the fixed-size hint goes with the fixed client area.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    setModal(true);
    // The client area holds every control with the margin of the boxes.
    setFixedSize(px(8520), px(4695));

    auto label = [this](const char *name, const QString &caption, int left, int top, int width, int height) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(px(left), px(top), px(width), px(height));
        return l;
    };
    auto button = [this](const char *name, const QString &caption, int left, int top, int width, int height) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press one of them.
        b->setAutoDefault(false);
        b->setGeometry(px(left), px(top), px(width), px(height));
        return b;
    };
    // Every control is a child of the dialog, so Qt deletes it with the dialog and the member
    // pointers own nothing.
    lblDBV1 = label("lblDBV1", QStringLiteral("Datenbank von Vantrel V1:"), 240, 240, 4095, 255);
    lblDatabaseV1Path = pathLabel(this, "lblDatabaseV1Path", 240, 480, toPixels);
    cmdChangeV1 = button("cmdChangeV1", QStringLiteral("Datenbank wählen"), 240, 840, 3495, 255);
    Label1 = label("Label1", QStringLiteral("importieren nach"), 1560, 2400, 5340, 315);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setFont(vantrel::platform::formFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    lblDBV2 = label("lblDBV2", QStringLiteral("Datenbank von Vantrel V2"), 240, 2880, 3420, 195);
    lblDatabaseV2Path = pathLabel(this, "lblDatabaseV2Path", 240, 3120, toPixels);
    cmdChange = button("cmdChange", QStringLiteral("Datenbank wählen"), 240, 3480, 3495, 255);
    cmdNew = button("cmdNew", QStringLiteral("Neue Datenbank"), 3840, 3480, 3495, 255);
    cmdImport = button("cmdImport", QStringLiteral("Importieren"), 3840, 4080, 2175, 495);
    cmdCancel = button("cmdCancel", QStringLiteral("Abbrechen"), 6120, 4080, 2175, 495);
    prgBar = new QProgressBar(this);
    prgBar->setObjectName(QStringLiteral("prgBar"));
    prgBar->setTextVisible(false);
    prgBar->setGeometry(px(120), px(4320), px(3495), px(255));
    // Stays hidden until import() learns how many designs there are. It ends at 3615, left of the
    // Importieren button at 3840.
    prgBar->hide();

    connect(cmdChangeV1, &QPushButton::clicked, this, [this] { chooseV1(); });
    connect(cmdChange, &QPushButton::clicked, this, [this] { chooseTarget(); });
    connect(cmdNew, &QPushButton::clicked, this, [this] { newTarget(); });
    connect(cmdImport, &QPushButton::clicked, this, [this] { import(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Load.
    TranslateForm(this);
    const QString path = gRegistry.GetSettingString(CRegistryAccess::HKEY_LOCAL_MACHINE, vantrel::kProgramKey,
                                                    QStringLiteral("UserDB"), QString());
    if (path.isEmpty())
        return;
    // A remembered file that has since gone is dropped from the settings as well, so the label
    // stays empty now and at the next opening. Existence is the sole test made here; whether the
    // file opens shows when the import runs.
    if (QFileInfo::exists(path))
        lblDatabaseV2Path->setText(path);
    else
        setUserDB(QString());
}

int frmImportV1::px(double twips) const { return vantrel::platform::twipsToPixels(this, twips); }

vantrel::platform::CommonDialog &frmImportV1::fileDialog()
{
    static vantrel::platform::CommonDialog standalone; // without a main window (tests)
    return vantrel::platform::mainWindow() ? vantrel::platform::mainWindow()->commonDialog() : standalone;
}

vantrel::platform::CommonDialog &frmImportV1::dbFileDialog()
{
    // A separate object from the one in fileDialog(), so the two dialogs keep their own last file
    // names without a main window too.
    static vantrel::platform::CommonDialog standalone;
    return vantrel::platform::mainWindow() ? vantrel::platform::mainWindow()->dbCommonDialog() : standalone;
}

// True means the user has been told and the caller must stop. chooseV1() does not compare its file
// with the target, so a source chosen after the target is caught when import() asks again.
bool frmImportV1::refuseV1AsTarget(const QString &targetPath) const
{
    if (!isSameFile(targetPath, lblDatabaseV1Path->text()))
        return false;
    MsgBox(targetIsV1SourceText());
    return true;
}

void frmImportV1::chooseV1()
{
    const QString path = vantrel::forms::chooseExistingDatabaseFile(fileDialog(), kV1Filter);
    if (path.isEmpty())
        return;
    CDBAccess v1; // only read
    // The check needs an opened database, hence the order of the two calls. On failure the label
    // keeps the path it had.
    if (v1.Init(path) && v1.Check_if_V1Database())
        lblDatabaseV1Path->setText(path);
    else
        MsgBox(GetText(517), vbOKOnly, GetText(500));
}

void frmImportV1::chooseTarget()
{
    const QString path = vantrel::forms::chooseExistingDatabaseFile(dbFileDialog(), kV2Filter);
    if (path.isEmpty())
        return;
    if (refuseV1AsTarget(path))
        return;
    CDBAccess target;
    // The path is shown and remembered together, and just for a file that passes the V2 check;
    // after a refusal the former target stays in force.
    if (target.Init(path) && target.Check_if_V2Database()) {
        lblDatabaseV2Path->setText(path);
        setUserDB(path);
    } else {
        MsgBox(GetText(518), vbOKOnly, GetText(500));
    }
}

void frmImportV1::newTarget()
{
    // The same dialog object serves chooseV1(), which is how the V1 file's name can turn up in it.
    vantrel::platform::CommonDialog &dlg = fileDialog(); // keeps the name last chosen in it
    dlg.dialogTitle = GetText(7);
    dlg.filter = kV2Filter;
    dlg.defaultExt.clear();
    // The dialog's own overwrite question is off because the code below asks one itself before it
    // deletes the file.
    dlg.overwritePrompt = false;
    // The name last chosen may be the V1 database's own: it is never offered as the file to create.
    if (isSameFile(dlg.fileName, lblDatabaseV1Path->text()))
        dlg.fileName.clear();
    if (!dlg.showSave() || dlg.fileName.isEmpty())
        return;
    const QString path = dlg.fileName;
    // Clearing the proposed name does not stop the user from typing it again. This test has to
    // come before the deletion below, or the V1 source itself could be deleted.
    if (refuseV1AsTarget(path))
        return;
    if (QFileInfo::exists(path)) {
        if (MsgBox(GetText(3), vbReplaceQuestion) == vbNo)
            return;
        // If the old file cannot be removed, nothing is created and the label and the setting keep
        // the former target.
        if (!deleteDatabaseFile(path)) {
            MsgBox(GetText(509));
            return;
        }
    }
    CDBAccess target;
    if (createDesignDatabase(target, path)) {
        lblDatabaseV2Path->setText(path);
        setUserDB(path);
    } else {
        MsgBox(GetText(508));
    }
}

void frmImportV1::import()
{
    // Local copies, used for the import and for the messages after it.
    const QString v1Path = lblDatabaseV1Path->text();
    const QString targetPath = lblDatabaseV2Path->text();
    if (v1Path.isEmpty() || targetPath.isEmpty()) {
        MsgBox(GetText(519));
        return;
    }
    if (refuseV1AsTarget(targetPath))
        return;
    // The import runs to its end on this thread; the bar is painted at once after each design.
    const ImportResult r = importV1Database(
        v1Path, targetPath,
        [this](int total) {
            prgBar->setMaximum(total);
            prgBar->setValue(0);
            prgBar->show();
            // repaint() draws immediately; update() would only queue an event, and the event loop
            // does not run until the import returns.
            prgBar->repaint();
        },
        [this](int done) {
            // Painted when it has moved by a hundredth: a large import is not slowed by 10,000 repaints.
            const int total = qMax(1, prgBar->maximum());
            // Must come before setValue(), since value() still holds the previous count here. With
            // 10,000 designs, going from 99 to 100 turns 0 into 1 and repaints, while 100 to 101
            // stays at 1 and does not; with 50 designs each one moves the bar by 2. The 64-bit
            // product keeps large counts times 100 from overflowing, and the total of at least 1
            // prevents a division by zero.
            const bool moved = qint64(done) * 100 / total != qint64(prgBar->value()) * 100 / total;
            prgBar->setValue(done);
            if (moved || done == total)
                prgBar->repaint();
        });
    // A case that returns leaves the dialog open, so the user can choose other files and try
    // again. A case that breaks goes on to the summary below and closes the dialog.
    switch (r.status) {
    case ImportResult::NoDesigns:
        MsgBox(GetText(520) + QLatin1Char('\n') + v1Path + QLatin1Char('\n') + GetText(521));
        return;
    case ImportResult::V1NotOpened:
    case ImportResult::TargetNotOpened: {
        // Both failures share one message, and the status decides which of the two paths it names.
        // A file in use gets its own text instead of the general one.
        const QString &path = r.status == ImportResult::V1NotOpened ? v1Path : targetPath;
        MsgBox((r.errorNumber == vantrel::dao::errFileInUse ? databaseInUseText() : GetText(533)) +
                   QLatin1Char('\n') + path,
               vbOKOnly, GetText(500));
        return;
    }
    case ImportResult::TargetReadOnly:
        MsgBox(GetText(530));
        return;
    case ImportResult::TargetIsSource:
        MsgBox(targetIsV1SourceText());
        return;
    case ImportResult::RolledBack:
        // A target that is locked, full or failing: the engine's own message, translated.
        if (isEngineFailure(r.errorNumber)) {
            reportWriteResult({WriteResult::Failed, r.description, r.errorNumber});
            return;
        }
        break; // a refused design: nothing was imported, every design counts as not imported
    case ImportResult::Done:
        break;
    }
    // Every conversion document switched the warning button off when it was made.
    if (gDoc && gDoc->warnings)
        gDoc->warnings->UpdateWarningButton();
    // The two counts are reported independently, so one import can show both messages. The dialog
    // closes after them even if some designs failed.
    if (r.failed > 0)
        MsgBox(GetText(534) + QLatin1Char(' ') + QString::number(r.failed) + shortEngineLine(r.description),
               vbOKOnly, GetText(500));
    if (r.incomplete > 0)
        MsgBox(GetText(522) + QLatin1Char(' ') + QString::number(r.incomplete) + QLatin1Char(' ') + GetText(523));
    accept();
}

void frmImportV1::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so that the lines below lie on top of the background.
    QDialog::paintEvent(event);
    QPainter p(this);
    const QColor ink = palette().color(QPalette::WindowText);
    auto line = [&](int x1, int y1, int x2, int y2) { p.drawLine(px(x1), px(y1), px(x2), px(y2)); };
    p.setPen(QPen(ink, 2));
    // Two frames of equal size, one round the source controls and one round the target controls:
    // 120 to 1200 and 2760 to 3840, each 1080 high.
    for (int top : {120, 2760}) { // Line5 to Line8 and Line9 to Line12
        const int bottom = top == 120 ? 1200 : 3840;
        line(120, top, 8400, top);
        line(8400, top, 8400, bottom);
        line(8400, bottom, 120, bottom);
        line(120, bottom, 120, top);
    }
    p.setPen(QPen(ink, 4));
    // The shaft starts 120 below the upper frame, and the tip at 2160 stays 240 above the caption
    // at 2400.
    line(4200, 1320, 4200, 1920); // Line1 to Line4: the arrow down
    line(3960, 1920, 4440, 1920);
    line(3960, 1920, 4200, 2160);
    line(4200, 2160, 4440, 1920);
}
