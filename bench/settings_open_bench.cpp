// Opening the settings window (generation 1, every page: the General, Message, Notify,
// Menu and Advanced pages) through ShowConfigurationWindow(-1) until page
// 1's first paint, and closing it again. Beside it the bare floor: a skinned frame and
// view holding as many skinned labels, check boxes, drop-down lists, edits and buttons
// as the window makes and an option list of as many rows, filled by the same setting
// reads and painted once. Both grow as
// pages land; the opening should stay within 1.5 times the floor.
//
// Figures (release, medians of 5, load 29-31): opening 2.23 ms (53 widgets) against
// 1.52 ms for the bare frame (1.47x). With the advanced page (and the bare side's option
// list of 43 rows), medians of 9 at load 37-40: 2.53 ms (56 widgets) against 1.69 ms
// (1.50x). Both sides then read each INI and skin file once per opening (the skin
// look-up batch the frame holds while its pages are made): 2.36-2.39 ms against
// 1.13-1.17 ms (2.1x, medians of 9 interleaved, load 33-36); the floor lost its repeated
// file parses, the window about a tenth. The profile of the opening is flat (allocation,
// the window registry, posted-event bookkeeping, Qt widget attributes): no one step
// stands out.
//
// With the Menu page (and the bare side's six labels, drop-down list, six buttons, two
// plain lists of four rows and the seven tab icons of the installed Tab.ini), medians of
// 9 at load 43: 5.30 ms real, 2.67 ms CPU (75 widgets) against 5.01 ms real, 1.81 ms CPU
// for the bare frame (1.06x real, 1.47x CPU).
//
// With the Message page (and the bare side's eight labels, three radios, three lists,
// two edits, three buttons and the three background previews), medians of 9 at load
// 62-65: 13.5 ms real, 4.68 ms CPU against 9.80 ms, 3.51 ms (1.38x real, 1.33x CPU),
// and 32.7 ms, 6.53 ms against 26.5 ms, 5.25 ms (1.23x, 1.24x); a run of 5 at the same
// load gave 2.1x real and 1.75x CPU.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/feature_window_openers.h"
#include "common/messenger_mgr.h"
#include "common/picture_processing.h"
#include "common/settings_reader.h"
#include "common/skin_lookup_batch.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "offline_bench_support.h"
#include "settings/configuration_window.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "ui/list/rich_list.h"
#include "ui/list/skin_list.h"
#include "ui/skin/drop_down_list.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit.h"
#include "ui/skin/skin_label.h"

namespace {

// What the opened window holds (host, General page and Notify page of a signed-in user
// with both main functions and no telephony).
constexpr int kLabels = 19;
constexpr int kChecks = 12;
constexpr int kLists = 5;
constexpr int kEdits = 2;
constexpr int kButtons = 8;
constexpr int kOptionRows = 43;  // the advanced page's rows
// The Menu page's controls and the tabs of the installed Tab.ini.
constexpr int kMenuLabels = 6;
constexpr int kMenuButtons = 6;
constexpr int kQuickMenuRows = 4;
// The Message page's rows of a signed-in user with both main functions (its three
// background previews beside them).
constexpr int kMessageLabels = 8;
constexpr int kMessageRadios = 3;
constexpr int kMessageLists = 3;
constexpr int kMessageEdits = 2;
constexpr int kMessageButtons = 3;
const char* const kPreviewImages[] = {"chat_setting_color01.png", "chat_setting_pattern01.png",
                                      "chat_setting_picture.png"};
const char* const kTabIcons[] = {"navi_organization_push.png", "navi_user_push.png", "navi_chat_push.png",
                                 "navi_message_push.png",      "navi_cloud_push.png", "navi_conference_push.png",
                                 "navi_more_push.png"};

// The settings the two pages read as they load.
const char* const kBaseKeys[] = {"AUTORUN", "POSITION", "FONT", "DBLCLICK", "AWAY_MINUTE", "LOCK_MINUTE"};
const char* const kNotifyKeys[] = {"ALERT_MYPART", "ALERT_BUDDY", "ALERT_TALK", "ALERT_MESSAGE", "ALERT_SYSTEM",
                                   "ALERT_SHOW", "ALERT_POSITION", "ALERT_DELAY", "SOUND", "SOUND_MYPART",
                                   "SOUND_BUDDY", "SOUND_TALK", "SOUND_MESSAGE", "SOUND_SYSTEM"};

struct Fixture {
  QTemporaryDir folder;
  std::unique_ptr<DatabaseInterface> db;
  std::unique_ptr<CDBEmulator> store;

