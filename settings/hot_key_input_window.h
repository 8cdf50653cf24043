#pragma once
// The hot-key capture window ("단축키 입력", kind 4, 300 x 150, owned by the hot-key
// settings window): it shows the edited action's key and takes the next key pressed
// (ESC stands for no key). Apply replaces the shown key, Add adds the key; a key that
// another action of the same section has is taken from it only after the user
// confirms. The results go to the settings window as UM_HOTKEY_* sends. The capture
// view keeps the input method off for itself, so letters arrive as letters while a
// Hangul input method is on.
#include "settings/hot_key_capture.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

inline constexpr UINT ID_HOTKEY_INPUT_APPLY = 1001;
inline constexpr UINT ID_HOTKEY_INPUT_CANCEL = 1002;
inline constexpr UINT ID_HOTKEY_INPUT_ADD = 1003;

struct HotKeyTarget {
  CString shownKey;
  CString section;
  CString action;
  CStringArray actions;   // the actions of the section's rows, in row order
  CStringArray keyLists;  // their key lists
};

class CHotKeyInputView : public CUSkinView {
 public:
  void Init(CWnd* parent, HWND settingsWindow, const HotKeyTarget& target);
  void Retarget(const HotKeyTarget& target);
  const CString& CapturedText() const { return capturedText_; }
  const CString& CapturedCode() const { return capturedCode_; }
  void OnApply();
  void OnAdd();

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnViewKeyDown(UINT key) override;
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnCancel();
  LRESULT OnConfirmAnswer(WPARAM wParam, LPARAM lParam);

 private:
  bool StoppedByConflict(const CString& mode);
  void SendToSettings(UINT message, const CString& first, const CString& second);
  void CloseFrame();

  HWND settingsWindow_ = 0;
  HotKeyTarget target_;
  CString capturedText_;
  CString capturedCode_;
  CUSkinButton applyButton_, cancelButton_, addButton_;
  CUFont* bodyFont_ = nullptr;
};

class CHotKeyInputWindow : public CUSkinFrameWnd {
 public:
  BOOL Open(CWnd* settingsWindow, const HotKeyTarget& target);
  void Retarget(const HotKeyTarget& target) { view_.Retarget(target); }
  CHotKeyInputView& View() { return view_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  HWND settingsWindow_ = 0;
  HotKeyTarget target_;
  CHotKeyInputView view_;
};
