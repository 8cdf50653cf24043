#include "net/cowrix_request.h"

#include <QFile>
#include <json/json.h>

#include "common/debug_log.h"
#include "common/json_helpers.h"
#include "common/server_config_map.h"
#include "common/text_convert.h"
#include "common/url_template.h"
#include "common/user_folders.h"
#include "net/cowrix_thread.h"
#include "net/http_request_flags.h"

namespace {

CString FileSizeText(const CString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "0";
  return UInt64ToString(static_cast<std::uint64_t>(file.size()));
}

void StartRequest(const CString& userId, const CStringArray& files, const CString& key, HWND owner,
                  const CStringArray& extra, const char* mode, const char* logPrefix) {
  const CString templateText = ServerConfigMap::Get("COWRIX_URL");
  if (templateText.isEmpty()) return;
  const CString url = FillCowrixTemplate(templateText, userId, BuildCowrixFileList(userId, files));
  DebugLog("%s%s\n", CString(logPrefix), url);
  const UrlTemplateAddress parts = SplitUrlTemplateAddress(url, true);
  CCowrixThread thread;
  thread.host = parts.host;
  thread.port = parts.port;
  thread.path = parts.path;
  thread.body = parts.body;
  thread.mode = mode;
  thread.key = key;
  thread.requestFlags = parts.secure ? kRequestFlagSecure : kRequestFlagKeepConnection;
  thread.owner = owner;
  thread.extra = extra;
  thread.Start();
}

}  // namespace

CString BuildCowrixFileList(const CString& userId, const CStringArray& files) {
  Json::Value document(Json::objectValue);
  SetJsonString(document, "userId", userId);
  Json::Value list(Json::arrayValue);
  for (const CString& path : files) {
    Json::Value file(Json::objectValue);
    SetJsonString(file, "driveName", GetVolumeName(path));
    SetJsonString(file, "filePath", path);
    SetJsonString(file, "fileSize", FileSizeText(path));
    list.append(file);
  }
  if (!files.isEmpty()) SetJsonValue(document, "fileList", list);
  return WriteJsonCompact(document);
}

CString FillCowrixTemplate(const CString& templateText, const CString& userId, const CString& information) {
  CString url = templateText;
  ReplacePlaceholder(url, "<USER_ID>", userId);
  ReplacePlaceholder(url, "<FILE_PATH>", information);
  ReplacePlaceholder(url, "<INFO>", information);
  ReplacePlaceholder(url, "<ENC_INFO>", SeedUrlEncoded(information));
  return url;
}

void StartCowrixChatRequest(const CString& userId, const CStringArray& files, const CString& key, HWND owner) {
  StartRequest(userId, files, key, owner, CStringArray(), "CHAT", "CowrixSystem Chat Request : ");
}

void StartCowrixNoteRequest(const CString& userId, const CStringArray& files, const CString& key, HWND owner,
                            const CStringArray& extra) {
  StartRequest(userId, files, key, owner, extra, "MESSAGE", "CowrixSystem Message Request : ");
}
