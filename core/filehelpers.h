#pragma once
// Small text helpers for file names, dates and lists shared by the windows.
#include <QList>
#include <QString>

#include <cstdint>
#include <vector>

// The name part of a design file's path (after the last "\" or "/") without its four-character extension.
// A name part shorter than four characters gives an empty text.
QString FileBaseName(const QString &path);

// A date "YYYY-MM-DD" in the form of the unit system: "MM/DD/YYYY" for US units (2), "DD.MM.YYYY" otherwise.
// Characters missing from a short text count as empty. The first form follows gUnitSystem.
QString FormatIsoDate(const QString &isoDate);
QString FormatIsoDate(const QString &isoDate, int unitSystem);

// Ascending sort in place; equal elements keep their order.
void SortLongs(std::vector<std::int32_t> &values);
void SortLongs(QList<std::int32_t> &values);

// A folder path ending in a separator: unchanged when it ends in "\" or "/", otherwise followed by "/" when
// it is written with "/" and by "\" else (so the empty text gives "\").
QString WithTrailingBackslash(const QString &folder);

// Removes one double quote at the start of the text, then one at the end of what is left.
QString StripQuotes(const QString &text);
