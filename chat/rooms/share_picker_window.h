#pragma once
// The share-target picker's frames, one per generation, and the window factory's
// creator for them. Each frame owns its view and deletes itself when its window is
// destroyed. Escape closes the picker when USE_ESCAPE allows it; Enter searches on
// every tab.
#include "chat/rooms/share_picker_view.h"
#include "ui/skin/skin_frame_wnd.h"

class CSelectTalkUserWindowInterface : public CUSkinFrameWnd {
 public:
  virtual BOOL OpenPicker(const RECT& rect, const CString& item, const CString& sourceKey, CWnd* owner,
                          const CString& title, int mode) = 0;
  virtual CSelectTalkUserView& PickerView() = 0;
};

template <typename View>
class CSelectTalkUserFrame : public CSelectTalkUserWindowInterface {
 public:
  BOOL OpenPicker(const RECT& rect, const CString& item, const CString& sourceKey, CWnd* owner, const CString& title,
                  int mode) override;
  CSelectTalkUserView& PickerView() override { return view_; }
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  CWnd* owner_ = nullptr;
  CString title_;
  CString item_;
  CString sourceKey_;
  int mode_ = 0;
  View view_;
};

// 600 x 500 first generation; 400 x 547 second generation.
using CSelectTalkUserWindow = CSelectTalkUserFrame<CSelectTalkUserView>;
using CSelectTalkUserWindow2 = CSelectTalkUserFrame<CSelectTalkUserView2>;

// The factory's creator of WindowKind::ChatPartnerPicker: args a CStringArray
// {item, source key, title, mode}.
void InstallSharePickerCreator();
