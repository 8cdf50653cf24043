// The main view's favourites menu, asked for by the quick-menu bar's favourites item.
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "mainview/favorite_add_dialog.h"
#include "mainview/favorite_editor_dialog.h"
#include "mainview/favorite_menu.h"
#include "mainview/main_view.h"
#include "platform/menu.h"
#include "platform/window/window_api.h"
#include "ui/skin/skin_menu.h"

LRESULT CMainView::OnFavoriteMenu(WPARAM, LPARAM) {
  CMenu popup;
  CStringArray addresses;
  BuildFavoriteMenu(popup, ParseServerFavorites(ReadConfigTable("FAVORITE_ADD")), ReadFavoriteFile(FavoriteFilePath()),
                    addresses);
  CWnd* main = CWnd::FromHandle(GETSINGLE(CMessengerMgr).GetMainWnd());
  if (main != nullptr) main->SetForegroundWindow();
  const UINT command = TrackSkinnedPopupMenu(&popup, this, 0, 0, -1, CString(), CString(), 15, 1);
  RunFavoriteMenuCommand(command, addresses);
  return 0;
}

void CMainView::RunFavoriteMenuCommand(UINT command, const CStringArray& addresses) {
  if (command == ID_FAVORITE_ADD) {
    CFavoriteAgent agent;
    RunFavoriteAdd(this, agent);
  } else if (command == ID_FAVORITE_EDIT) {
    CFavoriteEditorDlg editor(this);
    editor.DoModal();
  } else if (command >= 1 && command <= static_cast<UINT>(addresses.size())) {
    OpenFavoriteLink(addresses[static_cast<qsizetype>(command) - 1], GetSafeHwnd());
  }
}
