#include "alerts/alert_window.h"

#include <algorithm>
#include <memory>

#include "common/screen_reader.h"
#include "common/settings_reader.h"
#include "common/text_resources.h"
#include "platform/window/cursor.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"
#include "ui/skin/skin_rules.h"
#include "ui/skin/style_mgr.h"

// How the view reads the "ALERT" style: extraWidth and extraHeight are the margins
// around the text; titleMetrics the button bar's height and the separator switch,
// borderColour the separator's colour; backMode shows the close button; backImage is
// the bar's picture, else backSwitches[0] fills it with the gradient of backColours
// (backSwitches[1] its mode), else backColours[0]; closeImage is a four-state strip
// placed by closeMetrics (alignment flags, x and y offsets), firstButtonImage its
// hover picture when given; firstButtonColour is the box's background; the text is
// drawn in textFont, the captions in buttonFont (subTextFont when firstButtonSwitch
// is 0).

namespace {

constexpr UINT VK_RETURN_KEY = 0x0D;
constexpr UINT VK_SPACE_KEY = 0x20;
constexpr UINT VK_ESCAPE_KEY = 0x1B;
constexpr UINT VK_TAB_KEY = 0x09;

constexpr int kCloseNormal = 0;
constexpr int kCloseHover = 1;
constexpr int kClosePressed = 3;

const drawStyleAlert& AlertStyle() {
  static const drawStyleAlert builtIn;
  CStyleMgr& styles = GETSINGLE(CStyleMgr);
  if (!styles.HasDrawStyleName(QStringLiteral("ALERT"))) return builtIn;
  const auto* loaded = styles.GetDrawStyleAs<drawStyleAlert>(QStringLiteral("ALERT"));
  return loaded != nullptr ? *loaded : builtIn;
}

CUFont* StyleFontOf(const STYLE_FONT& font) { return GETSINGLE(CGdiMgr).GetDefaultFont(font.ToFontData()); }

CString CaptionOrDefault(const CString& caption, const char* key, const char16_t* defaultText) {
  return caption.isEmpty() ? GETSINGLE(CResourceMgr).GetString(key, QString::fromUtf16(defaultText)) : caption;
}

Gdiplus::Color ColourOf(COLORREF colour) {
  Gdiplus::Color c;
  c.SetFromCOLORREF(colour);
  return c;
}

bool EscapeCloses() {
  return ReadIniCached(QStringLiteral("CLIENT"), QStringLiteral("USE_ESCAPE"), QStringLiteral("Client.ini"),
                       QStringLiteral("Y")) == QLatin1String("Y");
}

bool IsBoxKey(UINT key) {
  return key == VK_RETURN_KEY || key == VK_SPACE_KEY || key == VK_ESCAPE_KEY || key == VK_TAB_KEY;
}

// One frame of a four-state strip (the whole picture when it is no strip).
int FrameWidthOf(Gdiplus::Image* image) {
  if (image == nullptr) return 0;
  const int width = static_cast<int>(image->GetWidth());
  const int height = static_cast<int>(image->GetHeight());
  return width >= 4 * height ? width / 4 : width;
}

}  // namespace

// ---- the view ----

BEGIN_MESSAGE_MAP(CAlertView, CAlertSpeakingView)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CAlertView::Init(CAlertWindow* box, const drawStyleAlert& style) {
  box_ = box;
  style_ = &style;
  const ALERT_WINDOW_PARAM& param = box->Param();
  captions_ = {CaptionOrDefault(param.firstCaption, "ST_OK", u"확인")};
  focusOrder_ = {AlertCaption::Ok};
  if (box->IsConfirm()) {
    captions_ << CaptionOrDefault(param.secondCaption, "ST_CANCEL", u"취소");
    focusOrder_.push_back(AlertCaption::Cancel);
  }
  if (style.backMode != 0) {
    captions_ << QStringLiteral(u"닫기");
    focusOrder_.push_back(AlertCaption::Close);
    closeImage_ = qv::LoadSkinImage(style.closeImage);
    if (!style.firstButtonImage.isEmpty()) closeHoverImage_ = qv::LoadSkinImage(style.firstButtonImage);
  }
  textFont_ = StyleFontOf(style.textFont);
  const STYLE_FONT& captionFont = style.firstButtonSwitch != 0 ? style.buttonFont : style.subTextFont;
  captionFont_ = StyleFontOf(captionFont);
  captionColour_ = captionFont.colour;
  if (!style.backImage.isEmpty()) barImage_ = qv::LoadSkinImage(style.backImage);
  gdiText_ = ReadDcDrawCaptionMode();

  CRect client;
  box->GetClientRect(&client);
  CreateView(client, box, style.firstButtonColour, 0, TRUE);
  LayOutButtons(client.Width(), client.Height());
  StartSpeechTimer(param.text);
}

