#include "ui/skin/skin_view.h"

#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "platform/draw/draw_text.h"
#include "platform/window/window_api.h"
#include "ui/skin/animated_image.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/home_page.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/parent_background.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_image.h"
#include "ui/skin/tab_focusing_wnd.h"

namespace {

constexpr COLORREF kNotSet = RGB(255, 0, 255);
constexpr int kPopupTitleHeight = 31;
constexpr int kDragMargin = 5;
constexpr UINT kViewId = 1000;

LPARAM PointParam(CPoint p) { return MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)); }

int WidthOf(Gdiplus::Image* image) { return image != nullptr ? static_cast<int>(image->GetWidth()) : 0; }
int HeightOf(Gdiplus::Image* image) { return image != nullptr ? static_cast<int>(image->GetHeight()) : 0; }
bool Loaded(const std::unique_ptr<Gdiplus::Image>& image) { return image && image->GetWidth() > 0; }

bool PopupStyle() { return qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0; }

}  // namespace

BEGIN_MESSAGE_MAP(CUSkinView, CView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SHOWWINDOW()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_KEYDOWN()
  ON_WM_SYSKEYDOWN()
  ON_COMMAND(ID_VIEW_HOME_PAGE, &CUSkinView::OnHomePage)
  ON_COMMAND(ID_VIEW_MINIMIZE, &CUSkinView::OnMinimizeButton)
  ON_COMMAND(ID_VIEW_MAXIMIZE, &CUSkinView::OnMaximizeButton)
  ON_COMMAND(ID_VIEW_RESTORE, &CUSkinView::OnRestoreButton)
  ON_COMMAND(ID_VIEW_CLOSE, &CUSkinView::OnCloseButton)
  ON_MESSAGE(UM_ENTER_MODAL_STATE, &CUSkinView::OnEnterModalState)
  ON_MESSAGE(UM_LEAVE_MODAL_STATE, &CUSkinView::OnLeaveModalState)
END_MESSAGE_MAP()

CUSkinView::CUSkinView()
    : titleTextColour_(qv::SiteValues().Get(&SiteEditionValues::style).viewTitleTextColour),
      titleBackColour_(qv::SiteValues().Get(&SiteEditionValues::style).popupTitleColour) {}

CUSkinView::~CUSkinView() { DestroyWindow(); }

std::unique_ptr<Gdiplus::Image> CUSkinView::LoadNamed(const CString& name) {
  if (name.isEmpty()) return nullptr;
  return qv::LoadSkinImage(name);
}

BOOL CUSkinView::CreateView(const RECT& rect, CWnd* parent, COLORREF backColour, int viewValue, BOOL forwardDrags) {
  backColour_ = backColour;
  backBrush_ = CGdiMgr::GetInstance().GetBrush(1, backColour);
  viewValue_ = viewValue;
  forwardDrags_ = forwardDrags;
  const CString cls = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW));
  return CreateEx(0, cls, CString(), WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, rect, parent,
                  kViewId);
}

BOOL CUSkinView::PreCreateWindow(CREATESTRUCT& cs) {
  WNDCLASS wc;
  if (!GetClassInfo(QStringLiteral("USkinView"), &wc)) {
    GetClassInfo(cs.lpszClass, &wc);
    wc.lpszClassName = QStringLiteral("USkinView");
    RegisterWindowClass(wc);
  }
  cs.lpszClass = QStringLiteral("USkinView");
  return CView::PreCreateWindow(cs);
}

int CUSkinView::OnCreate(LPCREATESTRUCT cs) {
  if (CView::OnCreate(cs) == -1) return -1;
  if (toolTip_.Create(this)) {
    toolTip_.SetMaxTipWidth(300);
    toolTip_.SetDelayTime(TTDT_AUTOPOP, 30000);
  }
  if (PopupStyle()) titleHeight_ = kPopupTitleHeight;
  if (titleButtonsWanted_) CreateTitleButtons();
  // Files dropped from other programs need no message filter here: the desktop has
  // no integrity levels between the user's programs.
  return 0;
}

