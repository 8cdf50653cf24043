// The profile editor of both generations over the real local store, opened through
// the real opener: the status lists, the lines and settings OK leaves, the refused
// empty absence text, the grade mark, Escape, the public flag's web notice, and the
// own photo (size limits, a file that is no picture, the press-and-release rule, the
// one announcement after an upload).
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWidget>

#include "alerts/alert_window.h"
#include "app/feature_window_openers.h"
#include "common/alert_box.h"
#include "common/list_windows.h"
#include "common/secondary_windows.h"
#include "common/messenger_mgr.h"
#include "common/server_addresses.h"
#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/tab_menu_records.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "mainview/more_page.h"
#include "net/http_messages.h"
#include "net/photo_download_queue.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"
#include "support/loopback_listener.h"
#include "support/message_counter.h"
#include "support/recording_command_sink.h"
#include "support/skin_store_suite.h"
#include "support/stored_settings.h"
#include "ui/list/popup_list.h"
#include "users/profile/my_info_window.h"
#include "users/profile/photo_upload_progress.h"
#include "users/profile/profile_edit_messages.h"
#include "users/profile/profile_edit_window.h"

namespace {

const CString kOwnId = "kimms";
const CString kEmptyAbsence = QStringLiteral(u"부재중 메시지를 입력해주세요.");

// A web service that answers every GET with 200 and keeps the request lines.
class RecordingWebService {
 public:
  RecordingWebService() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
          buffer_[socket] += socket->readAll();
          if (!buffer_[socket].contains("\r\n\r\n")) return;
          lines_ << QString::fromLatin1(buffer_[socket].left(buffer_[socket].indexOf("\r\n")));
          socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nOK");
          socket->disconnectFromHost();
        });
      }
    });
  }
  QString Address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  const QStringList& Lines() const { return lines_; }

 private:
  QTcpServer server_;
  std::map<QTcpSocket*, QByteArray> buffer_;
  QStringList lines_;
};

class ProfileEditTest : public qvtest::SkinStoreSuite {
 protected:
  void SetUp() override {
    QFile::remove(folders_->ProgramDir() + "Client.ini");
    ClearIniValueCache();
    qvtest::ForgetStoredSettings(CDBEmulator::GetInstance());
    ServerConfigMap::Clear();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    InstallProfileEditWindowCreator();
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::ProfileEditor, 1);
    SetMyUserId(kOwnId);
    SetMyStatus(1);
    SetMyNickname(QStringLiteral(u"예전 메시지"));
    SetMyInfoPublic(0);
    SetMyName(QStringLiteral(u"김민수"));
    SetMyPosition(QStringLiteral(u"과장"));
    SetMyDeptName(QStringLiteral(u"개발팀"));
    // A file server that refuses at once: a put ends quickly with a failure.
    const qvtest::LoopbackListener closed = qvtest::ListenOnLoopback(1);
    ::close(closed.fd);
    ServerAddresses servers = qv::GetServerAddresses();
    servers.proxyHost = "127.0.0.1";
    servers.proxyPort = closed.port;
    qv::SetServerAddresses(servers);
    ClearPhotoRequests();
  }
  void TearDown() override {
    if (IOpenFrame* open = FindProfileEditWindow()) ::DestroyWindow(open->GetFrameHwnd());
    for (int k = 0; k < 20 && FindAlertBox(lastAlert_, alertOwner_) != nullptr; ++k)
      ::DestroyWindow(FindAlertBox(lastAlert_, alertOwner_)->GetFrameHwnd());
    qvtest::PumpFor(20);
    GETSINGLE(CUWindowFactory).SetWindowCreator(WindowKind::ProfileEditor, {});
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    qv::SiteProfile().With([](SiteProfileValues& p) { p.allowPhotoHiding = 0; });
    ClearPhotoRequests();
  }
  void Ini(const QString& section, const QString& key, const QString& value) {
    folders_->Installed("Client.ini", section, key, value);
    ClearIniValueCache();
  }
  CProfileEditWindowInterface* Open(int variant = 1) {
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::ProfileEditor, variant);
    const HWND hwnd = ShowProfileEditWindowChecked(CRect(100, 100, 440, 635), 0);
    return dynamic_cast<CProfileEditWindowInterface*>(CWnd::FromHandle(hwnd));
  }
  CProfileEditView& First(CProfileEditWindowInterface* frame) { return dynamic_cast<CProfileEditView&>(frame->View()); }
  CProfileEditView2& Second(CProfileEditWindowInterface* frame) { return dynamic_cast<CProfileEditView2&>(frame->View()); }
  bool Closed(HWND hwnd) { return qvtest::PumpUntil([&] { return !::IsWindow(hwnd); }, 5000); }
  bool AlertShown(const CString& text, HWND owner) {
    lastAlert_ = text;
    alertOwner_ = owner;
    return qvtest::PumpUntil([&] { return FindAlertBox(text, owner) != nullptr; }, 5000);
  }
  static CString Config(const char* key) { return CDBEmulator::GetInstance().GetConfigValue(key); }
  // The view painted once, so that the photo's places are known.
  static void Painted(CProfileEditViewBase& view) {
    view.Invalidate();
    view.UpdateWindow();
    qvtest::PumpUntil([&] { return !view.Photo().PhotoRect().IsRectEmpty(); }, 5000);
  }
  CString Picture(const QString& name, int width, int height) {
    const QString path = folders_->ProgramDir() + name;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path, "PNG");
    return path;
  }

  qvtest::RecordingCommandSink sent_;
  CString lastAlert_;
  HWND alertOwner_ = 0;
};

