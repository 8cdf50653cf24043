// Every text the listed windows and pages show fits its rectangle at the default
// font, and no two texts stand over each other. Texts that may end in an ellipsis
// by design are named in the table; anything else cut or overlapping fails with the
// window, the text and the two widths.
#include <gtest/gtest.h>

#include <QDateTime>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "alerts/notice_layout.h"
#include "alerts/notice_window.h"
#include "alerts/sub_alarm_view.h"
#include "app/about_window.h"
#include "chat/transcript/talk_view.h"
#include "chat/window/talk_window.h"
#include "chat/window/talk_window_messages.h"
#include "chat/window/talk_window_setting_window.h"
#include "common/font_selection.h"
#include "conference/rooms/create_conference_window.h"
#include "conference/video/sub_video_view.h"
#include "mainview/lock_view.h"
#include "mainview/more_page.h"
#include "mainview/pop_menu_page.h"
#include "notes/box/sub_message_view.h"
#include "notes/box/sub_message_view2.h"
#include "settings/block_user_window.h"
#include "settings/font_select_window.h"
#include "common/secondary_windows.h"
#include "common/site_code.h"
#include "common/tab_menu_records.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "conference/rooms/sub_conference_view.h"
#include "net/signin_values.h"
#include "reservation/reservation_messages.h"
#include "reservation/reserve_conference_window.h"
#include "settings/settings_fixture.h"
#include "storage/note_messages.h"
#include "platform/draw/drawn_text_record.h"
#include "support/directory_users.h"
#include "support/drawn_text_fit.h"
#include "support/text_fit.h"
#include "ui/list/list_ctrl.h"
#include "ui/skin/skin_frame_wnd.h"
#include "chat/window/talk_openers.h"
#include "chat/window/talk_view_pane.h"
#include "chat/window/talk_window_services.h"
#include "common/talk_frame_creator.h"
#include "chat/rooms/share_picker_window.h"
#include "common/alert_box.h"
#include "common/chosen_positions.h"
#include "common/secondary_windows.h"
#include "files/cloud/cloud_tab_messages.h"
#include "files/cloud/sub_cloud_view.h"
#include "platform/window/owned_post.h"
#include "notes/write/note_window_opener.h"
#include "notes/write/note_window_services.h"
#include "users/buddies/edit_buddy_window.h"
#include "users/detail/user_detail_window.h"
#include "users/pickers/department_picker.h"
#include "users/pickers/position_picker.h"
#include "users/pickers/user_picker_window.h"
#include "users/profile/my_info_window.h"
#include "users/profile/profile_edit_window.h"
#include "users/search/user_search_dialog.h"
#include "users/sub_user_view.h"

