#pragma once
// CUTalkMemberList: the room's participants in a panel outside the chat window frame,
// glued to its left edge (its right one where the site says so; the other one where the
// screen's edge leaves no room). Open it is a strip as
// high as the frame and as wide as its top picture, holding the participant list;
// closed it is only a small tab beside the frame, a header height below its top. It
// slides between the two 5 pixels every 5 ms and follows the frame as it moves. On
// Linux it is a frameless tool window shown without activation, and the pictures'
// colour key becomes the window's shape.
#include <QImage>
#include <QRegion>

#include "chat/transcript/talk_joiner_list.h"
#include "platform/window/wnd.h"

class CTalkWindow;

inline constexpr UINT_PTR kMemberPanelOpenTimer = 1000;
inline constexpr UINT_PTR kMemberPanelCloseTimer = 2000;
inline constexpr UINT kMemberPanelStepMs = 5;
inline constexpr int kMemberPanelStep = 5;
inline constexpr UINT kJoinerListId = 1000;
inline constexpr COLORREF kMemberPanelColourKey = RGB(0xFA, 0x00, 0xFA);

// Where the panel stands beside a frame (screen coordinates), open or closed, for the
// panel's open width and header height and the tab's size.
CRect DockedPanelRect(const CRect& frame, bool open, bool leftDock, int openWidth, int headerHeight,
                      const CSize& tab);
// The part of a picture drawn at the offset that is not the colour key.
QRegion UnkeyedRegion(const QImage& picture, const QPoint& offset);

class CUTalkMemberList : public CWnd {
 public:
  CUTalkMemberList();
  ~CUTalkMemberList() override;

  // Set before CreateList.
  void SetRoom(BOOL conference, const CString& roomId) {
    conference_ = conference;
    roomId_ = roomId;
  }
  void SetSortColumn(int column) { sortColumn_ = column; }

  virtual BOOL CreateList(CWnd* frame);
  void Open();
  void AddJoiner(const CString& id, const CString& name, const CString& second, BOOL sort);
  void SortJoiners();
  void RemoveJoiner(const CString& id);
  void ClearJoiners();

  BOOL IsClosed() const { return closed_; }
  bool DocksLeft() const { return leftDock_; }
  int SlideWidth() const { return slideWidth_; }
  bool IsSliding() const { return slide_ != 0; }
  int OpenWidth() const { return openWidth_; }
  int HeaderHeight() const { return headerHeight_; }
  CSize TabSize() const { return tabSize_; }
  CUTalkJoinerList& Joiners() { return joiners_; }
  const QRegion& Shape() const { return shape_; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  BOOL OnEraseBkgnd(CDC* dc);
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  void OnTimer(UINT_PTR id);
  void OnSetFocus(CWnd* previous);
  LRESULT OnDropFilesMessage(WPARAM, LPARAM);
  LRESULT OnOwnerMoved(WPARAM, LPARAM);
  LRESULT OnSetOpacity(WPARAM percent, LPARAM);
  LRESULT OnPresence(WPARAM change, LPARAM);
  LRESULT OnMobileMark(WPARAM change, LPARAM);
  LRESULT OnNickname(WPARAM change, LPARAM);
  LRESULT OnUserChanged(WPARAM user, LPARAM);
  LRESULT OnUserPublic(WPARAM change, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  CRect FrameRect() const;
  CRect OpenPlace();
  CRect TabPlace();
  void PlaceAtWidth(int width);
  void StartClosing();
  void StepOpen();
  void StepClosed();
  void BecomeTab();
  void PaintPanel(CDC* dc, const CRect& client);
  void UpdateShape();
  bool ListsUser(const CString& id) const;
  void PassToList(UINT message, WPARAM change);

  CWnd* frame_ = nullptr;
  CUTalkJoinerList joiners_;
  QImage top_;
  QImage middle_;
  QImage bottom_;
  QImage tab_;
  int openWidth_ = 0;
  int slide_ = 0;       // 1 opening, -1 closing, 0 still
  int slideWidth_ = 0;  // the strip's width while it slides (and once open)
  int headerHeight_ = 0;
  CSize tabSize_;
  BOOL closed_ = TRUE;
  BOOL firstFocus_ = TRUE;
  BOOL pressed_ = FALSE;
  int sortColumn_ = -1;
  BOOL conference_ = FALSE;
  CString roomId_;
  bool siteDocksLeft_ = true;
  bool leftDock_ = true;  // the side the panel stands on
  QRegion shape_;
};
