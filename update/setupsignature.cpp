#include "update/setupsignature.h"

#include "core/settings.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>

#include <openssl/evp.h>

#include <memory>

namespace vantrel::update {

namespace {

const QString kProgramKey = QStringLiteral("Software\\VKQ AG\\Vantrel\\2.0\\");
constexpr char kMagic[] = "VNTRSIG1";
constexpr qsizetype kMagicSize = 8;
constexpr qsizetype kSignatureSize = 64;
constexpr qsizetype kKeySize = 32;
constexpr qsizetype kTrailerSize = kSignatureSize + kMagicSize;

struct PkeyDeleter {
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};
struct MdCtxDeleter {
    void operator()(EVP_MD_CTX *ctx) const { EVP_MD_CTX_free(ctx); }
};

std::unique_ptr<EVP_PKEY, PkeyDeleter> publicKey(const QString &base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != kKeySize)
        return {};
    return std::unique_ptr<EVP_PKEY, PkeyDeleter>(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char *>(decoded.decoded.constData()), kKeySize));
}

} // namespace

QString updatePublicKeyFromSettings()
{
    return gRegistry.GetSettingString(CRegistryAccess::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("UpdatePublicKey"),
                                      QString());
}

SetupCheck verifyAndStripSetup(const QString &path, const QString &publicKeyBase64)
{
    const auto key = publicKey(publicKeyBase64);
    if (!key)
        return SetupCheck::NoKey;
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return SetupCheck::ReadFailed;
    const qint64 size = file.size();
    if (size <= kTrailerSize)
        return SetupCheck::Unsigned;
    const qint64 payload = size - kTrailerSize;
    if (!file.seek(payload))
        return SetupCheck::ReadFailed;
    const QByteArray trailer = file.read(kTrailerSize);
    if (trailer.size() != kTrailerSize)
        return SetupCheck::ReadFailed;
    if (trailer.right(kMagicSize) != QByteArray(kMagic, kMagicSize))
        return SetupCheck::Unsigned;

    QCryptographicHash digest(QCryptographicHash::Sha256);
    if (!file.seek(0))
        return SetupCheck::ReadFailed;
    qint64 left = payload;
    while (left > 0) {
        const QByteArray chunk = file.read(std::min<qint64>(left, 1 << 16));
        if (chunk.isEmpty())
            return SetupCheck::ReadFailed;
        digest.addData(chunk);
        left -= chunk.size();
    }
    const QByteArray message = QByteArray(kMagic, kMagicSize) + digest.result();

    std::unique_ptr<EVP_MD_CTX, MdCtxDeleter> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return SetupCheck::ReadFailed;
    const int verified = EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char *>(trailer.constData()),
                                          kSignatureSize, reinterpret_cast<const unsigned char *>(message.constData()),
                                          size_t(message.size()));
    if (verified != 1)
        return SetupCheck::BadSignature;
    if (!file.resize(payload))
        return SetupCheck::ReadFailed;
    return SetupCheck::Verified;
}

} // namespace vantrel::update
