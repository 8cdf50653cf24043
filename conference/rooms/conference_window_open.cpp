/*
 * Works out where a conference chat window goes, then creates it, or raises the one already open.
 * CurrentConferencePlacement gathers the settings and the desktop's state, and
 * PlaceConferenceWindow computes from that input alone. OpenConferenceWindow does not look for an
 * open window of the same room, so a caller that wants one window per room tries
 * RaiseConferenceWindow first.
 */
#include "conference/rooms/conference_window_open.h"

#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/screen_geometry.h"
#include "common/settings_reader.h"
#include "common/talk_frame_creator.h"
#include "common/virtual_screen_clamp.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"
#include "ui/skin/skin_frame_wnd.h"

namespace {

constexpr int kShowRestore = 9;
constexpr int kSideGap = 65;

CRect StoredRectangle(const CStringArray& parts, const ConferencePlacementInput& in) {
  CRect rect(parts[0].trimmed().toInt(), parts[1].trimmed().toInt(), parts[2].trimmed().toInt(),
             parts[3].trimmed().toInt());
  // All four must be negative, since a monitor left of or above the primary gives valid negative
  // values. For a main window at 1000,100,1400,800 the result is 535,100,935,800.
  if (rect.left < 0 && rect.top < 0 && rect.right < 0 && rect.bottom < 0) {
    const CRect& main = in.mainRect;
    rect = CRect(main.left - main.Width() - kSideGap, main.top, main.left - kSideGap, main.top + main.Height());
  }
  // The stored place may lie on a monitor that is no longer connected.
  ClampRectToScreen(&rect, in.virtualScreen);
  return rect;
}

}  // namespace

CRect PlaceConferenceWindow(const ConferencePlacementInput& in) {
  const CStringArray parts = in.lastPos.split(QLatin1Char(','));
  CRect rect;
  if (!in.lastPos.isEmpty() && parts.size() >= 4) {
    rect = StoredRectangle(parts, in);
  } else if (in.mainVisible) {
    rect = CRect(in.mainRect.left - 410, in.mainRect.top, in.mainRect.left - 10, in.mainRect.bottom);
  } else {
    const int w = in.screenArea.Width();
    const int h = in.screenArea.Height();
    rect = CRect(w / 2 - 200, h / 2 - 350, w / 2 + 200, h / 2 + 350);
  }
  // This applies to every branch and also catches negative sizes; left and top stay where they
  // are.
  if (rect.Width() <= 10) rect.right = rect.left + 300;
  if (rect.Height() <= 10) rect.bottom = rect.top + 400;
  return rect;
}

ConferencePlacementInput CurrentConferencePlacement() {
  ConferencePlacementInput in;
  in.lastPos = ReadConfigTable("TALK_LASTPOS");
  const HWND main = CMessengerMgr::GetInstance().GetMainWnd();
  // A minimised window still counts as visible for IsWindowVisible, so IsIconic is needed as well.
  in.mainVisible = main != 0 && ::IsWindowVisible(main) && !::IsIconic(main);
  // Read for a hidden main window too, because the all-negative stored rectangle is placed from
  // it.
  if (main != 0) {
    RECT r{};
    ::GetWindowRect(main, &r);
    in.mainRect = r;
  }
  in.virtualScreen = GetVirtualScreenRect();
  RECT area{};
  GetTaskbarAwareScreenRect(&area, false);
  in.screenArea = area;
  return in;
}

HWND OpenConferenceWindow(const ConferenceWindowOpen& open) {
  TALK_FRAME_OPEN frame;
  frame.rect = PlaceConferenceWindow(CurrentConferencePlacement());
  frame.roomId = open.roomId;
  frame.memberIds = open.memberIds;
  frame.memberNames = open.memberNames;
  // The frame takes one title text, with the subject on its first line and the content after the
  // line break.
  frame.title = open.subject + QLatin1Char('\n') + open.content;
  frame.conference = true;
  frame.memberLimit = open.memberLimit;
  frame.readOnly = open.readOnly;
  CWnd* window = CreateTalkFrame(frame);
  if (window == nullptr || window->GetSafeHwnd() == 0) return 0;
  window->ShowWindow(SW_SHOW);
  if (auto* skinned = dynamic_cast<CUSkinFrameWnd*>(window)) skinned->KeepInWorkArea();
  return window->GetSafeHwnd();
}

HWND RaiseConferenceWindow(const CString& roomId) {
  IOpenFrame* frame = FindConferenceTalkWindow(roomId);
  if (frame == nullptr) return 0;
  const HWND hwnd = frame->GetFrameHwnd();
  ::ShowWindow(hwnd, kShowRestore);
  ::SetForegroundWindow(hwnd);
  return hwnd;
}
