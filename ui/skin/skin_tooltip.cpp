#include "ui/skin/skin_tooltip.h"

#include "common/screen_geometry.h"
#include "common/site_values.h"
#include "common/virtual_screen_clamp.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"

namespace {

constexpr COLORREF kBorder = RGB(170, 170, 170);
constexpr UINT kLineFlags = DT_NOPREFIX | DT_WORDBREAK | DT_END_ELLIPSIS | DT_EDITCONTROL;

bool PopupStyle() { return qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0; }

void FrameOnePixel(CDC* dc, const CRect& r, COLORREF colour) {
  dc->FillSolidRect(r.left, r.top, r.Width(), 1, colour);
  dc->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, colour);
  dc->FillSolidRect(r.left, r.top, 1, r.Height(), colour);
  dc->FillSolidRect(r.right - 1, r.top, 1, r.Height(), colour);
}

}  // namespace

BEGIN_MESSAGE_MAP(CUToolTip, CWnd)
  ON_WM_CREATE()
  ON_WM_TIMER()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONUP()
  ON_WM_SETFOCUS()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

BOOL CUToolTip::Create(CWnd* owner) {
  owner_ = owner;
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  normalFont_ = CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 32, face);
  boldFont_ = CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, 1, 0, 0, 0, 32, face);
  const CString cls = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                                          CGdiMgr::GetInstance().GetBrush(1, RGB(255, 255, 255)));
  return CreateEx(WS_EX_TOOLWINDOW, cls, QStringLiteral("QuorvexDesk Tooltip"),
                  WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), owner, 0);
}

int CUToolTip::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  whiteBrush_ = CGdiMgr::GetInstance().GetBrush(1, RGB(255, 255, 255));
  return 0;
}

UINT_PTR CUToolTip::ShowTip(const CString& text, int x, int y, int maxWidth, int maxHeight, BOOL titled, int lineGap,
                            int margin) {
  if (text.isEmpty()) return 0;
  // The pointer resting on one item asks again and again: the delay must not restart.
  if (text == pendingText_ && x == pendingX_ && y == pendingY_ && maxWidth == pendingMaxWidth_ &&
      maxHeight == pendingMaxHeight_) {
    return kDelayTimer;
  }
  HideTip();
  pendingText_ = text;
  pendingX_ = x;
  pendingY_ = y;
  pendingMaxWidth_ = maxWidth;
  pendingMaxHeight_ = maxHeight;
  pendingTitled_ = titled;
  pendingLineGap_ = lineGap;
  pendingMargin_ = margin;
  return SetTimer(kDelayTimer, kDelayMs);
}

void CUToolTip::HideTip() {
  KillTimer(kDelayTimer);
  pendingText_.clear();
  pendingX_ = pendingY_ = pendingMaxWidth_ = pendingMaxHeight_ = 0;
  pendingTitled_ = pendingLineGap_ = pendingMargin_ = -1;
  if (m_hWnd != 0) ShowWindow(SW_HIDE);
  displayText_.clear();
  width_ = height_ = 0;
  shown_ = FALSE;
  titled_ = FALSE;
  lineGap_ = -1;
  margin_ = -1;
}

void CUToolTip::OnTimer(UINT_PTR id) {
  if (id == kDelayTimer) {
    KillTimer(kDelayTimer);
    ShowPending();
  }
  CWnd::OnTimer(id);
}

