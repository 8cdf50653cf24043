#pragma once
// What the cloud tab's tests stand on: the program's store on a real database file,
// the generated skin and the fixed-metrics font, the tab under a top-level window,
// notices and confirm boxes recorded where the window factory would make them, and
// the messages the cloud workers send, fed to the list as they send them.
#include <gtest/gtest.h>

#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "files/cloud/cloud_tab_messages.h"
#include "files/cloud/sub_cloud_view.h"
#include "mainview/main_view.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "common/startup_switches.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/event_pump.h"
#include "support/fixed_font.h"
#include "ui/skin/name_input_dialog.h"
#include "ui/skinned_test.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
QT_END_NAMESPACE

namespace cloudtabtest {

class PageParent : public CWnd {
 public:
  PageParent() {
    CreateEx(0, QStringLiteral("QvCloudPageParent"), QStringLiteral("parent"), WS_POPUP | WS_VISIBLE,
             CRect(0, 0, 600, 700), nullptr, 0);
  }
  ~PageParent() override { DestroyWindow(); }
};

inline WPARAM Text(const CString& text) { return reinterpret_cast<WPARAM>(text.utf16()); }

class CloudTabTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    qvtest::LoadFixedFont();
    qv::ResetKeyStates();
    qv::SetDatabaseKey(std::string());
    Switches().useServerDatabase = 0;
    ASSERT_TRUE(UpgradeSchema(CDBEmulator::GetInstance().Database()));
    SetMyUserId("kim");
    SetMyName(QStringLiteral(u"김민수"));
    SetConfig("ISADMIN", "N");
    SetConfig("USE_CLOUD_SHARED", "Y");
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator([this](const ALERT_WINDOW_PARAM& p) -> IOpenFrame* {
      alerts_ << p.text;
      if (p.kind == ALERT_KIND_CONFIRM) confirms_.push_back(p.replies);
      return nullptr;
    });
    page_.reset(dynamic_cast<CSubCloudView*>(CreateCloudPage(&parent_)));
    ASSERT_NE(page_, nullptr);
    Resize(450);
    page_->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    for (IOpenFrame* frame : OpenFrameWindows())
      if (frame->GetWindowKind() == CDialogWindow::kWindowKind) ::DestroyWindow(frame->GetFrameHwnd());
    if (page_ != nullptr) page_->DestroyWindow();
    page_.reset();
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator({});
    SetCloudTabChoices({});
    qv::ResetKeyStates();
    qvtest::SkinnedUiTest::TearDown();
  }
  void SetConfig(const char* key, const char* value) { CDBEmulator::GetInstance().SetConfigValue(key, value); }
  void Resize(int width) { page_->MoveWindow(0, 0, width, 604, TRUE); }
  CCloudList& List() { return page_->List(); }
  HWND ListHwnd() { return List().GetSafeHwnd(); }

  void Folder(const CString& path, const CString& text) {
    ::SendMessage(ListHwnd(), UM_CLOUD_FOLDER_ROW, Text(path), static_cast<LPARAM>(Text(text)));
  }
  void File(const CStringArray& values) {
    ::SendMessage(ListHwnd(), UM_CLOUD_FILE_ROW, reinterpret_cast<WPARAM>(&values), 0);
  }
  // Enters a box path as the tab's navigation does, then fills it.
  void Enter(const CString& path) {
    // Sent rather than posted, so that it is taken before the rows that follow.
    ::SendMessage(ListHwnd(), UM_CLOUD_ENTER_FOLDER, reinterpret_cast<WPARAM>(new CString(path)), 1);
    ASSERT_EQ(List().CurrentPath(), path);
  }
  // The own box's "문서": two folders and three files, one of them lee's.
  void FillOwnFolder() {
    Enter("USER_kim/문서");
    Folder("사진", QStringLiteral(u"사진\tkim\t0"));
    Folder("보관", QStringLiteral(u"보관\tkim\t0"));
    File({"a.txt", "10", "kim", "kim"});
    File({"b.png", "20", "lee", "lee"});
    File({"c", "30", "kim", "kim"});
  }
  CStringArray Names() {
    CStringArray names;
    for (int row = 0; row < List().GetRowCount(); ++row) names << List().GetItemText(row, kCloudCellName);
    return names;
  }
  void Paint() { List().redraw(); }
  CPoint Centre(int row) {
    for (const CCloudList::TileArea& tile : List().TileAreas())
      if (tile.row == row) return tile.rect.CenterPoint();
    ADD_FAILURE() << "tile " << row << " was not painted";
    return {};
  }
  void Click(CPoint point) {
    ::SendMessage(ListHwnd(), UM_LIST_BUTTON_PRESS, static_cast<WPARAM>(point.x), point.y);
    ::SendMessage(ListHwnd(), UM_LIST_BUTTON_HOVER, static_cast<WPARAM>(point.x), point.y);
  }
  void ClickTile(int row) { Click(Centre(row)); }
  std::vector<int> Selection() { return List().Selection(); }
  // The information texts that reached the tab so far.
  CStringArray Info() {
    qvtest::PumpFor(0);
    return page_->InfoLines();
  }
  CDialogWindow* NameDialog(const CStringArray& keys) {
    for (IOpenFrame* frame : OpenFrameWindows())
      if (frame->GetWindowKind() == CDialogWindow::kWindowKind && frame->GetWindowKeys() == keys)
        return dynamic_cast<CDialogWindow*>(frame);
    return nullptr;
  }
  bool Enabled(UINT id) { return page_->Button(id).IsWindowEnabled() != FALSE; }
  CString EnabledButtons() {
    CString out;
    for (UINT id = CSubCloudView::kUpCommand; id <= CSubCloudView::kShareCommand; ++id)
      out += Enabled(id) ? QString::number(id - 1000) : QStringLiteral("-");
    return out;
  }
  void Command(UINT id) { page_->SendMessage(WM_COMMAND, id, 0); }
  QRgb Pixel(int x, int y) { return List().GetScrollView()->BackBuffer().pixel(x, y) & 0xFFFFFF; }

  PageParent parent_;
  std::unique_ptr<CSubCloudView> page_;
  CStringArray alerts_;
  std::vector<CStringArray> confirms_;
};

}  // namespace cloudtabtest