TEST_F(ProfileEditTest, TheFirstGenerationListsTheConfiguredStatusesAndSendsTheCodeOfThePosition) {
  const struct {
    const char* status;
    const char16_t* custom;
    int current;
    int count;
    int selected;
    int choose;
    const char* icn;
  } cases[] = {
      {"", u"", 2, 6, 2, 4, "ICN\tkimms\t4"},
      {"on|0|1,away|1|2", u"", 1, 2, 0, 1, "ICN\tkimms\t2"},
      {"on|0|1,away|1|2", u"", 4, 2, -1, -1, "ICN\tkimms\t0"},
      {"", u"일함,쉼", 1, 6, 1, 0, "ICN\tkimms\t0"},
  };
  for (const auto& c : cases) {
    Ini("CLIENT", "STATUS", QString::fromUtf8(c.status));
    Ini("CLIENT", "CUSTOM_STATUS", QString::fromUtf16(c.custom));
    SetMyStatus(c.current);
    CProfileEditWindowInterface* frame = Open();
    ASSERT_NE(frame, nullptr);
    CProfileEditView& view = First(frame);
    EXPECT_EQ(view.StatusList().GetCount(), c.count) << c.status;
    EXPECT_EQ(view.StatusList().GetCurSel(), c.selected) << c.status;
    if (*c.custom != 0) {
      EXPECT_EQ(view.StatusList().GetItemText(1), QStringLiteral(u"쉼"));
    } else if (*c.status != 0) {
      EXPECT_EQ(view.StatusList().GetItemText(1), QStringLiteral(u"자리비움"));
    }
    if (c.choose >= 0) view.StatusList().SetCurSel(c.choose);
    const HWND hwnd = frame->GetSafeHwnd();
    const int before = static_cast<int>(sent_.Commands().size());
    view.SendMessage(WM_COMMAND, CProfileEditViewBase::kOk, 0);
    ASSERT_TRUE(Closed(hwnd)) << c.status;
    EXPECT_EQ(sent_.Commands().value(before), QString::fromUtf8(c.icn));
  }
}

