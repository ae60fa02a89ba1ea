#pragma once
// The design text file (".vkq"): Windows-1252 text, CRLF line ends, comment lines from "#", then a
// "File ID" line and one "key = value" line per item. CDoc::SaveFile and CDoc::LoadFile use these pieces.
#include <QByteArray>
#include <QString>

#include <functional>

namespace vantrel {

// Windows-1252, by a table of our own so that every byte round-trips on any machine: the five bytes the
// code page leaves undefined map to the control characters of the same number. A character the code page
// cannot write becomes "?".
QString decodeWindows1252(const QByteArray &bytes);
QByteArray encodeWindows1252(const QString &text);

// Splits file content into lines: a line ends at CR, CR LF or a lone LF. A last line without an end counts.
void forEachLine(const QByteArray &content, const std::function<void(const QByteArray &line)> &handle);

// A key and value from a line: blanks around both dropped, everything from the first "#" on is comment, the
// key ends at the first "="; false when the line holds no "=".
bool ParseKeyValueLine(const QString &line, QString &key, QString &value);

// The version values of the "File ID" line.
inline constexpr char kFileIdKey[] = "File ID";
inline constexpr char kCurrentVersion[] = "Vantrel V2.0";
inline constexpr char kVersion1[] = "Vantrel";

} // namespace vantrel
