#pragma once
// The note-kind pop-up ("쪽지 유형"): before a note to a large audience goes out the
// user says whether it is an ordinary message, an ordinary notice or product
// information. It starts on product information; OK posts UM_NOTE_KIND_CHOSEN (0, 1
// or 2) to the owner and closes; cancel and the close button close and report
// nothing. The frame deletes itself when it closes.
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_view.h"

class CUFont;

class CMessageTypeSelectView : public CUSkinView {
 public:
  static constexpr UINT kOk = 1001;
  static constexpr UINT kCancel = 1002;
  static constexpr UINT kOrdinary = 1003;
  static constexpr UINT kNotice = 1004;
  static constexpr UINT kProduct = 1005;
  static constexpr UINT kClose = 1006;
  static constexpr int kTitleHeight = 31;

  virtual BOOL CreateView(CWnd* parent, CWnd* owner);
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

  int Kind() const { return kind_; }
  CUSkinCheckBox& Choice(int kind) { return choices_[kind]; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnCommandId(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  void Choose(int kind);

  CUSkinButton okButton_;
  CUSkinButton cancelButton_;
  CUSkinButton closeButton_;
  CUSkinCheckBox choices_[3];  // ordinary, notice, product information
  int kind_ = -1;
  HWND owner_ = 0;
  CUFont* boldFont_ = nullptr;
  CUFont* normalFont_ = nullptr;
};

class CMessageTypeSelectWindow : public CUSkinFrameWnd {
 public:
  static constexpr int kWindowKind = 51;

  // The note view asks for 300 x 170 centred on its frame.
  virtual BOOL OpenPopup(const RECT& rect, CWnd* parent, CWnd* owner);
  CMessageTypeSelectView& View() { return view_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  CMessageTypeSelectView view_;
  CWnd* owner_ = nullptr;
};
