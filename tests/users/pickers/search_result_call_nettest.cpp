// The ClickToCall key of a first-generation result list with telephony on: after the
// question is answered with OK, the development server's call service gets one GET
// with both office numbers (DIR/http.log); Cancel places none.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <memory>

#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "net/web_test_fixture.h"
#include "platform/window/virtual_keys.h"
#include "storage/db_emulator.h"
#include "storage/org_records.h"
#include "support/config_table.h"
#include "ui/list/list_fixture.h"
#include "users/pickers/search_result_check_box.h"

namespace {

// The list, the settings table and the local web server are joined here, so one key press can be
// followed from the question to the logged request.
class SearchResultCallTest : public webtest::WebServerTest {
 protected:
  void SetUp() override {
    // The test enters CALLING_URL only after SetUp, so the access has to read table_ itself and
    // not an earlier copy.
    SetConfigTableAccess(qvtest::MapConfigTable(table_));
    SetMyUserId("kim");
    // The fourth piece is the office number: the one of kim, who is logged in, becomes the calling
    // number and the one of lee the called number.
    Put("kim", u"김민수#대표이사#큐보렉스#02-3456-1001");
    Put("lee", u"이서연#본부장#경영지원#02-3456-1002");
    Switches().useUc.store(1);
    ASSERT_TRUE(parent_.Make(400, 300));
  }
  void TearDown() override {
    list_.reset();
    Switches().useUc.store(0);
    SetConfigTableAccess(ConfigTableAccess{});
    ServerConfigMap::Clear();
    CDBEmulator::GetInstance().Directory().Clear();
    SetMyUserId("");
  }
  static void Put(const char* id, const char16_t* info) {
    User user;
    user.id = id;
    user.info = QString::fromUtf16(info);
    user.phoneStatus = "1";
    CDBEmulator::GetInstance().Directory().PutUser(user);
  }
  // Presses the key on the row of lee and answers the question with the button.
  void CallLee(QMessageBox::StandardButton answer) {
    list_ = std::make_unique<CSearchResultCheckBox>();
    ASSERT_TRUE(list_->CreateResultList(CRect(0, 0, 400, 300), &parent_, 1007, TRUE));
    list_->OnInitialUpdate();
    list_->AddUserRow(*CDBEmulator::GetInstance().FindUser("lee"), "1");
    list_->SetCurrentRow(0);
    // The question runs its own event loop, so OnListKeyDown does not return until it is answered.
    // The timer fires inside that loop, finds the box and clicks for the user, so it must be
    // started before the key.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        questions_ << box->text();
        if (QAbstractButton* button = box->button(answer)) button->click();
      }
    });
    closer.start(5);
    qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
    EXPECT_TRUE(list_->OnListKeyDown('C'));
    qv::NoteKeyUp(VK_CONTROL, qv::KeySide::kLeft);
  }

  std::map<CString, CString> table_;
  QStringList questions_;
  listtest::RecordingParent parent_;
  std::unique_ptr<CSearchResultCheckBox> list_;
};

TEST_F(SearchResultCallTest, TheCallKeyAndOkPlaceOneCallWithBothOfficeNumbers) {
  StartServer([](const QString& dir) {
    WriteFile(QDir(dir).filePath("web.json"), R"({"uc_devices": ["02-3456-1002"]})");
  });
  // The address is known only once the server runs; the list fills in the two marked places.
  table_["CALLING_URL"] = Http() + "/uc/call?called=<CALLED>&calling=<CALLING>";
  const size_t before = LoggedRequests().size();
  // Cancel comes first and both rounds share one count, so a request sent by it would make the
  // final total before + 2.
  CallLee(QMessageBox::Cancel);
  ASSERT_EQ(questions_.size(), 1);
  CallLee(QMessageBox::Ok);
  const webtest::LoggedRequest sent = WaitForRequest(before + 1);
  EXPECT_EQ(sent.method, "GET");
  // Only the part up to the second "&" is compared, so further parameters do not matter.
  EXPECT_EQ(QString::fromStdString(sent.target).section(QLatin1Char('&'), 0, 1),
            "/uc/call?called=02-3456-1002&calling=02-3456-1001");
  EXPECT_EQ(questions_.size(), 2);
  EXPECT_EQ(LoggedRequests().size(), before + 1);
}

}  // namespace