void CUSkinView::LoadTitleImages() {
  titleImage_ = LoadNamed(titleImageName_);
  alternateTitleImage_ = LoadNamed(alternateTitleImageName_);
  secondIcon_ = LoadNamed(secondIconName_);
  if (Loaded(titleImage_)) {
    titleHeight_ = HeightOf(titleImage_.get());
  } else if (titleBackColour_ == kNotSet) {
    titleBackColour_ = backColour_;
  } else {
    titleBrush_ = CGdiMgr::GetInstance().GetBrush(1, titleBackColour_);
  }
  if (titleLineColour_ != kNotSet) titleLinePen_ = CGdiMgr::GetInstance().GetPen(PS_SOLID, 1, titleLineColour_);
  firstIcon_ = LoadNamed(firstIconName_);
  if (titleFont_ == nullptr) {
    titleFont_ = CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 1, 0, 0, 0, 32,
                                                 qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  }
}

void CUSkinView::MakeTitleButton(CUSkinButton& button, const CString& image, UINT id, bool visible,
                                 const CString& tooltip) {
  if (!button.Create(CString(), WS_CHILD | (visible ? WS_VISIBLE : 0), CRect(0, 0, 0, 0), this, id)) return;
  button.SetSkin(GetSkinImagePath(image), titleBackColour_, 0, 16, TRUE, CString(), FALSE, CString());
  if (titleButtonTooltips_ && !tooltip.isEmpty()) SetToolTipText(&button, tooltip);
}

void CUSkinView::CreateTitleButtons() {
  LoadTitleImages();
  if ((titleButtonSet_ & TITLE_BUTTON_MINIMIZE) != 0) {
    MakeTitleButton(minimizeButton_, minimizeImage_, ID_VIEW_MINIMIZE, true, QStringLiteral(u"최소화"));
  }
  if ((titleButtonSet_ & TITLE_BUTTON_MAXIMIZE) != 0) {
    MakeTitleButton(maximizeButton_, maximizeImage_, ID_VIEW_MAXIMIZE, true, QStringLiteral(u"최대화"));
    MakeTitleButton(restoreButton_, restoreImage_, ID_VIEW_RESTORE, false, QStringLiteral(u"이전크기로"));
    if (auto* frame = dynamic_cast<CUSkinFrameWnd*>(GetParent())) frame->SetMaximizeButtons(&maximizeButton_, &restoreButton_);
  }
  if ((titleButtonSet_ & TITLE_BUTTON_CLOSE) != 0) {
    MakeTitleButton(closeButton_, closeImage_, ID_VIEW_CLOSE, true,
                    CResourceMgr::GetInstance().GetString(QStringLiteral("ST_TOOLTIP_CLOSE"), QStringLiteral(u"닫기")));
  }
  for (AdditionalTopButton& record : additionalButtons_) {
    if (!qv::SkinImageExists(record.imageName)) continue;
    auto button = std::make_shared<CUSkinButton>();
    if (!button->Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, static_cast<UINT>(record.commandId))) {
      continue;
    }
    button->SetSkin(GetSkinImagePath(record.imageName), titleBackColour_, 0, 16, TRUE, CString(), FALSE, CString());
    if (!record.tooltip.isEmpty()) SetToolTipText(button.get(), record.tooltip);
    if (!record.extraImageName.isEmpty()) additionalImages_[record.extraImageName] = LoadNamed(record.extraImageName);
    record.button = std::move(button);
  }
}

void CUSkinView::SetTitleButtonImages(const CString& minimize, const CString& maximize, const CString& restore,
                                      const CString& close) {
  minimizeImage_ = minimize;
  maximizeImage_ = maximize;
  restoreImage_ = restore;
  closeImage_ = close;
}

