#pragma once
// CSubVideoView: the video-conference tab ("화상회의"). It owns the connection to the
// video server (CMCUSynchronizer) and is its receiver: the server's room rows go into
// the local store on the synchroniser's thread (CVideoRoomReplies), and the changes
// the list must show are posted here as one reload of page 1 per received block of
// lines (a reload asked while one is still queued adds none). Pages of 30 stored rooms follow as the list's last row
// is drawn after a full page; the search box filters them on Enter or its icon.
//
// It is the window the rest of the client reports video rooms to: a stored invitation
// (UM_VIDEO_ROOM_CHANGED: "RoomInfo" for the room), a room entered (UM_VIDEO_ROOM_JOIN:
// "RoomJoin") and the video program's invitation request (UM_VIDEO_INVITE_REQUEST),
// which opens the user picker or, when the program named users, invites them at once.
// The invitation is a note through the messenger server.
#include <atomic>

#include "conference/video/mcu_synchronizer.h"
#include "conference/video/video_list.h"
#include "conference/video/video_room_replies.h"
#include "mainview/slogan_banner.h"
#include "ui/skin/navi_tab.h"
#include "ui/skin/popup_button.h"
#include "ui/skin/search_box.h"

class CSubVideoView : public CNaviTabView, public CMCUSynchronizerReceiver {
 public:
  static constexpr UINT kListId = 1000;
  static constexpr UINT kSearchBoxId = 1001;
  static constexpr UINT kCreateCommand = 1000;
  static constexpr int kPageRows = 30;
  static constexpr int kHeaderHeight = 42;

  CSubVideoView();
  ~CSubVideoView() override;

  void StartMcuSync();
  void StopMcuSync();
  void OnMcuMessage(const CString& word, const CStringArray& fields) override;
  void OnMcuLinesDelivered() override;
  void LoadRoomPage();

  CVideoList& List() { return list_; }
  CUSearchTextInput& SearchBox() { return searchBox_; }
  CPopupButton& CreateButton() { return createButton_; }
  CMCUSynchronizer& Synchronizer() { return synchronizer_; }
  int Page() const { return page_; }
  bool HasMoreRows() const { return moreRows_; }
  const CStringArray& InvitationRoom() const { return invitationRoom_; }

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool CreateControls();
  void Layout(int cx, int cy);
  void PlaceCreateButton();
  void ShowCreateButton(bool show);
  void OnCreateRoom();
  void OnInviteRequest(const CStringArray& room);
  void SendInvitation(const CString& ids, const CString& names);
  void ReloadFirstPage();
  void QueueReload();
  void OnPageReset();
  void OnSearch();
  void Send(const CString& line) { synchronizer_.SendLine(line); }

  CPopupButton createButton_;
  CVideoList list_;
  CUSearchTextInput searchBox_;
  CSloganBanner banner_{SLOGAN_TAB_OTHER};
  int page_ = 1;
  CString searchText_;
  bool moreRows_ = false;
  CStringArray invitationRoom_;
  std::atomic<bool> reloadWanted_{false};  // by a line of the block being delivered
  std::atomic<bool> reloadQueued_{false};
  CVideoRoomReplies replies_;
  // Last: it stops (and its thread, which calls the members above, ends) first.
  CMCUSynchronizer synchronizer_;
};

// The video page, created hidden under parent.
CNaviTabView* CreateVideoTabPage(CWnd* parent);
