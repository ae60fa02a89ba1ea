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

// Behaviours: "normal"; "trickle N" sends every file at N bytes a second; "stall N" sends the first N bytes
// of a file and then nothing more, holding the data connection open; "silent" accepts connections and never
// says a word; "unreachable" never accepts, with its queue of waiting connections full, so that a connect
// itself hangs.
inline const char *const kFtpServerScript = R"PY(
import socket, sys, time
root, user, password, mode, value = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5])
if mode in ("silent", "unreachable"):
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    held = []
    if mode == "unreachable":
        listener.listen(0)
        for _ in range(4):
            filler = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            filler.setblocking(False)
            filler.connect_ex(listener.getsockname())
            held.append(filler)
    else:
        listener.listen(16)
    print(listener.getsockname()[1], flush=True)
    while True:
        if mode == "unreachable":
            time.sleep(3600)
        connection, _ = listener.accept()
        held.append(connection)
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, DTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer
class StallingDTPHandler(DTPHandler):
    def use_sendfile(self):
        return False
    def send(self, data):
        return super().send(data[:max(0, value - self.tot_bytes_sent)])
    def initiate_send(self):
        if self.tot_bytes_sent >= value:
            self.modify_ioloop_events(self.ioloop.READ)
            return
        super().initiate_send()
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elr")
handler = FTPHandler
handler.authorizer = authorizer
handler.auth_failed_timeout = 0
if mode == "trickle":
    ThrottledDTPHandler.write_limit = value
    handler.dtp_handler = ThrottledDTPHandler
elif mode == "stall":
    handler.dtp_handler = StallingDTPHandler
server = FTPServer(("127.0.0.1", 0), handler)
print(server.address[1], flush=True)
server.serve_forever()
)PY";

// How the server behaves; see kFtpServerScript.
struct ServerBehaviour {
    const char *mode = "normal";
    qint64 value = 0;
};

class LoopbackFtpServer {
public:
    static inline const QString kUser = QStringLiteral("vantrel");
    static inline const QString kPassword = QStringLiteral("s3cret-Update!");

    explicit LoopbackFtpServer(ServerBehaviour behaviour = {}) : m_root(makeTempDir())
    {
        // Proxy settings of the test environment must not send the loopback connection elsewhere.
        qunsetenv("ftp_proxy");
        qunsetenv("FTP_PROXY");
        qunsetenv("all_proxy");
        qunsetenv("ALL_PROXY");
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments({QStringLiteral("-c"), QString::fromUtf8(kFtpServerScript), m_root, kUser, kPassword,
                                QString::fromLatin1(behaviour.mode), QString::number(behaviour.value)});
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

// Runs a release manager's shell commands in a folder, with positional arguments; their standard output.
inline QByteArray runReleaseCommands(const char *commands, const QString &folder, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-eu"), QStringLiteral("-c"),
                                                          QString::fromLatin1(commands), QStringLiteral("sh")}
                                                 + arguments);
    if (!process.waitForStarted(10000) || !process.waitForFinished(30000) || process.exitCode() != 0)
        ADD_FAILURE() << commands << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// The commands of the README's developer notes, word for word: making the publisher's key and signing a
// release, so the program is tested against what a release manager really runs.
inline const char *const kMakeKeyCommands = R"SH(
openssl genpkey -algorithm ed25519 -out publisher.pem
openssl pkey -in publisher.pem -pubout -outform DER | tail -c 32 | base64
)SH";
inline const char *const kSignCommands = R"SH(
version=$(printf '%05d.%05d.%05d' "$1" "$2" "$3")
{ printf 'VNTRSIG2%s' "$version"; openssl dgst -sha256 -binary setup; } > message
openssl pkeyutl -sign -rawin -inkey publisher.pem -in message -out signature
{ cat setup; printf '%s' "$version"; cat signature; printf VNTRSIG2; } > Setup.exe
)SH";

// A publisher's key pair: the folder with the private key "publisher.pem", and the base64 raw public key
// as the setting UpdatePublicKey holds it.
struct PublisherKey {
    QString folder;
    QString publicKeyBase64;
};

inline PublisherKey makePublisherKey()
{
    PublisherKey key;
    key.folder = makeTempDir();
    key.publicKeyBase64 = QString::fromLatin1(runReleaseCommands(kMakeKeyCommands, key.folder, {}).trimmed());
    return key;
}

// The setup program as the publisher puts it on the server for the given version: the program, the
// version, the signature, the marker.
inline QByteArray signSetup(const QByteArray &program, const PublisherKey &key, int major, int minor, int revision)
{
    const QString folder = makeTempDir();
    QFile::copy(QDir(key.folder).filePath(QStringLiteral("publisher.pem")),
                QDir(folder).filePath(QStringLiteral("publisher.pem")));
    QFile out(QDir(folder).filePath(QStringLiteral("setup")));
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(program);
    out.close();
    runReleaseCommands(kSignCommands, folder,
                       {QString::number(major), QString::number(minor), QString::number(revision)});
    QFile signedFile(QDir(folder).filePath(QStringLiteral("Setup.exe")));
    EXPECT_TRUE(signedFile.open(QIODevice::ReadOnly));
    const QByteArray result = signedFile.readAll();
    EXPECT_EQ(result.size(), program.size() + 17 + 64 + 8);
    return result;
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
