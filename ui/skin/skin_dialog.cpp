#include "ui/skin/skin_dialog.h"

#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"

namespace {

bool PopupStyle() { return qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0; }

// The one template every skinned dialog runs on: its own OK and Cancel never show.
void RegisterSkinDialogTemplate() {
  static const bool registered = [] {
    DialogTemplate t;
    t.title = QStringLiteral(u"대화 상자");
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.items.push_back({QStringLiteral("Button"), QStringLiteral("OK"), WS_CHILD | WS_TABSTOP, CRect(0, 0, 50, 14), IDOK});
    t.items.push_back(
        {QStringLiteral("Button"), QStringLiteral("Cancel"), WS_CHILD | WS_TABSTOP, CRect(0, 0, 50, 14), IDCANCEL});
    RegisterDialogTemplate(IDD_SKIN_DIALOG, t);
    return true;
  }();
  (void)registered;
}

}  // namespace

BEGIN_MESSAGE_MAP(CUSkinDialog, CDialog)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_COMMAND(ID_DIALOG_CLOSE, &CUSkinDialog::OnCloseButton)
  ON_COMMAND(ID_DIALOG_OK, &CUSkinDialog::OnOkButton)
  ON_COMMAND(ID_DIALOG_CANCEL, &CUSkinDialog::OnCancelButton)
  ON_MESSAGE(UM_SET_INITIAL_FOCUS, &CUSkinDialog::OnSetInitialFocus)
END_MESSAGE_MAP()

CUSkinDialog::CUSkinDialog(int width, int height, CWnd* parent, COLORREF backColour, const CString& title,
                           BOOL separatorLines)
    : CDialog((RegisterSkinDialogTemplate(), IDD_SKIN_DIALOG), parent),
      backColour_(backColour),
      width_(width),
      height_(height),
      title_(title),
      separatorLines_(separatorLines),
      parent_(parent) {
  okText_ = CResourceMgr::GetInstance().GetString(QStringLiteral("ST_OK"), QStringLiteral(u"확인"));
  cancelText_ = CResourceMgr::GetInstance().GetString(QStringLiteral("ST_CANCEL"), QStringLiteral(u"취소"));
}

int CUSkinDialog::OnCreate(LPCREATESTRUCT cs) {
  if (CDialog::OnCreate(cs) == -1) return -1;
  ModifyStyle(WS_MINIMIZE | WS_MAXIMIZE | WS_BORDER | WS_DLGFRAME | WS_SYSMENU | WS_THICKFRAME, 0);
  ModifyStyleEx(WS_EX_STATICEDGE | WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME, 0);
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOOWNERZORDER);
  const bool popup = PopupStyle();
  const COLORREF popupTitle = qv::SiteValues().Get(&SiteEditionValues::style).popupTitleColour;
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  if (closeButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, ID_DIALOG_CLOSE)) {
    closeButton_.SetSkin(GetSkinImagePath(popup ? QStringLiteral("pop_btn_top_close.png") : QStringLiteral("chat_btn_close.png")),
                         popup ? popupTitle : RGB(255, 255, 255), 0, 16, TRUE, CString(), FALSE, CString());
  }
  titleFont_ = CGdiMgr::GetInstance().GetFont(popup ? 16 : 17, 0, 0, 0, popup ? FW_BOLD : FW_NORMAL, 0, 0, 0, 1, 0, 0,
                                              0, 32, face);
  backBrush_ = CGdiMgr::GetInstance().GetBrush(1, backColour_);
  titleBrush_ = CGdiMgr::GetInstance().GetBrush(1, popupTitle);
  CreateButtons(popup);
  return 0;
}

void CUSkinDialog::CreateButtons(bool popup) {
  const COLORREF buttonText = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  if (okButton_.Create(okText_, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, ID_DIALOG_OK)) {
    okButton_.SetText(okText_);
    okButton_.SetSkin(GetSkinImagePath(popup ? QStringLiteral("pop_btn_blue.png") : QStringLiteral("form_btn_blue.png")),
                      RGB(255, 255, 255), buttonText, 16, TRUE, CString(), popup ? TRUE : FALSE, CString());
  }
  if (cancelButton_.Create(cancelText_, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, ID_DIALOG_CANCEL)) {
    cancelButton_.SetText(cancelText_);
    cancelButton_.SetSkin(
        GetSkinImagePath(popup ? QStringLiteral("pop_btn_gray.png") : QStringLiteral("form_btn_white.png")),
        RGB(255, 255, 255), popup ? buttonText : RGB(51, 51, 51), 16, TRUE, CString(), popup ? TRUE : FALSE, CString());
  }
}

BOOL CUSkinDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (PopupStyle()) titleHeight_ = 31;
  CRect parentRect;
  if (parent_ != nullptr && parent_->m_hWnd != 0) parent_->GetWindowRect(&parentRect);
  const int x = parentRect.left + ((parentRect.Width() - width_) >> 1);
  const int y = parentRect.top + ((parentRect.Height() - height_) >> 1);
  MoveWindow(x, y, width_, height_, TRUE);
  for (UINT id : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL)}) {
    if (CWnd* templateButton = GetDlgItem(id)) templateButton->ShowWindow(SW_HIDE);
  }
  PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(width_), static_cast<WORD>(height_)));
  PostMessage(UM_SET_INITIAL_FOCUS, 0, 0);
  SetWindowText(title_);
  return TRUE;
}

