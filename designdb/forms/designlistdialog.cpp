/*
 * Runs the modal window in which the designs of a database are listed, sorted, renamed, deleted
 * and either saved or loaded; one class builds both kinds, and the code tells them apart by which
 * control pointers are null. The constructor builds the controls, and open then connects to the
 * remembered database. m_rows holds the listed designs and the grid mirrors it row by row, so a
 * change to one must reach the other. The selection lives in m_row, m_rowSel, m_col and m_colSel:
 * clicks, keys and typed names set these, showSelection displays them, and the commands read them
 * through selectedDesign.
 */
#include "designdb/forms/designlistdialog.h"

#include "core/dbaccess.h"
#include "core/document.h"
#include "core/formsupport.h"
#include "platform/mainwindow.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/texts.h"
#include "designdb/forms/choosefile.h"
#include "designdb/forms/inputbox.h"
#include "platform/filedialog.h"
#include "platform/translateform.h"
#include "platform/twips.h"
#include "platform/vbwidgets.h"

#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTableWidget>

using namespace vantrel::designdb;
using vantrel::platform::VbTextBox;

namespace {

const QString kFilter = QStringLiteral("Vantrel 2 Database (*.vd2)|*.vd2");
const QString kUserDB = QStringLiteral("UserDB");
constexpr int kColumns = 8;
// Widths in twips, in the column order of columnText. Columns 1 and 2 both carry the date: the
// stored form is hidden, the form as shown is visible.
constexpr int kColumnWidths[kColumns] = {1600, 0, 900, 1365, 1305, 1455, 1785, 375};
// The smallest window, 9480 x 5610 twips with its frame, as a client area.
constexpr int kMinClientWidth = 9360;
// The frame takes 120 twips of the width and 360 of the height: 9480 - 120 = 9360 and 5610 - 360 =
// 5250.
constexpr int kMinClientHeight = 5250;

// The path of the database used last. An empty string means that none is remembered, which is why
// open forgets a path by storing an empty one.
QString userDB()
{
    return gRegistry.GetSettingString(CRegistryAccess::HKEY_LOCAL_MACHINE, vantrel::kProgramKey, kUserDB, QString());
}

void setUserDB(const QString &path)
{
    gRegistry.SaveSettingString(CRegistryAccess::HKEY_LOCAL_MACHINE, vantrel::kProgramKey, kUserDB, path);
}

} // namespace

