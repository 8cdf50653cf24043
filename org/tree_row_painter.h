#pragma once
// TreeRowPainter: how a row of the tree is painted. It owns the painting of group,
// chat-room and user rows (connector lines, icons, photos, counts, home links, the
// SITE11 nickname and device icons, the row marks: check box, own edit mark, mobile
// and phone presence and the telephone line marks) and the recording of
// each pass's click and tooltip areas. It draws with the tree's look and photos,
// records into its hit areas and asks the selection whether groups are selected
// together, each handed to it; the rows' texts it reads from the tree.
#include <QImage>

#include "org/tree_hit_areas.h"
#include "org/tree_look.h"
#include "org/tree_photo_cache.h"
#include "org/tree_selection.h"

class CUTreeView;
class CDC;

class TreeRowPainter {
 public:
  TreeRowPainter(CUTreeView& tree, TreeLook& look, TreeHitAreas& hits, TreePhotoCache& photos,
                 const TreeSelection& selection)
      : tree_(tree), look_(look), hits_(hits), photos_(photos), selection_(selection) {}

  // SITE11 rows: other places for the icons and names, the nickname in parentheses
  // and the devices' availability after it.
  static bool SiteRowVariant();
  int DrawSiteNickname(CDC* dc, const CString& nickname, int x, int top, int bottom, int right);
  int DrawDeviceIcons(CDC* dc, int row, int x, int top, int height, int right);
  void RecordRowArea(CHitAreaPool<TreeHitArea>& pool, int row, const CRect& rect);
  void RecordTooltip(int row, const CString& text, const CRect& rect, int visibleWidth);
  // A user row's text cut to its rectangle leaves its whole text for the tree's own
  // tooltip window, shown below the rectangle when `anchored`, else beside the mouse.
  void RecordCutText(int row, const CString& text, const CRect& rect, int fullWidth, bool anchored);
  int DrawPhoneLineMarks(CDC* dc, const CString& userId, const CString& directory, const CString& lineStates, int x,
                         int y, CRect& last);
  const QImage* GroupIcon(int row) const;
  const QImage* PresenceIcon(int row) const;
  QImage PreparedPhoto(const QImage& picture) const;
  const QImage* RowPhoto(int row);
  void DrawTreeLines(CDC* dc, int row, int x, int top, int bottom);
  void DrawGroupRowBody(CDC* dc, int row, const CRect& area);
  // Returns the right edge of what it drew (the name's when no counts are shown).
  int DrawGroupCounts(CDC* dc, int row, const CString& id, const CRect& nameRect);
  void DrawHomeLink(CDC* dc, int row, int x, int top, int height, int right);
  bool GroupCountTexts(int row, CString& online, CString& all);
  void DrawRoomRowBody(CDC* dc, int row, const CRect& area);
  void DrawUserRowBody(CDC* dc, int row, const CRect& area);
  // The counts a group row shows after its name ("3 / 10"); empty where none are.
  CString GetGroupCountText(int row);
  // ---- row marks: each returns the width it used, 0 when it drew nothing ----
  // The check box left of x, centred in the row (only with check boxes on and the
  // sprite loaded).
  int DrawCheckBox(CDC* dc, const CString& id, int recordFlag, int row, int rowHeight, int x, int y);
  // The edit mark on the signed-in user's own row.
  int DrawOwnEditMark(CDC* dc, const CString& id, int x, int y);
  // The mobile presence with its right edge at x (USE_MOBILE and the site's mark option).
  int DrawMobileMark(CDC* dc, const CString& mobileCode, int rowHeight, int x, int y);
  // The telephone presence (USE_UC and calling in the site's call options), with the
  // mobile-line mark beside it under the site's switch. SITE11 shows one mark per
  // telephone line, `phoneCode` holding the lines' states joined by ",".
  int DrawPhoneMark(CDC* dc, const CString& userId, const CString& phoneCode, int x, int y);
  // One line in the row font up to the nearer of the two right limits; returns 0.
  int DrawRowText(CDC* dc, const CString& text, int left, int right1, int right2, int top, int height);
  // The user's mobile number (the sixth part of the directory text); empty when the
  // tree does not hold the user.
  CString GetMobileLine(const CString& userId) const;
  // A user row's name line as drawn ("[Me]" on the own row); `second` gets the line
  // below it.
  CString DrawnUserName(int row, CString& second);

 private:
  CUTreeView& tree_;
  TreeLook& look_;
  TreeHitAreas& hits_;
  TreePhotoCache& photos_;
  const TreeSelection& selection_;
};