// A press and release on a box's square, as the pointer gives them, or on its caption.
void ClickBoxAt(CUSkinCheckBox& box, QPoint at) {
  QWidget* widget = box.GetWidget();
  QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// Every check box of both generations toggles on its square as on its caption.
TEST_F(ProfileEditTest, TheCheckBoxesToggleOnTheirSquare) {
  Ini("TREE", "USE_USER_INFO_PUBLIC", "Y");
  for (int generation : {1, 2}) {
    SCOPED_TRACE(generation);
    CProfileEditWindowInterface* frame = Open(generation);
    ASSERT_NE(frame, nullptr);
    std::vector<CUSkinCheckBox*> boxes;
    if (generation == 1) boxes = {&First(frame).AwayBox(), &First(frame).BusyBox(), &First(frame).PublicBox()};
    else boxes = {&Second(frame).AwayBox(), &Second(frame).BusyBox()};
    for (CUSkinCheckBox* box : boxes) {
      ASSERT_NE(box->GetSafeHwnd(), HWND(0));
      const int before = box->GetCheck();
      ClickBoxAt(*box, QPoint(5, 8));
      EXPECT_NE(box->GetCheck(), before) << "the square";
      ClickBoxAt(*box, QPoint(60, 8));
      EXPECT_EQ(box->GetCheck(), before) << "the caption";
    }
    const HWND hwnd = frame->GetSafeHwnd();
    ::DestroyWindow(hwnd);
    qvtest::PumpFor(20);
  }
}

TEST_F(ProfileEditTest, TheFirstGenerationSendsItsLinesStoresTheAbsenceKeysAndItsState) {
  CDBEmulator::GetInstance().SetConfigValue("ShowMessageWhenOther", QStringLiteral(u"회의 중"));
  CProfileEditWindowInterface* frame = Open();
  ASSERT_NE(frame, nullptr);
  CRect rect;
  frame->GetWindowRect(&rect);
  EXPECT_EQ(rect.Size(), CSize(340, 535));
  EXPECT_EQ(frame->GetWindowKind(), WINDOW_KIND_PROFILE_EDIT);
  EXPECT_EQ(Open(), frame) << "a second opening raises the open editor";
  CProfileEditView& view = First(frame);
  EXPECT_EQ(view.AbsenceEdit().GetText(), QStringLiteral(u"회의 중"));
  EXPECT_EQ(view.BusyBox().GetCheck(), BST_CHECKED);
  EXPECT_EQ(view.AwayBox().GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(view.AbsenceCounter().GetText(), "0/60");
  view.StatusList().SetCurSel(3);
  view.NicknameEdit().SetText(QStringLiteral(u"새\t메시지\f"));
  view.AbsenceEdit().SetText(QStringLiteral(u"곧 돌아옵니다"));
  view.SendMessage(UM_EDIT_CHANGED, reinterpret_cast<WPARAM>(&view.AbsenceEdit()), 0);
  EXPECT_EQ(view.AbsenceCounter().GetText(), "7/60") << "only the absence counter follows the absence box";
  EXPECT_EQ(view.NicknameCounter().GetText(), "0/30");
  view.AwayBox().SetCheck(BST_CHECKED);
  view.BusyBox().SetCheck(BST_UNCHECKED);
  const HWND hwnd = frame->GetSafeHwnd();
  view.SendMessage(WM_COMMAND, CProfileEditViewBase::kOk, 0);
  ASSERT_TRUE(Closed(hwnd));
  EXPECT_EQ(sent_.Commands(), (CStringArray{"ICN\tkimms\t3", QStringLiteral(u"Nick\t새메시지")}));
  EXPECT_EQ(Config("ShowMessageWhenAbsent"), QStringLiteral(u"곧 돌아옵니다"));
  EXPECT_EQ(Config("ShowMessageWhenOther"), "") << "an unticked box removes its key";
  EXPECT_EQ(GetMyStatus(), 3);
  EXPECT_EQ(GetMyNickname(), QStringLiteral(u"새메시지"));
}

// The absence check comes first: after the refusal the server and the client's own
// state still agree.
TEST_F(ProfileEditTest, AnEmptyAbsenceTextWithATickedBoxIsRefusedBeforeAnythingIsSentOrStored) {
  CDBEmulator::GetInstance().SetConfigValue("ShowMessageWhenAbsent", QStringLiteral(u"자리 비움"));
  CProfileEditWindowInterface* frame = Open();
  ASSERT_NE(frame, nullptr);
  CProfileEditView& view = First(frame);
  view.StatusList().SetCurSel(2);
  view.AbsenceEdit().SetText(CString());
  view.SendMessage(WM_COMMAND, CProfileEditViewBase::kOk, 0);
  EXPECT_TRUE(AlertShown(kEmptyAbsence, view.m_hWnd));
  EXPECT_TRUE(sent_.Commands().isEmpty());
  EXPECT_EQ(Config("ShowMessageWhenAbsent"), QStringLiteral(u"자리 비움"));
  EXPECT_EQ(GetMyStatus(), 1);
  EXPECT_TRUE(::IsWindow(frame->GetSafeHwnd())) << "the editor stays open";
}

TEST_F(ProfileEditTest, TheGradeMarkIsSentOnlyWithItsBoxAndNeverStored) {
  Ini("TREE", "USE_USER_INFO_RANK", "Y");
  Ini("TREE", "USE_USER_INFO_PUBLIC", "Y");
  const struct {
    bool ticked;
    const char16_t* nick;
  } cases[] = {{true, u"Nick\t[6급] 홍길동"}, {false, u"Nick\t홍길동"}};
  for (const auto& c : cases) {
    SetMyNickname(QStringLiteral(u"[6급] 홍길[6급]동"));
    CProfileEditWindowInterface* frame = Open();
    ASSERT_NE(frame, nullptr);
    CProfileEditView& view = First(frame);
    ASSERT_NE(view.GradeBox().GetSafeHwnd(), HWND(0));
    EXPECT_EQ(view.GradeBox().GetCheck(), BST_CHECKED) << "ticked for a nickname that starts with the mark";
    CRect grade, open;
    view.GradeBox().GetWindowRect(&grade);
    view.PublicBox().GetWindowRect(&open);
    EXPECT_FALSE(grade.IntersectRect(grade, open)) << "both boxes of the shared row stay visible";
    view.GradeBox().SetCheck(c.ticked ? BST_CHECKED : BST_UNCHECKED);
    const HWND hwnd = frame->GetSafeHwnd();
    const int before = static_cast<int>(sent_.Commands().size());
    view.SendMessage(WM_COMMAND, CProfileEditViewBase::kOk, 0);
    ASSERT_TRUE(Closed(hwnd));
    EXPECT_EQ(sent_.Commands().value(before + 1), QString::fromUtf16(c.nick));
    EXPECT_EQ(GetMyNickname(), QStringLiteral(u"홍길동"));
  }
}

TEST_F(ProfileEditTest, TheSecondGenerationSendsAbsentMsgWithSafeFieldsAndTheCodeOfTheIndex) {
  Ini("CLIENT", "STATUS", "on|0|1,away|1|2,busy|2|3");
  qv::SiteProfile().With([](SiteProfileValues& p) {
    p.presenceStatusLabels = {QStringLiteral(u"!IMG:icon_status_online.png! 온라인"), QStringLiteral(u"자리비움"),
                              QStringLiteral(u"다른용무중")};
  });
  CDBEmulator::GetInstance().SetConfigValue("CheckShowMessageWhenOther", "Y");
  SetMyStatus(2);
  CProfileEditWindowInterface* frame = Open(2);
  ASSERT_NE(frame, nullptr);
  CRect rect;
  frame->GetWindowRect(&rect);
  EXPECT_EQ(rect.Size(), CSize(360, 410));
  CProfileEditView2& view = Second(frame);
  EXPECT_EQ(view.SelectedIndex(), 1);
  EXPECT_EQ(view.CurrentStatusText(), QStringLiteral(u"자리비움"));
  EXPECT_EQ(view.BusyBox().GetCheck(), BST_CHECKED);
  EXPECT_EQ(view.AbsenceCounterText(), "/20");

  // The open flag alternates: the press after a list only clears it.
  CPopupList::SetOpenHook([](CPopupList* popup) {
    const LPARAM at = MAKELPARAM(40, 2 * 25 + 10);
    popup->List().GetScrollView()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    popup->List().GetScrollView()->SendMessage(WM_LBUTTONUP, 0, at);
  });
  view.SendMessage(WM_COMMAND, CProfileEditViewBase::kStatusButton, 0);
  CPopupList::SetOpenHook(nullptr);
  EXPECT_EQ(view.SelectedIndex(), 2);
  EXPECT_TRUE(view.ListOpenFlag());
  view.SendMessage(WM_COMMAND, CProfileEditViewBase::kStatusButton, 0);
  EXPECT_FALSE(view.ListOpenFlag()) << "no list opened (no hook, nothing waited)";

  view.AbsenceEdit().SetText(QStringLiteral(u"외근\t중\r\n연락주세요"));
  view.NicknameEdit().SetText(QStringLiteral(u"출장"));
  view.AwayBox().SetCheck(BST_CHECKED);
  view.BusyBox().SetCheck(BST_UNCHECKED);
  const HWND hwnd = frame->GetSafeHwnd();
  view.SendMessage(WM_COMMAND, CProfileEditViewBase::kOk, 0);
  ASSERT_TRUE(Closed(hwnd));
  const CString field = QStringLiteral(u"외근 중<BR>연락주세요");
  EXPECT_EQ(sent_.Commands(), (CStringArray{"AbsentMsg\tkimms\t" + field + "\t" + field, "ICN\tkimms\t3",
                                            QStringLiteral(u"Nick\t출장")}));
  EXPECT_EQ(Config("CheckShowMessageWhenAbsent"), "Y");
  EXPECT_EQ(Config("CheckShowMessageWhenOther"), "N");
  EXPECT_EQ(Config("ShowMessageWhenAbsent"), QStringLiteral(u"외근\t중\r\n연락주세요"));
  EXPECT_EQ(GetMyStatus(), 3);
  qv::SiteProfile().With([](SiteProfileValues& p) { p.presenceStatusLabels.clear(); });
}

TEST_F(ProfileEditTest, EscapeClosesUnlessUseEscapeSaysOtherwise) {
  for (const char* setting : {"", "N"}) {
    if (*setting != 0) Ini("CLIENT", "USE_ESCAPE", setting);
    CProfileEditWindowInterface* frame = Open();
    ASSERT_NE(frame, nullptr);
    const HWND hwnd = frame->GetSafeHwnd();
    MSG escape{};
    escape.hwnd = hwnd;
    escape.message = WM_KEYDOWN;
    escape.wParam = VK_ESCAPE;
    EXPECT_TRUE(frame->PreTranslateMessage(&escape)) << "the key is consumed either way";
    if (*setting == 0) {
      EXPECT_TRUE(Closed(hwnd));
    } else {
      qvtest::PumpFor(100);
      EXPECT_TRUE(::IsWindow(hwnd)) << "USE_ESCAPE N";
    }
  }
}

TEST_F(ProfileEditTest, OnlyAChangedPublicFlagSendsOneGetToPublicUrl) {
  Ini("TREE", "USE_USER_INFO_PUBLIC", "Y");
  RecordingWebService web;
  ServerConfigMap::Set("PUBLIC_URL", web.Address() + "/public?userId=<USER_ID>&public=<PUBLIC>");
  for (int toggles : {2, 1}) {
    CProfileEditWindowInterface* frame = Open();
    ASSERT_NE(frame, nullptr);
    CProfileEditView& view = First(frame);
    ASSERT_NE(view.PublicBox().GetSafeHwnd(), HWND(0));
    EXPECT_EQ(view.PublicBox().GetCheck(), BST_UNCHECKED);
    for (int k = 0; k < toggles; ++k)
      view.PublicBox().SetCheck(view.PublicBox().GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    const HWND hwnd = frame->GetSafeHwnd();
    view.SendMessage(WM_COMMAND, CProfileEditViewBase::kOk, 0);
    ASSERT_TRUE(Closed(hwnd));
  }
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !web.Lines().isEmpty(); }, 10000));
  qvtest::PumpFor(200);
  EXPECT_EQ(web.Lines(), QStringList{"GET /public?userId=kimms&public=1 HTTP/1.1"});
  EXPECT_EQ(IsMyInfoPublic(), 1);
}

