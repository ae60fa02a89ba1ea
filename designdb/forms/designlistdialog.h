#pragma once
// The save and load dialogs of the design database (frmDBSave, frmDBLoad). They are twins: both list the
// designs of a database in a grid, sort it by a header click, rename and delete designs and choose another
// database; the save dialog also creates databases and stores the current document, the load dialog
// replaces it by a stored design.
#include "designdb/designdatabase.h"

#include <QDialog>
#include <memory>

class CDBAccess;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace vantrel::platform {
class CommonDialog;
class VbTextBox;
} // namespace vantrel::platform

class DesignListDialog : public QDialog {
    Q_OBJECT
public:
    // What one dialog keeps from one opening to the next.
    struct State {
        int SortColumn = 0;
        bool SortAscending = false;
        QString DefaultName;        // save dialog
        std::int32_t DefaultNumber = 0; // save dialog
    };

    ~DesignListDialog() override;

    // Controls (save-only and load-only ones are nullptr in the other dialog).
    QLabel *Label2 = nullptr;
    QLabel *lblDatabasePath = nullptr;
    QPushButton *cmdChange = nullptr;
    QPushButton *cmdNew = nullptr;
    QTableWidget *Grid = nullptr;
    QPushButton *cmdRename = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdLoad = nullptr;
    QPushButton *cmdCancel = nullptr;
    QFrame *fraName = nullptr;
    QLabel *lblName = nullptr;
    vantrel::platform::VbTextBox *txtName = nullptr;

    // The grid's state as the commands see it, rows numbered with the header row as 0.
    int gridRow() const { return m_row; }
    int gridCol() const { return m_col; }
    int gridRowSel() const { return m_rowSel; }
    int gridColSel() const { return m_colSel; }
    // The design that Rename, Delete and Load act on; -1 for none.
    std::int32_t selectedDesign() const;
    const QList<vantrel::designdb::DesignRow> &rows() const { return m_rows; }

    // A click on a data cell (row counted from 1) or on a column header, as the mouse gives it.
    void clickCell(int row, int column);
    void clickHeader(int column);

protected:
    enum class Kind { Save, Load };
    DesignListDialog(Kind kind, State &state, QWidget *parent);
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void buildControls();
    void open();
    void chooseDatabase();
    void newDatabase();
    void proposeName();
    void fillGrid();
    void showRows();
    void showSelection();
    void gridClick();
    void trackName();
    void rename();
    void remove();
    void save();
    void load();
    bool requireDatabase();
    void reportWrite(const vantrel::designdb::WriteResult &result);
    void rememberDatabase(const QString &path);
    bool isHeaderSelection() const;
    int px(double twips) const;

    vantrel::platform::CommonDialog &fileDialog();

    Kind m_kind;
    State &m_state;
    std::unique_ptr<CDBAccess> m_db;
    QList<vantrel::designdb::DesignRow> m_rows;
    int m_row = 0, m_col = 0, m_rowSel = 0, m_colSel = 0;
    bool m_showing = false; // the grid's selection is being set from code
};

class frmDBSave : public DesignListDialog {
    Q_OBJECT
public:
    explicit frmDBSave(State &state, QWidget *parent = nullptr);
};

class frmDBLoad : public DesignListDialog {
    Q_OBJECT
public:
    explicit frmDBLoad(State &state, QWidget *parent = nullptr);
};
