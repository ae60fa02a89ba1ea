#include "update/versionfile.h"

#include "core/numbers.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>

namespace vantrel::update {

namespace {

// The items of the file, in order: separated by commas or line ends; a quoted item ends at its closing
// quote (what follows it up to the next separator is dropped); blank lines give no item.
QList<QString> items(const QString &text)
{
    QList<QString> result;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
            ++i;
        if (i < n && (text[i] == QLatin1Char('\r') || text[i] == QLatin1Char('\n'))) {
            ++i; // a line end without an item before it
            continue;
        }
        if (i >= n)
            break;
        QString item;
        if (text[i] == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
            const qsizetype end = close < 0 ? n : close;
            item = text.mid(i + 1, end - i - 1);
            i = close < 0 ? n : close + 1;
            while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < n && text[i] != QLatin1Char(',') && text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n'))
                ++i;
            item = text.mid(start, i - start).trimmed();
        }
        result.append(item);
        if (i < n && text[i] == QLatin1Char(','))
            ++i;
    }
    return result;
}

std::optional<std::int16_t> wholeNumber(const QString &item)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]{1,6}$"));
    if (!digits.match(item).hasMatch())
        return std::nullopt;
    const int value = item.toInt();
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return std::int16_t(value);
}

} // namespace

std::optional<ProgramVersion> parseVersionFile(const QByteArray &content)
{
    if (content.size() > kVersionFileLimit)
        return std::nullopt;
    QByteArray bytes = content;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    if (bytes.contains('\0'))
        return std::nullopt;
    const QList<QString> list = items(QString::fromLatin1(bytes));
    if (list.size() < 6)
        return std::nullopt;
    int numbers[3] = {};
    for (int record = 0; record < 3; ++record) {
        const auto number = wholeNumber(list[record * 2 + 1]);
        if (!number)
            return std::nullopt;
        numbers[record] = *number;
    }
    ProgramVersion version;
    version.major = numbers[0];
    version.minor = numbers[1];
    version.revision = numbers[2];
    return version;
}

bool isNewer(const ProgramVersion &server, const ProgramVersion &own)
{
    if (server.major != own.major)
        return server.major > own.major;
    if (server.minor != own.minor)
        return server.minor > own.minor;
    return server.revision > own.revision;
}

QString versionText(const ProgramVersion &version)
{
    return QStringLiteral("V") + FormatNumber(float(version.major)) + QLatin1Char('.') + FormatNumber(float(version.minor))
           + QLatin1Char('.') + FormatNumber(float(version.revision));
}

std::int64_t shownBytes(std::int64_t done) { return done - done % kBlockSize; }

QString progressStartText(std::int64_t size)
{
    return QStringLiteral("0/") + FormatNumber(float(size / 1024)) + QStringLiteral(" kB (0.0%)");
}

QString progressText(std::int64_t done, std::int64_t size)
{
    if (size <= 0)
        return progressStartText(0);
    const float percent = RoundTo(toSingle(double(done) / double(size) * 100.0), 1);
    return FormatNumber(float(done / 1024)) + QLatin1Char('/') + FormatNumber(float(size / 1024)) + QStringLiteral(" kB (")
           + FormatNumber(percent) + QStringLiteral("%)");
}

int progressValue(std::int64_t done, std::int64_t size)
{
    if (size <= 0)
        return 0;
    return int(std::clamp<std::int64_t>(done * 1000 / size, 0, 1000));
}

} // namespace vantrel::update
