// The co-worker registration window against the development server: a name look-up
// with two entries and the second picked; nobody found; registering with both signed
// documents (uploaded under the key before the submit), without any, and with a
// known e-mail; a blank form that the server does not have and one it has.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/screen_geometry.h"
#include "common/json_helpers.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "net/connection_services.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/reply_recorder.h"
#include "net/sign_in_steps.h"
#include "net/server_database_commands.h"
#include "net/session_config_values.h"
#include "net/ssl_socket.h"
#include "platform/menu.h"
#include "ui/skin/skin_menu.h"
#include "storage/db_emulator.h"
#include "storage/storage_sandbox.h"
#include "support/config_table.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/file_port_addresses.h"
#include "support/link_catcher.h"
#include "users/buddies/coworker_add_window.h"

namespace {

using W = CDoDazoUserAddWindow;

// Both people have the same name, so one name look-up gives two entries. They differ in the length
// of the phone's middle part and in the type of their documents, which shows which entry filled
// the form.
constexpr char kTwoCoworkers[] = R"({"coworkers": [
  {"name": "정하늘", "company": "한빛솔루션", "phone": "010-2345-6789", "visiblephone": "010-****-6789",
   "email": "haneul@hanbit.example", "agreement": "agreemen.pdf", "promise": "promise.pdf"},
  {"name": "정하늘", "company": "누리테크", "phone": "011-876-5432", "visiblephone": "011-***-5432",
   "email": "sky@nuri.example", "agreement": "agreemen.png", "promise": "promise.png"}]})";

// Creates missing folders and replaces an existing file. A failed ASSERT leaves only this helper,
// which is why the callers wrap it in ASSERT_NO_FATAL_FAILURE.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
  file.write(bytes);
}

// A file that cannot be opened reads as empty text, so a comparison with expected content fails in
// the ordinary way.
QString ReadText(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The next file dialog, once it is up, gets `path` and is accepted.
void AnswerNextFileDialog(const QString& path) {
  // The dialog runs modally inside the command that opens it, so the test cannot act after sending
  // that command. The timer is started beforehand and fires within the dialog's own event loop.
  auto* poll = new QTimer();
  QObject::connect(poll, &QTimer::timeout, [poll, path] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    // Stopped before accepting, so one call answers one dialog. The timer is deleted later because
    // this code still runs in its own signal.
    poll->stop();
    poll->deleteLater();
    if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) edit->setText(path);
    // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
  });
  poll->start(20);
}

