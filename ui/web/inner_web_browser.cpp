/*
 * Answers a framed page's load and drop events by calling functions that the page defines. Both
 * events go through one script bridge: a load attaches the page and passes the user id, a drop is
 * sorted by CollectFrameDrop and ends in a message box or in up to three calls.
 */
#include "ui/web/inner_web_browser.h"

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "platform/window/modal.h"
#include "storage/db_emulator.h"

void CInnerWebBrowser::OnDocumentComplete(IWebPage* page) {
  bridge_.SetDocument(page);
  // A page without the function ignores the call.
  bridge_.CallScript(QStringLiteral("SingleSignOn"), CStringArray{GetMyUserId()}, static_cast<QVariant*>(nullptr), TRUE);
}

std::vector<std::pair<CString, CString>> CInnerWebBrowser::DropCalls(const FrameDropLines& drop) {
  std::vector<std::pair<CString, CString>> calls;
  if (drop.refused) return calls;
  if (!drop.users.isEmpty()) calls.emplace_back(QStringLiteral("UserDrop"), drop.users);
  if (!drop.departments.isEmpty()) calls.emplace_back(QStringLiteral("OrganizationDrop"), drop.departments);
  if (!drop.files.isEmpty()) calls.emplace_back(QStringLiteral("FileDrop"), drop.files);
  return calls;
}

void CInnerWebBrowser::OnDropFiles(IWebPage* page, const QStringList& paths) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const FrameDropLines drop = CollectFrameDrop(paths, store.Directory(), store.GetConfigValue("MAX_FILE"));
  if (drop.refused) {
    const CString caption =
        ReadInstalledClientIni("CLIENT", "APP_NAME", IsSite11Edition() ? "Zelmora" : "Quorvex7");
    MessageBox(0, FrameDropRefusalText(drop), caption, MB_OK | MB_ICONERROR);
    return;
  }
  // With no page given, the calls go to the page attached by the last load.
  if (page != nullptr) bridge_.SetDocument(page);
  for (const auto& [name, argument] : DropCalls(drop)) bridge_.CallScript(name, CStringArray{argument}, static_cast<QVariant*>(nullptr), TRUE);
}

void AddInnerWebBrowser(BrowserFrameRequest& request) {
  // Both handlers share this object, so they use the same bridge, and it lives until the last copy
  // of them is gone.
  auto browser = std::make_shared<CInnerWebBrowser>();
  request.loaded = [browser](IWebPage* page) { browser->OnDocumentComplete(page); };
  request.dropped = [browser](IWebPage* page, const QStringList& paths) { browser->OnDropFiles(page, paths); };
}
