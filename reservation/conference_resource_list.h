#pragma once
// CConferenceResourceList: the rows of the room view, one 64-pixel row per meeting
// room: its number, location and name (with a note icon whose tooltip is the note),
// a projector mark, the capacity and either a booking button or, for a room that
// cannot be booked, the "예약불가 " mark whose tooltip gives the reason. It keeps its
// own hover and press state for the booking buttons and tells the reservation
// window's main view (two parents up) by posts: the release on a booking button
// asks for the form, a double click on a bookable row for the room's status.
//
// Cells of a row: 0 rowNo, 1 room id (no two rows share it), 2 location, 3 room
// name, 4 projector "Y", 5 capacity, 6 note, 7 bookable ("N": not), 8 reason.
// User-interface thread only.
#include <memory>
#include <vector>

#include "ui/list/list_ctrl.h"

class CConferenceResourceList : public CUListCtrl {
 public:
  static constexpr int kRowHeight = 64;
  static constexpr int kButtonNormal = 1;
  static constexpr int kButtonHover = 2;
  static constexpr int kButtonPressed = 4;

  struct BookingButton {
    CString rowNo;
    CString roomId;
    CRect rect;     // where it was last drawn; empty until then
    int state = 0;  // frame: 0 normal, 1 hover, 3 pressed
  };
  struct TooltipArea {
    CRect rect;
    CString text;
  };

  CConferenceResourceList();
  ~CConferenceResourceList() override;

  BOOL CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour, const CString& scrollBarImage,
                  BOOL visible);
  void OnInitialUpdate() override;
  // Nothing when a row already has the room id.
  void AddResourceRow(const CStringArray& texts);
  int ClearAllItems(BOOL redrawNow) override;

  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
              BOOL selected, BOOL hover, BOOL noBackgroundPicture) override;
  void BeginRedraw() override { tooltips_.clear(); }
  int GetRowHeight(CDC*, int) override { return kRowHeight; }
  BOOL HitTestButton(int x, int y) override;

  const std::vector<BookingButton>& Buttons() const { return buttons_; }
  const std::vector<TooltipArea>& Tooltips() const { return tooltips_; }
  int ButtonMode() const { return mode_; }
  bool HandCursor() const { return hand_; }

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  LRESULT OnMouseMoveHit(WPARAM wParam, LPARAM lParam);
  LRESULT OnButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnButtonUp(WPARAM wParam, LPARAM lParam);
  LRESULT OnRowDoubleClick(WPARAM wParam, LPARAM lParam);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  void OnDestroy();

 private:
  void LoadImages();
  // The reservation window's main view: the list's grandparent.
  HWND MainView() const;
  void DrawTexts(CDC* dc, const CStringArray& cells, int left, int top, int bottom, int right, bool bookable);
  void DrawUnavailableMark(CDC* dc, Gdiplus::Graphics* graphics, const CString& reason, int top, int bottom,
                           int right);
  void DrawBookingButton(Gdiplus::Graphics* graphics, int row, int top, int bottom, int right);

  CUFont* numberFont_ = nullptr;
  CUFont* textFont_ = nullptr;
  CBrush* hoverBrush_ = nullptr;
  std::unique_ptr<Gdiplus::Image> noteIcon_;
  std::unique_ptr<Gdiplus::Image> projectorIcons_[4];  // yes/no × possible/impossible
  std::unique_ptr<Gdiplus::Image> bookingImage_;
  std::vector<BookingButton> buttons_;
  std::vector<TooltipArea> tooltips_;
  int mode_ = kButtonNormal;
  int hoverIndex_ = -1;
  int pressedIndex_ = -1;
  bool hand_ = false;
};
