#include "ui/skin/tab_strip.h"

#include "common/site_values.h"
#include "common/ufont.h"
#include "platform/draw/window_dc.h"
#include "platform/menu.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_image.h"
#include "ui/skin/skin_menu.h"

namespace {

const char* const kDefaultPictures[6] = {
    "msgbox_tab_subject1_normal.png", "msgbox_tab_subject1_over.png", "msgbox_tab_subject1_selected.png",
    "msgbox_tab_subject2_normal.png", "msgbox_tab_subject2_over.png", "msgbox_tab_subject2_selected.png"};
constexpr int kNormalPicture = 0;
constexpr int kHoverPicture = 1;
constexpr int kSelectedPicture = 2;
// The member buttons' commands (the menu's commands share the numbers).
constexpr UINT kPreviousButtonCommand = 1000;
constexpr UINT kNextButtonCommand = 1001;

int WidthOf(const std::unique_ptr<Gdiplus::Image>& image) {
  return image ? static_cast<int>(image->GetWidth()) : 0;
}
// Text is measured on a memory DC: a window DC would paint the strip, which lays
// it out again in the middle of a change.
class MeasuringDc : public CDC {
 public:
  MeasuringDc() { CreateCompatibleDC(nullptr); }
};

int HeightOf(const std::unique_ptr<Gdiplus::Image>& image) {
  return image ? static_cast<int>(image->GetHeight()) : 0;
}

Gdiplus::SolidBrush OpaqueBrush(COLORREF colour) {
  return Gdiplus::SolidBrush(Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour)));
}

}  // namespace

BEGIN_MESSAGE_MAP(CUTab, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_COMMAND(kPreviousButtonCommand, &CUTab::OnPreviousButton)
  ON_COMMAND(kNextButtonCommand, &CUTab::OnNextButton)
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSELEAVE()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CUTab::CUTab() {
  for (int i = 0; i < 6; ++i) pictureNames_[i] = QString::fromLatin1(kDefaultPictures[i]);
}

CUTab::~CUTab() { DestroyWindow(); }

BOOL CUTab::Create(const RECT& rect, CWnd* parent, BOOL scrollable, BOOL closable, const CStringArray* pictureNames) {
  scrollable_ = scrollable;
  closable_ = closable;
  if (pictureNames != nullptr && pictureNames->size() == 6) {
    for (int i = 0; i < 6; ++i) pictureNames_[i] = pictureNames->at(i);
  }
  // The system window brush: white here.
  const CString cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
                                          CGdiMgr::GetInstance().GetBrush(1, RGB(255, 255, 255)));
  return CWnd::Create(cls, QStringLiteral("Tab"), WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, 0);
}

int CUTab::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  for (int i = 0; i < 6; ++i) pictures_[i] = qv::LoadSkinImage(pictureNames_[i]);
  if (scrollable_) {
    previousPicture_ = qv::LoadSkinImage(QStringLiteral("msgbox_tab_subject_btn_previous.png"));
    nextPicture_ = qv::LoadSkinImage(QStringLiteral("msgbox_tab_subject_btn_next.png"));
  }
  selected_ = 0;
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  if (normalFont_ == nullptr)
    normalFont_ = CGdiMgr::GetInstance().GetFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 0x20, face);
  if (boldFont_ == nullptr)
    boldFont_ = CGdiMgr::GetInstance().GetFont(14, 0, 0, 0, FW_BOLD, 0, 0, 0, 1, 0, 0, 0, 0x20, face);
  return 0;
}

void CUTab::OnDestroy() {
  for (auto& picture : pictures_) picture.reset();
  previousPicture_.reset();
  nextPicture_.reset();
  CWnd::OnDestroy();
}

void CUTab::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (cx <= 0) return;
  textWidthLimit_ = cx;
  if (scrollable_) textWidthLimit_ -= (WidthOf(previousPicture_) + WidthOf(nextPicture_)) / 4;
}

// ---- titles -------------------------------------------------------------------------------