void CUSkinView::AddAdditionalTopButton(const CString& imageName, const CString& extraImageName,
                                        const CString& tooltip, int commandId) {
  AdditionalTopButton record;
  record.imageName = imageName;
  record.extraImageName = extraImageName;
  record.tooltip = tooltip;
  record.commandId = commandId;
  additionalButtons_.push_back(std::move(record));
}

void CUSkinView::OnDestroy() {
  DeleteAnimation();
  backgroundImage_.reset();
  for (AdditionalTopButton& record : additionalButtons_) {
    if (record.button) record.button->DestroyWindow();
  }
  additionalButtons_.clear();
  additionalImages_.clear();
  firstIcon_.reset();
  secondIcon_.reset();
  titleImage_.reset();
  alternateTitleImage_.reset();
  CView::OnDestroy();
}

// ---- layout ------------------------------------------------------------------------------

void CUSkinView::LayoutTitleButtons(int cx) {
  int right = cx - 10;
  int bandTop = 8, bandBottom = 8;  // without a close button the others get no height
  if (closeButton_.m_hWnd != 0) {
    const int w = closeButton_.GetImageWidth(), h = closeButton_.GetImageHeight();
    bandTop = (titleHeight_ - h + 1) >> 1;
    bandBottom = bandTop + h;
    closeButton_.MoveWindow(right - w, bandTop, w, h, TRUE);
    right -= w;
  }
  const int bandHeight = bandBottom - bandTop;
  if (maximizeButton_.m_hWnd != 0) {
    const int w = maximizeButton_.GetImageWidth();
    maximizeButton_.MoveWindow(right - w, bandTop, w, bandHeight, TRUE);
    if (restoreButton_.m_hWnd != 0) restoreButton_.MoveWindow(right - w, bandTop, w, bandHeight, TRUE);
    right -= w;
  }
  if (minimizeButton_.m_hWnd != 0) {
    const int w = minimizeButton_.GetImageWidth();
    minimizeButton_.MoveWindow(right - w, bandTop, w, bandHeight, TRUE);
    right -= w;
  }
  for (AdditionalTopButton& record : additionalButtons_) {
    if (!record.button) continue;
    const auto extra = additionalImages_.find(record.extraImageName);
    if (extra != additionalImages_.end() && Loaded(extra->second)) {
      const int w = WidthOf(extra->second.get()), h = HeightOf(extra->second.get());
      const int top = (titleHeight_ - h + 1) >> 1;
      record.extraImageRect = CRect(right - w, top, right, top + h);
      right -= w;
    }
    const int w = record.button->GetImageWidth();
    record.button->MoveWindow(right - w, bandTop, w, bandHeight, TRUE);
    right -= w;
  }
}

void CUSkinView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  LayoutTitleButtons(cx);
  if (CWnd* parent = GetParent()) parent->PostMessage(UM_VIEW_SIZED, static_cast<WPARAM>(cx), cy);
}

void CUSkinView::OnShowWindow(BOOL show, UINT status) {
  CView::OnShowWindow(show, status);
  if (CWnd* parent = GetParent()) parent->PostMessage(UM_VIEW_SHOWN, static_cast<WPARAM>(show), 0);
}

// ---- painting ----------------------------------------------------------------------------

void CUSkinView::OnDraw(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  // A view without a background picture fills its client with its brush first.
  const bool brushFillsClient = !Loaded(backgroundImage_) && backBrush_ != nullptr;
  CUMemDC mem = brushFillsClient ? CUMemDC(dc, &client, CUMemDC::CallerFillsWhole{}) : CUMemDC(dc, &client);
  {
    Gdiplus::Graphics graphics(&mem);
    if (backgroundTop_ < 0) backgroundTop_ = titleHeight_;
    if (Loaded(backgroundImage_)) {
      PaintBackgroundImage(&mem, &graphics, client);
      for (CWnd* window : managed_) {
        if (window != nullptr && window->m_hWnd != 0) window->SendMessage(UM_PARENT_BACKGROUND, reinterpret_cast<WPARAM>(static_cast<CDC*>(&mem)), 0);
      }
    } else if (backBrush_ != nullptr) {
      mem.FillRect(&client, backBrush_);
    }
    graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
    DrawChrome(&mem, &graphics);
    DrawContent(&mem, &graphics);
  }
  mem.CopyToTarget();
}

