#pragma once
// What the conference tests stand on: the program's store on a real database file in
// the test's program folder, the generated skin, a window standing where the
// conference tab registers, and conference chat windows that record what reaches
// them, found by the parser as the real ones are.
#include <QDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/conference_messages.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "common/site_code.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "storage/scheme_version.h"
#include "storage/talk_record.h"
#include "chat/chat_sign_in.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/text_file.h"
#include "ui/skinned_test.h"
#include "storage/chat_line_notice.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace conferencetest {

// One message as a recording window kept it, its owned data turned into text.
struct Seen {
  UINT message = 0;
  CString text;
};

inline CString RoomText(const CONFERENCE_ROOM_PARAM& r) {
  return CStringArray{r.sRoomId, r.sSubject, r.sContent, r.sCreateTime, r.sCreatorId, r.sCreatorName,
                      QString::number(r.nMaxUsers), QString::number(r.bSecret), r.sMemberIds, r.sMemberNames,
                      r.sPassword}
      .join('|');
}

inline CString MemberText(const CONFERENCE_MEMBER_PARAM& m) {
  return CStringArray{m.sRoomId, m.sCreatorId, m.sCreatorName, m.sMemberIds, m.sMemberNames}.join('|');
}

// Stands where the conference tab registers; takes every record as the tab does.
class TabRecorder : public CWnd {
 public:
  TabRecorder() {
    CreateEx(0, "QvConferenceTabRecorder", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
    RegisterWindowHandle(RegisteredWindow::kConferenceTab, GetSafeHwnd());
  }
  ~TabRecorder() override {
    RegisterWindowHandle(RegisteredWindow::kConferenceTab, 0);
    DestroyWindow();
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case UM_CONFERENCE_ROOM:
      case UM_CONFERENCE_OPEN_ROOM:
        seen.push_back({message, RoomText(*qv::TakePosted<CONFERENCE_ROOM_PARAM>(wParam))});
        return 0;
      case UM_CONFERENCE_MEMBER_JOINED:
      case UM_CONFERENCE_MEMBER_LEFT:
        seen.push_back({message, MemberText(*qv::TakePosted<CONFERENCE_MEMBER_PARAM>(wParam))});
        return 0;
      case UM_CONFERENCE_ROOM_CLOSED:
        seen.push_back({message, *qv::TakePosted<CString>(wParam)});
        return 0;
      case UM_CONFERENCE_LIST_END:
      case UM_CONFERENCE_NO_ROOM:
        seen.push_back({message, {}});
        return 0;
      default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
  }
  std::vector<Seen> seen;
};

// A conference chat window of one room: its keys are the room id and the active mark.
class RecordingConferenceWindow : public CWnd, public IOpenFrame {
 public:
  RecordingConferenceWindow(const CString& roomId, bool active) : roomId_(roomId), active_(active) {
    CreateEx(0, "QvRecordingConferenceWindow", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
    RegisterFrameWindow(this);
  }
  ~RecordingConferenceWindow() override {
    UnregisterFrameWindow(this);
    DestroyWindow();
  }
  HWND GetFrameHwnd() const override { return GetSafeHwnd(); }
  WORD GetWindowKind() const override { return WINDOW_KIND_CONFERENCE_TALK; }
  CStringArray GetWindowKeys() const override { return {roomId_, active_ ? "1" : "0"}; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_NOTIFY_NEW_TALK) {
      std::unique_ptr<ChatLineNotice> notice = qv::TakePosted<ChatLineNotice>(wParam);
      const TALK_RECORD& record = notice->line;
      seen.push_back({message, record.talkerId + "|" + record.talkerName + "|" + record.content + "|" + notice->marker});
      return 1;
    }
    if (message == UM_CONFERENCE_MEMBERS) {
      const UserIdsAndNames members = qv::TakePostedValue<UserIdsAndNames>(wParam);
      seen.push_back({message, members.ids + "|" + members.names});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<Seen> seen;

 private:
  CString roomId_;
  bool active_;
};

// Pictures for the developer, when QV_PICTURE_DIR names a folder.
inline void SavePicture(CWnd* window, const char* name) {
  const QString folder = qEnvironmentVariable("QV_PICTURE_DIR");
  if (folder.isEmpty() || window->GetWidget() == nullptr) return;
  window->GetWidget()->grab().toImage().save(folder + "/" + name + ".png");
}

// A top-level window the conference page lives in, standing for the main view.
class PageParent : public CWnd {
 public:
  PageParent() {
    CreateEx(0, QStringLiteral("QvConferencePageParent"), QStringLiteral("parent"), WS_POPUP | WS_VISIBLE,
             CRect(0, 0, 400, 700), nullptr, 0);
  }
  ~PageParent() override { DestroyWindow(); }
};

class ConferenceTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ClearIniValueCache();
    qv::SetDatabaseKey(std::string());
    SetMyUserId("kim");
    SetMyOwnerIds({"kim"});
    SetMyName(QStringLiteral(u"김민수"));
    SetMyPosition(QStringLiteral(u"과장"));
    Switches().useServerDatabase = 0;
    store_ = &CDBEmulator::GetInstance();
    ASSERT_TRUE(UpgradeSchema(store_->Database()));
    InstallConfigTableAccess(*store_);
    ASSERT_TRUE(store_->Database().ExecuteSql("DELETE FROM tblConferenceRoom"));
    ASSERT_TRUE(store_->Database().ExecuteSql("DELETE FROM tblConferenceContent"));
  }
  void TearDown() override {
    SetSite11Edition(false);
    qvtest::SkinnedUiTest::TearDown();
  }
  CString One(const CString& sql) {
    CStringTable rows;
    store_->Database().Query(sql, rows);
    return rows.GetSize() > 0 ? rows.GetCell(0, 0) : CString();
  }
  CDBEmulator* store_ = nullptr;
};

// The connection the tab's lines go out on (a tab is entered only when they went): kim
// signed in to the development server, whose answers are not heard (a test posts the
// rows it wants, as the parser would). The sign-in's own name and position are put
// back to the fixture's.
class SignedInConnection {
 public:
  ~SignedInConnection() {
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
  }
  void SignIn(const qvtest::ProgramFolders& folders, CDBEmulator* store) {
    const QString dir = folders.Path("server");
    qvtest::DevServerProcess::WriteSampleData(dir);
    ASSERT_NO_FATAL_FAILURE(qvtest::WriteText(QDir(dir).filePath("conference.json"), R"({"rooms": []})"));
    ASSERT_TRUE(server_.Start(dir)) << server_.Error().toStdString();
    ASSERT_NO_FATAL_FAILURE(chattest::SignInKim(server_, folders, store, mainWindow_, loginView_, socket_));
    CProcessor::GetInstance().SetServices({});
    SetMyUserId("kim");
    SetMyName(QStringLiteral(u"김민수"));
    SetMyPosition(QStringLiteral(u"과장"));
  }

 private:
  qvtest::DevServerProcess server_;
  CSessionWindow mainWindow_;
  CSessionWindow loginView_;
  CSSLSocket socket_;
};

}  // namespace conferencetest