void CUToolTip::RebuildLines() {
  currentText_ = pendingText_;
  lines_.clear();
  lineHeights_.clear();
  // The lines are measured as they are shown: with the blank a site puts after each comma.
  CString shown = pendingText_;
  if (qv::SiteValues().Get(&SiteEditionValues::style).tooltipComma) shown.replace(QStringLiteral(","), QStringLiteral(", "));
  displayText_ = shown;
  CClientDC dc(this);
  CFont* old = dc.SelectObject(static_cast<CFont*>(normalFont_));
  const int wrap = pendingMaxWidth_ > 0 ? pendingMaxWidth_ : kDefaultWrapWidth;
  CString buffer;
  int inserted = 0;  // line feeds added to the display text so far
  for (int i = 0; i < shown.size(); ++i) {
    const QChar ch = shown.at(i);
    if (ch == QLatin1Char('\n')) {
      if (!buffer.isEmpty()) lines_.append(buffer);
      buffer.clear();
      continue;
    }
    buffer.append(ch);
    if (dc.GetTextExtent(buffer).cx > wrap) {
      lines_.append(buffer);
      buffer.clear();
      displayText_.insert(i + 1 + inserted, QLatin1Char('\n'));
      ++inserted;
    }
  }
  if (!buffer.isEmpty()) lines_.append(buffer);

  int widest = 0, total = 0;
  for (const CString& line : lines_) {
    const CSize extent = dc.GetTextExtent(line);
    widest = std::max(widest, static_cast<int>(extent.cx));
    lineHeights_.push_back(extent.cy);
  }
  dc.SelectObject(old);
  const int last = lineHeights_.empty() ? 0 : lineHeights_.back();
  int step = last;
  if (IsSpaced()) {
    for (int h : lineHeights_) total += h + lineGap_;
    height_ = total + 15;
    width_ = margin_ > 0 ? widest + 2 * margin_ : widest;
    step = last + lineGap_;
  } else if (pendingTitled_ > 0) {
    for (int h : lineHeights_) total += h + 6;
    height_ = total + 10;
    width_ = std::max(widest, 36) + 10;
    step = last + 6;
  } else {
    for (int h : lineHeights_) total += h;
    height_ = total + 10;
    width_ = widest + 13;
  }
  CapHeight(step);
  if (!(pendingMaxWidth_ > 0 && pendingMaxHeight_ > 0)) displayText_.replace(QLatin1Char('\r'), QLatin1Char(' '));
  Invalidate(FALSE);
}

void CUToolTip::CapHeight(int step) {
  if (pendingMaxHeight_ <= 0) return;
  height_ = std::min(height_, pendingMaxHeight_);
  bool removed = false;
  int running = 0;
  for (int i = 0; i < lines_.size(); ++i) {
    running += step;
    if (running > height_) {
      lines_.erase(lines_.begin() + i, lines_.end());
      lineHeights_.resize(static_cast<size_t>(i));
      removed = true;
      break;
    }
  }
  if (margin_ > 0 && !removed) height_ = static_cast<int>(lines_.size()) * step + 2 * margin_ - lineGap_;
}

CRect CUToolTip::PlaceNearPointer() const {
  POINT p;
  GetCursorPos(&p);
  int x = 0, y = 0;
  if (PopupStyle()) {
    x = p.x + 3;
    y = p.y + 3;
  } else {
    x = pendingX_ >= 0 ? pendingX_ : p.x + 12;
    y = pendingY_ >= 0 ? pendingY_ : p.y + 18;
  }
  CRect r(x, y, x + width_, y + height_);
  ClampRectToVirtualScreen(&r);
  CRect s;
  GetTaskbarAwareScreenRect(&s, true);
  if (r.top > 0 && r.top < s.top) r.OffsetRect(0, s.top - r.top);
  int rightLimit = s.right;
  if (PopupStyle() && owner_ != nullptr && owner_->m_hWnd != 0) {
    CRect ownerClient;
    owner_->GetClientRect(&ownerClient);
    owner_->ClientToScreen(&ownerClient);
    rightLimit = ownerClient.right;
  }
  if (r.right > rightLimit) r.OffsetRect(rightLimit - r.right, 0);
  if (pendingTitled_ > 0) {
    r.bottom += 32;
    r.right += 18;
  }
  if (r.bottom > s.bottom) r.OffsetRect(0, s.bottom - r.bottom);
  return r;
}

void CUToolTip::ShowPending() {
  if (pendingText_.isEmpty()) return;
  lineGap_ = pendingLineGap_;
  margin_ = pendingMargin_;
  if (pendingText_ != currentText_ || width_ == 0 || height_ == 0) RebuildLines();
  const CRect r = PlaceNearPointer();
  MoveWindow(r.left, r.top, r.Width(), r.Height(), TRUE);
  if (!shown_) ShowWindow(SW_SHOWNOACTIVATE);
  shown_ = TRUE;
  titled_ = pendingTitled_ > 0;
}

COLORREF CUToolTip::LineColour(const CString& line, COLORREF previous, CString* drawn) {
  if (drawn != nullptr) *drawn = line;
  const int tag = line.indexOf(QStringLiteral("!COLOR:"));
  if (tag < 0) return RGB(0, 0, 0);
  const int inside = tag + 7;
  const int close = line.indexOf(QLatin1Char('!'), inside);
  if (close < 0) return RGB(0, 0, 0);
  if (drawn != nullptr) *drawn = line.mid(close + 1);
  const QStringList values = line.mid(inside, close - inside).split(QLatin1Char(','));
  if (values.size() != 3) return previous;
  return RGB(values[0].trimmed().toInt(), values[1].trimmed().toInt(), values[2].trimmed().toInt());
}

