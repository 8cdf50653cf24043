// The main view's start after sign-in. Until the tabs exist, the view shows who is
// signed in and the presence status on its page.
#include "common/broadcaster.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "mainview/main_view.h"
#include "net/session_config_values.h"
#include "platform/draw/dc.h"

namespace {

// The web banner the server set (kept in the per-user configuration) shows on the
// pages from the sign-in on, where the site uses banners.
void BroadcastStoredWebBanner() {
  if (ReadIniCached("CLIENT", "USE_BANNER", "Client.ini", "[H]N") != QLatin1String("Y")) return;
  const CString address = ReadConfigTable("BROWSER_SLOGAN");
  if (address.isEmpty()) return;
  SessionConfig().banner.store(1);
  GETSINGLE(CBroadCaster).SetWebBannerUrl(address);
}

}  // namespace

LRESULT CMainView::OnAfterLogin(WPARAM wParam, LPARAM) {
  StartIdleWatch();
  if (wParam != 0 && !lockMode_) SetLockMode(true);
  ++afterLoginRuns_;
  BroadcastStoredWebBanner();
  Invalidate();
  // From here on, toasts may show and new chat lines may raise them.
  GETSINGLE(CMessengerMgr).SetNotificationsReady(true);
  return 0;
}

CString CMainView::SignedInCaption() const {
  const CString name = GetMyName().isEmpty() ? GetMyUserId() : GetMyName();
  return name + QStringLiteral(u" (온라인)");
}

void CMainView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  if (dc == nullptr || afterLoginRuns_ == 0) return;
  CRect rect;
  GetClientRect(&rect);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(51, 51, 51));
  CRect line(rect.left + 20, rect.top + 60, rect.right - 20, rect.top + 90);
  dc->DrawText(SignedInCaption(), &line, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  CRect second(rect.left + 20, rect.top + 92, rect.right - 20, rect.top + 120);
  dc->DrawText(GetMyDeptName(), &second, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
}