  Fixture() {
    benchsupport::SignInOffline();
    db = std::make_unique<DatabaseInterface>(QDir(folder.path()).filePath("bench.db"));
    UpgradeSchema(*db);
    store = std::make_unique<CDBEmulator>(*db);
    InstallConfigTableAccess(*store);
    WindowOpeners openers;
    FillFeatureWindowOpeners(openers);
    InstallWindowOpeners(openers);
    InstallSettingsWindowCreators();
    GETSINGLE(CMessengerMgr).SetMainFunctionBits(3);
    GETSINGLE(CMessengerMgr).LoadTabAndMenuConfig();
  }
};

void BM_SettingsWindowOpen(benchmark::State& state) {
  for (auto _ : state) {
    auto* frame = dynamic_cast<CConfigurationWindow*>(CWnd::FromHandle(ShowConfigurationWindow(-1)));
    if (frame == nullptr) {
      state.SkipWithError("no settings window");
      return;
    }
    frame->View().Page(1)->GetWidget()->repaint();
    state.counters["widgets"] = static_cast<double>(frame->GetWidget()->findChildren<QWidget*>().size());
    frame->DestroyWindow();
  }
}

void ReadTheSameSettings() {
  for (const char* key : kBaseKeys) benchmark::DoNotOptimize(ReadSetting("BASE", key, CString(), CString()));
  for (const char* key : kNotifyKeys) benchmark::DoNotOptimize(ReadSetting("NOTIFY", key, CString(), "Y"));
  benchmark::DoNotOptimize(ReadIniCached("CLIENT", "USE_CIBFUG_DETAIL_OPTION", "Client.ini", "Y"));
}

void AddMessagePageControls(CWnd* view, std::vector<std::unique_ptr<CUSkinLabel>>& labels,
                            std::vector<std::unique_ptr<CUSkinCheckBox>>& checks,
                            std::vector<std::unique_ptr<CUDropDownList>>& lists,
                            std::vector<std::unique_ptr<CUSkinEdit>>& edits,
                            std::vector<std::unique_ptr<CUSkinButton>>& buttons) {
  for (const char* key : {"TALK_BACKGROUND", "TALK_DELETE_INTERVAL", "MESSAGE_DELETE_INTERVAL"})
    benchmark::DoNotOptimize(ReadSetting("MESSAGE", key, CString(), CString()));
  for (int k = 0; k < kMessageLabels; ++k) {
    labels.push_back(std::make_unique<CUSkinLabel>());
    labels.back()->CreateLabel(CRect(28, 240 + k * 30, 300, 260 + k * 30), view, 0xFFFFFFFF, 0xFF000000, 15, 0, FALSE,
                               CString());
    labels.back()->SetText(QStringLiteral(u"대화 내용 자동 삭제 주기"));
  }
  for (int k = 0; k < kMessageRadios; ++k) {
    checks.push_back(std::make_unique<CUSkinCheckBox>());
    checks.back()->Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(100 + k * 100, 200, 118 + k * 100, 218),
                          view, 7000 + k);
    checks.back()->SetSkin(GetSkinImagePath("form_radiobtn.png"), CString(), 0, RGB(255, 255, 255), 16, RGB(0, 0, 0));
  }
  for (int k = 0; k < kMessageLists; ++k) {
    lists.push_back(std::make_unique<CUDropDownList>());
    lists.back()->Create(CString(), WS_CHILD | WS_VISIBLE, CRect(250, 240 + k * 30, 470, 272 + k * 30), view, 7100 + k);
    lists.back()->SetSkin(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                          GetSkinImagePath("form_select_box_disable.png"), 16, RGB(0, 0, 0));
    for (int i = 0; i < 12; ++i) lists.back()->AddItem(CString(), QStringLiteral(u"1주일"));
    lists.back()->SetCurSel(0);
  }
  for (int k = 0; k < kMessageEdits; ++k) {
    edits.push_back(std::make_unique<CUSkinEdit>());
    edits.back()->Create(WS_CHILD | WS_VISIBLE, CRect(218, 300 + k * 30, 400, 326 + k * 30), view, 7200 + k);
    edits.back()->CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                             GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), 0, 15, 1, FALSE,
                             CString(), RGB(0x99, 0x99, 0x99), 255, 0, FALSE, RGB(255, 255, 255), FALSE);
    edits.back()->SetText(QStringLiteral("/home/demo/Downloads"));
  }
  for (int k = 0; k < kMessageButtons; ++k) {
    buttons.push_back(std::make_unique<CUSkinButton>());
    buttons.back()->Create(QStringLiteral(u"찾아보기"), WS_CHILD | WS_VISIBLE, CRect(412, 300 + k * 30, 472, 326 + k * 30),
                           view, 7300 + k);
    buttons.back()->SetSkin(GetSkinImagePath("form_btn_white.png"), RGB(255, 255, 255), RGB(0x33, 0x33, 0x33), 15, TRUE);
  }
}

