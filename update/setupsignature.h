#pragma once
// The check that a downloaded setup program is the publisher's, unchanged, before it is started.
//
// The setup program on the update server carries its publisher's Ed25519 signature at its end:
//     <setup program> <64-byte signature> "VNTRSIG1"
// signed over the 8 bytes "VNTRSIG1" followed by the SHA-256 digest of the setup program. The publisher
// signs with OpenSSL's command line:
//     { printf VNTRSIG1; openssl dgst -sha256 -binary setup; } > message
//     openssl pkeyutl -sign -rawin -inkey publisher.pem -in message -out signature
//     cat setup signature > Setup.exe && printf VNTRSIG1 >> Setup.exe
// and installs its public key as the setting UpdatePublicKey, the base64 text of the 32-byte raw key:
//     openssl pkey -in publisher.pem -pubout -outform DER | tail -c 32 | base64
// A digest beside the file on the same server would only catch a broken transfer; the signature also
// catches a setup program that someone else has put there.
#include <QString>

namespace vantrel::update {

enum class SetupCheck {
    Verified,     // signed by the key of the settings; the signature has been cut off
    NoKey,        // the setting UpdatePublicKey is missing or no Ed25519 public key
    Unsigned,     // the file carries no signature
    BadSignature, // the signature does not fit the file and the key
    ReadFailed,   // the file cannot be read or cut
};

// The setting UpdatePublicKey.
QString updatePublicKeyFromSettings();

// Verifies the signature at the end of the file at `path` with `publicKeyBase64`. When it holds, the file
// is cut to the setup program alone, so exactly the signed bytes are started; otherwise it is left as it is.
SetupCheck verifyAndStripSetup(const QString &path, const QString &publicKeyBase64);

} // namespace vantrel::update
