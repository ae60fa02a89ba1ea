#include "update/ftptransfer.h"
#include "update/runtimelibrary.h"

#include "core/appinfo.h"
#include "core/settings.h"

#include <QUrl>

// The library is opened on first use (below); its header gives the types and constants only.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace vantrel::update {

namespace {


// How long one wait for the network may last before the cancel flag and the time limit are looked at
// again; curl_multi_wakeup cuts it short when the flag is set.
constexpr int kPollMilliseconds = 100;

// libcurl, opened when the first transfer starts. Linked to the program, it and the TLS, LDAP, Kerberos and
// HTTP/2 libraries it needs would be loaded at every start, for a window that most starts never open.
struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    bool loaded = false; // every function found and the library initialised
};

CurlLibrary openCurl()
{
    CurlLibrary c;
    // Kept open for the program's life: libcurl's global state cannot be cleaned up while a thread may use it.
    void *handle = openRuntimeLibrary(VANTREL_LIBCURL_SONAME, "the update download");
    if (!handle)
        return c;
    const bool found = resolve(handle, "curl_global_init", &c.global_init)
                       && resolve(handle, "curl_easy_init", &c.easy_init)
                       && resolve(handle, "curl_easy_cleanup", &c.easy_cleanup)
                       && resolve(handle, "curl_easy_setopt", &c.easy_setopt)
                       && resolve(handle, "curl_easy_getinfo", &c.easy_getinfo)
                       && resolve(handle, "curl_multi_init", &c.multi_init)
                       && resolve(handle, "curl_multi_cleanup", &c.multi_cleanup)
                       && resolve(handle, "curl_multi_add_handle", &c.multi_add_handle)
                       && resolve(handle, "curl_multi_remove_handle", &c.multi_remove_handle)
                       && resolve(handle, "curl_multi_perform", &c.multi_perform)
                       && resolve(handle, "curl_multi_info_read", &c.multi_info_read)
                       && resolve(handle, "curl_multi_poll", &c.multi_poll)
                       && resolve(handle, "curl_multi_wakeup", &c.multi_wakeup);
    if (!found) {
        qWarning("Vantrel: %s is too old for the update download: %s", VANTREL_LIBCURL_SONAME, dlerror());
        return c;
    }
    c.loaded = c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return c;
}

// Opened once; a thread-safe static, so that the first two transfers cannot both initialise it.
const CurlLibrary &curl()
{
    static const CurlLibrary library = openCurl();
    return library;
}

