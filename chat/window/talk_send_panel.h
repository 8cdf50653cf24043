#pragma once
// CTalkSendPanel: the input area at the bottom of a chat view: the input box with its
// skinned scroll bar, the Send button, the row of tool buttons, the reply bar and, in
// read-only rooms of one edition, three large room buttons. Its central job is the
// send command (talk_send_command.cpp): the box's text goes through the permission,
// length and identification-number checks, takes its reply quote and is handed to the
// chat view (the panel's parent) as UM_SEND_TALK. The tool commands are in
// talk_send_tools.cpp.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "chat/window/talk_send_edit.h"
#include "platform/window/tool_tip.h"
#include "platform/window/view.h"
#include "ui/skin/rich_edit_scroll_bar.h"
#include "ui/skin/skin_button.h"

class CBrowserPopup;
class CBrush;
class CUFont;
namespace Gdiplus {
class Image;
}

// What the panel uses of the chat window around its chat view; empty until the chat
// window installs them (no emoticon is then pending).
struct TalkWindowLinks {
  std::function<CString()> pendingEmoticon;  // the picture picked in the emoticon picker
  std::function<void()> closeEmoticonWindow;
  std::function<void()> openEmoticonPicker;
};

class CTalkSendPanel : public CView {
 public:
  CTalkSendPanel();
  ~CTalkSendPanel() override;

  BOOL Create(const CString& className, const CString& windowName, DWORD style, const RECT& rect, CWnd* parent,
              UINT id, const CString& memberIds, BOOL isConference, const CString& roomId);

  void SetReply(const CString& senderId, const CString& senderName, const CString& quote, const CString& timeKey,
                const CString& lineId);
  // The chat view cancelled the reply: the panel forgets its target.
  void CancelReply() { EndReplyMode(); }
  void EnterReadOnlyMode();
  void SetInputEnabled(BOOL enabled);
  void ApplyInputFont(const TalkFontChoice& choice);
  void SetInputScrollMode(BOOL scroll);
  void SetTalkWindowLinks(TalkWindowLinks links) { links_ = std::move(links); }

  // The send command (1004, the send hot key, a confirmed identification number).
  void RunSendCommand();
  // The per-file check and hand-over of the file command; the chat view calls it for
  // files that arrive by other ways. A path may end in a form feed (last of a batch).
  void SendFileToRoom(const CString& path);

  // The file dialog of the file and picture commands (tests choose their own files).
  std::function<CStringArray(const CString& filter)> chooseFiles;

  CTalkSendEdit& InputBox() { return inputBox_; }
  // The hidden box a plain paste is turned into rich text in; made at its first use,
  // with the fonts the panel gave both boxes up to then.
  CTalkSendEdit& SecondInputBox();
  // The input's own scroll bar, made by the first layout that places it.
  CURichEditScrollBar& InputScrollBar() { return scrollBar_; }
  CUSkinButton* Button(UINT commandId);
  BOOL IsReplyMode() const { return replyMode_; }
  BOOL IsCollapsed() const { return collapsed_; }
  BOOL IsReadOnly() const { return readOnly_; }
  BOOL RemoteButtonShown() const { return remoteButtonShown_; }
  CBrowserPopup* VideoPage() const { return videoPage_.get(); }
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT create);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnDraw(CDC* dc) override;
  void OnToolCommand(UINT id);
  LRESULT OnSendHotKey(WPARAM, LPARAM);
  LRESULT OnPeerAnswer(WPARAM answer, LPARAM payload);
  LRESULT OnEditChanged(WPARAM changed, LPARAM hasText);
  LRESULT OnInputResize(WPARAM wParam, LPARAM lParam);
  LRESULT OnCollapse(WPARAM collapse, LPARAM top);
  LRESULT OnCoEditLink(WPARAM json, LPARAM);

 private:
  // Creation (talk_send_panel.cpp).
  void CreateInputBox(CTalkSendEdit& box);
  void LoadFontRecord();
  void ApplyFontRecord(CTalkSendEdit& box) const;
  void CreateButtons();
  void CreateButton(CUSkinButton& button, UINT id, const CString& image, const CString& tip,
                    const CString& caption = CString());
  bool RemoteButtonWanted() const;
  std::vector<CUSkinButton*> ToolButtons();
  void ShowToolButtons(bool show);
  void ShowReadOnlyButtons(bool show);
  void LayOut(int cx, int cy);
  void LayOutSite11(int cx, int cy);
  void EnsureScrollBar();
  void DrawReplyBar(CDC& dc, const CRect& strip);
  void EndReplyMode();

  // The send command's steps (talk_send_command.cpp).
  bool RunTestPrefix(const CString& text);
  bool EmoticonTokenBlocked(const CString& text) const;
  bool LengthRefused();
  bool ResidentNumberStops(CString& text);
  void SendPendingEmoticon(const CString& picture);
  void SendLine(CString text);

  // The tool commands (talk_send_tools.cpp).
  bool PermissionRefuses(int bit);
  bool FileGateRefuses();
  void OnFileCommand();
  void OnPictureCommand();
  void SendPicture(const CString& path);
  void OnCaptureCommand(int mode);
  void OnVideoCommand();
  void EnsureVideoPage(const CString& url);
  void OnVideoAnswer(const CString& result);
  void OnRemoteCommand();
  bool FileChecksRefuse(const CString& name, std::int64_t length);
  void PostLineToView(const CString& line, const CString& attachment);
  void Alert(const CString& text);
  CStringArray ChooseFiles(const CString& filter);

  CBrush* backgroundBrush_ = nullptr;
  CUFont* inputFont_ = nullptr;
  CUFont* replyNameFont_ = nullptr;
  CUFont* replyTextFont_ = nullptr;
  CUSkinButton emoticonButton_, fileButton_, pictureButton_, captureWindowButton_, captureDragButton_, videoButton_,
      remoteButton_, gatherButton_, sendButton_, replyCloseButton_;
  CToolTipCtrl toolTip_;
  BOOL readOnly_ = FALSE;
  CString otherMemberIds_;
  std::unique_ptr<Gdiplus::Image> backgroundImage_;
  BOOL isConference_ = FALSE;
  // An identification number found by the last scan may go masked: the user said
  // "예" for the send that runs now. Cleared whenever a send stops or ends.
  BOOL residentApproved_ = FALSE;
  BOOL collapsed_ = FALSE;
  CUSkinButton deleteRoomButton_, writeNoteButton_, requestJoinButton_;
  std::unique_ptr<CBrowserPopup> videoPage_;
  CString roomId_;
  CTalkSendEdit inputBox_;
  CURichEditScrollBar scrollBar_;
  CString memberIds_;
  BOOL replyMode_ = FALSE;
  CString replyLineId_, replySenderId_, replySenderName_, replyQuote_, replyTime_;
  BOOL remoteButtonShown_ = FALSE;
  CTalkSendEdit secondInputBox_;
  std::optional<FONT_DATA> fontRecord_;              // the stored input font, once loaded
  std::optional<TalkFontChoice> lastInputFont_;      // the last font the view chose
  int permissionKind_ = 1;
  TalkWindowLinks links_;
};
