// The requests other parts of the client make of the server: the organisation, buddy
// folders and groups, positions, searches, user information and presence,
// information barriers, the own address report and the proxy receiver.
#include <json/json.h>

#include "common/command_field.h"
#include "common/identifiers.h"
#include "common/json_helpers.h"
#include "common/session_state.h"
#include "net/asking_windows.h"
#include "net/command_text.h"
#include "net/processor.h"
#include "net/signin_values.h"

namespace {

CString HandleText(HWND window) { return QString::number(static_cast<qulonglong>(window)); }

}  // namespace

void CProcessor::RequestChineseWallAvailable(const CString& idList) { SendString("ChineseWallAvailable\t" + idList); }

void CProcessor::RequestChineseWallAvailableFirst(const CString& idList) {
  SendString("ChineseWallAvailableFirst\t" + idList);
}

void CProcessor::RequestPartAvailable(const CStringArray& ids, HWND window) {
  NoteAskingWindow(AskKind::PartAvailable, window);
  // The form feed is part of the command's own text.
  SendString("PartAvailableRequest\t" + GetOwnerId() + "\t" + ids.join(',') + "\t" + HandleText(window) + "\f");
}

void CProcessor::RequestUserCount(const CString& departmentKeys, HWND window) {
  NoteAskingWindow(AskKind::UserCount, window);
  SendString("UserCountRequest\t" + departmentKeys + "\t" + HandleText(window));
}

void CProcessor::SendMyInfo() {
  if (BoundSocket() == nullptr) return;
  Json::Value info;  // null: the server learns nothing more than that the client is up
  if (GetSignInSiteOptions().addressInMyInfo) SetJsonString(info, "ip", GetLocalIpAddress());
  SendNow("SetMyInfo\t" + WriteJsonCompact(info));
}

void CProcessor::RequestAgencyGroup(const CString& groupId, HWND requestingWindow, const CString& groupKey) {
  UpdateOrganizationRequests([&](OrganizationRequests& r) {
    r.requestingWindow = requestingWindow;
    r.groupKey = groupKey;
    ++r.agencyGroupRequests;
  });
  SendString("AGENCY_GROUP\t" + groupId);
}

void CProcessor::RequestCommonGroup(const CString& groupId, HWND requestingWindow, const CString& groupKey) {
  UpdateOrganizationRequests([&](OrganizationRequests& r) {
    r.requestingWindow = requestingWindow;
    r.groupKey = groupKey;
    ++r.commonGroupRequests;
  });
  SendString("COMMON_GROUP\t" + groupId);
}

void CProcessor::RequestMyFolder(HWND requestingWindow) {
  UpdateOrganizationRequests([&](OrganizationRequests& r) { r.requestingWindow = requestingWindow; });
  SendString("MyFolderRequest\t" + GetMyUserId());
}

void CProcessor::RequestSubOrganization(const CString& departmentId, HWND requestingWindow) {
  UpdateOrganizationRequests([&](OrganizationRequests& r) {
    r.requestingWindow = requestingWindow;
    ++r.subOrganizationRequests;
    // A load of the organisation also waits for the group trees' first answers.
    if (r.agencyGroupRequests == 0) r.agencyGroupRequests = 1;
    if (r.commonGroupRequests == 0) r.commonGroupRequests = 1;
  });
  SendString("SubOrganizationRequest\t" + departmentId);
}

void CProcessor::RequestPositionList() { SendString("PosListRequest"); }

void CProcessor::RequestPartPositions(HWND requestingWindow, const CString& first, const CString& second) {
  UpdateOrganizationRequests([&](OrganizationRequests& r) { r.requestingWindow = requestingWindow; });
  SendString("RequestPartPositions\t" + first + "\t" + second);
}

void CProcessor::RequestSearch(const CString& field, const CString& words, HWND window) {
  NoteAskingWindow(AskKind::Search, window);
  SendString("SearchRequestForPC\t" + field + "\t" + WithoutTabsAndFormFeeds(words) + "\t" + HandleText(window));
}

void CProcessor::RequestComplexSearch(const CStringArray& values, HWND window) {
  // The values are what the user typed into the search form: each stays one field.
  NoteAskingWindow(AskKind::Search, window);
  CString command = "SearchComplex";
  for (const CString& value : values) command += "\t" + CommandFieldText(value);
  SendString(command + "\t" + HandleText(window));
}

void CProcessor::RequestUnifiedSearch(const CString& json) {
  NoteAskingWindow(AskKind::Search, static_cast<HWND>(GetJsonString(json, "hWnd").toULongLong()));
  SendString("UNIFIED_SEARCH\t" + json);
}

void CProcessor::RequestUserInfo(const CStringArray& ids) {
  for (const char* word : {"USERINFO", "AddObserver"}) {
    if (BoundSocket() == nullptr) return;
    CString command = word;
    for (const CString& id : ids) command += "\t" + id;
    SendString(command);
  }
}

void CProcessor::SetProxyReceiver(const CString& userId, const CString& delegateText, const CString& flag) {
  SendString("SetProxyReceiver\t" + userId + "\t" + CommandFieldText(delegateText) + "\t" + flag);
}

OrganizationRequests CProcessor::GetOrganizationRequests() const {
  std::lock_guard<std::mutex> hold(organizationLock_);
  return organization_;
}

void CProcessor::UpdateOrganizationRequests(const std::function<void(OrganizationRequests&)>& change) {
  std::lock_guard<std::mutex> hold(organizationLock_);
  change(organization_);
}
