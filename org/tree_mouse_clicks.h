#pragma once
// TreeMouseClicks: what a click or a hover on a part of a row does. It owns the click
// chain's steps (the header strip's buttons, a department's home link and its file,
// the phone, profile, mobile-line and group marks, the row itself) and the tooltips
// of a row, a photo and a cut text. It finds the parts by the areas the last paint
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

 private:
  CUTreeView& tree_;
  TreeHitAreas& hits_;
  TreeSelection& selection_;
  TreeLook& look_;
};
