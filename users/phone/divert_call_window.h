#pragma once
// The call pick-up window ("당겨받기 리스트", window kind 38): the calls ringing on
// colleagues' phones, as the web call service listed them, with phones before the
// rows without one. A double click or "당겨받기" picks the row's call up at the own
// extension (a POST of DIVERTCALL_URL with the row's phone and call id) and closes the
// window. Each window holds the call ids of its own list. User-interface thread only.
#include <vector>

#include "common/call_pickup_list.h"
#include "ui/list/list_ctrl.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

class CUFont;

// Posted by the pick-up button to the list.
inline constexpr UINT UM_DIVERTCALL_PICKUP = WM_USER + 404;

// Where a new row goes among rows of (name, phone): before the first row whose phone
// is empty while the new one has one, or whose name is greater; else last.
int FindPickupInsertIndex(const std::vector<std::pair<CString, CString>>& rows, const CString& name,
                          const CString& phone);

// What a pick-up posts: DIVERTCALL_URL filled, split at "?" into the address and the
// form body, the scheme taken off (https: TLS and port 443), a ":" port kept.
struct PickupRequest {
  bool secure = false;
  CString host;
  int port = 80;
  CString path;
  CString body;
};
PickupRequest MakePickupRequest(const CString& urlTemplate, const CString& phone, const CString& ownExtension,
                                const CString& callId);

class CDivertCallList : public CUListCtrl {
 public:
  virtual BOOL CreateList(const RECT& rect, CWnd* parent, UINT id);
  void OnInitialUpdate() override;
  void SetEntries(const CallPickupList& list);
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom, BOOL selected,
              BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int) override { return 30; }
  // Picks up the call of the row (the button's selected row); false when nothing went.
  bool PickUpRow(int row);

 protected:
  LRESULT OnPickUp(WPARAM wParam, LPARAM lParam);
  LRESULT OnRowDoubleClick(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  CUFont* rowFont_ = nullptr;
  CallPickupList list_;
};

class CDivertCallView : public CUSkinView {
 public:
  enum : UINT { kClose = 1000, kPickUp = 1001 };

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  CDivertCallList& List() { return list_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnCommandId(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  CDivertCallList list_;
  CUSkinButton closeButton_;
  CUSkinButton pickUpButton_;
  CUFont* titleFont_ = nullptr;
};

class CDivertCallWindow : public CUSkinFrameWnd {
 public:
  static constexpr int kWidth = 400;
  // Centred across the reference window; the list is filled once the view exists.
  virtual BOOL Open(CWnd* reference, const CallPickupList& list);
  CDivertCallView& View() { return view_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  CDivertCallView view_;
  CallPickupList list_;
};

// Installs the creator of SecondaryWindow::DivertCall (its args a CallPickupList).
void InstallDivertCallWindowCreator();
