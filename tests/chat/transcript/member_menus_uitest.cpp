// The right-click menus of the member badge list and the participant list: which
// items the settings, rights and telephone states leave, and the calls behind them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include "chat/transcript/talk_fixture.h"
#include "chat/transcript/talk_joiner_list.h"
#include "chat/transcript/talk_user_list.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/site_code.h"
#include "common/server_config_map.h"
#include "common/tab_menu_records.h"
#include "common/video_chat_flag.h"
#include "common/window_factory.h"
#include "net/phone_actions.h"
#include "platform/menu.h"
#include "platform/window/owned_post.h"
#include "storage/org_records.h"

namespace {

struct Item {
  UINT id;
  bool enabled;
  CString text;
};

// Every command item with its sub-menus' items flattened, in order.
void Collect(QMenu* menu, std::vector<Item>& out) {
  for (QAction* action : menu->actions()) {
    if (action->menu() != nullptr) {
      Collect(action->menu(), out);
      continue;
    }
    const UINT id = action->data().toUInt();
    if (id != 0) out.push_back({id, action->isEnabled(), action->text()});
  }
}

std::vector<UINT> Ids(const std::vector<Item>& items) {
  std::vector<UINT> ids;
  for (const Item& item : items) ids.push_back(item.id);
  return ids;
}

bool Has(const std::vector<Item>& items, UINT id) {
  for (const Item& item : items)
    if (item.id == id) return true;
  return false;
}

bool Enabled(const std::vector<Item>& items, UINT id) {
  for (const Item& item : items)
    if (item.id == id) return item.enabled;
  return false;
}

class MemberMenusTest : public talktest::TalkViewTest {
 protected:
  void SetUp() override {
    TalkViewTest::SetUp();
    CUWindowFactory::GetInstance().SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      boxes_.push_back(p);
      return nullptr;
    });
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    CMessengerMgr::GetInstance().SetMainWnd(parent_.GetSafeHwnd());
    QStringList pieces(25, QString());
    pieces[0] = "Lee";
    pieces[1] = "Manager";
    pieces[3] = "02-555-0000";
    pieces[22] = "02-1234-5678";
    pieces[23] = "123-4567";
    Put("lee", pieces.join('#'));
    Put("kim", "Kim#Staff#Dev#");
  }
  void TearDown() override {
    qv::SetPopupMenuHook(nullptr);
    if (badges_.GetSafeHwnd() != 0) badges_.DestroyWindow();
    if (joiners_.GetSafeHwnd() != 0) joiners_.DestroyWindow();
    CUWindowFactory::GetInstance().SetAlertWindowCreator({});
    CMessengerMgr::GetInstance().SetMainWnd(0);
    ServerConfigMap::Set("USE_UC", CString());
    store_->Directory().Clear();
    listtest::PumpFor(20);
    for (const auto& sent : parent_.Of(UM_MAKE_CALL)) qv::TakePosted<CallRequest>(sent.wParam);
    TalkViewTest::TearDown();
  }
  void Put(const CString& id, const CString& info, const CString& phoneRight2 = "0") {
    User u;
    u.id = id;
    u.status = "1";
    u.info = info;
    u.phoneStatus = "1";
    u.phoneStatus2 = phoneRight2;
    store_->Directory().PutUser(u);
  }
  void MakeBadges() {
    ASSERT_TRUE(badges_.CreateList(CRect(0, 0, 300, 300), &parent_, 1001, RGB(255, 255, 255),
                                   "scrollbar_chat_userlist.png", TRUE));
    badges_.OnInitialUpdate();
    badges_.AddMember("kim", "Kim");
    badges_.AddMember("lee", "Lee");
    badges_.redraw();
    badges_.redraw();
  }
  void MakeJoiners() {
    ASSERT_TRUE(joiners_.CreateList(CRect(0, 0, 200, 300), &parent_, 1002, 0xF9F9F9,
                                    "scrollbar_alpha_userlist.png", FALSE));
    joiners_.OnInitialUpdate();
    joiners_.AddJoiner("kim", "Kim");
    joiners_.AddJoiner("lee", "Lee");
  }
  std::vector<Item> Open(CWnd& list, UINT message, WPARAM wParam, LPARAM lParam, UINT choose = 0) {
    std::vector<Item> items;
    qv::SetPopupMenuHook([&](QMenu* menu) {
      Collect(menu, items);
      QAction* chosen = choose != 0 ? qv::FindMenuAction(menu, choose) : nullptr;
      if (chosen != nullptr) chosen->trigger();
      else menu->close();
    });
    list.SendMessage(message, wParam, lParam);
    qv::SetPopupMenuHook(nullptr);
    return items;
  }
  std::vector<Item> BadgeMenu(int row, UINT choose = 0) {
    const CRect rect = badges_.BadgeRects().at(static_cast<std::size_t>(row));
    return Open(badges_, UM_LIST_ROW_RCLICK, static_cast<WPARAM>(row),
                MAKELPARAM(rect.left + 2, rect.top + 2), choose);
  }
  std::vector<Item> JoinerMenu(int row, UINT choose = 0) {
    return Open(joiners_, UM_LIST_ROW_RCLICK, static_cast<WPARAM>(row), 0, choose);
  }
  size_t Calls() {
    listtest::PumpFor(20);
    return parent_.Of(UM_MAKE_CALL).size();
  }

  CTalkUserList badges_;
  CUTalkJoinerList joiners_;
  std::vector<ALERT_WINDOW_PARAM> boxes_;
};

