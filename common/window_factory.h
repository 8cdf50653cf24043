#pragma once
// The window factory: each create operation makes the window class of the
// configured generation for its kind. The windows themselves live in the feature
// folders; the start-up installs their creators here, so that the common helpers
// can open them.
#include <atomic>
#include <functional>

#include "common/open_window_list.h"
#include "common/singleton.h"
#include "platform/win_types.h"

inline constexpr int ALERT_KIND_ALERT = 1;    // one button
inline constexpr int ALERT_KIND_CONFIRM = 2;  // two buttons, the answer goes to a window

// The answer of a confirm box to its answer window: wParam 1 for the first button,
// 0 for the second (and for the close box when the box answers on close), lParam a
// heap CStringArray* copy of the caller's reply list (never 0). Sent, or posted with
// the post option 2; either way every receiver of UM_PEER_ANSWER deletes the list
// (a posted one that cannot be delivered is freed by the poster's release).
constexpr UINT UM_PEER_ANSWER = WM_USER + 129;

inline constexpr int ALERT_POST_ANSWER = 2;  // post option: post rather than send
// Posted to the owner when a box whose closeValue is non-zero closes.
constexpr UINT UM_ALERT_CLOSED = WM_USER + 116;

struct ALERT_WINDOW_PARAM {
  int kind = ALERT_KIND_ALERT;
  CString text;
  CStringArray replies;
  HWND owner = 0;
  HWND answerWindow = 0;
  int closeValue = 0;  // non-zero: UM_ALERT_CLOSED to the owner when the box closes
  BOOL closeOwner = FALSE;
  CString firstCaption;   // empty: the text of ST_OK
  CString secondCaption;  // empty: the text of ST_CANCEL
  CString title;
  COLORREF titleColour = RGB(255, 255, 255);
  COLORREF backColour = RGB(255, 255, 255);
  int flag = 1;
  int closeAnswersOption = 1;  // non-zero: closing the box answers like the second button
  int postOption = 1;          // ALERT_POST_ANSWER posts the answer
  int lastOption = 1;
};

class CUWindowFactory : public CSingleton<CUWindowFactory> {
 public:
  using AlertWindowCreator = std::function<IOpenFrame*(const ALERT_WINDOW_PARAM&)>;

  // The alert or confirm box (window kind 9), created and in the open-window list,
  // not yet shown; null when no creator is installed or creation failed.
  IOpenFrame* CreateAlertWindow(const ALERT_WINDOW_PARAM& param);
  void SetAlertWindowCreator(AlertWindowCreator creator) { alertCreator_ = std::move(creator); }
  bool HasAlertWindowCreator() const { return static_cast<bool>(alertCreator_); }

  // The note-window generation the server's configuration chose (1 or 2; 0 while it
  // has not said).
  int GetNoteGeneration() const { return noteGeneration_.load(); }
  void SetNoteGeneration(int generation) { noteGeneration_.store(generation); }

  // The notice pop-up variant the toasts ask for (2 in the SITE11 edition).
  int GetNoticeVariant() const { return noticeVariant_; }
  void SetNoticeVariant(int variant) { noticeVariant_ = variant; }

  // The dialog generation the site edition chose (1 or 2).
  int GetGeneration() const { return generation_; }
  void SetGeneration(int generation) { generation_ = generation; }

 private:
  friend class CSingleton<CUWindowFactory>;
  CUWindowFactory() = default;
  AlertWindowCreator alertCreator_;
  int noticeVariant_ = 1;
  std::atomic<int> noteGeneration_{0};
  int generation_ = 1;
};
