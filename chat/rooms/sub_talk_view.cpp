// CSubTalkView: the page itself (creation, layout, header drawing, the messages the
// page answers on the interface thread, sync and new chat). The worker and the
// building of rows are sub_talk_worker.cpp and sub_talk_rows.cpp.
#include "chat/rooms/sub_talk_view.h"

#include "chat/rooms/new_chat_picker.h"

#include "chat/rooms/sub_talk_web_strip.h"

#include "common/alert_box.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_helpers.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/user_ids_and_names.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "mainview/main_view.h"
#include "mainview/tab_page_messages.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "storage/store_messages.h"
#include "storage/store_neighbours.h"

BEGIN_MESSAGE_MAP(CSubTalkView, CNaviTabView)
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_SHOWWINDOW()
  ON_MESSAGE(UM_ROOM_LIST_CHANGED, &CSubTalkView::OnRoomListChanged)
  ON_MESSAGE(UM_PAGE_RESET, &CSubTalkView::OnClearList)
  ON_MESSAGE(UM_TALK_REDRAW_LIST, &CSubTalkView::OnRedrawRequest)
  ON_MESSAGE(UM_CHAT_PAGE_LOGOUT, &CSubTalkView::OnClearPictures)
  ON_MESSAGE(UM_RELOAD_LIST, &CSubTalkView::OnSearchTextChanged)
  ON_MESSAGE(UM_TAB_CHAT_LEFT, &CSubTalkView::OnResetSearch)
  ON_MESSAGE(UM_TAB_CHAT_PARTICIPANT, &CSubTalkView::OnSearchParticipant)
  ON_MESSAGE(UM_TALK_NO_SEARCH_RESULT, &CSubTalkView::OnNoSearchResult)
  ON_MESSAGE(UM_COMBO_SELECTED, &CSubTalkView::OnSearchKindPicked)
  ON_MESSAGE(UM_TALK_HIDE_WRITE_BUTTON, &CSubTalkView::OnHideWriteButton)
  ON_MESSAGE(UM_TALK_SHOW_WRITE_BUTTON, &CSubTalkView::OnShowWriteButton)
  ON_MESSAGE(UM_TALK_PLACE_WRITE_BUTTON, &CSubTalkView::OnPlaceWriteButton)
  ON_MESSAGE(UM_TALK_OPEN_WITH_USERS, &CSubTalkView::OnOpenWithUsers)
  ON_MESSAGE(UM_TAB_CHAT_RELOAD, &CSubTalkView::OnReloadAfterLogin)
  ON_MESSAGE(UM_TALK_EMPTY_SEARCH_BOX, &CSubTalkView::OnEmptySearchBox)
  ON_MESSAGE(UM_PEER_ANSWER, &CSubTalkView::OnPeerAnswer)
  ON_MESSAGE(UM_TALK_WEB_STRIP_URL, &CSubTalkView::OnWebStripUrl)
  ON_WM_SETFOCUS()
  ON_COMMAND(CSubTalkView::kSearchCommand, &CSubTalkView::RequestReload)
  ON_COMMAND(CSubTalkView::kSecondSearchCommand, &CSubTalkView::RequestReload)
  ON_COMMAND(CSubTalkView::kNewChatCommand, &CSubTalkView::OnNewChat)
  ON_COMMAND(CSubTalkView::kSyncCommand, &CSubTalkView::OnSyncContent)
END_MESSAGE_MAP()

namespace {


// The reply word that names the sync question among the confirm answers.
const char* const kSyncQuestion = "TALK_SYNC_CONTENT";

struct SearchKind {
  int bit;
  const char* key;
  const char16_t* text;
};
const SearchKind kSearchKinds[] = {{8, "ST_TALK_SEARCH_TOTAL", u"전체검색"},
                                   {1, "ST_TALK_SEARCH_SUBJECT", u"대화방명"},
                                   {2, "ST_TALK_SEARCH_PARTICIPANT", u"참여자"},
                                   {4, "ST_TALK_SEARCH_CONTENT", u"대화 내역"}};

}  // namespace

CSubTalkView::CSubTalkView() = default;