void CUSkinView::PaintBackgroundImage(CDC*, Gdiplus::Graphics* graphics, const CRect& client) {
  CRect area = client;
  if (backgroundArea_ != nullptr && backgroundArea_->m_hWnd != 0) backgroundArea_->GetClientRect(&area);
  const int top = PopupStyle() ? backgroundTop_ : 0;
  const int iw = WidthOf(backgroundImage_.get()), ih = HeightOf(backgroundImage_.get());
  const int rw = area.Width(), rh = area.Height();
  Gdiplus::Image* image = backgroundImage_.get();
  if (backgroundMode_ == BACKGROUND_COVER && rw > 0 && rh > 0) {
    // Scale to cover, keeping the proportions, and crop the longer direction evenly.
    const double imageRatio = static_cast<double>(iw) / ih;
    const double areaRatio = static_cast<double>(rw) / rh;
    int sx = 0, sy = 0, sw = iw, sh = ih;
    if (imageRatio > areaRatio) {
      const double scale = static_cast<double>(rh) / ih;
      const double crop = (iw * scale - rw) / 2.0 / scale;
      sx = static_cast<int>(crop);
      sw = iw - 2 * sx;
    } else {
      const double scale = static_cast<double>(rw) / iw;
      const double crop = (ih * scale - rh) / 2.0 / scale;
      sy = static_cast<int>(crop);
      sh = ih - 2 * sy;
    }
    graphics->DrawImage(image, Gdiplus::Rect(area.left, top, rw, rh), sx, sy, sw, sh, Gdiplus::UnitPixel);
  } else if (backgroundMode_ == BACKGROUND_STRETCH) {
    graphics->DrawImage(image, Gdiplus::Rect(area.left, top, rw, rh), 0, 0, iw, ih, Gdiplus::UnitPixel);
  } else if (iw > 0 && ih > 0) {
    for (int y = top; y - top <= rh + ih; y += ih) {
      for (int x = area.left; x < area.left + rw; x += iw) graphics->DrawImage(image, x, y, iw, ih);
      if (y - top + ih > rh + ih) break;
    }
  }
}

void CUSkinView::SendTitleButtonBackgrounds(CDC* dc, Gdiplus::Graphics* graphics) {
  const WPARAM dcParam = reinterpret_cast<WPARAM>(dc);
  for (CUSkinButton* button : {&minimizeButton_, &maximizeButton_, &restoreButton_, &closeButton_}) {
    if (button->m_hWnd != 0) button->SendMessage(UM_PARENT_BACKGROUND, dcParam, 0);
  }
  for (AdditionalTopButton& record : additionalButtons_) {
    if (!record.button) continue;
    record.button->SendMessage(UM_PARENT_BACKGROUND, dcParam, 0);
    const auto extra = additionalImages_.find(record.extraImageName);
    if (extra != additionalImages_.end() && Loaded(extra->second)) {
      const CRect& r = record.extraImageRect;
      graphics->DrawImage(extra->second.get(), r.left, r.top, r.Width(), r.Height());
    }
  }
}

