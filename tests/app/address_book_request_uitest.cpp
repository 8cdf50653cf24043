// Another program's address-book request, with a real second process: its request
// names the class it listens under, the main window opens the picker "주소록" for
// it, and the users picked there reach that program as the record text; when the
// program has gone before OK, the answer fails and the picker closes all the same.
#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>

#include "app/main_window.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "org/picker_tree_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "support/event_pump.h"
#include "support/skin_store_suite.h"
#include "users/pickers/user_picker_window.h"

namespace {

class AddressBookRequestTest : public qvtest::SkinStoreSuite {
 protected:
  void SetUp() override {
    const qint64 pid = QCoreApplication::applicationPid();
    mainClass_ = QStringLiteral("QvAddressBookClient%1").arg(pid);
    askerClass_ = QStringLiteral("QvAddressBookAsker%1").arg(pid);
    qv::SiteValues().Set(&SiteEditionValues::mainWindowClassName, mainClass_);
    SetMyUserId("kim");
    WindowOpeners openers;
    openers.openUserPicker = &OpenUserPicker;
    InstallWindowOpeners(openers);
    InstallUserPickerCreator();
    for (const auto& [id, info] : {std::pair{"u1", "a#b#c#d#e#f"}, std::pair{"u5", "a#b#c#d#e"}}) {
      User user;
      user.id = id;
      user.status = "1";
      user.info = info;
      CDBEmulator::GetInstance().Directory().PutUser(user);
    }
    window_ = std::make_unique<CMainWindow>();
    ASSERT_TRUE(window_->CreateMainFrame(CRect(100, 100, 450, 700)));
  }
  void TearDown() override {
    if (!AskerEnded()) asker_.kill();
    window_.reset();
    CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::UserPicker, nullptr);
    InstallWindowOpeners(WindowOpeners());
    qv::SiteValues().Set(&SiteEditionValues::mainWindowClassName, QStringLiteral("Quorvex7_MainWnd"));
  }
  // The next line of the asker's output, the main window answering meanwhile.
  QString ReadLine() {
    qvtest::PumpUntil([&] { return asker_.canReadLine() || asker_.state() == QProcess::NotRunning; }, 10000);
    return QString::fromUtf8(asker_.readLine()).trimmed();
  }
  // waitForFinished is false for a process that has ended already.
  bool AskerEnded() { return asker_.state() == QProcess::NotRunning || asker_.waitForFinished(10000); }
  CSelectUserView* OpenedPicker() {
    IOpenFrame* open = nullptr;
    qvtest::PumpUntil([&] { return (open = FindSelectUserWindow(QStringLiteral(u"주소록"), CString())) != nullptr; });
    auto* frame = open != nullptr ? dynamic_cast<CSelectUserWindowInterface*>(CWnd::FromHandle(open->GetFrameHwnd()))
                                  : nullptr;
    return frame != nullptr ? &frame->PickerView() : nullptr;
  }

  QString mainClass_, askerClass_;
  std::unique_ptr<CMainWindow> window_;
  QProcess asker_;
};

TEST_F(AddressBookRequestTest, ThePickedUsersReachTheAskingProgramAsRecords) {
  struct Case {
    const char* what;
    bool leaves;
    const char* answer;  // the asker's last line
  };
  for (const Case& c : {Case{"listening", false, "GOT 1743 20 u1:b:a:f;"}, Case{"gone", true, ""}}) {
    SCOPED_TRACE(c.what);
    QStringList args{mainClass_, askerClass_};
    if (c.leaves) args << "--leave";
    asker_.start(QStringLiteral(QV_ADDRESS_BOOK_REQUESTER_PATH), args);
    ASSERT_TRUE(asker_.waitForStarted(10000));
    CSelectUserView* picker = OpenedPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(ReadLine(), "ASKED 1");
    EXPECT_EQ(picker->Request().recordAnswer, 1);
    EXPECT_EQ(picker->Request().centreOn, window_->m_hWnd);
    if (c.leaves) {
      ASSERT_TRUE(AskerEnded());
    }
    const HWND frame = picker->GetParent()->GetSafeHwnd();
    for (const char* pick : {"u1\tA", "u5\tE"})
      qv::SendOwned(picker->GetSafeHwnd(), UM_PICKER_TICKED, std::make_unique<CString>(pick), 1);
    picker->SendMessage(WM_COMMAND, CSelectUserView::kOk, 0);
    EXPECT_EQ(ReadLine(), QString::fromLatin1(c.answer));
    EXPECT_TRUE(qvtest::PumpUntil([&] { return !::IsWindow(frame); }));
    ASSERT_TRUE(AskerEnded());
  }
}

}  // namespace