void CUSkinDialog::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  const bool popup = PopupStyle();
  if (closeButton_.m_hWnd != 0) {
    if (popup) {
      const int w = closeButton_.GetImageWidth(), h = closeButton_.GetImageHeight();
      closeButton_.MoveWindow(cx - 27, (titleHeight_ - h) >> 1, w, h, TRUE);
    } else {
      closeButton_.MoveWindow(cx - 27, 7, 20, 20, TRUE);
    }
  }
  const int half = cx >> 1;
  if (okButton_.m_hWnd != 0) {
    if (popup) {
      const int w = okButton_.GetImageWidth(), h = okButton_.GetImageHeight();
      okButton_.MoveWindow(half - w - 5, cy - h - 21, w, h, TRUE);
    } else {
      okButton_.MoveWindow(half - 65, cy - 41, 60, 30, TRUE);
    }
  }
  if (cancelButton_.m_hWnd != 0) {
    if (popup) {
      const int w = cancelButton_.GetImageWidth(), h = cancelButton_.GetImageHeight();
      cancelButton_.MoveWindow(half + 5, cy - h - 21, w, h, TRUE);
    } else {
      cancelButton_.MoveWindow(half + 5, cy - 41, 60, 30, TRUE);
    }
  }
}

void CUSkinDialog::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const bool popup = PopupStyle();
  const COLORREF border = popup ? RGB(85, 85, 85) : RGB(0, 0, 0);
  dc.FillSolidRect(client.left, client.top, client.Width(), 1, border);
  dc.FillSolidRect(client.left, client.bottom - 1, client.Width(), 1, border);
  dc.FillSolidRect(client.left, client.top, 1, client.Height(), border);
  dc.FillSolidRect(client.right - 1, client.top, 1, client.Height(), border);
  CRect inner = client;
  inner.DeflateRect(1, 1);
  if (backBrush_ != nullptr) dc.FillRect(&inner, backBrush_);
  Gdiplus::Graphics graphics(&dc);
  PaintTitle(&dc, graphics, inner, popup);
  const CRect content(1, 35, client.Width() - 1, client.Height() - 52);
  DrawDialogContent(&dc, &graphics, &content);
}

void CUSkinDialog::PaintTitle(CDC* dc, Gdiplus::Graphics& graphics, const CRect& inner, bool popup) {
  CRect client;
  GetClientRect(&client);
  if (popup) {
    CRect band(inner.left, inner.top, inner.right, inner.top + 31);
    if (titleBrush_ != nullptr) dc->FillRect(&band, titleBrush_);
    CFont* old = dc->SelectObject(static_cast<CFont*>(titleFont_));
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(255, 255, 255));
    const int textHeight = dc->GetTextExtent(title_).cy;
    CRect r(0, (31 - textHeight) >> 1, inner.Width(), 31);
    dc->DrawText(title_, &r, DT_CENTER | DT_VCENTER);
    dc->SelectObject(old);
    return;
  }
  if (titleFont_ != nullptr && titleFont_->GetGdiPlusFont() != nullptr) {
    Gdiplus::StringFormat format;
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
    Gdiplus::SolidBrush black{Gdiplus::Color(0, 0, 0)};
    graphics.DrawString(title_, -1, titleFont_->GetGdiPlusFont(),
                        Gdiplus::RectF(0, 0, static_cast<Gdiplus::REAL>(inner.Width()), 34), &format, &black);
  }
  if (separatorLines_) {
    dc->FillSolidRect(1, 34, client.Width() - 5, 1, RGB(219, 219, 219));
    dc->FillSolidRect(1, client.Height() - 52, client.Width() - 5, 1, RGB(219, 219, 219));
  }
}

// Any free point drags the dialog: the desktop has no caption to hold.
void CUSkinDialog::OnLButtonDown(UINT flags, CPoint point) {
  CDialog::OnLButtonDown(flags, point);
  dragging_ = TRUE;
  ClientToScreen(&point);
  dragStart_ = point;
  CRect r;
  GetWindowRect(&r);
  windowStart_ = r.TopLeft();
  SetCapture();
}

void CUSkinDialog::OnMouseMove(UINT flags, CPoint point) {
  CDialog::OnMouseMove(flags, point);
  if (!dragging_) return;
  ClientToScreen(&point);
  CRect r;
  GetWindowRect(&r);
  MoveWindow(windowStart_.x + point.x - dragStart_.x, windowStart_.y + point.y - dragStart_.y, r.Width(), r.Height(),
             TRUE);
}

void CUSkinDialog::OnLButtonUp(UINT flags, CPoint point) {
  CDialog::OnLButtonUp(flags, point);
  if (!dragging_) return;
  dragging_ = FALSE;
  ReleaseCapture();
}

LRESULT CUSkinDialog::OnSetInitialFocus(WPARAM, LPARAM) {
  SetInitialFocus();
  return 0;
}
