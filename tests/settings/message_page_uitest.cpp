// The Message page of both generations over the real local store: what it loads and
// writes for the background, the intervals and the folders, a picker's answer, the
// picture dialog and its cancel, the second generation's note options, the
// blocked-user buttons, the two questions before all notes go, and the first
// generation's absent section: loading and the refusals (what it sends is the net
// test's).
#include "settings/settings_fixture.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "chat/window/room_background_value.h"
#include "common/delegate_recipients.h"
#include "common/main_window_messages.h"
#include "common/window_openers.h"
#include "common/text_convert.h"
#include "net/session_config_values.h"
#include "notes/box/delete_all_notes.h"
#include "platform/window/owned_post.h"
#include "settings/block_user_window.h"
#include "settings/message_page.h"
#include "storage/org_records.h"

namespace settingstest {
namespace {

// The open blocked-users windows (their kind keeps no keys to look them up by).
std::vector<HWND> BlockedUserWindows() {
  std::vector<HWND> windows;
  for (IOpenFrame* open : OpenFrameWindows())
    if (open->GetWindowKind() == kBlockUserFrameKind) windows.push_back(open->GetFrameHwnd());
  return windows;
}

class MessagePageTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      asked_ << p.text;
      replies_.push_back(p.replies);
      return nullptr;
    });
    savedMobile_ = Switches().useMobile.load();
  }
  void TearDown() override {
    for (const HWND hwnd : BlockedUserWindows()) ::DestroyWindow(hwnd);
    Switches().useMobile = savedMobile_;
    store_->Directory().Clear();
    SettingsTest::TearDown();
  }
  CConfigurationMessage* OpenPage(int generation = 1) {
    CConfigurationWindow* frame = Open(2, generation);
    return frame != nullptr ? dynamic_cast<CConfigurationMessage*>(frame->View().Page(2)) : nullptr;
  }
  void Reopen() {
    CloseSettings();
    asked_.clear();
    replies_.clear();
  }
  void Profile(const std::function<void(SiteProfileValues&)>& change) { qv::SiteProfile().With(change); }
  CString Message(const CString& key) { return ReadSetting("MESSAGE", key, CString(), "[none]"); }
  void Put(const char* id, const CString& info) {
    User user;
    user.id = id;
    user.info = info;
    store_->Directory().PutUser(user);
  }
  // With QV_SCREENSHOT_DIR set, a picture of the settings window for a person to look at.
  static void SavePicture(CConfigurationMessage& page, const QString& name) {
    const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    qvtest::PumpFor(100);
    page.GetParent()->GetParent()->GetWidget()->grab().save(dir + "/" + name + ".png");
  }
  static void Answer(CConfigurationMessage& page, const char* reply, WPARAM confirmed = 1) {
    qv::SendOwnedInLParam(page.GetSafeHwnd(), UM_PEER_ANSWER, confirmed, std::make_unique<CStringArray>(CStringArray{QString::fromLatin1(reply)}));
  }

  CStringArray asked_;
  std::vector<CStringArray> replies_;
  int savedMobile_ = 0;
};

