#pragma once
// CTalkWindow: the top-level frame of one chat room (one-to-one, group or conference).
// Its chat view fills the client area and does the chat work; the frame decides the
// opening of the room (asking the server for members the organisation cache lacks),
// activation and focus (which mark the room read and close its toasts), the close
// check while uploads run, the remembered position, the keep-alive of a conference
// room and its leave command, the remote-control questions addressed to the room, and
// the side windows around it: the emoticon picker, the room settings, the user detail
// window and the one-to-one video panel. Everything else it passes to the chat view.
//
// talk_window.cpp: opening, creation, timers, activation, the passed-on messages.
// talk_window_close.cpp: close, end of session and destroy.
// talk_window_side.cpp: moves and sizes, the side windows, peer requests, keys.
//
// In the open-window list the frame's keys are the room id and "1" or "0" for active.
// The object deletes itself once its window is destroyed.
#include <memory>

#include "chat/window/talk_video_wnd.h"
#include "chat/window/talk_view_pane.h"
#include "ui/skin/skin_frame_wnd.h"

class CEmoticonWindow;
class CUTalkMemberList;
class CUTalkView;

inline constexpr int kTalkWindowKind = 2;
inline constexpr int kConferenceWindowKind = 35;
inline constexpr int kTalkCaptionHeight = 72;
inline constexpr UINT kTalkKeepAliveTimer = 1005;
inline constexpr UINT kTalkKeepAliveMs = 25000;
inline constexpr UINT kTalkFocusTimer = 1000;
inline constexpr COLORREF kTalkViewBackColour = 0xD8BE95;
inline constexpr int kTalkDetailGap = 15;     // the detail window's right edge before the reference
inline constexpr int kTalkDetailWidth = 330;  // its width

// The emoticon picker's size in the standard and the SITE11 look.
CSize EmoticonPickerSize(bool site11);
// Where the picker docks beside a frame: bottom at the frame's bottom, on the right of
// it or on its left.
CRect EmoticonPickerRect(const CRect& frame, bool site11, bool rightSide);
// The emoticon token of a picture path: the file name after the last "/" or "\" up to
// its first ".", between two "/".
CString EmoticonTokenOfPath(const CString& path);
// The video partner of a room: the first member, or the second when the first is the
// user; empty for a room of fewer than two members.
CString VideoPartnerOf(const CString& memberIds, const CString& ownId);

class CTalkWindow : public CUSkinFrameWnd {
 public:
  CTalkWindow();
  ~CTalkWindow() override;

  // Before OpenRoom: the room-kind bits the chat view gets with its creation.
  void SetRoomKind(int kind);
  // The room-kind bits: value 2 marks a group room.
  int RoomKind() const { return roomKind_; }
  void SetReadOnly();
  // A conference room's member limit, handed to the chat view.
  void SetMemberLimit(int limit);
  // While set, the chat view draws its title as active whatever it is told.
  void SetTitleFlag(bool on) { titleFlag_ = on; }
  bool TitleFlag() const { return titleFlag_; }
  virtual BOOL OpenRoom(const RECT& rect, const CString& roomId, const CString& memberIds, const CString& memberNames,
                        const CString& roomName, int resizable, int movable, int topmostKind, CWnd* parent,
                        int isConference, int viewOption1, int viewOption2, int viewOption3);

  void SetInputVisible(bool show);
  void OpenEmoticonPicker();
  CString GetPendingEmoticon() const;
  void CloseEmoticonWindow();
  void RefreshChatView();
  void OnServerConnected() override;
  void OnServerDisconnected() override;

  // IOpenFrame
  CStringArray GetWindowKeys() const override;

  BOOL PreTranslateMessage(MSG* msg) override;