// Each test has its own server, storage and signed-in connection. What the fixture installs in the
// process-wide singletons and settings has to be undone in TearDown, or it would reach the next
// test.
class CoworkerAddWindowNetTest : public ::testing::Test {
 protected:
  // Follows a fixed order: data files, server, settings that need its ports, storage and main
  // window, sign-in, and last the addresses of the registration service.
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    ResetSessionConfig();
    dir_ = sandbox_.Path("server");
    qvtest::DevServerProcess::WriteSampleData(dir_);
    // Written after the sample data, so that exactly these two people are registered when the
    // server starts.
    ASSERT_NO_FATAL_FAILURE(WriteBytes(QDir(dir_).filePath("coworkers.json"), kTwoCoworkers));
    ASSERT_NO_FATAL_FAILURE(WriteBytes(QDir(dir_).filePath("files/agreement.hwp"), "blank consent form"));
    ASSERT_TRUE(server_.Start(dir_, {"--file-port", "0"})) << server_.Error().toStdString();
    sandbox_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    const QString web = "https://127.0.0.1:" + QString::number(server_.ServicePort("https"));
    const QString plain = "http://127.0.0.1:" + QString::number(server_.ServicePort("http"));
    sandbox_.Installed("Client.ini", "AUTHORIZATION", "AGREEMENT", plain + "/files/agreement.hwp");
    // No such file is written to the server's folder, so this form gives the failing download,
    // while the agreement written above gives the good one.
    sandbox_.Installed("Client.ini", "AUTHORIZATION", "PROMISE", plain + "/files/missing.hwp");
    // Settings are cached once read, so the lines just installed count only after the cache is
    // emptied.
    ClearIniValueCache();
    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
    InstallConnectionServices();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    CProcessor::GetInstance().SetMainWindow(main_.Hwnd());
    GETSINGLE(CMessengerMgr).SetMainWnd(main_.Hwnd());
    ASSERT_TRUE(qvtest::ConnectAndSignIn(socket_, main_, loginView_, server_));
    // The former addresses are kept, because TearDown has to put them back.
    addressesBefore_ = qvtest::PointFileServerAt(server_);
    table_["DODAZO_DUPLICATE_NAME"] = web + "/dodazo/name?name=[NAME]";
    table_["DODAZO_DUPLICATE_EMAIL"] = web + "/dodazo/email?email=[EMAIL]";
    // The words in brackets are filled from the form at submission. The phone, for example,
    // arrives as phone=01655550101.
    table_["DODAZO_DUPLICATE_SUBMIT"] =
        web + "/dodazo/submit?email=[EMAIL]&name=[NAME]&company=[COMPANY]&myid=[MYID]&attach=[ATTACH]&phone=[PHONE]";
    SetConfigTableAccess(qvtest::MapConfigTable(table_));
  }
  // Windows go first, while the connection and the store they may use still exist; after that the
  // shared settings are put back.
  void TearDown() override {
    // A test's hook may refer to local variables of the test body, which are gone by now, so it is
    // removed before anything else runs.
    qv::SetPopupMenuHook(nullptr);
    qv::SetNoMenuEffect(false);
    // A window that closed itself after registering is still in the list, so each handle is
    // checked first.
    for (HWND hwnd : windows_)
      if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    // Lets messages still waiting after the windows' end run before the socket is shut down.
    qvtest::PumpFor(20);
    SetConfigTableAccess(ConfigTableAccess{});
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    // The shared pointer is cleared before the store is destroyed, so that nothing is left
    // pointing at it.
    SetServerDatabaseStore(nullptr);
    store_.reset();
    qv::SetServerAddresses(addressesBefore_);
    ResetSessionConfig();
  }

  // The handle is recorded rather than the object, since a window can close before the test ends
  // and a handle can still be asked about.
  W& Open() {
    W* window = OpenCoworkerRegistrationWindow(nullptr);
    EXPECT_NE(window, nullptr);
    windows_.push_back(window->m_hWnd);
    return *window;
  }
  static int Height(W& window) {
    CRect rect;
    window.GetWindowRect(&rect);
    return rect.Height();
  }
  // Waits for the notice over the window and closes it.
  static bool CloseNotice(W& window, const CString& text) {
    // A notice is found by its text together with the window it belongs to, so the same text over
    // another window does not count.
    const HWND hwnd = window.m_hWnd;
    if (!qvtest::PumpUntil([&] { return FindAlertBox(text, hwnd) != nullptr; }, 10000)) return false;
    ::SendMessage(FindAlertBox(text, hwnd)->GetFrameHwnd(), WM_CLOSE, 0, 0);
    return true;
  }
  // The log holds the addresses as sent, so the tests search it for percent-encoded text.
  QString Log() const { return ReadText(QDir(dir_).filePath("http.log")); }
  // Reads the server's file anew on each call, so entries added by a registration are seen. A file
  // that cannot be opened gives a null value of size 0.
  Json::Value Coworkers() const {
    Json::Value root;
    QFile file(QDir(dir_).filePath("coworkers.json"));
    if (file.open(QIODevice::ReadOnly)) ParseJsonBytes(file.readAll().toStdString(), root);
    return root["coworkers"];
  }
  // Leaves the phone prefix and both document fields as they are; a test that needs them sets them
  // itself.
  void Fill(W& window, const CString& name, const CString& email) {
    window.Edit(W::kName).SetText(name);
    window.Edit(W::kEmail).SetText(email);
    window.Edit(W::kCompany).SetText(QStringLiteral(u"바다상사"));
    window.Edit(W::kPhoneMiddle).SetText("5555");
    window.Edit(W::kPhoneLast).SetText("0101");
  }
  // The key the last submit carried, as the server decoded it.
  QString SubmittedKey() const {
    // The underscore of the key travels as %5f. The match takes "kim%5f" and fourteen digits and
    // gives back "kim_" with the same digits, which is also the name of the upload folder.
    const QRegularExpressionMatch match = QRegularExpression(R"(attach=(kim%5f\d{14}))").match(Log());
    return match.hasMatch() ? match.captured(1).replace("%5f", "_") : QString();
  }

  // Declared first and so destroyed last, because the server's folder and the database lie in it.
  qvtest::StorageSandbox sandbox_;
  qvtest::DevServerProcess server_;
  QString dir_;
  ServerAddresses addressesBefore_;
  std::unique_ptr<DatabaseInterface> db_;
  // Built over db_ and declared after it, so it is destroyed first.
  std::unique_ptr<CDBEmulator> store_;
  CReplyRecorder main_{{UM_ROOM_LIST_CHANGED}, {}};  // frees the room-list text the sign-in posts
  CReplyRecorder loginView_;
  CSSLSocket socket_;
  std::map<CString, CString> table_;
  std::vector<HWND> windows_;
};