TEST_F(MessagePageTest, TheStoredBackgroundShowsItsKindAndOkStoresItBack) {
  const struct {
    const char* stored;
    short kind;
    int index;           // of the colour or pattern
    int mode;            // the picture-mode item
    const char* written;
  } cases[] = {
      {"", kBackgroundColour, 0, 0, "COLOR:0"},
      {"COLOR:", kBackgroundPicture, 0, 0, "COLOR:"},
      {"PATTERN:12", kBackgroundPattern, 12, 0, "PATTERN:12"},
      {"COLOR:4", kBackgroundColour, 4, 0, "COLOR:4"},
      {"[STRETCH]/nowhere/sky.png", kBackgroundPicture, 0, 1, "[STRETCH]/nowhere/sky.png"},
      {"[FIT]/nowhere/sky.png", kBackgroundPicture, 0, 2, "[FIT]/nowhere/sky.png"},
  };
  for (int generation : {1, 2}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.stored) + " generation " + std::to_string(generation));
      WriteSetting("MESSAGE", "TALK_BACKGROUND", c.stored);
      CConfigurationMessage* page = OpenPage(generation);
      ASSERT_NE(page, nullptr);
      // "[FIT]" is a marker of the second generation only: the first takes it as a path.
      const bool fitAsPath = generation == 1 && c.mode == 2;
      for (short kind = kBackgroundColour; kind <= kBackgroundPicture; ++kind)
        EXPECT_EQ(page->RadioChecked(kind), kind == c.kind) << kind;
      if (c.kind == kBackgroundPattern) {
        EXPECT_EQ(page->PatternIndex(), c.index);
      }
      if (c.kind == kBackgroundColour) {
        EXPECT_EQ(page->ColourIndex(), c.index);
      }
      EXPECT_EQ(page->PictureModeList().IsWindowVisible() != FALSE, c.kind == kBackgroundPicture);
      if (c.kind == kBackgroundPicture) {
        EXPECT_EQ(page->PictureModeList().GetCurSel(), fitAsPath ? 0 : c.mode);
      }
      EXPECT_FALSE(page->Preview(kBackgroundPicture).isNull()) << "the stock picture stands for a missing file";
      page->Apply();
      EXPECT_EQ(Message("TALK_BACKGROUND"), c.written);
      Reopen();
    }
  }
  // The preview of a pattern is the image of its number.
  WriteSetting("MESSAGE", "TALK_BACKGROUND", "PATTERN:12");
  CConfigurationMessage* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Preview(kBackgroundPattern), QImage(GetSkinImagePath("chat_setting_pattern13.png")));
}

TEST_F(MessagePageTest, TheIntervalsOfEachGenerationAndWhenTheyAskForARestart) {
  const struct {
    int generation;
    bool mandatory;
    const char* stored;  // null: no row
    const char16_t* shown;
    const char* written;
    int result;
  } cases[] = {
      {1, false, "1095", u"3년", "1095", kApplyNoRestart},
      {2, false, "1095", u"삭제안함", "0", kApplyRestart},
      {1, false, "7", u"1주일", "7", kApplyNoRestart},
      {2, false, "7", u"1주일", "7", kApplyNoRestart},
      {1, true, "0", u"1일", "1", kApplyRestart},
      {2, true, "0", u"삭제안함", "1", kApplyRestart},
      {1, false, nullptr, u"삭제안함", "0", kApplyNoRestart},
      {2, false, nullptr, u"삭제안함", "0", kApplyRestart},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.generation) + (c.mandatory ? " mandatory " : " ") + (c.stored ? c.stored : "none"));
    Profile([&](SiteProfileValues& p) { p.autoDeleteMandatory = c.mandatory ? 1 : 0; });
    if (c.stored != nullptr) {
      WriteSetting("MESSAGE", "TALK_DELETE_INTERVAL", c.stored);
      WriteSetting("MESSAGE", "MESSAGE_DELETE_INTERVAL", c.stored);
    }
    CConfigurationMessage* page = OpenPage(c.generation);
    ASSERT_NE(page, nullptr);
    const CString shown = QString::fromUtf16(c.shown);
    if (c.generation == 1) {
      EXPECT_EQ(page->TalkIntervalList().GetItemText(page->TalkIntervalList().GetCurSel()), shown);
      EXPECT_EQ(page->NoteIntervalList().GetItemText(page->NoteIntervalList().GetCurSel()), shown);
    } else {
      EXPECT_EQ(page->TalkIntervalCaption(), shown);
      EXPECT_EQ(page->NoteIntervalCaption(), shown);
    }
    EXPECT_EQ(page->Apply(), c.result);
    EXPECT_EQ(Message("TALK_DELETE_INTERVAL"), c.written);
    EXPECT_EQ(Message("MESSAGE_DELETE_INTERVAL"), c.written);
    Reopen();
    qvtest::ForgetStoredSettings(*store_);
  }
  // A chosen caption is stored by its place in the list.
  CConfigurationMessage* page = OpenPage(2);
  ASSERT_NE(page, nullptr);
  page->SetTalkIntervalCaption(QStringLiteral(u"6개월"));
  page->Apply();
  EXPECT_EQ(Message("TALK_DELETE_INTERVAL"), "180");
}