struct CurlDeleter {
    void operator()(CURL *easy) const { curl().easy_cleanup(easy); }
};
struct MultiDeleter {
    void operator()(CURLM *multi) const { curl().multi_cleanup(multi); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using MultiHandle = std::unique_ptr<CURLM, MultiDeleter>;
using Clock = std::chrono::steady_clock;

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

// Swallows what libcurl would otherwise write to standard output: the "headers" of a size query and any
// body that arrives while no sink is set.
size_t discard(char *, size_t size, size_t count, void *) { return size * count; }

// One connection with the server: an easy handle for the requests, driven by a multi handle of its own so
// that every wait can be cut short. The multi handle keeps the connection open between two requests.
class Connection {
public:
    Connection(const FtpLogin &login, const QByteArray &url, TransferMode mode, const TransferLimits &limits,
               CancelFlag *cancel)
        : m_user(login.user.toUtf8()), m_password(login.password.toUtf8()), m_url(url), m_cancel(cancel)
    {
        // Without the library there is no connection: the caller reports that no connection was made.
        if (!curl().loaded)
            return;
        m_multi.reset(curl().multi_init());
        m_easy.reset(curl().easy_init());
        if (!m_multi || !m_easy) {
            m_easy.reset();
            return;
        }
        if (limits.totalSeconds > 0)
            m_deadline = Clock::now() + std::chrono::seconds(limits.totalSeconds);
        CURL *c = m_easy.get();
        curl().easy_setopt(c, CURLOPT_URL, m_url.constData());
        // Credentials as options, never inside the URL, so they cannot turn up in a URL or an error text.
        curl().easy_setopt(c, CURLOPT_USERNAME, m_user.constData());
        curl().easy_setopt(c, CURLOPT_PASSWORD, m_password.constData());
        curl().easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
        // Active mode, as the update server expects.
        curl().easy_setopt(c, CURLOPT_FTPPORT, "-");
        curl().easy_setopt(c, CURLOPT_FTP_USE_EPRT, 1L);
        curl().easy_setopt(c, CURLOPT_TRANSFERTEXT, mode == TransferMode::Ascii ? 1L : 0L);
        curl().easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(limits.connectSeconds));
        curl().easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, long(limits.connectSeconds) * 1000L);
        curl().easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(limits.stallSeconds));
        curl().easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl().easy_setopt(c, CURLOPT_LOW_SPEED_TIME, long(limits.stallSeconds));
        curl().easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        curl().easy_setopt(c, CURLOPT_VERBOSE, 0L);
        curl().easy_setopt(c, CURLOPT_NOPROGRESS, 1L);
        curl().easy_setopt(c, CURLOPT_HEADER, 0L);
        curl().easy_setopt(c, CURLOPT_HEADERFUNCTION, &discard);
        curl().easy_setopt(c, CURLOPT_WRITEFUNCTION, &discard);
        // Error texts go to a buffer of ours (never shown), not to standard error.
        curl().easy_setopt(c, CURLOPT_ERRORBUFFER, m_errorText);
        curl().easy_setopt(c, CURLOPT_STDERR, nullptr);
        if (m_cancel)
            m_cancel->attach(m_multi.get());
    }
    ~Connection()
    {
        if (m_cancel)
            m_cancel->detach();
        // The easy handle first: it may still be known to the multi handle's connection cache.
        m_easy.reset();
        m_multi.reset();
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    CURL *easy() const { return m_easy.get(); }
    bool cancelled() const { return m_cancel && m_cancel->isCancelled(); }
    bool pastDeadline() const { return m_deadline && Clock::now() >= *m_deadline; }

    // Runs the request set up on the easy handle to its end, or until the flag is set or the time is up.
    CURLcode perform()
    {
        if (cancelled())
            return CURLE_ABORTED_BY_CALLBACK;
        if (curl().multi_add_handle(m_multi.get(), m_easy.get()) != CURLM_OK)
            return CURLE_FAILED_INIT;
        CURLcode result = CURLE_OK;
        for (;;) {
            int running = 0;
            if (curl().multi_perform(m_multi.get(), &running) != CURLM_OK) {
                result = CURLE_FAILED_INIT;
                break;
            }
            bool finished = false;
            int left = 0;
            while (CURLMsg *message = curl().multi_info_read(m_multi.get(), &left)) {
                if (message->msg == CURLMSG_DONE && message->easy_handle == m_easy.get()) {
                    result = message->data.result;
                    finished = true;
                }
            }
            if (finished || running == 0)
                break;
            if (cancelled()) {
                result = CURLE_ABORTED_BY_CALLBACK;
                break;
            }
            if (pastDeadline()) {
                result = CURLE_OPERATION_TIMEDOUT;
                break;
            }
            curl().multi_poll(m_multi.get(), nullptr, 0, kPollMilliseconds, nullptr);
        }
        // Taking the handle out in the middle of a transfer closes the connection at once, without the
        // goodbye that a silent server would never answer.
        curl().multi_remove_handle(m_multi.get(), m_easy.get());
        return result;
    }

private:
    QByteArray m_user;
    QByteArray m_password;
    QByteArray m_url;
    CancelFlag *m_cancel;
    MultiHandle m_multi;
    CurlHandle m_easy;
    std::optional<Clock::time_point> m_deadline;
    char m_errorText[CURL_ERROR_SIZE] = {};
};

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
    case CURLE_URL_MALFORMAT:
        return FtpStatus::ConnectFailed;
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_FTP_ACCEPT_TIMEOUT:
        return FtpStatus::TimedOut;
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_FTP_COULDNT_RETR_FILE:
    case CURLE_REMOTE_ACCESS_DENIED:
        return FtpStatus::NotFound;
    case CURLE_FILESIZE_EXCEEDED:
        return FtpStatus::TooLarge;
    case CURLE_WRITE_ERROR:
        return FtpStatus::LocalFileFailed;
    default:
        return FtpStatus::TransferFailed;
    }
}

// The outcome of a request that a callback of ours may have ended.
FtpStatus outcome(const Connection &connection, CURLcode code)
{
    if (connection.cancelled())
        return FtpStatus::Cancelled;
    if (code == CURLE_OPERATION_TIMEDOUT || connection.pastDeadline())
        return FtpStatus::TimedOut;
    return statusOf(code);
}

// The size query; -1 with the status when it fails, 0 when the server knows no such file.
std::int64_t remoteSize(Connection &connection, FtpStatus *status)
{
    CURL *easy = connection.easy();
    curl().easy_setopt(easy, CURLOPT_NOBODY, 1L);
    const CURLcode code = connection.perform();
    curl().easy_setopt(easy, CURLOPT_NOBODY, 0L);
    if (code != CURLE_OK) {
        *status = outcome(connection, code);
        // The server answers a SIZE of a missing file with an error: that is a missing file, not a failure.
        return *status == FtpStatus::NotFound ? 0 : -1;
    }
    *status = FtpStatus::Ok;
    curl_off_t length = -1;
    if (curl().easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK || length < 0)
        return 0;
    return std::int64_t(length);
}

struct MemorySink {
    QByteArray *content = nullptr;
    qint64 maxBytes = 0;
    bool tooLarge = false;
};

size_t writeToMemory(char *data, size_t size, size_t count, void *user)
{
    auto *sink = static_cast<MemorySink *>(user);
    const size_t bytes = size * count;
    if (sink->content->size() + qint64(bytes) > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;
    }
    sink->content->append(data, qsizetype(bytes));
    return bytes;
}

