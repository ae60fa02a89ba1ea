// The FTP transfers against a real FTP server on the loopback interface.
#include "tests/update/ftpserver.h"
#include "update/ftptransfer.h"

#include <QDir>
#include <QFile>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <vector>

using namespace vantrel;
using namespace vantrel::update;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FtpTransfer : public ::testing::Test {
protected:
    FtpLogin login() const { return {server.host(), test::LoopbackFtpServer::kUser, test::LoopbackFtpServer::kPassword}; }
    QString local(const QString &name) const { return QDir(folder).filePath(name); }
    test::LoopbackFtpServer server;
    QString folder = test::makeTempDir();
};

// A port on which nothing listens: taken from the system, then given back.
int closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace

TEST_F(FtpTransfer, FetchesAFileAndReplacesTheLocalCopy)
{
    const QByteArray version = "\"Major\",2\r\n\"Minor\",1\r\n\"Revision\",6\r\n";
    server.put(QStringLiteral("Version.txt"), version);
    QFile old(local(QStringLiteral("Version.txt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(500, 'x'));
    old.close();
    EXPECT_EQ(FtpFetchFile(login(), QStringLiteral("Version.txt"), local(QStringLiteral("Version.txt")), TransferMode::Ascii),
              FtpStatus::Ok);
    // ASCII mode gives the local line ends; binary mode the bytes as they are.
    EXPECT_EQ(readFile(local(QStringLiteral("Version.txt"))), QByteArray(version).replace("\r\n", "\n"));
    EXPECT_EQ(FtpFetchFile(login(), QStringLiteral("Version.txt"), local(QStringLiteral("copy")), TransferMode::Binary),
              FtpStatus::Ok);
    EXPECT_EQ(readFile(local(QStringLiteral("copy"))), version);
}

TEST_F(FtpTransfer, FetchFailuresSayWhatWentWrongAndLeaveTheLocalFileAlone)
{
    server.put(QStringLiteral("Version.txt"), "Major,1\nMinor,0\nRevision,0\n");
    const QString path = local(QStringLiteral("Version.txt"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    const QString closed = QStringLiteral("127.0.0.1:%1").arg(closedPort());
    struct Case {
        const char *what;
        FtpLogin login;
        QString remote;
        FtpStatus expected;
    };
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
        EXPECT_EQ(FtpFetchFile(c.login, c.remote, path, TransferMode::Ascii), c.expected);
        EXPECT_EQ(readFile(path), QByteArray("old"));
    }
}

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

TEST_F(FtpTransfer, DownloadsInBlocksWithACallbackAfterEveryWholeBlock)
{
    // Sizes below one block, one block exactly, whole blocks only, whole blocks and a rest, and a larger file.
    const qsizetype sizes[] = {1, 200, 255, 510, 1000, 256 * 1024 + 17};
    for (const qsizetype size : sizes) {
        SCOPED_TRACE(size);
        const QByteArray content = test::patternBytes(size);
        server.put(QStringLiteral("Setup.exe"), content);
        const QString path = local(QStringLiteral("Setup.exe"));
        std::int64_t announced = -1;
        std::vector<std::int64_t> done;
        const FtpStatus status = FtpDownloadWithProgress(
            login(), QStringLiteral("Setup.exe"), path, TransferMode::Binary,
            [&](std::int64_t s) { announced = s; },
            [&](std::int64_t d, std::int64_t s) {
                EXPECT_EQ(s, size);
                EXPECT_EQ(QFileInfo(path).size(), d) << "a block is written before its callback";
                done.push_back(d);
                return true;
            });
        EXPECT_EQ(status, FtpStatus::Ok);
        EXPECT_EQ(announced, size);
        ASSERT_EQ(qsizetype(done.size()), size / 255);
        for (size_t i = 0; i < done.size(); ++i)
            EXPECT_EQ(done[i], std::int64_t(i + 1) * 255);
        EXPECT_EQ(readFile(path), content);
    }
}

TEST_F(FtpTransfer, CancelledOrFailedDownloadsLeaveNoFile)
{
    server.put(QStringLiteral("Setup.exe"), test::patternBytes(100000));
    server.put(QStringLiteral("Empty.exe"), QByteArray());
    const QString path = local(QStringLiteral("Setup.exe"));
    int blocks = 0;
    EXPECT_EQ(FtpDownloadWithProgress(login(), QStringLiteral("Setup.exe"), path, TransferMode::Binary, {},
                                      [&](std::int64_t, std::int64_t) { return ++blocks < 1; }),
              FtpStatus::Cancelled);
    EXPECT_EQ(blocks, 1);
    EXPECT_FALSE(QFile::exists(path));

    const auto keepGoing = [](std::int64_t, std::int64_t) { return true; };
    EXPECT_EQ(FtpDownloadWithProgress(login(), QStringLiteral("Missing.exe"), path, TransferMode::Binary, {}, keepGoing),
              FtpStatus::NotFound);
    EXPECT_EQ(FtpDownloadWithProgress(login(), QStringLiteral("Empty.exe"), path, TransferMode::Binary, {}, keepGoing),
              FtpStatus::NotFound);
    EXPECT_EQ(FtpDownloadWithProgress({server.host(), test::LoopbackFtpServer::kUser, QStringLiteral("wrong")},
                                      QStringLiteral("Setup.exe"), path, TransferMode::Binary, {}, keepGoing),
              FtpStatus::LoginDenied);
    EXPECT_FALSE(QFile::exists(path));
    // A folder that cannot hold the file.
    EXPECT_EQ(FtpDownloadWithProgress(login(), QStringLiteral("Setup.exe"), local(QStringLiteral("no/such/Setup.exe")),
                                      TransferMode::Binary, {}, keepGoing),
              FtpStatus::LocalFileFailed);
}