TEST_F(MessagePageTest, FoldersAreWrittenAsLoadedEvenWhereTheirRowsAreNotShown) {
  store_->SetConfigValue("USE_ADD_FILE", "N");
  store_->SetConfigValue("TALK_DOWNLOAD_FOLDER", "[PP]Chats");
  CConfigurationMessage* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->TalkFolderEdit().GetText(), GetProgramFolder() + "Chats");
  EXPECT_EQ(page->NoteFolderEdit().GetText(), GetDefaultMessageDownloadFolder());
  CRect placed;
  page->TalkFolderEdit().GetWindowRect(&placed);
  EXPECT_TRUE(placed.IsRectEmpty()) << "USE_ADD_FILE N places no folder row";
  page->Apply();
  EXPECT_EQ(Stored("TALK_DOWNLOAD_FOLDER"), GetProgramFolder() + "Chats");
  EXPECT_EQ(Stored("MESSAGE_DOWNLOAD_FOLDER"), GetDefaultMessageDownloadFolder());

  Reopen();
  Profile([](SiteProfileValues& p) { p.sharedDownloadFolder = 1; });
  page = OpenPage();
  ASSERT_NE(page, nullptr);
  page->chooseFolder = [](const CString&) { return CString("/picked"); };
  page->SendMessage(WM_COMMAND, ID_MESSAGE_NOTE_BROWSE, 0);
  EXPECT_EQ(page->TalkFolderEdit().GetText(), "/picked");
  EXPECT_EQ(page->NoteFolderEdit().GetText(), "/picked");
}

TEST_F(MessagePageTest, APickOrAPictureChangesTheRadiosAndACancelledDialogRestoresThem) {
  const QString picture = folders_.ProgramDir() + "sky.png";
  QImage(200, 150, QImage::Format_RGB32).save(picture);
  for (int generation : {1, 2}) {
    SCOPED_TRACE(generation);
    WriteSetting("MESSAGE", "TALK_BACKGROUND", "PATTERN:2");
    CConfigurationMessage* page = OpenPage(generation);
    ASSERT_NE(page, nullptr);
    int dialogs = 0;
    CString answer;
    page->choosePicture = [&](CWnd*) {
      ++dialogs;
      return answer;
    };
    page->SendMessage(UM_BACKGROUND_CHOSEN, 3, kBackgroundColour);
    page->SendMessage(UM_BACKGROUND_CHOSEN, 5, 7);  // neither a colour nor a pattern
    EXPECT_TRUE(page->RadioChecked(kBackgroundColour));
    EXPECT_EQ(page->ColourIndex(), 3);
    EXPECT_EQ(page->Preview(kBackgroundColour).size(), QImage(GetSkinImagePath("chat_setting_color04.png")).size());
    page->SendMessage(WM_COMMAND, ID_MESSAGE_PICTURE, 0);  // no picture yet: the dialog, cancelled
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(page->RadioChecked(kBackgroundPattern), generation == 1) << "generation 1 returns to the kind it had";
    EXPECT_EQ(page->RadioChecked(kBackgroundColour), generation == 2);
    EXPECT_EQ(Stored("OldTalkBackImage"), "");

    answer = picture;
    page->SendMessage(WM_COMMAND, ID_MESSAGE_PICTURE, 0);
    EXPECT_EQ(Stored("OldTalkBackImage"), picture) << "stored at once";
    EXPECT_TRUE(page->RadioChecked(kBackgroundPicture));
    EXPECT_TRUE(page->PictureModeList().IsWindowVisible());
    page->SendMessage(UM_BACKGROUND_CHOSEN, 1, kBackgroundPattern);
    EXPECT_FALSE(page->PictureModeList().IsWindowVisible());
    page->SendMessage(WM_COMMAND, ID_MESSAGE_PICTURE, 0);
    EXPECT_EQ(dialogs, generation == 1 ? 2 : 3) << "generation 1 still names the picture";
    page->PictureModeList().SetCurSel(1);
    page->Apply();
    EXPECT_EQ(Message("TALK_BACKGROUND"), "[STRETCH]" + picture);
    Reopen();
    qvtest::ForgetStoredSettings(*store_);
  }
}

