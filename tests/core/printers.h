#pragma once
// Readable failure output for Qt values in the core's tests.
#include <QByteArray>
#include <QString>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QByteArray &bytes, std::ostream *os) { *os << "bytes \"" << bytes.toHex(' ').toStdString() << '"'; }
