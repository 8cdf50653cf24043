/*
 * Runs a note frame together with the windows that accompany it: the view inside, the recipient
 * list at its right edge and the emoticon picker. OpenMessage copies the request into record_,
 * which OnCreate hands to the view; later messages are mostly posted on to that view. Moves and
 * resizes drag the companions along, and OnChildClosed drops the pointer to one that has closed.
 * All frames share one activation list of plain pointers, so a frame has to leave it before it is
 * gone.
 */
#include "notes/write/message_window2.h"

#include <QPainterPath>
#include <algorithm>

#include "common/main_window_messages.h"
#include "common/open_window_list.h"
#include "common/screen_geometry.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/window_factory.h"
#include "net/file_transfer_messages.h"
#include "net/net_messages.h"
#include "net/notify_fields.h"
#include "net/transfer_done_message.h"
#include "notes/lists/note_popup_messages.h"
#include "notes/write/message_user_list.h"
#include "notes/write/note_window_messages.h"
#include "notes/write/note_window_opener.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/notice_windows.h"

namespace {

constexpr int kRecipientListWidth = 200;

// Holds borrowed pointers, the latest activated frame in front. A frame enters in OnActivate, not
// when it is created, so one opened without activation is absent until it is first activated.
std::vector<CMessageWindow2*>& ActivationList() {
  static std::vector<CMessageWindow2*> frames;
  return frames;
}

void Forget(CMessageWindow2* frame) {
  auto& frames = ActivationList();
  frames.erase(std::remove(frames.begin(), frames.end(), frame), frames.end());
}

SiteProfileValues Profile() { return qv::SiteProfile().Get(); }

}  // namespace

BEGIN_MESSAGE_MAP(CMessageWindow2, CMessageWindowInterface)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_ACTIVATE()
  ON_MESSAGE(WM_QUERYENDSESSION, &CMessageWindow2::OnQueryEndSession)
  ON_MESSAGE(UM_ADD_RECIPIENTS, &CMessageWindow2::OnPassToView)
  ON_MESSAGE(UM_ADD_GROUP_RECIPIENTS, &CMessageWindow2::OnPassToView)
  ON_MESSAGE(UM_EMOTICON_PICKED, &CMessageWindow2::OnPassToView)
  ON_MESSAGE(UM_NOTICE_TEXT, &CMessageWindow2::OnNoticeToView)
  ON_MESSAGE(UM_TRANSFER_DONE, &CMessageWindow2::OnPassToView)
  ON_MESSAGE(UM_DOWNLOADS_COMPLETE, &CMessageWindow2::OnPassToView)
  ON_MESSAGE(UM_MARK_NOTE_READ, &CMessageWindow2::OnPassToView)
  ON_MESSAGE(UM_FILE_UPLOADED, &CMessageWindow2::OnPassToView)
  ON_MESSAGE(UM_NOTE_READ_BY, &CMessageWindow2::OnPassToView)
  ON_MESSAGE(UM_CHILD_CLOSED, &CMessageWindow2::OnChildClosed)
  ON_MESSAGE(UM_ALERT_CLOSED, &CMessageWindow2::OnAlertClosed)
  ON_MESSAGE(UM_DOWNLOAD_DONE, &CMessageWindow2::OnFileTransferred)
END_MESSAGE_MAP()

CMessageWindow2::CMessageWindow2() = default;

// OnDestroy has normally removed the frame already; a second removal finds nothing and changes
// nothing. This one covers a frame deleted without having had a window.
CMessageWindow2::~CMessageWindow2() { Forget(this); }

CString CMessageWindow2::TitleOfMode(int mode) { return NoteWindowTitle(mode); }

CUSkinFrameWnd* CMessageWindow2::RecipientListWindow() const { return recipientList_; }

// Returns a copy, so activations during a caller's loop do not disturb it. The copy does not
// follow later changes, so it should not be kept beyond the life of the frames.
std::vector<CMessageWindow2*> CMessageWindow2::ActivationOrder() { return ActivationList(); }

BOOL CMessageWindow2::OpenMessage(const RECT& rect, const OPEN_MESSAGE_PARAM& request) {
  record_.mode = request.ModeValue();
  record_.recipientIds = request.recipientIds;
  record_.recipientNames = request.recipientNames;
  record_.noteKey = request.key;
  record_.groupKey = request.groupKey;
  record_.groupName = request.groupName;
  record_.groupAsEntry = (request.flags & NOTE_OPEN_PER_POSITION) != 0 ? 1 : 0;
  record_.isMyGroup = request.isMyGroup;
  record_.attachPaths = request.attachPaths;
  record_.bodyIsTarget = (request.flags & NOTE_OPEN_SHELL_FILES) != 0 ? 1 : 0;
  record_.docFileId = request.docFileId;
  record_.activateOnOpen = request.showCommand == SW_SHOWNOACTIVATE ? 0 : 1;
  shellFiles_ = record_.bodyIsTarget;
  // A window shown without activation is made topmost so that it is not hidden behind the active
  // one; OnActivate takes that away on the first click. One opened with shell files but with
  // activation stays topmost.
  const int topmost = shellFiles_ != 0 || record_.activateOnOpen == 0 ? FRAME_TOPMOST : FRAME_NORMAL;
  return CreateFrame(&rect, TRUE, TRUE, topmost, nullptr);
}

