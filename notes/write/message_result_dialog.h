#pragma once
// The older read-status dialog of a sent note (the edition that keeps it): a
// borderless, resizable, topmost window with its own header "수신자 목록 : [COUNT]명",
// a report list of name, department and read time, and a note at the bottom. Each
// receiver is looked up in the user cache; receivers the cache lacks are shown from
// the given "name(dept)" text and asked of the server in one request. A second
// opening for the same note closes the first dialog (the process-wide map of open
// dialogs). The 8-pixel bands along the edges resize it, the header moves it.
#include <map>

#include "common/main_window_messages.h"  // UM_USER_SEARCH_CLOSED, posted on closing
#include "platform/window/modal.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/sort_list_ctrl.h"

class CUFont;

class CMessageNewResultListCtrl : public CSortListCtrl {
 public:
  // The receiver ids of the rows, by the row's item data (an index).
  void SetReceiverIds(const CStringArray& ids) { receiverIds_ = ids; }
  // The tooltip of a row: the user record of the row's receiver id, not of its name.
  CString TooltipTextForRow(int row) const;
  // A column header was clicked: the same column reverses, another starts ascending.
  void OnColumnClicked(int column);
  BOOL Ascending() const { return ascending_; }

 protected:
  DECLARE_MESSAGE_MAP()
  void OnMouseMove(UINT flags, CPoint point);

 private:
  CStringArray receiverIds_;
  int sortColumn_ = -1;
  BOOL ascending_ = TRUE;
  int hoveredRow_ = -1;
};

class CMessageResultDialog : public CDialog {
 public:
  static constexpr UINT kTemplate = 377;
  static constexpr UINT kListId = 40039;
  static constexpr UINT kClose = 1000;
  static constexpr int kWidth = 562;
  static constexpr int kHeight = 300;
  static constexpr int kMinWidth = 300;
  static constexpr int kMinHeight = 150;
  static constexpr int kHeaderHeight = 42;
  static constexpr int kEdge = 8;

  CMessageResultDialog(CWnd* parentView, COLORREF background, const CString& noteKey, const CStringArray& names,
                       const CStringArray& readTimes, const CStringArray& receiverIds, bool recalled,
                       const CString& title);
  ~CMessageResultDialog() override;

  BOOL OnInitDialog() override;
  CMessageNewResultListCtrl& List() { return list_; }
  const CString& NoteKey() const { return noteKey_; }
  // The header text: "[COUNT]" replaced by the number of names, or "수신자 목록" without any.
  CString HeaderTitle() const;
  // The hit code of a client point: the 8-pixel edge bands, the header (move), else none.
  int HitCodeAt(CPoint point) const;
  // The ids the server was asked for (receivers the cache lacks).
  const CStringArray& RequestedIds() const { return requestedIds_; }

  static HWND OpenDialogOf(const CString& noteKey);

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  void OnClose();
  void OnDestroy();
  void OnGetMinMaxInfo(MINMAXINFO* info);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnCloseButton();
  void OnCancel() override { OnCloseButton(); }
  void OnOK() override {}
  void PostNcDestroy() override { delete this; }
  LRESULT OnColumnNotify(WPARAM wParam, LPARAM lParam);

 private:
  void FillList();
  void TellMainWindowClosed();

  CMessageNewResultListCtrl list_;
  CUSkinButton closeButton_;
  CUFont* boldFont_ = nullptr;
  CUFont* normalFont_ = nullptr;
  COLORREF backColour_;
  int width_ = kWidth;
  int height_ = kHeight;
  CString title_;
  int sizeType_ = 0;
  CStringArray names_, readTimes_, receiverIds_;
  CStringArray requestedIds_;
  int recalled_ = 0;
  CWnd* parentView_ = nullptr;
  CString noteKey_;
};

// Opens the dialog (closing an older one of the note); its handle, 0 on failure.
HWND OpenMessageResultDialog(HWND owner, const CString& noteKey, const CStringArray& names,
                             const CStringArray& readTimes, const CStringArray& receiverIds, bool recalled);
