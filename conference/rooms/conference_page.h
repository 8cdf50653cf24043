#pragma once
// CConferencePage: what the conference tab of every generation does alike, under the
// generation's own controls. It owns the tab's presence in the server's conference
// service (entered while shown: CFRCMYINFO, CFRCCONNECT, CFRCNOOP every 25 seconds;
// left when hidden), the records the service sends about rooms and members and what
// they do to the room list, the create-room dialog, the slogan band and the tab's
// registration. Each generation (CSubConferenceView, CSubConferenceView2 and
// CSubConferenceView3) keeps its controls, layout, painting, search and commands, and
// says where it differs through ConferencePageOptions and the hooks below.
// User-interface thread.
#include "conference/rooms/conference_list.h"
#include "mainview/slogan_banner.h"
#include "mainview/tab_page_interfaces.h"

struct CONFERENCE_ROOM_PARAM;

struct ConferencePageOptions {
  // Which member records also bring the room's creator texts into its row.
  enum class CreatorTexts { kAlways, kWhenLeaving, kNever };
  CreatorTexts creatorTexts = CreatorTexts::kAlways;
  // A room the server closes also closes its open chat window.
  bool closesWindowOfClosedRoom = false;
};

class CConferencePage : public CSubConferenceInterface {
 public:
  ~CConferencePage() override;

  // Enters the service unless entered or signed out.
  void StartConference();
  // The page's leave: CFRCDISCONNECT (when entered), the list emptied, the timer off.
  void ResetRoomList() override;
  bool IsConnected() const { return connected_; }

 protected:
  explicit CConferencePage(ConferencePageOptions options);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // The generation's list, controls, layout and search.
  virtual CConferenceList& RoomList() = 0;
  virtual bool CreateControls() = 0;
  virtual void Layout(int cx, int cy) = 0;
  virtual void Search() = 0;
  // The box that takes the native input mode with the focus.
  virtual CWnd& SearchInput() = 0;
  // Showing enters the service, hiding leaves it.
  virtual void OnShown(bool shown);
  // Whether showing the tab enters the service.
  virtual bool EntersWhenShown() const { return true; }
  // The main view telling the page in front it is shown (after the sign-in too).
  virtual void OnMainShown(bool shown);
  // A room of the server's listing as the generation's row, secret and visited "Y"/"N".
  virtual void AddRoomRow(const CONFERENCE_ROOM_PARAM& room, const CString& secret, const CString& visited);
  // Before the page's leave on its destruction.
  virtual void OnDestroying() {}

  void OpenCreateWindow();
  void DrawSlogan(CDC* dc, Gdiplus::Graphics* graphics, const CRect& client);
  int SloganHeight() const { return banner_.ReservedHeight(); }

 private:
  void AddServerRoom(const CONFERENCE_ROOM_PARAM& room);
  void UpdateMembers(UINT message, WPARAM wParam);
  void CloseServerRoom(WPARAM wParam);
  void OnPageReset();
  // The service's records and the keep-alive; false for another message.
  bool OnServiceMessage(UINT message, WPARAM wParam);

  ConferencePageOptions options_;
  CSloganBanner banner_{SLOGAN_TAB_CONFERENCE};
  bool connected_ = false;
  bool listing_ = false;  // entered, its listing not yet ended
};