namespace {

// The window a tab page stands in, as the main view is for the real ones.
class PageHolder : public CWnd {
 public:
  PageHolder() { CreateEx(0, QStringLiteral("QvFitPageHolder"), QString(), WS_POPUP | WS_VISIBLE, CRect(0, 0, 400, 700), nullptr, 0); }
  ~PageHolder() override { DestroyWindow(); }
};

struct FitCase {
  std::string window;
  bool site11;
  // Opens the window (a page inside the holder, or a frame of its own) at its size.
  std::function<CWnd*(CWnd* holder)> open;
  std::function<void(CWnd* window)> close;
  std::vector<CString> elidedAllowed;
  // Set where the window draws every text itself without listing it (or shows a web
  // page): why the check finds nothing to walk there.
  const char* textsNotWalked = nullptr;
};

// The texts that the windows' own layout ends with "…" when they run too long; no
// other text may be cut. Each names the window and the text of the fixtures below.
// A profile message longer than the more page's card holds.
const CString kLongNickname = QStringLiteral(u"오늘도 좋은 하루 되세요! 회의 중에는 메시지로 연락 주시면 바로 답장 드리겠습니다.");

struct ElidedByDesign {
  const char* window;
  const char16_t* text;
};
const ElidedByDesign kElidedByDesign[] = {
    // A chat window's title (the room's name) is cut at the character with an ellipsis.
    {"chat window", u"김민수,이서연"},
    // A note reader's subject line and its sent-time line end with an ellipsis at the end.
    {"note, reading", u"주간 회의 자료"},
    {"note, reading", u"보낸 시간 : 2026년 12월 30일 오전 09:25"},
    // The cloud tab's information lines (folder, kind, owner, capacity) end with an
    // ellipsis in their half of the bottom band.
    {"cloud tab", u"폴더명 : 경영지원팀 공유 폴더"},
    // The more page's card ends the profile message with an ellipsis 15 pixels short of
    // the page's edge, as it does the department after the name.
    {"more page", u"오늘도 좋은 하루 되세요! 회의 중에는 메시지로 연락 주시면 바로 답장 드리겠습니다."},
    // The my-meetings cards cut a long meeting subject with an ellipsis.
    {"reservation 내 회의", u"[업무지시/정보공유] 주간 업무 보고"},
};

std::vector<CString> ElidedIn(const std::string& window) {
  std::vector<CString> texts;
  for (const ElidedByDesign& e : kElidedByDesign)
    if (window == e.window) texts.push_back(QString::fromUtf16(e.text));
  return texts;
}

// The user search dialog with its result list's columns, as the users tab opens it.
CWnd* UserSearch(CWnd*) {
  UserSearchDialogOptions options;
  options.size = CSize(930, 500);
  options.title = QStringLiteral(u"직원 검색");
  auto* dialog = new CUserSearchDialog(options);
  if (!dialog->CreateAndShow()) {
    delete dialog;
    return nullptr;
  }
  // The dialog lays its controls out on the size it posts to itself.
  CRect client;
  dialog->GetClientRect(&client);
  dialog->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  return dialog;
}

// The alarm tab with its unread line, as the store's count sets it.
CWnd* AlarmTabWithUnread(CWnd* holder) {
  CWnd* page = CreateAlarmPage(holder);
  if (page == nullptr) return nullptr;
  page->MoveWindow(0, 0, 400, 700, FALSE);
  page->ShowWindow(SW_SHOW);
  page->SendMessage(UM_NOTE_UNREAD_COUNTS, 0, 3);
  return page;
}

// A page goes with its window and is deleted by its owner, as the main view does.
void ClosePage(CWnd* page) {
  page->DestroyWindow();
  delete page;
}

// A frame deletes itself when its window goes.
void CloseFrame(CWnd* frame) { frame->DestroyWindow(); }

// A picker kept by its owner goes with its window and is deleted by the owner.
void CloseOwned(CWnd* picker) { ClosePage(picker); }

CWnd* FrameOf(HWND window) { return window != 0 ? CWnd::FromHandle(window) : nullptr; }
CWnd* FrameOf(IOpenFrame* box) { return box != nullptr ? FrameOf(box->GetFrameHwnd()) : nullptr; }

// The users tab on its search results, as a search leaves it.
CWnd* UsersResults(CWnd* holder) {
  CSubUserView* page = CreateUsersPage(holder, CRect(0, 0, 400, 700), 2001);
  if (page == nullptr) return nullptr;
  page->ShowWindow(SW_SHOW);
  page->ShowPage(CSubUserView::kResultsPage, false);
  return page;
}

// The cloud tab with a department folder chosen, its four lines of information full.
CWnd* CloudTab(CWnd* holder) {
  CNaviTabView* page = CreateCloudPage(holder);
  if (page == nullptr) return nullptr;
  page->MoveWindow(0, 0, 400, 604, TRUE);
  page->ShowWindow(SW_SHOW);
  qv::SendOwned(page->GetSafeHwnd(), UM_CLOUD_INFO_TEXT,
                std::make_unique<CString>(QStringLiteral(u"경영지원팀 공유 폴더\t부서 공유 폴더\t김민수\t1048576\t10485760")));
  return page;
}

// The generations a row may ask for; each row starts from the first.
void UseGeneration(WindowKind kind, int generation) { GETSINGLE(CUWindowFactory).SetVariant(kind, generation); }
void UseFirstGenerations() {
  for (WindowKind kind : {WindowKind::Alert, WindowKind::UserDetails, WindowKind::BuddyEditor, WindowKind::UserPicker,
                          WindowKind::ProfileEditor, WindowKind::FontSelection, WindowKind::ChatWindowSettings,
                          WindowKind::BlockedUsers, WindowKind::CreateConference, WindowKind::About,
                          WindowKind::ChatPartnerPicker, WindowKind::MorePage, WindowKind::NotePage, WindowKind::LockPage})
    UseGeneration(kind, 1);
}

// The font chooser as the settings' general page opens it for the base font, or the
// chat view for its chat font.
CWnd* FontChooser(CWnd* holder, int generation, int mode) {
  UseGeneration(WindowKind::FontSelection, generation);
  FontSelectRequest request;
  request.owner = holder;
  request.font.face = QString::fromUtf8("맑은 고딕");
  request.mode = mode;
  CRect around;
  holder->GetWindowRect(&around);
  return GETSINGLE(CUWindowFactory).CreateFontSelectWindow(around, request);
}

CWnd* ChatWindow(CWnd*);

// A chat window's room settings, opened as the room menu does; the chat window goes with it.
CWnd* RoomSettings(int generation) {
  UseGeneration(WindowKind::ChatWindowSettings, generation);
  auto* chat = dynamic_cast<CTalkWindow*>(ChatWindow(nullptr));
  if (chat == nullptr) return nullptr;
  chat->SendMessage(UM_OPEN_ROOM_SETTINGS);
  return chat->SettingsWindow();
}
void CloseRoomSettings(CWnd* settings) {
  CWnd* chat = settings->GetOwner();
  settings->DestroyWindow();
  if (chat != nullptr && IsWindow(chat->GetSafeHwnd())) chat->DestroyWindow();
}

// The main view's pages in their generations, as the page creators make them.
CWnd* MorePage(CWnd* holder, int generation) {
  if (generation == 2) return CreatePopMenuPage(holder);
  return CreateMorePage(holder);
}
CWnd* NotePage(CWnd* holder, int generation) {
  if (generation == 2) return CreateNotePage2(holder);
  return CreateNotePage(holder);
}
CWnd* LockPage(CWnd* holder, int generation) {
  UseGeneration(WindowKind::LockPage, generation);
  return CreateLockView(holder, CRect(0, 0, 400, 700));
}

CWnd* ChatWindow(CWnd*) {
  CDBEmulator::GetInstance().InsertChatRoomInfo("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), CString(),
                                                CString(), true, false, "N");
  TALK_WINDOW_REQUEST request;
  request.roomId = "kim_lee";
  request.memberIds = "kim,lee";
  request.memberNames = QStringLiteral(u"김민수,이서연");
  return FrameOf(OpenTalkWindowChecked(request));
}

CWnd* NoteReader(CWnd*) {
  CDBEmulator::GetInstance().InsertMessage("N1", "lee", QStringLiteral(u"이서연"), QStringLiteral(u"개발팀"),
                                           "20261230092500", 0, QStringLiteral(u"주간 회의 자료"), "",
                                           QStringLiteral(u"회의 자료를 보내 드립니다."), "",
                                           QStringLiteral(u"kim\\김민수"), "", "", 0, 0, 0, 0, 0);
  OPEN_MESSAGE_PARAM note = OPEN_MESSAGE_PARAM::ReadReceived("N1");
  return FrameOf(OpenNoteWindowChecked(note));
}

CWnd* UserPicker(CWnd* holder, int generation) {
  UseGeneration(WindowKind::UserPicker, generation);
  return FrameOf(OpenUserPicker(
      SELECT_USER_REQUEST::Plain(QStringLiteral(u"대화 사용자 초대"), holder->GetSafeHwnd(), holder->GetSafeHwnd())));
}

CWnd* ProfileEditor(int generation) {
  UseGeneration(WindowKind::ProfileEditor, generation);
  return FrameOf(ShowProfileEditWindowChecked(CRect(100, 100, 440, 635), 0));
}

CWnd* DepartmentPicker(CWnd*) {
  auto* picker = new CPartListWindow();
  if (!picker->Create()) {
    delete picker;
    return nullptr;
  }
  for (int i = 0; i < 4; ++i) picker->AddDepartment(QStringLiteral("D%1").arg(i), QStringLiteral(u"경영지원팀%1").arg(i));
  picker->ShowCentered(0, 0, 800, 600);
  return picker;
}

CWnd* PositionPicker(CWnd* holder) {
  SetChosenPositions({});
  auto* picker = new CSelectPositionWnd();
  const std::vector<POSITION_INFO> positions = {
      {QStringLiteral(u"팀장"), "P10"}, {QStringLiteral(u"책임연구원"), "P20"}, {QStringLiteral(u"사원"), "P60"}};
  if (!picker->Create(CRect(100, 100, 101, 101), holder->GetSafeHwnd(), positions)) {
    delete picker;
    return nullptr;
  }
  picker->SetTarget("D110", QStringLiteral(u"인사팀"), 0);
  picker->ShowAt(100, 100);
  return picker;
}

class WindowTextFitTest : public settingstest::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    // The default face a user has, not the tests' fixed one.
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, QString::fromUtf8("맑은 고딕"));
    SetMyName(QStringLiteral(u"김민수"));
    SetMyPosition(QStringLiteral(u"부장"));
    SetMyDeptName(QStringLiteral(u"경영지원팀"));
    SetMyNickname(kLongNickname);
    SetMyOwnerIds({"kim"});
    SetSignedInFlag(true);
    GETSINGLE(CMessengerMgr).SetMainFunctionBits(3 | MAIN_FUNCTION_ALARM);
    InstallUserDetailWindowCreator();
    InstallModUserInfoWindowCreator();
    InstallProfileEditWindowCreator();
    InstallEditBuddyWindowCreator();
    InstallNoteWindowCreator();
    InstallUserPickerCreator();
    InstallSharePickerCreator();
    InstallChatWindowFrame();
    InstallFontSelectWindowCreator();
    InstallTalkSettingWindowCreator();
    InstallBlockUserWindowCreator();
    InstallCreateConferenceWindowCreator();
    Client("CLIENT", "COMPANY", QStringLiteral(u"큐브랩"));
    Client("CLIENT", "VERSION", "Version [VERSION] (c) 2019");
    Client("CLIENT", "UPDATE", "UPDATE : 2025.01.02");
    qvtest::PutOnlineUsers(store_->Directory(), {{"kim", u"김민수#부장#경영지원팀#2001#kim@x#010-1#"},
                                                 {"parkjh", u"박지훈#과장#영업팀#2003#park@x#010-2#"},
                                                 {"park", u"박지훈#과장#영업팀"},
                                                 {"lee", u"이서연#대리#개발팀"}});
  }
  void TearDown() override {
    for (WindowKind kind : {WindowKind::UserDetails, WindowKind::BuddyEditor, WindowKind::NoteWindow, WindowKind::UserPicker,
                             WindowKind::ChatPartnerPicker, WindowKind::ProfileEditor, WindowKind::FontSelection,
                             WindowKind::ChatWindowSettings, WindowKind::BlockedUsers, WindowKind::CreateConference})
      GETSINGLE(CUWindowFactory).SetWindowCreator(kind, {});
    UseFirstGenerations();
    SetSecondaryWindowCreator(SecondaryWindow::ModUserInfo, {});
    SetChosenPositions({});
    store_->Directory().Clear();
    SetSignedInFlag(false);
    SetMyPosition(CString());
    SetMyDeptName(CString());
    SetMyNickname(CString());
    SetSite11Edition(false);
    SettingsTest::TearDown();
  }
  static CWnd* Page(CWnd* page) {
    if (page == nullptr) return nullptr;
    page->MoveWindow(0, 0, 400, 700, FALSE);
    page->ShowWindow(SW_SHOW);
    return page;
  }
  CWnd* Settings(int page, int generation) { return Open(page, generation); }
  // The reservation window on one of its four views.
  static CWnd* Reservation(int view) {
    InstallReservationWindowCreator();
    CWnd* made = CreateSecondaryWindow(
        SecondaryWindow::Reservation,
        {CRect(0, 0, CReserveConferenceWindow::kWidth, CReserveConferenceWindow::kHeight), nullptr, {}});
    SetSecondaryWindowCreator(SecondaryWindow::Reservation, {});
    if (made == nullptr) return nullptr;
    made->SendMessage(UM_RESERVE_SHOW_VIEW, static_cast<WPARAM>(view), 0);
    made->ShowWindow(SW_SHOW);
    return made;
  }
  static void CloseReservation(CWnd* window) {
    static_cast<CReserveConferenceWindow*>(window)->SetCloseForReal();
    window->SendMessage(WM_CLOSE);
  }
  // The booking form as "회의실예약" opens it over the reservation window, which is kept
  // for the close: the window's end closes the form for real.
  static CWnd* BookingForm(CWnd** reservation) {
    *reservation = Reservation(1);
    if (*reservation == nullptr) return nullptr;
    ReserveConferenceView& view = static_cast<CReserveConferenceWindow*>(*reservation)->View();
    view.OpenReservationForm(CString(), 0);
    return view.Form();
  }
  // Every window and page the checks open, each at its size with its texts.
  std::vector<FitCase> FitTable();
};