void BM_BareSettingsFrame(benchmark::State& state) {
  for (auto _ : state) {
    const qv::SkinLookupBatch batch;  // as the settings frame builds its pages
    auto* frame = new CUSkinFrameWnd();
    const CRect rect(100, 50, 600, 701);
    frame->CreateFrame(&rect, FALSE, TRUE, FRAME_NORMAL, nullptr);
    auto view = std::make_unique<CUSkinView>();
    view->CreateView(CRect(1, 1, 499, 650), frame, RGB(255, 255, 255), 0, 1);
    ReadTheSameSettings();
    std::vector<std::unique_ptr<CUSkinLabel>> labels;
    std::vector<std::unique_ptr<CUSkinCheckBox>> checks;
    std::vector<std::unique_ptr<CUDropDownList>> lists;
    std::vector<std::unique_ptr<CUSkinEdit>> edits;
    std::vector<std::unique_ptr<CUSkinButton>> buttons;
    for (int k = 0; k < kLabels; ++k) {
      labels.push_back(std::make_unique<CUSkinLabel>());
      labels.back()->CreateLabel(CRect(10, 10 + k * 20, 300, 28 + k * 20), view.get(), 0xFFFFFFFF, 0xFF333333, 15, 0,
                                 FALSE, CString());
      labels.back()->SetText(QStringLiteral(u"알림 표시"));
    }
    for (int k = 0; k < kChecks; ++k) {
      checks.push_back(std::make_unique<CUSkinCheckBox>());
      checks.back()->Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(20, 10 + k * 22, 300, 30 + k * 22),
                            view.get(), 2000 + k);
      checks.back()->SetSkin(GetSkinImagePath("form_checkbox.png"), QStringLiteral(u"대화 수신 시 알림 표시"), 0,
                             RGB(255, 255, 255), 15, RGB(0x33, 0x33, 0x33));
    }
    for (int k = 0; k < kLists; ++k) {
      lists.push_back(std::make_unique<CUDropDownList>());
      lists.back()->Create(CString(), WS_CHILD | WS_VISIBLE, CRect(250, 10 + k * 30, 480, 36 + k * 30), view.get(),
                           3000 + k);
      lists.back()->SetSkin(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                            GetSkinImagePath("form_select_box_disable.png"), 16, RGB(0, 0, 0));
      for (int i = 0; i < 4; ++i) lists.back()->AddItem(CString(), QStringLiteral(u"우측 하단"));
      lists.back()->SetCurSel(0);
    }
    for (int k = 0; k < kEdits; ++k) {
      edits.push_back(std::make_unique<CUSkinEdit>());
      edits.back()->Create(WS_CHILD | WS_VISIBLE | ES_NUMBER, CRect(250, 200 + k * 30, 300, 226 + k * 30), view.get(),
                           4000 + k);
      edits.back()->CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                               GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), 0, 15, 0, FALSE,
                               CString(), RGB(0x99, 0x99, 0x99), 255, 0, FALSE, RGB(255, 255, 255), FALSE);
      edits.back()->SetText("60");
    }
    for (int k = 0; k < kButtons; ++k) {
      buttons.push_back(std::make_unique<CUSkinButton>());
      buttons.back()->Create(QStringLiteral(u"확인"), WS_CHILD | WS_VISIBLE, CRect(10 + k * 60, 600, 70 + k * 60, 630),
                             view.get(), 5000 + k);
      buttons.back()->SetSkin(GetSkinImagePath("form_btn_blue.png"), RGB(255, 255, 255), RGB(58, 118, 179), 16, TRUE);
    }
    CRichList options;
    options.Create("options", CRect(19, 21, 460, 500), view.get(), 6000, RGB(255, 255, 255), "scrollbar_white.png",
                   TRUE, FALSE, FALSE, FALSE, 16);
    for (int k = 0; k < kOptionRows; ++k) {
      benchmark::DoNotOptimize(ReadIniCached("CLIENT", "USE_PRINT", "Client.ini", "Y", true));
      options.AddJoinedRow(QStringLiteral("CLIENT/KEY%1").arg(k), "Client.ini", QStringLiteral(u"인쇄 기능을 사용합니다."),
                           k % 4 == 0 ? CStringArray{"Y\\사용", "N\\사용 안함"} : CStringArray{}, "Y", CString());
    }
    for (int k = 0; k < kMenuLabels; ++k) {
      labels.push_back(std::make_unique<CUSkinLabel>());
      labels.back()->CreateLabel(CRect(10, 400 + k * 20, 300, 418 + k * 20), view.get(), 0xFFFFFFFF, 0xFF333333, 16, 0,
                                 FALSE, CString());
      labels.back()->SetText(QStringLiteral(u"퀵메뉴 설정"));
    }
    lists.push_back(std::make_unique<CUDropDownList>());
    lists.back()->Create(CString(), WS_CHILD | WS_VISIBLE, CRect(250, 167, 470, 193), view.get(), 3100);
    lists.back()->SetSkin(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                          GetSkinImagePath("form_select_box_disable.png"), 16, RGB(0, 0, 0));
    for (const char* icon : kTabIcons) lists.back()->AddItem(CString(), QString::fromLatin1(icon));
    lists.back()->SetCurSel(0);
    for (int k = 0; k < kMenuButtons; ++k) {
      buttons.push_back(std::make_unique<CUSkinButton>());
      buttons.back()->Create(CString(), WS_CHILD | WS_VISIBLE, CRect(), view.get(), 5100 + k);
      buttons.back()->SetSkin(GetSkinImagePath("btn_circle_arrow_left.png"), RGB(255, 255, 255), 0, 16, TRUE);
    }
    std::vector<QImage> icons;
    for (const char* icon : kTabIcons) icons.emplace_back(GetSkinImagePath(icon));
    AddMessagePageControls(view.get(), labels, checks, lists, edits, buttons);
    std::vector<QImage> previews;
    for (const char* preview : kPreviewImages) previews.emplace_back(GetSkinImagePath(preview));
    previews.back() = MakeProfileThumbnail(previews.back(), 90, 110);
    CUList quickLists[2];
    for (CUList& list : quickLists) {
      list.Create("quick", CRect(28, 290, 220, 500), view.get(), 6100, RGB(255, 255, 255), "scrollbar_white.png", TRUE,
                  FALSE, FALSE, FALSE, 16);
      list.OnInitialUpdate();
      for (int k = 0; k < kQuickMenuRows; ++k) list.AddThreeColumnRow("TALK", QStringLiteral(u"대화"), "Y");
      list.RequestRedraw(FALSE);
    }
    frame->ShowWindow(SW_SHOW);
    view->GetWidget()->repaint();
    for (CUList& list : quickLists) list.DestroyWindow();
    options.DestroyWindow();
    labels.clear();
    checks.clear();
    lists.clear();
    edits.clear();
    buttons.clear();
    view->DestroyWindow();
    frame->DestroyWindow();
  }
}

BENCHMARK(BM_SettingsWindowOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSettingsFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir data;
  benchsupport::UseBuildProgramFolder(argv[0], data);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Fixture fixture;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
