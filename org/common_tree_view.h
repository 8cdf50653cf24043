#pragma once
// CUCommonTreeView: the users tab's trees of the organisation's common groups
// ("common_group") and agency groups ("agency_group"). Their members are not part of
// the organisation chart the client holds: a chat or note with one group asks the
// server for that group's members with the kind's group command, and the users tab
// finishes the action when they have arrived.
#include "org/tree_view.h"

class CUCommonTreeView : public CUTreeView {
 public:
  CUCommonTreeView() = default;
  ~CUCommonTreeView() override = default;

  BOOL CreateTree(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour, const CString& fontValue,
                  BOOL layoutFlag, const CString& name1, const CString& name2, const CString& kind) override;
  // A loaded group posts the kind's action message at once ("<action>||<id>", flags
  // 128 common or 32 agency, plus 1 for an empty text); any other is asked for.
  int StartGroupAction(const CString& request, const CString& text, const CString& action) override;

 private:
  bool IsCommonTree() const { return GetTreeKind() == QLatin1String("common_group"); }
  CString extra_;
};
