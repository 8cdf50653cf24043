#include "net/url_template_request.h"

#include <cstdint>

#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/url_template.h"
#include "net/http_request_flags.h"
#include "net/http_request_thread.h"

namespace {

CString FillPlaceholders(CString text, bool fillPassword) {
  ReplacePlaceholder(text, "<USER_ID>", GetMyUserId());
  ReplacePlaceholder(text, "<USERID>", GetMyUserId());
  ReplacePlaceholder(text, "<EMPCODE>", GetMyEmpCode());
  ReplacePlaceholder(text, "<TIME>", LocalTimeDigits());
  // Encoded as a form value: a "&" or "=" in a password must not split the request.
  if (fillPassword) ReplacePlaceholder(text, "<USER_PASSWORD>", UrlEncodedAnsi(GetLoginPassword()));
  return text;
}

}  // namespace

FilledUrlRequest FillUrlTemplate(const UrlTemplateRequest& request) {
  if (request.fillPassword) WarnOfPasswordOverPlainHttp(request.templateText, "A web request");
  // A POST body is the address's query. An address without one is posted to as it
  // stands (an empty body, or the upload's form): taking the whole template for the
  // body would leave the request without a host.
  const bool bodyFromQuery = request.isPost && request.templateText.contains(QLatin1Char('?'));
  const UrlTemplateAddress parts =
      SplitUrlTemplateAddress(FillPlaceholders(request.templateText, request.fillPassword), bodyFromQuery);
  FilledUrlRequest filled;
  filled.host = parts.host;
  filled.port = parts.port;
  filled.path = parts.path;
  filled.body = parts.body;
  filled.flags = parts.secure ? kRequestFlagSecure : kRequestFlagKeepConnection;
  return filled;
}

void StartUrlTemplateRequest(const UrlTemplateRequest& request) {
  if (request.templateText.isEmpty()) return;
  // A malformed address still goes to the worker, which tells its owner of the failure.
  const FilledUrlRequest filled = FillUrlTemplate(request);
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