struct StreamSink {
    const DataSink *sink = nullptr;
    const ProgressCallback *progress = nullptr;
    std::int64_t size = 0;
    std::int64_t done = 0;
    bool sinkFailed = false;
    bool complete = false; // the announced size has been read; the rest of the stream is not wanted
};

size_t writeToSink(char *data, size_t size, size_t count, void *user)
{
    auto *s = static_cast<StreamSink *>(user);
    const size_t bytes = size * count;
    const std::int64_t take = std::min<std::int64_t>(std::int64_t(bytes), s->size - s->done);
    if (take > 0 && !(*s->sink)(data, take)) {
        s->sinkFailed = true;
        return 0;
    }
    s->done += take;
    if (take > 0 && s->progress && *s->progress)
        (*s->progress)(s->done, s->size);
    if (s->done >= s->size && take < std::int64_t(bytes)) {
        s->complete = true;
        return 0; // stops the transfer; the caller counts this as done
    }
    return bytes;
}

} // namespace

void CancelFlag::cancel()
{
    m_cancelled = true;
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_multi)
        curl().multi_wakeup(static_cast<CURLM *>(m_multi));
}

void CancelFlag::attach(void *multi)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_multi = multi;
}

void CancelFlag::detach()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_multi = nullptr;
}

FtpLogin ftpLoginFromSettings()
{
    const auto hive = CRegistryAccess::HKEY_LOCAL_MACHINE;
    return {gRegistry.GetSettingString(hive, kProgramKey, QStringLiteral("UpdateFtpHost"), QString()),
            gRegistry.GetSettingString(hive, kProgramKey, QStringLiteral("UpdateFtpUser"), QString()),
            gRegistry.GetSettingString(hive, kProgramKey, QStringLiteral("UpdateFtpPassword"), QString())};
}

FtpStatus FtpFetchFile(const FtpLogin &login, const QString &remoteName, TransferMode mode, qint64 maxBytes,
                       QByteArray *content, const TransferLimits &limits, CancelFlag *cancel)
{
    content->clear();
    const QByteArray url = remoteUrl(login.host, remoteName);
    if (url.isEmpty())
        return FtpStatus::BadHost;
    Connection connection(login, url, mode, limits, cancel);
    if (!connection.easy())
        return FtpStatus::ConnectFailed;
    MemorySink sink{content, maxBytes};
    curl().easy_setopt(connection.easy(), CURLOPT_MAXFILESIZE_LARGE, curl_off_t(maxBytes));
    curl().easy_setopt(connection.easy(), CURLOPT_WRITEFUNCTION, &writeToMemory);
    curl().easy_setopt(connection.easy(), CURLOPT_WRITEDATA, &sink);
    const CURLcode code = connection.perform();
    FtpStatus status = sink.tooLarge ? FtpStatus::TooLarge : outcome(connection, code);
    if (connection.cancelled())
        status = FtpStatus::Cancelled;
    if (status != FtpStatus::Ok)
        content->clear();
    return status;
}

std::int64_t RemoteFileSize(const FtpLogin &login, const QString &remoteName, const TransferLimits &limits,
                            CancelFlag *cancel)
{
    const QByteArray url = remoteUrl(login.host, remoteName);
    if (url.isEmpty())
        return 0;
    Connection connection(login, url, TransferMode::Binary, limits, cancel);
    if (!connection.easy())
        return 0;
    FtpStatus status = FtpStatus::Ok;
    const std::int64_t size = remoteSize(connection, &status);
    return size < 0 ? 0 : size;
}

FtpStatus FtpDownloadWithProgress(const FtpLogin &login, const QString &remoteName, TransferMode mode,
                                  const SizeCallback &started, const DataSink &sink, const ProgressCallback &progress,
                                  const TransferLimits &limits, CancelFlag *cancel)
{
    const QByteArray url = remoteUrl(login.host, remoteName);
    if (url.isEmpty())
        return FtpStatus::BadHost;
    Connection connection(login, url, mode, limits, cancel);
    if (!connection.easy())
        return FtpStatus::ConnectFailed;
    // One connection for the size query and the transfer: the multi handle keeps it open between the two.
    FtpStatus status = FtpStatus::Ok;
    const std::int64_t size = remoteSize(connection, &status);
    if (size < 0)
        return status;
    if (size == 0)
        return FtpStatus::NotFound;
    if (started)
        started(size);

    StreamSink stream;
    stream.sink = &sink;
    stream.progress = &progress;
    stream.size = size;
    curl().easy_setopt(connection.easy(), CURLOPT_WRITEFUNCTION, &writeToSink);
    curl().easy_setopt(connection.easy(), CURLOPT_WRITEDATA, &stream);
    const CURLcode code = connection.perform();

    if (connection.cancelled())
        return FtpStatus::Cancelled;
    if (stream.sinkFailed)
        return FtpStatus::LocalFileFailed;
    if (code != CURLE_OK && !(code == CURLE_WRITE_ERROR && stream.complete))
        return outcome(connection, code);
    if (stream.done != size)
        return FtpStatus::TransferFailed; // the server delivered less than it announced
    return FtpStatus::Ok;
}

} // namespace vantrel::update