  // ---- what the frame holds ----
  const CString& RoomId() const { return roomId_; }
  const CString& MemberIds() const { return memberIds_; }
  BOOL IsConference() const { return isConference_ != 0; }
  BOOL IsReadOnly() const { return readOnly_ != 0; }
  BOOL IsActiveFrame() const { return isActive_ != 0; }
  ITalkViewPane* View() const { return view_.get(); }
  CEmoticonWindow* EmoticonWindow() const { return emoticonWindow_; }
  CWnd* SettingsWindow() const { return settingsWindow_; }
  CWnd* ConsultWindow() const { return consultWindow_; }
  CUTalkVideoWnd& VideoPanel() { return videoPanel_; }
  // The docked member panel (none in the SITE11 edition); talk_window_members.cpp.
  CUTalkMemberList* MemberPanel() const { return memberPanel_.get(); }
  // A drop of files on the member panel goes to the transcript's drop handling.
  void DropFilesOnTranscript(CStringArray* paths);
  // The members the organisation cache did not know when the room was last opened or
  // the connection came back (asked of the server in one request).
  static CStringArray UnknownMembers(const CString& memberIds);

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnTimer(UINT_PTR id);
  void OnActivate(UINT state, CWnd* other, BOOL minimized);
  void OnSetFocus(CWnd* previous);
  void OnClose();
  void OnDestroy();
  void OnMove(int x, int y);
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnQueryEndSession(WPARAM, LPARAM);
  LRESULT OnPeerRequest(WPARAM text, LPARAM fields);
  LRESULT OnPeerResult(WPARAM text, LPARAM word);
  LRESULT OnEmoticonPicked(WPARAM path, LPARAM);
  LRESULT OnOpenRoomSettings(WPARAM, LPARAM);
  LRESULT OnOpenConsultWindow(WPARAM, LPARAM);
  LRESULT OnShowMemberDetail(WPARAM userId, LPARAM);
  LRESULT OnStartVideoPanel(WPARAM, LPARAM);
  LRESULT OnFrameClosed(WPARAM window, LPARAM);
  LRESULT OnSetOpacity(WPARAM percent, LPARAM);
  LRESULT OnPostToView(WPARAM wParam, LPARAM lParam);
  LRESULT OnLineToView(WPARAM wParam, LPARAM lParam);
  LRESULT OnReadNoticeToView(WPARAM wParam, LPARAM lParam);
  LRESULT OnSendToView(WPARAM wParam, LPARAM lParam);
  LRESULT OnSettingsChanged(WPARAM, LPARAM);
  LRESULT OnHeapTextForView(WPARAM text, LPARAM);
  LRESULT OnFontForView(WPARAM font, LPARAM);
  LRESULT OnToTranscript(WPARAM wParam, LPARAM);
  LRESULT OnTranscriptRedraw(WPARAM, LPARAM);
  LRESULT OnAddEmptyJoiner(WPARAM, LPARAM);
  LRESULT OnConferenceFileDone(WPARAM fileName, LPARAM record);
  LRESULT OnFreeLParam(WPARAM, LPARAM block);
  LRESULT OnIgnored(WPARAM, LPARAM) { return 0; }
  DECLARE_MESSAGE_MAP()

 private:
  CWnd* ViewWindow() const;
  CUTalkView* Transcript() const;
  void RequestUnknownMembers();
  void CreateView();
  bool IsRoomDeleted() const;
  // close (talk_window_close.cpp)
  bool MayClose();
  void FinishClose();
  bool KeepsLastPosition() const;
  void StoreLastPosition();
  // side windows (talk_window_side.cpp)
  void PlaceEmoticonPicker();
  CRect EmoticonPickerPlace() const;
  void ApplyRoundedRegion(int cx, int cy);
  void ShowPeerQuestion(const CString& text, CStringArray fields);
  // member panel (talk_window_members.cpp)
  void CreateMemberPanel();
  void ShowMemberPanel(bool show);
  CRect MemberDetailReference() const;

  CString memberIds_;
  CString memberNames_;
  int readOnly_ = 0;
  int viewOption1_ = 0;
  int viewOption3_ = 0;
  std::unique_ptr<ITalkViewPane> view_;
  CString roomId_;
  CString roomName_;
  CEmoticonWindow* emoticonWindow_ = nullptr;
  CWnd* settingsWindow_ = nullptr;
  CWnd* consultWindow_ = nullptr;
  int isConference_ = 0;
  int isActive_ = 0;
  int viewOption2_ = 0;
  int roomKind_ = 0;
  bool firstActivationDone_ = false;
  bool lastPositionStored_ = false;
  CUTalkVideoWnd videoPanel_;
  std::unique_ptr<CUTalkMemberList> memberPanel_;
  bool titleFlag_ = false;
};