void CAlertView::LayOutButtons(int width, int height) {
  const int barTop = height - style_->titleMetrics[0];
  if (box_->IsConfirm()) {
    okRect_ = CRect(0, barTop, width / 2, height);
    cancelRect_ = CRect(width / 2, barTop, width, height);
  } else {
    okRect_ = CRect(0, barTop, width, height);
  }
  PlaceCloseButton(width, height);
}

void CAlertView::PlaceCloseButton(int width, int height) {
  if (style_->backMode == 0 || closeImage_ == nullptr) return;
  const int w = FrameWidthOf(closeImage_.get());
  const int h = static_cast<int>(closeImage_->GetHeight());
  const int align = style_->closeMetrics[0];
  const int dx = style_->closeMetrics[1];
  const int dy = style_->closeMetrics[2];
  const int x = (align & 1) != 0 ? dx : (align & 2) != 0 ? (width - w) / 2 : width - dx - w;
  const int y = (align & 8) != 0 ? height - dy - h : (align & 4) != 0 ? (height - h) / 2 : dy;
  closeRect_ = CRect(x, y, x + w, y + h);
}

std::optional<AlertCaption> CAlertView::CaptionAt(CPoint point) const {
  if (HasCloseButton() && closeRect_.PtInRect(point)) return AlertCaption::Close;
  if (okRect_.PtInRect(point)) return AlertCaption::Ok;
  if (box_->IsConfirm() && cancelRect_.PtInRect(point)) return AlertCaption::Cancel;
  return std::nullopt;
}

void CAlertView::RunCaption(AlertCaption caption) {
  switch (caption) {
    case AlertCaption::Ok:
      box_->RunOk();
      return;
    case AlertCaption::Cancel:
      box_->RunCancel();
      return;
    case AlertCaption::Close:
      box_->RunClose();
      return;
  }
}

void CAlertView::FocusNextCaption() {
  focusIndex_ = (focusIndex_ + 1) % static_cast<int>(focusOrder_.size());
  qv::SpeakText(captions_[focusIndex_]);
  closeState_ = FocusedCaption() == AlertCaption::Close ? kCloseHover : kCloseNormal;
  Invalidate();
}

BOOL CAlertView::HandleKey(const MSG& msg) {
  const UINT key = static_cast<UINT>(msg.wParam);
  if (!IsBoxKey(key)) return FALSE;
  if (msg.message == WM_CHAR) return TRUE;  // the key's press did the work
  if (msg.message != WM_KEYDOWN) return FALSE;
  switch (key) {
    case VK_RETURN_KEY:
    case VK_SPACE_KEY:
      RunCaption(FocusedCaption());  // the box is gone
      return TRUE;
    case VK_ESCAPE_KEY:
      if (!EscapeCloses()) return TRUE;
      focusIndex_ = std::min(1, static_cast<int>(focusOrder_.size()) - 1);
      box_->RunClose();
      return TRUE;
    default:
      FocusNextCaption();
      return TRUE;
  }
}

void CAlertView::OnLButtonDown(UINT flags, CPoint point) {
  const std::optional<AlertCaption> caption = CaptionAt(point);
  if (!caption) {
    CUSkinView::OnLButtonDown(flags, point);
    return;
  }
  ::SetCursor(LoadCursor(nullptr, IDC_HAND));
  pressed_ = caption;
  if (*caption == AlertCaption::Close) closeState_ = kClosePressed;
  SetCapture();
  Invalidate();
}

void CAlertView::OnLButtonUp(UINT, CPoint point) {
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  const std::optional<AlertCaption> pressed = pressed_;
  pressed_.reset();
  if (pressed && CaptionAt(point) == pressed) {
    RunCaption(*pressed);  // the box is gone
    return;
  }
  closeState_ = HasCloseButton() && closeRect_.PtInRect(point) ? kCloseHover : kCloseNormal;
  Invalidate();
}

void CAlertView::OnMouseMove(UINT, CPoint point) {
  const std::optional<AlertCaption> caption = CaptionAt(point);
  if (caption) ::SetCursor(LoadCursor(nullptr, IDC_HAND));
  if (pressed_ == AlertCaption::Close) return;
  const int state = caption == AlertCaption::Close ? kCloseHover : kCloseNormal;
  if (state == closeState_) return;
  closeState_ = state;
  Invalidate();
}

