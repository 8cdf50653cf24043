#include "users/profile/public_flag_request.h"

#include "common/server_config_map.h"
#include "common/url_template.h"
#include "net/url_template_request.h"

CString PublicFlagAddress(int isPublic) {
  CString address = ServerConfigMap::Get("PUBLIC_URL");
  if (address.isEmpty()) return address;
  ReplacePlaceholder(address, "<PUBLIC>", QString::number(isPublic != 0 ? 1 : 0));
  return address;
}

void RequestPublicFlagUrl(int isPublic) {
  UrlTemplateRequest request;
  request.templateText = PublicFlagAddress(isPublic);
  request.owner = 0;
  request.fillPassword = false;
  StartUrlTemplateRequest(request);
}
