#pragma once
// CUTalkJoinerList: a chat room's participants in the docked member panel, one row each
// (id, "name position", tooltip) with a round 40 x 40 photo and a presence icon over its
// corner, or in the compact style of some sites a status icon alone; a double-click asks
// the chat window for the participant's details. The panel adds, renames and removes
// rows; the list's own lock serialises those against photo arrivals and is always taken
// before the rows' lock.
#include <QImage>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "ui/list/list_ctrl.h"

struct User;
class CMenu;

// The participant rows' styles of the site, and Client.ini's HIDE_USER_PHOTO.
struct JoinerListStyle {
  bool hidePhotoSetting = false;  // HIDE_USER_PHOTO "Y"
  bool switchA = false;
  bool switchB = false;
  bool switchC = false;
  bool twoLine = false;
  bool secondStatus = false;      // status options bit 4
  // Rows without photos.
  bool Compact() const { return (hidePhotoSetting && switchA) || switchB || switchC; }
  bool ShowsPhotos() const { return !hidePhotoSetting && !switchB && !switchC; }
  int RowHeight() const;
};
JoinerListStyle CurrentJoinerListStyle();

// "name position" from the first two "#" pieces of a detail text; empty with fewer.
CString JoinerDisplayFromDetail(const CString& detail);
// The code whose icon a participant shows: the presence, or under the second-status
// rule the second status when its number is above 0, else the presence when above 0,
// else "0".
CString JoinerIconCode(const User& user, bool secondStatus);
// The icon file of a code ("0" to "5"), photo or compact style; empty for other codes.
CString JoinerStatusIconName(const CString& code, bool compact);
// The scroll bar's width for rows in a client height.
int JoinerScrollBarWidth(int clientHeight, int rowCount, bool wide);

class CUTalkJoinerList : public CUListCtrl {
 public:
  CUTalkJoinerList();
  ~CUTalkJoinerList() override;

  virtual BOOL CreateList(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour, const CString& scrollBarImage,
                          BOOL flag);
  void OnInitialUpdate() override;

  void SetRoom(BOOL conference, const CString& roomId) {
    conference_ = conference;
    roomId_ = roomId;
  }
  BOOL IsConferenceRoom() const { return conference_; }
  // Asks the participant for a video chat: a toast here and the request relayed.
  void RequestVideoChat(const CString& id);
  // Whether the room's video panel runs (a second video request is refused then).
  const CString& RoomId() const { return roomId_; }

  void AddJoiner(const CString& id, const CString& name, const CString& ignored = CString());
  void UpdateJoinerName(const User& user);
  void RemoveJoiner(const CString& id);
  void ClearJoiners();
  // Sends the row's id to the chat window two levels up for its detail window.
  void RequestRowUserDetail(int row);
  const QImage* GetStatusIcon(const CString& code) const;
  // The photo kept for the id (the default picture until the user's own arrives), or null.
  const QImage* CachedPhoto(const CString& id) const;
  const QImage& DefaultPhoto() const { return defaultPhoto_; }
  // Takes a stored photo for every row of the id: upright, 40 x 40, round.
  void TakePhoto(const CString& id, const CString& path);
  BOOL ShowsPhotos() const { return photos_; }
  const JoinerListStyle& Style() const { return style_; }

  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
              BOOL selected, BOOL hover, BOOL noBackgroundPicture) override;
  void OnTooltipRow(int row) override;
  int GetRowHeight(CDC* dc, int row) override;
  int GetScrollBarWidth() const override;

  // The joiner menu's commands, on the row the menu opened on.
  struct JoinerCommandTarget {
    int row;
    CString id, name;
  };
  using JoinerCommand = void (CUTalkJoinerList::*)(const JoinerCommandTarget&);
  struct JoinerCommandEntry {
    UINT id;
    JoinerCommand run;
  };
  static const std::vector<JoinerCommandEntry>& JoinerCommandTable();
  // Runs a chosen command on the joiner of the row.
  void RunJoinerCommand(UINT id, int row);

 protected:
  void OnDestroy();
  LRESULT OnPhotoReady(WPARAM id, LPARAM path);
  LRESULT OnPresence(WPARAM, LPARAM);
  LRESULT OnRowDoubleClick(WPARAM row, LPARAM);
  // The participant's right-click menu (talk_joiner_menu.cpp): wParam the row.
  LRESULT OnContextMenu(WPARAM row, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void LoadIcons(bool compact);
  void PrepareParticipantMenu(CMenu* menu, int row, const User& participant);
  void JoinerMenuChat(const JoinerCommandTarget& who);
  void JoinerMenuNote(const JoinerCommandTarget& who);
  void JoinerMenuDetail(const JoinerCommandTarget& who);
  void JoinerMenuSms(const JoinerCommandTarget& who);
  void JoinerMenuMail(const JoinerCommandTarget& who);
  void JoinerMenuOfficeCall(const JoinerCommandTarget& who);
  void JoinerMenuMobileCall(const JoinerCommandTarget& who);
  void JoinerMenuOfficeTransfer(const JoinerCommandTarget& who);
  void JoinerMenuMobileTransfer(const JoinerCommandTarget& who);
  void JoinerMenuRemoteControl(const JoinerCommandTarget& who);
  void JoinerMenuRemoteSupport(const JoinerCommandTarget& who);
  void JoinerMenuVideo(const JoinerCommandTarget& who);
  void CallJoiner(const CString& id, bool mobile);
  void AskJoinerRemote(const CString& id, bool offer);
  HWND WindowTwoUp() const;
  void QueuePhotoOnce(const CString& id);
  void DrawName(CDC* dc, const CString& display, int left, int top, int right, int bottom);
  void DrawSecondLine(CDC* dc, const User& user, int left, int top, int right, int bottom);

  mutable std::recursive_mutex joinerLock_;
  std::map<CString, std::shared_ptr<QImage>> photoCache_;
  QImage defaultPhoto_;
  std::shared_ptr<QImage> defaultShared_;
  std::map<CString, QImage> photoIcons_;
  std::map<CString, QImage> compactIcons_;
  CUFont* boldFont_ = nullptr;
  BOOL photos_ = TRUE;
  JoinerListStyle style_;
  BOOL conference_ = FALSE;
  CString roomId_;
};
