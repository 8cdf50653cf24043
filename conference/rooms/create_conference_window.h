#pragma once
// The create-conference dialog of the first generation: a small frame (321 x 440,
// centred on its owner) whose view takes a title, a description of at most 200
// characters, a member limit or "무제한", and public or private; "확인" checks the
// title and the limit, sends CFRCCREATE with a new room id and closes at once. The
// server's CFRCOPENROOM then opens the room's window through the conference tab.
// Several dialogs may be open together. User-interface thread.
#include <functional>

#include "ui/skin/skin_button.h"
#include "ui/skin/skin_edit.h"
#include "conference/rooms/room_form_view.h"
#include "ui/skin/skin_frame_wnd.h"

class CUFont;

class CCreateConferenceWindowInterface : public CUSkinFrameWnd {
 public:
  virtual BOOL Open(CWnd* owner) = 0;

 protected:
  // Every generation's frame and its view: kind 34, the caption, the view one pixel
  // inside the frame, the focus passed on to it.
  LRESULT ViewFrameProc(CUSkinView& view, UINT message, WPARAM wParam, LPARAM lParam,
                        const std::function<void()>& createView);
  // The frame of the size, centred on the owner (on the screen's corner without one).
  BOOL OpenCentred(CWnd* owner, int width, int height);
};

// A generation's dialog frame around its view.
template <class View>
class CConferenceDialogFrame : public CCreateConferenceWindowInterface {
 public:
  View& GetView() { return view_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    return ViewFrameProc(view_, message, wParam, lParam, [this] { CreateView(); });
  }
  virtual void CreateView() { view_.Create(CRect(), this, RGB(255, 255, 255)); }

  View view_;
};

class CCreateConferenceView : public CRoomFormView {
 public:
  static constexpr UINT kClose = 1000;
  static constexpr UINT kLimited = 1003;
  static constexpr UINT kUnlimited = 1004;
  static constexpr UINT kPublic = 1005;
  static constexpr UINT kPrivate = 1006;
  static constexpr UINT kOk = 1007;
  static constexpr UINT kCancel = 1008;
  static constexpr int kDescriptionLimit = 200;
  static constexpr int kUnlimitedMembers = 1000;

  BOOL Create(const RECT& rect, CWnd* parent, COLORREF backColour);
  void OnOK();

  CUSkinEdit& TitleBox() { return title_; }
  CUSkinEdit& DescriptionBox() { return description_; }
  CUSkinEdit& LimitBox() { return limit_; }
  const CString& CounterText() const { return counter_; }
  void Choose(UINT command);

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int CreateControls() override;
  void Layout(int cx, int cy) override;
  CWnd& FirstBox() override { return title_; }

 private:
  CUFont* stripFont_ = nullptr;
  CUFont* labelFont_ = nullptr;
  CUFont* smallFont_ = nullptr;
  CUSkinButton close_;
  CUSkinEdit title_;
  CUSkinEdit description_;
  CUSkinEdit limit_;
  CString counter_ = QStringLiteral("0/200");
  CUSkinCheckBox limited_;
  CUSkinCheckBox unlimited_;
  CUSkinCheckBox public_;
  CUSkinCheckBox private_;
  CUSkinButton ok_;
  CUSkinButton cancel_;
};

class CCreateConferenceWindow : public CConferenceDialogFrame<CCreateConferenceView> {
 public:
  static constexpr int kWidth = 321;
  static constexpr int kHeight = 440;
  BOOL Open(CWnd* owner) override;
  CCreateConferenceView& View() { return GetView(); }
};

// The id of a room this user creates: the user's id, "_" and an 18-digit time key.
CString NewConferenceRoomId();

// The frame of size w x h centred on the owner's rectangle (arithmetic halves, so a
// frame larger than its owner starts above and left of it).
CRect CentredOnOwner(const CRect& owner, int width, int height);

// The factory's create-conference creator: the dialog of the kind's generation, and
// for a room id the third generation's edit dialog (raised when one is open).
void InstallCreateConferenceWindowCreator();
