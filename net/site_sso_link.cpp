#include "net/site_sso_link.h"

#include <QFileInfo>

#include "common/browser_open.h"
#include "common/debug_log.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/url_template.h"
#include "common/web_link_values.h"
#include "common/web_tokens.h"
#include "net/main_window_access.h"
#include "net/url_template_starters.h"
#include "net/window_post.h"
#include "storage/db_emulator.h"

SiteLinkForm ParseSiteLinkForm(const CString& link) {
  SiteLinkForm form;
  form.address = link;
  const qsizetype sized = link.indexOf(QLatin1String("@http://"), 1);
  if (sized >= 1) {
    const CString prefix = link.left(sized);
    const qsizetype colon = prefix.indexOf(':', 1);
    if (colon >= 1) {
      form.address = link.mid(sized + 1);
      form.width = prefix.left(colon).toInt();
      form.height = prefix.mid(colon + 1).toInt();
    }
    return form;
  }
  const qsizetype program = link.indexOf(QLatin1String(")http://"), 1);
  if (program >= 1) {
    form.program = link.left(program);
    form.address = link.mid(link.indexOf(')') + 1);
  }
  return form;
}

bool IsSiteBrowserProgram(const CString& program) {
  const CString siteProgram = GetSiteBrowserProgram();
  if (program.isEmpty() || siteProgram.isEmpty()) return false;
  return QFileInfo(program).fileName().compare(QFileInfo(siteProgram).fileName(), Qt::CaseInsensitive) == 0;
}

void OpenSiteSsoLink(const CString& link, const CString& alarmId, bool post, const CString& kind) {
  if (!alarmId.isEmpty()) CDBEmulator::GetInstance().SetAlarmRead(alarmId, true);
  if (link.isEmpty()) return;
  if (kind == QLatin1String("SITE67")) {
    PostOwnedText(MainWindowHandle(), UM_REQUEST_SITE_TOKEN, kind);
    return;
  }
  if (link == QLatin1String("[SITE24_SSO]")) {
    PostPlain(MainWindowHandle(), UM_REQUEST_SITE_TOKEN, 0, 0);
    return;
  }
  if (link.contains(QLatin1String("<SITE73_TOKEN>"))) {
    StartSite73TokenRequest("SITE73_TOKEN", 0, link, alarmId, post, kind, false);
    return;
  }
  SiteLinkForm form = ParseSiteLinkForm(link);
  const CString token = GetWebAccessToken();
  const CString timeText = LocalTimeDigits();
  CString& address = form.address;
  if (!token.isEmpty()) ReplacePlaceholder(address, "<TOKEN>", token);
  ReplacePlaceholder(address, "<EMPCODE>", GetMyEmpCode());
  ReplacePlaceholder(address, "<USER_ID>", GetMyUserId());
  ReplacePlaceholder(address, "<TIME>", timeText);
  CString parameter = ReadConfigTable("WEB_MAIL_PARAM");
  ReplacePlaceholder(parameter, "<TIME>", timeText);
  ReplacePlaceholder(parameter, "<USER_ID>", GetMyUserId());
  if (!token.isEmpty()) ReplacePlaceholder(parameter, "<TOKEN>", token);
  ReplacePlaceholder(address, "<SEED_PARAM>", SeedUrlEncoded(parameter));

  const bool maximise = form.width == 0 && form.height == 0;
  const bool asPost = ReadConfigTable("USE_SYSTEM_ALERT_URL_POST") == QLatin1String("Y") || post;
  if (asPost) {
    OpenUrlInBrowser(address, maximise, form.width, form.height, true, true, true);
    return;
  }
  if (form.program.isEmpty()) {
    OpenUrlInBrowser(address, maximise, form.width, form.height, false, true, true);
  } else if (IsSiteBrowserProgram(form.program)) {
    StartBrowserProgram(GetSiteBrowserProgram(), address);
  } else {
    DebugLog("A link named a program that is not the site's browser; it opens in the browser\n");
    OpenUrlInBrowser(address, maximise, form.width, form.height, false, true, true);
  }
}
