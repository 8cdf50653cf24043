#include "common/close_all_windows.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "common/open_window_list.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "platform/window/messages.h"
#include "platform/window/window_api.h"

namespace {

struct CloseAllStep {
  CloseAllPhase phase;
  std::function<void()> run;
};

std::mutex g_stepsLock;
std::vector<CloseAllStep> g_steps;

void RunSteps(CloseAllPhase phase) {
  std::vector<CloseAllStep> steps;
  {
    std::lock_guard<std::mutex> hold(g_stepsLock);
    steps = g_steps;
  }
  for (const CloseAllStep& step : steps) {
    if (step.phase == phase && step.run) step.run();
  }
}

bool KeptOpen(WORD kind, bool keepMainAndAlerts) {
  return keepMainAndAlerts && (kind == WINDOW_KIND_MAIN || kind == WINDOW_KIND_ALERT);
}

// Walks a snapshot: a closing frame may close or open others meanwhile. A frame
// that left the list on its own (closed with its owner) is not sent anything.
void CloseOpenFrames(bool keepMainAndAlerts) {
  const std::vector<IOpenFrame*> frames = OpenFrameWindows();
  std::vector<std::pair<IOpenFrame*, HWND>> targets;
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
    if (!KeptOpen((*it)->GetWindowKind(), keepMainAndAlerts)) targets.emplace_back(*it, (*it)->GetFrameHwnd());
  }
  for (const auto& [frame, hwnd] : targets) {
    const std::vector<IOpenFrame*> now = OpenFrameWindows();
    if (std::find(now.begin(), now.end(), frame) == now.end()) continue;
    UnregisterFrameWindow(frame);
    ::SendMessage(hwnd, WM_CLOSE, 0, 0);
  }
}

void ClosePickerWindow() {
  const HWND picker = ::FindWindow(CString(), PickerWindowTitle());
  if (picker != 0) ::SendMessage(picker, WM_CLOSE, 0, 0);
}

}  // namespace

void RegisterCloseAllStep(CloseAllPhase phase, std::function<void()> step) {
  std::lock_guard<std::mutex> hold(g_stepsLock);
  g_steps.push_back(CloseAllStep{phase, std::move(step)});
}

void ClearCloseAllSteps() {
  std::lock_guard<std::mutex> hold(g_stepsLock);
  g_steps.clear();
}

CString PickerWindowTitle() {
  const CString defaultName = qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault);
  const CString appName = ReadIniCached(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                        QStringLiteral("Client.ini"), defaultName);
  return QStringLiteral("%1 Picker").arg(appName);
}

void CloseAllWindows(bool keepMainAndAlerts) {
  CloseOpenFrames(keepMainAndAlerts);
  RunSteps(CloseAllPhase::PopupWindows);
  ClosePickerWindow();
  RunSteps(CloseAllPhase::Tables);
}
