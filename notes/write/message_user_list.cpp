#include "notes/write/message_user_list.h"

#include <algorithm>

#include "common/main_window_messages.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_placements.h"
#include "platform/draw/window_dc.h"
#include "ui/skin/gdi_mgr.h"

namespace {

CUFont* DefaultFaceFont(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

}  // namespace

CString RecipientListTitle(int count) {
  if (IsSite11Edition()) return QStringLiteral(u"사용자 목록");
  if (count == 0) return QStringLiteral(u"수신자 목록");
  return QStringLiteral(u"수신자 목록 (%1명)").arg(count);
}

CString RecipientListName(const CString& name) {
  const int hash = name.indexOf(QLatin1Char('#'));
  return hash >= 0 ? name.left(hash) : name;
}

BEGIN_MESSAGE_MAP(CMessageUserListView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND(CMessageUserListView::kOk, &CMessageUserListView::OnCloseCommand)
END_MESSAGE_MAP()

BOOL CMessageUserListView::CreateView(const RECT& rect, CWnd* parent, const CStringArray& ids,
                                      const CStringArray& names) {
  recipientIds_ = ids;
  recipientNames_ = names;
  popupHeight_ = qv::SiteProfile().Get(&SiteProfileValues::recipientListHeight);
  return CUSkinView::CreateView(rect, parent, RGB(255, 255, 255), 0, TRUE);
}

int CMessageUserListView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  boldFont_ = DefaultFaceFont(16, FW_BOLD);
  normalFont_ = DefaultFaceFont(16, FW_NORMAL);
  list_.Create(QStringLiteral(u"사용자 리스트"), CRect(0, 0, 10, 10), this, kList, RGB(255, 255, 255),
               QStringLiteral("scrollbar_alpha.png"), TRUE, FALSE, FALSE, FALSE, 16);
  list_.OnInitialUpdate();
  topCloseButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kOk);
  topCloseButton_.SetSkin(GetSkinImagePath("pop_btn_top_close.png"), RGB(0x27, 0x49, 0x8C), RGB(255, 255, 255), 16,
                          TRUE);
  const COLORREF buttonText = qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour;
  okButton_.Create(CResourceMgr::GetInstance().GetString("ST_OK", QStringLiteral(u"확인")), WS_CHILD | WS_VISIBLE,
                   CRect(0, 0, 0, 0), this, kOk);
  okButton_.SetSkin(GetSkinImagePath("pop_btn_blue.png"), RGB(255, 255, 255), buttonText, 16, TRUE);
  CClientDC dc(this);
  CFont* previous = dc.SelectObject(static_cast<CFont*>(normalFont_));
  int widest = 0;
  for (CString& name : recipientNames_) {
    name = RecipientListName(name);
    widest = std::max(widest, static_cast<int>(dc.GetTextExtent(name).cx));
  }
  dc.SelectObject(previous);
  popupWidth_ = std::max(widest + 60, okButton_.GetImageWidth() + 20);
  for (qsizetype i = 0; i < recipientIds_.size(); ++i)
    list_.AddThreeColumnRow(recipientIds_[i], i < recipientNames_.size() ? recipientNames_[i] : CString(), "Y");
  SizeParent();
  return 0;
}

void CMessageUserListView::SizeParent() {
  CWnd* frame = GetParent();
  if (frame == nullptr) return;
  CRect window;
  frame->GetWindowRect(&window);
  const CRect placed = KeptOnScreen(CRect(window.left, window.top, window.left + popupWidth_, window.top + popupHeight_));
  frame->MoveWindow(placed.left, placed.top, popupWidth_, popupHeight_);
}

void CMessageUserListView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (okButton_.GetSafeHwnd() == 0) return;
  const int okWidth = okButton_.GetImageWidth(), okHeight = okButton_.GetImageHeight();
  list_.MoveWindow(10, 41, cx - 20, cy - okHeight - 61);
  const int closeWidth = topCloseButton_.GetImageWidth(), closeHeight = topCloseButton_.GetImageHeight();
  topCloseButton_.MoveWindow(cx - 7 - closeWidth, (kHeaderHeight - closeHeight) / 2, closeWidth, closeHeight);
  okButton_.MoveWindow((cx - okWidth) / 2, cy - 10 - okHeight, okWidth, okHeight);
}

void CMessageUserListView::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  CRect client;
  GetClientRect(&client);
  dc->FillSolidRect(CRect(0, 0, client.Width(), kHeaderHeight), RGB(0x27, 0x49, 0x8C));
  if (boldFont_ != nullptr && boldFont_->GetGdiPlusFont() != nullptr) {
    Gdiplus::StringFormat format;
    format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
    Gdiplus::SolidBrush white{Gdiplus::Color(255, 255, 255)};
    graphics->DrawString(RecipientListTitle(static_cast<int>(recipientNames_.size())), -1,
                         boldFont_->GetGdiPlusFont(),
                         Gdiplus::RectF(10, 0, static_cast<Gdiplus::REAL>(client.Width() - 10), kHeaderHeight),
                         &format, &white);
  }
  if (list_.GetSafeHwnd() != 0) {
    CRect listRect;
    list_.GetWindowRect(&listRect);
    ScreenToClient(&listRect);
    listRect.InflateRect(1, 1);
    Gdiplus::Pen grey(Gdiplus::Color(0xFF808080), 1);
    graphics->DrawRectangle(&grey, listRect.left, listRect.top, listRect.Width() - 1, listRect.Height() - 1);
  }
}

void CMessageUserListView::OnCloseCommand() {
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE);
}

BEGIN_MESSAGE_MAP(CMessageUserListWindow, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CMessageUserListWindow::OpenPopup(const RECT& rect, CWnd* parent, const CStringArray& ids,
                                       const CStringArray& names) {
  recipientIds_ = ids;
  recipientNames_ = names;
  parent_ = parent;
  return CreateFrame(&rect, FALSE, TRUE, FRAME_NORMAL, parent);
}

int CMessageUserListWindow::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  CRect client;
  GetClientRect(&client);
  if (!view_.CreateView(client, this, recipientIds_, recipientNames_)) return -1;
  view_.ShowWindow(SW_SHOW);
  SetWindowText(RecipientListTitle(static_cast<int>(recipientNames_.size())));
  return 0;
}

void CMessageUserListWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  if (view_.GetSafeHwnd() != 0 && cx > 2 && cy > 2) view_.MoveWindow(1, 1, cx - 2, cy - 2);
}

void CMessageUserListWindow::OnDestroy() {
  if (parent_ != nullptr && parent_->GetSafeHwnd() != 0)
    parent_->SendMessage(UM_CHILD_CLOSED, reinterpret_cast<WPARAM>(this), 0);
  CUSkinFrameWnd::OnDestroy();
}
