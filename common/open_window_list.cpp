#include "common/open_window_list.h"

#include <algorithm>
#include <mutex>

#include "common/site_values.h"
#include "platform/window/messages.h"
#include "platform/window/window_api.h"

namespace {

struct OpenFrameEntry {
  IOpenFrame* frame = nullptr;
  HWND hwnd = 0;
  WORD kind = 0;
  CStringArray keys;
};

std::mutex g_listLock;
std::vector<OpenFrameEntry> g_frames;  // creation order

OpenFrameEntry EntryOf(IOpenFrame* frame) {
  return OpenFrameEntry{frame, frame->GetFrameHwnd(), frame->GetWindowKind(), frame->GetWindowKeys()};
}

bool OneKeyEquals(const CStringArray& frameKeys, const CStringArray& keys) {
  return keys.size() == 1 && frameKeys.value(0) == keys[0];
}

bool KeysMatch(WORD kind, const CStringArray& frameKeys, const CStringArray& keys) {
  switch (kind) {
    case WINDOW_KIND_TALK:
    case WINDOW_KIND_CONFERENCE_TALK:
    case WINDOW_KIND_ALBUM:
    case WINDOW_KIND_SUM_VIEW:
    case WINDOW_KIND_MESSAGE_RESULT:
    case WINDOW_KIND_CREATE_CONFERENCE:
    case WINDOW_KIND_CHAT_NOTICE:
    case WINDOW_KIND_TRIBUNE:
      return OneKeyEquals(frameKeys, keys);
    case WINDOW_KIND_CONFIGURATION:
    case WINDOW_KIND_PROFILE_EDIT:
    case WINDOW_KIND_FONT_SELECT:
    case WINDOW_KIND_FORWARD:
    case WINDOW_KIND_MESSAGE_BOX:
    case WINDOW_KIND_PROGRESS:
    case WINDOW_KIND_CALL_PHONE:
    case WINDOW_KIND_CREATE_VIDEO_ROOM:
    case WINDOW_KIND_MOD_USER_INFO:
      return true;
    case WINDOW_KIND_MESSAGE:
      return !frameKeys.value(0).isEmpty() && OneKeyEquals(frameKeys, keys);
    case WINDOW_KIND_SELECT_USER:
      return keys.size() == 2 && frameKeys.value(0) == keys[0] && frameKeys.value(1) == keys[1];
    case WINDOW_KIND_USER_DETAIL:
      return qv::SiteValues().Get(&SiteEditionValues::singleUserDetailWindow) || OneKeyEquals(frameKeys, keys);
    default:
      return false;
  }
}

const OpenFrameEntry* FindEntryLocked(WORD kind, const CStringArray& keys) {
  for (const OpenFrameEntry& entry : g_frames) {
    if (entry.kind == kind && KeysMatch(kind, entry.keys, keys)) return &entry;
  }
  return nullptr;
}

void ShowAllButMain(int showCommand) {
  std::vector<OpenFrameEntry> snapshot;
  {
    std::lock_guard<std::mutex> hold(g_listLock);
    snapshot = g_frames;
  }
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    if (it->kind != WINDOW_KIND_MAIN) ::ShowWindow(it->hwnd, showCommand);
  }
}

}  // namespace

void RegisterFrameWindow(IOpenFrame* frame) {
  if (frame == nullptr) return;
  OpenFrameEntry entry = EntryOf(frame);
  std::lock_guard<std::mutex> hold(g_listLock);
  g_frames.push_back(std::move(entry));
}

void UpdateFrameKeys(IOpenFrame* frame) {
  if (frame == nullptr) return;
  OpenFrameEntry fresh = EntryOf(frame);
  std::lock_guard<std::mutex> hold(g_listLock);
  for (OpenFrameEntry& entry : g_frames) {
    if (entry.frame == frame) entry = fresh;
  }
}

void UnregisterFrameWindow(IOpenFrame* frame) {
  std::lock_guard<std::mutex> hold(g_listLock);
  auto it = std::find_if(g_frames.begin(), g_frames.end(), [frame](const OpenFrameEntry& e) { return e.frame == frame; });
  if (it != g_frames.end()) g_frames.erase(it);
}

std::vector<IOpenFrame*> OpenFrameWindows() {
  std::lock_guard<std::mutex> hold(g_listLock);
  std::vector<IOpenFrame*> frames;
  frames.reserve(g_frames.size());
  for (const OpenFrameEntry& entry : g_frames) frames.push_back(entry.frame);
  return frames;
}