TEST_F(MessagePageTest, TheSecondGenerationNoteOptions) {
  store_->SetConfigValue("ORIGINALMSG_OPTION", "0");
  store_->SetConfigValue("READ_MSG_ONECLICK", "Y");
  store_->SetConfigValue("POPUP_MSG_INSTANT", "Y");
  CConfigurationMessage* page = OpenPage(2);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->HasControl(page->NoteOption(ID_MESSAGE_POPUP_NOTE))) << "only with the site's option";
  EXPECT_EQ(page->NoteOption(ID_MESSAGE_QUOTE_ORIGINAL).GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(page->NoteOption(ID_MESSAGE_ONE_CLICK_READ).GetCheck(), BST_CHECKED);
  page->SendMessage(WM_COMMAND, ID_MESSAGE_QUOTE_ORIGINAL, 0);
  page->Apply();
  EXPECT_EQ(Stored("ORIGINALMSG_OPTION"), "7");
  EXPECT_EQ(Stored("READ_MSG_ONECLICK"), "Y");
  EXPECT_EQ(Stored("POPUP_MSG_INSTANT"), "N") << "written N without its box";

  Reopen();
  Profile([](SiteProfileValues& p) { p.popupMsgInstantOption = 1; });
  page = OpenPage(2);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->NoteOption(ID_MESSAGE_POPUP_NOTE).GetCheck(), BST_UNCHECKED);
  page->NoteOption(ID_MESSAGE_POPUP_NOTE).SetCheck(BST_CHECKED);
  page->Apply();
  EXPECT_EQ(Stored("POPUP_MSG_INSTANT"), "Y");
}

TEST_F(MessagePageTest, TheBlockedUserButtonsNeedTheSignInAndOpenTheirList) {
  const WindowOpeners saved = GetWindowOpeners();
  WindowOpeners openers = saved;
  FillFeatureWindowOpeners(openers);
  InstallWindowOpeners(openers);
  Client("CLIENT", "USE_BLOCK_MENU", "Y");
  for (int generation : {1, 2}) {
    SCOPED_TRACE(generation);
    SetMainViewShownFlag(false);
    CConfigurationMessage* page = OpenPage(generation);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->HasControl(page->Button(ID_MESSAGE_BLOCK_TALK)));
    SavePicture(*page, QStringLiteral("message_page%1").arg(generation));
    page->SendMessage(WM_COMMAND, ID_MESSAGE_BLOCK_NOTE, 0);
    EXPECT_EQ(asked_, CStringArray{QStringLiteral(u"로그인 후 사용할수 있습니다.")});
    SetMainViewShownFlag(true);
    page->SendMessage(WM_COMMAND, ID_MESSAGE_BLOCK_TALK, 0);
    const std::vector<HWND> open = BlockedUserWindows();
    ASSERT_EQ(open.size(), 1u);
    auto* blocked = dynamic_cast<CBlockUserSettingWindow*>(CWnd::FromHandle(open[0]));
    ASSERT_NE(blocked, nullptr);
    EXPECT_EQ(blocked->View().Type(), "T");
    EXPECT_EQ(blocked->View().Generation(), GETSINGLE(CUWindowFactory).GetVariant(WindowKind::BlockedUsers) == 2 ? 2 : 1);
    ::DestroyWindow(open[0]);
    Reopen();
  }
  Client("CLIENT", "USE_BLOCK_MENU", "N");
  CConfigurationMessage* page = OpenPage();
  InstallWindowOpeners(saved);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->HasControl(page->Button(ID_MESSAGE_BLOCK_TALK)));
}