std::vector<FitCase> WindowTextFitTest::FitTable() {
  std::vector<FitCase> cases = {
      {"conference tab", false, [](CWnd* h) { return Page(CreateConferencePage(h)); }, &ClosePage, {}},
      {"conference tab, SITE11", true, [](CWnd* h) { return Page(CreateConferencePage(h)); }, &ClosePage, {}},
      {"alarm tab", false, [](CWnd* h) { return AlarmTabWithUnread(h); }, &ClosePage, {}},
  };
  const char* const settingsPages[] = {"기본", "대화/쪽지", "알림/소리", "메뉴/퀵메뉴", "고급"};
  // A folder box shows the start of a path longer than itself, as an edit does.
  const std::vector<CString> folderBoxes = {GetDefaultTalkDownloadFolder(), GetDefaultMessageDownloadFolder()};
  auto cutPaths = [&folderBoxes](int page) { return page == 2 ? folderBoxes : std::vector<CString>{}; };
  for (int page = 1; page <= 5; ++page) {
    cases.push_back({"settings " + std::string(settingsPages[page - 1]), false,
                     [this, page](CWnd*) { return Settings(page, 1); }, &CloseFrame, cutPaths(page)});
  }
  for (int page = 1; page <= 5; ++page) {
    cases.push_back({"settings " + std::string(settingsPages[page - 1]) + ", generation 2", false,
                     [this, page](CWnd*) { return Settings(page, 2); }, &CloseFrame, cutPaths(page)});
  }
  // The windows the users, notes and peers open, and the boxes.
  const CString question = QStringLiteral(u"이서연님이 화상 대화를 요청했습니다. 수락하시겠습니까?");
  cases.insert(cases.end(), {
      {"users tab, search results", false, &UsersResults, &ClosePage, {}},
      {"cloud tab", false, &CloudTab, &ClosePage, {}},
      {"user details", false, [](CWnd*) { return FrameOf(ShowUserDetailWindowChecked("parkjh")); }, &CloseFrame, {}},
      {"profile editor", false, [](CWnd*) { return ProfileEditor(1); }, &CloseFrame, {}},
      {"profile editor, generation 2", false, [](CWnd*) { return ProfileEditor(2); }, &CloseFrame, {}},
      {"my information", false, [](CWnd*) { return FrameOf(ShowModUserInfoWindowChecked()); }, &CloseFrame, {}},
      {"buddy editor", false,
       [](CWnd*) {
         return FrameOf(CreateEditBuddyWindowChecked(CRect(100, 100, 580, 600), 0, {"park"}, {QStringLiteral(u"박지훈")}));
       },
       &CloseFrame, {}},
      {"department picker", false, &DepartmentPicker, &CloseOwned, {}},
      {"position picker", false, &PositionPicker, &CloseOwned, {}},
      {"note, writing", false,
       [](CWnd*) {
         OPEN_MESSAGE_PARAM note = OPEN_MESSAGE_PARAM::Write({"lee"}, {QStringLiteral(u"이서연")});
         return FrameOf(OpenNoteWindowChecked(note));
       },
       &CloseFrame, {}},
      {"notice box", false,
       [](CWnd* h) { return FrameOf(ShowAlertBox(QStringLiteral(u"상대방이 대화를 거절하였습니다."), h->GetSafeHwnd())); },
       &CloseFrame, {}},
      {"video-chat box", false,
       [question](CWnd* h) {
         return FrameOf(ShowConfirmBox(question, h->GetSafeHwnd(), {}, h->GetSafeHwnd(), QStringLiteral(u"수락"),
                                       QStringLiteral(u"거절")));
       },
       &CloseFrame, {}},
      {"chat window", false, &ChatWindow, &CloseFrame, {}},
      {"note, reading", false, &NoteReader, &CloseFrame, {}},
      {"user picker", false, [](CWnd* h) { return UserPicker(h, 1); }, &CloseFrame, {}},
      {"user picker, generation 2", false, [](CWnd* h) { return UserPicker(h, 2); }, &CloseFrame, {}},
      {"user details, generation 2", false,
       [](CWnd*) {
         UseGeneration(WindowKind::UserDetails, 2);
         return FrameOf(ShowUserDetailWindowChecked("parkjh"));
       },
       &CloseFrame, {}},
      {"buddy editor, generation 2", false,
       [](CWnd*) {
         UseGeneration(WindowKind::BuddyEditor, 2);
         return FrameOf(CreateEditBuddyWindowChecked(CRect(100, 100, 500, 600), 0, {"park"}, {QStringLiteral(u"박지훈")}));
       },
       &CloseFrame, {}},
      {"notice box, generation 2", false,
       [](CWnd* h) {
         UseGeneration(WindowKind::Alert, 2);
         return FrameOf(ShowAlertBox(QStringLiteral(u"상대방이 대화를 거절하였습니다."), h->GetSafeHwnd()));
       },
       &CloseFrame, {}},
      {"add-me box, SITE11, generation 2", true,
       [](CWnd* h) {
         UseGeneration(WindowKind::Alert, 2);
         return FrameOf(ShowConfirmBox(QStringLiteral(u"박지훈님이 그룹 등록을 요청했습니다."), h->GetSafeHwnd(), {},
                                       h->GetSafeHwnd(), QStringLiteral(u"수락"), QStringLiteral(u"거절"),
                                       QStringLiteral(u"그룹등록요청"), RGB(255, 255, 255), 2));
       },
       &CloseFrame, {}},
      {"add-me box, SITE11", true,
       [](CWnd* h) {
         return FrameOf(ShowConfirmBox(QStringLiteral(u"박지훈님이 그룹 등록을 요청했습니다."), h->GetSafeHwnd(), {},
                                       h->GetSafeHwnd(), QStringLiteral(u"수락"), QStringLiteral(u"거절"),
                                       QStringLiteral(u"그룹등록요청"), RGB(255, 255, 255), 2));
       },
       &CloseFrame, {}},
  });
  // The windows the settings, the chat window, the main menu and the conference tab open.
  for (int generation = 1; generation <= 2; ++generation) {
    const std::string suffix = generation == 2 ? ", generation 2" : "";
    cases.insert(cases.end(), {
        {"font chooser, base font" + suffix, false,
         [generation](CWnd* h) { return FontChooser(h, generation, kFontSelectBaseFont); }, &CloseFrame, {}},
        {"font chooser, chat font" + suffix, false,
         [generation](CWnd* h) { return FontChooser(h, generation, kFontSelectFull); }, &CloseFrame, {}},
        {"room settings" + suffix, false, [generation](CWnd*) { return RoomSettings(generation); }, &CloseRoomSettings, {}},
        {"blocked users" + suffix, false,
         [generation](CWnd* h) {
           UseGeneration(WindowKind::BlockedUsers, generation);
           return FrameOf(ShowBlockUserSettingWindowChecked("T", h->GetSafeHwnd()));
         },
         &CloseFrame, {}},
        {"about" + suffix, false,
         [generation](CWnd*) -> CWnd* {
           UseGeneration(WindowKind::About, generation);
           return ShowMessengerInfoWindow();
         },
         &CloseFrame, {}},
        {"share picker" + suffix, false,
         [generation](CWnd* h) {
           UseGeneration(WindowKind::ChatPartnerPicker, generation);
           return FrameOf(OpenSelectTalkUserWindowChecked("chat-1", "kim_lee", h->GetSafeHwnd()));
         },
         &CloseFrame, {}},
        {"more page" + suffix, false, [generation](CWnd* h) { return Page(MorePage(h, generation)); }, &ClosePage, {},
         generation == 2 ? "the pop-up form's menu list draws its texts itself" : nullptr},
        {"note page" + suffix, false, [generation](CWnd* h) { return Page(NotePage(h, generation)); }, &ClosePage, {},
         generation == 2 ? "the second generation is a web page" : nullptr},
        {"lock page" + suffix, false, [generation](CWnd* h) { return Page(LockPage(h, generation)); }, &ClosePage, {}},
    });
  }
  for (int generation = 1; generation <= 3; ++generation) {
    cases.push_back({"create conference, generation " + std::to_string(generation), false,
                     [generation](CWnd* h) {
                       UseGeneration(WindowKind::CreateConference, generation);
                       return GETSINGLE(CUWindowFactory).CreateConferenceWindow(h);
                     },
                     &CloseFrame, {}});
  }
  cases.push_back({"video tab", false, [](CWnd* h) { return Page(CreateVideoTabPage(h)); }, &ClosePage, {},
                   "its rooms are rows of a list it draws"});
  cases.push_back({"user search", false, &UserSearch, &CloseOwned, {}});
  // The reservation window, at the clock's widest text, on each of its views.
  SetCurrentServerTime(QDateTime(QDate(2026, 12, 30), QTime(0, 0)).toSecsSinceEpoch());
  const char* const reservationViews[] = {"내 회의", "일별 예약 현황", "회의실 예약 현황", "회의실 자원 확인"};
  for (int view = 1; view <= 4; ++view) {
    cases.push_back({"reservation " + std::string(reservationViews[view - 1]), false,
                     [view](CWnd*) { return Reservation(view); }, &CloseReservation, {}});
  }
  // The booking form with both title heights (the pop-up look's is lower, which moves
  // the date line against the repeat box).
  for (int popupStyle = 0; popupStyle <= 1; ++popupStyle) {
    auto reservation = std::make_shared<CWnd*>(nullptr);
    cases.push_back({popupStyle != 0 ? "booking form, pop-up look" : "booking form", false,
                     [reservation, popupStyle](CWnd*) {
                       qv::SiteValues().With([popupStyle](SiteEditionValues& v) { v.popupStyle = popupStyle; });
                       return BookingForm(reservation.get());
                     },
                     [reservation](CWnd*) {
                       CloseReservation(*reservation);
                       qv::SiteValues().With([](SiteEditionValues& v) { v.popupStyle = 0; });
                     },
                     {}});
  }
  return cases;
}

