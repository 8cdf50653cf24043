/*
 * Shows a strip of icon buttons beside the main window and slides it in and out. CreateBar loads
 * the style before the window exists, because OnCreate builds the buttons from it. A new size,
 * scroll position or button set leads to WM_SIZE, where LayoutButtons places the children and
 * ApplyColourKeyMask cuts the window's shape. Three flags steer the rest: barEnabled_ says whether
 * the bar is wanted, collapsed_ selects the picture and the rectangle, and animating_ blocks
 * clicks while a timer slides the bar. PreTranslateMessage sees mouse input before the buttons do
 * and hands a clicked entry to CQuickMenuActions.
 */
#include "mainview/quick_menu_bar.h"

#include "common/invite_barrier_notice.h"

#include <QBitmap>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "common/messenger_mgr.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "common/window_handles.h"
#include "common/window_factory.h"
#include "mainview/main_view.h"
#include "net/quick_menu_tokens.h"
#include "platform/draw/window_dc.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/style_mgr.h"

namespace {

constexpr UINT kToggleButtonId = 1099;
// Entry buttons count up from here by index, so their ids stay clear of the toggle command 1099
// for up to 99 buttons.
constexpr UINT kFirstButtonId = 1000;
constexpr int kSlideTimerMs = 5;

// An empty name, a failed load and an image of zero width all give nullptr, so callers test the
// pointer alone before they draw or measure.
std::unique_ptr<Gdiplus::Image> LoadSkinImage(const CString& name) {
  if (name.isEmpty()) return nullptr;
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(GetSkinImagePath(name)));
  if (!image || image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0) return nullptr;
  return image;
}

// Selection entries written with "!" first, each group in its old order.
CStringArray HiddenEntriesFirst(const CStringArray& selection) {
  // The selection A, !B, C, !D becomes !B, !D, A, C. LayoutButtons relies on this grouping: it
  // places one separator where the marked entries end.
  CStringArray ordered;
  for (const CString& entry : selection) {
    if (entry.contains('!')) ordered.append(entry);
  }
  for (const CString& entry : selection) {
    if (!entry.contains('!')) ordered.append(entry);
  }
  return ordered;
}

// Stands in wherever style_ is null, so the metrics can be read without a further test. The
// reference stays valid because the object is static.
const drawStyleQuickMenu& DefaultStyle() {
  static const drawStyleQuickMenu style;
  return style;
}

}  // namespace

QuickMenuEdition QuickMenuEdition::ForSite(const CString& site) {
  QuickMenuEdition edition;
  edition.captions = site == "SITE11" || site == "SITE24" || site == "SITE35" || site == "SITE36" ||
                     site == "VORNEL_BUNDLE";
  edition.separatorLine = site == "SITE11" || site == "SITE35";
  edition.twoColumns = site == "SITE23";
  edition.site11Layout = site == "SITE11";
  return edition;
}

BEGIN_MESSAGE_MAP(CQuickMenus, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
  ON_WM_MOUSEWHEEL()
  ON_COMMAND(kToggleButtonId, &CQuickMenus::OnToggleButton)
  ON_MESSAGE(UM_OWNER_MOVED, &CQuickMenus::OnOwnerMoved)
  ON_MESSAGE(UM_QUICK_MENU_BADGE, &CQuickMenus::OnBadge)
  ON_MESSAGE(UM_INVITE_BARRIER_NOTICE, &CQuickMenus::OnChineseWallDenied)
  ON_MESSAGE(UM_PEER_ANSWER, &CQuickMenus::OnPeerAnswer)
  ON_MESSAGE(UM_PORTAL_TOKEN_READY, &CQuickMenus::OnPortalTokenReady)
  ON_MESSAGE(UM_PORTAL_TOKEN_TIMEOUT, &CQuickMenus::OnPortalTokenTimeout)
END_MESSAGE_MAP()

CQuickMenus::CQuickMenus(std::unique_ptr<IQuickMenuServices> services)
    : services_(services ? std::move(services) : std::make_unique<CQuickMenuServices>(0)),
      actions_(*services_),
      edition_(QuickMenuEdition::ForSite(GetSiteCode())) {}

CQuickMenus::~CQuickMenus() {
  // The window is destroyed while the members still live, since OnDestroy works on the buttons and
  // their pointers.
  if (m_hWnd != 0) DestroyWindow();
}

// ---- creation ---------------------------------------------------------------------------

BOOL CQuickMenus::CreateBar(CWnd* owner) {
  owner_ = owner;
  // The style and its images must be loaded before CreateEx: OnCreate runs inside it, and
  // BuildButtons there needs style_ and barWidth_.
  style_ = GETSINGLE(CStyleMgr).GetDrawStyleAs<drawStyleQuickMenu>("QUICK");
  LoadStyleImages();
  CRect rect = OwnerRect();
  // The bar starts just left of the main window: with the window's left edge at 500 and a bar
  // width of 60 it covers 440 to 500. Expand or Collapse sets the real place later.
  rect.OffsetRect(-barWidth_, 0);
  rect.right = rect.left + barWidth_;
  // The bar beside the main window never takes the activation from the user's windows.
  if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_LAYERED | WS_EX_NOACTIVATE, "QuorvexQuickMenu", kQuickMenuTitle,
                WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, owner, 0)) {
    return FALSE;
  }
  // The handle exists only from here on. Another implementation of the services is not told of it;
  // the actions get it in either case.
  if (auto* ready = dynamic_cast<CQuickMenuServices*>(services_.get())) ready->SetBar(m_hWnd);
  actions_.SetBarWindow(m_hWnd);
  return TRUE;
}