CSubTalkView::~CSubTalkView() {
  StopWorker();
  DestroyWindow();
}

BOOL CSubTalkView::CreatePage(CWnd* parent) {
  if (!CreateTabPage(parent)) return FALSE;
  parentView_ = parent != nullptr ? parent->GetSafeHwnd() : 0;
  SetWindowText(QStringLiteral("대화"));
  SetChatRoomTabWindow(GetSafeHwnd());
  memberLimit_ = CDBEmulator::GetInstance().GetConfigValue("MAX_USER_TALK").toInt();
  CRect client;
  GetClientRect(&client);
  if (!list_.Create(QStringLiteral("방 목록"), CRect(0, 42, client.right, client.bottom), this, kListId,
                    RGB(255, 255, 255), QStringLiteral("scrollbar_white.png"), TRUE, TRUE, FALSE, FALSE, 16))
    return FALSE;
  list_.OnInitialUpdate();
  list_.SetMemberLimit(memberLimit_);
  list_.RequestRedraw(FALSE);
  CreateHeader();
  banner_.RegisterSlogan(this);
  StartWebStripObserver();
  StartWorker();
  return TRUE;
}

void CSubTalkView::CreateHeader() {
  const SiteProfileValues profile = qv::SiteProfile().Get();
  const bool site11 = IsSite11Edition();
  const CString hint = site11 ? QStringLiteral("이름, 내용, 파일명 입력") : QStringLiteral("대화방 검색");
  searchBox_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSearchBoxId);
  searchBox_.Setup(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                   GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), RGB(0, 0, 0), 16,
                   GetSkinImagePath("icon_search_normal.png"), GetSkinImagePath("icon_search_active.png"),
                   GetSkinImagePath("icon_search_normal.png"), hint, CString(), kSearchBoxId, CString());
  if (site11) {
    searchBox_.ShowWindow(SW_HIDE);
    unifiedBox_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSearchBoxId);
    unifiedBox_.CreateEdit(RGB(255, 255, 255), RGB(0, 0, 0), CString(), 16, 0, FALSE, 255, 1, FALSE,
                           RGB(255, 255, 255), FALSE);
    unifiedBox_.SetHint(hint, RGB(0x88, 0x88, 0x88), RGB(0xDE, 0xDE, 0xDE));
    unifiedBox_.SetDeleteButtonImage(GetSkinImagePath("btn_inside_input_delete.png"), 15);
    unifiedBox_.SetSearchIconImage(GetSkinImagePath("btn_inside_input_search_normal.png"), 15);
    unifiedBox_.m_commandId = kSearchBoxId;
  }
  // The search pictures are plain frames: the caption is what tells the button's command,
  // as on the search buttons of the other tabs.
  const CString search = QStringLiteral(u"검색");
  searchButton_.Create(search, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSearchCommand);
  searchButton_.SetSkin(GetSkinImagePath("form_btn_search_normal.png"), RGB(242, 242, 242), RGB(0x66, 0x66, 0x66), 16,
                        TRUE);
  secondSearchButton_.Create(search, WS_CHILD, CRect(0, 0, 0, 0), this, kSecondSearchCommand);
  secondSearchButton_.SetSkin(GetSkinImagePath("form_btn_search_active.png"), RGB(242, 242, 242), RGB(255, 255, 255),
                              16, TRUE);
  kindBox_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kKindBoxId);
  kindBox_.CreateCombo(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                       GetSkinImagePath("form_select_box_disable.png"), RGB(255, 255, 255), RGB(0x33, 0x33, 0x33), 15,
                       0, CString(), RGB(0x99, 0x99, 0x99), 100, 1, RGB(255, 255, 255));
  kindBox_.SetEditable(FALSE);
  kindItems_.clear();
  kindBits_.clear();
  for (const SearchKind& kind : kSearchKinds) {
    if ((profile.talkSearchKinds & kind.bit) == 0) continue;
    kindItems_ << Text(kind.key, kind.text);
    kindBits_.push_back(kind.bit);
  }
  kindBox_.SetItems(kindItems_);
  if (profile.talkSearchKindIndex >= 0 && profile.talkSearchKindIndex < kindItems_.size())
    kindBox_.SetText(kindItems_.at(profile.talkSearchKindIndex));
  if (site11) {
    kindBox_.ShowWindow(SW_HIDE);
    searchButton_.ShowWindow(SW_HIDE);
    secondSearchButton_.ShowWindow(SW_HIDE);
  }
  if (profile.talkWriteButton != 0) {
    writeButton_.Create(GetSkinImagePath("chat_list_btn_write.png"), 0, this, kNewChatCommand, TRUE);
    writeButton_.SetTextAndToolTip(QStringLiteral("대화하기"));
  }
  if (profile.talkSyncButton != 0) {
    syncButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSyncCommand);
    syncButton_.SetSkin(GetSkinImagePath("form_btn_search_active.png"), RGB(242, 242, 242), RGB(255, 255, 255), 16,
                        TRUE);
    syncButton_.SetWindowText(Text("ST_REFRESH_TOOLTIP", u"대화 내용 동기화"));
  }
}

