#include "common/shared_helpers.h"

#include <QDir>
#include <QElapsedTimer>
#include <chrono>
#include <thread>

#include "common/base64.h"
#include "common/digest.h"
#include "common/messenger_mgr.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "platform/window/messages.h"
#include "platform/window/window_api.h"

namespace {

const QElapsedTimer& ProcessClock() {
  static const QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock;
}

// Started with the program's static data, as the first call's result promises.
double g_lastCallMs = GetClockMs();

void PostToMainWindow(UINT message, WPARAM wParam) {
  ::PostMessage(GETSINGLE(CMessengerMgr).GetMainWnd(), message, wParam, 0);
}

}  // namespace

bool IsTextInRange(const CString& low, const CString& high, const CString& value) {
  if (low.size() != high.size()) return false;
  CString from = low;
  CString to = high;
  if (value.size() > low.size()) {
    const CString lead = value.left(value.size() - low.size());
    from.prepend(lead);
    to.prepend(lead);
  }
  return value.compare(from) >= 0 && value.compare(to) <= 0;
}

CString Base64Sha256Hex(const CString& text) {
  const QByteArray bytes = CStringToMultiByte(text, true);
  const std::string base64 = CBase64().Encode(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  return Sha256HexUpper(QString::fromLatin1(base64.data(), static_cast<qsizetype>(base64.size())));
}

CString BrowseFolderStartFolder(const CString& path) {
  if (path.isEmpty()) return CString();
  const CString native = QDir::fromNativeSeparators(path);
  return QDir(native).exists() ? native : CString();
}

void CloseWindowByClassOrTitle(const CString& className, const CString& title) {
  const HWND found = className.isEmpty() ? ::FindWindow(CString(), title) : ::FindWindow(className);
  if (found != 0) ::PostMessage(found, WM_CLOSE, 0, 0);
}

double GetClockMs() { return static_cast<double>(ProcessClock().nsecsElapsed()) / 1.0e6; }

double ElapsedSeconds(double startMs) { return (GetClockMs() - startMs) / 1000.0; }

double ElapsedSinceLastCall() {
  const double now = GetClockMs();
  const double seconds = (now - g_lastCallMs) / 1000.0;
  g_lastCallMs = now;
  return seconds;
}

void SortStringArrayRange(CStringArray& texts, int first, int last, CStringArray* parallel) {
  first = std::max(first, 0);
  last = std::min(last, static_cast<int>(texts.size()) - 1);
  const bool moveParallel = parallel != nullptr && parallel->size() == texts.size();
  for (int i = first + 1; i <= last; ++i) {
    const CString key = texts[i];
    const CString partner = moveParallel ? (*parallel)[i] : CString();
    int j = i - 1;
    while (j >= first && texts[j].compare(key) > 0) {
      texts[j + 1] = texts[j];
      if (moveParallel) (*parallel)[j + 1] = (*parallel)[j];
      --j;
    }
    texts[j + 1] = key;
    if (moveParallel) (*parallel)[j + 1] = partner;
  }
}

void RequestLogout(int flag) { PostToMainWindow(UM_LOGOUT, static_cast<WPARAM>(static_cast<DWORD>(flag))); }

void RequestProgramRestart() {
  qv::SiteValues().Set(&SiteEditionValues::restartRequested, true);
  PostToMainWindow(UM_EXIT_PROGRAM, 0);
}

void RequestLogoutExit() {
  qv::SiteValues().With([](SiteEditionValues& v) {
    if (v.site24Edition) {
      v.sdbResetRestartRequested = true;
    } else {
      v.sdbAutoLoginRestartRequested = true;
    }
  });
  PostToMainWindow(UM_EXIT_PROGRAM, 0);
}

void SleepOnEvent(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::string IntToStdString(int value) { return std::to_string(value); }