void CQuickMenus::LoadStyleImages() {
  const drawStyleQuickMenu& style = style_ != nullptr ? *style_ : DefaultStyle();
  topImage_ = LoadSkinImage(style.images[0]);
  middleImage_ = LoadSkinImage(style.images[1]);
  bottomImage_ = LoadSkinImage(style.images[2]);
  smallImage_ = LoadSkinImage(style.images[3]);
  // The top image sets the width of the whole bar. Without it the width is 0, and the expanded bar
  // has no area.
  barWidth_ = topImage_ ? static_cast<int>(topImage_->GetWidth()) : 0;
}

int CQuickMenus::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // The tooltip window must exist before BuildButtons, because MakeButton registers each button
  // with it.
  tooltip_.Create(this);
  tooltip_.SetMaxTipWidth(300);
  tooltip_.SetDelayTime(TTDT_AUTOPOP, 30000);
  BuildButtons(false);
  if (edition_.separatorLine) lineImage_ = LoadSkinImage("quickmenu_bg_line.png");
  // A layered window stays invisible until its attributes are set.
  SetLayeredWindowAttributes(kQuickMenuColourKey, 0, LWA_COLORKEY);
  return 0;
}

void CQuickMenus::OnDestroy() {
  HideAllButtons();
  // The plain pointers go before their owners, so no entry is left pointing at a deleted button.
  buttonPointers_.clear();
  buttons_.clear();
  addButton_.reset();
  settingsButton_.reset();
  CWnd::OnDestroy();
}

CUQuickMenuButton* CQuickMenus::MakeButton(const QUICK_MENU_ITEM& item, UINT id) {
  const drawStyleQuickMenu& style = style_ != nullptr ? *style_ : DefaultStyle();
  auto button = std::make_unique<CUQuickMenuButton>();
  // Buttons start with no size; LayoutButtons gives them their place and decides whether they
  // show.
  button->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this, id);
  const COLORREF captionColours[3] = {static_cast<COLORREF>(style.extraMetrics[0]),
                                      static_cast<COLORREF>(style.extraMetrics[1]),
                                      static_cast<COLORREF>(style.extraMetrics[2])};
  button->SetStyle(GetSkinImagePath(item.icon), style.itemColour, style.font.face, style.font.size, style.font.size,
                   captionColours, style.extraMetrics[3]);
  button->key = item.key;
  if (edition_.captions) button->caption = item.caption;
  button->action = item.action;
  button->isPost = item.isPost != 0;
  button->isMenu = item.isMenu != 0;
  button->isResize = item.isResize != 0;
  button->shown = item.shown != 0;
  button->systemCode = item.systemCode;
  // The tooltip carries the caption in editions that do not draw captions as well.
  tooltip_.AddTool(button.get(), item.caption);
  CUQuickMenuButton* raw = button.get();
  buttons_.push_back(std::move(button));
  // buttons_ owns the button, while buttonPointers_ lists the same buttons in the same order for
  // layout, badges and clicks. Both must change together.
  buttonPointers_.push_back(raw);
  return raw;
}