CString CSubTalkView::VisibleSearchText() const {
  if (IsSite11Edition() && unifiedBox_.GetSafeHwnd() != 0) return unifiedBox_.GetText();
  return searchBox_.GetSafeHwnd() != 0 ? searchBox_.GetText() : CString();
}

void CSubTalkView::SetVisibleSearchText(const CString& text) {
  if (IsSite11Edition() && unifiedBox_.GetSafeHwnd() != 0) {
    unifiedBox_.SetText(text);
  } else if (searchBox_.GetSafeHwnd() != 0) {
    searchBox_.SetText(text);
  }
}

// ---- layout and drawing ----

void CSubTalkView::OnSize(UINT type, int cx, int cy) {
  CNaviTabView::OnSize(type, cx, cy);
  if (cx == 0 && cy == 0) return;
  const int height = cy - PlaceWebStrip(cx, cy, banner_.ReservedHeight());
  if (IsSite11Edition()) {
    if (list_.GetSafeHwnd() != 0) list_.MoveWindow(0, 51, cx, height - 51);
    if (kindBox_.GetSafeHwnd() != 0) kindBox_.MoveWindow(10, 8, 100, 26);
    if (unifiedBox_.GetSafeHwnd() != 0) unifiedBox_.MoveWindow(15, 10, cx - 30, 30);
    if (searchButton_.GetSafeHwnd() != 0) searchButton_.MoveWindow(cx - 51, 8, 41, 26);
    if (secondSearchButton_.GetSafeHwnd() != 0) secondSearchButton_.MoveWindow(cx - 51, 8, 41, 26);
  } else {
    if (list_.GetSafeHwnd() != 0) list_.MoveWindow(0, 43, cx, height - 43);
    int right = 10;
    if (syncButton_.GetSafeHwnd() != 0) {
      syncButton_.MoveWindow(cx - 61, 8, 51, 26);
      right = 70;
    }
    const int w = searchButton_.GetSafeHwnd() != 0 ? searchButton_.GetImageWidth() : 0;
    const int h = searchButton_.GetSafeHwnd() != 0 ? searchButton_.GetImageHeight() : 0;
    if (searchButton_.GetSafeHwnd() != 0) searchButton_.MoveWindow(cx - right - w, 8, w, h);
    if (secondSearchButton_.GetSafeHwnd() != 0) secondSearchButton_.MoveWindow(cx - right - w, 8, w, h);
    if (kindBox_.GetSafeHwnd() != 0) kindBox_.MoveWindow(10, 8, 100, 26);
    if (searchBox_.GetSafeHwnd() != 0) searchBox_.MoveWindow(115, 8, std::max(cx - right - w - 120, 0), 26);
  }
  PlaceWriteButton();
}

void CSubTalkView::PlaceWriteButton() {
  if (writeButton_.GetSafeHwnd() == 0) return;
  CRect client;
  GetClientRect(&client);
  const int w = writeButton_.GetImageWidth();
  const int h = writeButton_.GetImageHeight();
  writeButton_.MoveWindow(client.right - 21 - w, client.bottom - 38 - h, w, h);
}

