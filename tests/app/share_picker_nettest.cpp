// The share-target picker with two users signed in to the development server: this
// process's client ("kim", the real main window) and lee's client in the peer client
// program. A search fills the results with the server's answers to the current words;
// a chat line shared into a room and a picture shared with lee reach lee's store; the
// desktop's files join an open picker or, once it has closed, open a new one.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "app/main_window.h"
#include "app/peer_client_fixture.h"
#include "chat/rooms/share_picker_view.h"
#include "common/open_window_list.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "mainview/main_view.h"
#include "platform/window/copy_data.h"
#include "platform/window/copy_data_codes.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/room_info.h"

namespace {

using qvtest::PumpUntil;

// The peer is a whole second client, started beside the test: under a loaded sanitizer
// run its sign-in and store can take longer than one ordinary wait.
constexpr int kPeerWaitMs = 60000;

// The fields of a line as the server received it.
QStringList Fields(const std::string& line) { return QString::fromStdString(line).split(QLatin1Char('\t')); }

class SharePickerNetTest : public qvtest::PeerClientFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(SignInFixture::SetUp());
    ASSERT_NO_FATAL_FAILURE(StartServer({"--file-port", "0"}));
    const int filePort = server_.ServicePort("file");
    ASSERT_GT(filePort, 0);
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    SignInBy("kim", "pass1234");
    ASSERT_TRUE(MainViewShown());
    ServerAddresses addresses = qv::GetServerAddresses();
    addresses.proxyHost = server_.Host();
    addresses.proxyPort = filePort;
    qv::SetServerAddresses(addresses);
    ASSERT_NO_FATAL_FAILURE(
        StartPeer("lee", "pass5678", {"--keep", folders_->Path("lee"), "--file-port", QString::number(filePort)}));
  }
  void TearDown() override {
    for (IOpenFrame* open : OpenFrameWindows())
      if (::IsWindow(open->GetFrameHwnd())) ::DestroyWindow(open->GetFrameHwnd());
    PeerClientFixture::TearDown();
  }

  // The open picker's view, or null.
  static CSelectTalkUserView* OpenPicker() {
    return dynamic_cast<CSelectTalkUserView*>(CWnd::FromHandle(RegisteredWindowHandle(RegisteredWindow::kSharePicker)));
  }
  CSelectTalkUserView& Open(const CString& item, const CString& sourceKey) {
    EXPECT_NE(OpenSelectTalkUserWindow(item, sourceKey, window_->m_hWnd), HWND(0));
    CSelectTalkUserView* view = OpenPicker();
    EXPECT_NE(view, nullptr);
    return *view;
  }
  // Types the word into the search tab and waits for the server's end.
  void Search(CSelectTalkUserView& view, const CString& word) {
    view.SelectTab(kTabSearch);
    view.SearchEdit().SetText(word);
    view.OnSearch();
    ASSERT_TRUE(PumpUntil([&] { return view.Button(CSelectTalkUserView::kSearch).IsWindowEnabled() != FALSE; }));
  }
  static CStringArray ResultIds(CSelectTalkUserView& view) {
    CStringArray ids;
    for (int row = 0; row < view.Results().GetRowCount(); ++row) ids << view.Results().RowUserId(row);
    return ids;
  }
  // A file the desktop hands over, as another program of the user's sends it.
  void HandOver(const QString& path) {
    const CString text = "TALK:" + path;
    std::u16string payload(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
    payload.push_back(u'\0');
    COPYDATASTRUCT data;
    data.dwData = qv::copydata::kExplorerFile;
    data.cbData = static_cast<DWORD>(payload.size() * 2);
    data.lpData = payload.data();
    LRESULT result = -1;
    EXPECT_EQ(qv::SendCopyData(window_->m_hWnd, 0, &data, &result), qv::CopyDataStatus::kDelivered);
  }
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = folders_->Path("desktop/" + name);
    QDir().mkpath(folders_->Path("desktop"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // The main window takes the long form of the path.
    return QFileInfo(path).canonicalFilePath();
  }
  // The chat lines kim sent whose content holds the text, as the server got them.
  std::vector<QStringList> SentLinesWith(const QString& text) const {
    std::vector<QStringList> lines;
    for (const std::string& line : server_.ReceivedLines())
      if (line.rfind("NOTIFY\t", 0) == 0 && QString::fromStdString(line).contains(text)) lines.push_back(Fields(line));
    return lines;
  }
  bool SentLineWith(const QString& text) {
    return PumpUntil([&] { return !SentLinesWith(text).empty(); }, kPeerWaitMs);
  }
  // A room of the local store with a line, taken into the room model.
  static void MakeRoom(const CString& roomId, const CString& ids, const CString& names, const CString& chatId,
                       const CString& content) {
    CDBEmulator& store = CDBEmulator::GetInstance();
    ASSERT_TRUE(store.InsertChatRoomInfo(roomId, ids, names, CString(), "", true, true, "N"));
    ASSERT_TRUE(store.InsertChatWithThread(chatId, roomId, "kim", QStringLiteral(u"김민수"), "", "20261227090000000",
                                           content, "Y", "N", 1));
    store.ResetRoomInfo(false);
  }
};

// The server answers each search with its words: the results hold the current
// search's users, sorted, and nothing of the one before.
TEST_F(SharePickerNetTest, ASearchFillsTheResultsWithTheServersAnswers) {
  CSelectTalkUserView& view = Open(QStringLiteral("chat-1"), "kim_lee");
  ASSERT_NO_FATAL_FAILURE(Search(view, QStringLiteral(u"박지훈")));
  EXPECT_EQ(ResultIds(view), (CStringArray{"choi", "park"}));
  ASSERT_NO_FATAL_FAILURE(Search(view, QStringLiteral(u"이서")));
  EXPECT_EQ(ResultIds(view), CStringArray{"lee"});
  EXPECT_TRUE(server_.WaitForReceived("SearchRequestForPC\t0\t이서\t", 1000));
}

// The second generation lists the answers as they come, unsorted, and only those
// whose fields hold the search word.
TEST_F(SharePickerNetTest, TheSecondGenerationsSearchListsTheAnswersInTheirOrder) {
  CUWindowFactory::GetInstance().SetVariant(WindowKind::ChatPartnerPicker, 2);
  CSelectTalkUserView& view = Open(QStringLiteral("chat-1"), "kim_lee");
  CUWindowFactory::GetInstance().SetVariant(WindowKind::ChatPartnerPicker, 1);
  ASSERT_NE(dynamic_cast<CSelectTalkUserView2*>(&view), nullptr);
  view.SelectTab(kTabSearch);
  view.SearchEdit().SetText(QStringLiteral(u"박지훈"));
  view.OnSearch();
  EXPECT_TRUE(PumpUntil([&] { return ResultIds(view) == CStringArray{"park", "choi"}; }))
      << ResultIds(view).join(",").toStdString();
  EXPECT_TRUE(server_.WaitForReceived("SearchRequestForPC\t0\t박지훈\t", 1000));
}

// A line of one room shared into another through the room tab goes out unchanged and
// reaches lee's store.
TEST_F(SharePickerNetTest, ALineSharedIntoARoomArrivesAtThePeer) {
  const CString content = QStringLiteral(u"회의 자료 공유합니다 share-line");
  ASSERT_NO_FATAL_FAILURE(MakeRoom("kim_park", "kim,park", QStringLiteral(u"김민수,박지훈"), "kim_src_1", content));
  ASSERT_NO_FATAL_FAILURE(MakeRoom("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"), "kim_old_1", "hello"));
  CSelectTalkUserView& view = Open("kim_src_1", "kim_park");
  view.SelectTab(kTabRooms);
  CSelectableRoomList& rooms = view.RoomList();
  const int row = rooms.FindRoomRow("kim_lee");
  ASSERT_GE(row, 0);
  rooms.SendMessage(UM_LIST_SELECT, static_cast<WPARAM>(row), 0);
  view.SendMessage(WM_COMMAND, CSelectTalkUserView::kOk, 0);

  ASSERT_TRUE(SentLineWith("share-line"));
  const QStringList sent = SentLinesWith("share-line").front();
  EXPECT_TRUE(sent[6].startsWith("kim_lee\n")) << sent.join("|").toStdString();
  EXPECT_EQ(sent.last(), content);
  EXPECT_NE(sent[1], "kim_src_1");  // a new line of the target room
  EXPECT_NE(FindTalkWindowHandle("kim_lee"), HWND(0));
  EXPECT_TRUE(PeerStores(sent[1], kPeerWaitMs));
  EXPECT_TRUE(PumpUntil([] { return OpenPicker() == nullptr; }));
}