void CQuickMenus::BuildButtons(bool clearFirst) {
  if (clearFirst) {
    // The tooltip lets go of each button before the button is deleted.
    for (CUQuickMenuButton* button : buttonPointers_) tooltip_.DelTool(button);
    buttonPointers_.clear();
    buttons_.clear();
  }
  const drawStyleQuickMenu& style = style_ != nullptr ? *style_ : DefaultStyle();
  captionImage_ = LoadSkinImage("quickmenu_text.png");
  CMessengerMgr& configuration = GETSINGLE(CMessengerMgr);
  std::vector<QUICK_MENU_ITEM>& records = configuration.QuickMenuRecords();
  // The entry is a copy, so cutting its "!" below leaves the stored selection as it was.
  for (CString entry : HiddenEntriesFirst(configuration.QuickMenuSelection())) {
    const bool shown = !entry.startsWith('!');
    if (!shown) entry = entry.mid(1);
    auto record = std::find_if(records.begin(), records.end(), [&](const QUICK_MENU_ITEM& r) { return r.key == entry; });
    // A selected key without a record gets no button and no notice.
    if (record == records.end()) continue;
    // The flag is written into the configuration's own record, which the reference reaches, and
    // MakeButton then copies it to the button.
    record->shown = shown ? 1 : 0;
    CUQuickMenuButton* button = MakeButton(*record, kFirstButtonId + static_cast<UINT>(buttons_.size()));
    if (itemSizeFixed_) continue;
    // The first button fixes the item size for the bar's life.
    const CSize strip = button->IconStripSize();
    // With captions the height adds room for the text: a metric of 12 and a strip 32 high give 12
    // + 32 + 15 = 59. Without them the item is a quarter of the strip wide, so a strip of 160 by
    // 40 gives 40 by 40.
    if (edition_.captions) {
      itemHeight_ = style.metrics[9] + strip.cy + 15;
      itemWidth_ = barWidth_ - EdgeOffset() - 1;
    } else {
      itemWidth_ = strip.cx / 4;
      itemHeight_ = strip.cy;
    }
    itemSizeFixed_ = true;
  }
  // These two buttons are made once; a rebuild finds settingsButton_ set and keeps them.
  if (edition_.site11Layout && !settingsButton_) AddSite11Buttons();
}

// The two buttons stay out of buttonPointers_, so scrolling, badges and the visible count pass
// them by, and ButtonOfWindow has to look for them separately. Their actions are built-in numbers
// that take the same path as those of the entries.
void CQuickMenus::AddSite11Buttons() {
  const COLORREF black[3] = {RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0)};
  auto make = [&](const char* image, const char* action, const CString& caption) {
    auto button = std::make_unique<CUQuickMenuButton>();
    button->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0);
    button->SetStyle(GetSkinImagePath(image), RGB(255, 255, 255), CString(), 14, 14, black, 0);
    button->action = action;
    button->caption = caption;
    return button;
  };
  settingsButton_ = make("btn_quick_config.png", "1003", QString::fromUtf8("설정"));
  addButton_ = make("btn_quick_add.png", "1022", CString());
}

void CQuickMenus::Rebuild() {
  if (m_hWnd == 0) return;
  BuildButtons(true);
  CRect client;
  GetClientRect(&client);
  // The size has not changed, but the new buttons have no place yet; the posted message runs the
  // layout once the current one is done.
  PostMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
}

// ---- layout -------------------------------------------------------------------------------

int CQuickMenus::ImageHeight(const std::unique_ptr<Gdiplus::Image>& image) const {
  return image ? static_cast<int>(image->GetHeight()) : 0;
}

bool CQuickMenus::LeftSide() const { return (style_ != nullptr ? *style_ : DefaultStyle()).metrics[4] != 0; }
int CQuickMenus::EdgeOffset() const { return (style_ != nullptr ? *style_ : DefaultStyle()).metrics[5]; }
// A step of at least 1 is needed: with 0 the slide would never reach its end and its timer would
// keep running.
int CQuickMenus::SlideStep() const { return std::max(1, (style_ != nullptr ? *style_ : DefaultStyle()).metrics[6]); }

void CQuickMenus::OnSize(UINT, int cx, int cy) {
  LayoutButtons(cx, cy);
  ApplyColourKeyMask();
  Invalidate(FALSE);
}

