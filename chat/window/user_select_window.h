#pragma once
// The member pop-up of a group chat ("사용자 선택"): the room's members but the user,
// one of whom is picked as the partner of a one-to-one request (remote control).
// The chat view makes it once and keeps it. "확인" hands the chat window an owned
// copy of the chosen id over UM_TALK_HEAP_TEXT (empty when no row is chosen) and
// hides; "취소" and the title's close button hide. Showing the same members again
// keeps the choice; other members refill the list with no row chosen. The chat view
// hears UM_FRAME_CLOSED when the pop-up's window goes.
#include "ui/list/skin_list.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

class CUFont;

// The member list: its choice is forgotten when the members change.
class CUserSelectList : public CUList {
 public:
  void ForgetChoice();
};

class CUserSelectView : public CUSkinView {
 public:
  static constexpr UINT kList = 1000;
  static constexpr UINT kClose = 1001;  // the title's close button and "취소"
  static constexpr UINT kOk = 1002;
  static constexpr int kTitleBand = 31;

  BOOL CreateView(CWnd* frame);
  // True when the list holds exactly these ids in this order.
  bool HasSameUsers(const CStringArray& ids) const;
  // The rows: id, the name with every "#" as a blank, "Y".
  void SetUsers(const CStringArray& ids, const CStringArray& names);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  CUserSelectList& List() { return list_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  void OnCommandId(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  CString ChosenId() const;

  CUserSelectList list_;
  CUSkinButton close_;
  CUSkinButton ok_;
  CUSkinButton cancel_;
  CUFont* boldFont_ = nullptr;
  CUFont* normalFont_ = nullptr;
};

class CUserSelectWindow : public CUSkinFrameWnd {
 public:
  ~CUserSelectWindow() override;
  // The owner (the chat view) hears the pop-up go; its parent, the chat window,
  // takes the choice.
  BOOL Create(CWnd* owner, const RECT& rect);
  // Lists the members (refilled only when they changed) and shows the pop-up.
  void ShowUsers(const CStringArray& ids, const CStringArray& names);
  CUserSelectView& View() { return view_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnClose();
  void OnDestroy();
  // The chat view owns the pop-up: its window going away must not delete it.
  void PostNcDestroy() override {}
  DECLARE_MESSAGE_MAP()

 private:
  CUserSelectView view_;
  HWND owner_ = 0;
};