// A picture from the desktop shared with lee, found by the search and ticked: the
// one-to-one room opens, the picture goes to the file server and the line reaches lee.
TEST_F(SharePickerNetTest, APictureSharedWithThePeerOpensTheOneToOneRoomAndArrives) {
  const QString picture = folders_->Path("desktop/photo-share.png");
  QDir().mkpath(folders_->Path("desktop"));
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(picture));
  CSelectTalkUserView& view = Open(picture, "NULL");
  ASSERT_NO_FATAL_FAILURE(Search(view, QStringLiteral(u"이서")));
  ASSERT_EQ(ResultIds(view), CStringArray{"lee"});
  view.Results().SendMessage(UM_LIST_SELECT, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return view.Picked().GetRowCount() == 1; }));
  view.SendMessage(WM_COMMAND, CSelectTalkUserView::kOneToOne, 0);

  ASSERT_TRUE(SentLineWith("photo-share.png"));
  const QStringList sent = SentLinesWith("photo-share.png").front();
  EXPECT_TRUE(sent.last().startsWith("ATTACH://")) << sent.last().toStdString();
  const CString roomId = sent[6].section(QLatin1Char('\n'), 0, 0);
  const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
  ASSERT_NE(room, nullptr) << roomId.toStdString();
  EXPECT_EQ(room->GetUserIds(), "kim,lee");
  EXPECT_NE(FindTalkWindowHandle(roomId), HWND(0));
  EXPECT_TRUE(PeerStores(sent[1], kPeerWaitMs));
  // The picture is kept under its line's id, with its preview beside it.
  QFile stored(Data() + "/files/" + sent[1] + "/" + sent[1]), original(picture);
  ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(stored.readAll(), original.readAll());
  EXPECT_TRUE(QFile::exists(Data() + "/files/" + sent[1] + "/small_" + sent[1]));
  EXPECT_TRUE(PumpUntil([this] { return window_->MainView().CurrentNavigationId() == NAVI_CHAT; }));
}

// A second file handed over at once joins the open picker; once the picker has gone,
// the next file opens a picker of its own.
TEST_F(SharePickerNetTest, DesktopFilesJoinTheOpenPickerAndAClosedOneGivesANewPicker) {
  const QString first = WriteFile("first.txt", "one"), second = WriteFile("second.txt", "two"),
                third = WriteFile("third.txt", "three");
  HandOver(first);
  CSelectTalkUserView* picker = OpenPicker();
  ASSERT_NE(picker, nullptr);
  const HWND handle = picker->GetSafeHwnd();
  HandOver(second);
  ASSERT_TRUE(PumpUntil([&] { return picker->ShareItems().size() == 2; }));
  EXPECT_EQ(picker->ShareItems(), (CStringArray{first, second}));

  picker->SendMessage(WM_COMMAND, CSelectTalkUserView::kCancel, 0);
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(handle); }));
  HandOver(third);
  CSelectTalkUserView* next = OpenPicker();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->ShareItems(), CStringArray{third});
}

}  // namespace
