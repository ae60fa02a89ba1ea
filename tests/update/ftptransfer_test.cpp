// The FTP transfers against a real FTP server on the loopback interface, one that behaves and ones that
// stall, trickle or say nothing.
#include "tests/update/ftpserver.h"
#include "update/ftptransfer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryFile>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace vantrel;
using namespace vantrel::update;

namespace {

// The host is read from the running server, so a test with a server of its own gets a login to
// that one.
FtpLogin loginTo(const test::LoopbackFtpServer &server)
{
    return {server.host(), test::LoopbackFtpServer::kUser, test::LoopbackFtpServer::kPassword};
}

// GoogleTest builds a new fixture object for each test, so each test starts its own server, and a
// file put there by one test cannot be found by another.
class FtpTransfer : public ::testing::Test {
protected:
    FtpLogin login() const { return loginTo(server); }
    test::LoopbackFtpServer server;
};

// A port on which nothing listens: taken from the system, then given back.
int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // With port 0 the system picks a free port in bind, and getsockname reads the choice back into
    // address. Closing the socket leaves a port number that was free a moment ago, so a connect to
    // it is refused.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// Everything written to standard output and standard error while it lives goes into a file of its own.
class CapturedOutput {
public:
    // Redirects descriptors 1 and 2 themselves, not a C++ stream, so text printed by a library in
    // this process is caught as well.
    CapturedOutput()
    {
        m_file.open();
        // Text still buffered from earlier belongs to the real output; without the flush it would
        // be written into the file later and counted as captured.
        std::fflush(stdout);
        std::fflush(stderr);
        m_out = ::dup(1);
        m_err = ::dup(2);
        ::dup2(m_file.handle(), 1);
        ::dup2(m_file.handle(), 2);
    }
    ~CapturedOutput() { restore(); }
    // Ends the capture and gives what was caught. A second call, such as the one from the
    // destructor, skips the switch back and merely reads the file again.
    QByteArray restore()
    {
        if (m_out >= 0) {
            // Text still buffered now was printed during the capture, so it must reach the file
            // before the descriptors go back.
            std::fflush(stdout);
            std::fflush(stderr);
            ::dup2(m_out, 1);
            ::dup2(m_err, 2);
            ::close(m_out);
            ::close(m_err);
            m_out = m_err = -1;
        }
        // A second handle on the same file reads from its start, whereas the position of m_file
        // stands behind the last byte written.
        QFile read(m_file.fileName());
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }

private:
    QTemporaryFile m_file;
    int m_out = -1;
    int m_err = -1;
};

} // namespace

TEST_F(FtpTransfer, FetchesAFileIntoMemoryUpToItsLimit)
{
    const QByteArray version = "\"Major\",2\r\n\"Minor\",1\r\n\"Revision\",6\r\n";
    server.put(QStringLiteral("Version.txt"), version);
    QByteArray content = "old";
    EXPECT_EQ(FtpFetchFile(login(), QStringLiteral("Version.txt"), TransferMode::Ascii, 4096, &content), FtpStatus::Ok);
    // ASCII mode gives the local line ends; binary mode the bytes as they are.
    EXPECT_EQ(content, QByteArray(version).replace("\r\n", "\n"));
    EXPECT_EQ(FtpFetchFile(login(), QStringLiteral("Version.txt"), TransferMode::Binary, 4096, &content), FtpStatus::Ok);
    EXPECT_EQ(content, version);
    // Exactly the limit is accepted, one byte more is not.
    server.put(QStringLiteral("Limit.txt"), test::patternBytes(4096));
    EXPECT_EQ(FtpFetchFile(login(), QStringLiteral("Limit.txt"), TransferMode::Binary, 4096, &content), FtpStatus::Ok);
    EXPECT_EQ(content, test::patternBytes(4096));
    server.put(QStringLiteral("Limit.txt"), test::patternBytes(4097));
    EXPECT_EQ(FtpFetchFile(login(), QStringLiteral("Limit.txt"), TransferMode::Binary, 4096, &content),
              FtpStatus::TooLarge);
    // A refused fetch leaves an empty buffer, not the first 4096 bytes, so a caller cannot take a
    // cut-off file for a whole one.
    EXPECT_TRUE(content.isEmpty());
}

