#include "net/url_template_request.h"

#include <cstdint>

#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/time_key.h"
#include "net/http_request_flags.h"
#include "net/http_request_thread.h"

namespace {

CString FillPlaceholders(CString text, bool fillPassword) {
  text.replace("<USER_ID>", GetMyUserId());
  text.replace("<USERID>", GetMyUserId());
  text.replace("<EMPCODE>", GetMyEmpCode());
  text.replace("<TIME>", MakeTimeKey(18));
  if (fillPassword) text.replace("<USER_PASSWORD>", GetLoginPassword());
  return text;
}

}  // namespace

FilledUrlRequest FillUrlTemplate(const UrlTemplateRequest& request) {
  FilledUrlRequest filled;
  CString url = FillPlaceholders(request.templateText, request.fillPassword);
  if (request.isPost) {
    const qsizetype question = url.indexOf('?');
    if (question >= 0) {
      filled.body = url.mid(question + 1);
      url = url.left(question);
    }
  }
  const qsizetype scheme = url.indexOf("://");
  if (scheme < 0) return filled;
  const bool secure = url.left(scheme).compare("https", Qt::CaseInsensitive) == 0;
  filled.flags = secure ? kRequestFlagSecure : kRequestFlagReload;
  filled.port = secure ? 443 : 80;
  const CString rest = url.mid(scheme + 3);
  const qsizetype slash = rest.indexOf('/');
  CString hostPart = slash < 0 ? rest : rest.left(slash);
  filled.path = slash < 0 ? CString("/") : rest.mid(slash);
  const qsizetype colon = hostPart.indexOf(':');
  if (colon >= 0) {
    bool ok = false;
    const int port = hostPart.mid(colon + 1).toInt(&ok);
    if (ok) filled.port = port;
    hostPart = hostPart.left(colon);
  }
  filled.host = hostPart;
  return filled;
}

void StartUrlTemplateRequest(const UrlTemplateRequest& request) {
  if (request.templateText.isEmpty()) return;
  const FilledUrlRequest filled = FillUrlTemplate(request);
  if (filled.host.isEmpty()) return;
  CHttpThread thread;
  thread.isPost = request.isPost ? 1 : 0;
  thread.host = filled.host;
  thread.port = filled.port;
  thread.path = filled.path;
  thread.body = filled.body;
  thread.bearerToken = request.bearerToken;
  thread.files = request.files;
  thread.attendeesJson = request.attendeesJson;
  thread.itemKey = request.itemKey;
  thread.reportCoEditFailure = request.reportCoEditFailure ? 1 : 0;
  thread.requestFlags = filled.flags;
  thread.owner = request.owner;
  thread.Start();
}

void StartUrlTemplateRequestById(const CString& name, HWND owner, const CString& bearerToken, bool isPost) {
  UrlTemplateRequest request;
  request.templateText = ServerConfigMap::Get(name + "_URL");
  request.owner = owner;
  request.bearerToken = bearerToken;
  request.isPost = isPost;
  request.fillPassword = false;
  StartUrlTemplateRequest(request);
}
