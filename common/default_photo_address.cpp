/*
 * Builds the address from the server host and a port: a positive site picture port wins, otherwise
 * the proxy port is used.
 */
#include "common/default_photo_address.h"

#include "common/server_addresses.h"
#include "common/site_values.h"

CString DefaultPhotoAddress(const CString& key) {
  const ServerAddresses addresses = qv::GetServerAddresses();
  const int picturePort = qv::SiteValues().Get(&SiteEditionValues::picturePort);
  const int port = picturePort > 0 ? picturePort : addresses.proxyPort;
  return "http://" + addresses.proxyHost + ":" + QString::number(port) + "/" + key + ".jpg";
}