TEST_F(WindowTextFitTest, EveryTextFitsItsRectangleAndNoneOverlaps) {
  for (const FitCase& c : FitTable()) {
    UseFirstGenerations();
    SetSite11Edition(c.site11);
    PageHolder holder;
    CWnd* window = c.open(&holder);
    ASSERT_NE(window, nullptr) << c.window;
    if (c.textsNotWalked == nullptr) {
      EXPECT_FALSE(qvtest::ShownTexts(window).empty()) << c.window << " shows no text the check can walk";
    }
    std::vector<CString> allowed = ElidedIn(c.window);
    allowed.insert(allowed.end(), c.elidedAllowed.begin(), c.elidedAllowed.end());
    for (const std::string& fault : qvtest::FitFaults(window, allowed)) ADD_FAILURE() << c.window << ": " << fault;
    c.close(window);
    CloseSettings();
  }
}

// ---- what the drawing layer drew ----

// A toast of one kind as its dispatcher opens it, from "이서연 본부장".
struct ToastCase {
  const char* name;
  WORD kind;
  const char* key;
  const char* showMode;  // NOTIFY/ALERT_SHOW
  int readReceipt;
  const char16_t* text;
  const char16_t* subject = u"";
};

const ToastCase kToasts[] = {
    {"note", TOAST_NOTE, "N1", "USER_MESSAGE", 0, u"회의 자료를 보내 드립니다."},
    {"note, sender only", TOAST_NOTE, "N1", "USER", 0, u"회의 자료를 보내 드립니다."},
    {"note, no sender", TOAST_NOTE, "N1", "NO", 0, u"회의 자료를 보내 드립니다."},
    {"note read", TOAST_NOTE, "N1", "USER", 1, u"회의 자료를 보내 드립니다."},
    {"chat", TOAST_CHAT, "R1", "USER_MESSAGE", 0, u"오늘 회의는 3시에 시작합니다."},
    {"chat, sender only", TOAST_CHAT, "R1", "USER", 0, u"오늘 회의는 3시에 시작합니다."},
    {"conference chat", TOAST_CONFERENCE_CHAT, "C1", "USER", 0, u"자료 올렸습니다."},
    {"system notice", TOAST_ALARM, "A1", "USER", 0, u"휴가 신청서가 도착했습니다.", u"전자결재"},
    {"system notice, no subject", TOAST_ALARM, "A1", "USER", 0, u"<b>점검 안내</b>\n\n오늘 밤 10시에 서버 점검이 있습니다."},
    {"note-channel notice", TOAST_NOTE_CHANNEL_ALARM, "A2", "USER", 0, u"새 공지가 등록되었습니다."},
    {"incoming call", TOAST_CALL_INCOMING, "K1", "USER", 0, u"010-1234-5678"},
    {"sign-in", TOAST_SIGN_IN, "lee", "USER", 0, u"이서연 본부장님이 로그인했습니다."},
    {"remote control", TOAST_REMOTE, "REMOTE", "USER", 0, u"원격제어를 요청했습니다."},
    {"missed call", TOAST_CALL_MISSED, "K2", "USER", 0, u"1 건의 부재중 알림이 있습니다."},
    {"dialling", TOAST_CALL_DIALLING, "K3", "USER", 0, u"010-1234-5678"},
    {"video chat", TOAST_VIDEO, "VIDEO", "USER", 0, u"화상대화를 요청했습니다."},
    {"team", TOAST_TEAM, "T1", "USER", 0, u"주간 회의 안내"},
    {"notice", TOAST_NOTICE, "G1", "USER", 0, u"공지사항이 등록되었습니다."},
    {"call reservation", TOAST_CALL_RESERVATION, "K4", "USER", 0, u"오후 3시 통화 예약"},
    {"on the call, out", TOAST_CALL_CONNECTED_OUT, "K5", "USER", 0, u"010-1234-5678"},
    {"on the call, in", TOAST_CALL_CONNECTED_IN, "K6", "USER", 0, u"010-1234-5678"},
    {"remote-control notice", TOAST_REMOTE_NOTICE, "R2", "USER", 0, u"원격제어가 끝났습니다."},
};

