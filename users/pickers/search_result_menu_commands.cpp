// CSearchResult: what the first generation's row menu does. The users are
// the checked ones when the clicked row is one of them, else the row's user alone;
// the calls, remote control and the user's lists act on the clicked row's user.
#include "common/alert_box.h"
#include "common/chat_window_messages.h"
#include "common/crateview_launcher.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/note_tab_messages.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/talk_line_to_send.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/tree_menu_services.h"
#include "common/user_ids_and_names.h"
#include "common/user_record_fields.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "mainview/main_view_messages.h"
#include "net/mail_sms_web.h"
#include "net/user_phone_calls.h"
#include "net/window_post.h"
#include "org/tree_messages.h"
#include "org/tree_user_texts.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/web/browser_popup.h"
#include "users/pickers/search_result_actions.h"
#include "users/pickers/search_result.h"
#include "users/pickers/search_result_menu_items.h"

namespace {

using namespace searchmenu;

// The navigation ids of the chat and note tabs (UM_SELECT_TAB).
constexpr WPARAM kChatTab = 1010;
constexpr WPARAM kNoteTab = 1012;

HWND MainWindow() { return CMessengerMgr::GetInstance().GetMainWnd(); }

}  // namespace


const std::vector<CSearchResult::MenuCommandEntry>& CSearchResult::MenuCommandTable() {
  // The table ties each menu id to its handler and is built once. A command added to the menu
  // needs an entry here as well, because RunMenuCommand silently ignores an id it does not find.
  static const std::vector<MenuCommandEntry> table = {
      {kTalk, &CSearchResult::RowMenuTalk},
      {kNote, &CSearchResult::RowMenuNote},
      {kDetails, &CSearchResult::RowMenuDetails},
      {kAddToBuddies, &CSearchResult::RowMenuAddToBuddies},
      {kSelectAll, &CSearchResult::RowMenuSelectAll},
      {kSms, &CSearchResult::RowMenuSms},
      {kMail, &CSearchResult::RowMenuMail},
      {kVideoChat, &CSearchResult::RowMenuVideoChat},
      {kRemoteControl, &CSearchResult::RowMenuRemoteControl},
      {kRemoteSupport, &CSearchResult::RowMenuRemoteSupport},
      {kOfficeCall, &CSearchResult::RowMenuOfficeCall},
      {kMobileCall, &CSearchResult::RowMenuMobileCall},
      {kTransferOffice, &CSearchResult::RowMenuTransferOffice},
      {kTransferMobile, &CSearchResult::RowMenuTransferMobile},
      {kBlockChat, &CSearchResult::RowMenuBlockChat},
      {kBlockNote, &CSearchResult::RowMenuBlockNote},
      {kCrateview, &CSearchResult::RowMenuCrateview},
      {kVideoConference, &CSearchResult::RowMenuVideoConference},
      {kAudioConference, &CSearchResult::RowMenuAudioConference},
      {kRoomsWithUser, &CSearchResult::RowMenuRoomsWithUser},
      {kNotesFromUser, &CSearchResult::RowMenuNotesFromUser},
  };
  return table;
}

void CSearchResult::RunMenuCommand(UINT command, int row, const CStringArray& users) {
  for (const MenuCommandEntry& entry : MenuCommandTable()) {
    // The handler gets two views of the target: the clicked row's user, read from the row now that
    // the menu has closed, and the users collected before it opened. Each handler picks the one
    // that suits its command.
    if (entry.id == command) {
      (this->*entry.run)(MenuCommandTarget{RowUserId(row), users});
      return;
    }
  }
}

// A user who holds a concurrent post is not chatted with from here.
void CSearchResult::RowMenuTalk(const MenuCommandTarget& target) {
  // Every user is checked before any chat opens, so a single such user stops the whole request
  // rather than being left out of it. BuildRowMenu greys the item only for a single user, which
  // leaves the case of several to this loop.
  for (const CString& id : target.users) {
    if (IsUserRecordField23Zero(id)) {
      ShowAlertBox(Text("ST_INCLUDE_CONCURRENT_MESSAGE", u"겸직 사용자가 포함되어 있습니다."), MainWindow());
      return;
    }
  }
  TalkWithUsers(target.users);
}

void CSearchResult::RowMenuNote(const MenuCommandTarget& target) { WriteNoteToUsers(target.users, 0); }