void CUSkinView::DrawTitleBar(CDC* dc, Gdiplus::Graphics* graphics) {
  if (dc == nullptr || graphics == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = titleHeight_;
  Gdiplus::Image* title = titleImage_.get();
  if (Loaded(alternateTitleImage_) && !mainTitleImageWins_) title = alternateTitleImage_.get();
  if (title != nullptr && title->GetWidth() > 0) {
    graphics->DrawImage(title, 0, 0, w + 1, HeightOf(title));
  } else if (!Loaded(backgroundImage_)) {
    CRect bar(0, 0, w, h);
    CBrush* brush = titleBrush_ != nullptr ? titleBrush_ : backBrush_;
    if (brush != nullptr) dc->FillRect(&bar, brush);
    if (titleLinePen_ != nullptr) {
      CPen* old = dc->SelectObject(titleLinePen_);
      dc->MoveTo(0, h - 1);
      dc->LineTo(w, h - 1);
      dc->SelectObject(old);
    }
  }
  SendTitleButtonBackgrounds(dc, graphics);
  const int firstWidth = WidthOf(firstIcon_.get());
  if (Loaded(firstIcon_)) graphics->DrawImage(firstIcon_.get(), 0, 0, firstWidth, HeightOf(firstIcon_.get()));
  if (Loaded(secondIcon_)) {
    const int sh = HeightOf(secondIcon_.get());
    graphics->DrawImage(secondIcon_.get(), firstWidth + 1, (h - sh) / 2, WidthOf(secondIcon_.get()), sh);
  }
  // The text starts after the icons; the second icon counts by its height.
  const int left = titleAlignment_ == 1 ? 0 : firstWidth + HeightOf(secondIcon_.get());
  if (!titleText_.isEmpty()) PaintTitleText(dc, graphics, left, w, h);
}

void CUSkinView::PaintTitleText(CDC* dc, Gdiplus::Graphics* graphics, int left, int width, int height) {
  if (qv::SiteValues().Get(&SiteEditionValues::style).gdiTitleText) {
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(titleTextColour_);
    CFont* old = titleFont_ != nullptr ? dc->SelectObject(static_cast<CFont*>(titleFont_)) : nullptr;
    const int textHeight = dc->GetTextExtent(titleText_).cy;
    const int top = (height - textHeight + 1) >> 1;
    CRect r(left, top, width, top + textHeight);
    const UINT align = titleAlignment_ == 1 ? DT_CENTER : titleAlignment_ == 2 ? DT_RIGHT : DT_LEFT;
    dc->DrawText(titleText_, &r, align);
    if (old != nullptr) dc->SelectObject(old);
    return;
  }
  if (titleFont_ == nullptr || titleFont_->GetGdiPlusFont() == nullptr) return;
  Gdiplus::StringFormat format;
  format.SetAlignment(titleAlignment_ == 1   ? Gdiplus::StringAlignmentCenter
                      : titleAlignment_ == 2 ? Gdiplus::StringAlignmentFar
                                             : Gdiplus::StringAlignmentNear);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  Gdiplus::Color colour;
  colour.SetFromCOLORREF(titleTextColour_);
  Gdiplus::SolidBrush brush(colour);
  const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(left), 0, static_cast<Gdiplus::REAL>(width - left),
                              static_cast<Gdiplus::REAL>(height));
  graphics->DrawString(titleText_, -1, titleFont_->GetGdiPlusFont(), layout, &format, &brush);
}

void CUSkinView::InvalidateTitleBar() {
  CRect client;
  GetClientRect(&client);
  CRect bar(client.left, client.top, client.right, client.top + titleHeight_);
  InvalidateRect(&bar, FALSE);
}

void CUSkinView::SetBackColor(COLORREF colour) {
  backColour_ = colour;
  backBrush_ = CGdiMgr::GetInstance().GetBrush(1, colour);
  if (m_hWnd != 0) Invalidate(FALSE);
}

void CUSkinView::SetBackgroundImage(const CString& path, int mode, CWnd* areaWindow) {
  backgroundArea_ = areaWindow;
  if (!path.isEmpty()) {
    backgroundImage_ = qv::LoadSkinImageFile(path);
    backgroundMode_ = mode;
  } else {
    backgroundImage_.reset();
  }
  ManageTitleButtons();
}