CWnd* Toast(const ToastCase& toast, int generation) {
  WriteSetting("NOTIFY", "ALERT_SHOW", toast.showMode);
  auto* window = new CNoticeWindow;
  if (!window->CreateNotice(QString::fromUtf16(toast.text), toast.key, toast.kind, "lee",
                            QStringLiteral(u"이서연 본부장"), 0, QString::fromUtf16(toast.subject),
                            "20261230092500", 1, generation, toast.readReceipt)) {
    return nullptr;
  }
  return window;
}

void CloseToast(CWnd* toast) {
  toast->DestroyWindow();
  WriteSetting("NOTIFY", "ALERT_SHOW", CString());
}

// The chat window with a day's date row, a line of each side and a file card whose
// name has underscores, painted; with the round trip, maximised and restored first, as
// the frame's buttons do it.
CWnd* ChatWindowWithLines(CWnd* holder, bool resizedRoundTrip) {
  auto* chat = dynamic_cast<CTalkWindow*>(ChatWindow(holder));
  if (chat == nullptr || chat->View() == nullptr || chat->View()->Transcript() == nullptr) return chat;
  CUTalkView* transcript = chat->View()->Transcript();
  auto line = [](const char* sender, const char16_t* name, const CString& text, const char* key) {
    TalkLineArgs args;
    args.senderId = sender;
    args.senderName = QString::fromUtf16(name);
    args.text = text;
    args.timeKey = key;
    args.chatId = CString(sender) + "_" + key;
    return args;
  };
  transcript->InsertChatLine(kRecordKindChatLine,
                             line("lee", u"이서연", QStringLiteral(u"회의 자료 확인 부탁드립니다."), "20261230092500000"));
  transcript->InsertChatLine(kRecordKindChatLine,
                             line("kim", u"김민수", QStringLiteral(u"네, 확인하겠습니다."), "20261230092600000"));
  transcript->InsertChatLine(kRecordKindChatLine, line("lee", u"이서연",
                                                       QStringLiteral("ATTACH://2048/C:\\Users\\lee\\small_report_v1.txt"),
                                                       "20261230092700000"));
  transcript->RebuildDateRows();
  if (resizedRoundTrip) {
    chat->SendMessage(UM_FRAME_MAXIMIZE, 0, 0);
    transcript->redraw();
    chat->SendMessage(UM_FRAME_RESTORE, 0, 0);
  }
  transcript->redraw();
  return chat;
}