CString CUTab::LabelOf(const CString& title) {
  const int dollar = title.indexOf(QLatin1Char('$'));
  return dollar >= 0 ? title.mid(dollar + 1) : title;
}

void CUTab::AddTab(const CString& title) {
  titles_.append(title);
  selected_ = static_cast<int>(titles_.size()) - 1;
  ScrollTabs(TAB_SCROLL_ADDED);
  if (m_hWnd != 0) Invalidate(FALSE);
}

void CUTab::SetTabTitle(int index, const CString& title) {
  if (index < 0 || index >= titles_.size()) return;
  titles_[index] = title;
  if (m_hWnd != 0) Invalidate(FALSE);
}

CString CUTab::GetSelectedTitle() const {
  return selected_ >= 0 && selected_ < titles_.size() ? titles_.at(selected_) : CString();
}

int CUTab::HasTab(const CString& title) const { return titles_.contains(title) ? 1 : 0; }

// ---- layout -------------------------------------------------------------------------------

bool CUTab::ScrollModeActive() const {
  return scrollable_ && WidthOf(previousPicture_) > 0 && !titles_.isEmpty();
}

Gdiplus::Image* CUTab::PictureFor(int index) const {
  if (index == selected_) return pictures_[kSelectedPicture].get();
  if (index == hover_) return pictures_[kHoverPicture].get();
  return pictures_[kNormalPicture].get();
}

CUFont* CUTab::FontFor(int index) const { return index == selected_ ? boldFont_ : normalFont_; }

int CUTab::MeasureGdi(CDC* dc, int index) const {
  CFont* previous = dc->SelectObject(static_cast<CFont*>(FontFor(index)));
  SIZE extent{0, 0};
  const CString label = LabelOf(titles_.at(index));
  dc->GetTextExtentPoint32(label, static_cast<int>(label.size()), &extent);
  dc->SelectObject(previous);
  return extent.cx;
}

int CUTab::MeasureGdiPlus(CDC* dc, int index) const {
  CUFont* font = FontFor(index);
  if (font == nullptr || font->GetGdiPlusFont() == nullptr) return 0;
  Gdiplus::Graphics graphics(dc);
  Gdiplus::RectF bounds;
  graphics.MeasureString(LabelOf(titles_.at(index)), -1, font->GetGdiPlusFont(), Gdiplus::PointF(0, 0), &bounds);
  return static_cast<int>(bounds.Width);
}

void CUTab::LayOut() {
  if (m_hWnd == 0) return;
  MeasuringDc dc;
  CRect client;
  GetClientRect(&client);
  if (ScrollModeActive()) {
    LayOutScrollable(&dc, client);
  } else {
    LayOutPlain(&dc, client);
  }
}

void CUTab::LayOutScrollable(CDC* dc, const CRect& client) {
  closeRects_.clear();
  tabRects_.clear();
  labelWidths_.clear();
  placed_.clear();
  const int w = WidthOf(pictures_[kNormalPicture]), h = HeightOf(pictures_[kNormalPicture]);
  const int q = w / 4, k = w / 2;
  const int top = client.Height() - h;
  const int buttonWidth = WidthOf(previousPicture_) / 4;
  const int buttonHeight = HeightOf(previousPicture_);
  previousRect_ = CRect(0, client.Height() - buttonHeight, buttonWidth, client.Height());
  int x = buttonWidth;
  for (int i = std::max(firstVisible_, 0); i < titles_.size(); ++i) {
    int t = MeasureGdi(dc, i);
    if (x + t + 3 * q > client.Width()) {
      lastVisible_ = i - 1;
      break;
    }
    if (t + q + k > textWidthLimit_) t = textWidthLimit_ - q - k;
    const int tw = t + k;
    placed_.push_back({i, x, tw, t, x + tw - q - 1, t});
    closeRects_.emplace_back(x + tw - q + 3, top + 6, x + tw + 5, top + h - 5);
    tabRects_.emplace_back(x, top + 1, x + tw - q + 2, top + h);
    labelWidths_.push_back(t);
    lastVisible_ = i;
    x += tw + q - 1;
  }
  nextRect_ = CRect(x, client.Height() - buttonHeight, x + WidthOf(nextPicture_) / 4, client.Height());
}