// The own badge offers the profile, another's the details and its numbers, the
// extension first; a missing right removes its item.
TEST_F(MemberMenusTest, TheBadgeMenuFollowsTheMemberAndTheRights) {
  MakeBadges();
  EXPECT_EQ(Ids(BadgeMenu(0)), (std::vector<UINT>{32923, 32803, 32802, 32873}));
  const std::vector<Item> other = BadgeMenu(1);
  EXPECT_EQ(Ids(other), (std::vector<UINT>{32804, 32803, 32802, 90001, 90000, 32873}));
  EXPECT_EQ(badges_.GetSelectedRows(), std::vector<int>{1});
  CMessengerMgr::GetInstance().SetMainFunctionBits(0);
  EXPECT_EQ(Ids(BadgeMenu(1)), (std::vector<UINT>{32804, 90001, 90000, 32873}));
}

// A right click on an unselected badge acts on it alone; on a selected one the whole
// selection stays, and details and remote control are greyed for several members.
TEST_F(MemberMenusTest, TheBadgeMenuTakesTheClickedBadgeOrTheWholeSelection) {
  Put("park", "Park#Staff");
  MakeBadges();
  badges_.AddMember("park", "Park");
  badges_.redraw();
  badges_.redraw();
  badges_.ClearSelection();
  badges_.AddToSelection(1);
  badges_.AddToSelection(2);
  const std::vector<Item> both = BadgeMenu(2);
  EXPECT_EQ(badges_.GetSelectedRows().size(), 2u);
  EXPECT_FALSE(Enabled(both, 32804));
  EXPECT_FALSE(Enabled(both, 32873));
  EXPECT_TRUE(Enabled(both, 32802));
  BadgeMenu(0);
  EXPECT_EQ(badges_.GetSelectedRows(), std::vector<int>{0});
}

// An extension without its call right does nothing; a longer number is asked first,
// and the answer dials; with CALL_QUESTION "N" it dials at once.
TEST_F(MemberMenusTest, BadgeCallsKeepTheirRightsAndTheQuestion) {
  SetSite11Edition(true);  // its calls go to the main window, where they are counted
  MakeBadges();
  BadgeMenu(1, 90001);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(Calls(), 0u);
  BadgeMenu(1, 90000);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].replies, (CStringArray{"Call", "lee", "02-1234-5678"}));
  EXPECT_TRUE(boxes_[0].text.contains("Lee [Manager]"));
  qv::SendOwnedInLParam(badges_.GetSafeHwnd(), UM_PEER_ANSWER, 1, std::make_unique<CStringArray>(boxes_[0].replies));
  EXPECT_EQ(Calls(), 1u);
  folders_.Installed("Client.ini", "CLIENT", "CALL_QUESTION", "N");
  ClearIniValueCache();
  BadgeMenu(1, 90000);
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(Calls(), 2u);
  SetSite11Edition(false);
}