void CQuickMenus::LayoutButtons(int clientWidth, int clientHeight) {
  const drawStyleQuickMenu& style = style_ != nullptr ? *style_ : DefaultStyle();
  const int topMargin = style.metrics[7];
  const int gap = style.metrics[8];
  const int count = static_cast<int>(buttonPointers_.size());
  const int topHeight = ImageHeight(topImage_);
  const int bottomHeight = ImageHeight(bottomImage_);
  const int slot = gap + itemHeight_;
  // A client height of 600 with a top image of 60, a bottom image of 40 and slots of 50 gives 10
  // places, or 20 in two columns. The clamp then limits this to the buttons there are.
  visibleCount_ = slot > 0 ? (clientHeight - topHeight - bottomHeight) / slot : 0;
  if (edition_.twoColumns) visibleCount_ *= 2;
  visibleCount_ = std::clamp(visibleCount_, 0, count);
  // A taller window or fewer buttons can leave the scroll position too far down: with 12 buttons,
  // 10 places and a start at 5, the start moves back to 2. In two columns an odd start is raised
  // by one, so that an even index stays in the left column.
  if (firstVisible_ + visibleCount_ > count) {
    firstVisible_ = count - visibleCount_;
    if (edition_.twoColumns && firstVisible_ % 2 != 0) firstVisible_ += 1;
  }
  firstVisible_ = std::clamp(firstVisible_, 0, std::max(0, count - 1));
  // Buttons scrolled off the top are hidden here, and those past the last place after the loop.
  for (int i = 0; i < std::min(firstVisible_, count); ++i) buttonPointers_[i]->ShowWindow(SW_HIDE);

  int y = topMargin + topHeight;
  const int offset = LeftSide() ? 1 : EdgeOffset();
  const int usable = barWidth_ - offset;
  bool passedHidden = false;
  bool separatorPlaced = false;
  int leftX = 0;
  const int last = std::min(count, firstVisible_ + visibleCount_);
  for (int i = firstVisible_; i < last; ++i) {
    CUQuickMenuButton* button = buttonPointers_[i];
    if (!button->shown) {
      passedHidden = true;
    } else if (passedHidden && !separatorPlaced) {
      separatorTop_ = y + 10;
      separatorPlaced = true;
      if (edition_.site11Layout) y += 21;
    }
    // Only the button's top edge is tested against the bottom image, so the last one shown may
    // reach into that area.
    button->ShowWindow(y <= clientHeight - bottomHeight ? SW_SHOW : SW_HIDE);
    if (!edition_.twoColumns) {
      // The item is centred in the width left beside the edge: offset 12, usable width 58 and item
      // width 40 give x = 12 + 9 = 21.
      const int x = offset + (usable - itemWidth_) / 2;
      button->MoveWindow(x, y, itemWidth_, itemHeight_, TRUE);
      y += slot;
    } else if (i % 2 == 0) {
      // The even index computes leftX and the odd one after it reuses it, and only the odd one
      // moves y on. With offset 12, usable width 100 and item width 40, the columns start at 17
      // and 63.
      leftX = offset + (usable / 2 - itemWidth_) / 2;
      button->MoveWindow(leftX, y, itemWidth_, itemHeight_, TRUE);
    } else {
      button->MoveWindow(leftX + itemWidth_ + 6, y, itemWidth_, itemHeight_, TRUE);
      y += slot;
    }
  }
  for (int i = last; i < count; ++i) buttonPointers_[i]->ShowWindow(SW_HIDE);
  // When the visible part ends before a normal entry appears, the line goes below the last marked
  // one.
  if (passedHidden && !separatorPlaced) separatorTop_ = y + 10;
  if (addButton_) {
    // The place follows from the number of all entries, not just the visible ones.
    addButton_->MoveWindow(clientWidth - itemWidth_ - 1, topHeight + (itemHeight_ + gap) * count + 61, itemWidth_,
                           itemHeight_, TRUE);
  }
  if (settingsButton_) {
    settingsButton_->MoveWindow(clientWidth - itemWidth_ - 1, clientHeight - 65, itemWidth_, itemHeight_, TRUE);
  }
}

