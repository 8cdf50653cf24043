#pragma once
// CChatNoticePreView: the room's notice as a one-line banner over the top of the
// transcript. The chat view owns it, places it on every layout and feeds it the
// notice; the banner keeps its state in the notice's row (nState: 0 open, 2 hidden,
// 3 folded). Folding hides the line and asks the view to show its fold button
// (UM_NOTICE_FOLD_BUTTON 1); opening it again asks to hide the button (0). Every
// change of the banner's visibility asks the view to place its overlays again.
#include "platform/window/wnd.h"

// Banner -> chat view: wParam 1 show the fold button, 0 hide it (handed to ShowWindow).
inline constexpr UINT UM_NOTICE_FOLD_BUTTON = WM_USER + 658;
// Banner -> chat view: place the strips over the transcript again.
inline constexpr UINT UM_NOTICE_RELAYOUT = WM_USER + 295;

class CChatNoticePreView : public CWnd {
 public:
  static constexpr int kHeight = 36;
  static constexpr int kOpen = 0;
  static constexpr int kHidden = 2;
  static constexpr int kFolded = 3;
  // SetMode's modes.
  static constexpr int kModeHide = 2;
  static constexpr int kModeFold = 3;
  static constexpr int kModeOpenAgain = 4;

  CChatNoticePreView();
  ~CChatNoticePreView() override;

  BOOL CreateBanner(CWnd* view, UINT id);
  // Stores the notice and repaints.
  void SetNotice(const CString& noticeId, const CString& roomId, const CString& content, const CString& registrantId,
                 const CString& registrantName);
  // The state as stored (the banner shows it); the view's layout is not asked.
  void SetState(int state);
  // 2 hide, 3 fold, 4 open again: the state stored, the view told.
  void SetMode(int mode);

  int GetState() const { return state_; }
  bool IsLineShown() const { return !noticeId_.isEmpty() && state_ == kOpen; }
  const CString& NoticeId() const { return noticeId_; }
  const CString& Content() const { return content_; }
  const CString& RegistrantName() const { return registrantName_; }

 protected:
  DECLARE_MESSAGE_MAP()
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnLButtonUp(UINT flags, CPoint point);

 private:
  void StoreState();
  void ApplyVisibility();

  CString noticeId_;
  CString roomId_;
  CString content_;
  CString registrantId_;
  CString registrantName_;
  int state_ = kOpen;
};
