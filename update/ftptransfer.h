#pragma once
// FTP transfers of the update download, over libcurl. Every call opens its own connection with the server,
// user name and password of the settings and closes it before it returns; transfers run in active mode on
// the default port unless the host setting names another ("host:port"). The password goes to libcurl as
// a credential only: it is never part of a URL, a message or a log line.
#include <QString>

#include <cstdint>
#include <functional>

namespace vantrel::update {

struct FtpLogin {
    QString host;     // "name" or "name:port"
    QString user;
    QString password;
};

// The settings UpdateFtpHost, UpdateFtpUser and UpdateFtpPassword of the program key.
FtpLogin ftpLoginFromSettings();

enum class TransferMode { Ascii, Binary };

enum class FtpStatus {
    Ok,
    Cancelled,       // the block callback asked to stop
    BadHost,         // the host setting is empty or no plain host name
    ConnectFailed,   // no connection with the server
    LoginDenied,     // the server refused the user name or password
    NotFound,        // the remote file is missing (or its size is 0)
    TransferFailed,  // the transfer broke off or delivered fewer bytes than announced
    LocalFileFailed, // the local file could not be written
};

// Copies a remote file to localPath, replacing a file of that name. The local file is written through a
// temporary file, so a failed transfer leaves neither a partial file nor a changed old one.
FtpStatus FtpFetchFile(const FtpLogin &login, const QString &remoteName, const QString &localPath,
                       TransferMode mode);

// The size of a remote file in bytes; 0 when it is not found or the server cannot be reached.
std::int64_t RemoteFileSize(const FtpLogin &login, const QString &remoteName);

// Called once before the first block with the file's size.
using SizeCallback = std::function<void(std::int64_t size)>;
// Called after every whole block of kBlockSize bytes has been written, with the bytes done so far; returns
// false to cancel the transfer.
using BlockCallback = std::function<bool(std::int64_t done, std::int64_t size)>;
constexpr int kBlockSize = 255;

// Downloads a remote file of known size in blocks of kBlockSize bytes into a new local file; the last
// partial block is written without a callback. On any outcome but Ok the local file is deleted.
FtpStatus FtpDownloadWithProgress(const FtpLogin &login, const QString &remoteName, const QString &localPath,
                                  TransferMode mode, const SizeCallback &started, const BlockCallback &afterBlock);

} // namespace vantrel::update
