#pragma once
// CAbsentList: the absence messages of a room's members, one 24-pixel row each (id,
// message, extra value), in the order added.
#include "ui/list/list_ctrl.h"

inline constexpr int kAbsentRowHeight = 24;

class CAbsentList : public CUListCtrl {
 public:
  virtual BOOL CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour, const CString& scrollBarImage,
                          BOOL flag);
  void OnInitialUpdate() override;
  void AddEntry(const CString& id, const CString& text, const CString& extra);

  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
              BOOL selected, BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override { return kAbsentRowHeight; }
  void OnTooltipRow(int row) override;

 private:
  CUFont* font_ = nullptr;
};
