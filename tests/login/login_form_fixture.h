#pragma once
// The login form under test: a real CLoginView in a skinned frame, over one program
// folder (installed Client.ini, the generated skin, the test module) and one real
// SQLCipher settings table for the whole program. Each test starts with no settings,
// no stored choices, no launch pair and no site code. The view records what it posts
// to itself (UM_PROCESS_LOGIN, UM_LAUNCH_LOGIN, UM_WEB_SIGNON) and the frame records
// UM_EXIT_PROGRAM.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/launch_values.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/site_code.h"
#include "login/login_appearance.h"
#include "login/login_view.h"
#include "login/saved_password.h"
#include "platform/registry.h"
#include "storage/local_database_startup.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skinned_test.h"
#include "support/event_pump.h"
#include "platform/window/owned_post.h"

namespace logintest {

using qvtest::PumpFor;

class RecordingLoginView : public CLoginView {
 public:
  std::vector<std::pair<CString, CString>> processLogins;
  int launchLogins = 0;
  int webSignOns = 0;
  // Set: after recording, the view's own handlers run.
  bool forwardProcessLogin = false;
  bool forwardWebSignOn = false;

 protected:
  LRESULT OnProcessLogin(WPARAM wParam, LPARAM lParam) {
    const auto* pair = reinterpret_cast<const LoginPair*>(wParam);
    processLogins.emplace_back(pair->id, pair->password);
    if (forwardProcessLogin) return CLoginView::OnProcessLogin(wParam, lParam);
    qv::TakePosted<LoginPair>(wParam);
    return 0;
  }
  LRESULT OnLaunchLogin(WPARAM, LPARAM) {
    ++launchLogins;
    return 0;
  }
  LRESULT OnWebSignOn(WPARAM wParam, LPARAM lParam) {
    ++webSignOns;
    return forwardWebSignOn ? CLoginView::OnWebSignOn(wParam, lParam) : 0;
  }
  DECLARE_MESSAGE_MAP()
};

class RecordingFrame : public CUSkinFrameWnd {
 public:
  int exitRequests = 0;
  int closeRequests = 0;

 protected:
  LRESULT OnExitProgram(WPARAM, LPARAM) {
    ++exitRequests;
    return 0;
  }
  // Counted instead of closing: the tests end the frame by destroying it.
  LRESULT OnCloseRequest(WPARAM, LPARAM) {
    ++closeRequests;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

// Every per-user key a form test may leave behind.
inline const char* const kStoredKeys[] = {"AUTO_LOGIN",         "SAVE_ID",       "SAVE_PASSWORD",  "LAST_LOGIN_ID",
                                          "LAST_LOGIN_PASSWORD", "LOGIN_ID_LIST", "LAST_COMPANY",   "LOCK_LOGIN",
                                          "SAVE_LAST_LOGIN_ID", "SAVE_LAST_LOGIN_PKI", "LAST_LOGIN_PKI", "PASSWORD",
                                          "LAST_REAL_LOGIN_ID", "BASE/AUTORUN",  "BASE/SAVE_ID"};

class LoginFormTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folders_ = new qvtest::SkinProgramFolder();
    CString error;
    ASSERT_TRUE(OpenLocalDatabase(&error)) << error.toStdString();
    QFile::copy(QStringLiteral(QV_FAKE_LOGIN_MODULE_PATH), folders_->ProgramDir() + "fake_login_module.so");
    qputenv("QV_FAKE_LOGIN_MODULE", (folders_->Path("module.json")).toUtf8());
  }
  static void TearDownTestSuite() {
    delete folders_;
    folders_ = nullptr;
  }
  void SetUp() override {
    for (const char* name : {"Client.ini", "Setting.ini", "CompanyList.txt", "registry.json"}) {
      QFile::remove(folders_->ProgramDir() + name);
    }
    QFile::remove(folders_->Path("module.json"));
    QFile::remove(folders_->Path("module.json.calls"));
    ClearIniValueCache();
    for (const char* key : kStoredKeys) WriteConfigTable(QLatin1String(key), CString());
    qv::LoginAppearance().Set(LoginAppearanceValues());
    SetSiteCode(CString());
    SetLaunchLoginPair(CString(), CString());
    qv::SetLaunchValues(LaunchValues());
    view_.processLogins.clear();
    view_.launchLogins = 0;
    view_.webSignOns = 0;
    view_.forwardProcessLogin = false;
    view_.forwardWebSignOn = false;
    frame_ = std::make_unique<RecordingFrame>();
    const CRect rect(100, 100, 500, 700);
    ASSERT_TRUE(frame_->CreateFrame(&rect, TRUE, TRUE, FRAME_NORMAL, nullptr));
    frame_->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    if (view_.m_hWnd != 0) view_.DestroyWindow();
    frame_.reset();
    PumpFor(10);
    EXPECT_TRUE(folders_->Misses().empty());
  }

