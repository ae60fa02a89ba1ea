// The design text file: writing and reading a design as "key = value" lines.
#include "core/designfile.h"

#include "core/document.h"
#include "core/msgbox.h"
#include "core/safefile.h"
#include "core/texts.h"

#include <QFile>

#include <array>
#include <exception>

namespace vantrel {

namespace {
// Bytes 0x80 to 0x9F of Windows-1252; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

QString decodeWindows1252(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = (byte >= 0x80 && byte <= 0x9F) ? QChar(kHighControls[byte - 0x80]) : QChar(byte);
    }
    return text;
}

QByteArray encodeWindows1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes.append(char(u));
            continue;
        }
        char byte = '?';
        for (std::size_t i = 0; i < kHighControls.size(); ++i) {
            if (kHighControls[i] == u) {
                byte = char(0x80 + i);
                break;
            }
        }
        bytes.append(byte);
    }
    return bytes;
}

void forEachLine(const QByteArray &content, const std::function<void(const QByteArray &line)> &handle)
{
    qsizetype start = 0;
    const qsizetype size = content.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = content[i];
        if (c != '\r' && c != '\n')
            continue;
        handle(content.mid(start, i - start));
        if (c == '\r' && i + 1 < size && content[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        handle(content.mid(start));
}

namespace {
// Blanks only, as the file format has always trimmed: a tab is part of a key or value.
QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}
} // namespace

bool ParseKeyValueLine(const QString &line, QString &key, QString &value)
{
    QString text = trimBlanks(line);
    const qsizetype hash = text.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        text.truncate(hash);
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0)
        return false;
    key = trimBlanks(text.left(equals));
    value = trimBlanks(text.mid(equals + 1));
    return true;
}

} // namespace vantrel

bool CDoc::SaveFile(const QString &sFileName)
{
    auto line = [](const QString &text) { return vantrel::encodeWindows1252(text) + "\r\n"; };
    // A value holds one line; a line break inside it would start a line of its own in the file.
    auto oneLine = [](QString value) {
        value.replace(QLatin1Char('\r'), QLatin1Char(' '));
        value.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return value;
    };

    QByteArray content;
    content += line(QStringLiteral("# Vantrel File"));
    content += line(QString());
    content += line(QStringLiteral("# Comments start with the # sign"));
    content += line(QString());
    content += line(QStringLiteral("File ID = ") + QLatin1String(vantrel::kCurrentVersion));
    content += line(QStringLiteral("Datum = ") + vantrel::todayIso());
    for (const vantrel::ItemKey &item : vantrel::designItemKeys())
        content += line(QLatin1String(item.key) + QStringLiteral(" = ") + oneLine(GetData(item.id)));

    // Written beside the old file and renamed over it at the end, so a failed save (full disk, no write access,
    // a size limit, the program killed) leaves the old file whole. The user learns why it failed.
    QString reason;
    if (!vantrel::WriteFileSafely(sFileName, content, &reason)) {
        MsgBox(GetText(2) + QLatin1Char('\n') + reason, vbOKOnly);
        return false;
    }
    Reset_UserChangedData();
    return true;
}

bool CDoc::LoadFile(const QString &sFileName)
{
    QFile file(sFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        MsgBox(GetText(1), vbOKOnly);
        return false;
    }
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        MsgBox(GetText(1), vbOKOnly);
        return false;
    }
    file.close();

    // Everything before the version line is ignored; the pairs after it are applied once the whole file is read.
    QString version;
    bool versionSeen = false;
    std::vector<KeyValue> pairs;
    vantrel::forEachLine(content, [&](const QByteArray &bytes) {
        QString key;
        QString value;
        if (!vantrel::ParseKeyValueLine(vantrel::decodeWindows1252(bytes), key, value))
            return;
        if (versionSeen)
            pairs.emplace_back(std::move(key), std::move(value));
        else if (key == QLatin1String(vantrel::kFileIdKey)) {
            version = value;
            versionSeen = true;
        }
    });
    if (!versionSeen)
        return true; // no version line: nothing to load, and no error

    try {
        if (version == QLatin1String(vantrel::kCurrentVersion)) {
            for (const auto &[key, value] : pairs)
                PutKeyValue(key, value);
            UpdateView(0);
        } else if (version == QLatin1String(vantrel::kVersion1)) {
            if (!LoadV1Lines(pairs)) {
                MsgBox(GetText(1), vbOKOnly);
                return false;
            }
            UpdateView(0);
        }
        // Another version: nothing is stored and nothing pushed.
    } catch (const std::exception &) {
        MsgBox(GetText(1), vbOKOnly);
        return false;
    }
    return true;
}