IOpenFrame* FindOpenWindow(WORD kind, const CStringArray& keys) {
  std::lock_guard<std::mutex> hold(g_listLock);
  const OpenFrameEntry* entry = FindEntryLocked(kind, keys);
  return entry ? entry->frame : nullptr;
}

HWND FindOpenWindowHandle(WORD kind, const CStringArray& keys) {
  std::lock_guard<std::mutex> hold(g_listLock);
  const OpenFrameEntry* entry = FindEntryLocked(kind, keys);
  return entry ? entry->hwnd : 0;
}

IOpenFrame* FindTalkWindow(const CString& roomId) { return FindOpenWindow(WINDOW_KIND_TALK, {roomId}); }
HWND FindTalkWindowHandle(const CString& roomId) { return FindOpenWindowHandle(WINDOW_KIND_TALK, {roomId}); }
namespace {
HWND FindWindowStateOfKind(WORD kind, const CString& roomId, bool& active) {
  std::lock_guard<std::mutex> hold(g_listLock);
  const OpenFrameEntry* entry = FindEntryLocked(kind, {roomId});
  active = entry && entry->keys.value(1) == QLatin1String("1");
  return entry ? entry->hwnd : 0;
}
}  // namespace
HWND FindTalkWindowState(const CString& roomId, bool& active) {
  return FindWindowStateOfKind(WINDOW_KIND_TALK, roomId, active);
}
HWND FindConferenceTalkWindowState(const CString& roomId, bool& active) {
  return FindWindowStateOfKind(WINDOW_KIND_CONFERENCE_TALK, roomId, active);
}
IOpenFrame* FindNoteWindow(const CString& noteKey) { return FindOpenWindow(WINDOW_KIND_MESSAGE, {noteKey}); }
HWND FindNoteWindowHandle(const CString& noteKey) { return FindOpenWindowHandle(WINDOW_KIND_MESSAGE, {noteKey}); }
IOpenFrame* FindSelectUserWindow(const CString& firstKey, const CString& secondKey) {
  return FindOpenWindow(WINDOW_KIND_SELECT_USER, {firstKey, secondKey});
}
IOpenFrame* FindUserDetailWindow(const CString& userId) { return FindOpenWindow(WINDOW_KIND_USER_DETAIL, {userId}); }
IOpenFrame* FindAlbumWindow(const CString& albumKey) { return FindOpenWindow(WINDOW_KIND_ALBUM, {albumKey}); }
IOpenFrame* FindRoomDrawerWindow(const CString& roomId) { return FindOpenWindow(WINDOW_KIND_SUM_VIEW, {roomId}); }
IOpenFrame* FindMessageResultWindow(const CString& noteId) {
  return FindOpenWindow(WINDOW_KIND_MESSAGE_RESULT, {noteId});
}
IOpenFrame* FindCreateConferenceWindow(const CString& key) {
  return FindOpenWindow(WINDOW_KIND_CREATE_CONFERENCE, {key});
}
IOpenFrame* FindConferenceTalkWindow(const CString& roomId) {
  return FindOpenWindow(WINDOW_KIND_CONFERENCE_TALK, {roomId});
}
IOpenFrame* FindChatNoticeWindow(const CString& roomId) { return FindOpenWindow(WINDOW_KIND_CHAT_NOTICE, {roomId}); }
IOpenFrame* FindProfileEditWindow() { return FindOpenWindow(WINDOW_KIND_PROFILE_EDIT, {}); }
IOpenFrame* FindFontSelectWindow() { return FindOpenWindow(WINDOW_KIND_FONT_SELECT, {}); }
IOpenFrame* FindForwardWindow() { return FindOpenWindow(WINDOW_KIND_FORWARD, {}); }
IOpenFrame* FindMessageBoxWindow() { return FindOpenWindow(WINDOW_KIND_MESSAGE_BOX, {}); }
IOpenFrame* FindProgressDialog() { return FindOpenWindow(WINDOW_KIND_PROGRESS, {}); }
IOpenFrame* FindCallPhoneWindow() { return FindOpenWindow(WINDOW_KIND_CALL_PHONE, {}); }

void HideAllFrameWindows() { ShowAllButMain(SW_HIDE); }
void ShowAllFrameWindows() { ShowAllButMain(SW_SHOW); }

bool IsOpenFrameHandle(HWND hwnd) {
  if (hwnd == 0) return false;
  std::lock_guard<std::mutex> hold(g_listLock);
  return std::any_of(g_frames.begin(), g_frames.end(), [hwnd](const OpenFrameEntry& e) { return e.hwnd == hwnd; });
}