// Focus in a skinned edit sits in its inner edit.
bool Focused(CWnd& control) {
  const HWND focus = ::GetFocus();
  auto* edit = dynamic_cast<CUSkinEdit*>(&control);
  return focus == control.m_hWnd || (edit != nullptr && focus == edit->InnerEdit().m_hWnd);
}

TEST_F(CoworkerAddWindowNetTest, TheWindowOpensCentredInTheWorkAreaWithTheNameFocusedAndTabWalksTheForm) {
  W& window = Open();
  ::SetForegroundWindow(window.m_hWnd);
  // The focus is waited for rather than read at once, as it may arrive with a later message.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Focused(window.Edit(W::kName)); }));
  RECT area{};
  GetTaskbarAwareScreenRect(&area, false);
  CRect placed;
  window.GetWindowRect(&placed);
  EXPECT_EQ(placed, CRect(CPoint((area.right - area.left - W::kWidth) / 2, (area.bottom - area.top - W::kFullHeight) / 2),
                          CSize(W::kWidth, W::kFullHeight)));
  CString title;
  window.GetWindowText(title);
  EXPECT_EQ(title, QStringLiteral(u"협업사용자 추가"));
  // One move of the focus: the message a control sends on Tab, the control it comes from and the
  // one expected next. Edits and buttons report with different messages.
  struct Step {
    UINT message;
    CWnd* from;
    CWnd* to;
  };
  // The steps form a ring, with Cancel leading back to the name. The two document fields are not
  // stops in it.
  const Step steps[] = {
      {UM_EDIT_KEY, &window.Edit(W::kName), &window.Button(W::kNameLookup)},
      {UM_BUTTON_TAB, &window.Button(W::kNameLookup), &window.Edit(W::kEmail)},
      {UM_EDIT_KEY, &window.Edit(W::kEmail), &window.Button(W::kEmailLookup)},
      {UM_BUTTON_TAB, &window.Button(W::kEmailLookup), &window.Edit(W::kCompany)},
      {UM_EDIT_KEY, &window.Edit(W::kCompany), &window.Edit(W::kPhoneMiddle)},
      {UM_EDIT_KEY, &window.Edit(W::kPhoneMiddle), &window.Edit(W::kPhoneLast)},
      {UM_EDIT_KEY, &window.Edit(W::kPhoneLast), &window.Button(W::kRegister)},
      {UM_BUTTON_TAB, &window.Button(W::kRegister), &window.Button(W::kCancel)},
      {UM_BUTTON_TAB, &window.Button(W::kCancel), &window.Edit(W::kName)},
  };
  for (const Step& step : steps) {
    // The sender is told by its pointer in wParam, so each step can be checked without real key
    // strokes.
    window.SendMessage(step.message, reinterpret_cast<WPARAM>(step.from), 0);
    EXPECT_TRUE(Focused(*step.to)) << step.to->GetDlgCtrlID();
  }
  // Each use of the menu command opens another window.
  W& second = Open();
  EXPECT_NE(second.m_hWnd, window.m_hWnd);
  EXPECT_TRUE(::IsWindow(window.m_hWnd));
}