// A window's whole paint: every list's pass into its picture, then every widget.
void PaintWhole(CWnd* window) {
  QWidget* top = window->GetWidget();
  for (QWidget* widget : top->findChildren<QWidget*>()) {
    auto* list = dynamic_cast<CUListCtrl*>(CWnd::FromWidget(widget));
    if (list != nullptr && widget->isVisibleTo(top)) list->redraw();
  }
  top->grab();
}

TEST_F(WindowTextFitTest, EveryDrawnTextStandsWholeInItsRectangleAndClearOfTheOthers) {
  std::vector<FitCase> cases = FitTable();
  for (int generation = 1; generation <= 2; ++generation) {
    for (const ToastCase& toast : kToasts) {
      cases.push_back({std::string("toast, ") + toast.name + (generation == 2 ? ", generation 2" : ""), false,
                       [&toast, generation](CWnd*) { return Toast(toast, generation); }, &CloseToast, {}});
    }
  }
  cases.push_back({"chat window, lines", false, [](CWnd* h) { return ChatWindowWithLines(h, false); }, &CloseFrame, {}});
  cases.push_back({"chat window, lines after a maximise and restore", false,
                   [](CWnd* h) { return ChatWindowWithLines(h, true); }, &CloseFrame, {}});
  for (const FitCase& c : cases) {
    UseFirstGenerations();
    SetSite11Edition(c.site11);
    PageHolder holder;
    CWnd* window = c.open(&holder);
    ASSERT_NE(window, nullptr) << c.window;
    // What the window shows once it has taken what its opening posted.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    qv::DrawnTextRecording recording;
    PaintWhole(window);
    const std::vector<qv::DrawnTextCall> drawn = recording.Take();
    const bool webPage = c.window == "note page, generation 2";
    if (!webPage) {
      EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [](const qv::DrawnTextCall& d) { return qvtest::ShowsText(d); }))
          << c.window << " drew no text";
    }
    std::vector<CString> allowed = ElidedIn(c.window);
    allowed.insert(allowed.end(), c.elidedAllowed.begin(), c.elidedAllowed.end());
    for (const std::string& fault : qvtest::DrawnTextFaults(drawn, allowed)) ADD_FAILURE() << c.window << ": " << fault;
    c.close(window);
    CloseSettings();
  }
}

}  // namespace
