#pragma once
// CMessageWindow2: the frame of a second-generation note window. It copies the open
// record, hosts its view one pixel inside itself, keeps the recipient-list pop-up
// at its right edge, remembers its position as MSG_LASTPOS (never minimised or
// maximised), closes on Escape when Client.ini [CLIENT] USE_ESCAPE is "Y", closes
// the note's toasts when it reads a note and its read-status window when it goes,
// and passes the messages of other windows to its view. The open frames are kept in
// the order of their last activation.
#include <vector>

#include "notes/write/message_view2.h"
#include "notes/write/message_window_interface.h"
#include "notes/write/note_emoticon_picker.h"

class CMessageUserListWindow;

class CMessageWindow2 : public CMessageWindowInterface {
 public:
  CMessageWindow2();
  ~CMessageWindow2() override;

  BOOL OpenMessage(const RECT& rect, const OPEN_MESSAGE_PARAM& request) override;
  std::int16_t GetViewMode() const override { return record_.mode; }
  CStringArray GetWindowKeys() const override { return CStringArray{record_.noteKey}; }
  void OnServerConnected() override { view_.OnConnectionChanged(true); }
  void OnServerDisconnected() override { view_.OnConnectionChanged(false); }
  BOOL PreTranslateMessage(MSG* msg) override;

  // The window title of a mode.
  static CString TitleOfMode(int mode);
  // The open second-generation frames, the most recently activated first.
  static std::vector<CMessageWindow2*> ActivationOrder();

  CMessageView2& View() { return view_; }
  // The recipients beside the frame, created on first use; RefreshRecipientListWindow
  // makes a new one when it is open.
  void ShowRecipientListWindow();
  void RefreshRecipientListWindow();
  CUSkinFrameWnd* RecipientListWindow() const;
  bool OpenedWithoutActivation() const { return record_.activateOnOpen == 0; }
  // The emoticon picker beside the frame, created on first use.
  void ShowEmoticonWindow();
  CEmoticonWindow* EmoticonWindow() const { return emoticons_.Window(); }

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnMove(int x, int y);
  void OnActivate(UINT state, CWnd* other, BOOL minimized);
  LRESULT OnQueryEndSession(WPARAM, LPARAM);
  LRESULT OnPassToView(WPARAM wParam, LPARAM lParam);
  LRESULT OnNoticeToView(WPARAM wParam, LPARAM);
  // +102: the recipient list or the emoticon picker closed (wParam the window).
  LRESULT OnChildClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnAlertClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnFileTransferred(WPARAM wParam, LPARAM lParam);

 private:
  bool KeepsLastPosition() const;
  void StoreLastPosition();
  void FollowWithRecipientList(bool takeHeight);
  void ApplyRoundedRegion();
  void FollowWithEmoticonWindow();
  void CloseEmoticonWindow();

  NoteViewRecord record_;
  int shellFiles_ = 0;
  CMessageView2 view_;
  CMessageUserListWindow* recipientList_ = nullptr;
  CNoteEmoticonPicker emoticons_;
  bool lastPositionStored_ = false;
};
