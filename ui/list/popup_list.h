#pragma once
// CPopupList::TrackList: the modal drop-down chooser. It opens a borderless pop-up
// right below an anchor rectangle (or 3 pixels above it where the anchor's monitor
// ends), as wide as the anchor, lists the texts in a CPopupMenuList and returns the
// index the user clicked, or -1 when the pop-up closed otherwise (a click outside
// it, the owner closing it on WM_USER+801). The owner's top-level window is
// disabled while the chooser runs.
//
//   const int chosen = CPopupList::TrackList(months, 6, this, 25, &anchorOnScreen, currentMonth, 0, 16);
#include "ui/list/skin_list.h"

class QObject;
class QEventLoop;

// To the owner when the pop-up is deactivated: wParam the CPopupList*, lParam 0.
inline constexpr UINT UM_POPUP_LIST_DEACTIVATED = WM_USER + 801;

// The rows of the pop-up list: CUList rows drawn with the list highlight style.
class CPopupMenuList : public CUList {
 public:
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
              BOOL selected, BOOL hover, BOOL noBackgroundPicture) override;
};

class CPopupList : public CWnd {
 public:
  static constexpr int kDefaultFontSize = 16;
  static constexpr UINT kListId = 1000;

  static int TrackList(const CStringArray& items, int maxVisibleRows, CWnd* owner, int rowHeight,
                       const RECT* anchor, const CString& currentText, int textIndent,
                       int fontSize = kDefaultFontSize);

  // The window rectangle for n visible rows under (or over) the anchor.
  static CRect ComputePopupRect(const RECT& anchor, int visibleRows, int rowHeight);

  // While set, called with the open pop-up once its modal loop runs (tests choose
  // or dismiss through it).
  using OpenHook = std::function<void(CPopupList* popup)>;
  static void SetOpenHook(OpenHook hook);

  CPopupMenuList& List() { return list_; }
  int GetResult() const { return result_; }

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnActivate(UINT state, CWnd* other, BOOL minimized);
  void OnClose();
  LRESULT OnListSelect(WPARAM wParam, LPARAM lParam);
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  CPopupList(const CStringArray& items, int rowHeight, int fontSize);
  ~CPopupList() override;
  void SelectCurrentText(const CString& currentText);
  void RunModalLoop();
  bool IsOutside(const POINT& screenPoint) const;

  CPopupMenuList list_;
  CStringArray items_;
  int rowHeight_ = CUList::kDefaultRowHeight;
  int result_ = -1;
  CBrush* backBrush_ = nullptr;
  int fontSize_ = kDefaultFontSize;
  CWnd* owner_ = nullptr;
  QEventLoop* loop_ = nullptr;
  QObject* outsideClickWatch_ = nullptr;
};