TEST_F(CoworkerAddWindowNetTest, ANameLookUpOffersBothEntriesAndThePickedOneFillsAndLocksTheShortForm) {
  W& window = Open();
  EXPECT_EQ(Height(window), W::kFullHeight);
  // The control's id in wParam stands for a click on that button.
  window.SendMessage(WM_COMMAND, W::kNameLookup, 0);
  EXPECT_TRUE(CloseNotice(window, QStringLiteral(u"이름을 입력해 주세요"))) << "an empty name is not looked up";
  // The notice alone would not show that the service was left alone; the server's log does.
  EXPECT_FALSE(Log().contains("/dodazo/"));

  // Plain menus show their rows' texts as the actions' own.
  qv::SetNoMenuEffect(true);
  QStringList lines;
  // The hook takes the place of the user's choice. It collects the rows and triggers the second
  // entry, as entries are numbered from kFirstEntry upwards.
  qv::SetPopupMenuHook([&](QMenu* menu) {
    for (QAction* action : menu->actions()) lines << action->text();
    EXPECT_NE(qv::FindMenuAction(menu, W::kNewEntry), nullptr);
    qv::FindMenuAction(menu, W::kFirstEntry + 1)->trigger();
  });
  window.Edit(W::kName).SetText(QStringLiteral(u"정하늘"));
  window.SendMessage(WM_COMMAND, W::kNameLookup, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return window.IsExistingCoworkerMode(); }, 10000));
  // The menu shows the masked number, while the form below gets the full one.
  EXPECT_EQ(lines, (QStringList{QStringLiteral(u"정하늘(한빛솔루션) 010-****-6789"),
                                QStringLiteral(u"정하늘(누리테크) 011-***-5432"), QStringLiteral(u"신규 추가")}));
  EXPECT_EQ(Height(window), W::kExistingHeight);
  EXPECT_EQ(window.Edit(W::kCompany).GetText(), QStringLiteral(u"누리테크"));
  EXPECT_EQ(window.Edit(W::kEmail).GetText(), "sky@nuri.example");
  EXPECT_EQ(window.Edit(W::kConsentFile).GetText(), "agreemen.png");
  // The stored number 011-876-5432 is split at its hyphens: 011 selects the prefix, and 876 and
  // 5432 go into the two edits.
  EXPECT_EQ(window.Edit(W::kPhoneMiddle).GetText(), "876");
  EXPECT_EQ(window.Edit(W::kPhoneLast).GetText(), "5432");
  EXPECT_EQ(window.PhonePrefix().GetItemText(window.PhonePrefix().GetCurSel()), "011");
  for (W::Control id : {W::kCompany, W::kEmail, W::kConsentFile, W::kPledgeFile, W::kPhoneMiddle, W::kPhoneLast})
    EXPECT_EQ(window.Edit(id).m_editable, 0) << id;
  EXPECT_FALSE(window.PhonePrefix().IsWindowEnabled());
  // In the short form the document's name is filled in although its field is hidden.
  EXPECT_FALSE(window.Edit(W::kConsentFile).IsWindowVisible());
  EXPECT_TRUE(window.Edit(W::kName).IsWindowVisible());

  // "신규 추가" from an e-mail look-up empties the person's fields and opens the full form.
  qv::SetPopupMenuHook([&](QMenu* menu) { qv::FindMenuAction(menu, W::kNewEntry)->trigger(); });
  // Setting the text works although the field is locked: the lock is for typing.
  window.Edit(W::kEmail).SetText("SKY@nuri.example");
  window.SendMessage(WM_COMMAND, W::kEmailLookup, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !window.IsExistingCoworkerMode(); }, 10000));
  EXPECT_EQ(Height(window), W::kFullHeight);
  // The e-mail just looked up is emptied too, so a new person starts without it.
  EXPECT_EQ(window.Edit(W::kEmail).GetText(), "");
  EXPECT_EQ(window.Edit(W::kCompany).GetText(), "");
  EXPECT_TRUE(window.Edit(W::kConsentFile).IsWindowVisible());
}