TEST_F(ProfileEditTest, APictureUpToFullHdIsPutLargerOnesAndNonPicturesAreRefused) {
  CProfileEditWindowInterface* frame = Open();
  ASSERT_NE(frame, nullptr);
  CProfileEditView& view = First(frame);
  Painted(view);
  ASSERT_FALSE(view.Photo().PhotoRect().IsRectEmpty());
  const CString large = Picture("large.png", 1921, 1080);
  const CString text = folders_->ProgramDir() + "notes.png";
  {
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain words, no picture");
  }
  const CString fits = Picture("fits.png", 1920, 1080);
  CString answer;
  int asked = 0;
  view.choosePhotoFile = [&](CWnd*) {
    ++asked;
    return answer;
  };
  const CPoint photo = view.Photo().PhotoRect().CenterPoint();
  const LPARAM at = MAKELPARAM(photo.x, photo.y);
  auto click = [&](const CString& path) {
    answer = path;
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    view.SendMessage(WM_LBUTTONUP, 0, at);
  };
  click(large);
  EXPECT_TRUE(AlertShown(QStringLiteral(u"선택하신 사진 파일의 픽셀이 너무 커서 추가하실 수 없습니다.\r\n"
                                        u"등록 가능한 사진 파일의 최대 픽셀은 1920 * 1080 입니다."),
                         view.m_hWnd));
  click(text);
  EXPECT_TRUE(AlertShown(QStringLiteral(u"사진 파일을 불러올 수 없습니다."), view.m_hWnd));
  EXPECT_FALSE(view.PhotoChangePending()) << "nothing was put";

  // A press on the photo released on the delete button does nothing.
  const CPoint corner = view.Photo().DeleteRect().CenterPoint();
  ASSERT_FALSE(view.Photo().DeleteRect().IsRectEmpty());
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
  view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(corner.x, corner.y));
  EXPECT_EQ(asked, 2);
  EXPECT_FALSE(view.PhotoChangePending());

  // The refusing file server fails the put: its notice, then the photo is asked again.
  ClearPhotoRequests();
  click(fits);
  EXPECT_TRUE(AlertShown(QStringLiteral(u"업로드에 실패하였습니다."), view.m_hWnd));
  EXPECT_TRUE(qvtest::PumpUntil([&] { return view.PhotoChangePending(); }, 5000));
  bool askedAgain = false;
  for (const DOWNLOAD_IMAGE_QUEUE& request : PendingPhotoRequests()) askedAgain |= request.id == kOwnId;
  EXPECT_TRUE(askedAgain);
}

