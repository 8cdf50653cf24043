// CUTreeView: the hot-key table of section TREE and its rebuild.
#include "org/tree_hot_keys.h"

#include "common/hot_key_text.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "org/tree_view.h"

namespace {
constexpr int kCallByStatusOption = 2;
}  // namespace

bool TreeCallKeyEnabled() {
  return Switches().useUc.load() != 0 &&
         (qv::SiteProfile().Get(&SiteProfileValues::callOptions) & kCallByStatusOption) != 0;
}

void CUTreeView::RegisterHotKeys() {
  SetObserverName(QString::fromLatin1(kTreeHotKeySection));
  BindHotKeyCode(FormatHotKeyCode(false, false, false, kContextMenuVirtualKey),
                 [this] { RunTreeHotKeyAction(TreeHotKeyAction::kRowMenu); });
  const bool callKey = TreeCallKeyEnabled();
  for (const TreeHotKey& key : kTreeHotKeys) {
    if (key.action == TreeHotKeyAction::kClickToCall && !callKey) continue;
    const TreeHotKeyAction action = key.action;
    LoadHotKeyAction(QString::fromLatin1(key.key), QString::fromLatin1(key.defaultValue),
                     [this, action] { RunTreeHotKeyAction(action); });
  }
}

void CUTreeView::ReloadHotKeys() {
  ClearHotKeys();
  RegisterHotKeys();
}
