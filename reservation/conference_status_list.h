#pragma once
// CConferenceStatusList: one room's bookings, one 34-pixel row per day on the
// 7:00-20:00 axis: the day's label, the coloured blocks with their tooltips (or the
// hatched closure of a room that cannot be booked) and the now line. Its right-click
// menu ("CONFERENCE_STATUS_LIST", "_EMPTY" with no block under the cursor) edits,
// cancels or copies the booking, or starts one in the room. User-interface thread.
#include "reservation/reserve_grid_list.h"

class CConferenceStatusList : public CReserveGridList {
 public:
  static constexpr int kRowHeight = 34;
  static constexpr int kGridLeft = 73;
  inline static const char16_t kMenuName[] = u"CONFERENCE_STATUS_LIST";

  BOOL CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour, const CString& scrollBarImage,
                  BOOL visible) override;
  void OnInitialUpdate() override;
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
              BOOL selected, BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override { return kRowHeight; }
  // The menu's command for the row and the point (the list's client coordinates).
  void RunCommand(UINT command, int row);

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  LRESULT OnRowContextMenu(WPARAM wParam, LPARAM lParam);

 private:
  CUFont* dateFont_ = nullptr;
};
