#include "settings/advanced_page.h"
#include "settings/general_page.h"
#include "settings/menu_page.h"
#include "settings/message_page.h"
#include "settings/notify_page.h"
#include "settings/settings_page.h"

namespace {
SettingsPageMaker& TestMaker() {
  static SettingsPageMaker maker;
  return maker;
}
}  // namespace

void SetSettingsPageMakerForTests(SettingsPageMaker maker) { TestMaker() = std::move(maker); }

std::unique_ptr<CSettingsPage> MakeSettingsPage(int page, int generation) {
  if (TestMaker()) {
    if (std::unique_ptr<CSettingsPage> made = TestMaker()(page, generation)) return made;
  }
  switch (page) {
    case 1: return std::make_unique<CConfigurationBase>(generation);
    case 2: return std::make_unique<CConfigurationMessage>(generation);
    case 3: return std::make_unique<CConfigurationNotify>(generation);
    case 4: return std::make_unique<CConfigurationMenu>(generation);
    case 5: return std::make_unique<CConfigurationOther>(generation);
    default: return std::make_unique<CSettingsPage>();
  }
}