// The participant menu's trimming: remote items by USE_REMOTE and the manager list,
// the single office call and transfer under telephony without UC mobile, the own row's
// call items greyed, the rights.
TEST_F(MemberMenusTest, TheParticipantMenuIsTrimmedBySettingsRightsAndTelephony) {
  MakeJoiners();
  qv::SiteValues().With([](SiteEditionValues& v) { v.transcriptMenus.remoteSupportBits = 2; });
  std::vector<Item> plain = JoinerMenu(1);
  EXPECT_EQ(Ids(plain), (std::vector<UINT>{32802, 32803, 40042, 32873, 32804}));
  folders_.Installed("Client.ini", "CLIENT", "USE_REMOTE", "N");
  ClearIniValueCache();
  EXPECT_EQ(Ids(JoinerMenu(1)), (std::vector<UINT>{32802, 32803, 32804}));
  folders_.Installed("Client.ini", "CLIENT", "USE_REMOTE", "Y");
  ClearIniValueCache();
  store_->SetConfigValue("REMOTE_MANAGER_LIST", "boss");
  EXPECT_EQ(Ids(JoinerMenu(1)), (std::vector<UINT>{32802, 32803, 32804}));
  store_->SetConfigValue("REMOTE_MANAGER_LIST", "");
  Put("kim", "Kim#Staff#Dev#e#m#h#6#7#8#9#10#APPEND");
  SetAppendMarkCheck(true);
  EXPECT_EQ(Ids(JoinerMenu(1)), (std::vector<UINT>{32802, 32803, 32804})) << "an appended outsider asks no remote control";
  SetAppendMarkCheck(false);
  Put("kim", "Kim#Staff#Dev#");
  ServerConfigMap::Set("USE_UC", "Y");
  qv::SiteValues().With([](SiteEditionValues& v) { v.transcriptMenus.telephonyMask = 2; });
  const std::vector<Item> calls = JoinerMenu(1);
  EXPECT_EQ(Ids(calls), (std::vector<UINT>{32802, 32803, 40042, 32873, 32906, 32908, 32804}));
  const std::vector<Item> own = JoinerMenu(0);
  EXPECT_FALSE(Enabled(own, 32906));
  EXPECT_FALSE(Enabled(own, 32908));
  CMessengerMgr::GetInstance().SetMainFunctionBits(0);
  const std::vector<Item> rightless = JoinerMenu(1);
  EXPECT_FALSE(Has(rightless, 32802));
  EXPECT_FALSE(Has(rightless, 32803));
}

// An office call with an empty own extension does nothing; with one and CALL_QUESTION
// "N" it is placed at once.
TEST_F(MemberMenusTest, AnOfficeCallNeedsTheOwnExtension) {
  MakeJoiners();
  ServerConfigMap::Set("USE_UC", "Y");
  qv::SiteValues().With([](SiteEditionValues& v) { v.transcriptMenus.telephonyMask = 2; });
  folders_.Installed("Client.ini", "CLIENT", "CALL_QUESTION", "N");
  ClearIniValueCache();
  // The missing extension's message box answers at once.
  QTimer closer;
  closer.setInterval(5);
  QObject::connect(&closer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  closer.start();
  SetSite11Edition(true);
  JoinerMenu(1, 32906);
  EXPECT_EQ(Calls(), 0u);
  Put("kim", "Kim#Staff#Dev#02-555-1111");
  JoinerMenu(1, 32906);
  EXPECT_EQ(Calls(), 1u);
  SetSite11Edition(false);
  closer.stop();
}

// A video request is refused while a video panel runs, for oneself and for an offline
// participant, each with its own notice.
TEST_F(MemberMenusTest, AVideoRequestIsRefusedWhileOneRunsForOneselfAndForTheOffline) {
  MakeJoiners();
  qv::SetVideoChatFlag(1);
  joiners_.RequestVideoChat("lee");
  qv::SetVideoChatFlag(0);
  joiners_.RequestVideoChat(GetMyUserId());
  User offline;
  offline.id = "lee";
  offline.status = "0";
  offline.info = "Lee#Manager#";
  store_->Directory().PutUser(offline);
  joiners_.RequestVideoChat("lee");
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[0].text, QStringLiteral(u"화상대화를 이미 사용 중입니다."));
  EXPECT_EQ(boxes_[1].text, QStringLiteral(u"내 자신에게는 사용할 수 없습니다."));
  EXPECT_EQ(boxes_[2].text, QStringLiteral(u"상대방이 오프라인이면 사용할 수 없습니다."));
}

}  // namespace
