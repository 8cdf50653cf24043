// The user picker's trees over the real users page: the chart of five departments is
// copied when the picker opens and its rows are built when the chart tab first shows;
// a department the chart gains later reaches the copy; opening a department in the
// copy marks it requested in the chart; the agency tab takes the agency groups the
// page receives while the picker is open, and nothing after it has closed.
#include "common/alert_box.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "net/directory_messages.h"
#include "org/tree_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "support/event_pump.h"
#include "users/pickers/user_picker_window.h"
#include "users/users_tab_fixture.h"

namespace {

class UserPickerTreesTest : public qvtest::UsersTabPageTest {
 protected:
  UserPickerTreesTest() : UsersTabPageTest(300, 600) {}
  void SetUp() override {
    UsersTabPageTest::SetUp();
    CUWindowFactory::GetInstance().SetAlertWindowCreator([](const ALERT_WINDOW_PARAM&) -> IOpenFrame* { return nullptr; });
    InstallUserPickerCreator();
    MakePage();
    CUTreeView& chart = page_->GetOrgTree();
    for (const char* id : {"D1", "D2", "D3", "D4", "D5"}) chart.AddGroup(id, "0", id, id, CString(), 0, 0, FALSE);
    chart.AddUser("lee", "D1", QStringLiteral(u"이서연#대리"), "1", CString(), "1", CString(), CString(), CString(),
                  CString(), CString(), CString());
  }
  void TearDown() override {
    if (::IsWindow(frame_)) ::DestroyWindow(frame_);
    qvtest::PumpFor(20);
    CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::UserPicker, nullptr);
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    UsersTabPageTest::TearDown();
  }
  CSelectUserView& Open() {
    ClearIniValueCache();
    frame_ = OpenUserPicker(SELECT_USER_REQUEST::Plain(QStringLiteral(u"트리"), 0, parent_.GetSafeHwnd()));
    return dynamic_cast<CSelectUserWindowInterface*>(CWnd::FromHandle(frame_))->PickerView();
  }
  static CStringArray RowIds(CUTreeCtrl& tree) {
    CStringArray ids;
    for (int row = 0; row < tree.GetRowCount(); ++row) ids << tree.GetItemText(row, 0);
    return ids;
  }
  static Part Group(const CString& id) {
    Part group;
    group.id = id;
    group.parentId = "0";
    group.name = id;
    group.order = id;
    return group;
  }

  HWND frame_ = 0;
};

TEST_F(UserPickerTreesTest, TheChartCopyIsBuiltOnFirstShowFollowsTheChartAndLoadsThroughIt) {
  folders_.Installed("Client.ini", "CLIENT", "SELECT_USER_VIEW_FIRST_TAB", "1");
  CSelectUserView& picker = Open();
  CUTreeCtrl& copy = picker.OrgTree();
  EXPECT_EQ(copy.GetPartArray().size(), 5u);
  EXPECT_EQ(copy.GetRowCount(), 0);
  picker.OnViewKeyDown(VK_F(2));
  EXPECT_EQ(RowIds(copy), (CStringArray{"D1", "D2", "D3", "D4", "D5"}));

  page_->GetOrgTree().AddGroup("D6", "0", "D6", "D6", CString(), 0, 0, FALSE);
  EXPECT_TRUE(qvtest::PumpUntil([&] { return RowIds(copy).contains("D6"); }));

  qv::SendOwned(picker.GetSafeHwnd(), UM_LOAD_SUB_ORGANIZATION, std::make_unique<CString>("D2"));
  EXPECT_EQ(GroupLoaded(*page_->GetOrgTree().FindGroup("D2")), 1);
}

TEST_F(UserPickerTreesTest, TheAgencyTabTakesThePagesAgencyGroupsWhileOpen) {
  folders_.Installed("Client.ini", "TREE", "USE_AGENCY_GROUP_LIST_VIEW", "Y");
  CSelectUserView& picker = Open();
  ASSERT_TRUE(picker.HasAgencyTab());
  CUTreeCtrl& agency = picker.AgencyTree();
  Part early = Group("A0");
  page_->SendMessage(UM_AGENCY_GROUP, reinterpret_cast<WPARAM>(&early), 0);  // before the tab showed
  picker.OnViewKeyDown(VK_F(2));
  ASSERT_EQ(picker.GetCurrentTab(), kPickAgency);
  Part group = Group("A1");
  page_->SendMessage(UM_AGENCY_GROUP, reinterpret_cast<WPARAM>(&group), 0);
  User member;
  member.id = "park";
  member.partId = "A1";
  member.info = QStringLiteral(u"박지훈#과장");
  member.status = "1";
  page_->SendMessage(UM_AGENCY_MEMBER, reinterpret_cast<WPARAM>(&member), 0);
  EXPECT_EQ(RowIds(agency), CStringArray{"A1"});
  EXPECT_EQ(agency.FindUsers("park").size(), 1u);

  ::DestroyWindow(frame_);
  Part late = Group("A2");
  page_->SendMessage(UM_AGENCY_GROUP, reinterpret_cast<WPARAM>(&late), 0);  // reaches no closed picker
}

}  // namespace
