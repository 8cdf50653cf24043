#include "net/url_template_starters.h"

#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/url_template.h"
#include "net/http_file_thread.h"
#include "net/http_request_flags.h"
#include "net/site_sign_on_threads.h"

namespace {

std::uint32_t FlagsOf(const UrlTemplateAddress& parts) {
  return parts.secure ? kRequestFlagSecure : kRequestFlagKeepConnection;
}

}  // namespace

void StartQuickMenuFileRequest(const CString& itemName, HWND owner) {
  CString url = ServerConfigMap::Get(itemName + "_URL");
  if (url.isEmpty()) return;
  ReplacePlaceholder(url, "<USER_ID>", GetMyUserId());
  ReplacePlaceholder(url, "<USERID>", GetMyUserId());
  ReplacePlaceholder(url, "<TIME>", LocalTimeDigits());
  const bool secure = url.size() > 8 && (url.startsWith(QLatin1String("https://")) || url.startsWith(QLatin1String("HTTPS://")));
  CHttpFileThread thread;
  thread.url = url;
  thread.requestFlags = secure ? kRequestFlagSecure : (kRequestFlagReload | kRequestFlagNoCacheWrite);
  thread.owner = owner;
  thread.Start();
}

void StartSite22AuthKeyRequest(const CString& address, bool post, int kind) {
  if (address.isEmpty()) return;
  const UrlTemplateAddress parts = SplitUrlTemplateAddress(address, post);
  CSite22AuthKeyThread thread;
  thread.isPost = post ? 1 : 0;
  thread.host = parts.host;
  thread.port = parts.port;
  thread.path = parts.path;
  thread.body = parts.body;
  thread.requestFlags = FlagsOf(parts);
  thread.kind = kind;
  thread.Start();
}

void StartSite73TokenRequest(const CString& itemName, HWND owner, const CString& link, const CString& alarmId,
                             bool post, const CString& kind, bool openThroughSiteLink) {
  CString templateText = ServerConfigMap::Get(itemName + "_URL");
  if (templateText.isEmpty()) return;
  ReplacePlaceholder(templateText, "<PARAM>", GetMyUserId());
  const UrlTemplateAddress parts = SplitUrlTemplateAddress(templateText, true);
  CSite73TokenThread thread;
  thread.host = parts.host;
  thread.port = parts.port;
  thread.path = parts.path;
  thread.body = parts.body;
  thread.link = link;
  thread.alarmId = alarmId;
  thread.isPost = post ? 1 : 0;
  thread.kind = kind;
  thread.openThroughSiteLink = openThroughSiteLink ? 1 : 0;
  thread.requestFlags = FlagsOf(parts);
  thread.owner = owner;
  thread.Start();
}
