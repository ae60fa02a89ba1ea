#include "core/settings.h"

#include "core/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutex>
#include <QHash>
#include <QStandardPaths>
#include <QStringList>

#include <functional>
#include <iterator>
#include <memory>
#include <optional>

CRegistryAccess gRegistry;

namespace {

// Each value is stored as text with its type in front, as a .reg file writes it: "dword:0000000a",
// "hex:01,ff"; a string stands as it is, unless it could be taken for one of those, then behind "sz:".
const QString kDwordPrefix = QStringLiteral("dword:");
const QString kBinaryPrefix = QStringLiteral("hex:");
const QString kStringPrefix = QStringLiteral("sz:");
// The stored name of a key's default value.
const QString kDefaultName = QStringLiteral("(Default)");

struct TypedValue {
    int type = 0;
    QString text;
    std::uint32_t dword = 0;
    QByteArray bytes;
};

QString hiveName(CRegistryAccess::HKey hkey)
{
    switch (hkey) {
    case CRegistryAccess::HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case CRegistryAccess::HKEY_CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case CRegistryAccess::HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case CRegistryAccess::HKEY_USERS: return QStringLiteral("HKEY_USERS");
    case CRegistryAccess::HKEY_CURRENT_CONFIG: return QStringLiteral("HKEY_CURRENT_CONFIG");
    case CRegistryAccess::HKEY_DYN_DATA: return QStringLiteral("HKEY_DYN_DATA");
    default: return QString();
    }
}

QStringList pathLevels(const QString &path)
{
    // QSettings separates groups by "/", so a "/" inside a key name cannot be one of its groups.
    QStringList levels = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (QString &level : levels)
        level.replace(QLatin1Char('/'), QChar(0x2215));
    return levels;
}

QString storedValueName(const QString &name)
{
    if (name.isEmpty() || name.compare(kDefaultName, Qt::CaseInsensitive) == 0)
        return kDefaultName;
    QString stored = name;
    stored.replace(QLatin1Char('/'), QChar(0x2215));
    return stored;
}

std::optional<QString> findInsensitive(const QStringList &names, const QString &wanted)
{
    for (const QString &name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    }
    return std::nullopt;
}

// A hive in memory: every value under its full key, the levels of its path joined by "/".
using Hive = QHash<QString, QString>; // (not QMap: its std::map would show among a control library's exports)

// The INI text of a hive, in the notation QSettings reads and writes: sections name a key path, names keep
// letters, digits, "_", "-" and "." and write "/" as "\" and any other character as %XX or %UXXXX; a value
// is quoted where it holds ";", "," or "=" or blanks at its ends, with "\" escapes for quotes, backslashes
// and control characters, and in UTF-8 otherwise.
bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

QString escapeKey(const QString &key)
{
    QString out;
    for (const QChar c : key) {
        const ushort u = c.unicode();
        if (u == '/')
            out += QLatin1Char('\\');
        else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
                 u == '-' || u == '.')
            out += c;
        else if (u <= 0xff)
            out += QLatin1Char('%') + QStringLiteral("%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
        else
            out += QStringLiteral("%U") + QStringLiteral("%1").arg(u, 4, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

// The character of `digits` hex digits at text[at], or -1 when they are not all there.
int hexCode(QStringView text, qsizetype at, qsizetype digits)
{
    if (at + digits > text.size())
        return -1;
    bool ok = false;
    const uint code = text.mid(at, digits).toUInt(&ok, 16);
    return ok ? int(code) : -1;
}

QString unescapeKey(QStringView text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\')) {
            out += QLatin1Char('/');
            continue;
        }
        if (c == QLatin1Char('%')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('U')) {
                if (const int code = hexCode(text, i + 2, 4); code >= 0) {
                    out += QChar(char16_t(code));
                    i += 5;
                    continue;
                }
            } else if (const int code = hexCode(text, i + 1, 2); code >= 0) {
                out += QChar(char16_t(code));
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QString escapeValue(const QString &value)
{
    QString out;
    bool needsQuotes = value.startsWith(QLatin1Char(' ')) || value.endsWith(QLatin1Char(' '));
    bool escapeHexDigit = false; // a hex digit right after a \x escape would be read as part of it
    if (value.startsWith(QLatin1Char('@')))
        out += QLatin1Char('@'); // "@" starts QSettings' typed values; "@@" is a plain "@"
    for (const QChar c : value) {
        const ushort u = c.unicode();
        if (u == ';' || u == ',' || u == '=')
            needsQuotes = true;
        if (u < 0x20 || u == 0x7f || (escapeHexDigit && isHexDigit(c))) {
            out += QStringLiteral("\\x%1").arg(u, 0, 16);
            escapeHexDigit = true;
            continue;
        }
        escapeHexDigit = false;
        if (u == '\\' || u == '"')
            out += QLatin1Char('\\');
        out += c;
    }
    return needsQuotes ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

// A value as QSettings reads it: quotes group, "\" escapes, ";" outside quotes starts a comment, "," outside
// quotes separates list items (a list is kept as one text, its items joined by ",").
QString unescapeValue(QStringView text)
{
    QStringList items;
    QString current;
    qsizetype trailingBlanks = 0; // blanks outside quotes at the end of the item so far, dropped at its end
    bool started = false;         // the item has a character that counts (blanks before it are dropped)
    bool inQuotes = false;
    bool any = false;
    auto add = [&](QChar c, bool quoted) {
        if (!quoted && c == QLatin1Char(' ')) {
            if (started) {
                current += c;
                ++trailingBlanks;
            }
            return;
        }
        started = true;
        trailingBlanks = 0;
        current += c;
    };
    auto finish = [&] {
        current.chop(trailingBlanks);
        items << current;
        current.clear();
        trailingBlanks = 0;
        started = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        any = true;
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            started = true;
            trailingBlanks = 0;
        } else if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar e = text[++i];
            switch (e.unicode()) {
            case 'a': add(QChar(7), true); break;
            case 'b': add(QChar(8), true); break;
            case 'f': add(QChar(12), true); break;
            case 'n': add(QChar(10), true); break;
            case 'r': add(QChar(13), true); break;
            case 't': add(QChar(9), true); break;
            case 'v': add(QChar(11), true); break;
            case 'x': {
                uint u = 0;
                qsizetype j = i + 1;
                while (j < text.size() && isHexDigit(text[j]) && j - i <= 4)
                    u = u * 16 + uint(text.mid(j, 1).toUInt(nullptr, 16)), ++j;
                add(QChar(char16_t(u)), true);
                i = j - 1;
                break;
            }
            default:
                if (e >= QLatin1Char('0') && e <= QLatin1Char('7')) {
                    uint u = e.unicode() - '0';
                    qsizetype j = i + 1;
                    while (j < text.size() && j - i < 3 && text[j] >= QLatin1Char('0') && text[j] <= QLatin1Char('7'))
                        u = u * 8 + (text[j].unicode() - '0'), ++j;
                    add(QChar(char16_t(u)), true);
                    i = j - 1;
                } else {
                    add(e, true);
                }
            }
        } else if (!inQuotes && c == QLatin1Char(';')) {
            break;
        } else if (!inQuotes && c == QLatin1Char(',')) {
            finish();
        } else {
            add(c, inQuotes);
        }
    }
    if (any)
        finish();
    QString value = items.join(QLatin1Char(','));
    if (value.startsWith(QLatin1String("@@")))
        value.remove(0, 1);
    return value;
}

Hive parseHive(const QByteArray &bytes)
{
    Hive hive;
    QString section;
    for (const QByteArray &raw : bytes.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            section = unescapeKey(QStringView(line).mid(1, close < 0 ? -1 : close - 1).trimmed());
            if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                section.clear();
            else if (section == QLatin1String("%General"))
                section = QStringLiteral("General");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = unescapeKey(QStringView(line).left(equals).trimmed());
        if (key.isEmpty())
            continue;
        hive.insert(section.isEmpty() ? key : section + QLatin1Char('/') + key,
                    unescapeValue(QStringView(line).mid(equals + 1).trimmed()));
    }
    return hive;
}

QByteArray serializeHive(const Hive &hive)
{
    // One section per key path, in the order of the paths; the values of the root key under [General], first.
    QHash<QString, QStringList> sections;
    for (auto it = hive.begin(); it != hive.end(); ++it) {
        const qsizetype slash = it.key().lastIndexOf(QLatin1Char('/'));
        const QString group = slash < 0 ? QString() : it.key().left(slash);
        const QString name = slash < 0 ? it.key() : it.key().mid(slash + 1);
        sections[group] << escapeKey(name) + QLatin1Char('=') + escapeValue(it.value());
    }
    QStringList groups = sections.keys();
    groups.sort();
    QString text;
    for (const QString &group : groups) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        const QString header = group.isEmpty()                     ? QStringLiteral("General")
                               : group == QLatin1String("General") ? QStringLiteral("%General")
                                                                   : escapeKey(group);
        text += QLatin1Char('[') + header + QStringLiteral("]\n");
        QStringList lines = sections.value(group);
        lines.sort();
        for (const QString &line : lines)
            text += line + QLatin1Char('\n');
    }
    return text.toUtf8();
}

// The hive as stored; an empty hive when its file does not exist yet, nothing for an unknown root key or a
// file that cannot be read.
std::optional<Hive> loadHive(CRegistryAccess::HKey hkey)
{
    const QString path = CRegistryAccess::hiveFile(hkey);
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.exists())
        return Hive();
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // The start reads some ten values, each from the whole file: the text last parsed for a file is kept with
    // what it gave, and a file that still holds exactly that text is not parsed again.
    struct Parsed {
        QByteArray bytes;
        Hive hive;
    };
    static QHash<QString, Parsed> parsed;
    static QMutex parsedLock;
    const QMutexLocker locker(&parsedLock);
    if (const auto it = parsed.constFind(path); it != parsed.constEnd() && it->bytes == bytes)
        return it->hive;
    Hive hive = parseHive(bytes);
    parsed.insert(path, Parsed{bytes, hive});
    return hive;
}

std::function<void(const QString &)> &writeFailureHandler()
{
    static std::function<void(const QString &)> handler;
    return handler;
}

// Writes the whole hive through the checked file writer: the old file stays whole until the new one is
// complete. Every hive file is private to its user (0600), since the program's hive holds a password.
bool storeHive(CRegistryAccess::HKey hkey, const Hive &hive)
{
    const QString path = CRegistryAccess::hiveFile(hkey);
    QString reason;
    bool ok = !path.isEmpty();
    if (ok && !QDir().mkpath(CRegistryAccess::storeFolder())) {
        ok = false;
        reason = QStringLiteral("Cannot create the folder %1").arg(CRegistryAccess::storeFolder());
    }
    if (ok)
        ok = vantrel::WriteFileSafely(path, serializeHive(hive), &reason, 0600, false);
    if (!ok && !path.isEmpty() && writeFailureHandler())
        writeFailureHandler()(reason);
    return ok;
}

// The children of a key path in a hive: the next levels below it and the values in it.
QStringList childGroups(const Hive &hive, const QString &group)
{
    QStringList out;
    const QString prefix = group.isEmpty() ? QString() : group + QLatin1Char('/');
    for (auto it = hive.begin(); it != hive.end(); ++it) {
        if (!it.key().startsWith(prefix))
            continue;
        const QString rest = it.key().mid(prefix.size());
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        if (slash > 0 && !out.contains(rest.left(slash)))
            out << rest.left(slash);
    }
    return out;
}

QStringList childKeys(const Hive &hive, const QString &group)
{
    QStringList out;
    const QString prefix = group.isEmpty() ? QString() : group + QLatin1Char('/');
    for (auto it = hive.begin(); it != hive.end(); ++it) {
        if (it.key().startsWith(prefix) && !it.key().mid(prefix.size()).contains(QLatin1Char('/')))
            out << it.key().mid(prefix.size());
    }
    return out;
}

// The group of a key path as stored, matching each level without regard to case. A missing level gives
// nothing, unless create is set: then the missing levels are spelt as given.
std::optional<QString> resolveKey(const Hive &hive, const QString &path, bool create)
{
    QString group;
    for (const QString &level : pathLevels(path)) {
        const auto existing = findInsensitive(childGroups(hive, group), level);
        if (!existing && !create)
            return std::nullopt;
        group += (group.isEmpty() ? QString() : QStringLiteral("/")) + (existing ? *existing : level);
    }
    return group;
}

std::optional<QString> resolveValue(const Hive &hive, const QString &group, const QString &name)
{
    return findInsensitive(childKeys(hive, group), storedValueName(name));
}

QString join(const QString &group, const QString &name)
{
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

std::optional<TypedValue> readValue(CRegistryAccess::HKey hkey, const QString &path, const QString &name)
{
    const auto hive = loadHive(hkey);
    if (!hive)
        return std::nullopt;
    const auto group = resolveKey(*hive, path, false);
    if (!group)
        return std::nullopt;
    const auto key = resolveValue(*hive, *group, name);
    if (!key)
        return std::nullopt;
    const QString stored = hive->value(join(*group, *key));
    TypedValue value;
    if (stored.startsWith(kDwordPrefix)) {
        bool ok = false;
        const QString digits = stored.mid(kDwordPrefix.size());
        value.dword = digits.size() <= 8 ? digits.toUInt(&ok, 16) : 0;
        if (!ok)
            return std::nullopt;
        value.type = CRegistryAccess::REG_DWORD;
    } else if (stored.startsWith(kBinaryPrefix)) {
        const QString hex = stored.mid(kBinaryPrefix.size());
        for (const QString &byte : hex.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const uint b = byte.trimmed().toUInt(&ok, 16);
            if (!ok || b > 0xff)
                return std::nullopt;
            value.bytes.append(char(b));
        }
        value.type = CRegistryAccess::REG_BINARY;
    } else {
        value.text = stored.startsWith(kStringPrefix) ? stored.mid(kStringPrefix.size()) : stored;
        value.type = CRegistryAccess::REG_SZ;
    }
    return value;
}

// Held from reading a hive to writing it back, so that two programs changing values of one hive at the same
// moment (the program and the control registration) do not drop each other's value. Where no lock can be
// made (a read-only or full folder) the write goes on and reports its own failure.
class HiveLock {
public:
    explicit HiveLock(CRegistryAccess::HKey hkey)
    {
        const QString file = CRegistryAccess::hiveFile(hkey);
        if (file.isEmpty() || !QFileInfo(CRegistryAccess::storeFolder()).isDir())
            return;
        m_lock = std::make_unique<QLockFile>(file + QStringLiteral(".lock"));
        m_lock->tryLock(5000);
    }

private:
    std::unique_ptr<QLockFile> m_lock;
};

bool writeValue(CRegistryAccess::HKey hkey, const QString &path, const QString &name, const QString &stored)
{
    if (!CRegistryAccess::hiveFile(hkey).isEmpty())
        QDir().mkpath(CRegistryAccess::storeFolder());
    const HiveLock lock(hkey);
    auto hive = loadHive(hkey);
    if (!hive) {
        // A hive that exists but cannot be read is not replaced by one that holds only this value.
        if (!CRegistryAccess::hiveFile(hkey).isEmpty() && writeFailureHandler())
            writeFailureHandler()(QStringLiteral("Cannot read %1").arg(CRegistryAccess::hiveFile(hkey)));
        return false;
    }
    const QString group = *resolveKey(*hive, path, true);
    const auto existing = resolveValue(*hive, group, name);
    hive->insert(join(group, existing ? *existing : storedValueName(name)), stored);
    return storeHive(hkey, *hive);
}

} // namespace

std::function<void(const QString &)> CRegistryAccess::setWriteFailureHandler(std::function<void(const QString &)> handler)
{
    std::function<void(const QString &)> previous = std::move(writeFailureHandler());
    writeFailureHandler() = std::move(handler);
    return previous;
}

QString CRegistryAccess::storeFolder()
{
    const QString overridden = qEnvironmentVariable("VANTREL_REGISTRY");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Vantrel/registry");
}

QString CRegistryAccess::hiveFile(HKey HKEY)
{
    const QString name = hiveName(HKEY);
    if (name.isEmpty())
        return QString();
    return storeFolder() + QLatin1Char('/') + name + QStringLiteral(".ini");
}

QString CRegistryAccess::GetSettingString(HKey HKEY, const QString &strPath, const QString &strValue,
                                          const QString &Default) const
{
    const auto value = readValue(HKEY, strPath, strValue);
    if (!value || value->type != REG_SZ)
        return Default;
    const qsizetype zero = value->text.indexOf(QChar(0));
    return zero < 0 ? value->text : value->text.left(zero);
}

bool CRegistryAccess::SaveSettingString(HKey HKEY, const QString &strPath, const QString &strValue,
                                        const QString &strData)
{
    const bool ambiguous = strData.startsWith(kDwordPrefix) || strData.startsWith(kBinaryPrefix) ||
                           strData.startsWith(kStringPrefix);
    return writeValue(HKEY, strPath, strValue, ambiguous ? kStringPrefix + strData : strData);
}

std::int32_t CRegistryAccess::GetSettingLong(HKey HKEY, const QString &strPath, const QString &strValue,
                                             std::int32_t Default) const
{
    const auto value = readValue(HKEY, strPath, strValue);
    if (!value || value->type != REG_DWORD)
        return Default;
    return static_cast<std::int32_t>(value->dword);
}

bool CRegistryAccess::SaveSettingLong(HKey HKEY, const QString &strPath, const QString &strValue, std::int32_t lData)
{
    return writeValue(HKEY, strPath, strValue,
                      kDwordPrefix + QStringLiteral("%1").arg(static_cast<std::uint32_t>(lData), 8, 16, QLatin1Char('0')));
}

QByteArray CRegistryAccess::GetSettingByte(HKey HKEY, const QString &strPath, const QString &strValueName,
                                           const QByteArray &Default) const
{
    const auto value = readValue(HKEY, strPath, strValueName);
    if (!value || value->type != REG_BINARY)
        return Default;
    return value->bytes;
}

bool CRegistryAccess::SaveSettingByte(HKey HKEY, const QString &strPath, const QString &strValueName,
                                      const QByteArray &byData)
{
    return writeValue(HKEY, strPath, strValueName, kBinaryPrefix + QString::fromLatin1(byData.toHex(',')));
}

void CRegistryAccess::DetermineKeys(HKey &RootKey, QString &RegPath) const
{
    const qsizetype slash = RegPath.indexOf(QLatin1Char('\\'));
    RootKey = 0;
    if (slash < 0) {
        RegPath.clear();
        return;
    }
    const QString root = RegPath.left(slash);
    for (HKey candidate : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS}) {
        if (root.compare(hiveName(candidate), Qt::CaseInsensitive) == 0) {
            RootKey = candidate;
            RegPath = RegPath.mid(slash + 1);
            return;
        }
    }
    RegPath.clear();
}

void CRegistryAccess::DeleteValue(HKey HKEY, const QString &strPath, const QString &strValue)
{
    const HiveLock lock(HKEY);
    auto hive = loadHive(HKEY);
    if (!hive)
        return;
    const auto group = resolveKey(*hive, strPath, false);
    if (!group)
        return;
    if (const auto key = resolveValue(*hive, *group, strValue)) {
        hive->remove(join(*group, *key));
        storeHive(HKEY, *hive);
    }
}

void CRegistryAccess::DeleteKey(HKey HKEY, const QString &strPath)
{
    const HiveLock lock(HKEY);
    auto hive = loadHive(HKEY);
    if (!hive || pathLevels(strPath).isEmpty())
        return; // the root key itself is never deleted
    if (const auto group = resolveKey(*hive, strPath, false)) {
        const QString prefix = *group + QLatin1Char('/');
        for (auto it = hive->begin(); it != hive->end();)
            it = it.key().startsWith(prefix) ? hive->erase(it) : std::next(it);
        storeHive(HKEY, *hive);
    }
}

void CRegistryAccess::CreateKey(HKey, const QString &)
{
    // A key exists here once it holds a value: writing a value creates every missing level of its path.
}
