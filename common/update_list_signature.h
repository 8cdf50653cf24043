#pragma once
// The update list as the update server signs it. The list's own lines keep their
// form; two kinds of comment line, which readers of the plain form skip, make it
// safe to apply:
//   "#sha256:<64 hexadecimal digits><TAB><URL>"  the digest of the file (or archive)
//                                                 that a step downloads from URL
//   "#signature:<Base64>"                         the last line: the Ed25519
//                                                 signature of every byte before it
// The public key is the PEM file named by Client.ini [SETTING] UPDATE_KEY_FILE
// (relative to the program folder, or absolute). A list without a key to check it,
// without the signature line or with a signature that does not verify is refused
// whole; a downloaded file whose digest is not listed is never placed. The client's
// update check and the start-up companion check alike, so that the client never
// offers an update that the companion would refuse.
#include <QByteArray>
#include <QString>
#include <map>

struct CheckedUpdateList {
  QByteArray text;                        // the signed bytes: the list itself
  std::map<QString, QByteArray> digests;  // URL -> its 32 digest bytes
};

enum class UpdateListVerdict {
  kAccepted,
  kNoKey,         // no key configured, or the file is not an Ed25519 public key
  kNoSignature,   // the last line is not a signature line
  kBadSignature,  // the signature does not verify with the key
};

UpdateListVerdict CheckUpdateList(const QByteArray& response, const QByteArray& publicKeyPem, CheckedUpdateList& out);
// The configured key file's bytes; empty when none is configured or it cannot be read.
QByteArray ReadUpdatePublicKey();
// False when the list gives no digest for the address.
bool ListedDigestOf(const CheckedUpdateList& list, const QString& url, QByteArray& digest);
// Whether every download and archive step of the list has its digest.
bool EveryStepHasDigest(const CheckedUpdateList& list);
