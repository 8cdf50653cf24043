// The call items' rules both search result menus share.
#include "users/pickers/call_menu_states.h"

#include "storage/db_emulator.h"
#include "users/pickers/search_result_menu_items.h"

namespace {

bool IsPhoneBusy(const CString& status) { return status == QLatin1String("2") || status == QLatin1String("3"); }

}  // namespace

int PositionOfMenuCommand(CMenu* menu, UINT id) {
  for (int position = 0; position < menu->GetMenuItemCount(); ++position)
    if (menu->GetMenuItemID(position) == id) return position;
  return -1;
}

void GreyMenuCommand(CMenu* menu, UINT id) { menu->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED); }

void GreyCallItemsByPhoneStates(CMenu* menu, const User& own, const User& target, const CString& office,
                                bool ownStatusTwoBusy) {
  using namespace searchmenu;
  const bool anyway =
      CDBEmulator::GetInstance().GetConfigValue("USE_CALL_PHONE_WITHOUT_CONDITIONS") == QLatin1String("Y");
  const auto restricted = [&] {
    if (!anyway) GreyMenuCommand(menu, kOfficeCall);
    for (UINT id : {kMobileCall, kTransferOffice, kTransferMobile}) GreyMenuCommand(menu, id);
  };
  const bool ownBusy = own.phoneStatus == QLatin1String("0") ||
                       (ownStatusTwoBusy && own.phoneStatus == QLatin1String("2"));
  if (ownBusy || IsPhoneBusy(target.phoneStatus)) {
    restricted();
  } else if (own.phoneStatus == QLatin1String("3")) {
    if (!anyway) GreyMenuCommand(menu, kOfficeCall);
    GreyMenuCommand(menu, kMobileCall);
  } else if (office.isEmpty()) {
    restricted();
  } else {
    GreyMenuCommand(menu, kTransferOffice);
    GreyMenuCommand(menu, kTransferMobile);
  }
}