TEST_F(CoworkerAddWindowNetTest, NobodyFoundShowsTheServicesMessageAndUnlocksTheFullForm) {
  W& window = Open();
  // A first look-up puts the window into the short, locked form. Without it the checks at the end
  // would pass on a window that never changed.
  qv::SetPopupMenuHook([](QMenu* menu) { qv::FindMenuAction(menu, W::kFirstEntry)->trigger(); });
  window.Edit(W::kName).SetText(QStringLiteral(u"정하늘"));
  window.SendMessage(WM_COMMAND, W::kNameLookup, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return window.IsExistingCoworkerMode(); }, 10000));
  // From here on a menu is a failure, since a look-up without entries has to answer with the
  // notice.
  qv::SetPopupMenuHook([](QMenu*) { ADD_FAILURE() << "no menu without entries"; });
  window.Edit(W::kName).SetText(QStringLiteral(u"홍길동"));
  window.SendMessage(WM_COMMAND, W::kNameLookup, 0);
  EXPECT_TRUE(CloseNotice(window, QStringLiteral(u"등록된 협업사용자가 없습니다. 신규로 등록해 주세요.")));
  // Checked without a further wait: by the time the notice has come and gone the form must be
  // unlocked.
  EXPECT_FALSE(window.IsExistingCoworkerMode());
  EXPECT_EQ(Height(window), W::kFullHeight);
  EXPECT_EQ(window.Edit(W::kEmail).m_editable, 1);
  EXPECT_TRUE(window.PhonePrefix().IsWindowEnabled());
}

TEST_F(CoworkerAddWindowNetTest, RegisteringUploadsBothDocumentsUnderTheKeyThenSubmitsAndClosesWithItsNotice) {
  // The second name has two dots on purpose. The server's copies are named by kind and keep the
  // last extension only: scan.png becomes agreemen.png and pledge.signed.pdf becomes promise.pdf.
  const QString consent = sandbox_.Path("scan.png"), pledge = sandbox_.Path("pledge.signed.pdf");
  ASSERT_NO_FATAL_FAILURE(WriteBytes(consent, "consent picture"));
  ASSERT_NO_FATAL_FAILURE(WriteBytes(pledge, "pledge document"));
  W& window = Open();
  // Kept apart from the object, because at the end the window destroys itself and only the handle
  // may still be asked about.
  const HWND hwnd = window.m_hWnd;
  Fill(window, QStringLiteral(u"바다 사람"), "sea@bada.example");
  window.PhonePrefix().SetCurSel(2);  // "016"
  window.Edit(W::kConsentFile).SetText(consent);
  window.Edit(W::kPledgeFile).SetText(pledge);
  window.SendMessage(WM_COMMAND, W::kRegister, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return window.IsRegistered(); }, 15000)) << window.LastNotice().toStdString();
  const QString key = SubmittedKey();
  ASSERT_FALSE(key.isEmpty()) << Log().toStdString();
  // The submitted key is also the folder of the uploads, which is how the server's entry and the
  // two files belong together.
  const QDir stored(QDir(dir_).filePath("files/" + key));
  EXPECT_EQ(ReadText(stored.filePath("agreemen.png")), "consent picture");
  EXPECT_EQ(ReadText(stored.filePath("promise.pdf")), "pledge document");
  // A copy under the upload name, not the user's own file name, is left in the photo folder.
  EXPECT_TRUE(QFile::exists(GetPhotoTempFilePath("agreemen.png")));
  // In the query @ becomes %40, a dot %2e and a blank a plus sign; Korean letters are sent as
  // their UTF-8 bytes in small hex digits.
  EXPECT_TRUE(Log().contains("email=sea%40bada%2eexample&name=%eb%b0%94%eb%8b%a4+%ec%82%ac%eb%9e%8c&"));
  EXPECT_TRUE(Log().contains("&myid=kim&attach=kim%5f")) << Log().toStdString();
  // Prefix, middle and last part are joined without hyphens: 016, 5555 and 0101. The server's
  // entry has them again, as 016-5555-0101.
  EXPECT_TRUE(Log().contains("&phone=01655550101"));
  // The two people of kTwoCoworkers have the indexes 0 and 1, so the new one is at 2.
  const Json::Value added = Coworkers()[2];
  EXPECT_EQ(added["email"].asString(), "sea@bada.example");
  EXPECT_EQ(added["agreement"].asString(), "agreemen.png");
  EXPECT_EQ(added["phone"].asString(), "016-5555-0101");
  EXPECT_TRUE(server_.WaitForReceived("MyFolderRequest\tkim", 5000)) << "the buddy folders are asked for again";
  // Gives a window that closes too early the time to do so before the next check.
  qvtest::PumpFor(50);
  EXPECT_TRUE(::IsWindow(hwnd)) << "open until the notice goes";
  ASSERT_TRUE(CloseNotice(window, QStringLiteral(u"협업사용자 등록이 완료되었습니다.")));
  EXPECT_TRUE(qvtest::PumpUntil([&] { return !::IsWindow(hwnd); }, 5000));
}