// The keyboard stays inside the box; a window outside it (the user went elsewhere)
// keeps the focus it got.
void CAlertView::OnKillFocus(CWnd* next) {
  CUSkinView::OnKillFocus(next);
  if (next == nullptr || next == this || box_ == nullptr) return;
  if (next->GetTopLevelParent() == box_) SetFocus();
}

// ---- painting ----

CRect CAlertView::ButtonBar() const {
  CRect client;
  GetClientRect(&client);
  return CRect(0, client.Height() - style_->titleMetrics[0], client.Width(), client.Height());
}

void CAlertView::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  if (dc == nullptr || graphics == nullptr || style_ == nullptr) return;
  const CRect bar = ButtonBar();
  PaintButtonBar(dc, graphics, bar);
  PaintSeparators(dc, bar);
  PaintCloseButton(graphics);
  PaintText(dc, graphics);
  PaintCaptions(dc, graphics);
}

// The lines stand one under the other, centred upright in the area above the bar.
std::vector<DrawnText> CAlertView::TextLines() const {
  std::vector<DrawnText> texts;
  const CStringArray lines = CAlertWindow::TextLines(box_->Param().text);
  if (lines.isEmpty() || textFont_ == nullptr || style_ == nullptr) return texts;
  const CRect area(0, 0, ButtonBar().Width(), ButtonBar().top);
  const int lineHeight = CAlertWindow::LineHeight(textFont_, !gdiText_);
  const int left = style_->extraWidth / 2;
  const int right = area.Width() - style_->extraWidth / 2;
  int top = area.top + (area.Height() - lineHeight * static_cast<int>(lines.size())) / 2;
  for (const CString& line : lines) {
    texts.push_back({line, CRect(left, top, right, top + lineHeight), textFont_, false, gdiText_});
    top += lineHeight;
  }
  return texts;
}

std::vector<DrawnText> CAlertView::DrawnTexts() const {
  std::vector<DrawnText> texts = TextLines();
  if (style_ == nullptr) return texts;
  texts.push_back({captions_.value(0), okRect_, captionFont_, false, gdiText_});
  if (box_->IsConfirm()) texts.push_back({captions_.value(1), cancelRect_, captionFont_, false, gdiText_});
  return texts;
}

void CAlertView::PaintButtonBar(CDC*, Gdiplus::Graphics* graphics, const CRect& bar) {
  const Gdiplus::Rect area(bar.left, bar.top, bar.Width(), bar.Height());
  if (barImage_ != nullptr) {
    graphics->DrawImage(barImage_.get(), area);
    return;
  }
  if (style_->backSwitches[0] != 0) {
    const Gdiplus::LinearGradientBrush gradient(area, ColourOf(style_->backColours[0]), ColourOf(style_->backColours[1]),
                                                static_cast<Gdiplus::LinearGradientMode>(style_->backSwitches[1]));
    graphics->FillRectangle(&gradient, area);
    return;
  }
  const Gdiplus::SolidBrush fill(ColourOf(style_->backColours[0]));
  graphics->FillRectangle(&fill, area);
}

void CAlertView::PaintSeparators(CDC* dc, const CRect& bar) {
  if (style_->titleMetrics[1] == 0) return;
  CPen* pen = GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, style_->borderColour);
  CPen* old = dc->SelectObject(pen);
  dc->MoveTo(bar.left, bar.top);
  dc->LineTo(bar.right, bar.top);
  if (box_->IsConfirm()) {
    dc->MoveTo(cancelRect_.left, bar.top);
    dc->LineTo(cancelRect_.left, bar.bottom);
  }
  dc->SelectObject(old);
}

void CAlertView::PaintCloseButton(Gdiplus::Graphics* graphics) {
  if (!HasCloseButton()) return;
  const bool lit = closeState_ != kCloseNormal;
  const Gdiplus::Rect dest(closeRect_.left, closeRect_.top, closeRect_.Width(), closeRect_.Height());
  if (lit && closeHoverImage_ != nullptr) {
    graphics->DrawImage(closeHoverImage_.get(), dest);
    return;
  }
  const int frame = FrameWidthOf(closeImage_.get());
  const bool strip = frame * 4 <= static_cast<int>(closeImage_->GetWidth());
  const int sourceX = lit && strip ? frame : 0;
  graphics->DrawImage(closeImage_.get(), dest, sourceX, 0, frame, static_cast<int>(closeImage_->GetHeight()),
                      Gdiplus::UnitPixel);
}

