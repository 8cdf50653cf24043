#include "ui/skin/slider_ctrl.h"

#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

namespace {

const CString kSliderClass = QStringLiteral("USliderControl");

}  // namespace

BEGIN_MESSAGE_MAP(CUSliderCtrl, CSliderCtrl)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, &CUSliderCtrl::OnCustomDraw)
  ON_MESSAGE(UM_PARENT_BACKGROUND, &CUSliderCtrl::OnParentBackground)
  ON_MESSAGE(UM_SLIDER_REDRAW_NUDGE, &CUSliderCtrl::OnRedrawNudge)
END_MESSAGE_MAP()

CUSliderCtrl::~CUSliderCtrl() { DestroyWindow(); }

BOOL CUSliderCtrl::PreCreateWindow(CREATESTRUCT& cs) {
  WNDCLASS wc{};
  if (cs.lpszClass != kSliderClass && GetClassInfo(cs.lpszClass, &wc)) {
    wc.lpszClassName = kSliderClass;
    RegisterWindowClass(wc);
  }
  cs.lpszClass = kSliderClass;
  return CSliderCtrl::PreCreateWindow(cs);
}

int CUSliderCtrl::OnCreate(LPCREATESTRUCT cs) {
  const int result = CSliderCtrl::OnCreate(cs);
  SetPos(position_);
  return result;
}

void CUSliderCtrl::SetSkin(const CString& thumbImagePath, const CString& channelImagePath, COLORREF backColour) {
  thumb_ = qv::LoadSkinImageFile(thumbImagePath);
  channel_ = qv::LoadSkinImageFile(channelImagePath);
  backBrush_ = GETSINGLE(CGdiMgr).GetBrush(1, backColour);
}

void CUSliderCtrl::SetPosition(int position) {
  if (GetSafeHwnd() != 0) {
    SetPos(position);
    Invalidate(FALSE);
  }
  position_ = position;
}

void CUSliderCtrl::OnCustomDraw(NMHDR* header, LRESULT* result) {
  auto* draw = reinterpret_cast<NMCUSTOMDRAW*>(header);
  *result = CDRF_DODEFAULT;
  if (draw->dwDrawStage == CDDS_PREPAINT) {
    *result = CDRF_NOTIFYITEMDRAW;
  } else if (draw->dwDrawStage == CDDS_ITEMPREPAINT && draw->dwItemSpec == TBCD_CHANNEL) {
    DrawChannel(draw);
    *result = CDRF_SKIPDEFAULT;
  } else if (draw->dwDrawStage == CDDS_ITEMPREPAINT && draw->dwItemSpec == TBCD_THUMB) {
    DrawThumb(draw);
    *result = CDRF_SKIPDEFAULT;
  }
}

void CUSliderCtrl::DrawChannel(NMCUSTOMDRAW* draw) {
  CDC* dc = draw->hdc;
  if (dc == nullptr) return;
  CRect client;
  GetClientRect(&client);
  if (background_.IsCaptured())
    background_.PaintInto(dc);
  else if (backBrush_ != nullptr)
    dc->FillRect(&client, backBrush_);
  if (!channel_ || channel_->GetWidth() == 0) return;
  Gdiplus::Graphics graphics(dc);
  const CRect item(draw->rc);
  graphics.DrawImage(channel_.get(), Gdiplus::Rect(item.left, item.top, item.Width(), item.Height()), 0, 0,
                     static_cast<int>(channel_->GetWidth()), static_cast<int>(channel_->GetHeight()),
                     Gdiplus::UnitPixel);
}

void CUSliderCtrl::DrawThumb(NMCUSTOMDRAW* draw) {
  CDC* dc = draw->hdc;
  CRect thumb;
  GetThumbRect(&thumb);
  if (dc != nullptr && !background_.IsCaptured() && backBrush_ != nullptr) dc->FillRect(&thumb, backBrush_);
  if (dc != nullptr && thumb_ && thumb_->GetWidth() > 0) {
    const float frameWidth = static_cast<float>(thumb_->GetWidth() / 4);
    const float height = static_cast<float>(thumb_->GetHeight());
    const int frame = (draw->uItemState & CDIS_SELECTED) != 0 ? 3 : 0;
    Gdiplus::Graphics graphics(dc);
    const Gdiplus::RectF dest(thumb.left + thumb.Width() / 2.0f - frameWidth / 2.0f + 1.0f,
                              thumb.top + thumb.Height() / 2.0f - height / 2.0f + 1.0f, frameWidth - 2.0f,
                              height - 2.0f);
    graphics.DrawImage(thumb_.get(), dest, frame * frameWidth, 0.0f, frameWidth, height, Gdiplus::UnitPixel);
  }
  ReportPosition();
}

void CUSliderCtrl::ReportPosition() {
  const int position = GetPos();
  if (position == position_) return;
  position_ = position;
  if (CWnd* parent = GetParent())
    parent->PostMessage(UM_SLIDER_POSITION, static_cast<WPARAM>(position), static_cast<LPARAM>(GetDlgCtrlID()));
}

LRESULT CUSliderCtrl::OnParentBackground(WPARAM wParam, LPARAM) {
  if (background_.Capture(this, reinterpret_cast<CDC*>(wParam))) PostMessage(UM_SLIDER_REDRAW_NUDGE);
  return 0;
}

LRESULT CUSliderCtrl::OnRedrawNudge(WPARAM, LPARAM) {
  const int position = GetPos();
  // Each step is painted at once, so the channel and thumb come again over the new background.
  for (const int step : {position == 0 ? position + 1 : position - 1, position}) {
    SetPos(step);
    RedrawWindow();
  }
  return 0;
}

void CUSliderCtrl::OnDestroy() {
  CSliderCtrl::OnDestroy();
  thumb_.reset();
  channel_.reset();
}