BOOL CQuickMenus::OnMouseWheel(UINT, short delta, CPoint) {
  const int count = static_cast<int>(buttonPointers_.size());
  const int step = edition_.twoColumns ? 2 : 1;
  if (delta <= 0) {
    // Scrolling down stops once the last entry is in view. In two columns the step is a whole row,
    // but only one button is hidden here; the layout run by the posted size message hides the
    // other.
    if (firstVisible_ + visibleCount_ < count && firstVisible_ + 1 < count) {
      buttonPointers_[firstVisible_]->ShowWindow(SW_HIDE);
      firstVisible_ += step;
    }
  } else if (firstVisible_ >= 1) {
    buttonPointers_[firstVisible_]->ShowWindow(SW_HIDE);
    firstVisible_ = std::max(0, firstVisible_ - step);
  }
  CRect client;
  GetClientRect(&client);
  PostMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
  return TRUE;
}

// The colour key's pixels of the background are left out of the window's shape.
void CQuickMenus::ApplyColourKeyMask() {
  CRect client;
  GetClientRect(&client);
  // A slide passes through width 0, where there is no picture to build a shape from.
  if (client.IsRectEmpty()) return;
  QImage canvas(client.Width(), client.Height(), QImage::Format_RGB32);
  canvas.fill(Qt::white);
  {
    QPainter painter(&canvas);
    auto draw = [&](const std::unique_ptr<Gdiplus::Image>& image, const QRect& target) {
      if (image && image->Pixels() != nullptr) painter.drawImage(target, *image->Pixels());
    };
    // The pictures must match what OnPaint draws in the same state, or the shape would cut into
    // visible parts of the bar.
    if (collapsed_) {
      draw(smallImage_, QRect(0, 0, ImageHeight(smallImage_) > 0 ? smallImage_->GetWidth() : 0, ImageHeight(smallImage_)));
    } else {
      draw(middleImage_, QRect(0, 0, client.Width(), client.Height()));
      draw(topImage_, QRect(0, 0, barWidth_, ImageHeight(topImage_)));
      draw(bottomImage_, QRect(0, client.Height() - ImageHeight(bottomImage_), barWidth_, ImageHeight(bottomImage_)));
    }
  }
  const QColor key(GetRValue(kQuickMenuColourKey), GetGValue(kQuickMenuColourKey), GetBValue(kQuickMenuColourKey));
  // The mask marks the key colour's pixels; the region of its bitmap leaves them out.
  const QImage mask = canvas.createMaskFromColor(key.rgb(), Qt::MaskInColor);
  const QRegion shape(QBitmap::fromImage(mask));
  // When no pixel has the key colour, an empty region is passed instead of a full rectangle.
  if (shape == QRegion(0, 0, client.Width(), client.Height())) SetWindowRgn(QRegion(), FALSE);
  else SetWindowRgn(shape, FALSE);
}

// ---- painting -------------------------------------------------------------------------------

void CQuickMenus::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CUMemDC mem(&dc, &client);
  {
    // The inner block ends graphics before the buffer is copied to the window, so all drawing is
    // finished by then.
    Gdiplus::Graphics graphics(&mem);
    mem.FillSolidRect(&client, RGB(255, 255, 255));
    if (collapsed_) {
      if (smallImage_) graphics.DrawImage(smallImage_.get(), 0, 0);
    } else {
      if (middleImage_) {
        // The middle image is stretched over the whole client area, without its last row of
        // pixels; the top and bottom images are then drawn over it at their own size.
        graphics.DrawImage(middleImage_.get(), Gdiplus::Rect(0, 0, client.Width(), client.Height()), 0, 0,
                           static_cast<Gdiplus::INT>(middleImage_->GetWidth()), static_cast<Gdiplus::INT>(middleImage_->GetHeight()) - 1,
                           Gdiplus::UnitPixel);
      }
      if (topImage_) graphics.DrawImage(topImage_.get(), 0, 0);
      if (captionImage_) {
        graphics.DrawImage(captionImage_.get(), client.Width() - static_cast<Gdiplus::INT>(captionImage_->GetWidth()) - 17, 47);
      }
      if (bottomImage_) graphics.DrawImage(bottomImage_.get(), 0, client.Height() - ImageHeight(bottomImage_));
      if (edition_.separatorLine && lineImage_ && separatorTop_ > 0) {
        graphics.DrawImage(lineImage_.get(), Gdiplus::Rect(2, separatorTop_, static_cast<Gdiplus::INT>(lineImage_->GetWidth()), 1));
      }
    }
  }
  mem.CopyToTarget();
}