TEST_F(FtpTransfer, FetchFailuresSayWhatWentWrong)
{
    server.put(QStringLiteral("Version.txt"), "Major,1\nMinor,0\nRevision,0\n");
    const QString closed = QStringLiteral("127.0.0.1:%1").arg(closedPort());
    struct Case {
        const char *what;
        FtpLogin login;
        QString remote;
        FtpStatus expected;
    };
    // The last three rows are about the host text itself: it must be there and may hold neither a
    // path nor a user part, and each of these gives BadHost rather than a failed connection.
    const Case cases[] = {
        {"wrong password", {server.host(), test::LoopbackFtpServer::kUser, QStringLiteral("wrong")},
         QStringLiteral("Version.txt"), FtpStatus::LoginDenied},
        {"unknown user", {server.host(), QStringLiteral("nobody"), test::LoopbackFtpServer::kPassword},
         QStringLiteral("Version.txt"), FtpStatus::LoginDenied},
        {"missing remote file", login(), QStringLiteral("Missing.txt"), FtpStatus::NotFound},
        {"nothing listens", {closed, test::LoopbackFtpServer::kUser, test::LoopbackFtpServer::kPassword},
         QStringLiteral("Version.txt"), FtpStatus::ConnectFailed},
        {"no host set", {QString(), test::LoopbackFtpServer::kUser, test::LoopbackFtpServer::kPassword},
         QStringLiteral("Version.txt"), FtpStatus::BadHost},
        {"host with a path", {server.host() + QStringLiteral("/other"), test::LoopbackFtpServer::kUser,
                              test::LoopbackFtpServer::kPassword},
         QStringLiteral("Version.txt"), FtpStatus::BadHost},
        {"host with a user", {QStringLiteral("evil@") + server.host(), test::LoopbackFtpServer::kUser,
                              test::LoopbackFtpServer::kPassword},
         QStringLiteral("Version.txt"), FtpStatus::BadHost},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each failure must clear the text that was in the buffer before, also where the host text
        // alone is the reason.
        QByteArray content = "old";
        EXPECT_EQ(FtpFetchFile(c.login, c.remote, TransferMode::Ascii, 4096, &content), c.expected);
        EXPECT_TRUE(content.isEmpty());
    }
}

// Zero stands for a missing file and for a refused login alike, so a caller of RemoteFileSize
// cannot tell the two apart by the result.
TEST_F(FtpTransfer, RemoteSizeFindsNamesWithBlanksAndGivesZeroForMissingFiles)
{
    server.put(QStringLiteral("Setup.exe"), test::patternBytes(12345));
    server.put(QStringLiteral("New Setup 2.exe"), test::patternBytes(777));
    EXPECT_EQ(RemoteFileSize(login(), QStringLiteral("Setup.exe")), 12345);
    EXPECT_EQ(RemoteFileSize(login(), QStringLiteral("New Setup 2.exe")), 777);
    EXPECT_EQ(RemoteFileSize(login(), QStringLiteral("Missing.exe")), 0);
    EXPECT_EQ(RemoteFileSize({server.host(), test::LoopbackFtpServer::kUser, QStringLiteral("wrong")},
                             QStringLiteral("Setup.exe")),
              0);
}

TEST_F(FtpTransfer, DownloadsEveryByteIntoTheSinkAndReportsProgress)
{
    // From a single byte to 262161, which is 17 bytes past 256 KiB and so does not end on a round
    // boundary.
    const qsizetype sizes[] = {1, 255, 1000, 256 * 1024 + 17};
    for (const qsizetype size : sizes) {
        SCOPED_TRACE(size);
        const QByteArray content = test::patternBytes(size);
        server.put(QStringLiteral("Setup.exe"), content);
        // -1 means not announced yet. The sink checks for a value of at least 0, which proves that
        // the size callback ran before the first data.
        std::int64_t announced = -1;
        QByteArray received;
        std::vector<std::int64_t> done;
        const FtpStatus status = FtpDownloadWithProgress(
            login(), QStringLiteral("Setup.exe"), TransferMode::Binary, [&](std::int64_t s) { announced = s; },
            [&](const char *data, qint64 n) {
                EXPECT_GE(announced, 0) << "the size comes first";
                received.append(data, n);
                return true;
            },
            [&](std::int64_t d, std::int64_t s) {
                EXPECT_EQ(s, size);
                EXPECT_EQ(d, received.size()) << "progress counts what the sink has";
                done.push_back(d);
            });
        EXPECT_EQ(status, FtpStatus::Ok);
        EXPECT_EQ(announced, size);
        // Fatal, because back() of an empty vector is undefined.
        ASSERT_FALSE(done.empty());
        EXPECT_EQ(done.back(), size);
        EXPECT_EQ(received, content);
    }
}

TEST_F(FtpTransfer, FailedDownloadsSayWhy)
{
    server.put(QStringLiteral("Setup.exe"), test::patternBytes(100000));
    // An empty remote file counts as NotFound, just like a missing one, so callers need no case of
    // their own for a download of zero bytes.
    server.put(QStringLiteral("Empty.exe"), QByteArray());
    const auto keep = [](const char *, qint64) { return true; };
    struct Case {
        const char *what;
        FtpLogin login;
        QString remote;
        DataSink sink;
        FtpStatus expected;
    };
    const Case cases[] = {
        {"missing", login(), QStringLiteral("Missing.exe"), keep, FtpStatus::NotFound},
        {"empty", login(), QStringLiteral("Empty.exe"), keep, FtpStatus::NotFound},
        {"wrong password", {server.host(), test::LoopbackFtpServer::kUser, QStringLiteral("wrong")},
         QStringLiteral("Setup.exe"), keep, FtpStatus::LoginDenied},
        {"the sink cannot store", login(), QStringLiteral("Setup.exe"), [](const char *, qint64) { return false; },
         FtpStatus::LocalFileFailed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FtpDownloadWithProgress(c.login, c.remote, TransferMode::Binary, {}, c.sink, {}), c.expected);
    }
}

