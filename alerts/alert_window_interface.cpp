#include "alerts/alert_window_interface.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/alert_box.h"
#include "common/messenger_mgr.h"
#include "common/screen_reader.h"
#include "common/window_placements.h"
#include "platform/draw/window_dc.h"
#include "platform/window/owned_post.h"
#include "platform/window/system_metrics.h"
#include "platform/window/window_api.h"

namespace {

CRect ScreenRect() { return CRect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)); }

// A hidden main window comes back first, so the box has something to stand over.
void ShowHiddenMainWindow(HWND mainWindow) {
  if (mainWindow == 0 || !::IsWindow(mainWindow) || ::IsWindowVisible(mainWindow)) return;
  ::ShowWindow(mainWindow, SW_RESTORE);
  ::SetForegroundWindow(mainWindow);
}

}  // namespace

BEGIN_MESSAGE_MAP(CAlertSpeakingView, CUSkinView)
  ON_WM_TIMER()
  ON_MESSAGE(UM_SPEAK_ALERT, &CAlertSpeakingView::OnSpeakAlert)
END_MESSAGE_MAP()

void CAlertSpeakingView::StartSpeechTimer(const CString& text) {
  spokenText_ = text;
  SetTimer(kAlertSpeechTimer, kAlertSpeechDelayMs, nullptr);
}

void CAlertSpeakingView::OnTimer(UINT_PTR id) {
  if (id != kAlertSpeechTimer) {
    CUSkinView::OnTimer(id);
    return;
  }
  KillTimer(kAlertSpeechTimer);
  qv::PostOwned(m_hWnd, UM_SPEAK_ALERT, std::make_unique<CString>(spokenText_));
}

LRESULT CAlertSpeakingView::OnSpeakAlert(WPARAM wParam, LPARAM) {
  const std::unique_ptr<CString> text = qv::TakePosted<CString>(wParam);
  if (text) qv::SpeakText(*text);
  return 0;
}

// Texts of the system spell a break in every way ("... 입력 가능합니다. \n\r다시 ..."):
// a "\r" left in a line would be drawn outside the box.
CStringArray CAlertWindowInterface::TextLines(const CString& text) {
  CStringArray lines;
  CString line;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('\n') && c != QLatin1Char('\r')) {
      line += c;
      continue;
    }
    lines << line;
    line.clear();
    const QChar pair = c == QLatin1Char('\n') ? QLatin1Char('\r') : QLatin1Char('\n');
    if (i + 1 < text.size() && text[i + 1] == pair) ++i;
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

CSize CAlertWindowInterface::MeasureText(const CString& text, CUFont* font, bool drawnByGdiPlus) {
  if (font == nullptr) return CSize(0, 0);
  const int lineHeight = LineHeight(font, drawnByGdiPlus);
  const CStringArray lines = TextLines(text);
  int width = 0;
  for (const CString& line : lines) width = std::max(width, TextWidth(line, font, drawnByGdiPlus));
  return CSize(width, lineHeight * static_cast<int>(lines.size()));
}

// GDI+ draws a font a little larger than its GDI extents say: a box that draws through
// GDI+ is measured by GDI+ too, so that no line is cut.
int CAlertWindowInterface::LineHeight(CUFont* font, bool drawnByGdiPlus) {
  if (font == nullptr) return 0;
  CWindowDC dc(nullptr);
  const int gdi = static_cast<int>(font->GetTextExtent(&dc, QStringLiteral("A")).cy);
  if (!drawnByGdiPlus || font->GetGdiPlusFont() == nullptr) return gdi;
  return std::max(gdi, static_cast<int>(std::ceil(font->GetGdiPlusFont()->GetHeight())));
}

