#pragma once
// CConferenceDailyList: one day's bookings, one 51-pixel row per room on the
// 7:00-20:00 axis: the location and room name (with a note icon), the coloured
// blocks with their tooltips or a closed room's hatched closure, and the now line.
// The bookable-only filter hides the rooms that cannot be booked and those occupied
// now, asking nothing. A double click on the empty part of a row starts a booking in
// the room, on one's own block edits it; the menu ("CONFERENCE_DAILY_LIST") edits,
// cancels, starts a booking or shows the room's resources. User-interface thread.
#include <memory>

#include "reservation/reserve_grid_list.h"

class CConferenceDailyList : public CReserveGridList {
 public:
  static constexpr int kRowHeight = 51;
  static constexpr int kGridLeft = 164;
  inline static const char16_t kMenuName[] = u"CONFERENCE_DAILY_LIST";

  CConferenceDailyList();
  ~CConferenceDailyList() override;

  BOOL CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour, const CString& scrollBarImage,
                  BOOL visible) override;
  void OnInitialUpdate() override;
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
              BOOL selected, BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override { return kRowHeight; }
  void RunCommand(UINT command, int row);

  void SetBookableOnly(bool on) { bookableOnly_ = on; }
  bool IsBookableOnly() const { return bookableOnly_; }

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  LRESULT OnRowContextMenu(WPARAM wParam, LPARAM lParam);
  LRESULT OnRowDoubleClick(WPARAM wParam, LPARAM lParam);
  void OnDestroy();

 private:
  bool IsHiddenByFilter(const CStringArray& cells) const;

  CUFont* nameFont_ = nullptr;
  std::unique_ptr<Gdiplus::Image> noteIcon_;
  bool bookableOnly_ = false;
};
