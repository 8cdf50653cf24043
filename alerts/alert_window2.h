#pragma once
// The second generation's alert and confirm box: an optional title band in the
// caller's colour, a heading band (layout 2: the text before the first tab), the
// message in two 16-pixel fonts (the first line bold), real skinned buttons 100 x 30
// (OK "pop_btn_blue.png", Cancel "pop_btn_gray.png") and a close button
// ("pop_btn_close.png") at the top right. The focused button is drawn hovered; Enter
// or Space runs it, Left and Right switch it in a confirm box; Esc and Tab are the
// frame's own. Every answer is sent; Cancel and the close answer 0 whatever the
// caller asked for the close. The owner is not put into the modal state.
#include "alerts/alert_window_interface.h"
#include "ui/skin/drawn_texts.h"
#include "ui/skin/skin_button.h"

class CAlertWindow2;

inline constexpr UINT ID_ALERT2_OK = 1000;
inline constexpr UINT ID_ALERT2_CANCEL = 1001;
inline constexpr UINT ID_ALERT2_CLOSE = 1002;

// The second generation's measures, shared by the size and the painting.
struct AlertBox2Metrics {
  static constexpr int kTitleHeight = 31;
  static constexpr int kMinWidth = 300;
  static constexpr int kMinHeight = 131;
  static constexpr int kButtonWidth = 100;
  static constexpr int kButtonHeight = 30;
  static constexpr int kButtonsFromBottom = 50;
  static constexpr int kCloseFromRight = 7;
  static constexpr COLORREF kHeadingColour = RGB(226, 235, 242);
};

// What the box shows of the caller's text by layout.
struct AlertBox2Text {
  CString heading;  // layout 2: the text before the first tab
  CString message;  // the rest
};
AlertBox2Text SplitAlertText(const CString& text, int layout);

class CAlertView2 : public CAlertSpeakingView, public IDrawnTexts {
 public:
  void Init(CAlertWindow2* box);

  int FocusedButton() const { return focused_; }
  CUSkinButton& OkButton() { return ok_; }
  CUSkinButton& CancelButton() { return cancel_; }
  CUSkinButton& CloseButton2() { return close_; }

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnViewKeyDown(UINT key) override;
  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;
  // The title, the heading and the message's lines where they are drawn.
  std::vector<DrawnText> DrawnTexts() const override;

 protected:
  void OnKillFocus(CWnd* next);
  void OnOk();
  void OnCancel();
  void OnCloseButtonClicked();
  DECLARE_MESSAGE_MAP()

 private:
  void CreateButtons(int width, int height);
  void ShowFocus();
  int ContentTop() const;
  DrawnText TitleText(const CRect& client) const;
  DrawnText HeadingText(const CRect& client) const;
  std::vector<DrawnText> MessageLines(const CRect& client) const;
  static void PaintCentred(CDC* dc, const DrawnText& text);
  bool OwnsWindow(CWnd* window) const;

  CAlertWindow2* box_ = nullptr;
  AlertBox2Text text_;
  CUFont* boldFont_ = nullptr;
  CUFont* normalFont_ = nullptr;
  CUFont* titleFont_ = nullptr;
  CUSkinButton ok_, cancel_, close_;
  int focused_ = 0;  // 0 OK, 1 Cancel
};

class CAlertWindow2 : public CAlertWindowInterface {
 public:
  BOOL ShowAlert(const ALERT_WINDOW_PARAM& param) override;

  CAlertView2& View() { return view_; }

  // The box's size for the caller's values.
  static CSize BoxSize(const ALERT_WINDOW_PARAM& param);
  // The three fonts: bold (text and first line), normal (other lines), bold title.
  static CUFont* BoldFont();
  static CUFont* NormalFont();

  void RunOk() override;
  void RunCancel() override;  // also the close
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CWnd& ContentView() override { return view_; }

 private:
  CAlertView2 view_;
};