void CSubTalkView::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  if (IsSite11Edition()) {
    dc->FillSolidRect(0, 50, client.Width(), 1, RGB(0xDB, 0xDB, 0xDB));
  } else {
    dc->FillSolidRect(0, 0, client.Width(), 42, RGB(0xF2, 0xF2, 0xF2));
    dc->FillSolidRect(0, 42, client.Width(), 1, RGB(0xDB, 0xDB, 0xDB));
  }
  banner_.DrawSlogan(dc, graphics, client);
}

void CSubTalkView::OnShowWindow(BOOL show, UINT status) {
  CNaviTabView::OnShowWindow(show, status);
  if (writeButton_.GetSafeHwnd() != 0 && !GetMyUserId().isEmpty()) writeButton_.ShowWindow(show ? SW_SHOW : SW_HIDE);
  if (show && qv::SiteProfile().Get(&SiteProfileValues::focusTalkSearch) != 0) {
    if (IsSite11Edition() && unifiedBox_.GetSafeHwnd() != 0) unifiedBox_.SetFocus();
    else if (searchBox_.GetSafeHwnd() != 0) searchBox_.SetFocus();
  }
}

// The visible search box's input method starts in native (Korean) conversion.
void CSubTalkView::OnSetFocus(CWnd* old) {
  CNaviTabView::OnSetFocus(old);
  if (!IsWindowVisible()) return;
  if (IsSite11Edition() && unifiedBox_.GetSafeHwnd() != 0) SetImeNativeMode(&unifiedBox_);
  else if (searchBox_.GetSafeHwnd() != 0) SetImeNativeMode(&searchBox_);
}

void CSubTalkView::OnDestroy() {
  StopWorker();
  if (GetChatRoomTabWindow() == GetSafeHwnd()) SetChatRoomTabWindow(0);
  banner_.UnregisterSlogan();
  StopWebStripObserver();
  if (webStrip_) webStrip_->DestroyWindow();
  webStrip_.reset();
  list_.DestroyWindow();
  CNaviTabView::OnDestroy();
}

// ---- what the page is told ----

LRESULT CSubTalkView::OnRoomListChanged(WPARAM wParam, LPARAM lParam) {
  QueueRoomUpdate(qv::TakePosted<CString>(wParam), static_cast<int>(lParam));
  return 0;
}

LRESULT CSubTalkView::OnClearList(WPARAM, LPARAM) {
  RequestClear();
  return 0;
}

LRESULT CSubTalkView::OnRedrawRequest(WPARAM, LPARAM) {
  RequestRedraw();
  return 0;
}

LRESULT CSubTalkView::OnClearPictures(WPARAM, LPARAM) {
  list_.ClearPictures();
  return 0;
}

// A search box reports its change with itself as wParam, the store with 1.
LRESULT CSubTalkView::OnSearchTextChanged(WPARAM wParam, LPARAM) {
  const bool fromBox = wParam == reinterpret_cast<WPARAM>(&searchBox_) || wParam == reinterpret_cast<WPARAM>(&unifiedBox_);
  if (!fromBox && wParam != 1) return 0;
  if (fromBox) list_.SetFilterKeyword(VisibleSearchText());
  RequestReload();
  return 0;
}

LRESULT CSubTalkView::OnResetSearch(WPARAM wParam, LPARAM) {
  const bool site11 = IsSite11Edition();
  bool keptEmpty = false;
  {
    std::lock_guard<std::mutex> guard(requestLock_);
    keptEmpty = keptSearchText_.isEmpty();
    keptSearchText_.clear();
  }
  if (!(site11 && keptEmpty && VisibleSearchText().isEmpty())) SetVisibleSearchText(CString());
  list_.SetFilterKeyword(CString());
  if (wParam != 0) {
    list_.RequestRedraw(FALSE);
    if (qv::SiteProfile().Get(&SiteProfileValues::maxUserTalk) != 0) {
      memberLimit_ = CDBEmulator::GetInstance().GetConfigValue("MAX_USER_TALK").toInt();
      list_.SetMemberLimit(memberLimit_);
    }
  } else {
    RequestReload();
  }
  return 0;
}

