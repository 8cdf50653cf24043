#include "alerts/alert_window2.h"

#include <algorithm>

#include "common/site_values.h"
#include "common/user_folders.h"
#include "common/text_resources.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"

namespace {

using M = AlertBox2Metrics;

constexpr UINT VK_RETURN_KEY = 0x0D;
constexpr UINT VK_SPACE_KEY = 0x20;
constexpr UINT VK_LEFT_KEY = 0x25;
constexpr UINT VK_RIGHT_KEY = 0x27;
constexpr int kMessageReserve = 57;  // above the buttons
constexpr int kHeadingGap = 20;
constexpr int kHeadingHeight = 30;
constexpr int kPlainTop = 30;

CUFont* SixteenPixelFont(int weight) {
  return GETSINGLE(CGdiMgr).GetFont(16, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                    qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

CString Caption(const CString& caption, const CString& defaultText) { return caption.isEmpty() ? defaultText : caption; }

CString OkText() { return GETSINGLE(CResourceMgr).GetString(QStringLiteral("ST_OK"), QStringLiteral(u"확인")); }

bool HasLineBreak(const CString& text) { return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')); }

}  // namespace

AlertBox2Text SplitAlertText(const CString& text, int layout) {
  if (layout != 2) return {CString(), text};
  const qsizetype tab = text.indexOf(QLatin1Char('\t'));
  if (tab < 1) return {CString(), text};
  return {text.left(tab), text.mid(tab + 1)};
}

// ---- the view ----

BEGIN_MESSAGE_MAP(CAlertView2, CAlertSpeakingView)
  ON_WM_KILLFOCUS()
  ON_COMMAND(ID_ALERT2_OK, &CAlertView2::OnOk)
  ON_COMMAND(ID_ALERT2_CANCEL, &CAlertView2::OnCancel)
  ON_COMMAND(ID_ALERT2_CLOSE, &CAlertView2::OnCloseButtonClicked)
END_MESSAGE_MAP()

void CAlertView2::Init(CAlertWindow2* box) {
  box_ = box;
  const ALERT_WINDOW_PARAM& param = box->Param();
  text_ = SplitAlertText(param.text, param.flag);
  boldFont_ = CAlertWindow2::BoldFont();
  normalFont_ = CAlertWindow2::NormalFont();
  titleFont_ = CAlertWindow2::BoldFont();
  CRect client;
  box->GetClientRect(&client);
  CreateView(client, box, param.backColour, 0, TRUE);
  CreateButtons(client.Width(), client.Height());
  ShowFocus();
  StartSpeechTimer(param.text);
}

void CAlertView2::CreateButtons(int width, int height) {
  const ALERT_WINDOW_PARAM& param = box_->Param();
  const int top = height - M::kButtonsFromBottom;
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  const auto make = [&](CUSkinButton& button, const CString& caption, int left, UINT id, const char* image) {
    button.Create(caption, style, CRect(left, top, left + M::kButtonWidth, top + M::kButtonHeight), this, id);
    button.SetSkin(GetSkinImagePath(QString::fromLatin1(image)), param.backColour, RGB(255, 255, 255), 16, TRUE);
    button.MoveWindow(left, top, M::kButtonWidth, M::kButtonHeight, FALSE);
  };
  if (box_->IsConfirm()) {
    make(ok_, Caption(param.firstCaption, OkText()), width / 2 - 102, ID_ALERT2_OK, "pop_btn_blue.png");
    make(cancel_, Caption(param.secondCaption, QStringLiteral(u"취소")), width / 2 + 3, ID_ALERT2_CANCEL,
         "pop_btn_gray.png");
  } else {
    make(ok_, OkText(), (width - M::kButtonWidth) / 2, ID_ALERT2_OK, "pop_btn_blue.png");
  }
  const COLORREF closeBack = param.title.isEmpty() ? param.backColour : param.titleColour;
  close_.Create(CString(), style, CRect(0, 0, 1, 1), this, ID_ALERT2_CLOSE);
  close_.SetSkin(GetSkinImagePath(QStringLiteral("pop_btn_close.png")), closeBack, RGB(255, 255, 255), 16, TRUE);
  const int w = close_.GetImageWidth();
  const int h = close_.GetImageHeight();
  close_.MoveWindow(width - M::kCloseFromRight - w, (M::kTitleHeight - h) / 2, w, h, FALSE);
}

void CAlertView2::ShowFocus() {
  ok_.SetDrawState(focused_ == 0 ? PAINT_STATE_HOVER : PAINT_STATE_NORMAL);
  if (cancel_.GetSafeHwnd() != 0) cancel_.SetDrawState(focused_ == 1 ? PAINT_STATE_HOVER : PAINT_STATE_NORMAL);
}

BOOL CAlertView2::PreTranslateMessage(MSG* msg) {
  if (msg != nullptr && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR)) {
    const UINT key = static_cast<UINT>(msg->wParam);
    if (msg->message == WM_CHAR && (key == VK_RETURN_KEY || key == VK_SPACE_KEY)) return TRUE;
    if (msg->message == WM_KEYDOWN && OnViewKeyDown(key)) return TRUE;  // the box may be gone
    if (msg->message == WM_KEYDOWN) return CView::PreTranslateMessage(msg);
  }
  return CAlertSpeakingView::PreTranslateMessage(msg);
}

BOOL CAlertView2::OnViewKeyDown(UINT key) {
  if (key == VK_RETURN_KEY || key == VK_SPACE_KEY) {
    if (focused_ == 1) {
      box_->RunCancel();
    } else {
      box_->RunOk();
    }
    return TRUE;
  }
  if ((key == VK_LEFT_KEY || key == VK_RIGHT_KEY) && box_->IsConfirm()) {
    focused_ = 1 - focused_;
    ShowFocus();
    return TRUE;
  }
  return FALSE;
}

void CAlertView2::OnOk() { box_->RunOk(); }
void CAlertView2::OnCancel() { box_->RunCancel(); }
void CAlertView2::OnCloseButtonClicked() { box_->RunCancel(); }

bool CAlertView2::OwnsWindow(CWnd* window) const {
  return window == this || window == &ok_ || window == &cancel_ || window == &close_;
}

// The keyboard stays with the view and its buttons; a window outside the box (the
// user went elsewhere) keeps the focus it got.
void CAlertView2::OnKillFocus(CWnd* next) {
  CAlertSpeakingView::OnKillFocus(next);
  if (next == nullptr || box_ == nullptr || OwnsWindow(next)) return;
  if (next->GetTopLevelParent() == box_) SetFocus();
}

// ---- painting ----

int CAlertView2::ContentTop() const { return box_->Param().title.isEmpty() ? 0 : M::kTitleHeight; }

void CAlertView2::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  if (dc == nullptr || box_ == nullptr) return;
  CRect client;
  GetClientRect(&client);
  dc->SetBkMode(TRANSPARENT);
  if (!box_->Param().title.isEmpty()) {
    const DrawnText title = TitleText(client);
    dc->FillSolidRect(&title.rect, box_->Param().titleColour);
    dc->SetTextColor(RGB(255, 255, 255));
    PaintCentred(dc, title);
  }
  dc->SetTextColor(RGB(0, 0, 0));
  if (!text_.heading.isEmpty()) {
    const DrawnText heading = HeadingText(client);
    dc->FillSolidRect(&heading.rect, M::kHeadingColour);
    PaintCentred(dc, heading);
  }
  for (const DrawnText& line : MessageLines(client)) PaintCentred(dc, line);
}

std::vector<DrawnText> CAlertView2::DrawnTexts() const {
  std::vector<DrawnText> texts;
  if (box_ == nullptr) return texts;
  CRect client;
  GetClientRect(&client);
  if (!box_->Param().title.isEmpty()) texts.push_back(TitleText(client));
  if (!text_.heading.isEmpty()) texts.push_back(HeadingText(client));
  for (const DrawnText& line : MessageLines(client)) texts.push_back(line);
  return texts;
}

DrawnText CAlertView2::TitleText(const CRect& client) const {
  return {box_->Param().title, CRect(0, 0, client.Width(), M::kTitleHeight), titleFont_};
}

DrawnText CAlertView2::HeadingText(const CRect& client) const {
  const int top = ContentTop() + kHeadingGap;
  return {text_.heading, CRect(kHeadingGap, top, client.Width() - kHeadingGap, top + kHeadingHeight), boldFont_};
}

// One line in bold, centred in the space under the heading; or the first of several
// lines in bold and the rest plain, as a block centred under a heading or from a
// fixed top without one.
std::vector<DrawnText> CAlertView2::MessageLines(const CRect& client) const {
  const bool heading = !text_.heading.isEmpty();
  const int top = heading ? ContentTop() + kHeadingGap + kHeadingHeight : ContentTop();
  const int bottom = client.Height() - kMessageReserve;
  if (!HasLineBreak(text_.message)) return {{text_.message, CRect(0, top, client.Width(), bottom), boldFont_}};
  const CStringArray lines = CAlertWindowInterface::TextLines(text_.message);
  const int boldHeight = CAlertWindowInterface::LineHeight(boldFont_);
  const int normalHeight = CAlertWindowInterface::LineHeight(normalFont_);
  const int blockHeight = boldHeight + normalHeight * static_cast<int>(std::max<qsizetype>(lines.size() - 1, 0));
  int y = heading ? top + (bottom - top - blockHeight) / 2 : ContentTop() + kPlainTop;
  std::vector<DrawnText> texts;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const bool first = i == 0;
    const int height = first ? boldHeight : normalHeight;
    texts.push_back({lines[i], CRect(0, y, client.Width(), y + height), first ? boldFont_ : normalFont_});
    y += height;
  }
  return texts;
}

