// The user picker with "kim" signed in to the development server through the real
// main window: the chat window's invite button opens "대화 사용자 초대" with the room's
// members as chips; the server's answer to "박지" lists 박지훈; ticking him and OK opens
// the group room of the three.
#include <QFile>
#include <QWidget>

#include "app/signin_fixture.h"
#include "chat/window/talk_view.h"
#include "chat/window/talk_window.h"
#include "common/open_window_list.h"
#include "common/window_openers.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/list/list_messages.h"
#include "users/pickers/user_picker_window.h"

namespace {

using qvtest::PumpUntil;

class UserPickerNetTest : public qvtest::SignInFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SignInFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    SignInBy("kim", "pass1234");
    ASSERT_TRUE(MainViewShown());
  }
  void TearDown() override {
    for (IOpenFrame* open : OpenFrameWindows())
      if (::IsWindow(open->GetFrameHwnd()) && open->GetFrameHwnd() != window_->m_hWnd)
        ::DestroyWindow(open->GetFrameHwnd());
    SignInFixture::TearDown();
  }
  static CSelectUserView* InvitePicker(const CString& memberIds) {
    IOpenFrame* open = FindSelectUserWindow(QStringLiteral(u"대화 사용자 초대"), memberIds);
    auto* frame = open != nullptr ? dynamic_cast<CSelectUserWindow*>(CWnd::FromHandle(open->GetFrameHwnd())) : nullptr;
    return frame != nullptr ? &frame->PickerView() : nullptr;
  }
  // An open chat window whose members are these ids (in any order), or null.
  static CTalkView* ChatOf(CStringArray ids) {
    ids.sort();
    for (IOpenFrame* open : OpenFrameWindows()) {
      auto* window = dynamic_cast<CTalkWindow*>(CWnd::FromHandle(open->GetFrameHwnd()));
      auto* view = window != nullptr && window->View() != nullptr ? dynamic_cast<CTalkView*>(window->View()->Window())
                                                                  : nullptr;
      if (view == nullptr) continue;
      CStringArray members = view->GetMemberIds().split(QLatin1Char(','), Qt::SkipEmptyParts);
      members.sort();
      if (members == ids) return view;
    }
    return nullptr;
  }
  // With QV_SCREENSHOT_DIR set, a picture of the picker on each tab, for a person to
  // look at.
  static void SaveEachTab(CSelectUserView& picker) {
    const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    for (short tab : picker.BandTabs()) {
      picker.SelectTab(tab);
      PumpUntil([] { return false; }, 300);
      picker.GetParent()->GetWidget()->grab().save(dir + QStringLiteral("/user_picker_tab%1.png").arg(tab));
    }
  }
};

TEST_F(UserPickerNetTest, TheInvitePickerSearchesTicksAndOpensTheGroupRoom) {
  ASSERT_NE(OpenTalkWithUsers("kim,lee", QStringLiteral(u"김민수,이서연")), HWND(0));
  CTalkView* view = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (view = ChatOf({"kim", "lee"})) != nullptr; }));
  const CString members = view->GetMemberIds();
  view->SendMessage(WM_COMMAND, ID_TALKVIEW_ADD_MEMBER, 0);
  CSelectUserView* picker = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (picker = InvitePicker(members)) != nullptr; }));
  CStringArray ids, names;
  picker->Picked().GetUserIdsAndNames(ids, names);
  EXPECT_EQ(ids.join(","), members);

  picker->SelectTab(kPickSearch);
  picker->SearchEdit().SetText(QStringLiteral(u"박지"));
  picker->OnSearch();
  ASSERT_TRUE(PumpUntil([&] { return picker->Button(CSelectUserView::kSearch).IsWindowEnabled() != FALSE; }));
  EXPECT_TRUE(server_.WaitForReceived("SearchRequestForPC\t0\t박지\t", 1000));
  int row = -1;
  for (int r = 0; r < picker->Results().GetRowCount(); ++r)
    if (picker->Results().RowUserId(r) == QLatin1String("park")) row = r;
  ASSERT_GE(row, 0);
  SaveEachTab(*picker);
  picker->SelectTab(kPickSearch);
  picker->Results().SendMessage(UM_LIST_SELECT, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
  ASSERT_TRUE(PumpUntil([&] { return picker->Picked().FindUserRow("park") >= 0; }));
  picker->SendMessage(WM_COMMAND, CSelectUserView::kOk, 0);
  EXPECT_TRUE(PumpUntil([&] { return InvitePicker(members) == nullptr; }));
  EXPECT_TRUE(PumpUntil([&] { return ChatOf({"kim", "lee", "park"}) != nullptr; }, 15000));
}

// The agency tab asks the server for the agency groups when it first shows; their
// members can be ticked into the strip like any other.
TEST_F(UserPickerNetTest, TheAgencyTabListsTheServersAgencyGroups) {
  QFile groups(Data() + "/groups.json");
  ASSERT_TRUE(groups.open(QIODevice::WriteOnly));
  groups.write(R"({"agency": {"0": {"group_list": [{"id": "A100", "pid": "0", "title": "협력사 그룹"}],
      "member_list": [{"id": "park", "groupCode": "A100", "icon": "1", "info": "박지훈#과장"}]}}})");
  groups.close();
  Setting("Client.ini", "TREE", "USE_AGENCY_GROUP_LIST_VIEW", "Y");
  const HWND hwnd = OpenUserPicker(SELECT_USER_REQUEST::Plain(QStringLiteral(u"부서그룹"), 0, window_->m_hWnd));
  auto* frame = dynamic_cast<CSelectUserWindow*>(CWnd::FromHandle(hwnd));
  ASSERT_NE(frame, nullptr);
  CSelectUserView& picker = frame->PickerView();
  ASSERT_TRUE(picker.HasAgencyTab());
  picker.OnViewKeyDown(VK_F(2));
  ASSERT_EQ(picker.GetCurrentTab(), kPickAgency);
  EXPECT_TRUE(server_.WaitForReceived("AGENCY_GROUP\t0", 5000));
  CUTreeCtrl& tree = picker.AgencyTree();
  const auto rowOf = [&tree](const CString& id) {
    for (int row = 0; row < tree.GetRowCount(); ++row)
      if (tree.GetItemText(row, 0) == id) return row;
    return -1;
  };
  ASSERT_TRUE(PumpUntil([&] { return rowOf("A100") >= 0 && !tree.FindUsers("park").empty(); }));
  tree.ExpandPart(rowOf("A100"), "A100");
  ASSERT_GE(rowOf("park"), 0);
  tree.TickUser("park", QStringLiteral(u"박지훈"));
  EXPECT_TRUE(PumpUntil([&] { return picker.Picked().FindUserRow("park") >= 0; }));
}

}  // namespace