void CUTab::LayOutPlain(CDC* dc, const CRect& client) {
  closeRects_.clear();
  tabRects_.clear();
  labelWidths_.clear();
  placed_.clear();
  previousRect_ = nextRect_ = CRect();
  const int w = WidthOf(pictures_[kNormalPicture]), h = HeightOf(pictures_[kNormalPicture]);
  const int q = w / 4, k = w / 2;
  const int top = client.Height() - h;
  int x = 0;
  for (int i = std::max(firstVisible_, 0); i < titles_.size(); ++i) {
    int t = MeasureGdiPlus(dc, i);
    if (t + q + k > textWidthLimit_) t = textWidthLimit_ - q - k;
    const int tw = static_cast<int>(w / 3.0 + t);
    // Each tab is drawn i pixels further left, so neighbours overlap by one pixel.
    placed_.push_back({i, x - i, tw, tw - q - k, x - i + tw - k, t});
    closeRects_.emplace_back(x + tw - k, top, x + tw, top + h);
    tabRects_.emplace_back(x, top + 5, x + tw, top + h - 5);
    labelWidths_.push_back(t);
    x += tw;
    if (x > client.Width()) break;
    lastVisible_ = i;
  }
}

// ---- painting -----------------------------------------------------------------------------

void CUTab::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CUMemDC mem(&dc, &client);
  {
    if (ScrollModeActive()) {
      LayOutScrollable(&mem, client);
    } else {
      LayOutPlain(&mem, client);
    }
    mem.FillSolidRect(&client, RGB(255, 255, 255));
    CPen* line = CGdiMgr::GetInstance().GetPen(PS_SOLID, 1, bottomLineColour_);
    CPen* previousPen = mem.SelectObject(line);
    mem.MoveTo(0, client.Height() - 1);
    mem.LineTo(client.Width(), client.Height() - 1);
    mem.SelectObject(previousPen);
    Gdiplus::Graphics graphics(&mem);
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    const int top = client.Height() - HeightOf(pictures_[kNormalPicture]);
    if (ScrollModeActive()) PaintButton(graphics, previousPicture_.get(), previousRect_, previousHover_);
    for (const PlacedTab& tab : placed_) PaintTab(&mem, graphics, tab, top);
    if (ScrollModeActive()) PaintButton(graphics, nextPicture_.get(), nextRect_, nextHover_);
  }
  mem.CopyToTarget();
}

void CUTab::PaintButton(Gdiplus::Graphics& graphics, Gdiplus::Image* image, const CRect& rect, int hover) {
  if (image == nullptr || image->GetWidth() == 0) return;
  const int frame = static_cast<int>(image->GetWidth()) / 4;
  graphics.DrawImage(image, Gdiplus::Rect(rect.left, rect.top, frame, rect.Height()), hover * frame, 0, frame,
                     static_cast<int>(image->GetHeight()), Gdiplus::UnitPixel);
}

