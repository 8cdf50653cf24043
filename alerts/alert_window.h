#pragma once
// The first generation's alert and confirm box: the text measured in the "ALERT"
// draw style's font plus the style's margins, a button bar at the bottom (one OK, or
// OK and Cancel halves), an optional close button, all painted by the view. The box
// puts its owner into the modal state while it is open (the owner leaves it before
// any answer), speaks its text a second after opening and keeps the keyboard inside
// itself: Enter or Space runs the focused caption, Tab moves to the next one, Esc
// closes with Client.ini [CLIENT] USE_ESCAPE "Y". WM_COMMAND IDOK and IDCANCEL at the
// frame and WM_CLOSE run the same actions as the buttons.
#include <optional>
#include <vector>

#include "alerts/alert_window_interface.h"
#include "ui/skin/draw_styles.h"
#include "ui/skin/drawn_texts.h"

class CAlertWindow;

// The captions a box may focus, in focus order.
enum class AlertCaption { Ok, Cancel, Close };

class CAlertView : public CAlertSpeakingView, public IDrawnTexts {
 public:
  void Init(CAlertWindow* box, const drawStyleAlert& style);

  // Keys before normal dispatch; TRUE when the box used the key.
  BOOL HandleKey(const MSG& msg);

  int FocusIndex() const { return focusIndex_; }
  AlertCaption FocusedCaption() const { return focusOrder_[focusIndex_]; }
  const CStringArray& Captions() const { return captions_; }
  CRect OkRect() const { return okRect_; }
  CRect CancelRect() const { return cancelRect_; }
  CRect CloseRect() const { return closeRect_; }
  bool HasCloseButton() const { return !closeRect_.IsRectEmpty(); }
  int CloseState() const { return closeState_; }

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  // The text's lines above the button bar and the captions on it, where they are drawn.
  std::vector<DrawnText> DrawnTexts() const override;

 protected:
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnKillFocus(CWnd* next);
  DECLARE_MESSAGE_MAP()

 private:
  void LayOutButtons(int width, int height);
  void PlaceCloseButton(int width, int height);
  std::optional<AlertCaption> CaptionAt(CPoint point) const;
  void RunCaption(AlertCaption caption);
  void FocusNextCaption();
  void PaintButtonBar(CDC* dc, Gdiplus::Graphics* graphics, const CRect& bar);
  void PaintSeparators(CDC* dc, const CRect& bar);
  void PaintCloseButton(Gdiplus::Graphics* graphics);
  CRect ButtonBar() const;
  std::vector<DrawnText> TextLines() const;
  void PaintText(CDC* dc, Gdiplus::Graphics* graphics);
  void PaintCaptions(CDC* dc, Gdiplus::Graphics* graphics);
  void PaintLine(CDC* dc, Gdiplus::Graphics* graphics, const CString& text, CUFont* font, COLORREF colour,
                 const CRect& rect, UINT gdiFormat);

  CAlertWindow* box_ = nullptr;
  const drawStyleAlert* style_ = nullptr;
  CUFont* textFont_ = nullptr;
  CUFont* captionFont_ = nullptr;
  COLORREF captionColour_ = RGB(255, 255, 255);
  std::unique_ptr<Gdiplus::Image> barImage_;
  std::unique_ptr<Gdiplus::Image> closeImage_;
  std::unique_ptr<Gdiplus::Image> closeHoverImage_;
  CStringArray captions_;
  std::vector<AlertCaption> focusOrder_;
  int focusIndex_ = 0;
  CRect okRect_, cancelRect_, closeRect_;
  int closeState_ = 0;  // 0 normal, 1 hover, 3 pressed
  std::optional<AlertCaption> pressed_;
  bool gdiText_ = false;
};

class CAlertWindow : public CAlertWindowInterface {
 public:
  BOOL ShowAlert(const ALERT_WINDOW_PARAM& param) override;

  CAlertView& View() { return view_; }
  const drawStyleAlert& Style() const { return *style_; }

  // The actions; each posts the leave of the modal state to the owner first. The
  // object is gone when they return.
  void RunOk() override;
  void RunCancel() override;
  void RunClose();

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CWnd& ContentView() override { return view_; }

 private:
  void LeaveOwnerModalState();
  bool PostsAnswer() const;

  const drawStyleAlert* style_ = nullptr;
  CAlertView view_;
  bool ownerInModalState_ = false;
};
