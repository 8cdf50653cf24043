#pragma once
// CConferenceSearchList: the rows of the reservation search, 67 pixels each: the
// reply line's number, the date and time, place and room, the kind and subject in
// at most two wrapped lines with every occurrence of the search text in blue, the
// organizers over "외 %d명" and an arrow that opens and closes the row's attendee
// pop-up. No menu; the rows keep the reply's order. A release toggles an arrow only
// over the arrow that was pressed. User-interface thread only.
#include <memory>
#include <vector>

#include "reservation/attendee_popup.h"
#include "ui/list/list_ctrl.h"

enum FoundCell {
  kFoundNumber = 0,
  kFoundRoomId = 1,
  kFoundLocation = 2,
  kFoundRoomName = 3,
  kFoundStart = 4,
  kFoundEnd = 5,
  kFoundSubject = 6,
  kFoundOrganizers = 7,
  kFoundRegistrant = 8,
  kFoundAttendees = 9,
  kFoundCount = 10,
  kFoundKind = 11,
  kFoundKindText = 12,
  kFoundCellCount = 13,
};

// The pieces of a line with the key's occurrences marked (exact, case-sensitive);
// the whole line as one unmarked piece without the key or an occurrence.
struct HighlightPiece {
  CString text;
  bool marked = false;
};
std::vector<HighlightPiece> HighlightPieces(const CString& text, const CString& key);

class CConferenceSearchList : public CUListCtrl {
 public:
  static constexpr int kRowHeight = 67;
  static constexpr int kIdle = 1;
  static constexpr int kOverArrow = 2;
  static constexpr int kPressed = 4;

  struct Joiner {
    int row = 0;
    bool open = false;
    CRect arrow;
    int state = 0;  // frame: 0 normal, 1 under the mouse, 3 held down
  };

  CConferenceSearchList();
  ~CConferenceSearchList() override;

  BOOL CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour, const CString& scrollBarImage,
                  BOOL visible);
  void OnInitialUpdate() override;
  void SetMeetingKinds(const CStringArray& kinds) { kinds_ = kinds; }
  void SetSearchText(const CString& text) { searchText_ = text; }
  const CString& SearchText() const { return searchText_; }
  // One result: its number text and the 11 fields of its reply line.
  void AddResult(int number, const CString& numberText, const CStringArray& fields);
  int ClearAllItems(BOOL redrawNow) override;

  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
              BOOL selected, BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override { return kRowHeight; }
  BOOL HitTestButton(int x, int y) override;
  BOOL WantsButtonDown() override { return TRUE; }
  // Draws the line in pieces, the occurrences of the search text in blue; the width.
  int DrawHighlightedText(CDC* dc, const CRect& rect, const CString& text, CUFont* font, COLORREF colour,
                          bool highlight, UINT format);

  void OpenAttendeePopup(int row);
  void ClosePopupOfRow(int row);
  void CloseAllPopups();
  void MovePopups(int dx, int dy) { popups_.MoveBy(dx, dy); }
  const AttendeePopups& Popups() const { return popups_; }
  const std::vector<Joiner>& Joiners() const { return joiners_; }
  int PressedRow() const { return pressedRow_; }
  int ButtonState() const { return buttonState_; }
  // How many pieces in the search text's blue the last painting drew.
  int MarkedPiecesDrawn() const { return markedDrawn_; }

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  LRESULT OnButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnButtonUp(WPARAM wParam, LPARAM lParam);
  LRESULT OnHoverTest(WPARAM wParam, LPARAM lParam);
  LRESULT OnScrolled(WPARAM wParam, LPARAM lParam);
  LRESULT OnPopupClosed(WPARAM wParam, LPARAM lParam);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  void OnDestroy();
  void BeginRedraw() override { markedDrawn_ = 0; }

 private:
  int ArrowAt(CPoint point) const;
  void DrawArrow(Gdiplus::Graphics* graphics, int row, int x, int y);

  CUFont* rowFont_ = nullptr;
  CBrush* hoverBrush_ = nullptr;
  std::unique_ptr<Gdiplus::Image> closedArrow_;
  std::unique_ptr<Gdiplus::Image> openArrow_;
  std::vector<Joiner> joiners_;
  int pressedRow_ = -1;
  int hoverRow_ = -1;
  int buttonState_ = kIdle;
  AttendeePopups popups_;
  bool hand_ = false;
  CStringArray kinds_;
  CString searchText_;
  int lastOffset_ = 0;
  int markedDrawn_ = 0;
};