void CUTab::PaintTab(CDC* dc, Gdiplus::Graphics& graphics, const PlacedTab& tab, int top) {
  Gdiplus::Image* picture = PictureFor(tab.index);
  const int w = WidthOf(pictures_[kNormalPicture]), h = HeightOf(pictures_[kNormalPicture]);
  const int q = w / 4, k = w / 2;
  if (picture != nullptr && picture->GetWidth() > 0) {
    const int pw = static_cast<int>(picture->GetWidth()), ph = static_cast<int>(picture->GetHeight());
    graphics.DrawImage(picture, Gdiplus::Rect(tab.pictureLeft, top, q, h), 0, 0, pw / 4, ph, Gdiplus::UnitPixel);
    graphics.DrawImage(picture, Gdiplus::Rect(tab.pictureLeft + q, top, tab.middleWidth, h), pw / 4, 0, pw / 4, ph,
                       Gdiplus::UnitPixel);
    graphics.DrawImage(picture, Gdiplus::Rect(tab.rightHalfLeft, top, k, h), pw / 2, 0, pw - pw / 2, ph,
                       Gdiplus::UnitPixel);
  }
  // The caption box starts at the tab's own x (the plain strip's pictures sit i
  // pixels left of it).
  const int x = ScrollModeActive() ? tab.pictureLeft : tab.pictureLeft + tab.index;
  const CRect gdiPlusBox(x + q - 3, top + 5, x + q - 3 + tab.tabWidth - q, top + 5 + h - 10);
  CUFont* font = FontFor(tab.index);
  int textHeight = 0;
  if (font != nullptr) {
    CFont* previous = dc->SelectObject(static_cast<CFont*>(font));
    textHeight = dc->GetTextExtent(QStringLiteral("A")).cy;
    dc->SelectObject(previous);
  }
  const int gdiTop = top + 5 + (h - textHeight - 9) / 2;
  const CRect gdiBox(x - 1, gdiTop, x - 1 + tab.tabWidth, gdiTop + h - 10);
  PaintCaption(dc, graphics, tab.index, gdiPlusBox, gdiBox);
}

void CUTab::PaintCaption(CDC* dc, Gdiplus::Graphics& graphics, int index, const CRect& gdiPlusBox,
                         const CRect& gdiBox) {
  CUFont* font = FontFor(index);
  if (font == nullptr) return;
  const CString label = LabelOf(titles_.at(index));
  const bool selected = index == selected_;
  if (qv::SiteValues().Get(&SiteEditionValues::useDcDrawCopy) != 0) {
    dc->SyncPainter();
    CFont* previous = dc->SelectObject(static_cast<CFont*>(font));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(selected ? selectedTextColour_ : normalTextColour_);
    CRect box = gdiBox;
    dc->DrawText(label, &box, DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    dc->SelectObject(previous);
    return;
  }
  if (font->GetGdiPlusFont() == nullptr) return;
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentNear);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  format.SetFormatFlags(Gdiplus::StringFormatFlagsNoWrap);
  const Gdiplus::SolidBrush brush = OpaqueBrush(selected ? RGB(0, 117, 203) : RGB(0, 0, 0));
  const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(gdiPlusBox.left), static_cast<Gdiplus::REAL>(gdiPlusBox.top),
                              static_cast<Gdiplus::REAL>(gdiPlusBox.Width()),
                              static_cast<Gdiplus::REAL>(gdiPlusBox.Height()));
  graphics.DrawString(label, -1, font->GetGdiPlusFont(), layout, &format, &brush);
}

// ---- scrolling ------------------------------------------------------------------------------

int CUTab::ScrollWidthOf(CDC* dc, int index) const {
  return MeasureGdi(dc, index) + 3 * (WidthOf(pictures_[kNormalPicture]) / 4);
}

int CUTab::ButtonsWidth() const { return WidthOf(previousPicture_) / 4 + WidthOf(nextPicture_) / 4; }

void CUTab::ScrollTabs(int kind) {
  if (!scrollable_ || m_hWnd == 0) return;
  switch (kind) {
    case TAB_SCROLL_PREVIOUS:
      ScrollPrevious();
      break;
    case TAB_SCROLL_NEXT:
      ScrollNext();
      break;
    case TAB_SCROLL_ADDED:
      ScrollToAdded();
      break;
    case TAB_SCROLL_REMOVED:
      ScrollAfterRemoval();
      break;
    default:
      break;
  }
}

void CUTab::ScrollPrevious() {
  if (selected_ < 1) return;
  if (selected_ == firstVisible_) --firstVisible_;
  --selected_;
  LayOut();
  TellSelection();
  Invalidate(FALSE);
}

