#pragma once
// The name of a new group room before its first line: the bar at the top of the chat
// view (CRoomNameSettingView) shows the name the room will get and a link that opens
// the name dialog (CRoomNameDialog, 300 x 125, one edit of at most 16 characters).
// The bar posts the chosen name (UM_TALK_ROOM_NAME_CHOSEN, an owned text) and then its
// own closing (UM_TALK_ROOM_NAME_BAR_CLOSED) to its parent, which stores the name.
#include <functional>

#include "platform/window/view.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_dialog.h"
#include "ui/skin/skin_edit.h"

class CUFont;

inline constexpr UINT ID_ROOM_NAME_BAR_CLOSE = 1001;
inline constexpr UINT ID_ROOM_NAME_EDIT = 1001;
inline constexpr int kRoomNameLimit = 16;

class CRoomNameSettingView : public CView {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, const CString& roomName);
  void SetRoomName(const CString& name);
  const CString& GetRoomName() const { return roomName_; }
  const CRect& LinkRect() const { return linkRect_; }
  CUSkinButton& CloseButton() { return closeButton_; }

  // Asks for the new name (the dialog by default); true with the name after OK.
  std::function<bool(const CString& initialName, CString& name)> askName;

 protected:
  void OnDraw(CDC* dc) override;
  void PostNcDestroy() override { delete this; }
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnCloseButton();
  void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  void PostClosed();

  CUSkinButton closeButton_;
  CString roomName_;
  CUFont* font_ = nullptr;
  CRect linkRect_;
  BOOL pressed_ = FALSE;
};

class CRoomNameDialog : public CUSkinDialog {
 public:
  CRoomNameDialog(CWnd* parent, const CString& title, const CString& initialName);

  BOOL OnInitDialog() override;
  void OnOK() override;
  void SetInitialFocus() override;
  CUSkinEdit& NameEdit() { return edit_; }
  // The initial name, and after OK the edit's text as it stood.
  const CString& GetName() const { return name_; }

 protected:
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  CUSkinEdit edit_;
  CString name_;
};

// The name dialog as the bar runs it by default.
bool AskRoomNameWithDialog(CWnd* parent, const CString& initialName, CString& name);