// ---- sliding --------------------------------------------------------------------------------

CRect CQuickMenus::OwnerRect() const {
  // Without an owner window the rectangle is empty, at 0, 0.
  CRect rect;
  if (owner_ != nullptr && owner_->m_hWnd != 0) owner_->GetWindowRect(&rect);
  return rect;
}

CRect CQuickMenus::ExpandedRect() const {
  const CRect main = OwnerRect();
  if (LeftSide()) return CRect(main.left - EdgeOffset() - barWidth_, main.top, main.left - EdgeOffset(), main.bottom);
  // On the right the bar overlaps the main window by the edge offset: a right edge at 800, an
  // offset of 12 and a width of 70 give 788 to 858.
  return CRect(main.right - EdgeOffset(), main.top, main.right - EdgeOffset() + barWidth_, main.bottom);
}

CRect CQuickMenus::CollapsedRect() const {
  const CRect main = OwnerRect();
  const int width = smallImage_ ? static_cast<int>(smallImage_->GetWidth()) : 0;
  const int height = ImageHeight(smallImage_);
  const int top = main.top + ImageHeight(topImage_);
  if (LeftSide()) return CRect(main.left - width, top, main.left, top + height);
  // The SITE11 layout shows no tab when collapsed, so its rectangle is empty.
  if (edition_.site11Layout) return CRect(main.right, top, main.right, top);
  return CRect(main.right, top, main.right + width, top + height);
}

void CQuickMenus::ShowVisibleButtons() {
  const int count = static_cast<int>(buttonPointers_.size());
  for (int i = firstVisible_; i < std::min(count, firstVisible_ + visibleCount_); ++i) {
    buttonPointers_[i]->ShowWindow(SW_SHOW);
  }
}

void CQuickMenus::HideAllButtons() {
  for (CUQuickMenuButton* button : buttonPointers_) {
    if (button->m_hWnd != 0) button->ShowWindow(SW_HIDE);
  }
}

void CQuickMenus::Expand(bool animate) {
  // The flag is cleared before the window moves, so painting and shape already use the open bar's
  // images.
  collapsed_ = false;
  ShowVisibleButtons();
  Invalidate(FALSE);
  const CRect main = OwnerRect();
  if (animate) {
    // The slide starts from width 0, and the timer widens the bar until it is complete. The call
    // returns at once, with animating_ set until the last tick.
    MoveWindow(main.left, main.top, 0, main.Height(), TRUE);
    animating_ = true;
    SetTimer(LeftSide() ? kExpandLeftTimer : kExpandRightTimer, kSlideTimerMs);
    return;
  }
  MoveWindow(ExpandedRect(), TRUE);
}

void CQuickMenus::Collapse(bool animate) {
  // A disabled bar is shrunk to nothing without a slide, whatever the caller asked for.
  if (!barEnabled_) {
    MoveWindow(0, 0, 0, 0, TRUE);
    return;
  }
  if (animate) {
    // collapsed_ stays false during the slide, so the shrinking bar still shows its open face;
    // FinishCollapse sets it.
    animating_ = true;
    SetTimer(LeftSide() ? kCollapseLeftTimer : kCollapseRightTimer, kSlideTimerMs);
    return;
  }
  HideAllButtons();
  // Collapsed before the move: the new size's shape is the small tab's.
  collapsed_ = true;
  MoveWindow(CollapsedRect(), TRUE);
  Invalidate(FALSE);
}

void CQuickMenus::Toggle() {
  if (animating_) return;
  if (collapsed_) {
    ShowBesideMainView();
    Expand(true);
  } else {
    Collapse(true);
  }
}

// The bar goes with the main window (attached to its frame) only while it is enabled, so
// showing the main window never brings back a bar the user has not asked for.
void CQuickMenus::GoWithOwner(bool on) {
  auto* frame = dynamic_cast<CUSkinFrameWnd*>(owner_);
  if (frame == nullptr || m_hWnd == 0) return;
  // Detaching first keeps a repeated call from attaching the bar twice.
  frame->DetachWindow(m_hWnd);
  if (on) frame->AttachWindow(m_hWnd);
}

void CQuickMenus::ShowBesideMainView() {
  // The bar is shown only along with a visible main view, or when there is no main view window at
  // all.
  if (::IsWindowVisible(GetMainViewWindow()) || GetMainViewWindow() == 0) ShowWindow(SW_SHOWNOACTIVATE);
}

