#pragma once
// The question before a changed design is dropped: save where it came from, save under a new name, don't
// save, or cancel. The caller reads is_cancel afterwards; it is true also when the chosen save did not
// happen (its dialog was cancelled or the writing failed), so unsaved work is never dropped.
#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

class frmCalcChanged : public QDialog {
    Q_OBJECT
public:
    // The main window's commands on design text files, run for a design that came from a file. An empty one
    // saves nothing, and the design stays unsaved.
    struct FileSaveCommands {
        std::function<void()> save;   // File Save: into the file it came from
        std::function<void()> saveAs; // File Save As
    };

    explicit frmCalcChanged(QWidget *parent = nullptr, FileSaveCommands fileSave = {});
    bool is_cancel = true;
    QLabel *lblInfo;
    QPushButton *cmdOverwrite, *cmdDontSave, *cmdSave, *cmdCancel;

private:
    void save();
    void saveUnderNewName();
    // Writes a design from the design database back into its record; false when that cannot be done.
    bool saveToDesignDatabase();
    void finishSave();

    FileSaveCommands m_fileSave;
};