// With both blocked-user rows the red notice still lies inside the page, on as many
// lines as its text needs rather than one line cut short.
TEST_F(MessagePageTest, TheDeleteNoticeIsInsideThePageAndWrapped) {
  Client("CLIENT", "USE_BLOCK_MENU", "Y");
  Client("CLIENT", "USE_DELETE_MESSAGE", "Y");
  CConfigurationMessage* page = OpenPage(1);
  ASSERT_NE(page, nullptr);
  CUSkinLabel& notice = page->Notice();
  ASSERT_TRUE(page->HasControl(notice));
  ASSERT_TRUE(qvtest::PumpUntil([&] {
    CRect client, rect;
    page->GetClientRect(&client);
    notice.GetWindowRect(&rect);
    page->ScreenToClient(&rect);
    return rect.bottom <= client.bottom && rect.Height() >= notice.WrappedTextHeight(rect.Width());
  }, 3000));
  CRect rect;
  notice.GetClientRect(&rect);
  SavePicture(*page, QStringLiteral("message_page_notice"));
  EXPECT_GT(notice.WrappedTextHeight(rect.Width()), notice.WrappedTextHeight(1 << 20)) << "the text takes two lines";
}

TEST_F(MessagePageTest, AllNotesGoAfterTwoQuestionsSentBoxAlarmsThenReceivedBox) {
  Profile([](SiteProfileValues& p) { p.noteDeleteAllOption = 1; });
  CConfigurationMessage* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->HasControl(page->Button(ID_MESSAGE_DELETE_NOTES)));
  EXPECT_TRUE(page->Button(ID_MESSAGE_DELETE_NOTES).IsWindowEnabled());
  page->SendMessage(WM_COMMAND, ID_MESSAGE_DELETE_NOTES, 0);
  ASSERT_EQ(asked_.size(), 1);
  EXPECT_EQ(asked_[0], QStringLiteral(u"쪽지함에 알림 / 수신함 / 발신함 데이터가 모두 삭제됩니다.\n삭제하시겠습니까?"));
  EXPECT_EQ(replies_[0], CStringArray{"ALLMESSAGEDELETE"});
  Answer(*page, "ALLMESSAGEDELETE", 0);  // declined
  Answer(*page, "ALLMESSAGE");           // not the page's reply
  EXPECT_EQ(asked_.size(), 1);
  Answer(*page, "ALLMESSAGEDELETE");
  ASSERT_EQ(asked_.size(), 2);
  EXPECT_EQ(asked_[1], QStringLiteral(u"정말 삭제하시겠습니까?"));
  EXPECT_EQ(replies_[1], CStringArray{"ALLMESSAGEDELETE_CONFIRM"});

  Answer(*page, "ALLMESSAGEDELETE_CONFIRM");
  CStringTable rows;
  ASSERT_TRUE(store_->Database().Query("SELECT COUNT(*) FROM tblMessage", rows));
  EXPECT_EQ(rows.GetCell(0, 0), "0");
}

TEST_F(MessagePageTest, DeletingAllChatsHasTheMainViewMakeTheRoomListFirst) {
  Profile([](SiteProfileValues& p) { p.deleteAllRoomsBits = 4; });
  CConfigurationMessage* page = OpenPage();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->HasControl(page->Button(ID_MESSAGE_DELETE_TALKS)));
  page->SendMessage(WM_COMMAND, ID_MESSAGE_DELETE_TALKS, 0);
  EXPECT_EQ(Received(UM_BUILD_TAB_PAGES), 1);
  EXPECT_EQ(replies_.back(), CStringArray{"ALLROOMDELETE"});
}

// ---- the absent section ----

