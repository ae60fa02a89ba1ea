#pragma once
// Language, units, user name, expert tool and contact window. Language and units act at once inside the
// dialog; OK stores them and rebuilds the design window; Cancel, Esc and the close box put them back.
#include "platform/vbwidgets.h"

#include <QDialog>
#include <cstdint>

class QFrame;
class QLabel;
class QPushButton;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(QWidget *parent = nullptr);
    // The first run: no Cancel (and no Esc or close box) until the user has chosen.
    void SelectionObligation();

    vantrel::platform::VbTabStrip *tbsOptions;
    QFrame *fraOptions[4];
    vantrel::platform::VbOptionGroup optLanguage;
    QLabel *imgLanguage[9];
    vantrel::platform::VbOptionGroup optUnit;
    QLabel *lblUser, *lblUserOpt, *lblExpertentool, *lblKontakt;
    vantrel::platform::VbTextBox *txtUser;
    vantrel::platform::VbOptionButton *optExpert1, *optExpert2, *optKontakt1, *OptKontakt2;
    QPushButton *cmdOK, *cmdCancel;

public slots:
    void reject() override;

private:
    void tabClick();
    void languageClick(int index);
    void unitClick(int index);
    void okClick();

    std::int16_t mOldLanguage = 0;
    std::int16_t mOldUnitSystem = 0;
};
