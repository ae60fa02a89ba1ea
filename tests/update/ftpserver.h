#pragma once
// A real FTP server on the loopback interface for the update tests: pyftpdlib under Debian's own Python,
// serving a temporary folder to one user, on a port the system chooses. It is stopped when the object ends.
// Also the publisher's side of the setup signature, done with OpenSSL's command line, so the program's
// check is tested against an implementation that is not its own.
#include "tests/support/testsupport.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace vantrel::test {

inline const char *const kFtpServerScript = R"PY(
import sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
root, user, password = sys.argv[1:4]
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elr")
handler = FTPHandler
handler.authorizer = authorizer
handler.auth_failed_timeout = 0
server = FTPServer(("127.0.0.1", 0), handler)
print(server.address[1], flush=True)
server.serve_forever()
)PY";

class LoopbackFtpServer {
public:
    static inline const QString kUser = QStringLiteral("vantrel");
    static inline const QString kPassword = QStringLiteral("s3cret-Update!");

    LoopbackFtpServer() : m_root(makeTempDir())
    {
        // Proxy settings of the test environment must not send the loopback connection elsewhere.
        qunsetenv("ftp_proxy");
        qunsetenv("FTP_PROXY");
        qunsetenv("all_proxy");
        qunsetenv("ALL_PROXY");
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments({QStringLiteral("-c"), QString::fromUtf8(kFtpServerScript), m_root, kUser, kPassword});
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start();
        if (!m_process.waitForStarted(10000)) {
            ADD_FAILURE() << "cannot start /usr/bin/python3 for the FTP server";
            return;
        }
        while (!m_process.canReadLine() && m_process.state() == QProcess::Running)
            m_process.waitForReadyRead(200);
        m_port = m_process.readLine().trimmed().toInt();
        if (m_port <= 0)
            ADD_FAILURE() << "the FTP server did not start: " << m_process.readAllStandardError().toStdString();
    }
    ~LoopbackFtpServer()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    LoopbackFtpServer(const LoopbackFtpServer &) = delete;
    LoopbackFtpServer &operator=(const LoopbackFtpServer &) = delete;

    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(m_port); }
    QString root() const { return m_root; }
    void put(const QString &name, const QByteArray &content) const
    {
        QFile file(QDir(m_root).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }
    void remove(const QString &name) const { QFile::remove(QDir(m_root).filePath(name)); }

private:
    QString m_root;
    QProcess m_process;
    int m_port = 0;
};

// Runs openssl with the arguments; its standard output, or a test failure.
inline QByteArray runOpenssl(const QStringList &arguments, const QByteArray &input = QByteArray())
{
    QProcess process;
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "cannot start openssl";
        return {};
    }
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    if (process.exitCode() != 0)
        ADD_FAILURE() << "openssl " << arguments.join(' ').toStdString() << ": "
                      << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// A publisher's key pair made with openssl: the private key file and the base64 raw public key.
struct PublisherKey {
    QString privateKeyFile;
    QString publicKeyBase64;
};

inline PublisherKey makePublisherKey()
{
    PublisherKey key;
    key.privateKeyFile = QDir(makeTempDir()).filePath(QStringLiteral("publisher.pem"));
    runOpenssl({QStringLiteral("genpkey"), QStringLiteral("-algorithm"), QStringLiteral("ed25519"), QStringLiteral("-out"),
                key.privateKeyFile});
    const QByteArray der = runOpenssl({QStringLiteral("pkey"), QStringLiteral("-in"), key.privateKeyFile,
                                       QStringLiteral("-pubout"), QStringLiteral("-outform"), QStringLiteral("DER")});
    key.publicKeyBase64 = QString::fromLatin1(der.right(32).toBase64());
    return key;
}

// The setup program as the publisher puts it on the server: the program, its signature, the marker.
inline QByteArray signSetup(const QByteArray &program, const PublisherKey &key)
{
    const QString folder = makeTempDir();
    const QString programFile = QDir(folder).filePath(QStringLiteral("setup"));
    const QString messageFile = QDir(folder).filePath(QStringLiteral("message"));
    QFile out(programFile);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(program);
    out.close();
    const QByteArray digest = runOpenssl({QStringLiteral("dgst"), QStringLiteral("-sha256"), QStringLiteral("-binary"),
                                          programFile});
    QFile message(messageFile);
    EXPECT_TRUE(message.open(QIODevice::WriteOnly));
    message.write(QByteArray("VNTRSIG1") + digest);
    message.close();
    const QByteArray signature = runOpenssl({QStringLiteral("pkeyutl"), QStringLiteral("-sign"), QStringLiteral("-rawin"),
                                             QStringLiteral("-inkey"), key.privateKeyFile, QStringLiteral("-in"), messageFile});
    EXPECT_EQ(signature.size(), 64);
    return program + signature + QByteArray("VNTRSIG1");
}

// Bytes that are not all alike, so a block written twice or dropped shows in a comparison.
inline QByteArray patternBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 255) & 0xff);
    return bytes;
}

} // namespace vantrel::test
