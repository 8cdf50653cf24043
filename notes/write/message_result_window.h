#pragma once
// The read-receipt list of a sent note, "쪽지 수신확인 목록": every receiver with the
// time it read the note, "미수신" while unread or "회수" when the note was recalled
// before it was read. It shows only what its opener hands it and never changes
// afterwards; an opener finds an open one by the note key (window kind 25) and
// brings it forward instead of opening a second one.
//
// Two layouts: the standard one (400 x 300) and the compact one of the editions
// that ask for it (400 x 234, "확인" / "미확인" with a short time).
#include "ui/list/list_ctrl.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

class CUFont;

// Cells of a row.
enum MessageResultColumn : int { kResultColName = 0, kResultColReadTime = 1, kResultColRecalled = 2 };

class CMessageResultList : public CUListCtrl {
 public:
  void OnInitialUpdate() override;
  // One row per name (read times in local time), each at its FindInsertIndex place.
  void Fill(const CStringArray& names, const CStringArray& readTimes, bool recalled);
  // Before the first row that is unread while the entry has a read time, or whose
  // name sorts after the entry's (equal names go on); at the end when none.
  int FindInsertIndex(const CString& name, const CString& readTime) const;
  // The status text of a row as drawn.
  CString StatusText(int row) const;
  COLORREF StatusColour(int row) const;
  // The name a row shows (the compact layout splits "name#rest" into "name [rest]").
  CString ShownName(int row) const;
  bool Compact() const { return compact_; }

  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override { return compact_ ? 26 : 30; }

 private:
  bool compact_ = false;
  CUFont* boldFont_ = nullptr;
  CUFont* normalFont_ = nullptr;
  CUFont* smallFont_ = nullptr;
};

class CMessageResultView : public CUSkinView {
 public:
  static constexpr UINT kClose = 1000;
  static constexpr UINT kList = 1001;

  CMessageResultList& List() { return list_; }
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnCloseCommand();

 private:
  CMessageResultList list_;
  CUSkinButton closeButton_;
  CUSkinButton topCloseButton_;
  CUFont* boldFont_ = nullptr;
  CUFont* normalFont_ = nullptr;
  bool compact_ = false;
};

class CMessageResultWindow : public CUSkinFrameWnd {
 public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 300;
  static constexpr int kCompactHeight = 234;

  // Left edge at the parent's right edge, top at its top (no parent: the main window).
  virtual BOOL OpenBeside(CWnd* parent, const CString& noteKey, const CStringArray& names,
                          const CStringArray& readTimes, const CStringArray& receiverIds, bool recalled);
  // Centred on the parent; no receiver ids.
  virtual BOOL OpenCentred(CWnd* parent, const CString& noteKey, const CStringArray& names,
                           const CStringArray& readTimes, bool recalled);

  CStringArray GetWindowKeys() const override { return {noteKey_}; }
  CMessageResultView& View() { return view_; }
  const CString& NoteKey() const { return noteKey_; }

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);

 private:
  BOOL Open(CWnd* parent, const CRect& rect);
  static int Height();

  CMessageResultView view_;
  CStringArray names_, readTimes_, receiverIds_;
  int recalled_ = 0;
  CString noteKey_;
};