  static void Installed(const char* section, const char* key, const CString& value) {
    folders_->Installed("Client.ini", QLatin1String(section), QLatin1String(key), value);
  }
  static void Stored(const char* key, const CString& value) { WriteConfigTable(QLatin1String(key), value); }
  static CString StoredValue(const char* key) { return ReadConfigTable(QLatin1String(key)); }
  static void WriteFile(const QString& name, const QByteArray& bytes) {
    QFile file(folders_->ProgramDir() + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  static void SetAgentId(const CString& id) {
    WriteFile("registry.json", (R"({"keys": [{"path": "SOFTWARE\\HESTRA\\ESSO", "values": [{"name": "LoginId", )"
                                R"("type": "REG_SZ", "data": ")" + id + R"("}]}]})")
                                   .toUtf8());
  }
  // The test module's results and buffers for this test.
  static void ModuleAnswers(const QByteArray& json) {
    QFile file(folders_->Path("module.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(json);
  }
  static QStringList ModuleCalls() {
    QFile file(folders_->Path("module.json.calls"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
  }

  void Create(int width = 350, int height = 600) {
    ASSERT_TRUE(view_.CreateView(frame_.get(), CRect(1, 1, 1 + width, 1 + height), RGB(255, 255, 255)));
    view_.ShowWindow(SW_SHOW);
    view_.MoveWindow(1, 1, width, height, TRUE);
    PumpFor(20);
  }
  static CRect Place(CWnd& w) {
    CRect r;
    w.GetWindowRect(&r);
    w.GetParent()->ScreenToClient(&r);
    return r;
  }
  static bool Checked(CUSkinCheckBox& box) { return box.m_hWnd != 0 && box.GetCheck() == BST_CHECKED; }
  static bool Enabled(CWnd& w) { return w.m_hWnd != 0 && w.IsWindowEnabled(); }
  static bool Shown(CWnd& w) { return w.m_hWnd != 0 && w.IsWindowVisible(); }
  static CString Marker() { return CString(QChar(kSignOnPasswordMarker)); }

  static qvtest::SkinProgramFolder* folders_;
  std::unique_ptr<RecordingFrame> frame_;
  RecordingLoginView view_;
};

// Each test program is one source file, so the fixture's definitions live here once.
BEGIN_MESSAGE_MAP(RecordingLoginView, CLoginView)
  ON_MESSAGE(UM_PROCESS_LOGIN, &RecordingLoginView::OnProcessLogin)
  ON_MESSAGE(UM_LAUNCH_LOGIN, &RecordingLoginView::OnLaunchLogin)
  ON_MESSAGE(UM_WEB_SIGNON, &RecordingLoginView::OnWebSignOn)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(RecordingFrame, CUSkinFrameWnd)
  ON_MESSAGE(UM_EXIT_PROGRAM, &RecordingFrame::OnExitProgram)
  ON_MESSAGE(WM_CLOSE, &RecordingFrame::OnCloseRequest)
END_MESSAGE_MAP()

qvtest::SkinProgramFolder* LoginFormTest::folders_ = nullptr;

}  // namespace logintest
