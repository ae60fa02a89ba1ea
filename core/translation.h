#pragma once
// The data side of the language texts and of form translation: which text a number gives, and which
// caption rows of the catalogue table Captions belong to a window, its controls, tabs and toolbar buttons.
// The widget side (walking a window's controls) lives with the forms and asks these functions.
#include <QList>
#include <QString>
#include <optional>

class CDBAccess;

// The text column of a language id: 1 De, 2 En, 3 Fr, 4 It, 5 Fi, 6 Es, 7 Sv, 8 Ne; any other id gives the
// empty name.
QString LanguageColumn(int language);

// The text of a found row: the language's text, or when that is empty "<" + the English text + ">".
QString TranslatedText(const QString &text, const QString &english);

// Text number id of the table Texte in the language's column, with the missing-translation rule; no value
// when the catalogue has no row with that number. A language id outside 1 to 8 reads the English column.
std::optional<QString> CatalogueText(CDBAccess &db, int id, int language);

// One row of Captions for a window, its text already chosen by language.
struct CaptionEntry {
    QString control;
    int index = -1;
    QString text;
};

// All caption rows of one window, in the order the catalogue gives them.
class FormCaptions {
public:
    QString form;
    QList<CaptionEntry> entries;

    // The first row whose Control is the window's own name: the window's caption.
    const CaptionEntry *windowCaption() const { return find(form); }
    // The first row of that control: by name alone for index -1 (a control outside a control array),
    // otherwise by name and index (a member of an array, the 1-based position of a tab or toolbar button).
    // Names compare without regard to case, as the catalogue compares them. nullptr when there is none.
    const CaptionEntry *find(const QString &control, int index = -1) const;
};

// One query for all caption rows of the window formName.
FormCaptions LoadFormCaptions(CDBAccess &db, const QString &formName, int language);

// The design window's own captions that depend on the selected sensor family, set before the general pass:
// the text number for member 2 of chkSonderausf (111 for types 1, 8, 12, otherwise 110) and for
// lblDurchmesser (201 for types 2, 3; 202 for 1, 15, 20; 0: leave the label as it is).
int SpecialOptionCaptionTextId(int sensorType);
int DiameterLabelTextId(int sensorType);
