/*
 * Lists the catalogue rows that fit the document's forces and writes the chosen row back into the
 * document. showModal runs Form_Load first and opens the dialog only if that found rows; takeRow
 * then handles OK and a double click. Grid row n always stands for mRows[n], so the two must be
 * filled in the same order and the grid must not be sorted on its own.
 */
#include "designview/forms/frmproposals.h"

#include "core/document.h"
#include "core/msgbox.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "core/views.h"
#include "designview/cataloguelists.h"
#include "platform/translateform.h"
#include "platform/vbwidgets.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

using namespace vantrel;

namespace {

// 1440 twips make an inch: 6015 twips at 96 dpi are 401 pixels. Callers pass the horizontal or the
// vertical resolution to suit the value.
int px(double twips, double dpi) { return qRound(twips * dpi / 1440.0); }

} // namespace

frmProposals::frmProposals(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmProposals"));
    setWindowTitle(QStringLiteral("Vorschläge"));
    const double dx = logicalDpiX(), dy = logicalDpiY();
    setFixedSize(px(6015, dx), px(2865, dy));
    Grid = new QTableWidget(this);
    platform::setControlName(Grid, QStringLiteral("Grid"));
    Grid->setGeometry(0, 0, px(6015, dx), px(2295, dy));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    // Rows as high as the text needs, and the last column takes what the others leave, so that the list never
    // scrolls sideways.
    Grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    platform::setControlName(cmdOK, QStringLiteral("cmdOK"));
    cmdOK->setGeometry(px(2160, dx), px(2400, dy), px(1815, dx), px(375, dy));
    cmdClose = new QPushButton(QStringLiteral("Abbrechen"), this);
    platform::setControlName(cmdClose, QStringLiteral("cmdClose"));
    cmdClose->setGeometry(px(4080, dx), px(2400, dy), px(1815, dx), px(375, dy));
    connect(cmdOK, &QPushButton::clicked, this, &frmProposals::takeRow);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // The signal's row and column are dropped, since takeRow reads the grid's current row.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, [this] { takeRow(); });
}

// Fills the dialog from the document. False means there is nothing to choose from and the user has
// already been told, so the caller must not open the dialog.
bool frmProposals::Form_Load()
{
    ::TranslateForm(this);
    // Kept in a member because takeRow needs the type again to decide whether a diameter is
    // written.
    mSensorType = std::int16_t(toLong(ParseNumber(gDoc->GetData(DocItem::Sensortyp))));
    const bool journal = mSensorType == 2;
    QStringList headers{GetText(203), GetText(204)};
    if (journal)
        headers << GetText(201) << QStringLiteral("Standard");
    // clear also removes the column titles but keeps the table's dimensions, so count and titles
    // are set anew for two or four columns.
    Grid->clear();
    Grid->setColumnCount(int(headers.size()));
    Grid->setHorizontalHeaderLabels(headers);
    const double dx = logicalDpiX();
    if (journal) {
        Grid->setColumnWidth(0, px(1800, dx));
        Grid->setColumnWidth(1, px(1500, dx));
        Grid->setColumnWidth(2, px(1500, dx));
        // The standard column takes the rest of the grid's width (a stretched column never shrinks below its
        // own width).
        Grid->setColumnWidth(3, px(600, dx));
    } else {
        Grid->setColumnWidth(0, px(2900, dx));
        Grid->setColumnWidth(1, px(2900, dx));
    }
    move(px(posX, dx), px(posY, logicalDpiY()));

    // The search uses the effective forces of the document, while the message for an empty result
    // further down names FMmax and FMmin.
    const ForceWindow w = proposalWindow(mSensorType, float(ParseNumber(gDoc->GetData(DocItem::EffFMmax))), float(ParseNumber(gDoc->GetData(DocItem::EffFMmin))),
                                         float(ParseNumber(gDoc->GetData(DocItem::EffFG))), derating_factor);
    // Emptied before the query, so that rows of an earlier load cannot be taken if this one fails.
    mRows.clear();
    Grid->setRowCount(0);
    try {
        mRows = queryProposals(mSensorType, proposalQuery(mSensorType, w, gDoc->GetData(DocItem::Baugroesse), gDoc->GetData(DocItem::Durchmesser), true,
                                                               gDoc->GetData(DocItem::HorVerMessrichtung)));
    } catch (const dao::Error &) {
        // Nothing is listed and nothing can be taken.
        showCatalogueError();
        mRows.clear();
        // Set for a catalogue error as well as for an empty result, so the flag alone does not
        // tell the two apart.
        mNothingFits = true;
        return false;
    }
    if (mRows.empty()) {
        MsgBox(noFitMessage(mSensorType, ParseNumber(gDoc->GetData(DocItem::FMmax)), ParseNumber(gDoc->GetData(DocItem::FMmin))), vbOKOnly | vbInformation);
        mNothingFits = true;
        return false;
    }
    // The rows must exist before items are set in them. The grid takes ownership of the items.
    Grid->setRowCount(int(mRows.size()));
    for (int r = 0; r < int(mRows.size()); ++r) {
        const ProposalRow &row = mRows[std::size_t(r)];
        Grid->setItem(r, 0, new QTableWidgetItem(row.size));
        // Without a view the bare number is shown. The caption is for display only; takeRow writes
        // the number from mRows.
        Grid->setItem(r, 1, new QTableWidgetItem(AttachedView ? AttachedView->GetNennkraftCaption(row.force) : QString::number(row.force)));
        if (journal) {
            Grid->setItem(r, 2, new QTableWidgetItem(AttachedView ? AttachedView->GetDurchmesserCaption(row.diameter) : QString::number(row.diameter)));
            auto *x = new QTableWidgetItem(row.standard ? QStringLiteral("x") : QString());
            x->setTextAlignment(Qt::AlignCenter);
            Grid->setItem(r, 3, x);
        }
    }
    // Makes the first row current, so OK works without a click in the list.
    Grid->setCurrentCell(0, 0);
    FitCaptions(this); // the column titles came after the translation
    mNothingFits = false;
    return true;
}

void frmProposals::showModal()
{
    if (!gDoc || !Form_Load())
        return;
    exec();
    // Dropped once the dialog closes; unless it is set again, a later showing has plain numbers
    // instead of captions.
    AttachedView = nullptr;
}

void frmProposals::takeRow()
{
    const int n = Grid->currentRow();
    // No current row gives -1; the dialog then stays open and the document is unchanged.
    if (n < 0 || n >= int(mRows.size()))
        return;
    const ProposalRow &row = mRows[std::size_t(n)];
    // The force first: the row's force is offered under any size the page has chosen (the list keeps to that
    // size), and once it is chosen the size list offers the row's size, whatever force was chosen before.
    gDoc->PutData(DocItem::Nennkraft, FormatNumber(float(row.force)), true);
    gDoc->PutData(DocItem::Baugroesse, row.size, true);
    // Type 3 gets its diameter written too, although the grid shows that column for type 2 alone.
    if (mSensorType == 2 || mSensorType == 3)
        gDoc->PutData(DocItem::Durchmesser, FormatNumber(float(row.diameter)), true);
    // Closes the dialog only after the values are in the document, so they are there when exec
    // returns.
    accept();
}
