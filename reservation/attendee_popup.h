#pragma once
// The attendee pop-up of the reservation lists: a small borderless top-level window
// (kept in the work area) that shows one booking's attendees as name chips, with a
// close button. It takes the width of its names plus 51 (at most 757, then a second
// line: 71 high instead of 47), stays 31 pixels inside its owner list's right edge,
// and posts UM_CHILD_CLOSED (wParam its window handle) to the owner as it goes, when
// the object is already gone. The frame deletes itself.
//
// AttendeePopups is what an owner list keeps of its open pop-ups: the row and the
// window handle of each (a handle is never reused within a run, an address may be),
// at most one per row. User-interface thread only.
#include <vector>

#include "notes/lists/recipients_box.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

class CUserNameListView : public CUSkinView {
 public:
  static constexpr UINT kCloseId = 1001;

  void AddName(const CString& id, const CString& name);
  CUserNameList& Names() { return names_; }

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnCloseButton();

 private:
  CUserNameList names_;
  CUSkinButton close_;
};

class CUserNameListWindow : public CUSkinFrameWnd {
 public:
  static constexpr int kWidthAdd = 51;
  static constexpr int kMaxWidth = 757;
  static constexpr int kOneLine = 47;
  static constexpr int kTwoLines = 71;
  static constexpr int kOwnerInset = 31;

  BOOL CreateFrame(const RECT* rect, BOOL resizable, BOOL movable, int topmostKind, CWnd* owner) override;
  // The items of "id\name" joined by ","; an item without "\" after its first
  // character has an empty id and its whole text as the name. Sizes the pop-up.
  void SetNames(const CString& text);
  void AddName(const CString& item);
  void FitToNames();
  void MoveBy(int dx, int dy);
  CUserNameListView& View() { return view_; }

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();

 private:
  CUserNameListView view_;
  HWND owner_ = 0;
};

class AttendeePopups {
 public:
  struct Open {
    int row = 0;
    HWND window = 0;
  };
  // Opens the row's pop-up at the screen rectangle (its top-left corner) unless the
  // row has one or the text is empty; true when it opened.
  bool OpenFor(int row, const CString& attendees, const CRect& screenRect, CWnd* owner);
  bool IsOpen(int row) const;
  // WM_CLOSE to the row's pop-up; false when it has none.
  bool CloseRow(int row);
  // WM_CLOSE to every pop-up, the last first; true when any was open.
  bool CloseAll();
  void MoveBy(int dx, int dy);
  // The pop-up's closing notice: its row, or -1 when it was no longer kept.
  int Forget(HWND window);
  const std::vector<Open>& Opened() const { return open_; }

 private:
  std::vector<Open> open_;
};