class AbsentSectionTest : public MessagePageTest {
 protected:
  void SetUp() override {
    MessagePageTest::SetUp();
    Profile([](SiteProfileValues& p) { p.proxyReceiverFeature = 1; });
    Put("lee", QStringLiteral(u"이서연#대리#개발팀"));
    Own(QStringLiteral(u"김민수#과장#경영지원팀#######1001"));  // 10 fields
  }
  void Own(const CString& info) { Put("kim", info); }
  void OwnAbsent(const char* proxy, const CString& message, const char* flag) {
    Own(QStringLiteral(u"김민수#과장#경영지원팀#######1001#%1#%2#%3").arg(proxy, message, flag));
  }
};

TEST_F(AbsentSectionTest, TwelveFieldsLeaveTheInitialStateAndThirteenLoadTheServersState) {
  Own(QStringLiteral(u"김민수#과장#경영지원팀#######1001#lee#away"));  // 12 fields
  CConfigurationMessage* page = OpenPage();
  ASSERT_NE(page, nullptr);
  CAbsentSection& absent = page->Absent();
  ASSERT_TRUE(absent.Built());
  EXPECT_EQ(absent.Check().GetCheck(), BST_UNCHECKED);
  EXPECT_TRUE(absent.ProxyButton().IsWindowEnabled());
  EXPECT_TRUE(absent.MessageEditable());
  EXPECT_EQ(absent.ProxyLabelText(), QStringLiteral(u"수신 대리자를 지정하세요."));
  EXPECT_EQ(absent.MessageEdit().GetText(), "");
  Reopen();

  OwnAbsent("lee", QStringLiteral(u"휴가중"), "1");
  page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Absent().Check().GetCheck(), BST_CHECKED);
  EXPECT_EQ(page->Absent().ProxyLabelText(), QStringLiteral(u"이서연"));
  EXPECT_EQ(page->Absent().MessageEdit().GetText(), QStringLiteral(u"휴가중"));
  EXPECT_EQ(Stored("SELECT_PROXY_RECEIVER"), QStringLiteral(u"이서연"));
  EXPECT_EQ(Stored("ABSENT_MESSAGE_TO_PROXY_RECEIVER"), QStringLiteral(u"휴가중"));
  SavePicture(*page, "absent_section");
  Reopen();

  // An unknown proxy is asked of the main window once, and his id is kept.
  OwnAbsent("ghost", QStringLiteral(u"휴가중"), "0");
  page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Received(UM_REQUEST_USER_INFO), 1);
  EXPECT_EQ(page->Absent().ProxyId(), "ghost");
  EXPECT_EQ(page->Absent().ProxyLabelText(), QStringLiteral(u"수신 대리자를 지정하세요."));
  EXPECT_FALSE(page->Absent().ProxyButton().IsWindowEnabled());
  EXPECT_FALSE(page->Absent().MessageEditable());
}

TEST_F(AbsentSectionTest, AHashOrAMissingProxyRefusesTheWholePage) {
  const struct {
    bool checked;
    const char16_t* text;
    const char16_t* refusal;
  } cases[] = {
      {false, u"a#b", u"부재중 메시지에는 #이 포함될 수 없습니다."},
      {true, u"휴가", u"대리수신인을 지정해주세요."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.refusal).toStdString());
    CConfigurationMessage* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->Absent().Check().SetCheck(c.checked ? BST_CHECKED : BST_UNCHECKED);
    page->Absent().MessageEdit().SetText(QString::fromUtf16(c.text));
    CString shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown = box->text();
        box->accept();
      }
    });
    closer.start(5);
    EXPECT_EQ(page->Apply(), kApplyRefused);
    closer.stop();
    EXPECT_EQ(shown, QString::fromUtf16(c.refusal));
    EXPECT_EQ(Message("TALK_BACKGROUND"), "[none]") << "nothing of the page is written";
    EXPECT_EQ(Stored("SELECT_PROXY_RECEIVER"), "");
    Reopen();
  }
}

}  // namespace
}  // namespace settingstest
