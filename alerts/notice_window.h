#pragma once
// The notice pop-up near the tray: one per event, matched by its kind and key (the
// room id of a chat line, the note or alarm key otherwise) so that a second event
// of the same item refreshes the open pop-up instead of stacking another. Pop-ups
// stand in the corner of the work area, newer ones above older ones; a click closes
// one, and each closes itself after a while. Open pop-ups are also in the store's
// open-toast list, so that the connection can refill or close them by kind and key.
// The pop-up deletes itself when it is destroyed.
#include <vector>

#include "platform/window/static_ctrl.h"
#include "platform/window/wnd.h"

struct NOTICE_WINDOW_PARAM {
  WORD kind = 0;
  CString a;  // the title line
  CString b;  // the item key
  CString c;  // the user concerned
  CString d;  // the message text
  int third = 0;
  CString e;
  CString f;
  int fourth = 0;
  int fifth = 0;  // the pop-up variant
  int sixth = 0;
};

class CNoticeWindow : public CWnd {
 public:
  // Shows a new pop-up and adds it to the list; null when it could not be made.
  static CNoticeWindow* Open(const NOTICE_WINDOW_PARAM& param);
  // The open pop-ups, oldest first.
  static std::vector<CNoticeWindow*> OpenNotices();
  // The newest open pop-up of that kind whose key is exactly key; null when none.
  static CNoticeWindow* FindOpenNotice(WORD kind, const CString& key);

  // Refreshes the pop-up in place with the event's texts.
  void UpdateNotice(const CString& a, const CString& c, const CString& d, const CString& b);

  const NOTICE_WINDOW_PARAM& Param() const { return param_; }

  static constexpr int kWidth = 280;
  static constexpr int kHeight = 96;
  static constexpr UINT kCloseTimer = 1;
  static constexpr UINT kShownMs = 7000;

 protected:
  explicit CNoticeWindow(const NOTICE_WINDOW_PARAM& param);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnLButtonUp(UINT flags, CPoint point);
  void OnTimer(UINT_PTR id);
  void OnDestroy();
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

 private:
  BOOL CreatePopup();
  void PlaceInCorner();

  NOTICE_WINDOW_PARAM param_;
  CStatic title_;
  CStatic message_;
};
