/*
 * Builds the database layer's errors and translates between declared SQLite column types and DAO
 * field types. A type that declaredType() writes is read back by fieldFromDeclaredType() as the
 * same DataType, so a change to one needs the matching change in the other. Counters stand outside
 * this pair: the caller has to say that a column is one.
 */
#include "core/daotypes.h"

#include <QRegularExpression>

#include <cmath>
#include <utility>

namespace vantrel::dao {

// Members are initialised in the order of their declaration, so m_description is already set when
// m_what is built from it; the parameter has been moved from by then.
Error::Error(int number, QString description, const QString &context)
    : m_number(number), m_description(std::move(description)),
      m_what((context.isEmpty() ? m_description : m_description + QStringLiteral(" [%1]").arg(context)).toUtf8())
{
}

bool parseNumber(const QString &text, double *out)
{
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?\\s*$"));
    if (!number.match(text).hasMatch())
        return false;
    bool ok = false;
    *out = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(*out);
}

QString quoteName(const QString &name)
{
    // Inner quotes are doubled: a"b becomes "a""b".
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString quoteText(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

Field fieldFromDeclaredType(const QString &name, const QString &declared, bool counter)
{
    Field f;
    f.Name = name;
    // Takes the type word and the first number in brackets: "TEXT(50) COLLATE NOCASE" gives TEXT
    // and 50, "LONG" gives no number.
    static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z]+)\\s*(?:\\(\\s*([0-9]+)[^)]*\\))?"));
    const auto m = re.match(declared);
    const QString t = m.captured(1).toUpper();
    // Tested before the type word, because a counter column is declared INTEGER, which otherwise
    // means a 16-bit field here.
    if (counter) {
        f.Type = dbLong;
        f.Size = 4;
        f.Attributes = dbAutoIncrField;
    } else if (t == u"TEXT" || t == u"VARCHAR" || t == u"CHAR") {
        f.Type = dbText;
        f.Size = m.captured(2).isEmpty() ? 255 : m.captured(2).toInt();
    } else if (t == u"LONGTEXT" || t == u"MEMO") {
        f.Type = dbMemo;
    } else if (t == u"BYTE") {
        f.Type = dbByte;
        f.Size = 1;
    } else if (t == u"INTEGER" || t == u"SHORT" || t == u"SMALLINT") {
        f.Type = dbInteger;
        f.Size = 2;
    } else if (t == u"LONG") {
        f.Type = dbLong;
        f.Size = 4;
    } else if (t == u"SINGLE") {
        f.Type = dbSingle;
        f.Size = 4;
    } else if (t == u"DOUBLE" || t == u"REAL" || t == u"FLOAT") {
        f.Type = dbDouble;
        f.Size = 8;
    } else if (t == u"BOOLEAN" || t == u"BIT") {
        f.Type = dbBoolean;
        f.Size = 1;
    } else if (t == u"DATETIME" || t == u"DATE") {
        f.Type = dbDate;
        f.Size = 8;
    } else if (t == u"CURRENCY") {
        f.Type = dbCurrency;
        f.Size = 8;
    } else if (t == u"BLOB" || t == u"LONGBINARY") {
        f.Type = dbLongBinary;
    } else {
        f.Type = 0; // an expression: values keep the type SQLite gives them
    }
    return f;
}

QString declaredType(const Field &field)
{
    switch (field.Type) {
    case dbText:
        // SQLite does not enforce the length. It is written so that it can be read back and
        // checked when a Recordset takes a value.
        return QStringLiteral("TEXT(%1) COLLATE NOCASE").arg(field.Size > 0 ? field.Size : 255);
    case dbMemo:
        return QStringLiteral("LONGTEXT COLLATE NOCASE");
    case dbBoolean:
        return QStringLiteral("BOOLEAN");
    case dbByte:
        return QStringLiteral("BYTE");
    case dbInteger:
        return QStringLiteral("INTEGER");
    case dbLong:
        return QStringLiteral("LONG");
    case dbSingle:
        return QStringLiteral("SINGLE");
    case dbDouble:
        return QStringLiteral("DOUBLE");
    case dbDate:
        return QStringLiteral("DATETIME");
    case dbCurrency:
        return QStringLiteral("CURRENCY");
    default:
        return QStringLiteral("LONGBINARY");
    }
}

} // namespace vantrel::dao
