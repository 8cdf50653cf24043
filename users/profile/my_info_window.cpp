#include "users/profile/my_info_window.h"

#include <QPainter>

#include "common/secondary_windows.h"
#include "common/server_command.h"
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_kinds.h"
#include "net/command_text.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "users/profile/captioned_view_frame.h"
#include "users/profile/profile_status.h"

namespace {

constexpr int kFirstRowY = 50;
constexpr int kRowStep = 30;

CUFont* DefaultFaceFont(int height) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

}  // namespace

MyInfoValues MyInfoValuesOf(const CString& detailText) {
  const CStringArray items = SplitSettingList(detailText, QLatin1Char('#'));
  MyInfoValues values;
  if (items.size() > 3) values.phone = items[3];
  if (items.size() > 5) values.mobile = items[5];
  if (items.size() > 6) values.email = items[6];
  return values;
}

CString ModMyInfoLine(const CString& ownId, const MyInfoValues& values) {
  return "MODMYINFO\t" + ownId + "\t" + WithoutTabsAndFormFeeds(values.phone) + "\t" +
         WithoutTabsAndFormFeeds(values.mobile) + "\t" + WithoutTabsAndFormFeeds(values.email);
}

BEGIN_MESSAGE_MAP(CModUserInfoView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_COMMAND(kClose, &CModUserInfoView::OnClose)
  ON_COMMAND(kCancel, &CModUserInfoView::OnClose)
  ON_COMMAND(kModify, &CModUserInfoView::OnModify)
END_MESSAGE_MAP()

int CModUserInfoView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  titleFont_ = DefaultFaceFont(18);
  closeButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 17, 17), this, kClose);
  closeButton_.SetSkin(GetSkinImagePath("btn_top_close.png"), RGB(255, 255, 255), RGB(0, 0, 0), 12, TRUE);
  SetToolTipText(&closeButton_, CResourceMgr::GetInstance().GetString("ST_TOOLTIP_CLOSE", QStringLiteral(u"닫기")));
  modifyButton_.Create(QStringLiteral(u"수정"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 65, 26), this, kModify);
  modifyButton_.SetSkin(GetSkinImagePath("btn_fontsetting_4letter.png"), RGB(255, 255, 255), RGB(51, 51, 51), 14, TRUE);
  cancelButton_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 65, 26), this, kCancel);
  cancelButton_.SetSkin(GetSkinImagePath("btn_fontsetting_4letter.png"), RGB(255, 255, 255), RGB(51, 51, 51), 14, TRUE);
  MakeRow(phoneLabel_, QStringLiteral(u"전화번호"), phoneEdit_, kPhone, true);
  MakeRow(mobileLabel_, QStringLiteral(u"핸드폰"), mobileEdit_, kMobile, true);
  MakeRow(emailLabel_, QStringLiteral(u"이메일"), emailEdit_, kEmail, false);
  FillFromOwnRecord();
  return 0;
}

void CModUserInfoView::MakeRow(CUSkinLabel& label, const CString& caption, CUSkinEdit& edit, UINT id, bool digitsOnly) {
  label.CreateLabel(CRect(0, 0, 100, 26), this, 0xFFFFFFFF, 0xFF333333, 15, 0, FALSE, CString());
  label.SetText(caption);
  edit.Create(WS_CHILD | WS_VISIBLE | (digitsOnly ? ES_NUMBER : 0), CRect(0, 0, 100, 26), this, id);
  edit.CreateEdit(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
                  GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), RGB(0, 0, 0), 15, 0, FALSE,
                  CString(), RGB(153, 153, 153), 255, 1, FALSE, RGB(255, 255, 255), FALSE);
}

void CModUserInfoView::FillFromOwnRecord() {
  CDBEmulator& store = ServerDatabaseStore();
  const User* own = store.FindUser(GetMyUserId());
  if (own == nullptr) return;
  CString detail;
  {
    auto hold = store.Directory().ReadLock();
    detail = own->info;
  }
  const MyInfoValues values = MyInfoValuesOf(detail);
  phoneEdit_.SetText(values.phone);
  mobileEdit_.SetText(values.mobile);
  emailEdit_.SetText(values.email);
}

void CModUserInfoView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (modifyButton_.GetSafeHwnd() == 0) return;
  closeButton_.MoveWindow(cx - 27, 8, 17, 17);
  cancelButton_.MoveWindow(cx / 2 - 10, cy - 40, 65, 26);
  modifyButton_.MoveWindow(cx / 2 + 60, cy - 40, 65, 26);
  CUSkinLabel* labels[] = {&phoneLabel_, &mobileLabel_, &emailLabel_};
  CUSkinEdit* edits[] = {&phoneEdit_, &mobileEdit_, &emailEdit_};
  int y = kFirstRowY;
  for (int k = 0; k < 3; ++k) {
    if (labels[k]->GetSafeHwnd() == 0 || edits[k]->GetSafeHwnd() == 0) continue;
    labels[k]->MoveWindow(28, y, 100, 26);
    edits[k]->MoveWindow(128, y, cx - 166, 26);
    y += kRowStep;
  }
}

void CModUserInfoView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  QPainter* painter = dc != nullptr ? dc->Painter() : nullptr;
  if (painter == nullptr) return;
  CRect client;
  GetClientRect(&client);
  painter->save();
  painter->fillRect(QRect(0, 0, client.Width(), client.Height()), Qt::white);
  if (titleFont_ != nullptr) painter->setFont(titleFont_->ToQFont());
  painter->setPen(Qt::black);
  painter->drawText(QRect(0, 0, client.Width(), 34), Qt::AlignCenter, QStringLiteral(u"사용자정보 변경"));
  painter->restore();
}

void CModUserInfoView::OnModify() {
  SendServerCommand(ModMyInfoLine(GetMyUserId(), {phoneEdit_.GetText(), mobileEdit_.GetText(), emailEdit_.GetText()}));
  OnClose();
}

void CModUserInfoView::OnClose() {
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
}

BOOL CModUserInfoWindow::Open(const CRect& rect) { return CreateFrame(&rect, FALSE, TRUE, FRAME_NORMAL, nullptr); }

LRESULT CModUserInfoWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      if (CUSkinFrameWnd::WindowProc(message, wParam, lParam) == -1) return -1;
      SetWindowKind(WINDOW_KIND_MOD_USER_INFO);
      ShowViewUnderCaption(*this, view_);
      return 0;
    }
    case WM_SIZE: {
      const LRESULT result = CUSkinFrameWnd::WindowProc(message, wParam, lParam);
      FitViewInsideFrame(view_, lParam);
      return result;
    }
    default:
      return CUSkinFrameWnd::WindowProc(message, wParam, lParam);
  }
}

void InstallModUserInfoWindowCreator() {
  SetSecondaryWindowCreator(SecondaryWindow::ModUserInfo, [](const SecondaryWindowRequest& request) -> CWnd* {
    auto* frame = new CModUserInfoWindow();
    if (!frame->Open(request.rect)) {
      delete frame;
      return nullptr;
    }
    return frame;
  });
}