int CMessageWindow2::OnCreate(LPCREATESTRUCT cs) {
  SetWindowKind(kWindowKind);
  if (CMessageWindowInterface::OnCreate(cs) == -1) return -1;
  SetCaptionHeight(42);
  const SiteProfileValues profile = Profile();
  SetMinTrackSize(profile.noteWindowMinWidth, profile.noteWindowMinHeight);
  // A first rectangle under the minimum (the centred default is narrower) grows to it,
  // so the controls of the bottom line never overlap.
  CRect frame;
  GetWindowRect(&frame);
  // Each side grows separately: with a minimum of 400 by 500, a frame of 380 by 600 becomes 400 by
  // 600. SWP_NOMOVE makes the two zeros before the size irrelevant.
  if (frame.Width() < profile.noteWindowMinWidth || frame.Height() < profile.noteWindowMinHeight)
    SetWindowPos(nullptr, 0, 0, std::max<int>(frame.Width(), profile.noteWindowMinWidth),
                 std::max<int>(frame.Height(), profile.noteWindowMinHeight), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!view_.InitFromList(CRect(0, 0, 0, 0), this, RGB(255, 255, 255), record_)) return -1;
  view_.ShowWindow(SW_SHOW);
  if (record_.mode & 1) CloseNoticeWindowsOfKey(::kNoteToastKind, record_.noteKey);
  SetWindowText(TitleOfMode(record_.mode));
  UpdateFrameKeys(this);
  return 0;
}

bool CMessageWindow2::KeepsLastPosition() const {
  if (IsIconic() || IsZoomed() || IsMinimizedByFrame() || IsMaximizedByFrame()) return false;
  // With this profile setting on, bit 1 of the mode must be set for the position to be kept: mode
  // 1 (1 & 2 = 0) is not stored, mode 2 is.
  if (Profile().largeNoteEmoticons != 0 && (record_.mode & 2) == 0) return false;
  return true;
}

void CMessageWindow2::StoreLastPosition() {
  if (lastPositionStored_ || !KeepsLastPosition()) return;
  CRect r;
  GetWindowRect(&r);
  CDBEmulator::GetInstance().SetConfigValue(
      "MSG_LASTPOS", QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom));
}

LRESULT CMessageWindow2::OnQueryEndSession(WPARAM, LPARAM) {
  StoreLastPosition();
  // Set even when nothing was written, so the later OnDestroy does not store a position either.
  lastPositionStored_ = true;
  return 1;
}

void CMessageWindow2::OnDestroy() {
  Forget(this);
  CloseEmoticonWindow();
  StoreLastPosition();
  // The read-status window is looked up by note key. With an empty key, whatever the lookup
  // returns is left open.
  if (const HWND receipts = FindReadReceiptWindow(record_.noteKey); receipts != 0 && !record_.noteKey.isEmpty())
    ::SendMessage(receipts, WM_CLOSE, 0, 0);
  CMessageWindowInterface::OnDestroy();
}

// A window region is a fixed shape that does not grow with the window, so it has to be rebuilt
// after each resize, or a larger frame would stay clipped to the old outline. Corners have a
// radius of 2.
void CMessageWindow2::ApplyRoundedRegion() {
  if (Profile().roundedNoteFrame == 0) return;
  CRect client;
  GetClientRect(&client);
  QPainterPath rounded;
  rounded.addRoundedRect(QRectF(0, 0, client.Width() + 1, client.Height() + 1), 2, 2);
  SetWindowRgn(QRegion(rounded.toFillPolygon().toPolygon()), TRUE);
}

void CMessageWindow2::OnSize(UINT type, int cx, int cy) {
  CMessageWindowInterface::OnSize(type, cx, cy);
  ApplyRoundedRegion();
  // The region above is set even without a view; only the layout needs one and a size other than 0
  // by 0.
  if ((cx == 0 && cy == 0) || view_.GetSafeHwnd() == 0) return;
  view_.MoveWindow(1, 1, cx - 2, cy - 2);
  FollowWithRecipientList(true);
}

void CMessageWindow2::OnMove(int x, int y) {
  CMessageWindowInterface::OnMove(x, y);
  ApplyRoundedRegion();
  FollowWithEmoticonWindow();
  if (recipientList_ != nullptr) {
    FollowWithRecipientList(false);
    if (view_.GetSafeHwnd() != 0) view_.PostMessage(UM_RELAYOUT_POPUPS);
  }
}