// The dialog keeps a reference to state and writes the sort order and the proposed name into it,
// so the caller's object must outlive the dialog.
DesignListDialog::DesignListDialog(Kind kind, State &state, QWidget *parent)
    : QDialog(parent), m_kind(kind), m_state(state)
{
    setObjectName(kind == Kind::Save ? QStringLiteral("frmDBSave") : QStringLiteral("frmDBLoad"));
    setWindowTitle(kind == Kind::Save ? QStringLiteral("Datenbank Speichern") : QStringLiteral("Datenbank: Laden"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    // The controls come first: open fills them, and resizeEvent moves them without checking that
    // they exist.
    buildControls();
    setMinimumSize(px(kMinClientWidth), px(kMinClientHeight));
    resize(px(9375), px(kind == Kind::Save ? 5685 : 5805));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
    open();
}

DesignListDialog::~DesignListDialog() = default;

frmDBSave::frmDBSave(State &state, QWidget *parent) : DesignListDialog(Kind::Save, state, parent) {}
frmDBLoad::frmDBLoad(State &state, QWidget *parent) : DesignListDialog(Kind::Load, state, parent) {}

// A twip is 1/1440 inch, so at 96 dpi 15 twips make one pixel and a button height of 375 twips
// becomes 25 pixels.
int DesignListDialog::px(double twips) const { return vantrel::platform::twipsToPixels(this, twips); }

vantrel::platform::CommonDialog &DesignListDialog::fileDialog()
{
    static vantrel::platform::CommonDialog standalone; // without a main window (tests)
    return vantrel::platform::mainWindow() ? vantrel::platform::mainWindow()->dbCommonDialog() : standalone;
}

void DesignListDialog::buildControls()
{
    const bool isSave = m_kind == Kind::Save;
    auto button = [this](const char *name, const QString &caption, int left, int top, int width) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Qt makes push buttons in a dialog auto-default, so Enter could click one of them. That
        // stays off in the load dialog; the save dialog turns it on again below.
        b->setAutoDefault(false);
        b->setGeometry(px(left), px(top), px(width), px(375));
        return b;
    };
    Label2 = new QLabel(QStringLiteral("Datenbank"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(px(120), px(120));
    lblDatabasePath = new QLabel(this);
    lblDatabasePath->setObjectName(QStringLiteral("lblDatabasePath"));
    lblDatabasePath->setFrameShape(QFrame::Box);
    vantrel::platform::setBackColour(lblDatabasePath, Qt::white);
    lblDatabasePath->setGeometry(px(1200), px(120), px(8055), px(255));
    cmdChange = button("cmdChange", QStringLiteral("Datenbank wählen"), 120, 480, 3495);
    if (isSave)
        cmdNew = button("cmdNew", QStringLiteral("Neue Datenbank"), 3720, 480, 3495);

    Grid = new QTableWidget(0, kColumns, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid's selection follows the commands' rules (whole row, whole column, one cell), set from code.
    Grid->setSelectionMode(QAbstractItemView::NoSelection);
    Grid->verticalHeader()->hide();
    Grid->verticalHeader()->setDefaultSectionSize(px(255));
    Grid->horizontalHeader()->setSectionsClickable(true);
    Grid->horizontalHeader()->setHighlightSections(false);
    Grid->setWordWrap(false);
    // The grid's narrow columns (the date has 900 twips) hold their text with a flex grid's small margin.
    Grid->setTextElideMode(Qt::ElideNone);
    Grid->setStyleSheet(QStringLiteral("QTableWidget::item { padding-left: 1px; padding-right: 1px; }"));
    Grid->setGeometry(px(120), px(1080), px(9135), px(isSave ? 3495 : 3615));

    cmdRename = button("cmdRename", QStringLiteral("Umbenennen"), 120, 4800, 2295);
    cmdDelete = button("cmdDelete", QStringLiteral("Löschen"), 120, 5280, 2295);
    if (isSave)
        cmdSave = button("cmdSave", QStringLiteral("Speichern"), 4560, 4800, 2295);
    else
        cmdLoad = button("cmdLoad", QStringLiteral("Laden"), 4560, 4800, 2295);
    cmdCancel = button("cmdCancel", isSave ? QStringLiteral("Abbrechen") : QStringLiteral("Schliessen"), 6960, 4800, 2295);
    if (isSave) {
        // Enter in the name box saves. A focused button still takes Enter for itself, so Enter on Cancel or
        // Delete never saves instead.
        for (QPushButton *b : {cmdChange, cmdNew, cmdRename, cmdDelete, cmdSave, cmdCancel})
            b->setAutoDefault(true);
        cmdSave->setDefault(true);
    }

    if (isSave) {
        fraName = new QFrame(this);
        fraName->setObjectName(QStringLiteral("fraName"));
        fraName->setFrameShape(QFrame::StyledPanel);
        fraName->setGeometry(px(4560), px(5280), px(4695), px(495));
        lblName = new QLabel(QStringLiteral("Name"), fraName);
        lblName->setObjectName(QStringLiteral("lblName"));
        lblName->move(px(120), px(160));
        txtName = new VbTextBox(fraName);
        vantrel::platform::setControlName(txtName, QStringLiteral("txtName"));
        txtName->setGeometry(px(1320), px(150), px(3255), px(285));
        txtName->onChange([this] { trackName(); });
    }

    connect(cmdChange, &QPushButton::clicked, this, [this] { chooseDatabase(); });
    if (cmdNew)
        connect(cmdNew, &QPushButton::clicked, this, [this] { newDatabase(); });
    connect(cmdRename, &QPushButton::clicked, this, [this] { rename(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { remove(); });
    if (cmdSave)
        connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    if (cmdLoad)
        connect(cmdLoad, &QPushButton::clicked, this, [this] { load(); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Qt counts grid rows from 0, while m_row and m_rowSel count from 1 and use 0 for no
    // selection. A click on Qt row 0 thus arrives as row 1; columns count from 0 in both.
    connect(Grid, &QTableWidget::cellClicked, this, [this](int r, int c) { clickCell(r + 1, c); });
    connect(Grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { clickHeader(c); });
    // The keyboard moves the current cell: it becomes the selection, without a click.
    connect(Grid, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        // showRows and showSelection move the current cell themselves and set m_showing meanwhile.
        // Without this test, their own changes would shrink a selected row or column to a single
        // cell. A negative index means that there is no current cell.
        if (m_showing || r < 0 || c < 0)
            return;
        m_row = m_rowSel = r + 1;
        m_col = m_colSel = c;
        showSelection();
    });
}

// ------------------------------------------------------------------------------------------------ opening

void DesignListDialog::open()
{
    // Translation comes before adjustSize, because the labels must fit the translated text.
    TranslateForm(this);
    Label2->adjustSize();
    if (lblName)
        lblName->adjustSize();
    QStringList headers;
    headers << GetText(101) << QString() << GetText(102) << GetText(103) << GetText(104) << GetText(105)
            << GetText(106) << QStringLiteral("V");
    Grid->setHorizontalHeaderLabels(headers);
    for (int c = 0; c < kColumns; ++c)
        Grid->setColumnWidth(c, px(kColumnWidths[c]));
    Grid->setColumnHidden(1, true);

    // From here on m_db is never null, and the commands rely on that. The early returns below
    // leave it without an open database, which requireDatabase reports when a command is used.
    m_db = std::make_unique<CDBAccess>();
    const QString path = userDB();
    if (path.isEmpty())
        return;
    // A remembered Access file is dropped without a message, whatever the letter case of its
    // extension: "old.mdb" gives ".MDB" here.
    if (path.right(4).toUpper() == QLatin1String(".MDB")) {
        setUserDB(QString());
        return;
    }
    if (!QFileInfo(path).isFile()) {
        MsgBox(GetText(510) + QLatin1Char('\n') + path);
        setUserDB(QString());
        return;
    }
    lblDatabasePath->setText(path);
    // The file was a design database when it was remembered; one that is not (any more) is left untouched.
    int error = 0;
    // Unlike a missing file, one that fails to open stays remembered, so a database that is merely
    // in use is tried again the next time the dialog opens.
    if (!openDesignDatabase(*m_db, path, true, &error)) {
        MsgBox(error == vantrel::dao::errFileInUse ? databaseInUseText() : GetText(500));
        return;
    }
    // The rows must be listed before a name is proposed, so that trackName can select the row that
    // already bears the document's name.
    fillGrid();
    if (m_kind == Kind::Save)
        proposeName();
}

void DesignListDialog::rememberDatabase(const QString &path)
{
    lblDatabasePath->setText(path);
    setUserDB(path);
}

void DesignListDialog::chooseDatabase()
{
    const QString path = vantrel::forms::chooseExistingDatabaseFile(fileDialog(), kFilter);
    if (path.isEmpty())
        return;
    // The database open before is closed; a file that is no design database of this version is not changed.
    int error = 0;
    if (!openDesignDatabase(*m_db, path, true, &error)) {
        if (error == vantrel::dao::errFileInUse)
            MsgBox(databaseInUseText(), vbOKOnly, GetText(500));
        else
            MsgBox(GetText(518), vbOKOnly, GetText(500));
        return;
    }
    if (m_kind == Kind::Save)
        proposeName(); // tracked against the rows of the database listed so far
    rememberDatabase(path);
    fillGrid();
}

void DesignListDialog::newDatabase()
{
    vantrel::platform::CommonDialog &dlg = fileDialog();
    // The dialog object is shared with chooseDatabase and keeps its last settings, so the ones
    // used here are set anew. Its own overwrite prompt is off because the extension may still be
    // added below; the question is asked for the final path.
    dlg.dialogTitle = GetText(7);
    dlg.fileName.clear();
    dlg.filter = kFilter;
    dlg.defaultExt.clear();
    dlg.overwritePrompt = false;
    if (!dlg.showSave() || dlg.fileName.isEmpty())
        return;
    QString path = dlg.fileName;
    // "plant" becomes "plant.vd2" and "plant.mdb" becomes "plant.mdb.vd2"; "plant.VD2" stays as it
    // is.
    if (path.right(4).toUpper() != QLatin1String(".VD2"))
        path += QStringLiteral(".vd2");
    if (QFileInfo::exists(path)) {
        if (MsgBox(GetText(3), vbReplaceQuestion) == vbNo)
            return;
        // Replacing the object lets go of the open database before its file is deleted. QFileInfo
        // compares the files the paths refer to, so two spellings of one path can still match.
        if (m_db->database() && QFileInfo(m_db->database()->Name()) == QFileInfo(path))
            m_db = std::make_unique<CDBAccess>(); // the file to replace is the one open now
        if (!deleteDatabaseFile(path)) {
            MsgBox(GetText(509));
            return;
        }
    }
    m_db = std::make_unique<CDBAccess>();
    if (!createDesignDatabase(*m_db, path)) {
        MsgBox(GetText(508));
        return;
    }
    // The list is emptied in both places before the name is set below, so that trackName finds no
    // row of the previous database. txtName exists here because only the save dialog has the
    // button for this command.
    m_rows.clear();
    m_row = m_rowSel = 0;
    showRows();
    rememberDatabase(path);
    m_state.DefaultName = QStringLiteral("Unnamed1");
    m_state.DefaultNumber = 1;
    txtName->setText(m_state.DefaultName);
}

void DesignListDialog::proposeName()
{
    std::int32_t n = 1;
    try {
        n = nextUnnamedNumber(*m_db);
    } catch (const std::exception &) {
        MsgBox(GetText(500));
        return;
    }
    // The number is kept even when the document has a name of its own. saveDesign stores it only
    // if the design is saved under the default name.
    m_state.DefaultNumber = n;
    const QString name = gDoc ? gDoc->GetData(vantrel::DocItem::Auslegung) : QString();
    if (!name.isEmpty()) {
        txtName->setText(name);
    } else {
        // With 7 as the highest number stored so far, n is 8 and the proposal is "Unnamed8".
        m_state.DefaultName = QStringLiteral("Unnamed") + FormatNumber(float(n));
        txtName->setText(m_state.DefaultName);
    }
}

// --------------------------------------------------------------------------------------------------- grid

void DesignListDialog::fillGrid()
{
    bool ok = false;
    m_rows = listDesigns(*m_db, &ok);
    if (ok)
        sortRows(m_rows, 1, false); // the newest design first
    // The first row starts out selected through its visible date cell. Column 0 would not do,
    // since selectedDesign takes a lone cell there as no design.
    m_row = m_rowSel = m_rows.isEmpty() ? 0 : 1;
    m_col = m_colSel = m_rows.isEmpty() ? 0 : 2;
    showRows();
    if (!ok)
        MsgBox(GetText(500));
}

// Rebuilds the grid from m_rows. Call it after rows are added, removed or reordered, since other
// methods use the same index for m_rows and for the grid's items.
void DesignListDialog::showRows()
{
    m_showing = true;
    Grid->clearContents();
    Grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r)
        for (int c = 0; c < kColumns; ++c)
            Grid->setItem(r, c, new QTableWidgetItem(columnText(m_rows[r], c)));
    m_showing = false;
    showSelection();
}

void DesignListDialog::showSelection()
{
    m_showing = true;
    Grid->clearSelection();
    if (m_row > 0 && m_row <= m_rows.size()) {
        // NoUpdate moves only the current cell; the range is selected separately, as it may span a
        // row or a column. For m_row 3 with columns 0 to 7, it covers Qt row 2 in full.
        Grid->setCurrentCell(m_row - 1, m_col, QItemSelectionModel::NoUpdate);
        const QTableWidgetSelectionRange range(qMin(m_row, m_rowSel) - 1, qMin(m_col, m_colSel),
                                               qMax(m_row, m_rowSel) - 1, qMax(m_col, m_colSel));
        Grid->setRangeSelected(range, true);
    } else {
        Grid->setCurrentItem(nullptr);
    }
    m_showing = false;
}

// A span over all rows counts as a header click, whichever end it starts from. It takes at least
// two rows: with a single design, rows 1 to 1 are also an ordinary row selection, which the
// commands must be able to use.
bool DesignListDialog::isHeaderSelection() const
{
    const int n = int(m_rows.size());
    return n >= 2 && qMin(m_row, m_rowSel) == 1 && qMax(m_row, m_rowSel) == n;
}

// Gives -1 when no single design is meant: a whole column, a lone cell in the name column, or no
// row. Callers test for a negative value before they index m_rows with m_row - 1.
std::int32_t DesignListDialog::selectedDesign() const
{
    if (isHeaderSelection() || (m_col == 0 && m_colSel == 0) || m_row <= 0 || m_row > m_rows.size())
        return -1;
    return m_rows[m_row - 1].id;
}

void DesignListDialog::clickCell(int row, int column)
{
    if (row < 1 || row > m_rows.size())
        return;
    m_row = m_rowSel = row;
    m_col = m_colSel = column;
    gridClick();
}

void DesignListDialog::clickHeader(int column)
{
    if (m_rows.isEmpty())
        return;
    // A header click selects the whole column.
    m_row = 1;
    m_rowSel = int(m_rows.size());
    m_col = m_colSel = column;
    gridClick();
}

void DesignListDialog::gridClick()
{
    if (m_rows.isEmpty())
        return;
    if (isHeaderSelection()) {
        // A second click on the same header reverses the order; another column starts ascending.
        // Because m_state outlives the dialog, the first click after reopening also compares with
        // the column used last.
        if (m_col == m_state.SortColumn) {
            m_state.SortAscending = !m_state.SortAscending;
        } else {
            m_state.SortColumn = m_col;
            m_state.SortAscending = true;
        }
        sortRows(m_rows, m_col, m_state.SortAscending);
        if (m_col == 2) {
            m_row = 1;
            m_rowSel = int(m_rows.size());
            m_col = m_colSel = 2;
        }
        showRows();
        return;
    }
    // A click on any cell widens to the whole row, columns 0 to 7, and in the save dialog puts the
    // design's name into the name box. A header click in a list of one design ends here too.
    m_rowSel = m_row;
    m_col = 0;
    m_colSel = kColumns - 1;
    showSelection();
    if (txtName)
        txtName->setText(m_rows[m_row - 1].name);
}

// Selects the first row whose name equals the text in the name box, letter case included. The loop
// uses Grid->item(r, 0), so the grid must already show m_rows when the text changes.
void DesignListDialog::trackName()
{
    const QString name = txtName->text();
    for (int r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].name == name) {
            m_row = m_rowSel = r + 1;
            m_col = 0;
            m_colSel = kColumns - 1;
            // Whether the row is in view is decided before it becomes current: making it current scrolls
            // it just into view (at the bottom edge), after which it would always count as shown.
            const QRect cell = Grid->visualItemRect(Grid->item(r, 0));
            const bool outOfView = !Grid->viewport()->rect().contains(cell);
            showSelection();
            if (outOfView) {
                // Leaves two rows of context above the match. For r = 9, top is 8 and Qt row 7
                // goes to the top edge; for r = 0 the lower bound 1 keeps the index valid.
                const int top = qMax(r + 1 - 2, 1);
                Grid->scrollToItem(Grid->item(top - 1, 0), QAbstractItemView::PositionAtTop);
            }
            return;
        }
    }
    // With no match the selection is cleared, so Rename and Delete don't act on a row that the
    // typed name no longer refers to.
    m_row = m_rowSel = 0;
    showSelection();
}

// ----------------------------------------------------------------------------------------------- commands

bool DesignListDialog::requireDatabase()
{
    if (m_db && m_db->is_initialized())
        return true;
    MsgBox(GetText(513));
    return false;
}

namespace {
// A failed read as a write result: the engine's number and its description, without the query.
WriteResult readFailure(const std::exception &e)
{
    // An exception of another type keeps its what() text and the error number 0.
    WriteResult r{WriteResult::Failed, QString::fromLocal8Bit(e.what())};
    if (const auto *d = dynamic_cast<const vantrel::dao::Error *>(&e)) {
        r.description = d->description();
        r.errorNumber = d->number();
    }
    return r;
}
} // namespace

void DesignListDialog::reportWrite(const WriteResult &r) { reportWriteResult(r); }

void DesignListDialog::rename()
{
    if (!requireDatabase())
        return;
    const std::int32_t id = selectedDesign();
    if (id < 0)
        return;
    // Checks that the design still exists before asking for a name. The record set is a temporary
    // that is destroyed at once, so it is not held while the user types.
    try {
        if (!openDesign(*m_db, id))
            return; // gone meanwhile: left alone
    } catch (const std::exception &e) {
        reportWrite(readFailure(e));
        return;
    }
    const int row = m_row;
    // The old name is the preset. An empty answer, whether from cancelling or from clearing the
    // text, changes nothing.
    const QString answer = vantrel::forms::InputBox(QString(), QStringLiteral("Umbenennen"), m_rows[row - 1].name, this);
    if (answer.isEmpty())
        return;
    const WriteResult r = renameDesign(*m_db, id, answer);
    if (r.ok()) {
        // The row is updated in place and not sorted again, so it keeps its position and stays
        // selected.
        m_rows[row - 1].name = answer;
        Grid->item(row - 1, 0)->setText(answer);
    }
    reportWrite(r);
}

void DesignListDialog::remove()
{
    if (!requireDatabase())
        return;
    const std::int32_t id = selectedDesign();
    if (id < 0)
        return;
    const int row = m_row;
    const WriteResult r = deleteDesign(*m_db, id);
    if (r.ok()) {
        // The row leaves the list only once the database has deleted it. Clearing the selection
        // keeps a repeated click from deleting the design that moves up.
        m_rows.removeAt(row - 1);
        m_row = m_rowSel = 0;
        showRows();
    }
    reportWrite(r);
}

void DesignListDialog::save()
{
    if (!requireDatabase() || !gDoc)
        return;
    const WriteResult r = saveDesign(*m_db, *gDoc, txtName->text(), m_state.DefaultName, m_state.DefaultNumber);
    reportWrite(r);
    // The dialog stays open after a failure, so the user can try another name or database.
    if (r.ok())
        accept();
}

void DesignListDialog::load()
{
    if (!requireDatabase())
        return;
    const std::int32_t id = selectedDesign();
    if (id < 0)
        return;
    // The record is read before the current design is dropped, so a design that is gone costs nothing.
    std::unique_ptr<vantrel::dao::Recordset> rs;
    try {
        rs = openDesign(*m_db, id);
    } catch (const std::exception &e) {
        reportWrite(readFailure(e));
        return;
    }
    if (!rs) {
        MsgBox(GetText(532));
        return;
    }
    // accept only hides the dialog and ends its event loop once this method returns. m_db
    // therefore remains alive while LoadDB reads from rs below.
    accept();
    gDoc = std::make_unique<CDoc>();
    if (vantrel::platform::IMainWindow *main = vantrel::platform::mainWindow())
        main->InitView();
    // The design now comes from the database, so the path of a file opened earlier no longer
    // belongs to it.
    gFilePath.clear();
    try {
        gDoc->LoadDB(*rs);
    } catch (const std::exception &e) {
        MsgBox(GetText(500) + shortEngineLine(readFailure(e).description));
    }
}

// ----------------------------------------------------------------------------------------------- geometry

void DesignListDialog::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    const double tw = vantrel::platform::pixelsToTwips(width(), logicalDpiX());
    const double th = vantrel::platform::pixelsToTwips(height(), logicalDpiY());
    const int gridLeft = px(120), gridTop = px(1080);
    const int gridWidth = px(tw - 240);
    // Below the grid's top at 1080, room is kept for two button rows of 375 and three gaps of 120.
    // A height of 5685 leaves 3495 for the grid, the same as in buildControls.
    const int gridHeight = px(th - 1080 - 375 - 375 - 360);
    Grid->setGeometry(gridLeft, gridTop, gridWidth, qMax(gridHeight, 0));
    const int buttonTop = gridTop + Grid->height() + px(120);
    cmdCancel->move(width() - cmdCancel->width() - px(120), buttonTop);
    // Exactly one of the two exists, depending on the kind. The right-hand buttons are placed from
    // the right edge inwards, so cmdCancel must be moved first.
    QPushButton *main = cmdSave ? cmdSave : cmdLoad;
    main->move(cmdCancel->x() - main->width() - px(120), buttonTop);
    cmdRename->move(gridLeft, buttonTop);
    cmdDelete->move(gridLeft, buttonTop + cmdRename->height() + px(120));
    lblDatabasePath->resize(gridLeft + gridWidth - lblDatabasePath->x(), lblDatabasePath->height());
    // Centres the name frame between the lower edge of the buttons and that of the window. In
    // twips, with the buttons ending at 5070, a height of 5685 and a frame of 495, its top is
    // 5130, which leaves 60 on either side.
    if (fraName)
        fraName->move(gridLeft + gridWidth - fraName->width(),
                      (buttonTop + cmdCancel->height() + height() - fraName->height()) / 2);
    // The separating line reaches to the grid's right edge, so it has to be drawn again when the
    // width changes.
    update();
}

void DesignListDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    p.drawLine(px(120), px(960), Grid->x() + Grid->width(), px(960)); // Line1
}
