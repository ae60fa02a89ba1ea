#include "update/ftptransfer.h"

#include "core/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace vantrel::update {

namespace {

const QString kProgramKey = QStringLiteral("Software\\VKQ AG\\Vantrel\\2.0\\");

// A blocking call must not hang for ever on a server that accepts the connection and then goes silent.
constexpr long kConnectTimeoutSeconds = 30;
constexpr long kStallSeconds = 60;

struct CurlDeleter {
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;

// The URL of a remote file, or an empty URL when the host setting is not a plain "host" or "host:port".
// Names are relative to the folder where the login starts, so the path is taken as given (libcurl's
// "ftp://host/name" does no CWD to the root).
QByteArray remoteUrl(const QString &host, const QString &remoteName)
{
    const QString trimmed = host.trimmed();
    if (trimmed.isEmpty() || remoteName.isEmpty())
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setAuthority(trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return {};
    // A plain authority only: a "/" or a "@" in the setting would change what the URL names.
    if (trimmed.contains(QLatin1Char('/')) || trimmed.contains(QLatin1Char('@')) || trimmed.contains(QLatin1Char('?'))
        || trimmed.contains(QLatin1Char('#')))
        return {};
    url.setPath(QLatin1Char('/') + remoteName);
    return url.toEncoded(QUrl::FullyEncoded);
}

CurlHandle openConnection(const FtpLogin &login, const QByteArray &url, TransferMode mode)
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
        return {};
    CurlHandle curl(curl_easy_init());
    if (!curl)
        return {};
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    // Credentials as options, never inside the URL, so they cannot turn up in a URL or an error text.
    const QByteArray user = login.user.toUtf8();
    const QByteArray password = login.password.toUtf8();
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    // Active mode, as the update server expects.
    curl_easy_setopt(c, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(c, CURLOPT_FTP_USE_EPRT, 1L);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, mode == TransferMode::Ascii ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 0L);
    return curl;
}

FtpStatus statusOf(CURLcode code)
{
    switch (code) {
    case CURLE_OK:
        return FtpStatus::Ok;
    case CURLE_LOGIN_DENIED:
        return FtpStatus::LoginDenied;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_URL_MALFORMAT:
        return FtpStatus::ConnectFailed;
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_REMOTE_ACCESS_DENIED:
        return FtpStatus::NotFound;
    case CURLE_WRITE_ERROR:
        return FtpStatus::LocalFileFailed;
    default:
        return FtpStatus::TransferFailed;
    }
}

// What the write callback of a fetch or a download works on.
struct Sink {
    QIODevice *file = nullptr;
    std::int64_t size = 0;      // the announced size; 0 for a plain fetch
    std::int64_t written = 0;
    QByteArray block;           // bytes of the current block not yet written
    const BlockCallback *afterBlock = nullptr;
    bool cancelled = false;
    bool writeFailed = false;
    bool complete = false;      // the announced size has been read; the rest of the stream is not wanted
};

size_t writeToFile(char *data, size_t size, size_t count, void *user)
{
    auto *sink = static_cast<Sink *>(user);
    const size_t bytes = size * count;
    if (sink->file->write(data, qint64(bytes)) != qint64(bytes)) {
        sink->writeFailed = true;
        return 0;
    }
    sink->written += qint64(bytes);
    return bytes;
}

// Cuts the stream into blocks: a whole block is written, then the callback runs (it lets window events
// through and may cancel). Bytes beyond the announced size are not read.
size_t writeBlocks(char *data, size_t size, size_t count, void *user)
{
    auto *sink = static_cast<Sink *>(user);
    const size_t bytes = size * count;
    size_t used = 0;
    while (used < bytes) {
        const std::int64_t wholeBlocksEnd = sink->size - sink->size % kBlockSize;
        const std::int64_t pending = sink->written + sink->block.size();
        if (pending >= sink->size) {
            sink->complete = true;
            return 0; // stops the transfer; the caller counts this as done
        }
        // The last partial block is collected up to the end of the file, whole blocks up to kBlockSize.
        const std::int64_t want = pending < wholeBlocksEnd ? kBlockSize - sink->block.size() : sink->size - pending;
        const size_t take = size_t(std::min<std::int64_t>(want, std::int64_t(bytes - used)));
        sink->block.append(data + used, qsizetype(take));
        used += take;
        const bool wholeBlock = sink->block.size() == kBlockSize && sink->written < wholeBlocksEnd;
        const bool lastPart = sink->written + sink->block.size() == sink->size;
        if (!wholeBlock && !lastPart)
            continue;
        // Flushed at once, so the bytes on disk are the bytes counted when the window shows them.
        if (sink->file->write(sink->block) != sink->block.size() || !static_cast<QFile *>(sink->file)->flush()) {
            sink->writeFailed = true;
            return 0;
        }
        sink->written += sink->block.size();
        sink->block.clear();
        if (wholeBlock && sink->afterBlock && *sink->afterBlock && !(*sink->afterBlock)(sink->written, sink->size)) {
            sink->cancelled = true;
            return 0;
        }
    }
    return bytes;
}

std::int64_t remoteSize(CURL *curl)
{
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_setopt(curl, CURLOPT_NOBODY, 0L);
    if (code != CURLE_OK)
        return code == CURLE_LOGIN_DENIED ? -1 : 0;
    curl_off_t length = -1;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length < 0)
        return 0;
    return std::int64_t(length);
}

} // namespace

