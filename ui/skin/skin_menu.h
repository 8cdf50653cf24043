#pragma once
// The skinned pop-up menu. Callers build an ordinary pop-up menu (command ids,
// checks, separators, sub-menus) and show it through TrackSkinnedPopupMenu, which
// turns the whole tree into owner-drawn items for the length of the call: white
// 25-pixel rows inside a one-pixel grey frame, a light band under the mouse,
// one-pixel separators, an arrow on a sub-menu's row, a check picture, leading
// icons, and texts coloured, bolded, indented or carrying inline pictures by markup
// inside the item text:
//   "!COLOR:r,g,b!" text colour      "!B!" bold, no hover band
//   "!$!" indent (three spaces)       "!IMG:name!" an inline skin picture
//   "COLOR:r,g,b" a colour swatch     "path\tlabel" a leading icon
//   "(&" drops every "&"              command id 0 with a text: a dark title row
// The call is modal, returns the chosen command id (0 when dismissed or for an
// item that may not be chosen; a greyed or disabled row cannot be chosen at all)
// and destroys the caller's menu.
#include <memory>
#include <vector>

#include "platform/draw/graphics.h"
#include "platform/menu.h"

class CUFont;
class CWnd;

// One item of a converted tree; its address is the item data of the owner draw.
struct SkinMenuItem {
  UINT id = 0;      // 0 for separators and the title, (UINT)-1 for a sub-menu item
  CString text;     // after the display-text replacements
  int excluded = 0;   // never returned: id 0, or a state of exactly MF_DISABLED
  int checkMark = 0;  // a state of exactly MF_CHECKED
};

class CUSkinMenu : public CMenu {
 public:
  CUSkinMenu();
  ~CUSkinMenu() override;

  // Converts the tree, collecting every record and sub-menu wrapper into this object.
  void ConvertToOwnerDraw(CMenu* menu);
  void MeasureItem(LPMEASUREITEMSTRUCT measure) override;
  void DrawItem(LPDRAWITEMSTRUCT draw) override;
  // The menu's frame is the separators' grey line.
  COLORREF GetOwnerDrawFrameColour() const override;

  // Replaces the check picture by the one at the full path.
  void LoadCheckImage(const CString& path);
  bool IsExcluded(UINT id) const;
  // Detaches and deletes the sub-menu wrappers, deletes the records, lets go of
  // the root handle (the caller's menu is destroyed before this).
  void Dispose();

  // The picture's path in the Skins folder itself (sites cannot replace the menu's check).
  static CString GetSkinsFilePath(const CString& name);

  int m_iconOffset = 15;
  int m_checkMargin = 1;
  std::vector<std::unique_ptr<CUSkinMenu>> m_subMenus;
  std::vector<std::unique_ptr<SkinMenuItem>> m_items;
  CUFont* m_font = nullptr;
  CUFont* m_boldFont = nullptr;
  std::unique_ptr<Gdiplus::Image> m_checkImage;
  int m_itemWidth = -1;
  std::vector<UINT> m_excludedIds;

 private:
  void ConvertInto(CMenu* menu, CUSkinMenu* root);
  void DrawTextRow(CDC* dc, const CRect& rect, const SkinMenuItem* record, CString text,
                   const CStringArray& segments, bool hasPictures, bool bold, bool indent, COLORREF textColour);
};

// The item width that lets each item measure its own text. A width of 0 is a real
// width: every item, and so the whole menu, would be nothing wide.
inline constexpr int kMeasuredMenuWidth = -1;

// Shows the menu at (x, y) in screen coordinates, or at the cursor when either is
// 0 or less. itemWidth >= 0 gives every item that width; a title adds a first row.
UINT TrackSkinnedPopupMenu(CMenu* menu, CWnd* owner, int x, int y, int itemWidth, CString title,
                           const CString& checkImagePath, int iconOffset, int checkMargin);

namespace qv {
// Client.ini [CLIENT] DO_NOT_USE_MENU_EFFECT, changed later by the settings page:
// menus are shown plain, their markup as literal text.
bool NoMenuEffect();
void SetNoMenuEffect(bool on);
// A text cut for the inline-picture routine: the text before each "!IMG:name!" tag
// (even empty), the whole tag, and the rest; empty when the text holds no tag.
CStringArray SplitPictureSegments(CString text, bool* hasPictures);
}  // namespace qv
