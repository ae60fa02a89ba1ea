#pragma once
// FTP transfers of the update download, over libcurl. Every call opens its own connection with the server,
// user name and password of the settings and closes it before it returns; transfers run in active mode on
// the default port unless the host setting names another ("host:port"). The password goes to libcurl as
// a credential only: it is never part of a URL, a message or a log line.
//
// The calls block until the transfer has ended, so the window runs them on a worker thread; they touch no
// window and call their callbacks on the thread they run on. Every wait is bounded by the limits given, and
// a CancelFlag set from any other thread ends a running call within a fraction of a second. Nothing libcurl
// receives or reports is written to standard output or standard error.
#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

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
    Cancelled,       // the CancelFlag was set
    BadHost,         // the host setting is empty or no plain host name
    ConnectFailed,   // no connection with the server
    LoginDenied,     // the server refused the user name or password
    NotFound,        // the remote file is missing (or its size is 0)
    TimedOut,        // the server went silent or the transfer took longer than its limit
    TooLarge,        // the remote file is larger than the caller accepts
    TransferFailed,  // the transfer broke off or delivered fewer bytes than announced
    LocalFileFailed, // what was received could not be stored
};

// How long a transfer may wait. A server that accepts the connection and then says nothing, or stops
// sending in the middle of a file, must not hold the window for minutes.
struct TransferLimits {
    int connectSeconds = 15; // connection, greeting and login (and the server's data connection)
    int stallSeconds = 20;   // no byte from the server for this long
    int totalSeconds = 0;    // the whole call; 0 for no limit
};

// Set from any thread (the window's Cancel); the transfer that runs with it stops at once.
class CancelFlag {
public:
    void cancel();
    bool isCancelled() const { return m_cancelled.load(); }
    void reset() { m_cancelled = false; }

    // For the transfer: the libcurl multi handle to wake while it waits on the network.
    void attach(void *multi);
    void detach();

private:
    std::atomic<bool> m_cancelled{false};
    std::mutex m_mutex;
    void *m_multi = nullptr;
};

// Reads a remote file of at most maxBytes into memory. A larger file ends the transfer as soon as more
// arrives than allowed (TooLarge); nothing is written to disk.
FtpStatus FtpFetchFile(const FtpLogin &login, const QString &remoteName, TransferMode mode, qint64 maxBytes,
                       QByteArray *content, const TransferLimits &limits = {}, CancelFlag *cancel = nullptr);

// The size of a remote file in bytes; 0 when it is not found or the server cannot be reached.
std::int64_t RemoteFileSize(const FtpLogin &login, const QString &remoteName, const TransferLimits &limits = {},
                            CancelFlag *cancel = nullptr);

// Called once with the file's size before the first byte.
using SizeCallback = std::function<void(std::int64_t size)>;
// Gets the bytes as they arrive; returns false when it cannot store them (the transfer ends with
// LocalFileFailed).
using DataSink = std::function<bool(const char *data, qint64 size)>;
// Called after bytes have arrived, with the bytes done so far and the size.
using ProgressCallback = std::function<void(std::int64_t done, std::int64_t size)>;

// Downloads a remote file of known size (its size is asked first; 0 gives NotFound) into the sink. Bytes
// beyond the announced size are not read; fewer give TransferFailed. On any outcome but Ok the caller
// drops what the sink has stored.
FtpStatus FtpDownloadWithProgress(const FtpLogin &login, const QString &remoteName, TransferMode mode,
                                  const SizeCallback &started, const DataSink &sink, const ProgressCallback &progress,
                                  const TransferLimits &limits = {}, CancelFlag *cancel = nullptr);

} // namespace vantrel::update
