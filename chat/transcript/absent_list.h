#pragma once
// CAbsentList: the room's members who left an absence text, one 24-pixel row each
// (user id, name, absence text) on the member panel's dark background: the member's
// presence dot, the name in bold and the text beside it, and the whole text as a
// tooltip where the row cut it. It only shows: it selects nothing and tells its
// owner nothing.
#include <QImage>
#include <vector>

#include "chat/transcript/list_tooltip_records.h"
#include "ui/list/list_ctrl.h"

inline constexpr int kAbsentRowHeight = 24;

// The presence dot of an absent-list row: offline for a missing record or "0",
// online "1", away "2", other "3" to "5"; empty (no dot) for any other code.
CString AbsentStatusImageName(bool recordFound, const CString& presence);

class CAbsentList : public CUListCtrl {
 public:
  static constexpr int kNameRight = 95;
  static constexpr int kImageLeft = 16;
  static constexpr int kImageTop = 10;
  static constexpr int kScrollBarWidth = 10;

  CAbsentList();
  ~CAbsentList() override;

  virtual BOOL CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour, const CString& scrollBarImage,
                          BOOL flag);
  void OnInitialUpdate() override;
  // A member already listed (by id) keeps his row.
  void AddAbsentUser(const CString& id, const CString& name, const CString& text);

  // What the last paint left, in view coordinates ((-1, -1, -1, -1): not drawn).
  const std::vector<CRect>& RowRects() const { return rowRects_; }
  const CListTooltipRecords& Tooltips() const { return tooltips_; }
  // The pointer at the point (view coordinates) asks for its row's tooltip.
  void TrackTooltip(CPoint point) { tooltips_.Track(*this, point); }

  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
              BOOL selected, BOOL hover, BOOL noBackgroundPicture) override;
  void BeginRedraw() override;
  void EndRedraw() override;
  int GetRowHeight(CDC*, int) override { return kAbsentRowHeight; }
  int GetScrollBarWidth() const override;

 protected:
  void OnDestroy();
  LRESULT OnPointerMove(WPARAM, LPARAM) { return 0; }
  LRESULT OnMouseMoveNotice(WPARAM x, LPARAM y);
  LRESULT OnMouseLeft(WPARAM, LPARAM);
  // A listed member's presence changed: his dot follows.
  LRESULT OnPresence(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  const QImage& StatusImage(const CString& name) const;

  CUFont* boldFont_ = nullptr;
  CUFont* normalFont_ = nullptr;
  std::vector<std::pair<CString, QImage>> images_;
  std::vector<CRect> rowRects_;
  CListTooltipRecords tooltips_;
  int lastHover_ = -1;
};