void CUSkinView::ManageTitleButtons() {
  for (CUSkinButton* button : {&minimizeButton_, &maximizeButton_, &restoreButton_, &closeButton_}) {
    if (button->m_hWnd != 0) AddManagedWindow(button);
  }
  for (AdditionalTopButton& record : additionalButtons_) {
    if (record.button) AddManagedWindow(record.button.get());
  }
}

void CUSkinView::AddManagedWindow(CWnd* window) { managed_.push_back(window); }

void CUSkinView::SetToolTipText(CWnd* child, const CString& text) {
  if (child == nullptr) return;
  toolTip_.AddTool(child, text);
  child->SetWindowText(text);
}

void CUSkinView::AddToolTipRect(const RECT& rect, const CString& text) { toolTip_.AddTool(this, text, &rect, 1); }

BOOL CUSkinView::PlayAnimation(const CString& imagePath, int centreX, int centreY) {
  if (animation_) {
    DeleteAnimation();
    Invalidate(FALSE);
  }
  animation_ = std::make_unique<ImageEx>(imagePath);
  const int w = static_cast<int>(animation_->GetWidth()), h = static_cast<int>(animation_->GetHeight());
  return animation_->StartAnimation(m_hWnd, centreX - w / 2, centreY - h / 2);
}

void CUSkinView::DeleteAnimation() {
  if (!animation_) return;
  animation_->StopAnimation();
  animation_.reset();
}

// ---- input -------------------------------------------------------------------------------

void CUSkinView::OnLButtonDown(UINT flags, CPoint point) {
  CView::OnLButtonDown(flags, point);
  CRect c;
  GetClientRect(&c);
  if (forwardDrags_ && c.top <= point.y && point.y <= c.top + dragHeight_ && c.left + kDragMargin <= point.x &&
      point.x <= c.right - kDragMargin) {
    if (CWnd* parent = GetParent()) {
      ClientToScreen(&point);
      parent->ScreenToClient(&point);
      parent->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, PointParam(point));
    }
  } else if (PopupStyle()) {
    SetFocus();
  }
}

void CUSkinView::OnLButtonDblClk(UINT flags, CPoint point) {
  (void)flags;
  CWnd* parent = GetParent();
  if (parent == nullptr) return;
  ClientToScreen(&point);
  parent->ScreenToClient(&point);
  parent->SendMessage(WM_LBUTTONDBLCLK, 0, PointParam(point));
}

void CUSkinView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CView::OnKeyDown(key, repeat, flags);
  OnViewKeyDown(key);
}

void CUSkinView::OnSysKeyDown(UINT key, UINT repeat, UINT flags) {
  if (!OnViewKeyDown(key)) CView::OnSysKeyDown(key, repeat, flags);
}

BOOL CUSkinView::PreTranslateMessage(MSG* msg) {
  if (msg != nullptr) {
    if (toolTip_.m_hWnd != 0) toolTip_.RelayEvent(msg);
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) OnViewKeyDown(static_cast<UINT>(msg->wParam));
  }
  return CView::PreTranslateMessage(msg);
}

void CUSkinView::OnHomePage() { OpenHomePage(); }

void CUSkinView::OnMinimizeButton() {
  if (CWnd* parent = GetParent()) parent->SendMessage(UM_FRAME_MINIMIZE, 0, 0);
}

void CUSkinView::OnMaximizeButton() {
  if (CWnd* parent = GetParent()) parent->SendMessage(UM_FRAME_MAXIMIZE, 0, 0);
}

void CUSkinView::OnRestoreButton() {
  if (CWnd* parent = GetParent()) parent->SendMessage(UM_FRAME_RESTORE, 0, 0);
}

void CUSkinView::OnCloseButton() {
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_CLOSE, 0, 0);
}

LRESULT CUSkinView::OnEnterModalState(WPARAM, LPARAM) {
  EnterModalState();
  return 0;
}

LRESULT CUSkinView::OnLeaveModalState(WPARAM, LPARAM) {
  LeaveModalState();
  return 0;
}