void CUTab::ScrollNext() {
  if (selected_ >= static_cast<int>(titles_.size()) - 1) return;
  if (selected_ == lastVisible_) {
    ++lastVisible_;
    MeasuringDc dc;
    CRect client;
    GetClientRect(&client);
    // The new last tab is drawn bold once it is selected.
    const int oldSelected = selected_;
    selected_ = lastVisible_;
    int total = ButtonsWidth() + ScrollWidthOf(&dc, lastVisible_);
    int first = lastVisible_;
    while (first > 0 && total + ScrollWidthOf(&dc, first - 1) <= client.Width()) {
      total += ScrollWidthOf(&dc, first - 1);
      --first;
    }
    selected_ = oldSelected;
      firstVisible_ = first;
  }
  ++selected_;
  LayOut();
  TellSelection();
  Invalidate(FALSE);
}

void CUTab::ScrollToAdded() {
  if (selected_ < 0 || selected_ >= titles_.size()) return;
  MeasuringDc dc;
  CRect client;
  GetClientRect(&client);
  int total = ButtonsWidth() + ScrollWidthOf(&dc, selected_);
  for (int i = selected_ - 1; i >= 0; --i) {
    total += ScrollWidthOf(&dc, i);
    if (total > client.Width()) {
      firstVisible_ = i + 1;
      break;
    }
  }
  Invalidate(FALSE);
}

void CUTab::ScrollAfterRemoval() {
  if (firstVisible_ <= 0) return;
  MeasuringDc dc;
  CRect client;
  GetClientRect(&client);
  const int count = static_cast<int>(titles_.size());
  firstVisible_ = std::min(firstVisible_, count);
  int total = ButtonsWidth();
  for (int i = firstVisible_; i < std::min(lastVisible_, count); ++i) total += ScrollWidthOf(&dc, i);
  for (int i = firstVisible_ - 1; i >= 0; --i) {
    const int width = ScrollWidthOf(&dc, i);
    if (total + width > client.Width()) break;
    total += width;
    firstVisible_ = i;
  }
  Invalidate(FALSE);
}

void CUTab::OnPreviousButton() {
  if (selected_ >= 0) ScrollTabs(TAB_SCROLL_PREVIOUS);
}

void CUTab::OnNextButton() {
  if (selected_ >= 0) ScrollTabs(TAB_SCROLL_NEXT);
}

// ---- selection and closing ------------------------------------------------------------------

void CUTab::TellSelection() {
  if (selected_ < 0 || selected_ >= titles_.size()) return;
  const CString title = titles_.at(selected_);
  if (CWnd* parent = GetParent()) parent->SendMessage(UM_TAB_SELECTED, reinterpret_cast<WPARAM>(&title), 0);
}

void CUTab::SetSelected(int index) {
  if (index < -1 || index >= titles_.size()) return;
  selected_ = index;
  if (m_hWnd != 0) Invalidate(FALSE);
}

void CUTab::SelectAndTell(int index) {
  selected_ = index;
  LayOut();
  TellSelection();
  Invalidate(FALSE);
}

void CUTab::CloseTab(int index) {
  if (index == selected_) {
    if (CWnd* parent = GetParent()) parent->PostMessage(UM_TAB_CLOSED, 0, 0);
    selected_ = -1;
  }
  titles_.removeAt(index);
  if (index < selected_) --selected_;
  if (hover_ >= titles_.size()) hover_ = -1;
  ScrollTabs(TAB_SCROLL_REMOVED);
  LayOut();
  Invalidate(FALSE);
}

void CUTab::CloseCurrentFromMenu() {
  if (CWnd* parent = GetParent()) parent->PostMessage(UM_TAB_CLOSED, 0, 0);
  if (selected_ >= 0 && selected_ < titles_.size()) {
    titles_.removeAt(selected_);
    selected_ = selected_ > 0 ? selected_ - 1 : -1;
  }
  if (hover_ >= titles_.size()) hover_ = -1;
  ScrollTabs(TAB_SCROLL_REMOVED);
  LayOut();
}

void CUTab::CloseAll() {
  if (CWnd* parent = GetParent()) parent->PostMessage(UM_TAB_CLOSED, 0, 0);
  titles_.clear();
  selected_ = -1;
  hover_ = -1;
  firstVisible_ = 0;
  lastVisible_ = -1;
  LayOut();
}

