#pragma once
// The proposals list: every catalogue size and nominal force of the present family that suits the forces on
// the sensor axis; a row taken (double-click or OK) becomes items 17, 18 and, for the journal families, 22
// of the document, pushed into the design window.
#include <QDialog>

#include <cstdint>
#include <vector>

#include "designview/proposals.h"

class CView;
class QPushButton;
class QTableWidget;

class frmProposals : public QDialog {
    Q_OBJECT
public:
    explicit frmProposals(QWidget *parent = nullptr);

    // Left and top edge in twips, the derating in percent (not 0); set before the list is shown.
    std::int32_t posX = 0;
    std::int32_t posY = 0;
    float derating_factor = 100;
    // The view that gives the unit captions.
    void Init(CView *view) { AttachedView = view; }
    // Builds the list and shows it modally; when nothing fits (or the catalogue fails) it says so and
    // returns without showing the list.
    void showModal();

    // The list as built by the last showModal (tests).
    QTableWidget *Grid = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdClose = nullptr;
    bool nothingFits() const { return mNothingFits; }
    // Loads the list without showing it; false when nothing fits.
    bool Form_Load();
    // Takes the grid's current row into the document; nothing when no row is current.
    void takeRow();

private:
    CView *AttachedView = nullptr;
    std::int16_t mSensorType = 0;
    std::vector<vantrel::ProposalRow> mRows;
    bool mNothingFits = true;
};