void CQuickMenus::SetBarVisible(bool on) {
  // The flag must be set before Collapse, which reads it: with the bar switched off, Collapse
  // gives the window an empty rectangle instead of the small tab.
  barEnabled_ = on;
  GoWithOwner(on);
  if (!on) {
    Collapse(false);
    return;
  }
  ShowBesideMainView();
  Expand(false);
}

void CQuickMenus::ShowCollapsed() {
  // Enabled first, so that Collapse moves to the small tab and does not shrink the bar to nothing.
  barEnabled_ = true;
  GoWithOwner(true);
  ShowBesideMainView();
  Collapse(false);
}

void CQuickMenus::FinishCollapse() {
  HideAllButtons();
  MoveWindow(CollapsedRect(), TRUE);
  // Without a tab image on the right side there is nothing to show, so the window is hidden.
  // Toggle shows it again before it expands.
  if (!LeftSide() && !smallImage_) ShowWindow(SW_HIDE);
  collapsed_ = true;
  animating_ = false;
  // The move above ran with collapsed_ still false, so its shape was that of the open bar; the
  // mask is cut again for the tab.
  ApplyColourKeyMask();
  Invalidate(FALSE);
}

void CQuickMenus::OnTimer(UINT_PTR id) {
  if (id != kExpandLeftTimer && id != kExpandRightTimer && id != kCollapseLeftTimer && id != kCollapseRightTimer) {
    CWnd::OnTimer(id);
    return;
  }
  animating_ = true;
  CRect rect;
  GetWindowRect(&rect);
  const CRect main = OwnerRect();
  const int step = SlideStep();
  switch (id) {
    case kExpandLeftTimer:
      // The width may overshoot before this branch corrects it: a bar of 70 with a step of 20 goes
      // 20, 40, 60, 80 and is then set to 70, which also ends the slide.
      if (rect.Width() >= barWidth_) {
        MoveWindow(main.left - barWidth_, main.top, barWidth_, main.Height(), TRUE);
        KillTimer(id);
        animating_ = false;
      } else {
        MoveWindow(rect.left - step, rect.top, rect.Width() + step, rect.Height(), TRUE);
      }
      break;
    case kExpandRightTimer: {
      const int left = main.right - (edition_.site11Layout ? 3 : 12);
      // Here the width is capped while it grows: 20, 40, 60, 70. The tick after that finds the
      // full width, sets the final place and stops the timer.
      if (rect.Width() < barWidth_ - 1) {
        MoveWindow(left, rect.top, std::min(barWidth_, rect.Width() + step), rect.Height(), TRUE);
      } else {
        MoveWindow(left, rect.top, barWidth_, rect.Height(), TRUE);
        KillTimer(id);
        animating_ = false;
      }
      break;
    }
    case kCollapseLeftTimer:
    case kCollapseRightTimer:
      if (rect.Width() > 0) {
        // A width of 25 with a step of 10 goes 15, 5, 0, and the next tick finishes. The edge next
        // to the main window stays in place: the right edge for a bar on the left, the left edge
        // for one on the right.
        const int width = std::max(0, rect.Width() - step);
        const int left = id == kCollapseLeftTimer ? rect.right - width : rect.left;
        MoveWindow(left, rect.top, width, rect.Height(), TRUE);
      } else {
        KillTimer(id);
        FinishCollapse();
      }
      break;
    default:
      break;
  }
}

void CQuickMenus::OnToggleButton() { Collapse(true); }

// Keeps the bar beside the main window as that moves or changes size. During a slide this sets the
// full width again: an expansion then ends on its next tick, and a collapse shrinks once more from
// there.
LRESULT CQuickMenus::OnOwnerMoved(WPARAM, LPARAM) {
  if (!barEnabled_) {
    MoveWindow(0, 0, 0, 0, TRUE);
    return 0;
  }
  const CRect main = OwnerRect();
  if (collapsed_) {
    MoveWindow(CollapsedRect(), TRUE);
  } else if (LeftSide()) {
    MoveWindow(main.left - barWidth_, main.top, barWidth_, main.Height(), TRUE);
  } else {
    MoveWindow(main.right - EdgeOffset(), main.top, barWidth_, main.Height(), TRUE);
  }
  return 0;
}

