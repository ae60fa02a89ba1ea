#include "core/settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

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

// The hive's file; nullptr for an unknown root key.
std::unique_ptr<QSettings> openHive(CRegistryAccess::HKey hkey)
{
    const QString file = CRegistryAccess::hiveFile(hkey);
    if (file.isEmpty())
        return nullptr;
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

// The group of a key path as stored, matching each level without regard to case. A missing level gives
// nothing, unless create is set: then the missing levels are spelt as given.
std::optional<QString> resolveKey(QSettings &settings, const QString &path, bool create)
{
    QString group;
    for (const QString &level : pathLevels(path)) {
        settings.beginGroup(group);
        const auto existing = findInsensitive(settings.childGroups(), level);
        settings.endGroup();
        if (!existing && !create)
            return std::nullopt;
        group += (group.isEmpty() ? QString() : QStringLiteral("/")) + (existing ? *existing : level);
    }
    return group;
}

std::optional<QString> resolveValue(QSettings &settings, const QString &group, const QString &name)
{
    settings.beginGroup(group);
    const auto existing = findInsensitive(settings.childKeys(), storedValueName(name));
    settings.endGroup();
    return existing;
}

QString join(const QString &group, const QString &name)
{
    return group.isEmpty() ? name : group + QLatin1Char('/') + name;
}

std::optional<TypedValue> readValue(CRegistryAccess::HKey hkey, const QString &path, const QString &name)
{
    auto settings = openHive(hkey);
    if (!settings)
        return std::nullopt;
    const auto group = resolveKey(*settings, path, false);
    if (!group)
        return std::nullopt;
    const auto key = resolveValue(*settings, *group, name);
    if (!key)
        return std::nullopt;
    const QVariant raw = settings->value(join(*group, *key));
    // A hand-edited file may hold an unquoted list; it is one text all the same.
    const QString stored = raw.typeId() == QMetaType::QStringList ? raw.toStringList().join(QLatin1Char(','))
                                                                 : raw.toString();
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

void writeValue(CRegistryAccess::HKey hkey, const QString &path, const QString &name, const QString &stored)
{
    auto settings = openHive(hkey);
    if (!settings)
        return;
    QDir().mkpath(CRegistryAccess::storeFolder());
    const QString group = *resolveKey(*settings, path, true);
    const auto existing = resolveValue(*settings, group, name);
    settings->setValue(join(group, existing ? *existing : storedValueName(name)), stored);
    settings->sync();
}

} // namespace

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

void CRegistryAccess::SaveSettingString(HKey HKEY, const QString &strPath, const QString &strValue,
                                        const QString &strData)
{
    const bool ambiguous = strData.startsWith(kDwordPrefix) || strData.startsWith(kBinaryPrefix) ||
                           strData.startsWith(kStringPrefix);
    writeValue(HKEY, strPath, strValue, ambiguous ? kStringPrefix + strData : strData);
}

std::int32_t CRegistryAccess::GetSettingLong(HKey HKEY, const QString &strPath, const QString &strValue,
                                             std::int32_t Default) const
{
    const auto value = readValue(HKEY, strPath, strValue);
    if (!value || value->type != REG_DWORD)
        return Default;
    return static_cast<std::int32_t>(value->dword);
}

void CRegistryAccess::SaveSettingLong(HKey HKEY, const QString &strPath, const QString &strValue, std::int32_t lData)
{
    writeValue(HKEY, strPath, strValue,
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

void CRegistryAccess::SaveSettingByte(HKey HKEY, const QString &strPath, const QString &strValueName,
                                      const QByteArray &byData)
{
    writeValue(HKEY, strPath, strValueName, kBinaryPrefix + QString::fromLatin1(byData.toHex(',')));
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
    auto settings = openHive(HKEY);
    if (!settings)
        return;
    const auto group = resolveKey(*settings, strPath, false);
    if (!group)
        return;
    if (const auto key = resolveValue(*settings, *group, strValue)) {
        settings->remove(join(*group, *key));
        settings->sync();
    }
}

void CRegistryAccess::DeleteKey(HKey HKEY, const QString &strPath)
{
    auto settings = openHive(HKEY);
    if (!settings || pathLevels(strPath).isEmpty())
        return; // the root key itself is never deleted
    if (const auto group = resolveKey(*settings, strPath, false)) {
        settings->remove(*group);
        settings->sync();
    }
}

void CRegistryAccess::CreateKey(HKey, const QString &)
{
    // A key exists here once it holds a value: writing a value creates every missing level of its path.
}
