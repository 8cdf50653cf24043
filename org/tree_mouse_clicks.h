#pragma once
// TreeMouseClicks: what a click or a hover on a part of a row does. It owns the click
// chain's steps (the header strip's buttons, a department's home link and its file,
// the phone, profile, mobile-line and group marks, the row itself) and the tooltips
// of a row, a photo and a cut text, and the click rule's opening and selecting of a
// clicked row with the SITE04 group notices. It finds the parts by the areas the last paint
// recorded, moves the focus row of the selection and reads the presence names, each
// handed to it, and acts through the tree.
#include "org/tree_hit_areas.h"
#include "org/tree_look.h"
#include "org/tree_selection.h"

class CUTreeView;

class TreeMouseClicks {
 public:
  TreeMouseClicks(CUTreeView& tree, TreeHitAreas& hits, TreeSelection& selection, TreeLook& look)
      : tree_(tree), hits_(hits), selection_(selection), look_(look) {}

  // The list's messages, after the list's own handling: a click on a point of a row
  // goes down the click chain, a double click opens the row, a hover sets the cursor
  // and the tooltips; the cursor is a hand over a part that takes a click.
  LRESULT OnClickPoint(WPARAM wParam, LPARAM lParam);
  LRESULT OnRowDoubleClick(WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);

  bool ClickOnHeaderButton(CPoint point);
  bool ClickOnHomeLink(CPoint point);
  bool ClickOnPhoneMark(CPoint point);
  bool ClickOnProfileMark(CPoint point);
  void ClickOnRow(CPoint point);
  bool ClickOnMobileLine(CPoint point);
  bool ClickOnGroupMark(CPoint point);
  void DownloadHomeLinkFile(const CString& url, const CString& rowName);
  bool HoverOnPhoneMark(CPoint point);
  void ShowRowTooltip(int row, CPoint point);
  CString UserRowTooltip(int row) const;
  CString PhotoTooltip(int row, CPoint point) const;
  void ShowCutTextTooltip(CPoint point);
  // A check box of the last paint under the point toggles its row's mark.
  bool ClickOnCheckBox(CPoint point);
  // The click rule's steps: a group row opens or closes, and the click's selection
  // (Ctrl adds or removes a row, Shift a range from the anchor).
  void ToggleGroupRow(int row);
  void ApplyClickSelection(int row);
  // SITE04: a group row's pick, unpick or click goes to the parent with the group's
  // id and order text; a row without a group record posts nothing.
  void PostGroupNotice(UINT message, int row) const;

 private:
  CUTreeView& tree_;
  TreeHitAreas& hits_;
  TreeSelection& selection_;
  TreeLook& look_;
};
