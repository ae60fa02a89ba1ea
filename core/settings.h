#pragma once
// The settings store. The program keeps its settings as typed values of registry-like keys; on this platform
// every hive is one INI file in one folder: $VANTREL_REGISTRY when set, else the user's configuration folder
// followed by "Vantrel/registry". Key paths are written with "\" ("Software\VKQ AG\Vantrel\2.0\"); key and
// value names compare without regard to case; the empty name (or "(Default)") is a key's default value.
// Values keep their type: a string "2" is no number. Reads fall back to their default on any failure.
// A write replaces the hive file through the checked file writer (the old file stays whole when it fails)
// and keeps every hive file private to its user (0600): the program's hive holds a password. A write that
// fails answers false and is told to the write-failure handler, which the program installs to tell the user.
//
// Self-contained on purpose (QtCore and the file writer only): the control libraries compile it in.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>

class CRegistryAccess {
public:
    using HKey = std::uint32_t;

    static constexpr HKey HKEY_CLASSES_ROOT = 0x80000000u;
    static constexpr HKey HKEY_CURRENT_USER = 0x80000001u;
    static constexpr HKey HKEY_LOCAL_MACHINE = 0x80000002u;
    static constexpr HKey HKEY_USERS = 0x80000003u;
    static constexpr HKey HKEY_CURRENT_CONFIG = 0x80000005u;
    static constexpr HKey HKEY_DYN_DATA = 0x80000006u;
    static constexpr int REG_SZ = 1;
    static constexpr int REG_BINARY = 3;
    static constexpr int REG_DWORD = 4;
    static constexpr int ERROR_SUCCESS = 0;

    // A string value; Default when the key or value is missing or the value is no string. The text ends at
    // its first zero character.
    QString GetSettingString(HKey HKEY, const QString &strPath, const QString &strValue,
                             const QString &Default = QString()) const;
    // Writes a string value, creating the key with every missing level.
    bool SaveSettingString(HKey HKEY, const QString &strPath, const QString &strValue, const QString &strData);
    // A 32-bit number value; Default when missing or of another type (a string "1" included).
    std::int32_t GetSettingLong(HKey HKEY, const QString &strPath, const QString &strValue,
                                std::int32_t Default = 0) const;
    bool SaveSettingLong(HKey HKEY, const QString &strPath, const QString &strValue, std::int32_t lData);
    // A binary value; Default when missing or of another type.
    QByteArray GetSettingByte(HKey HKEY, const QString &strPath, const QString &strValueName,
                              const QByteArray &Default = QByteArray()) const;
    bool SaveSettingByte(HKey HKEY, const QString &strPath, const QString &strValueName, const QByteArray &byData);
    // Splits "HKEY_LOCAL_MACHINE\Software\..." into the root key and the path below it; RootKey 0 and an empty
    // path when the text names no root key.
    void DetermineKeys(HKey &RootKey, QString &RegPath) const;

    // Removing entries, for the unregistration of the control libraries.
    void DeleteValue(HKey HKEY, const QString &strPath, const QString &strValue);
    void DeleteKey(HKey HKEY, const QString &strPath);

    // The folder of the hive files and the file of one hive (empty for an unknown root key).
    static QString storeFolder();
    static QString hiveFile(HKey HKEY);

    // Called with the system's reason whenever a hive file could not be written; returns the one it replaces.
    static std::function<void(const QString &reason)> setWriteFailureHandler(std::function<void(const QString &)> handler);

private:
    void CreateKey(HKey HKEY, const QString &strPath);
};

// The program's one settings store.
extern CRegistryAccess gRegistry;
