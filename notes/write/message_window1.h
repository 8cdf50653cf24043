#pragma once
// CMessageWindow: the frame of a first-generation note window. It copies the open
// record, hosts its view one pixel inside itself, titles itself by the mode, keeps
// the transfer pop-up centred over itself and the view's splitters in place as it
// moves, remembers its position as MSG_LASTPOS (never minimised or maximised),
// closes on Escape (after an open picker) when Client.ini [CLIENT] USE_ESCAPE is "Y"
// and on Alt+F4, keeps its emoticon picker beside itself, and passes the messages of
// other windows to its view.
#include "notes/write/message_view1.h"
#include "notes/write/message_window_interface.h"
#include "notes/write/note_emoticon_picker.h"

class CMessageUpDownProgress;

class CMessageWindow : public CMessageWindowInterface {
 public:
  CMessageWindow();
  ~CMessageWindow() override;

  BOOL OpenMessage(const RECT& rect, const OPEN_MESSAGE_PARAM& request) override;
  std::int16_t GetViewMode() const override { return record_.mode; }
  CStringArray GetWindowKeys() const override { return CStringArray{record_.key}; }
  void OnServerConnected() override { view_.EnableSend(); }
  void OnServerDisconnected() override { view_.DisableSend(); }
  BOOL PreTranslateMessage(MSG* msg) override;

  static CString TitleOfMode(int mode);

  CMessageView& View() { return view_; }
  // The transfer pop-up over the frame: uploads the files (upload) or downloads the
  // note's files, with the note picture to `target` first when it is given.
  void ShowUploadProgress(const CStringArray& files, const CString& target, const CString& key, BOOL upload);
  CMessageUpDownProgress* Progress() const { return progress_; }
  // The emoticon picker beside the frame, created on first use.
  void ShowEmoticonWindow() { emoticons_.Show(this); }
  CEmoticonWindow* EmoticonWindow() const { return emoticons_.Window(); }

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnMove(int x, int y);
  void OnSetFocus(CWnd* old);
  LRESULT OnQueryEndSession(WPARAM, LPARAM);
  LRESULT OnPassToView(WPARAM wParam, LPARAM lParam);
  LRESULT OnSendToView(WPARAM wParam, LPARAM lParam);
  LRESULT OnTransferDone(WPARAM wParam, LPARAM lParam);
  LRESULT OnFileTransferred(WPARAM wParam, LPARAM lParam);
  LRESULT OnChildClosed(WPARAM wParam, LPARAM lParam);
  LRESULT OnAlertClosed(WPARAM wParam, LPARAM lParam);

 private:
  void StoreLastPosition();
  void CentreProgress();

  NoteViewRecord1 record_;
  CMessageView view_;
  CMessageUpDownProgress* progress_ = nullptr;
  CNoteEmoticonPicker emoticons_;
  bool lastPositionStored_ = false;
};