TEST_F(CoworkerAddWindowNetTest, WithoutDocumentsTheKeyIsSubmittedAtOnceAndAKnownEmailIsRefused) {
  W& window = Open();
  Fill(window, QStringLiteral(u"새 사람"), "new@bada.example");
  window.SendMessage(WM_COMMAND, W::kRegister, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return window.IsRegistered(); }, 15000)) << window.LastNotice().toStdString();
  const QString key = SubmittedKey();
  ASSERT_FALSE(key.isEmpty());
  // A key is made and submitted even without documents; only the folder of that name is absent.
  EXPECT_FALSE(QDir(QDir(dir_).filePath("files/" + key)).exists()) << "nothing was uploaded";
  EXPECT_EQ(Coworkers()[2]["agreement"].asString(), "");

  W& again = Open();
  // The address differs from the stored one in letter case alone and is still refused as known.
  Fill(again, QStringLiteral(u"정하늘"), "HANEUL@hanbit.example");
  again.SendMessage(WM_COMMAND, W::kRegister, 0);
  EXPECT_TRUE(CloseNotice(again, QStringLiteral(u"이미 등록된 사용자입니다.")));
  qvtest::PumpFor(50);
  EXPECT_FALSE(again.IsRegistered());
  EXPECT_TRUE(::IsWindow(again.m_hWnd)) << "a refused registration keeps the form";
  // Two from the start and one registered above; the refused one added nothing.
  EXPECT_EQ(Coworkers().size(), 3u);
}

// The service's certificate is checked: without the CA that signed it the request fails
// before anything is sent, and the window still hears its one answer (empty).
TEST_F(CoworkerAddWindowNetTest, AServiceWhoseCertificateIsNotTrustedGetsNothingAndTheWindowAnEmptyAnswer) {
  // Replaces the authority file after SetUp has signed in, so that connection is already made and
  // the change meets the web request alone.
  sandbox_.Installed("Client.ini", "SETTING", "CA_FILE", sandbox_.Path("no-such-ca.pem"));
  ClearIniValueCache();
  W& window = Open();
  Fill(window, QStringLiteral(u"새 사람"), "new@bada.example");
  window.SendMessage(WM_COMMAND, W::kRegister, 0);
  // The notice is looked for by its empty text, which is all a missing answer leaves to show.
  EXPECT_TRUE(CloseNotice(window, CString())) << "a submission without an answer shows its empty message";
  EXPECT_FALSE(window.Loading().IsWindowVisible());
  EXPECT_FALSE(window.IsRegistered());
  // The certificate is checked during the handshake, before the request line is sent, so the
  // server has nothing to log.
  EXPECT_FALSE(Log().contains("/dodazo/submit"));
}

TEST_F(CoworkerAddWindowNetTest, OnlyAWholeBlankFormIsKeptAndOpened) {
  // Takes the openings of file addresses, so no program of the desktop is started and the test can
  // read what would have been opened.
  CLinkCatcher links({"file"});
  W& window = Open();
  const QString missing = sandbox_.Path("pledge.hwp");
  // Prepared before the command, because the dialog runs inside it.
  AnswerNextFileDialog(missing);
  window.SendMessage(WM_COMMAND, W::kPledgeForm, 0);
  EXPECT_TRUE(CloseNotice(window, QStringLiteral(u"서식 다운로드에 실패하였습니다.")));
  // The server answers for the absent form with an error page, which must not stay on the disk
  // under the chosen name.
  EXPECT_FALSE(QFile::exists(missing)) << "the error page is not kept";

  const QString good = sandbox_.Path("consent.hwp");
  AnswerNextFileDialog(good);
  window.SendMessage(WM_COMMAND, W::kConsentForm, 0);
  // The opening is the last sign of a good download, so the file can be read once it has been
  // seen.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !links.opened.isEmpty(); }, 10000));
  EXPECT_EQ(ReadText(good), "blank consent form");
  EXPECT_EQ(links.opened, QStringList{QUrl::fromLocalFile(good).toString(QUrl::FullyEncoded)});
}

}  // namespace
