#pragma once
// The certificate authorities the client trusts for its own servers (Client.ini
// [SETTING] CA_FILE), trusted by its web pages too: a page of such a server whose
// certificate the system does not know is shown when its chain verifies against them
// for the page's host, and refused otherwise, as the engine would.
#include <QList>
#include <QSslCertificate>
#include <QString>

// Adds the PEM certificates of the file; false when it holds none.
bool TrustCertificateAuthorities(const QString& caFile);
bool IsChainTrustedForHost(const QList<QSslCertificate>& chain, const QString& host);