void CUTab::ShowCloseMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, ID_TAB_CLOSE_CURRENT, QStringLiteral(u"현재 탭 닫기"));
  menu.AppendMenu(MF_STRING, ID_TAB_CLOSE_ALL, QStringLiteral(u"모든 탭 닫기"));
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, cursor.x, cursor.y, -1, CString(), CString(), 15, 1);
  if (chosen == ID_TAB_CLOSE_CURRENT) {
    CloseCurrentFromMenu();
  } else if (chosen == ID_TAB_CLOSE_ALL) {
    CloseAll();
  }
  Invalidate(FALSE);
}

// ---- input ----------------------------------------------------------------------------------

int CUTab::TabAt(CPoint point) const {
  for (size_t i = 0; i < tabRects_.size(); ++i)
    if (tabRects_[i].PtInRect(point)) return firstVisible_ + static_cast<int>(i);
  return -1;
}

int CUTab::CloseBoxAt(CPoint point) const {
  for (size_t i = 0; i < closeRects_.size(); ++i)
    if (closeRects_[i].PtInRect(point)) return firstVisible_ + static_cast<int>(i);
  return -1;
}

void CUTab::TrackLeave() {
  if (tracking_) return;
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof(track);
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = m_hWnd;
  tracking_ = ::TrackMouseEvent(&track);
}

void CUTab::OnMouseMove(UINT flags, CPoint point) {
  TrackLeave();
  const int previousHover = previousRect_.PtInRect(point) ? 1 : 0;
  const int nextHover = nextRect_.PtInRect(point) ? 1 : 0;
  if (previousHover != 0 || nextHover != 0) SetCursor(LoadCursor(nullptr, IDC_HAND));
  if (previousHover != previousHover_ || nextHover != nextHover_) {
    previousHover_ = previousHover;
    nextHover_ = nextHover;
    Invalidate(FALSE);
  }
  if (closable_ && CloseBoxAt(point) >= 0) SetCursor(LoadCursor(nullptr, IDC_HAND));
  const int tab = TabAt(point);
  if (tab >= 0 && tab != hover_) {
    hover_ = tab;
    Invalidate(FALSE);
  }
  CWnd::OnMouseMove(flags, point);
}

void CUTab::OnMouseLeave() {
  tracking_ = FALSE;
  hover_ = -1;
  previousHover_ = nextHover_ = 0;
  Invalidate(FALSE);
}

void CUTab::OnLButtonDown(UINT flags, CPoint point) {
  if (previousRect_.PtInRect(point)) {
    if (selected_ >= 0) ScrollTabs(TAB_SCROLL_PREVIOUS);
    return;
  }
  if (nextRect_.PtInRect(point)) {
    if (selected_ >= 0) ScrollTabs(TAB_SCROLL_NEXT);
    return;
  }
  const int closing = closable_ ? CloseBoxAt(point) : -1;
  if (closing >= 0) {
    CloseTab(closing);
    return;
  }
  const int tab = TabAt(point);
  if (tab >= 0) SelectAndTell(tab);
  CWnd::OnLButtonDown(flags, point);
}

void CUTab::OnRButtonDown(UINT flags, CPoint point) {
  if (!scrollable_) return;
  const int tab = TabAt(point);
  if (tab < 0) return;
  SelectAndTell(tab);
  UpdateWindow();
  ShowCloseMenu();
  CWnd::OnRButtonDown(flags, point);
}

void CUTab::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const int count = static_cast<int>(titles_.size());
  if (key == VK_LEFT) {
    if (selected_ > 0) {
      if (selected_ == firstVisible_) --firstVisible_;
      SelectAndTell(selected_ - 1);
    }
    return;
  }
  if (key == VK_RIGHT) {
    if (selected_ < count - 1) SelectAndTell(selected_ + 1);
    return;
  }
  CWnd::OnKeyDown(key, repeat, flags);
}
