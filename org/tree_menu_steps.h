#pragma once
// TreeMenuSteps: the shared steps of the tree's menus. It owns where a menu opens (the
// point packed in a message), the row it opens on (selected unless it is part of a
// wider selection), the menus of the site's rule table, the skinned popup itself and
// the menu of a selection that mixes groups in, the built-in menus of a user, a group
// and a favourite room as they would open, the window their questions are asked
// over, the chat, video and sort steps that several menus share, and the hidden page
// of the video room service the video commands call. It records the
// menu's row in the menu state it is handed, reads the selection it is handed, and
// acts through the tree.
#include <memory>

#include "org/tree_menu_state.h"
#include "org/tree_selection.h"
#include "platform/geometry.h"

class CUTreeView;
class CMenu;
class CBrowserPopup;

class TreeMenuSteps {
 public:
  TreeMenuSteps(CUTreeView& tree, TreeMenuState& menuState, const TreeSelection& selection);
  ~TreeMenuSteps();

  // The menu of the row (or the status menu over an own presence icon); E_FAIL when a
  // group name typed for a command was refused.
  LRESULT OnTreeMenu(WPARAM row, LPARAM point);
  // The display mode of user names (a menu command id), kept under "SHOW_TYPE"; the
  // tree's parent is told.
  void SetUserShowType(int showType);

  // The menu of a selection that mixes groups in: false when it has no item.
  bool BuildSelectionNoteMenu(CMenu* menu);
  UINT TrackTreeMenu(CMenu* menu, CPoint at, const CString& title);
  CPoint MenuPoint(LPARAM point);
  void SelectRowForMenu(int row);
  bool ShowRuleMenu(int row, bool userMenu, const CString& userId, const CString& name);

  // The built-in menus as they would open; each returns its title.
  CString BuildUserMenu(CMenu* menu, const CString& userId, const CString& name, const CString& groupId,
                        const CString& groupKind);
  CString BuildGroupMenu(CMenu* menu, int row);
  void BuildFavoriteRoomMenu(CMenu* menu, int row);
  bool IsMixedGroupSelection() const;
  // The group-row menu for a row: the built menu trimmed by the settings and the kind.
  void PrepareGroupMenu(CMenu* menu, int row);
  // The window the menus' questions are asked over: the parent, else the tree.
  HWND MenuOwnerWindow() const;
  // Opens a chat with the users once the information barrier (asked of the server first)
  // and the block list (a question when some are dropped, asked over `owner`) allow it.
  void OpenTalkAfterChecks(const CString& idList, const CString& nameList, HWND owner);
  void VideoWithUsers(const CStringArray& ids, const CStringArray& names);
  // A sort order chosen in a menu: kept, told to the page and, where the site says, to
  // the main window.
  void SortFromMenu(int mode);
  // The hidden page of the video room service (Client.ini [CLIENT] USE_VIDEO "Y" and a
  // VIDEO_CREATE_URL setting), made at the initial update; null otherwise.
  void CreateVideoPage();
  CBrowserPopup* VideoPage() const { return videoPage_.get(); }

 private:
  CUTreeView& tree_;
  TreeMenuState& menuState_;
  const TreeSelection& selection_;
  std::unique_ptr<CBrowserPopup> videoPage_;
};