TEST_F(ProfileEditTest, TheArrivalAfterAnUploadIsAnnouncedOnceAndEveryArrivalReloadsTheMorePage) {
  qvtest::CMessageCounter lists(UM_USER_PHOTO_CHANGED);
  qvtest::CMessageCounter more(UM_MORE_RELOAD_PHOTO);
  RegisterListWindow(lists.m_hWnd);
  RegisterWindowHandle(RegisteredWindow::kMorePage, more.m_hWnd);
  CProfileEditWindowInterface* frame = Open();
  ASSERT_NE(frame, nullptr);
  CProfileEditView& view = First(frame);
  const CString photo = Picture("own.png", 300, 200);
  view.SendMessage(UM_PHOTO_UPLOAD_CLOSED, 0, 0);
  for (int k = 0; k < 2; ++k)
    view.SendMessage(UM_PROFILE_IMAGE_READY, reinterpret_cast<WPARAM>(kOwnId.utf16()),
                     reinterpret_cast<LPARAM>(photo.utf16()));
  EXPECT_TRUE(more.WaitForCount(2, 5000));
  EXPECT_EQ(lists.count, 1) << "only the first arrival after the closed pop-up";
  EXPECT_EQ(view.Photo().Shown().size(), QSize(100, 100));
  UnregisterListWindow(lists.m_hWnd);
  RegisterWindowHandle(RegisteredWindow::kMorePage, 0);
}