// Servers that misbehave end a transfer within its limits, and a cancel from another thread ends it at
// once, in every phase; none of it (nor a normal transfer) puts a byte on standard output or error.
namespace {

enum class Call { Fetch, Download };
struct Misbehaviour {
    const char *name;
    test::ServerBehaviour behaviour;
    Call call;
    int cancelAfterMs; // 0: no cancel
    FtpStatus expected;
};
// GoogleTest finds this function by argument lookup and prints the row's name in messages; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const Misbehaviour &m, std::ostream *os) { *os << m.name; }

class FtpMisbehavingServer : public ::testing::TestWithParam<Misbehaviour> {};

// The cancels come after 200 or 300 ms, before a limit of a second can run out, so the rows that
// expect Cancelled are not ended by a limit first.
const Misbehaviour kMisbehaviours[] = {
    {"ConnectionNeverCompletes", {"unreachable"}, Call::Fetch, 0, FtpStatus::TimedOut},
    {"ServerSaysNothing", {"silent"}, Call::Fetch, 0, FtpStatus::TimedOut},
    {"VersionFileTrickles", {"trickle", 20}, Call::Fetch, 0, FtpStatus::TimedOut},
    {"DownloadStalls", {"stall", 3000}, Call::Download, 0, FtpStatus::TimedOut},
    {"CancelWhileConnecting", {"unreachable"}, Call::Download, 200, FtpStatus::Cancelled},
    {"CancelAtTheSilentGreeting", {"silent"}, Call::Fetch, 200, FtpStatus::Cancelled},
    {"CancelWhileTrickling", {"trickle", 20}, Call::Fetch, 200, FtpStatus::Cancelled},
    {"CancelInAStalledDownload", {"stall", 3000}, Call::Download, 300, FtpStatus::Cancelled},
    {"AServerThatBehaves", {}, Call::Download, 0, FtpStatus::Ok},
};

} // namespace

TEST_P(FtpMisbehavingServer, EndsWithinTheLimitsOrAtOnceWhenCancelledAndPrintsNothing)
{
    const Misbehaviour &c = GetParam();
    const TransferLimits limits{1, 1, 2};
    const test::LoopbackFtpServer server(c.behaviour);
    // The version text is 36 bytes, so with 2000 line ends the file has 2036 and stays below the
    // 4096 the fetch allows; TooLarge cannot get in the way of the expected status.
    server.put(QStringLiteral("Version.txt"), "\"Major\",2\r\n\"Minor\",1\r\n\"Revision\",6\r\n" + QByteArray(2000, '\n'));
    server.put(QStringLiteral("Setup.exe"), test::patternBytes(50000));
    // Starts after the server is up and filled, so only what is printed from here on counts.
    CapturedOutput output;
    CancelFlag cancel;
    QElapsedTimer sinceCancel;
    std::thread canceller;
    if (c.cancelAfterMs > 0)
        canceller = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.cancelAfterMs));
            sinceCancel.start();
            cancel.cancel();
        });
    QElapsedTimer clock;
    clock.start();
    QByteArray content;
    std::int64_t received = 0;
    const FtpStatus status =
        c.call == Call::Fetch
            ? FtpFetchFile(loginTo(server), QStringLiteral("Version.txt"), TransferMode::Ascii, 4096, &content, limits,
                           &cancel)
            : FtpDownloadWithProgress(
                  loginTo(server), QStringLiteral("Setup.exe"), TransferMode::Binary, {},
                  [&](const char *, qint64 n) {
                      received += n;
                      return true;
                  },
                  {}, limits, &cancel);
    const qint64 took = clock.elapsed();
    if (canceller.joinable()) {
        // After the join the other thread no longer touches sinceCancel, so it can be read here
        // without a data race.
        canceller.join();
        EXPECT_LT(sinceCancel.elapsed(), 1000) << "stopped within a second";
    }
    // The real output is back before the checks below, so their failure messages are shown and do
    // not end up in the captured text.
    const QByteArray printed = output.restore();
    EXPECT_EQ(status, c.expected);
    EXPECT_LT(took, 4000) << "within the limits of a second or two";
    if (c.expected == FtpStatus::Ok) {
        EXPECT_EQ(received, 50000);
    }
    EXPECT_EQ(printed, QByteArray());
}

// Each row's name becomes part of the test name, where GoogleTest allows only letters, digits and
// underscores and no duplicates; a new row has to keep to that.
INSTANTIATE_TEST_SUITE_P(Update, FtpMisbehavingServer, ::testing::ValuesIn(kMisbehaviours),
                         [](const ::testing::TestParamInfo<Misbehaviour> &info) { return std::string(info.param.name); });