void CSearchResult::RowMenuDetails(const MenuCommandTarget& target) {
  for (const CString& id : target.users) ShowUserDetailWindow(id);
}

void CSearchResult::RowMenuAddToBuddies(const MenuCommandTarget& target) {
  if (GetParent() == nullptr) return;
  // The parent gets ids and names as two comma-joined strings in one object, whose ownership
  // passes on with the message.
  qv::PostOwned(GetParent()->GetSafeHwnd(), UM_TREE_ADD_USERS,
                std::make_unique<UserIdsAndNames>(UserIdsAndNames{target.users.join(QLatin1Char(',')),
                                                                  CachedNamesOf(target.users).join(QLatin1Char(','))}));
}

void CSearchResult::RowMenuSelectAll(const MenuCommandTarget&) {
  for (int i = 0; i < GetRowCount(); ++i)
    if (!IsUserChecked(RowUserId(i))) AddToSelection(i);
  RequestRedraw(FALSE);
}

void CSearchResult::RowMenuSms(const MenuCommandTarget& target) { SendSmsToUsers(target.users); }

void CSearchResult::RowMenuMail(const MenuCommandTarget& target) { SendMailToUsers(target.users); }

void CSearchResult::RowMenuVideoChat(const MenuCommandTarget& target) { VideoChatWith(target.users); }

// The flag tells the two remote requests apart: true asks for control, false for support. Both
// concern the clicked row's user, even if others are checked.
void CSearchResult::RowMenuRemoteControl(const MenuCommandTarget& target) { AskForRemoteControl(true, target.rowId); }

void CSearchResult::RowMenuRemoteSupport(const MenuCommandTarget& target) { AskForRemoteControl(false, target.rowId); }

void CSearchResult::RowMenuOfficeCall(const MenuCommandTarget& target) { AskAndCall(target.rowId, false); }

void CSearchResult::RowMenuMobileCall(const MenuCommandTarget& target) { AskAndCall(target.rowId, true); }

// Transfers go straight to the phone call, whereas the two plain call commands go through
// AskAndCall.
void CSearchResult::RowMenuTransferOffice(const MenuCommandTarget& target) { CallUserOfficePhone(target.rowId); }

void CSearchResult::RowMenuTransferMobile(const MenuCommandTarget& target) { CallUserMobilePhone(target.rowId); }

void CSearchResult::RowMenuBlockChat(const MenuCommandTarget& target) {
  // "T" stands for chat and "M" for notes, the same letters BuildRowMenu uses to look up the block
  // state for its label, so the two places must agree.
  BlockOrUnblockUsers(QStringLiteral("T"), target.users);
  RequestRedraw(FALSE);
}

void CSearchResult::RowMenuBlockNote(const MenuCommandTarget& target) {
  BlockOrUnblockUsers(QStringLiteral("M"), target.users);
  RequestRedraw(FALSE);
}

void CSearchResult::RowMenuCrateview(const MenuCommandTarget& target) {
  if (target.users.size() == 1) OpenCrateview(target.users.front());
}

void CSearchResult::RowMenuVideoConference(const MenuCommandTarget& target) { StartConference(true, target.users); }

void CSearchResult::RowMenuAudioConference(const MenuCommandTarget& target) { StartConference(false, target.users); }

void CSearchResult::RowMenuRoomsWithUser(const MenuCommandTarget& target) {
  ShowListsWithUser(kRoomsWithUser, target.users);
}

void CSearchResult::RowMenuNotesFromUser(const MenuCommandTarget& target) {
  ShowListsWithUser(kNotesFromUser, target.users);
}