TEST_F(ProfileEditTest, WithoutPictureEditingTheArrivedPhotoHasNoDeleteButton) {
  CDBEmulator::GetInstance().SetConfigValue("USE_EDIT_PICTURE", "N");
  CProfileEditWindowInterface* frame = Open();
  ASSERT_NE(frame, nullptr);
  CProfileEditView& view = First(frame);
  const CString photo = Picture("plain.png", 120, 120);
  view.SendMessage(UM_PROFILE_IMAGE_READY, reinterpret_cast<WPARAM>(kOwnId.utf16()),
                   reinterpret_cast<LPARAM>(photo.utf16()));
  Painted(view);
  EXPECT_TRUE(view.Photo().DeleteRect().IsRectEmpty());
  int asked = 0;
  view.choosePhotoFile = [&](CWnd*) { return ++asked, CString(); };
  const CPoint at = view.Photo().PhotoRect().CenterPoint();
  view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  view.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(asked, 0);
}

TEST_F(ProfileEditTest, TheFirstGenerationShrinksWithoutChatAndWithTheHiddenPhoto) {
  Ini("TREE", "HIDE_USER_PHOTO", "Y");
  qv::SiteProfile().With([](SiteProfileValues& p) { p.allowPhotoHiding = 1; });
  CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_MESSAGE);
  CProfileEditWindowInterface* frame = Open();
  CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
  ASSERT_NE(frame, nullptr);
  CRect rect;
  frame->GetWindowRect(&rect);
  EXPECT_EQ(rect.Size(), CSize(340, 535 - 150 - 130));
  CProfileEditView& view = First(frame);
  EXPECT_TRUE(view.PhotoHidden());
  EXPECT_EQ(view.AbsenceEdit().GetSafeHwnd(), HWND(0));
  EXPECT_TRUE(PendingPhotoRequests().empty()) << "no photo is asked for a hidden area";
}

