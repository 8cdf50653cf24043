// The main view's web page: the groupware home page the server names, the groupware
// (1015) and web-view (1026) tabs; the counters of outside systems the server reports,
// and the counter, chatbot and refresh commands beside them.
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/session_state.h"
#include "mainview/main_view.h"
#include "mainview/web_page_address.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/quick_menu_link.h"
#include "net/signin_values.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "ui/skin/navi_tab.h"
#include "ui/web/web_page_request.h"
#include "ui/web/web_tab_messages.h"
#include "ui/web/web_tab_page.h"

// Fills address templates and opens them in the web page, and turns reported counts into the
// numbers on the top bar. The groupware and web-view tabs share ShowWebTab and differ only in its
// arguments. A counter's reported name is kept with its value, because a later click uses that
// name as the QuickMenu.ini section to open.
LRESULT CMainView::OnGroupwareHome(WPARAM wParam, LPARAM) {
  const CString url = FillGroupwareHomeAddress(qv::TakePostedValue<CString>(wParam));
  if (CMessengerMgr::GetInstance().FirstTab() == QLatin1String("TAB_GROUPWARE"))
    OpenWebTabAddress(PageOf(TabPageKind::Web), url, CString());
  return 0;
}

// The tab id is stored before the lock test, so it is kept even when the lock page shows instead.
// The page appears before the user tests, so without a user id it shows but gets no new address.
// onlySignedIn also demands the signed-in flag.
void CMainView::ShowWebTab(int id, const char* configKey, const CString& systemCode, bool onlySignedIn) {
  currentNavigationId_ = id;
  if (ShowsLockPageInstead()) return;
  HideAllPages();
  ShowPage(TabPageKind::Web);
  PostToPage(TabPageKind::Chat, UM_TAB_CHAT_LEFT, 0, 0);
  ResetNoteSearch();
  const CString templateText = CDBEmulator::GetInstance().GetConfigValue(configKey);
  if (GetMyUserId().isEmpty()) return;
  const CString url = FillWebTabAddress(templateText, systemCode);
  if (onlySignedIn && !IsSignedInFlag()) return;
  OpenWebTabAddress(PageOf(TabPageKind::Web), url, WebPageBearerHeaderBlock(url));
}

void CMainView::ShowGroupwarePage() { ShowWebTab(NAVI_GROUPWARE, "DeskURL", kGroupwareSystemCode, true); }

void CMainView::ShowWebViewPage() { ShowWebTab(NAVI_WEBVIEW, "WEBVIEW_URL", kWebViewSystemCode, false); }

LRESULT CMainView::OnExternalCount(WPARAM wParam, LPARAM) {
  const ExternalCount reported = qv::TakePostedValue<ExternalCount>(wParam);
  const CString& name = reported.name;
  const CString& count = reported.count;
  // Any name without "MAIL" in capitals lands in the one other counter, where the latest report
  // replaces the one before.
  ExternalCounter& counter = name.contains(QLatin1String("MAIL")) ? mailCounter_ : otherCounter_;
  counter.name = name;
  // Text that is not a whole number gives 0: " 12 " becomes 12, "12 new" becomes 0.
  counter.value = count.trimmed().toInt();
  BuildWaitingBars();
  if (topBar_ != nullptr) topBar_->SetCounters(mailCounter_.value, otherCounter_.value);
  Invalidate();
  return 0;
}

void CMainView::OpenQuickMenuSection(const CString& section) {
  const CString isPost = ReadSetting(section, "ISPOST", "QuickMenu.ini", CString());
  const CString isMenu = ReadSetting(section, "ISMENU", "QuickMenu.ini", CString());
  const CString isResize = ReadSetting(section, "ISRESIZE", "QuickMenu.ini", CString());
  // A missing ISMENU or ISRESIZE counts as on, while a missing ISPOST counts as off.
  const auto onWhenEmpty = [](const CString& value) { return value.isEmpty() || value == QLatin1String("TRUE"); };
  const CString systemCode = ReadSetting(section, "SYSTEMCODE", "QuickMenu.ini", CString());
  OpenUrlTemplateLink(section, isPost == QLatin1String("TRUE"), onWhenEmpty(isMenu), onWhenEmpty(isResize), systemCode);
}

void CMainView::OnCounterCommand(UINT id) {
  switch (id) {
    case kMailCounterCommand: OpenQuickMenuSection(mailCounter_.name); break;
    case kOtherCounterCommand: OpenQuickMenuSection(otherCounter_.name); break;
    case kChatbotCommand: OpenQuickMenuSection("CHATBOT"); break;
    case kCounterRefreshCommand: CProcessor::GetInstance().Send("RequestSystemCount"); break;
    default: break;
  }
}
