#pragma once
// The toast: a small frameless pop-up near the tray for a received note, a chat line,
// a system notification, a buddy's login, a call or a peer request. It stands above
// all windows without taking the activation, stacks with the other open toasts up
// the work area (notice_layout.h), counts grouped alarms and missed calls, closes
// after the set delay (some kinds stay), and a click opens what it announces
// (Activate, notice_activation.cpp). Two looks: the first generation paints
// everything itself; the second has a title bar image, a logo and a marked-up text
// control (notice_painting.cpp, notice_content.h).
//
// Toasts belong to the user-interface thread; the process-wide list of open toasts
// keeps them in creation order. Each also joins the store's open-toast list, through
// which the connection's threads refill or cancel it with a post to the toast. A
// toast deletes itself when its window is destroyed.
#include <memory>
#include <vector>

#include "platform/draw/graphics.h"
#include "platform/window/wnd.h"
#include "ui/skin/hyper_static.h"
#include "ui/skin/skin_button.h"

class CUFont;

// What a new toast shows; the fields keep the names the callers fill.
struct NOTICE_WINDOW_PARAM {
  WORD kind = 0;
  CString a;      // the text
  CString b;      // the key: the toast among those of its kind (room, note, alarm, call id)
  CString c;      // the sender's user id
  CString d;      // the sender's display name
  int third = 0;  // seconds before it closes; 0: the setting ALERT_DELAY
  CString e;      // a system notice's subject
  CString f;      // the event's time key
  int fourth = 0; // a system notice labels its text "제  목 : "
  int fifth = 0;  // the generation: 2 the second look, else the first
  int sixth = 0;  // a note toast reports that a recipient read the user's note
};

class CNoticeWindow : public CWnd {
 public:
  CNoticeWindow();
  ~CNoticeWindow() override;

  // Makes and shows the toast; false (and not listed) when the window could not be made.
  virtual BOOL CreateNotice(const CString& text, const CString& key, WORD kind, const CString& senderId,
                            const CString& senderName, int closeDelay, const CString& subject, const CString& timeKey,
                            int detailFlag, int generation, int readReceipt);
  BOOL CreateNotice(const NOTICE_WINDOW_PARAM& param);
  // New content for an open toast; its close timer starts again.
  void UpdateNotice(const CString& text, const CString& senderId, const CString& senderName, const CString& key);
  // The peer withdrew the request: the text, and the cancel link goes.
  void ShowCancelled(const CString& text);
  // What a click on the content does: opens what the toast announces.
  void Activate();

  // The open toasts, oldest first.
  static std::vector<CNoticeWindow*> OpenNotices();
  // The newest open toast of that kind whose key is exactly key; null when none.
  static CNoticeWindow* FindOpenNotice(WORD kind, const CString& key);
  // F5: the oldest open toast runs its click; nothing when none is open.
  static void ActivateOldest();

  // The toast's current fields.
  const NOTICE_WINDOW_PARAM& Param() const { return param_; }
  WORD Kind() const { return param_.kind; }
  int Count() const { return count_; }
  const CStringArray& ItemKeys() const { return itemKeys_; }
  const CString& ExtraText() const { return extraText_; }
  const CString& Markup() const { return markup_; }
  const CString& ShowMode() const { return showMode_; }
  const CString& PictureName() const { return pictureName_; }
  // The close timer last started, in seconds; -1 while none runs.
  int CloseTimerSeconds() const { return closeTimerSeconds_; }
  // Hit areas as the last paint laid them out (empty when not drawn).
  const CRect& CancelRect() const { return cancelRect_; }
  const CRect& HangUpRect() const { return hangUpRect_; }
  const CRect& ContentRect() const { return contentRect_; }
  CHyperStatic* MarkupControl() { return markupText_.GetSafeHwnd() != 0 ? &markupText_ : nullptr; }

  static constexpr UINT kCloseTimer = 1000;
  static constexpr UINT kCloseButtonId = 1000;
  static constexpr int kSecondTitleHeight = 31;
  static constexpr int kFirstBandHeight = 35;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnTimer(UINT_PTR id);
  void OnSize(UINT type, int cx, int cy);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
  void OnCloseButton();
  LRESULT OnPhotoReady(WPARAM wParam, LPARAM lParam);
  LRESULT OnAddItem(WPARAM wParam, LPARAM lParam);
  LRESULT OnRemoveItem(WPARAM wParam, LPARAM lParam);
  LRESULT OnMissedCall(WPARAM wParam, LPARAM lParam);
  LRESULT OnRefill(WPARAM wParam, LPARAM lParam);
  LRESULT OnCancelPosted(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override { delete this; }
  DECLARE_MESSAGE_MAP()

 private:
  friend struct NoticeActivation;

  bool IsSecondGeneration() const { return param_.fifth == 2; }
  // NOTICE_TITLE, else APP_NAME, else the edition's name: read once at creation.
  static CString ConfiguredNoticeTitle();
  void JoinLists();
  void MakeFonts();
  void CutNameByPattern();
  void BuildContent(bool speak);
  void MakeCloseButton();
  void LoadKindImages();
  void RequestPhoto();
  void ReadSenderDetails();
  void StartCloseTimer(int seconds);
  void LayOutMarkup();
  void RepaintAll();
  void CloseSoon();
  CString SenderLineOf(const CString& name);
  bool PhotoColumnShown() const;
  void SendCancelRelay();
  void ShowAlarmCount();
  void PaintFirstGeneration(CDC& dc, Gdiplus::Graphics& graphics, const CRect& client);
  void PaintSecondGeneration(Gdiplus::Graphics& graphics, const CRect& client);
  void PaintFirstSenderLine(CDC& dc, Gdiplus::Graphics& graphics, int x, int width);
  void PaintFirstMessage(CDC& dc, Gdiplus::Graphics& graphics, int x, int width, const CRect& client);
  void PaintCancelLink(CDC& dc, Gdiplus::Graphics& graphics, const CRect& client);
  void PaintSystemNotice(CDC& dc, Gdiplus::Graphics& graphics, const CRect& client);

  NOTICE_WINDOW_PARAM param_;
  CString timeText_;
  CString noticeTitle_;
  CString senderDetails_;  // "발신인 : ..." lines of a note, for the sites that show them
  CString extraText_;
  CString showMode_;
  CString markup_;
  CString pictureName_;
  CStringArray itemKeys_;
  int count_ = 1;
  int closeTimerSeconds_ = -1;
  bool hidePhoto_ = false;
  bool cancelPressed_ = false;
  int titleHeight_ = 0;
  CSize size_;
  CRect cancelRect_, hangUpRect_, contentRect_;
  CUFont* titleFont_ = nullptr;    // 17 points, bold
  CUFont* messageFont_ = nullptr;  // 16 points
  CUFont* nameFont_ = nullptr;     // 16 points, bold: measuring names
  CUFont* noticeFont_ = nullptr;   // 17 points, bold: system notice lines
  CUFont* smallFont_ = nullptr;    // 14 points: the second-generation title
  std::unique_ptr<Gdiplus::Image> photo_;
  std::unique_ptr<Gdiplus::Image> hangUpImage_;
  std::unique_ptr<Gdiplus::Image> statusIcon_;
  std::unique_ptr<Gdiplus::Image> titleImage_;
  std::unique_ptr<Gdiplus::Image> logoImage_;
  CUSkinButton closeButton_;
  CHyperStatic markupText_;
};