// Pictures for the developer to look at: with QV_PROFILE_SHOTS set to a folder, both
// editor generations with a photo, the upload pop-up over the first and the
// my-information editor are saved there (run under Xvfb for the real platform's
// drawing). Without it the test is skipped.
TEST_F(ProfileEditTest, SavesTheEditorsAndTheUploadPopUpForTheDeveloper) {
  const QString folder = qEnvironmentVariable("QV_PROFILE_SHOTS");
  if (folder.isEmpty()) GTEST_SKIP() << "QV_PROFILE_SHOTS names no folder";
  QDir().mkpath(folder);
  Ini("TREE", "USE_USER_INFO_PUBLIC", "Y");
  CDBEmulator::GetInstance().SetConfigValue("ShowMessageWhenAbsent", QStringLiteral(u"회의 중입니다"));
  qv::SiteProfile().With([](SiteProfileValues& p) {
    p.presenceStatusLabels = {QStringLiteral(u"!IMG:icon_status_offline.png! 오프라인"),
                              QStringLiteral(u"!IMG:icon_status_online.png! 온라인"),
                              QStringLiteral(u"!IMG:icon_status_away.png! 자리비움")};
  });
  QImage face(400, 300, QImage::Format_RGB32);
  face.fill(QColor(0x3A, 0x76, 0xB3));
  {
    QPainter painter(&face);
    painter.setBrush(QColor(0xF0, 0xC0, 0x90));
    painter.drawEllipse(QRect(140, 60, 120, 150));
  }
  const CString photo = folders_->ProgramDir() + "face.png";
  face.save(photo, "PNG");
  auto shoot = [&](CWnd* window, const QString& name) {
    qvtest::PumpFor(300);
    if (QWidget* widget = window->GetWidget()) widget->window()->grab().save(folder + "/" + name);
  };
  for (int generation : {1, 2}) {
    CProfileEditWindowInterface* frame = Open(generation);
    ASSERT_NE(frame, nullptr);
    frame->View().SendMessage(UM_PROFILE_IMAGE_READY, reinterpret_cast<WPARAM>(kOwnId.utf16()),
                              reinterpret_cast<LPARAM>(photo.utf16()));
    shoot(frame, QStringLiteral("profile-editor-%1.png").arg(generation));
    if (generation == 1) {
      auto* uploader = new CPhotoUploadProgress();
      ASSERT_TRUE(uploader->Open(photo, &frame->View()));
      uploader->ShowWindow(SW_SHOW);
      if (QWidget* widget = uploader->GetWidget()) widget->grab().save(folder + "/upload-popup.png");
    }
    const HWND hwnd = frame->GetSafeHwnd();
    ::DestroyWindow(hwnd);
    qvtest::PumpFor(300);
  }
  InstallModUserInfoWindowCreator();
  User own;
  own.id = kOwnId;
  own.info = QStringLiteral(u"김민수#과장#개발팀#0212345678##01098765432#kimms@quorvex.test");
  CDBEmulator::GetInstance().Directory().PutUser(own);
  CWnd* info = CWnd::FromHandle(ShowModUserInfoWindowChecked());
  ASSERT_NE(info, nullptr);
  shoot(info, "my-information.png");
  ::DestroyWindow(info->GetSafeHwnd());
  SetSecondaryWindowCreator(SecondaryWindow::ModUserInfo, {});
  qv::SiteProfile().With([](SiteProfileValues& p) { p.presenceStatusLabels.clear(); });
}

}  // namespace