// The video page is made with the first request (it loads the web engine); its
// "OpenJoin" answers with a status and a text, which a chat with the users sends on.
void CSearchResult::VideoChatWith(const CStringArray& users) {
  const CString url = CDBEmulator::GetInstance().GetConfigValue("VIDEO_CREATE_URL");
  if (url.isEmpty()) return;
  // The page is kept only once it has been created. A failed attempt leaves the member empty, so
  // the next request tries again, while later requests reuse the existing page.
  if (!videoPage_) {
    auto page = std::make_unique<CBrowserPopup>();
    if (!page->CreateHidden(this, url, 0)) return;
    page->ShowWindow(SW_SHOW);
    page->OnInitialUpdate();
    videoPage_ = std::move(page);
  }
  const CString ids = users.join(QLatin1Char(','));
  const CString names = CachedNamesOf(users).join(QLatin1Char(','));
  const HWND list = GetSafeHwnd();
  videoPage_->CallScript(
      QStringLiteral("OpenJoin"), {GetMyUserId(), GetMyName(), CString()},
      [list, ids, names](bool ran, const QVariant& answer) {
        // The handle check drops an answer that arrives after the list window is gone.
        if (!ran || !::IsWindow(list)) return;
        const CString text = answer.toString();
        // The text is split at the first tab only. "success", tab, "A", tab, "B" gives status
        // "success" and the message "A", tab, "B". With any other status the message is shown as
        // an alert and no chat opens.
        const CString status = text.section(QLatin1Char('\t'), 0, 0);
        const CString message = text.section(QLatin1Char('\t'), 1);
        if (status != QLatin1String("success")) {
          ShowAlertBox(message, list);
          return;
        }
        if (const HWND chat = OpenTalkWithUsers(ids, names, 0))
          qv::PostOwned(chat, UM_SEND_TALK, std::make_unique<TalkLineToSend>(TalkLineToSend{message, std::nullopt}));
      },
      FALSE);
}

void CSearchResult::StartConference(bool video, const CStringArray& users) {
  CStringArray others;
  // The user's own id is left out first, so the size limit counts only the other participants.
  // ConferenceLayout decides whether that number fits the kind of conference and fills in the
  // layout passed to the window; when it returns false, nothing is opened.
  for (const CString& id : users)
    if (!IsSameUserId(id, GetMyUserId())) others.push_back(id);
  int layout = 0;
  if (!ConferenceLayout(video, static_cast<int>(others.size()), layout)) {
    ShowAlertBox(video ? QStringLiteral(u"영상회의 인원(6명)을 초과하였습니다.")
                       : QStringLiteral(u"음성회의 인원(30명)을 초과하였습니다."),
                 GetSafeHwnd());
    return;
  }
  CreateConferenceWindow(GetSafeHwnd(), others, layout);
}

// The chat tab's rooms with the user, or the note tab's notes received from him.
void CSearchResult::ShowListsWithUser(UINT command, const CStringArray& users) {
  const HWND mainView = GetMainViewWindow();
  // The lists can be narrowed to one user only. With any other number the id stays empty, and the
  // tab is still brought up but without a search.
  const CString id = users.size() == 1 ? users.front() : CString();
  const CString name = id.isEmpty() ? CString() : CDBEmulator::GetInstance().GetUserNamePart(id);
  // Both messages go to the main view's queue, the search ahead of the tab change, so they are
  // handled in that order.
  if (command == kRoomsWithUser) {
    if (mainView == 0) return;
    // The main view passes the search on to the chat tab.
    if (!id.isEmpty())
      qv::PostOwned(mainView, UM_SEARCH_ROOMS_WITH_USER, std::make_unique<UserIdsAndNames>(UserIdsAndNames{id, name}));
    ::PostMessage(mainView, UM_SELECT_TAB, kChatTab, 0);
    return;
  }
  // This is sent, not posted: the main view has finished handling the tab change before the note
  // tab's window is asked for on the next line. Without such a window there is nothing to search.
  if (mainView != 0) ::SendMessage(mainView, UM_SELECT_TAB, kNoteTab, 0);
  const HWND notes = GetNoteTabWindow();
  if (notes == 0) return;
  const bool second = GETSINGLE(CUWindowFactory).GetNoteGeneration() == 2;
  // The first generation's tab takes its list by code; the second shows the received
  // notes with the search.
  if (!second) ::PostMessage(notes, UM_NOTE_TAB_SELECT_LIST, 0, NOTE_TAB_RECEIVED);
  if (!id.isEmpty())
    qv::PostOwned(notes, UM_NOTE_TAB_SEARCH_SENDER, std::make_unique<UserIdsAndNames>(UserIdsAndNames{id, name}));
  // The repeat comes last in the queue, so the second generation's tab already has the sender when
  // it runs the search. It is posted even when there is no single user to search for.
  if (second) ::PostMessage(notes, UM_NOTE_TAB_REPEAT_SEARCH, 0, 0);
}
