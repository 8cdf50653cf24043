// A stored chat line announced with no chat window of its room open: the toast by
// the site's rules (the member limit of MAX_USER_TALK, the talker's name as the
// organisation names him), the main window flashed or, in the SITE11 edition, the
// room's chat window popped up; a quiet line announced by nothing. The main window is
// a recording window.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/new_talk.h"
#include "app/room_window_requests.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/toast_notification.h"
#include "common/window_openers.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "storage/room_info.h"
#include "storage/store_messages.h"
#include "storage/storage_sandbox.h"
#include "common/room_line_receivers.h"
#include "storage/chat_line_notice.h"

namespace {

// The only room the store holds in these tests; SetUp gives it three members, the number the
// member limit cases count against.
constexpr const char* kRoom = "GROUP_TEAM";

// What reached the main window between two calls of Take.
struct Announced {
  std::vector<CString> toastNames;  // the display name of each kind-2 toast
  std::vector<CString> toastTexts;  // and its text
  int flashes = 0;
  std::vector<CString> popUps;
};

// A message-only window standing in for the main window. It counts or keeps what is posted to it
// and passes other messages to CWnd. Several messages carry a pointer in wParam that the receiver
// has to take over, so a new branch for such a message must take its payload too.
class AnnouncingMainWindow : public CWnd {
 public:
  AnnouncingMainWindow() { CreateEx(0, "QvAnnouncingMainWindow", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~AnnouncingMainWindow() override {
    // Pumps once more, so that messages still waiting reach WindowProc and their payloads are
    // taken over while the window exists.
    Take();
    DestroyWindow();
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_SHOW_TOAST) {
      // Takes ownership before the kind is looked at, so a record of another kind is freed as
      // well, though not recorded.
      std::unique_ptr<NOTICE_RECORD> record(reinterpret_cast<NOTICE_RECORD*>(wParam));
      if (record->kind == 2) {
        seen_.toastNames.push_back(record->d);
        seen_.toastTexts.push_back(record->a);
      }
      return 0;
    }
    if (message == UM_ROOM_LIST_CHANGED) {  // the store tells of the new room
      qv::TakePosted<CString>(wParam);
      return 0;
    }
    if (message == UM_FLASH_WINDOW) {
      ++seen_.flashes;
      return 0;
    }
    if (message == UM_POPUP_ROOM_WINDOW) {
      seen_.popUps.push_back(qv::TakePostedValue<CString>(wParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  Announced Take() {
    // Posted messages arrive only through the event loop. Several short rounds give a message
    // posted by a handler a later round to arrive in.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    Announced out;
    // The swap leaves seen_ empty, so the next announcement is counted from zero.
    std::swap(out, seen_);
    return out;
  }

 private:
  Announced seen_;
};

// Ties a sandboxed store, the recording main window and the process-wide managers together. A test
// picks the edition, sends one line through Announce and compares what comes back.
class ChatToastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    CRoomInfoMgr::GetInstance().RemoveAll();
    CMessengerMgr::GetInstance().SetMainWnd(main_.GetSafeHwnd());
    CMessengerMgr::GetInstance().SetNotificationsReady(true);
    // Runs after the main window is set, as storing a room posts a message to it. The user kim is
    // the first member, and the tests treat kim's lines as the own ones.
    ASSERT_TRUE(store_->InsertChatRoomInfo(kRoom, "kim,lee,park", "김민수,이영희,박지훈", "", "", true, false, "N"));
  }
  // The managers, the site profile and the window openers outlive the fixture, so each is put back
  // here. This also covers a test that stopped at a failed ASSERT, for example with the lock mode
  // still on.
  void TearDown() override {
    store_.reset();
    CRoomInfoMgr::GetInstance().RemoveAll();
    // Cleared before the member main_ is destroyed, so the manager keeps no handle of a window
    // that is gone.
    CMessengerMgr::GetInstance().SetMainWnd(0);
    CMessengerMgr::GetInstance().SetNotificationsReady(false);
    CMessengerMgr::GetInstance().SetLockMode(false);
    qv::SiteProfile().Set(SiteProfileValues());
    SetSite11Edition(false);
    InstallWindowOpeners({});
  }

  // Sets both values on each call, so a case cannot inherit an edition from the case before it.
  static void UseEdition(bool memberLimit, bool site11) {
    qv::SiteProfile().Set(&SiteProfileValues::chatToastMemberLimit, memberLimit ? 1 : 0);
    SetSite11Edition(site11);
  }

  // Hands one line to the notifier and returns what the main window received for it. The line's
  // own talker name is the id with a suffix, "lee_name" for "lee", so a test can tell it from a
  // name the organisation supplies.
  Announced Announce(const CString& talker, int silent, const CString& content = "안녕하세요") {
    auto line = std::make_unique<TALK_RECORD>();
    line->chatId = "c1";
    line->roomId = kRoom;
    line->talkerId = talker;
    line->talkerName = talker + "_name";
    line->content = content;
    line->quiet = silent;
    OnNotifyNewTalkProcess(*store_, main_.GetSafeHwnd(), std::move(line), CString("Y") + kRoom);
    return main_.Take();
  }

  // Members are destroyed in reverse order: the store goes before the database it refers to, and
  // the sandbox goes last.
  qvtest::StorageSandbox sandbox_;
  AnnouncingMainWindow main_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
};

// The member limit affects the toast alone: with three members, a limit of "3" gives a toast and
// one flash, while "2" gives no toast and still one flash. In the SITE11 edition the pop-up takes
// the place of the flash, and the toast stays.
TEST_F(ChatToastTest, TheEditionDecidesToastFlashAndPopUp) {
  const struct {
    const char* name;
    bool memberLimit;
    bool site11;
    const char* maxUserTalk;  // nullptr: not set
    const char* talker;
    int silent;
    bool toast;
    int flashes;
    bool popUp;
  } cases[] = {
      {"other editions: a toast and the main window flashed", false, false, nullptr, "lee", 0, true, 1, false},
      {"a quiet line announces nothing", false, false, nullptr, "lee", 1, false, 0, false},
      {"the own line is not announced", false, false, nullptr, "kim", 0, false, 0, false},
      {"nor a system line", false, false, nullptr, "%system%", 0, false, 0, false},
      {"member limit: no toast while MAX_USER_TALK is empty", true, false, nullptr, "lee", 0, false, 1, false},
      {"member limit: three members within three", true, false, "3", "lee", 0, true, 1, false},
      {"member limit: three members above two", true, false, "2", "lee", 0, false, 1, false},
      {"member limit: a quiet line within it", true, false, "3", "lee", 1, false, 0, false},
      {"SITE11: the room's window pops up instead of flashing", false, true, nullptr, "lee", 0, true, 0, true},
      {"SITE11: the own line pops up nothing", false, true, nullptr, "kim", 0, false, 0, false},
      {"SITE11: a quiet line pops up nothing", false, true, nullptr, "lee", 1, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UseEdition(c.memberLimit, c.site11);
    // An unset limit is written as an empty string, because all cases share one store and the
    // value of an earlier case would otherwise remain.
    const CString limit = c.maxUserTalk != nullptr ? c.maxUserTalk : "";
    store_->SetConfigValue("MAX_USER_TALK", limit);
    ASSERT_EQ(store_->GetConfigValue("MAX_USER_TALK"), limit);
    const Announced seen = Announce(c.talker, c.silent);
    EXPECT_EQ(seen.toastNames.size(), c.toast ? 1u : 0u);
    EXPECT_EQ(seen.flashes, c.flashes);
    // Comparing whole vectors checks the room id and also that it was asked for just once.
    EXPECT_EQ(seen.popUps, c.popUp ? std::vector<CString>{kRoom} : std::vector<CString>{});
  }
}

// The room's chat window, open but not active, standing also for its view: it is
// handed every line and flashed for the lines that are announced.
class InactiveChatWindow : public CWnd, public IOpenFrame {
 public:
  InactiveChatWindow() {
    CreateEx(0, "QvInactiveChatWindow", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
    RegisterFrameWindow(this);
    RegisterRoomLineReceiver(kRoom, m_hWnd);
  }
  ~InactiveChatWindow() override {
    // Both registrations are withdrawn while m_hWnd is still the handle they were made with.
    UnregisterRoomLineReceiver(kRoom, m_hWnd);
    UnregisterFrameWindow(this);
    DestroyWindow();
  }
  HWND GetFrameHwnd() const override { return m_hWnd; }
  WORD GetWindowKind() const override { return WINDOW_KIND_TALK; }
  CStringArray GetWindowKeys() const override { return {kRoom, "0"}; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_NOTIFY_NEW_TALK) {
      qv::TakePosted<ChatLineNotice>(wParam);
      ++lines;
      return 0;
    }
    if (message == UM_FLASH_WINDOW) {
      ++flashes;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int lines = 0;
  int flashes = 0;
};

TEST_F(ChatToastTest, TheRoomsOpenChatWindowIsFlashedOnlyForALineThatIsNotQuiet) {
  for (const int quiet : {0, 1}) {
    SCOPED_TRACE(quiet);
    // Made anew for each turn, so its counters start at zero and its registrations end before the
    // next turn.
    InactiveChatWindow chat;
    // Announce pumps the events of the whole application, so the chat window's counters are
    // settled too when it returns.
    const Announced seen = Announce("lee", quiet);
    EXPECT_EQ(chat.lines, 1);
    EXPECT_EQ(chat.flashes, quiet ? 0 : 1);
    EXPECT_EQ(seen.flashes, 0);  // the main window is left alone while the room's window is open
  }
}

// The info text is split at "#": "이영희#대리#개발팀" gives name and position joined by a blank, "이영희 대리".
// Without a position the toast falls back to the name the line carries. The case of the unknown
// user must stay first, because a user once put into the directory remains there for the later
// cases.
TEST_F(ChatToastTest, TheToastNamesTheTalkerByNameAndPosition) {
  const struct {
    const char* info;  // nullptr: the organisation does not know him
    const char* name;
  } cases[] = {
      {nullptr, "lee_name"},
      {"이영희", "lee_name"},
      {"이영희#", "lee_name"},
      {"이영희#대리#개발팀", "이영희 대리"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.info != nullptr ? c.info : "unknown");
    if (c.info != nullptr) {
      User lee;
      lee.id = "lee";
      lee.info = CString::fromUtf8(c.info);
      store_->Directory().PutUser(lee);
    }
    const Announced seen = Announce("lee", 0);
    // Stops the test here if there is no toast, since the next line reads the first element.
    ASSERT_EQ(seen.toastNames.size(), 1u);
    EXPECT_EQ(seen.toastNames[0], CString::fromUtf8(c.name));
  }
}

// The toast shows a line as the room list shows its last line: markup gone, an
// attachment by its file name and a picture on a file server as "사진".
TEST_F(ChatToastTest, TheToastTextHasNoMarkup) {
  // An attachment given by a path keeps only what follows the last backslash, while the form with
  // a host and port gives the fixed word instead of "a.png". The last case shows that plain text
  // passes unchanged.
  const struct {
    const char* content;
    const char* text;
  } cases[] = {
      {"<FONT 10&0&0&0&Gulim>보고서 잘 받았습니다", "보고서 잘 받았습니다"},
      {"<REPLY c0!#%>네, 알겠습니다", "네, 알겠습니다"},
      {"ATTACH://1234/C:\\files\\계획.txt", "계획.txt"},
      {"ATTACH://10.0.0.1:20001/pictures/a.png", "사진"},
      {"그냥 글", "그냥 글"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    const Announced seen = Announce("lee", 0, CString::fromUtf8(c.content));
    ASSERT_EQ(seen.toastTexts.size(), 1u);
    EXPECT_EQ(seen.toastTexts[0], CString::fromUtf8(c.text));
  }
}

TEST_F(ChatToastTest, APopUpOpensAKnownRoomOutsideLockMode) {
  std::vector<TALK_WINDOW_REQUEST> opened;
  WindowOpeners openers;
  // Records the request and opens nothing. The lambda refers to a local vector, so it must not be
  // called once the test body has ended; TearDown installs empty openers.
  openers.openTalkWindow = [&opened](const TALK_WINDOW_REQUEST& request) {
    opened.push_back(request);
    return HWND(0);
  };
  InstallWindowOpeners(openers);

  // Tried with the lock mode off, so only the missing room can be the reason that nothing opens.
  PopUpRoomWindow("GROUP_UNKNOWN");
  EXPECT_TRUE(opened.empty());
  // Now the room is known, which leaves the lock mode as the only reason for the refusal.
  CMessengerMgr::GetInstance().SetLockMode(true);
  PopUpRoomWindow(kRoom);
  EXPECT_TRUE(opened.empty());

  CMessengerMgr::GetInstance().SetLockMode(false);
  PopUpRoomWindow(kRoom);
  // Exactly one request also shows that the one refused under the lock was not kept and opened
  // later.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].roomId, kRoom);
  // The call passes only the room id, so the member ids and names must come from the room that
  // SetUp stored.
  EXPECT_EQ(opened[0].memberIds, "kim,lee,park");
  EXPECT_EQ(opened[0].memberNames, QStringLiteral(u"김민수,이영희,박지훈"));
  EXPECT_EQ(opened[0].showCommand, 7);
}

}  // namespace
