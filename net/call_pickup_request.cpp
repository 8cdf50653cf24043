/*
 * Asks a web service for the calls that can be picked up and hands the answer to the main window.
 * RequestCallPickupList builds the finished address on the caller's thread, so the worker gets a
 * plain string and touches no settings or session state. On the worker, FetchPickupList makes the
 * exchange and lets ReadCallPickupList turn the JSON into entries.
 */
#include "net/call_pickup_request.h"

#include <memory>
#include <string>

#include <json/json.h>

#include "common/json_helpers.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/url_template.h"
#include "net/http_exchange.h"
#include "net/main_window_access.h"
#include "platform/threads.h"
#include "platform/window/owned_post.h"

namespace {

void FetchPickupList(const std::string& url) {
  qv::net::HttpRequestSpec request;
  request.method = "GET";
  request.url = url;
  std::string body;
  const qv::net::HttpOutcome outcome = qv::net::PerformHttpCollect(request, body);
  if (!outcome.Completed()) return;  // an exchange that failed ends silently
  const CString text = QString::fromUtf8(body.data(), static_cast<int>(body.size()));
  // Tested before the status, so this text ends the request silently even in a reply with status
  // 200.
  if (text.contains(QLatin1String("Error 404--Not Found"))) return;
  auto list = std::make_unique<CallPickupList>();
  if (outcome.head.status != 200 || !ReadCallPickupList(text, *list) || list->entries.size() < 2) {
    BringMainWindowToFront();
    return;
  }
  // Ownership of the list moves into the post; the worker must not touch it afterwards.
  qv::PostOwned(CMessengerMgr::GetInstance().GetMainWnd(), UM_DIVERTCALL_LIST, std::move(list));
}

}  // namespace

bool ReadCallPickupList(const CString& body, CallPickupList& list) {
  Json::Value root;
  if (!ParseJsonText(body, root) || !root.isObject() || !root["list"].isArray()) return false;
  for (const Json::Value& item : root["list"]) {
    // Elements that are no objects are skipped, because looking up a member by name needs an
    // object. The entry count can therefore be smaller than the array.
    if (!item.isObject()) continue;
    list.entries.push_back({QString::fromStdString(item["name"].asString()), QString::fromStdString(item["phone"].asString()),
                            QString::fromStdString(item["callid"].asString())});
  }
  return true;
}

void RequestCallPickupList(const CString& name) {
  // For example, the name "DIVERTCALL" reads the setting "DIVERTCALL_URL".
  CString address = ReadConfigTable(name + "_URL");
  if (address.isEmpty()) return;
  ReplacePlaceholder(address, "<DivertDevice>", CString());
  ReplacePlaceholder(address, "<RequestDevice>", DetailField(GetMyNameRecord(), 3));
  ReplacePlaceholder(address, "<CALLID>", CString());
  const std::string url = address.toStdString();
  qv::StartWorker(QStringLiteral("CallPickupList"), [url] { FetchPickupList(url); }).Detach();
}