void CUToolTip::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CUMemDC mem(&dc, &client);
  mem.SetBkMode(TRANSPARENT);
  if (IsSpaced()) {
    PaintSpaced(&mem, client);
  } else if (titled_ || pendingTitled_ > 0) {
    PaintTitled(&mem, client);
  } else {
    PaintPlain(&mem, client);
  }
  mem.CopyToTarget();
}

void CUToolTip::PaintSpaced(CDC* dc, const CRect& client) {
  if (whiteBrush_ != nullptr) dc->FillRect(&client, whiteBrush_);
  FrameOnePixel(dc, client, kBorder);
  CRect text = client;
  if (margin_ > 0) {
    text.left += margin_;
    text.right -= margin_;
    text.top = margin_ + 1;
  }
  CFont* old = dc->SelectObject(static_cast<CFont*>(normalFont_));
  const int step = FirstLineHeight() + 6;
  COLORREF colour = RGB(0, 0, 0);
  for (const CString& line : lines_) {
    if (line != QLatin1String("\r")) {
      CString drawn;
      colour = LineColour(line, colour, &drawn);
      dc->SetTextColor(colour);
      CRect r = text;
      dc->DrawText(drawn, &r, kLineFlags);
    }
    text.top += step;
  }
  dc->SelectObject(old);
}

void CUToolTip::PaintTitled(CDC* dc, const CRect& client) {
  if (whiteBrush_ != nullptr) dc->FillRect(&client, whiteBrush_);
  dc->FillSolidRect(0, 0, client.Width(), 33, RGB(237, 237, 237));
  FrameOnePixel(dc, client, kBorder);
  CFont* old = dc->SelectObject(static_cast<CFont*>(boldFont_));
  dc->SetTextColor(RGB(0, 117, 197));
  CRect band(13, 12, client.Width() - 13, 33);
  dc->DrawText(QStringLiteral(u"미확인"), &band, DT_EDITCONTROL);
  dc->SelectObject(static_cast<CFont*>(normalFont_));
  dc->SetTextColor(RGB(0, 0, 0));
  const int lineHeight = FirstLineHeight();
  int top = 40;
  for (const CString& line : lines_) {
    if (line != QLatin1String("\r")) {
      CRect r(13, top, client.Width() - 13, top + lineHeight);
      dc->DrawText(line, &r, DT_END_ELLIPSIS | DT_EDITCONTROL | DT_WORDBREAK);
    }
    top += lineHeight + 6;
  }
  dc->SelectObject(old);
}

void CUToolTip::PaintPlain(CDC* dc, const CRect& client) {
  if (whiteBrush_ != nullptr) dc->FillRect(&client, whiteBrush_);
  FrameOnePixel(dc, client, RGB(0, 0, 0));
  CFont* old = dc->SelectObject(static_cast<CFont*>(normalFont_));
  dc->SetTextColor(RGB(0, 0, 0));
  CRect r = client;
  r.DeflateRect(5, 5);
  const bool wrap = qv::SiteValues().Get(&SiteEditionValues::style).tooltipWrap;
  dc->DrawText(displayText_, &r, wrap ? kLineFlags : DT_NOPREFIX);
  dc->SelectObject(old);
}

void CUToolTip::OnLButtonUp(UINT flags, CPoint point) {
  CWnd::OnLButtonUp(flags, point);
  if (owner_ == nullptr || owner_->m_hWnd == 0) return;
  ClientToScreen(&point);
  owner_->ScreenToClient(&point);
  owner_->PostMessage(UM_TOOLTIP_CLICKED, static_cast<WPARAM>(point.x), point.y);
}

void CUToolTip::OnMouseMove(UINT flags, CPoint point) {
  CWnd::OnMouseMove(flags, point);
  if (pointerOver_) return;
  pointerOver_ = TRUE;
  TRACKMOUSEEVENT track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = m_hWnd;
  TrackMouseEvent(&track);
}

void CUToolTip::OnMouseLeave() {
  pointerOver_ = FALSE;
  CWnd::OnMouseLeave();
}
