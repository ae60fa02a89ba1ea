#pragma once
// Language texts by numeric id, from the catalogue's table Texte in the current language's column.
#include <QString>
#include <functional>

QString GetText(int id);

// Where GetText looks. The catalogue installs its lookup when it is opened; tests may install a table of
// their own. Without a lookup, a text shows as its id in angle brackets, so a missing text is visible.
using TextLookup = std::function<QString(int id)>;
TextLookup setTextLookup(TextLookup lookup);