// ---- messages --------------------------------------------------------------------------------

LRESULT CQuickMenus::OnBadge(WPARAM wParam, LPARAM lParam) {
  const CString action = qv::TakePostedValue<CString>(wParam);
  for (CUQuickMenuButton* button : buttonPointers_) {
    if (button->action == action) {
      // The count goes to the first button with this action; a second button with the same action
      // keeps its old badge.
      button->SetBadgeCount(static_cast<int>(lParam));
      break;
    }
  }
  return 0;
}

LRESULT CQuickMenus::OnChineseWallDenied(WPARAM, LPARAM) {
  actions_.OnChineseWallDenied();
  return 0;
}

LRESULT CQuickMenus::OnPeerAnswer(WPARAM wParam, LPARAM lParam) {
  // The posted array is owned here and freed on return. A missing one becomes an empty list, which
  // the actions ignore.
  std::unique_ptr<CStringArray> replies = qv::TakePosted<CStringArray>(lParam);
  actions_.OnPeerAnswer(wParam == 1, replies ? *replies : CStringArray());
  return 0;
}

LRESULT CQuickMenus::OnPortalTokenReady(WPARAM, LPARAM) {
  actions_.OnPortalTokenReady();
  return 0;
}

LRESULT CQuickMenus::OnPortalTokenTimeout(WPARAM, LPARAM) {
  actions_.OnPortalTokenTimeout();
  return 0;
}

// ---- clicks ------------------------------------------------------------------------------------

CUQuickMenuButton* CQuickMenus::ButtonOfWindow(HWND hwnd) const {
  for (CUQuickMenuButton* button : buttonPointers_) {
    if (button->m_hWnd == hwnd) return button;
  }
  if (settingsButton_ && settingsButton_->m_hWnd == hwnd) return settingsButton_.get();
  if (addButton_ && addButton_->m_hWnd == hwnd) return addButton_.get();
  return nullptr;
}

void CQuickMenus::OnItemCommand(const CUQuickMenuButton& button) {
  // The click carries its own copies of the strings, so it does not depend on the button while the
  // action runs.
  actions_.Run({button.key, button.action, button.isPost, button.isMenu, button.isResize, button.systemCode});
}

// A click is a press and a release on the same button; nothing counts while the bar
// slides, and a click on the collapsed tab opens it.
BOOL CQuickMenus::PreTranslateMessage(MSG* msg) {
  if (tooltip_.m_hWnd != 0) tooltip_.RelayEvent(msg);
  switch (msg->message) {
    case WM_SYSKEYDOWN:
      // Alt+F4 is swallowed so that the key does not close the bar.
      if (msg->wParam == VK_F(4)) return TRUE;
      break;
    case WM_MOUSEWHEEL:
      // A wheel turn over a button is sent on to the bar, which does the scrolling; the bar's own
      // message takes the normal way.
      if (msg->hwnd != m_hWnd) {
        SendMessage(WM_MOUSEWHEEL, msg->wParam, msg->lParam);
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN:
      // Only a press on a child window of the open bar is remembered.
      if (!collapsed_ && msg->hwnd != m_hWnd) pressed_ = msg->hwnd;
      break;
    case WM_LBUTTONDBLCLK:
      // The second press of a double click arrives as this message instead of a button-down. It
      // collapses the bar, and the release that follows is dropped because the slide is running.
      if (animating_) return TRUE;
      if (!collapsed_) Collapse(true);
      break;
    case WM_LBUTTONUP: {
      if (animating_) return TRUE;
      if (collapsed_) {
        Expand(true);
      } else if (msg->hwnd == m_hWnd) {
        // A release on the bar's own surface, outside the buttons, closes it.
        Collapse(true);
      } else if (pressed_ == 0 || pressed_ == msg->hwnd) {
        const CUQuickMenuButton* button = ButtonOfWindow(msg->hwnd);
        // A button without an action takes the release and ends it here, so an empty action never
        // reaches Run.
        if (button != nullptr && button->action.isEmpty()) {
          pressed_ = 0;
          return TRUE;
        }
        if (button != nullptr) OnItemCommand(*button);
      }
      // The press is forgotten after each handled release, so it cannot affect a later click.
      pressed_ = 0;
      break;
    }
    default:
      break;
  }
  return CWnd::PreTranslateMessage(msg);
}