void CAlertView2::PaintCentred(CDC* dc, const DrawnText& text) {
  dc->SelectObject(text.font);
  CRect box = text.rect;
  dc->DrawText(text.text, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// ---- the frame ----

CUFont* CAlertWindow2::BoldFont() { return SixteenPixelFont(FW_BOLD); }
CUFont* CAlertWindow2::NormalFont() { return SixteenPixelFont(FW_NORMAL); }

CSize CAlertWindow2::BoxSize(const ALERT_WINDOW_PARAM& param) {
  int width = 0;
  int height = 0;
  if (param.flag == 1) {
    const CStringArray lines = TextLines(param.text);
    height = MeasureText(param.text, BoldFont()).cy;
    if (!lines.isEmpty()) {
      const int second = lines.size() > 1 ? TextWidth(lines[1], NormalFont()) : 0;
      width = std::max(TextWidth(lines[0], BoldFont()), second) + 40;
      if (height >= 24) height += 7;
    }
  } else if (param.flag == 2) {
    const AlertBox2Text text = SplitAlertText(param.text, 2);
    const CSize message = MeasureText(text.message, BoldFont());
    height = message.cy + 50;
    width = std::max(TextWidth(text.heading, BoldFont()), static_cast<int>(message.cx)) + 100;
  }
  height += param.title.isEmpty() ? 100 : 131;
  return CSize(std::max(width, M::kMinWidth), std::max(height, M::kMinHeight));
}

BOOL CAlertWindow2::ShowAlert(const ALERT_WINDOW_PARAM& param) { return CreateBox(param, BoxSize(param)); }

LRESULT CAlertWindow2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT handled = 0;
  if (HandleFrameMessage(message, wParam, lParam, handled)) return handled;
  switch (message) {
    case WM_CREATE: {
      if (CAlertWindowInterface::WindowProc(message, wParam, lParam) == -1) return -1;
      TakeBoxIdentity();
      view_.Init(this);
      view_.ShowWindow(SW_SHOW);
      view_.SetFocus();
      return 0;
    }
    case WM_CLOSE:
      RunCancel();
      return 0;
    case WM_DESTROY:
      NotifyParentOfClose();
      return CAlertWindowInterface::WindowProc(message, wParam, lParam);
    default:
      return CAlertWindowInterface::WindowProc(message, wParam, lParam);
  }
}

void CAlertWindow2::RunOk() {
  if (BeginAction()) AnswerAndClose(1, false);
}

void CAlertWindow2::RunCancel() {
  if (BeginAction()) AnswerAndClose(0, false);
}
