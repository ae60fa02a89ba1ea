#pragma once
// The check that a downloaded setup program is the publisher's, unchanged, and the version that the update
// server announces, before it is stored and started.
//
// The setup program on the update server carries its version and its publisher's Ed25519 signature at its
// end:
//     <setup program> <version "MMMMM.mmmmm.rrrrr"> <64-byte signature> "VNTRSIG2"
// The version is major, minor and revision, each written with five digits ("00002.00001.00006" for 2.1.6).
// The signature is made over "VNTRSIG2", the version and the SHA-256 digest of the setup program, so a
// setup program that was once signed cannot be offered under another version: an old release served as a
// newer one is refused, as is any release that is not newer than the running program. The release
// manager's commands are in the README (developer notes); the tests sign their fixtures the same way.
// The public key is the setting UpdatePublicKey, the base64 text of the 32-byte raw key.
#include "core/appinfo.h"
#include "core/safefile.h"

#include <QCryptographicHash>
#include <QString>

#include <optional>

namespace vantrel::update {

enum class SetupCheck {
    Verified,     // signed by the key of the settings for the announced, newer version; stored
    NoKey,        // the setting UpdatePublicKey is missing or no Ed25519 public key
    Unsigned,     // the file carries no signature of this kind
    BadSignature, // the signature does not fit the file, its version and the key
    NotNewer,     // validly signed, but for another version than announced, or one not newer than the program
    WriteFailed,  // the setup program could not be stored (see errorString)
};

// The setting UpdatePublicKey.
QString updatePublicKeyFromSettings();
// True when the text is an Ed25519 public key that a setup program can be checked with.
bool isUsablePublicKey(const QString &publicKeyBase64);

// Stores a setup program as it arrives, through SafeFile: everything but the signature block at its end
// goes into the file and into the digest. Nothing appears at the target path unless finish() verifies the
// signature; on any other outcome (and when the writer ends unfinished) what was written is removed.
class SignedSetupWriter {
public:
    explicit SignedSetupWriter(const QString &targetPath);
    SignedSetupWriter(const SignedSetupWriter &) = delete;
    SignedSetupWriter &operator=(const SignedSetupWriter &) = delete;

    bool open();
    bool write(const char *data, qint64 size);
    // Checks the signature block with the key and the versions; stores the setup program only when it holds.
    SetupCheck finish(const QString &publicKeyBase64, const ProgramVersion &announced, const ProgramVersion &own);
    void discard() { m_file.discard(); }

    // The version that the signature block names, once finish() has found one.
    std::optional<ProgramVersion> signedVersion() const { return m_signedVersion; }
    // The system's reason when writing failed.
    QString errorString() const { return m_file.errorString(); }

private:
    bool flushTo(qsizetype keep);

    SafeFile m_file;
    QCryptographicHash m_digest{QCryptographicHash::Sha256};
    QByteArray m_held; // the last bytes received: the signature block once the file has ended
    std::optional<ProgramVersion> m_signedVersion;
};

} // namespace vantrel::update