FtpLogin ftpLoginFromSettings()
{
    const auto hive = CRegistryAccess::HKEY_LOCAL_MACHINE;
    return {gRegistry.GetSettingString(hive, kProgramKey, QStringLiteral("UpdateFtpHost"), QString()),
            gRegistry.GetSettingString(hive, kProgramKey, QStringLiteral("UpdateFtpUser"), QString()),
            gRegistry.GetSettingString(hive, kProgramKey, QStringLiteral("UpdateFtpPassword"), QString())};
}

FtpStatus FtpFetchFile(const FtpLogin &login, const QString &remoteName, const QString &localPath, TransferMode mode)
{
    const QByteArray url = remoteUrl(login.host, remoteName);
    if (url.isEmpty())
        return FtpStatus::BadHost;
    CurlHandle curl = openConnection(login, url, mode);
    if (!curl)
        return FtpStatus::ConnectFailed;
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly))
        return FtpStatus::LocalFileFailed;
    Sink sink;
    sink.file = &file;
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &writeToFile);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(curl.get());
    if (code != CURLE_OK) {
        file.cancelWriting();
        return sink.writeFailed ? FtpStatus::LocalFileFailed : statusOf(code);
    }
    return file.commit() ? FtpStatus::Ok : FtpStatus::LocalFileFailed;
}

std::int64_t RemoteFileSize(const FtpLogin &login, const QString &remoteName)
{
    const QByteArray url = remoteUrl(login.host, remoteName);
    if (url.isEmpty())
        return 0;
    CurlHandle curl = openConnection(login, url, TransferMode::Binary);
    if (!curl)
        return 0;
    const std::int64_t size = remoteSize(curl.get());
    return size < 0 ? 0 : size;
}

FtpStatus FtpDownloadWithProgress(const FtpLogin &login, const QString &remoteName, const QString &localPath,
                                  TransferMode mode, const SizeCallback &started, const BlockCallback &afterBlock)
{
    const QByteArray url = remoteUrl(login.host, remoteName);
    if (url.isEmpty())
        return FtpStatus::BadHost;
    CurlHandle curl = openConnection(login, url, mode);
    if (!curl)
        return FtpStatus::ConnectFailed;
    // One connection for the size query and the transfer: libcurl keeps it open between the two.
    const std::int64_t size = remoteSize(curl.get());
    if (size < 0)
        return FtpStatus::LoginDenied;
    if (size == 0)
        return FtpStatus::NotFound;
    if (started)
        started(size);

    QFile file(localPath);
    QFile::remove(localPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return FtpStatus::LocalFileFailed;
    Sink sink;
    sink.file = &file;
    sink.size = size;
    sink.afterBlock = &afterBlock;
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &writeBlocks);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(curl.get());

    FtpStatus status = FtpStatus::Ok;
    if (sink.cancelled)
        status = FtpStatus::Cancelled;
    else if (sink.writeFailed)
        status = FtpStatus::LocalFileFailed;
    else if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && sink.complete))
        status = statusOf(code);
    else if (sink.written != size)
        status = FtpStatus::TransferFailed; // the server delivered less than it announced
    file.close();
    if (status != FtpStatus::Ok)
        file.remove();
    return status;
}

} // namespace vantrel::update
