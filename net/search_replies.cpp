// "SearchResult", "SearchEnd", "SearchMaxCount", "PartSearchResult",
// "PartSearchEnd" and "UNIFIED_SEARCH". Each reply names the window that asked, by
// number; only a live window of ours that started a search is addressed, so a number
// from the wire never reaches another window.
#include "net/search_replies.h"

#include <json/json.h>

#include "common/json_helpers.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "common/user_display_names.h"
#include "net/asking_windows.h"
#include "net/directory_messages.h"
#include "net/directory_reply_helpers.h"
#include "net/processor.h"
#include "net/window_post.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

HWND SearchWindow(const CString& handleText) {
  const HWND window = WindowFromText(handleText);
  return IsAskingWindow(AskKind::Search, window) ? window : 0;
}

// The sort key the search lists order by, per site.
void ApplySearchOrder(User& user, const CString& serverOrder) {
  const CString site = GetSiteCode();
  if (site == "SITE03") {
    const CString flag = user.partId.startsWith("611") ? "0" : "1";
    if (user.info.split('#').size() > 2) user.order = flag + "#" + RecordField(user.info, 0) + "#" + RecordField(user.info, 2);
    return;
  }
  if (!IsSite11Edition() && ReadIniCached("SEARCH", "SEARCH_RESULT_ORDER_TYPE", "Client.ini", "") == "ONLINE_TOP") {
    user.order = (user.status == "0" ? "0" : "1") + serverOrder;
  } else {
    user.order = serverOrder;
  }
}

// Fills the organisation record of a found user (pieces as in the "User" line) and
// returns it.
User* PutFoundUser(const CStringArray& pieces, bool siteOrder) {
  DirectoryCache& directory = ReplyDirectory();
  User values;
  User* existing = directory.FindUserInMap(pieces[0]);
  if (existing != nullptr) {
    auto read = directory.ReadLock();
    values = *existing;
  }
  values.id = pieces[0];
  values.partId = pieces[1];
  values.status = pieces[2];
  values.info = pieces[3];
  values.extra = pieces[5];
  values.nickname = pieces[6];
  values.mobileStatus = pieces[8];
  values.phoneStatus = pieces[9];
  if (siteOrder) {
    ApplySearchOrder(values, pieces[4]);
  } else {
    values.order = pieces[4];
  }
  values.infoPublic = InfoPublicOf(values.info, values.infoPublic);
  values.tooltip = IsSite11Edition() ? FormatUserDetailText(values.id, values.info, DETAIL_ID | DETAIL_NAME)
                                     : BuildUserTooltip(values.id, values.info, values.infoPublic != 0);
  if (existing != nullptr) {
    directory.Update(existing, [&](User& u) { u = values; });
    return existing;
  }
  return directory.PutUser(values);
}

void PostSearchEnd(HWND window, WPARAM kind, const CString& text) {
  PostOwnedTextInLParam(window, UM_SEARCH_END, kind, text);
}

void OnSearchResult(CProcessor&, const CStringArray& args) {
  if (args.size() < 11) return;
  User* user = PutFoundUser(args, true);
  const HWND window = SearchWindow(args.last());
  PostOwnedTextInLParam(window, UM_SEARCH_USER, reinterpret_cast<WPARAM>(user), args[args.size() - 2]);
}

void OnSearchEnd(CProcessor&, const CStringArray& args) {
  if (args.size() < 2) return;
  const HWND window = SearchWindow(args[1]);
  PostSearchEnd(window, 0, args[0]);
}

void OnSearchMaxCount(CProcessor&, const CStringArray& args) {
  if (args.size() < 2) return;
  const HWND window = SearchWindow(args[1]);
  PostOwnedTextInLParam(window, UM_SEARCH_MAX_COUNT, 0, args[0]);
}

void OnPartSearchResult(CProcessor&, const CStringArray& args) {
  if (args.size() < 4) return;
  const HWND window = SearchWindow(args[3]);
  if (window != 0)
    qv::PostOwned(window, UM_PART_SEARCH_RESULT, std::make_unique<FoundDepartment>(FoundDepartment{args[0], args[2] + "/" + args[1]}));
}

void OnPartSearchEnd(CProcessor&, const CStringArray& args) {
  if (args.size() != 2) return;
  const HWND window = SearchWindow(args[1]);
  if (window == 0) return;
  if (args[0] == "0") {
    PostSearchEnd(window, 0, args[0]);
    return;
  }
  PostSearchEnd(window, kDepartmentSearchEnd, args[0]);
  // Past one department the pane says that more were found than it lists.
  if (args[0] != "1") PostPlain(window, UM_PART_SEARCH_MANY, 0, 0);
}

// Each reply hands the dialog its own list of the ids it found, which the dialog takes.
void OnUnifiedSearch(CProcessor&, const CStringArray& args) {
  if (args.isEmpty()) return;
  Json::Value root;
  const bool isObject = ParseJsonText(args[0], root) && root.isObject();
  const HWND window = SearchWindow(isObject && root["hWnd"].isString() ? Utf8ToCString(root["hWnd"].asString()) : "0");
  auto found = std::make_unique<CStringArray>();
  const Json::Value& list = isObject ? root["list"] : Json::Value::nullSingleton();
  for (Json::ArrayIndex i = 0; list.isArray() && i < list.size(); ++i) {
    const Json::Value& item = list[i]["item"];
    if (!item.isString()) continue;
    const CStringArray pieces = Utf8ToCString(item.asString()).split('\t');
    if (pieces.size() < 10) continue;
    User* user = PutFoundUser(pieces, false);
    found->append(user->id);
  }
  if (window != 0) qv::PostOwned(window, UM_UNIFIED_SEARCH_RESULT, std::move(found));
}

}  // namespace

CString FormatUserDetailText(const CString& userId, const CString& info, unsigned mask) {
  struct Line {
    unsigned bit;
    const char* label;
    int field;  // -1: the user id
  };
  static const Line kLines[] = {
      {DETAIL_ID, "사 번: ", -1},        {DETAIL_NAME, "이 름: ", 0},     {DETAIL_POSITION, "직 위: ", 1},
      {DETAIL_DEPARTMENT, "부 서: ", 2}, {DETAIL_JOB, "업 무: ", 10},     {DETAIL_PHONE1, "전화1: ", 22},
      {DETAIL_PHONE2, "전화2: ", 23},    {DETAIL_PHONE3, "전화3: ", 24},  {DETAIL_MOBILE, "H.P.: ", 5},
  };
  CStringArray lines;
  for (const Line& line : kLines) {
    if ((mask & line.bit) == 0) continue;
    lines.append(CString(line.label) + (line.field < 0 ? userId : RecordField(info, line.field)));
  }
  return lines.join("\r\n");
}

void RegisterSearchReplies(CProcessor& p) {
  p.RegisterHandler("SearchResult", OnSearchResult);
  p.RegisterHandler("SearchEnd", OnSearchEnd);
  p.RegisterHandler("SearchMaxCount", OnSearchMaxCount);
  p.RegisterHandler("PartSearchResult", OnPartSearchResult);
  p.RegisterHandler("PartSearchEnd", OnPartSearchEnd);
  p.RegisterHandler("UNIFIED_SEARCH", OnUnifiedSearch);
}
