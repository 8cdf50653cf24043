// The decryption manager over a scripted automation object: what each answer of the
// product gives the caller, the copy's place and the user's messages (real alert boxes
// over a real window), a failed creation tried again, and the installed stand-in.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "alerts/alert_window.h"
#include "common/alert_box.h"
#include "common/window_factory.h"
#include "files/documents/decrypt_mgr.h"
#include "files/documents/scripted_drm_automation.h"
#include "ui/skinned_test.h"

namespace {

using qvtest::DrmAnswers;
using qvtest::DrmScript;

class DecryptMgrTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    GETSINGLE(CUWindowFactory).SetAlertWindowCreator(&CreatePlainAlertWindow);
    CDecryptMgr::GetInstance().PreparePaths();
  }
  void TearDown() override {
    CDecryptMgr::GetInstance().SetAutomationMaker(nullptr);
    SkinnedUiTest::TearDown();
  }
  qvtest::SkinProgramFolder folders_;
};

TEST_F(DecryptMgrTest, EachAnswerOfTheProductGivesItsResultAndMessage) {
  CDecryptMgr& manager = CDecryptMgr::GetInstance();
  const CString temp = manager.TempFolder();
  EXPECT_EQ(temp, folders_.LocalDataDir() + "/Quorvex/DecTemp");
  EXPECT_EQ(manager.InitFolder(), folders_.ProgramDir() + "fsdinit");
  struct Case {
    const char* name;
    DrmScript script;
    const char16_t* source;
    int result;
    CString copy;           // what the caller is given ("" = nothing)
    const char16_t* alert;  // the message over the parent, null: none
  };
  const Case cases[] = {
      {"plain", DrmAnswers(29), u"/docs/a.docx", 0, "", nullptr},
      {"unsupported", DrmAnswers(103, 7), u"/docs/a.hwp", -1, "", u"지원 확장자가 아닌경우 복호화 불가능 합니다.[7]"},
      {"decrypted", DrmAnswers(103, 0, 0), u"C:\\a\\b.docx", 1, temp + "/b.docx", nullptr},
      {"decrypted, own separators", DrmAnswers(103, 0, 0), u"/home/kim/c.xlsx", 1, temp + "/c.xlsx", nullptr},
      {"failed, no text", DrmAnswers(103, 0, 5), u"/docs/d.docx", -1, "", u"복호화할 수 없습니다.\nErrorNum : 5\n"},
      {"failed with text", DrmAnswers(103, 0, 5, "licence"), u"/docs/d.docx", -1, "",
       u"복호화할 수 없습니다.\nErrorNum : 5\nlicence"},
      {"neither plain nor protected", DrmAnswers(1), u"/docs/e.docx", -1, "", nullptr},
      {"raised while decrypting", DrmAnswers(103, 0, 9, "broken", DrmScript::kRaiseInDecrypt), u"/docs/f.docx", -1, "",
       u"오류! : broken [9]"},
  };
  for (const Case& c : cases) {
    auto state = std::make_shared<DrmScript>(c.script);
    manager.SetAutomationMaker(qvtest::ScriptedDrmMaker(state));
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
    CString copy;
    EXPECT_EQ(manager.DecryptFile(QString::fromUtf16(c.source), copy, parent.GetSafeHwnd()), c.result) << c.name;
    EXPECT_EQ(copy, c.copy) << c.name;
    if (c.result == 1) {
      EXPECT_EQ(state->target, c.copy) << c.name << ": the product writes where the caller looks";
      EXPECT_EQ(state->documentId, "0000000000000000") << c.name;
      EXPECT_TRUE(QFileInfo(temp).isDir()) << c.name;
    }
    if (c.script.check == 29) {
      EXPECT_FALSE(state->setUpAsked) << c.name << ": a plain file is not prepared";
    }
    if (c.alert != nullptr) {
      EXPECT_NE(FindAlertBox(QString::fromUtf16(c.alert), parent.GetSafeHwnd()), nullptr) << c.name;
    }
    parent.DestroyWindow();
  }
}

TEST_F(DecryptMgrTest, AFailedCreationIsToldAndTriedAgainAndTheStandInFindsEveryFilePlain) {
  CDecryptMgr& manager = CDecryptMgr::GetInstance();
  int made = 0;
  auto state = std::make_shared<DrmScript>(DrmAnswers(29));
  manager.SetAutomationMaker([&made, state]() -> std::unique_ptr<IDrmAutomation> {
    if (++made == 1) return nullptr;
    return qvtest::ScriptedDrmMaker(state)();
  });
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
  CString copy;
  EXPECT_EQ(manager.DecryptFile("/docs/a.docx", copy, parent.GetSafeHwnd()), -1);
  EXPECT_NE(FindAlertBox(QStringLiteral(u"DRM 초기화에 실패했습니다."), parent.GetSafeHwnd()), nullptr);
  EXPECT_EQ(manager.DecryptFile("/docs/a.docx", copy, parent.GetSafeHwnd()), 0);
  EXPECT_EQ(manager.DecryptFile("/docs/b.docx", copy, parent.GetSafeHwnd()), 0);
  EXPECT_EQ(made, 2) << "made again after the failure, then kept";

  manager.SetAutomationMaker(nullptr);
  for (const char* file : {"/docs/a.docx", "/x/y.pdf", "plain"}) {
    EXPECT_EQ(manager.DecryptFile(file, copy, parent.GetSafeHwnd()), 0) << file;
  }
  EXPECT_TRUE(copy.isEmpty());
  parent.DestroyWindow();
}

}  // namespace
