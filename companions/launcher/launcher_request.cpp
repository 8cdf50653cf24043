/*
 * Decides, without sending anything, which single request a command line stands for: the launch
 * marker is tested first, then whether a link with parameters is there at all, then the link
 * words.
 */
#include "companions/launcher/launcher_request.h"

#include "common/launch_marker.h"
#include "platform/window/copy_data_codes.h"

namespace {

LauncherRequest WithText(UINT_PTR code, const CString& text) { return {true, code, true, text}; }

CString LinkParameters(const CString& commandLine) {
  CString rest = commandLine.mid(commandLine.indexOf(QLatin1Char('=')) + 1);
  // Searching from 1 keeps an opening quote from ending the text at once: after the "=", "5" in
  // quotes becomes a quote and 5, without the closing quote.
  const qsizetype quote = rest.indexOf(QLatin1Char('"'), 1);
  if (quote >= 1) rest = rest.left(quote);
  return rest;
}

}  // namespace

LauncherRequest DecideLauncherRequest(const CString& commandLine, const CString& marker, bool signOnModuleSetUp) {
  if (HoldsLaunchMarker(commandLine, marker)) {
    const qsizetype colon = commandLine.indexOf(QLatin1Char(':'));
    return WithText(qv::copydata::kShareOrLaunch, colon >= 0 ? commandLine.mid(colon + 1) : commandLine);
  }
  if (!commandLine.contains(QLatin1String("mlp://")) || commandLine.indexOf(QLatin1Char('='), 1) < 0) {
    if (!signOnModuleSetUp) return {};
    return {true, qv::copydata::kSiteSignOn, false, CString()};
  }
  struct Word {
    const char* text;
    UINT_PTR code;
  };
  const Word words[] = {{"signon", qv::copydata::kSignOn},
                        {"talk", qv::copydata::kChatByLink},
                        {"message", qv::copydata::kNoteByLink}};
  // The whole line is searched for each word, so the table's order decides when it holds more than
  // one.
  for (const Word& word : words) {
    if (commandLine.indexOf(QLatin1String(word.text), 1) >= 1) return WithText(word.code, LinkParameters(commandLine));
  }
  return {};
}