LRESULT CSubTalkView::OnSearchParticipant(WPARAM wParam, LPARAM) {
  const CString participant = qv::TakePostedValue<UserIdsAndNames>(wParam).names;
  kindBox_.SetText(Text("ST_TALK_SEARCH_PARTICIPANT", u"참여자"));
  list_.SetFilterKeyword(VisibleSearchText());
  SetVisibleSearchText(participant);
  RequestReload();
  return 0;
}

LRESULT CSubTalkView::OnNoSearchResult(WPARAM, LPARAM) {
  CWnd* parent = GetParent();
  CWnd* grand = parent != nullptr ? parent->GetParent() : nullptr;
  ShowAlertBox(QStringLiteral("1:N대화 검색 결과가 없습니다."), grand != nullptr ? grand->GetSafeHwnd() : GetSafeHwnd());
  return 0;
}

LRESULT CSubTalkView::OnSearchKindPicked(WPARAM wParam, LPARAM) {
  const int index = static_cast<int>(wParam);
  if (index >= 0 && index < kindItems_.size()) kindBox_.SetText(kindItems_.at(index));
  return 0;
}

LRESULT CSubTalkView::OnHideWriteButton(WPARAM, LPARAM) {
  if (writeButton_.GetSafeHwnd() != 0) writeButton_.ShowWindow(SW_HIDE);
  return 0;
}

LRESULT CSubTalkView::OnShowWriteButton(WPARAM wParam, LPARAM) {
  if (writeButton_.GetSafeHwnd() != 0) writeButton_.ShowWindow(wParam == 1 ? SW_SHOW : SW_HIDE);
  return 0;
}

LRESULT CSubTalkView::OnPlaceWriteButton(WPARAM, LPARAM) {
  PlaceWriteButton();
  return 0;
}

LRESULT CSubTalkView::OnOpenWithUsers(WPARAM wParam, LPARAM) {
  const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(wParam);
  OpenTalkWithUsers(users.ids, users.names);
  return 0;
}

LRESULT CSubTalkView::OnReloadAfterLogin(WPARAM, LPARAM) {
  RequestReload();
  return 0;
}

LRESULT CSubTalkView::OnEmptySearchBox(WPARAM, LPARAM) {
  SetVisibleSearchText(CString());
  return 0;
}

// ---- new chat and sync ----

// The picker starts the chat, the signed-in user preset.
void CSubTalkView::OnNewChat() {
  OpenSelectUserWindow(NewChatPickerRequest(GetSafeHwnd(), GetSafeHwnd()));
}

void CSubTalkView::OnSyncContent() {
  if (qv::SiteProfile().Get(&SiteProfileValues::syncWithoutConfirm) != 0) {
    SyncNow();
    return;
  }
  const CString appName = ReadInstalledClientIni("CLIENT", "APP_NAME", IsSite11Edition() ? "Zelmora" : "Quorvex7");
  ShowConfirmBox(QStringLiteral("대화/쪽지 내용을 동기화 하시겠습니까? \r\n메신저가 재로그인 됩니다."), GetSafeHwnd(),
                 {QLatin1String(kSyncQuestion)}, GetSafeHwnd(), QStringLiteral("예"), QStringLiteral("아니오"), appName);
}

LRESULT CSubTalkView::OnPeerAnswer(WPARAM wParam, LPARAM lParam) {
  std::unique_ptr<CStringArray> replies = qv::TakePosted<CStringArray>(lParam);
  if (replies && !replies->isEmpty() && replies->front() == QLatin1String(kSyncQuestion) && wParam == 1) SyncNow();
  return 0;
}

// The next sign-in fetches every chat and note again.
void CSubTalkView::SyncNow() {
  CDBEmulator::GetInstance().SaveDatabaseVersion(QStringLiteral("0"));
  ShowAlertBox(QStringLiteral("메신저를 재시작 합니다."), GetSafeHwnd());
  RequestLogoutExit();
}

CSubTalkView* CreateChatPage(CWnd* parent) {
  auto page = std::make_unique<CSubTalkView>();
  if (!page->CreatePage(parent)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return page.release();
}
