// The chat window's moves and sizes, its side windows (emoticon picker, room settings,
// user details, video panel), the remote-control questions addressed to the room, the
// opacity and the Escape key.
#include <QRegion>
#include <algorithm>

#include "chat/window/emoticon_window.h"
#include "chat/window/talk_member_list.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_window.h"
#include "chat/window/talk_window_messages.h"
#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "common/window_placements.h"
#include "net/peer_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"

namespace {

const char16_t kRemoteRequestTitle[] = u"원격요청";


// Tells the questions whose last two fields are button labels; ShowPeerQuestion cuts those off.
bool IsRemoteControlWord(const CString& word) {
  return word == QLatin1String("REMOTECONTROL_REQUEST") || word == QLatin1String("REMOTECONTROL_RESPONSE");
}

}  // namespace

CSize EmoticonPickerSize(bool site11) { return site11 ? CSize(350, 400) : CSize(320, 390); }

// Aligns the picker's bottom with the frame's. For a frame (500, 100, 900, 700) outside SITE11 the
// left side gives (180, 310, 500, 700), and the right side starts at x 900.
CRect EmoticonPickerRect(const CRect& frame, bool site11, bool rightSide) {
  const CSize size = EmoticonPickerSize(site11);
  const int left = rightSide ? frame.right : frame.left - size.cx;
  return CRect(left, frame.bottom - size.cy, left + size.cx, frame.bottom);
}

// Takes the file name after the last slash of either kind and cuts it at its first dot:
// "emo\smile.png" gives "/smile/", and "a.b.png" gives "/a/". A path without a slash is used
// whole, since -1 + 1 starts at 0.
CString EmoticonTokenOfPath(const CString& path) {
  const int slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
  CString name = path.mid(slash + 1);
  const int dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name = name.left(dot);
  return "/" + name + "/";
}

// Gives the first listed id that is not the user's own, looking at two entries at most: with
// "a,b,c" user a gets b, while b and c get a. Empty entries do not count, and fewer than two ids
// give an empty string, on which OnStartVideoPanel opens nothing.
CString VideoPartnerOf(const CString& memberIds, const CString& ownId) {
  const CStringArray ids = memberIds.split(QLatin1Char(','), Qt::SkipEmptyParts);
  if (ids.size() < 2) return CString();
  return ids[0] == ownId ? ids[1] : ids[0];
}

// ---- moves and sizes ------------------------------------------------------------------

void CTalkWindow::ApplyRoundedRegion(int cx, int cy) {
  if (!qv::SiteProfile().Get(&SiteProfileValues::roundCorners)) return;
  // A 4 x 4 corner ellipse: a two-pixel radius on the client size plus one pixel.
  QRegion region(0, 2, cx + 1, cy - 3);
  // The two bands form a cross that leaves the corners open, and the ellipses fill them. At a
  // client width of 100 the bands cover x 0 to 100 and 2 to 98, and the right-hand ellipses cover
  // 97 to 100, ending flush with the wider band.
  region += QRegion(2, 0, cx - 3, cy + 1);
  region += QRegion(0, 0, 4, 4, QRegion::Ellipse);
  region += QRegion(cx - 3, 0, 4, 4, QRegion::Ellipse);
  region += QRegion(0, cy - 3, 4, 4, QRegion::Ellipse);
  region += QRegion(cx - 3, cy - 3, 4, 4, QRegion::Ellipse);
  SetWindowRgn(region, TRUE);
}

// The picker is placed in screen coordinates and has to be moved along by hand. The view is told
// by a posted message, so it reacts after the move has been handled.
void CTalkWindow::OnMove(int x, int y) {
  CUSkinFrameWnd::OnMove(x, y);
  CRect client;
  GetClientRect(&client);
  ApplyRoundedRegion(client.Width(), client.Height());
  PlaceEmoticonPicker();
  if (CWnd* view = ViewWindow()) view->PostMessage(UM_TALK_FRAME_MOVED, 0, 0);
}

void CTalkWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  ApplyRoundedRegion(cx, cy);
  // Stops before the view would be given a negative size, since 0 - 2 is -2; the picker also stays
  // where it was.
  if (cx == 0 && cy == 0) return;
  if (CWnd* view = ViewWindow()) view->MoveWindow(1, 1, cx - 2, cy - 2);
  if (view_ && type == SIZE_MAXIMIZED) view_->SetMaximizedState(true);
  // In Win32 SIZE_RESTORED comes with ordinary resizing too, so this is not limited to a return
  // from the minimized or maximized state.
  if (view_ && type == SIZE_RESTORED && !IsSite11Edition()) view_->MarkRoomRead();
  PlaceEmoticonPicker();
}

// Beside the frame's bottom on the site's side; a frame near the screen's edge has it
// on its other side, where it can be seen and used.
CRect CTalkWindow::EmoticonPickerPlace() const {
  CRect frame;
  GetWindowRect(&frame);
  const bool right = qv::SiteProfile().Get(&SiteProfileValues::emoticonRight) != 0;
  return BesideFrameOnScreen(EmoticonPickerRect(frame, IsSite11Edition(), right), frame);
}

// Called on each move and size of the frame, so it must do nothing while no picker window exists.
void CTalkWindow::PlaceEmoticonPicker() {
  if (emoticonWindow_ == nullptr || emoticonWindow_->GetSafeHwnd() == 0) return;
  const CRect placed = EmoticonPickerPlace();
  emoticonWindow_->MoveWindow(&placed);
  emoticonWindow_->RefreshPosition();
}

// ---- the emoticon picker --------------------------------------------------------------

void CTalkWindow::OpenEmoticonPicker() {
  // One picker is made and then reused until OnFrameClosed clears the pointer. The member is set
  // only after Open succeeds, so a failed attempt leaves it null and the next call tries again.
  if (emoticonWindow_ == nullptr) {
    auto* picker = new CEmoticonWindow();
    if (!picker->Open(this, EmoticonPickerPlace())) {
      delete picker;
      return;
    }
    emoticonWindow_ = picker;
    picker->RefreshPosition();
  }
  emoticonWindow_->ShowWindow(SW_SHOW);
  emoticonWindow_->BringWindowToTop();
}

CString CTalkWindow::GetPendingEmoticon() const {
  return emoticonWindow_ != nullptr ? emoticonWindow_->GetSelectedPath() : CString();
}

// The close is only posted, so emoticonWindow_ stays set until the picker's UM_FRAME_CLOSED
// reaches OnFrameClosed.
void CTalkWindow::CloseEmoticonWindow() {
  if (emoticonWindow_ != nullptr && emoticonWindow_->GetSafeHwnd() != 0) emoticonWindow_->PostMessage(WM_CLOSE);
}

LRESULT CTalkWindow::OnEmoticonPicked(WPARAM path, LPARAM) {
  // Ownership of the posted path is taken before the view is looked up, so the string is freed
  // even when there is no view to send to.
  const CString picture = qv::TakePostedValue<CString>(path);
  if (CWnd* view = ViewWindow())
    qv::PostOwned(view->GetSafeHwnd(), UM_SEND_TALK,
                  std::make_unique<TalkLineToSend>(TalkLineToSend{EmoticonTokenOfPath(picture), std::nullopt}), 1);
  // Brings the keyboard focus back to the chat window after a pick.
  SetFocus();
  return 0;
}

// ---- the other side windows -------------------------------------------------------------

