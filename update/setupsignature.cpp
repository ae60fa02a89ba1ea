#include "update/setupsignature.h"
#include "update/runtimelibrary.h"

#include "core/appinfo.h"
#include "core/settings.h"
#include "update/versionfile.h"

#include <QByteArray>
#include <QRegularExpression>

#include <openssl/evp.h>

#include <memory>

namespace vantrel::update {

namespace {

// libcrypto is opened by its soname when a setup program is first checked, not loaded with the program: it
// takes longer to load than anything the first window shows. Only the header is used at build time.
struct CryptoLibrary {
    decltype(&EVP_PKEY_new_raw_public_key) pkey_new_raw_public_key = nullptr;
    decltype(&EVP_PKEY_free) pkey_free = nullptr;
    decltype(&EVP_MD_CTX_new) md_ctx_new = nullptr;
    decltype(&EVP_MD_CTX_free) md_ctx_free = nullptr;
    decltype(&EVP_DigestVerifyInit) digest_verify_init = nullptr;
    decltype(&EVP_DigestVerify) digest_verify = nullptr;
    bool loaded = false; // every function found
};

CryptoLibrary openCrypto()
{
    CryptoLibrary c;
    void *handle = openRuntimeLibrary(VANTREL_LIBCRYPTO_SONAME, "checking the setup program");
    if (!handle)
        return c;
    c.loaded = resolve(handle, "EVP_PKEY_new_raw_public_key", &c.pkey_new_raw_public_key)
               && resolve(handle, "EVP_PKEY_free", &c.pkey_free) && resolve(handle, "EVP_MD_CTX_new", &c.md_ctx_new)
               && resolve(handle, "EVP_MD_CTX_free", &c.md_ctx_free)
               && resolve(handle, "EVP_DigestVerifyInit", &c.digest_verify_init)
               && resolve(handle, "EVP_DigestVerify", &c.digest_verify);
    if (!c.loaded)
        qWarning("Vantrel: %s lacks a function the setup check needs: %s", VANTREL_LIBCRYPTO_SONAME, dlerror());
    return c;
}

// Opened once and kept open; a thread-safe static.
const CryptoLibrary &crypto()
{
    static const CryptoLibrary library = openCrypto();
    return library;
}

constexpr char kMagic[] = "VNTRSIG2";
constexpr qsizetype kMagicSize = 8;
constexpr qsizetype kVersionSize = 17; // "MMMMM.mmmmm.rrrrr"
constexpr qsizetype kSignatureSize = 64;
constexpr qsizetype kKeySize = 32;
constexpr qsizetype kTrailerSize = kVersionSize + kSignatureSize + kMagicSize;
// Received bytes are held back until this many more than a signature block have come, then written.
constexpr qsizetype kWriteChunk = 64 * 1024;

struct PkeyDeleter {
    void operator()(EVP_PKEY *key) const { crypto().pkey_free(key); }
};
struct MdCtxDeleter {
    void operator()(EVP_MD_CTX *ctx) const { crypto().md_ctx_free(ctx); }
};

std::unique_ptr<EVP_PKEY, PkeyDeleter> publicKey(const QString &base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // Without libcrypto no key can be used, and no setup program is taken.
    if (!decoded || decoded.decoded.size() != kKeySize || !crypto().loaded)
        return {};
    return std::unique_ptr<EVP_PKEY, PkeyDeleter>(crypto().pkey_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(decoded.decoded.constData()), kKeySize));
}

std::optional<ProgramVersion> parseSignedVersion(const QByteArray &text)
{
    static const QRegularExpression form(QStringLiteral("^([0-9]{5})\\.([0-9]{5})\\.([0-9]{5})$"));
    const auto match = form.match(QString::fromLatin1(text));
    if (!match.hasMatch())
        return std::nullopt;
    ProgramVersion version;
    version.major = match.captured(1).toInt();
    version.minor = match.captured(2).toInt();
    version.revision = match.captured(3).toInt();
    if (version.major > 32767 || version.minor > 32767 || version.revision > 32767)
        return std::nullopt;
    return version;
}

bool sameVersion(const ProgramVersion &a, const ProgramVersion &b)
{
    return a.major == b.major && a.minor == b.minor && a.revision == b.revision;
}

} // namespace

QString updatePublicKeyFromSettings()
{
    return gRegistry.GetSettingString(CRegistryAccess::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("UpdatePublicKey"),
                                      QString());
}

bool isUsablePublicKey(const QString &publicKeyBase64) { return bool(publicKey(publicKeyBase64)); }

// The setup program is started by the user only after the check: owner-only permissions from the start.
SignedSetupWriter::SignedSetupWriter(const QString &targetPath) : m_file(targetPath, 0700) {}

bool SignedSetupWriter::open()
{
    m_digest.reset();
    m_held.clear();
    m_signedVersion.reset();
    return m_file.open();
}

bool SignedSetupWriter::flushTo(qsizetype keep)
{
    const qsizetype out = m_held.size() - keep;
    if (out <= 0)
        return true;
    m_digest.addData(QByteArrayView(m_held.constData(), out));
    if (!m_file.write(m_held.constData(), out))
        return false;
    m_held.remove(0, out);
    return true;
}

bool SignedSetupWriter::write(const char *data, qint64 size)
{
    if (!m_file.isOpen())
        return false;
    m_held.append(data, qsizetype(size));
    return m_held.size() < kTrailerSize + kWriteChunk || flushTo(kTrailerSize);
}

SetupCheck SignedSetupWriter::finish(const QString &publicKeyBase64, const ProgramVersion &announced,
                                     const ProgramVersion &own)
{
    const auto refuse = [this](SetupCheck why) {
        m_file.discard();
        return why;
    };
    if (!m_file.isOpen())
        return refuse(SetupCheck::WriteFailed);
    const auto key = publicKey(publicKeyBase64);
    if (!key)
        return refuse(SetupCheck::NoKey);
    if (!flushTo(kTrailerSize))
        return refuse(SetupCheck::WriteFailed);
    if (m_held.size() < kTrailerSize || m_file.bytesWritten() == 0 || !m_held.endsWith(QByteArray(kMagic, kMagicSize)))
        return refuse(SetupCheck::Unsigned);
    const QByteArray versionText = m_held.left(kVersionSize);
    const QByteArray signature = m_held.mid(kVersionSize, kSignatureSize);
    const QByteArray message = QByteArray(kMagic, kMagicSize) + versionText + m_digest.result();

    const CryptoLibrary &c = crypto();
    std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx(c.md_ctx_new());
    if (!ctx || c.digest_verify_init(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return refuse(SetupCheck::BadSignature);
    const int verified = c.digest_verify(ctx.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                                          kSignatureSize, reinterpret_cast<const unsigned char *>(message.constData()),
                                          size_t(message.size()));
    const std::optional<ProgramVersion> version = parseSignedVersion(versionText);
    if (verified != 1 || !version)
        return refuse(SetupCheck::BadSignature);
    m_signedVersion = version;
    if (!sameVersion(*version, announced) || !isNewer(*version, own))
        return refuse(SetupCheck::NotNewer);
    if (!m_file.commit())
        return SetupCheck::WriteFailed;
    return SetupCheck::Verified;
}

} // namespace vantrel::update