int CAlertWindowInterface::TextWidth(const CString& line, CUFont* font, bool drawnByGdiPlus) {
  if (font == nullptr) return 0;
  CWindowDC dc(nullptr);
  const int gdi = static_cast<int>(font->GetTextExtent(&dc, line).cx);
  if (!drawnByGdiPlus || font->GetGdiPlusFont() == nullptr || line.isEmpty()) return gdi;
  Gdiplus::Graphics graphics(&dc);
  Gdiplus::RectF bounds;
  graphics.MeasureString(line, -1, font->GetGdiPlusFont(), Gdiplus::PointF(0, 0), &bounds);
  return std::max(gdi, static_cast<int>(std::ceil(bounds.Width)));
}

bool CAlertWindowInterface::HandleFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  CWnd& view = ContentView();
  switch (message) {
    case WM_SIZE:
      result = CUSkinFrameWnd::WindowProc(message, wParam, lParam);
      if (view.GetSafeHwnd() != 0) view.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
      return true;
    case WM_SETFOCUS:
      if (view.GetSafeHwnd() != 0) view.SetFocus();
      result = 0;
      return true;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL) return false;
      result = 0;
      if (LOWORD(wParam) == IDOK) RunOk();
      else RunCancel();
      return true;
    default:
      return false;
  }
}

CStringArray CAlertWindowInterface::GetWindowKeys() const { return AlertBoxKeys(param_.text, param_.owner); }

CRect CAlertWindowInterface::PlaceBox(HWND owner, const CSize& size) {
  const HWND mainWindow = GETSINGLE(CMessengerMgr).GetMainWnd();
  ShowHiddenMainWindow(mainWindow);
  const bool mainMinimised = mainWindow != 0 && ::IsWindow(mainWindow) && ::IsIconic(mainWindow);
  CRect ownerRect;
  if (mainMinimised || owner == 0 || !::GetWindowRect(owner, &ownerRect))
    return CentredOverOnScreen(ScreenRect(), size.cx, size.cy);
  return CentredOverOnScreen(ownerRect, size.cx, size.cy);
}

BOOL CAlertWindowInterface::CreateBox(const ALERT_WINDOW_PARAM& param, const CSize& size) {
  param_ = param;
  const CRect placed = PlaceBox(param.owner, size);
  return CreateFrame(&placed, FALSE, TRUE, FRAME_NORMAL, CWnd::FromHandle(param.owner));
}

void CAlertWindowInterface::TakeBoxIdentity() {
  SetWindowKind(WINDOW_KIND_ALERT);
  UpdateFrameKeys(this);
  SetWindowText(param_.title.isEmpty() ? QStringLiteral("Quorvex7") : param_.title);
}

bool CAlertWindowInterface::BeginAction() {
  if (acted_) return false;
  acted_ = true;
  return true;
}

void CAlertWindowInterface::DeliverAnswer(WPARAM value, bool post) {
  if (param_.answerWindow == 0) return;
  auto replies = std::make_unique<CStringArray>(param_.replies);
  if (post) {
    qv::PostOwnedInLParam(param_.answerWindow, UM_PEER_ANSWER, value, std::move(replies));
    return;
  }
  qv::SendOwnedInLParam(param_.answerWindow, UM_PEER_ANSWER, value, std::move(replies));
}

void CAlertWindowInterface::AnswerAndClose(std::optional<WPARAM> answer, bool post) {
  const HWND self = m_hWnd;
  const HWND owner = param_.owner;
  const HWND focusWindow = param_.focusWindow;
  const bool closeOwner = param_.closeOwner != FALSE;
  if (answer) DeliverAnswer(*answer, post);
  // Handles are never reused: a receiver that closed the box leaves no window here.
  if (closeOwner && ::IsWindow(owner)) ::PostMessage(owner, WM_CLOSE, 0, 0);
  if (::IsWindow(self)) ::DestroyWindow(self);
  if (focusWindow != 0 && ::IsWindow(focusWindow)) ::SetFocus(focusWindow);
}

void CAlertWindowInterface::NotifyParentOfClose() {
  if (param_.lastOption != 0 && ::IsWindow(param_.owner)) ::PostMessage(param_.owner, UM_ALERT_CLOSED, 0, 0);
}