LRESULT CTalkWindow::OnOpenRoomSettings(WPARAM, LPARAM) {
  // A conference room of the third conference tab edits the room's settings instead;
  // the opener raises the room's open edit dialog rather than opening a second.
  if (isConference_ && GETSINGLE(CUWindowFactory).GetVariant(WindowKind::ConferencePage) == 3) {
    if (GETSINGLE(CUWindowFactory).CreateConferenceEditWindow(this, roomId_) == nullptr)
      DebugLog("chat window: no conference edit window for room %s\n", qPrintable(roomId_));
    return 0;
  }
  // One settings window per chat window: while the pointer is set, a further request only shows
  // that window again.
  if (settingsWindow_ == nullptr) {
    settingsWindow_ = GETSINGLE(CUWindowFactory).CreateTalkWindowSettingWindow(this, roomId_, memberIds_);
    if (settingsWindow_ == nullptr) {
      DebugLog("chat window: no room settings window is installed; nothing opens\n");
      return 0;
    }
    // The factory returns a plain CWnd, hence the cast. This runs for a new window only, so one
    // that is already open is not moved.
    if (auto* frame = dynamic_cast<CUSkinFrameWnd*>(settingsWindow_)) frame->KeepInWorkArea();
  }
  settingsWindow_->ShowWindow(SW_SHOW);
  return 0;
}

LRESULT CTalkWindow::OnOpenConsultWindow(WPARAM, LPARAM) {
  if (roomId_.contains(QLatin1String("GROUP_")) || consultWindow_ != nullptr) return 0;
  DebugLog("chat window: the consultation-record window is not built; nothing opens for room %s\n",
           qPrintable(roomId_));
  return 0;
}

// The detail window stands left of the frame, or of the member panel while it is open.
LRESULT CTalkWindow::OnShowMemberDetail(WPARAM userId, LPARAM) {
  const CString id = qv::TakePostedValue<CString>(userId);
  const HWND detail = ShowUserDetailWindow(id);
  if (detail == 0) return 0;
  const CRect reference = MemberDetailReference();
  // The window takes the reference's full height and the strip from 345 pixels left of it up to
  // the gap. With the reference's left edge at 1000 it starts at 655 and is 345 less the gap wide.
  const CRect placed(reference.left - 345, reference.top, reference.left - kTalkDetailGap, reference.bottom);
  ::MoveWindow(detail, placed.left, placed.top, placed.Width(), placed.Height(), TRUE);
  return 0;
}

LRESULT CTalkWindow::OnStartVideoPanel(WPARAM, LPARAM) {
  const CString partner = VideoPartnerOf(memberIds_, GetMyUserId());
  // An existing panel is left alone, so a second request cannot start another one.
  if (partner.isEmpty() || videoPanel_.GetSafeHwnd() != 0) return 0;
  if (!videoPanel_.CreatePanel(this, partner)) return 0;
  AttachWindow(videoPanel_.GetSafeHwnd());
  return 0;
}

// The pointer is only compared, not followed. Clearing the matching member makes the next open
// request build a new window instead of using one that is gone.
LRESULT CTalkWindow::OnFrameClosed(WPARAM window, LPARAM) {
  auto* closing = reinterpret_cast<CWnd*>(window);
  if (closing == emoticonWindow_) emoticonWindow_ = nullptr;
  if (closing == settingsWindow_) settingsWindow_ = nullptr;
  if (closing == consultWindow_) consultWindow_ = nullptr;
  return 0;
}

LRESULT CTalkWindow::OnSetOpacity(WPARAM percent, LPARAM lParam) {
  // The side windows are windows of their own and get the value one by one, as far as they exist;
  // the base class then applies it to the frame itself.
  if (memberPanel_ && memberPanel_->GetSafeHwnd() != 0) memberPanel_->SendMessage(UM_SET_OPACITY, percent, 0);
  if (videoPanel_.GetSafeHwnd() != 0) videoPanel_.SendMessage(UM_SET_OPACITY, percent, 0);
  if (emoticonWindow_ != nullptr && emoticonWindow_->GetSafeHwnd() != 0)
    emoticonWindow_->SendMessage(UM_SET_OPACITY, percent, 0);
  return CUSkinFrameWnd::OnSetOpacity(percent, lParam);
}

