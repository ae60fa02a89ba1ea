#pragma once
// The list of the current design's warnings, modal.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class frmWarnings : public QDialog {
    Q_OBJECT
public:
    explicit frmWarnings(QWidget *parent = nullptr);
    QPlainTextEdit *txtWarnings;
    QPushButton *cmdClose;
};
