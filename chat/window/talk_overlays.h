#pragma once
// The two strips that float over the bottom of a chat room's transcript:
//  - the reply bar (CReplyTalkView): the sender and the text of the line being
//    answered, and a close button that cancels the reply;
//  - the newest-line balloon (CLastTalkView): while the user reads older lines, the
//    newest line from another member with its sender's photo and a count of the lines
//    that came meanwhile; a click jumps to the newest line (in the SITE11 look a
//    second button jumps to the line last read).
// Both are children of the chat view laid over the transcript, created hidden and
// shown without activation; they never take the keyboard focus (their buttons
// neither), so the input keeps it while they come and go.
//
// The texts they show are cleaned by the same rules as every reader of chat text:
// the leading font tag and the reply quote are cut, and an attachment shows as
// "사진" (a picture: width:height before the first "/") or its file name.
#include <memory>

#include "platform/window/view.h"
#include "ui/skin/skin_button.h"

class CUFont;
namespace Gdiplus {
class Image;
}

// What the overlays post to their owner (the chat view).
inline constexpr UINT UM_CANCEL_REPLY = WM_USER + 633;     // wParam 0: the reply bar's close
inline constexpr UINT UM_BALLOON_CLICKED = WM_USER + 385;  // jump to the newest line
inline constexpr UINT UM_GOTO_LAST_READ = WM_USER + 627;   // jump to the line last read
inline constexpr UINT ID_OVERLAY_FIRST_BUTTON = 1001;
inline constexpr UINT ID_OVERLAY_SECOND_BUTTON = 1002;
inline constexpr int kReplyBarHeight = 44;
// While the reply bar is up the SITE11 balloon sits this much higher.
inline constexpr int kBalloonLiftOverReply = 54;

// ---- the texts and places (pure) ----
// Cuts a leading "<FONT ...>" tag and a leading "<REPLY ...!#%>" quote.
CString StripLeadingLineMarkup(const CString& text);
// The text a reply bar or balloon shows of a line.
CString OverlayLineText(const CString& text);
// A stored name with "#"-separated variants, up to the first "#" after its start.
CString ReplyBarSenderName(const CString& name);
// Where the reply bar lies over its owner's rectangle (a: extra bottom offset).
CRect ReplyBarRect(const CRect& owner, int a);
// Where the balloon lies: SITE11 like the reply bar, the standard look along the
// owner's bottom (a not used).
CRect BalloonRect(const CRect& owner, int a, bool site11);

class CReplyTalkView : public CView {
 public:
  CReplyTalkView();
  ~CReplyTalkView() override;
  // Creates the bar hidden as a child of the owner, over its other children.
  BOOL CreateBar(CWnd* owner);
  void SetReplyTarget(const CString& senderName, const CString& text);
  void Dismiss();
  // Places the bar over the owner's transcript rectangle (owner client coordinates).
  void Reposition(const CRect& transcript, int a);
  bool IsShown() const;
  const CString& SenderName() const { return senderName_; }
  const CString& QuotedText() const { return quotedText_; }
  const CRect& CloseRect() const { return closeRect_; }
  CUSkinButton& CloseButton() { return closeButton_; }

 protected:
  void OnDraw(CDC* dc) override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnCloseClicked();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  DECLARE_MESSAGE_MAP()

 private:
  void PostCancel();
  CWnd* owner_ = nullptr;
  CUFont* nameFont_ = nullptr;
  CUFont* textFont_ = nullptr;
  CUSkinButton closeButton_;
  CString senderName_;
  CString quotedText_;
  CRect closeRect_;
};

class CLastTalkView : public CView {
 public:
  CLastTalkView();
  ~CLastTalkView() override;
  BOOL CreateBar(CWnd* owner, bool site11);
  void ShowNewestLine(const CString& text, const CString& senderName, const CString& senderId);
  void Hide();
  void Reposition(const CRect& transcript, int a);
  bool IsShown() const;
  bool IsSite11Style() const { return site11_; }
  int Count() const { return count_; }
  const CString& Text() const { return text_; }
  const CString& SenderName() const { return senderName_; }
  const CString& SenderId() const { return senderId_; }
  const CRect& JumpRect() const { return jumpRect_; }
  const CRect& LastReadRect() const { return lastReadRect_; }
  bool HasSenderPhoto() const { return photoFromSender_; }

 protected:
  void OnDraw(CDC* dc) override;
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnJumpClicked();
  void OnLastReadClicked();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  LRESULT OnPhotoDownloaded(WPARAM userId, LPARAM path);
  DECLARE_MESSAGE_MAP()

 private:
  void PostToOwner(UINT message);
  void RequestSenderPhoto();
  void PaintSite11(CDC* dc, const CRect& inner);
  void PaintStandard(CDC* dc, const CRect& inner);
  CWnd* owner_ = nullptr;
  bool site11_ = false;
  CUFont* textFont_ = nullptr;
  CUFont* nameFont_ = nullptr;
  CUFont* countFont_ = nullptr;
  std::unique_ptr<Gdiplus::Image> photo_;
  std::unique_ptr<Gdiplus::Image> lineImage_;
  bool photoFromSender_ = false;
  CUSkinButton jumpButton_;
  CUSkinButton lastReadButton_;
  CString senderId_;
  CString senderName_;
  CString text_;
  CRect jumpRect_;
  CRect lastReadRect_;
  int count_ = 0;
};
