// Design text files from outside: any bytes load without a crash, the code page round-trips, and a loaded
// design that is saved and loaded again keeps its items.
#include "core/designfile.h"
#include "core/document.h"
#include "core/msgbox.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {
// Aborts instead of using assert, so a failed condition still ends the run when NDEBUG is defined,
// and the fuzzer records the input.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Answers each message box with vbOK at once, so a complaint about broken input cannot hold up the
// run waiting for a user.
class SilentMessages : public IMessageBoxService {
public:
    int show(const MessageBoxRequest &) override { return vbOK; }
};

const QString &workDir()
{
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The comma expression installs the service and yields true; being a static initialiser, it
    // runs on the first input only.
    static const bool silenced = (setMessageBoxService(std::make_shared<SilentMessages>()), true);
    (void)silenced;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    // The comparison is byte for byte, so even bytes to which Windows-1252 assigns no character
    // must survive decoding.
    check(vantrel::encodeWindows1252(vantrel::decodeWindows1252(bytes)) == bytes);
    vantrel::forEachLine(bytes, [](const QByteArray &line) {
        check(!line.contains('\r') && !line.contains('\n'));
        QString key;
        QString value;
        if (vantrel::ParseKeyValueLine(vantrel::decodeWindows1252(line), key, value))
            check(!key.contains(QLatin1Char('=')) && !value.contains(QLatin1Char('#')));
    });

    const QString input = workDir() + QStringLiteral("/input.vkq");
    const QString output = workDir() + QStringLiteral("/output.vkq");
    {
        // The enclosing block closes the file, which flushes it before LoadFile opens it.
        QFile file(input);
        check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(file.write(bytes) == bytes.size());
    }
    CDoc first;
    // Refusing the input is a valid outcome; only a design that loaded must survive saving.
    if (!first.LoadFile(input))
        return 0;
    first.SaveFile(output);
    CDoc second;
    check(second.LoadFile(output));
    for (const vantrel::ItemKey &item : vantrel::designItemKeys())
        check(first.GetData(item.id) == second.GetData(item.id));
    return 0;
}
