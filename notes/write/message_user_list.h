#pragma once
// The recipient-list pop-up beside a second-generation note window: "수신자 목록 (N명)"
// over a list of the recipients' names, as wide as the widest name (cut at "#") plus
// 60 and kept inside the work area. It tells its parent UM_CHILD_CLOSED as it goes;
// the frame deletes itself.
#include "ui/list/skin_list.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

class CUFont;

// The window title: "수신자 목록", with " (N명)" when there are names; "사용자 목록" in SITE11.
CString RecipientListTitle(int count);
// A name as listed: the part before its first "#".
CString RecipientListName(const CString& name);

class CMessageUserListView : public CUSkinView {
 public:
  static constexpr UINT kList = 1000;
  static constexpr UINT kOk = 1001;
  static constexpr int kHeaderHeight = 31;

  virtual BOOL CreateView(const RECT& rect, CWnd* parent, const CStringArray& ids, const CStringArray& names);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  int PopupWidth() const { return popupWidth_; }
  CUList& List() { return list_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnCloseCommand();
  DECLARE_MESSAGE_MAP()

 private:
  void SizeParent();

  CUList list_;
  CUFont* boldFont_ = nullptr;
  CUFont* normalFont_ = nullptr;
  CUSkinButton topCloseButton_;
  CUSkinButton okButton_;
  CStringArray recipientIds_;
  CStringArray recipientNames_;
  int popupWidth_ = 0;
  int popupHeight_ = 700;
};

class CMessageUserListWindow : public CUSkinFrameWnd {
 public:
  virtual BOOL OpenPopup(const RECT& rect, CWnd* parent, const CStringArray& ids, const CStringArray& names);
  CMessageUserListView& View() { return view_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  CMessageUserListView view_;
  CStringArray recipientIds_;
  CStringArray recipientNames_;
  CWnd* parent_ = nullptr;
};
