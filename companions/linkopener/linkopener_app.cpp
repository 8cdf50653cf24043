/*
 * Cuts a web link out of the joined arguments and starts the default browser with it, or does
 * nothing when LinkToOpen returns an empty string.
 */
#include "companions/linkopener/linkopener_app.h"

#include "companions/frame/companion_frame.h"
#include "platform/default_browser.h"
#include "platform/process.h"

CString LinkToOpen(const CString& commandLine) {
  const QString lower = QStringLiteral("linkopener://");
  qsizetype at = commandLine.indexOf(lower);
  if (at < 0) at = commandLine.indexOf(QStringLiteral("LinkOpener://"));
  if (at < 0) return CString();
  // Both spellings of the prefix have 13 characters, so the size of one serves for either.
  CString link = commandLine.mid(at + lower.size());
  if (link.startsWith(QLatin1Char('-'))) return CString();
  link.remove(QLatin1Char('"'));
  const bool web = link.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                   link.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
  return web ? link : CString();
}

bool CLinkOpenerApp::InitInstance() {
  const CString link = LinkToOpen(companion::CommandLineOf(arguments_));
  if (!link.isEmpty()) qv::StartProgram(qv::DefaultWebBrowserProgram(), {link});
  return false;
}