// ---- remote-control questions and results -------------------------------------------------

void CTalkWindow::ShowPeerQuestion(const CString& text, CStringArray fields) {
  const CString word = fields.isEmpty() ? CString() : fields[0];
  CString accept;
  CString decline;
  CString title;
  COLORREF titleColour = RGB(255, 255, 255);
  int style = 1;
  int option = 1;
  // With the fields {word, id, yes, no} the labels become "yes" and "no", and the box receives
  // {word, id}. The array is a copy, so the caller's record keeps all its fields. With fewer than
  // three fields nothing is cut off and the labels stay empty.
  if (IsRemoteControlWord(word) && fields.size() >= 3) {
    accept = fields[fields.size() - 2];
    decline = fields[fields.size() - 1];
    fields.removeLast();
    fields.removeLast();
    if (IsSite11Edition()) {
      title = QString::fromUtf16(kRemoteRequestTitle);
      titleColour = qv::SiteProfile().Get(&SiteProfileValues::answerAccentColour);
      style = 2;
    }
    // Independent of the SITE11 branch above: a site can have both, and then gets style 2 together
    // with option 2.
    if (qv::SiteProfile().Get(&SiteProfileValues::titledPeerRequest)) {
      title = QString::fromUtf16(kRemoteRequestTitle);
      option = 2;
    }
  }
  ShowConfirmBox(text, m_hWnd, fields, GETSINGLE(CMessengerMgr).GetMainWnd(), accept, decline, title, titleColour,
                 style, RGB(255, 255, 255), 1, option, 1);
}

LRESULT CTalkWindow::OnPeerRequest(WPARAM text, LPARAM fields) {
  // Both pointers are borrowed from the sender and are not freed here; if either is null the
  // question is dropped.
  const auto* question = reinterpret_cast<const CString*>(text);
  const auto* record = reinterpret_cast<const CStringArray*>(fields);
  if (question == nullptr || record == nullptr) return 0;
  ShowPeerQuestion(*question, *record);
  return 0;
}

LRESULT CTalkWindow::OnPeerResult(WPARAM text, LPARAM word) {
  const auto* notice = reinterpret_cast<const CString*>(text);
  const auto* cause = reinterpret_cast<const CString*>(word);
  if (notice == nullptr) return 0;
  // The cause word is optional. Without one, or outside SITE11, the notice appears in the plain
  // box.
  const bool refusal = cause != nullptr && (*cause == QLatin1String("REMOTECONTROL_CANCEL") ||
                                            *cause == QLatin1String("REMOTECONTROL_DECLINE"));
  if (IsSite11Edition() && refusal) {
    const COLORREF accent = qv::SiteProfile().Get(&SiteProfileValues::answerAccentColour);
    ShowAlertBox(*notice, m_hWnd, 0, FALSE, QString::fromUtf16(kRemoteRequestTitle), accent, 2, RGB(255, 255, 255));
  } else {
    ShowAlertBox(*notice, m_hWnd);
  }
  return 0;
}

// ---- keys -------------------------------------------------------------------------------

BOOL CTalkWindow::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    // Returning TRUE swallows the key, so with any value other than "Y" Escape does nothing here
    // and does not reach the focused control either.
    if (ReadIniCached("CLIENT", "USE_ESCAPE", "Client.ini", "Y") != QLatin1String("Y")) return TRUE;
    if (CWnd* view = ViewWindow()) {
      // The view gets either the staged request or the close command; only a frame without a view
      // closes itself directly.
      if (qv::SiteProfile().Get(&SiteProfileValues::stagedEscape))
        view->PostMessage(UM_STAGED_ESCAPE, 0, 0);
      else
        view->PostMessage(WM_COMMAND, ID_TALK_CLOSE_FRAME, 0);
    } else {
      PostMessage(WM_CLOSE);
    }
    return TRUE;
  }
  return CUSkinFrameWnd::PreTranslateMessage(msg);
}