// The recipient list keeps its width with its left edge on the frame's right edge
// and its bottom on the frame's bottom; on a resize it takes the client height.
void CMessageWindow2::FollowWithRecipientList(bool takeHeight) {
  if (recipientList_ == nullptr || recipientList_->GetSafeHwnd() == 0) return;
  CRect frame, list, client;
  GetWindowRect(&frame);
  recipientList_->GetWindowRect(&list);
  GetClientRect(&client);
  const int height = takeHeight ? client.Height() : list.Height();
  // With the frame's right edge at 900, its bottom at 700 and a height of 640, the list goes to
  // (900, 60). KeepInWorkArea comes last, so staying on the screen wins over touching the frame.
  recipientList_->MoveWindow(frame.right, frame.bottom - height, list.Width(), height);
  recipientList_->KeepInWorkArea();
}

void CMessageWindow2::ShowRecipientListWindow() {
  // An existing list is only shown again, with the recipients it was opened with;
  // RefreshRecipientListWindow is the way to reload them.
  if (recipientList_ != nullptr) {
    recipientList_->ShowWindow(SW_SHOW);
    recipientList_->KeepInWorkArea();
    return;
  }
  CStringArray ids, names;
  view_.RecipientsBox().GetRecipients(ids, names);
  CRect frame;
  GetWindowRect(&frame);
  auto* list = new CMessageUserListWindow();
  if (!list->OpenPopup(CRect(frame.right, frame.top, frame.right + kRecipientListWidth, frame.bottom), this, ids,
                       names)) {
    return;
  }
  recipientList_ = list;
  list->ShowWindow(SW_SHOW);
  list->KeepInWorkArea();
}

void CMessageWindow2::RefreshRecipientListWindow() {
  if (recipientList_ == nullptr) return;
  recipientList_->SendMessage(WM_CLOSE);
  // Without this, ShowRecipientListWindow could take its early branch and show the window just
  // closed instead of building a new one.
  recipientList_ = nullptr;
  ShowRecipientListWindow();
}

void CMessageWindow2::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CMessageWindowInterface::OnActivate(state, other, minimized);
  if (state == WA_INACTIVE) {
    view_.SetTitleActive(false);
    return;
  }
  // The first click on such a window ends the topmost state of every listed frame as well as its
  // own, so none of them keeps covering the one clicked.
  if (state == WA_CLICKACTIVE && record_.activateOnOpen == 0) {
    for (CMessageWindow2* frame : ActivationList())
      if (frame != this && frame->IsTopMost()) frame->SetTopMost(FALSE);
    SetTopMost(FALSE);
  }
  view_.SetTitleActive(true);
  // Removing before inserting moves the frame to the front without a duplicate: A, B, C becomes C,
  // A, B when C is activated.
  Forget(this);
  ActivationList().insert(ActivationList().begin(), this);
}

LRESULT CMessageWindow2::OnPassToView(WPARAM wParam, LPARAM lParam) {
  const MSG* current = GetCurrentMessage();
  if (current != nullptr && view_.GetSafeHwnd() != 0) view_.PostMessage(current->message, wParam, lParam);
  return 0;
}

// The notice is the view's to take; a window whose view is gone drops it.
LRESULT CMessageWindow2::OnNoticeToView(WPARAM wParam, LPARAM) {
  // OnPassToView would not do here: it forwards the raw value, and with no view the posted text
  // would never be taken.
  qv::PostOwned(view_.GetSafeHwnd(), UM_NOTICE_TEXT, qv::TakePosted<CString>(wParam));
  return 0;
}

LRESULT CMessageWindow2::OnChildClosed(WPARAM wParam, LPARAM) {
  if (reinterpret_cast<CWnd*>(wParam) == recipientList_) recipientList_ = nullptr;
  emoticons_.Forget(reinterpret_cast<CWnd*>(wParam));
  return 0;
}

// Once the note has been handed to the server, the alert that reports it closes the
// window, as the first generation does.
LRESULT CMessageWindow2::OnAlertClosed(WPARAM, LPARAM) {
  if (view_.IsSent()) PostMessage(WM_CLOSE);
  return 0;
}

LRESULT CMessageWindow2::OnFileTransferred(WPARAM, LPARAM lParam) {
  // Called for the taking alone; the text is dropped at once and the view is not told.
  qv::TakePosted<CString>(lParam);
  return 0;
}

BOOL CMessageWindow2::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE) {
    // The request goes to the view rather than as WM_CLOSE to the frame, so the view handles it
    // first. A missing entry counts as "Y", and the key press is consumed whatever the setting.
    if (ReadIniCached("CLIENT", "USE_ESCAPE", "Client.ini", "Y") == QLatin1String("Y"))
      view_.PostMessage(UM_CLOSE_REQUEST);
    return TRUE;
  }
  return CMessageWindowInterface::PreTranslateMessage(msg);
}