void CAlertView::PaintText(CDC* dc, Gdiplus::Graphics* graphics) {
  for (const DrawnText& line : TextLines())
    PaintLine(dc, graphics, line.text, line.font, style_->textFont.colour, line.rect,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CAlertView::PaintCaptions(CDC* dc, Gdiplus::Graphics* graphics) {
  const UINT centred = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  PaintLine(dc, graphics, captions_[0], captionFont_, captionColour_, okRect_, centred);
  if (box_->IsConfirm()) PaintLine(dc, graphics, captions_[1], captionFont_, captionColour_, cancelRect_, centred);
}

// One line through GDI text output (USE_DCDRAW) or through GDI+, laid out alike.
void CAlertView::PaintLine(CDC* dc, Gdiplus::Graphics* graphics, const CString& text, CUFont* font, COLORREF colour,
                           const CRect& rect, UINT gdiFormat) {
  if (font == nullptr || text.isEmpty()) return;
  if (gdiText_) {
    CFont* old = dc->SelectObject(font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(colour);
    CRect target = rect;
    dc->DrawText(text, &target, gdiFormat);
    dc->SelectObject(old);
    return;
  }
  Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap);
  format.SetAlignment((gdiFormat & DT_CENTER) != 0 ? Gdiplus::StringAlignmentCenter : Gdiplus::StringAlignmentNear);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  const Gdiplus::SolidBrush brush(ColourOf(colour));
  graphics->DrawString(text, -1, font->GetGdiPlusFont(),
                       Gdiplus::RectF(static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.top),
                                      static_cast<Gdiplus::REAL>(rect.Width()),
                                      static_cast<Gdiplus::REAL>(rect.Height())),
                       &format, &brush);
}

// ---- the frame ----

BOOL CAlertWindow::ShowAlert(const ALERT_WINDOW_PARAM& param) {
  style_ = &AlertStyle();
  const CSize text = MeasureText(param.text, StyleFontOf(style_->textFont), !ReadDcDrawCaptionMode());
  return CreateBox(param, CSize(text.cx + style_->extraWidth, text.cy + style_->extraHeight));
}

LRESULT CAlertWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT handled = 0;
  if (HandleFrameMessage(message, wParam, lParam, handled)) return handled;
  switch (message) {
    case WM_CREATE: {
      if (CAlertWindowInterface::WindowProc(message, wParam, lParam) == -1) return -1;
      TakeBoxIdentity();
      view_.Init(this, *style_);
      view_.ShowWindow(SW_SHOW);
      if (::IsWindow(param_.owner)) {
        ownerInModalState_ = true;
        ::PostMessage(param_.owner, UM_ENTER_MODAL_STATE, 0, 0);
      }
      view_.SetFocus();
      return 0;
    }
    case WM_CLOSE:
      RunClose();
      return 0;
    case WM_DESTROY:
      // A box destroyed without an answer (its owner went, or a caller destroyed it)
      // still gives the owner its input back.
      LeaveOwnerModalState();
      if (::IsWindow(param_.owner)) ::SetFocus(param_.owner);
      NotifyParentOfClose();
      return CAlertWindowInterface::WindowProc(message, wParam, lParam);
    default:
      return CAlertWindowInterface::WindowProc(message, wParam, lParam);
  }
}

BOOL CAlertWindow::PreTranslateMessage(MSG* msg) {
  if (msg != nullptr && (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) && view_.GetSafeHwnd() != 0 &&
      view_.HandleKey(*msg)) {
    return TRUE;  // the box may be gone
  }
  return CAlertWindowInterface::PreTranslateMessage(msg);
}

void CAlertWindow::LeaveOwnerModalState() {
  if (!ownerInModalState_) return;
  ownerInModalState_ = false;
  if (::IsWindow(param_.owner)) ::PostMessage(param_.owner, UM_LEAVE_MODAL_STATE, 0, 0);
}

bool CAlertWindow::PostsAnswer() const { return param_.postOption == ALERT_POST_ANSWER; }

void CAlertWindow::RunOk() {
  if (!BeginAction()) return;
  LeaveOwnerModalState();
  AnswerAndClose(1, PostsAnswer());
}

void CAlertWindow::RunCancel() {
  if (!BeginAction()) return;
  LeaveOwnerModalState();
  AnswerAndClose(0, PostsAnswer());
}

void CAlertWindow::RunClose() {
  if (!BeginAction()) return;
  LeaveOwnerModalState();
  AnswerAndClose(param_.closeAnswersOption != 0 ? std::optional<WPARAM>(0) : std::nullopt, PostsAnswer());
}
