#pragma once
// CUserListView: the member panel inside a chat room's window: a dark strip whose header
// counts the members ("대화상대([ONLINE]/[COUNT])"), the members as name badges, an
// add-users button and a close arrow; in the SITE11 edition a second tab lists the
// members' absence texts. Its owner (the chat view) fills the lists, asks it for its
// height, places it, and opens and closes it.
#include <QImage>

#include "chat/transcript/absent_list.h"
#include "chat/transcript/talk_user_list.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_view.h"

// The chat view (through the user list frame) -> the view: open and close the panel.
inline constexpr UINT UM_MEMBER_PANEL_SHOW = WM_USER + 629;
inline constexpr UINT UM_MEMBER_PANEL_HIDE = WM_USER + 630;

// The view's commands to its owner: hide the panel, invite users.
inline constexpr UINT ID_MEMBER_PANEL_HIDE = 1028;
inline constexpr UINT ID_MEMBER_PANEL_INVITE = 1020;

inline constexpr COLORREF kMemberPanelColour = 0x4B4647;

// The panel's height for the owner's height and the height the owner keeps for
// itself: 0 while closed, else the smaller of half the rest and the rows' own height.
int MemberPanelHeight(bool open, int tab, int ownerHeight, int reservedHeight, int badgeLines, int absenceRows);
// A text cut before its first "#" (kept whole when it begins with one): the absent
// list shows a member's name without the details behind it.
CString CutAtFirstHash(const CString& text);
// "대화상대([ONLINE]/[COUNT])" filled.
CString MemberHeaderText(int online, int count);

class CUserListView : public CUSkinView {
 public:
  static constexpr UINT kMemberListId = 1000;
  static constexpr UINT kCloseButtonId = 1001;
  static constexpr UINT kAddUsersButtonId = 1002;
  static constexpr UINT kShareRoomButtonId = 1004;
  static constexpr UINT kAbsenceListId = 1005;

  CUserListView();
  ~CUserListView() override;

  virtual BOOL Create(CWnd* parent, CWnd* owner);

  void SetHeaderCounts(int count);
  void UpdateMemberCount();
  void UpdateLayout(int reservedHeight);
  void SelectTab(int tab);
  void AddMember(const CString& id, const CString& name);
  void RemoveMember(const CString& id);
  void ClearMembers();
  void AddAbsentUser(const CString& id, const CString& name, const CString& text);
  void ClearAbsences();

  int PanelWidth() const { return panelWidth_; }
  int PanelHeight() const { return panelHeight_; }
  int CurrentTab() const { return tab_; }
  BOOL IsOpen() const { return open_; }
  const CString& MemberHeader() const { return memberHeader_; }
  const CString& AbsenceHeader() const { return absenceHeader_; }
  const CRect& MemberTabRect() const { return memberTab_; }
  const CRect& AbsenceTabRect() const { return absenceTab_; }
  CTalkUserList& MemberList() { return members_; }
  CAbsentList& AbsenceList() { return absences_; }
  CUSkinButton& CloseButton() { return closeButton_; }
  CUSkinButton& AddUsersButton() { return addUsersButton_; }

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // What a left press at the point (client coordinates) does to the tabs (SITE11).
  void PressAt(CPoint point);

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnCloseButton();
  void OnAddUsersButton();
  LRESULT OnPresence(WPARAM change, LPARAM);
  LRESULT OnPanelShow(WPARAM, LPARAM);
  LRESULT OnPanelHide(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void FillHeaders(int count);
  void PlaceCurrentList(int top);
  void TellOwnerToRelayout();
  void DrawTabbedHeader(CDC* dc);
  void DrawPlainHeader(CDC* dc);

  CWnd* owner_ = nullptr;
  CUFont* headerFont_ = nullptr;
  CUSkinButton addUsersButton_;
  CUSkinButton shareRoomButton_;
  CUSkinButton closeButton_;
  BOOL open_ = FALSE;
  CTalkUserList members_;
  CAbsentList absences_;
  CString memberHeader_;
  CString absenceHeader_;
  CRect memberTab_{20, 0, 20, 36};
  CRect absenceTab_{0, 0, 0, 36};
  QImage separator_;
  int tab_ = 1;
  int panelWidth_ = 0;
  int panelHeight_ = 0;
  int reservedHeight_ = 0;
};
