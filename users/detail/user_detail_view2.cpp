#include "users/detail/user_detail_view2.h"

#include <algorithm>
#include <memory>

#include "common/alert_box.h"
#include "common/clipboard_paste.h"
#include "common/id_list.h"
#include "common/picture_processing.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "net/http_messages.h"
#include "net/phone_actions.h"
#include "net/photo_download_queue.h"
#include "platform/window/cursor.h"
#include "platform/window/modal.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "users/detail/user_detail_calls.h"
#include "users/detail/user_detail_layout.h"
#include "users/detail/user_detail_messages.h"
#include "users/detail/user_info_submit.h"
#include "platform/draw/image.h"

namespace {

constexpr int kPhotoSize = 87;
constexpr int kLabelLeft = 20;
constexpr int kRowStep = 30;


void DrawLeft(Gdiplus::Graphics* graphics, CUFont* font, const CString& text, const Gdiplus::RectF& box) {
  if (text.isEmpty() || font == nullptr || font->GetGdiPlusFont() == nullptr) return;
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentNear);
  format.SetLineAlignment(Gdiplus::StringAlignmentNear);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  Gdiplus::SolidBrush brush{Gdiplus::Color(0xFF333333)};
  graphics->DrawString(text, -1, font->GetGdiPlusFont(), box, &format, &brush);
}

int MeasureWidth(Gdiplus::Graphics* graphics, CUFont* font, const CString& text) {
  if (font == nullptr || font->GetGdiPlusFont() == nullptr || text.isEmpty()) return 0;
  Gdiplus::RectF bounds;
  graphics->MeasureString(text, -1, font->GetGdiPlusFont(), Gdiplus::PointF(0, 0), &bounds);
  return static_cast<int>(bounds.Width + 0.5f);
}

bool IsFallbackPicture(const CString& path) {
  return path.contains(QLatin1String("img_profile50.png")) || path.contains(QLatin1String("img_profile40.png")) ||
         path.contains(QLatin1String("img_profile60.png"));
}

const User* StoredUser(const CString& id) { return CDBEmulator::GetInstance().FindUser(id); }

}  // namespace

BEGIN_MESSAGE_MAP(CUserDetailView2, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_SETCURSOR()
  ON_COMMAND_RANGE(1001, 1003, &CUserDetailView2::OnCommandId)
  ON_MESSAGE(UM_PROFILE_IMAGE_READY, &CUserDetailView2::OnPhotoReady)
  ON_MESSAGE(UM_PEER_ANSWER, &CUserDetailView2::OnConfirmAnswer)
  ON_MESSAGE(UM_ALERT_CLOSED, &CUserDetailView2::OnAlertClosed)
  ON_MESSAGE(UM_USERINFO_SUBMIT_RESULT, &CUserDetailView2::OnSubmitResult)
END_MESSAGE_MAP()

BOOL CUserDetailView2::Create(CWnd* parent, const CString& userId, const CString& layoutText) {
  userId_ = userId;
  layoutText_ = layoutText;
  editable_ = qv::SiteProfile().Get(&SiteProfileValues::allowOwnInfoEdit) != 0 && IsSameUserId(userId_);
  SetTitleText(QStringLiteral(u"정보보기"));
  SetTitleFont(CGdiMgr::GetInstance().GetPixelFont(16, TRUE));
  SetTitleAlignment(1);
  SetTitleButtonsWanted(TRUE);
  SetTitleButtonSet(TITLE_BUTTON_CLOSE);
  SetTitleButtonImages(CString(), CString(), CString(), CString("pop_btn_top_close.png"));
  return CUSkinView::CreateView(CRect(0, 0, 0, 0), parent, RGB(255, 255, 255), 0, FALSE);
}

HWND CUserDetailView2::FrameHwnd() const {
  const CWnd* frame = GetParent();
  return frame != nullptr ? frame->GetSafeHwnd() : 0;
}

int CUserDetailView2::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  // Pixel sizes, as the label column and the value rows are laid out.
  boldFont_ = CGdiMgr::GetInstance().GetPixelFont(16, TRUE);
  labelFont_ = CGdiMgr::GetInstance().GetPixelFont(16, FALSE);
  if (editable_) {
    submitButton_.Create(QStringLiteral(u"등록"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kSubmit);
    submitButton_.SetSkin(GetSkinImagePath("form_btn_blue.png"), RGB(255, 255, 255),
                          qv::SiteValues().Get(&SiteEditionValues::style).buttonTextColour, 16, TRUE);
  }
  closeButton_.Create(QStringLiteral(u"닫기"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kClose);
  closeButton_.SetSkin(GetSkinImagePath("pop_btn_gray.png"), RGB(255, 255, 255), RGB(0x33, 0x33, 0x33), 16, TRUE);
  copyButton_.Create(CString(), WS_CHILD, CRect(0, 0, 0, 0), this, kCopy);
  copyButton_.SetSkin(GetSkinImagePath("pop_btn_copy.png"), RGB(255, 255, 255), RGB(0, 0, 0), 16, TRUE);
  photo_ = qv::ReadImageFile(GetSkinImagePath("img_profile87.png"));
  const QImage strip(GetSkinImagePath("search_btn_call.png"));
  if (!strip.isNull()) callIcon_ = strip.copy(0, 0, strip.width() / 4, strip.height());
  if (const User* user = StoredUser(userId_); user != nullptr && !user->info.isEmpty()) ApplyUserRecord(user->info);
  loading_.Create(this);
  return 0;
}

void CUserDetailView2::ApplyUserRecord(const CString& record) {
  const CStringArray items = PaddedDetailItems(record, 13);
  name_ = items[0];
  position_ = items[1];
  department_ = items[2];
  duties_ = items[10].isEmpty() ? CString("-") : items[10];
  extensions_ = ExtraExtensionNumbers(items);
  mobile_ = items[5];
  email_ = items[6];
  if (const int growth = ExtensionGrowth(static_cast<int>(extensions_.size())); growth > 0) {
    CRect client;
    GetParent()->GetClientRect(&client);
    ::PostMessage(FrameHwnd(), UM_DETAIL_RESIZE, static_cast<WPARAM>(~0u),
                  MAKELPARAM(client.Width(), client.Height() + growth));
  }
  const ServerAddresses addresses = qv::GetServerAddresses();
  QueueUserPhotoDownload(QStringLiteral("http://%1:%2/%3.jpg").arg(addresses.proxyHost).arg(addresses.proxyPort).arg(userId_),
                         userId_, GetSafeHwnd(), true, false);
}

LRESULT CUserDetailView2::OnPhotoReady(WPARAM wParam, LPARAM lParam) {
  const CString id = wParam != 0 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam)) : CString();
  const CString path = lParam != 0 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam)) : CString();
  if (!IsSameUserId(id, userId_) || IsFallbackPicture(path)) return 0;
  QImage picture = LoadPictureFile(path);
  if (picture.isNull()) return 0;
  ApplyExifOrientation(picture);
  photo_ = ScaleImage(picture, kPhotoSize, kPhotoSize, false);
  Invalidate();
  return 0;
}

void CUserDetailView2::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (closeButton_.GetSafeHwnd() == 0) return;
  const int w = std::max(closeButton_.GetImageWidth(), 60), h = closeButton_.GetImageHeight();
  if (!editable_) {
    closeButton_.MoveWindow((cx - w) / 2, cy - 20 - h, w, h);
    return;
  }
  closeButton_.MoveWindow(cx - 10 - w, cy - 25 - h / 2, w, h);
  const int sw = std::max(submitButton_.GetImageWidth(), 60);
  submitButton_.MoveWindow(cx - 20 - w - sw, cy - 25 - h / 2, sw, h);
}

void CUserDetailView2::OnCommandId(UINT id) {
  switch (id) {
    case kClose: ::PostMessage(FrameHwnd(), WM_CLOSE, 0, 0); break;
    case kCopy: CopyTextToClipboard(email_); break;
    case kSubmit: {
      CString address = ReadConfigTable("USER_INFO_SUBMIT");
      address.replace(QStringLiteral("[ID]"), GetMyUserId());
      loading_.Show();
      StartUserInfoSubmit(address, GetSafeHwnd());
      break;
    }
    default: break;
  }
}

LRESULT CUserDetailView2::OnSubmitResult(WPARAM wParam, LPARAM) {
  const std::unique_ptr<DetailSubmitReply> reply = qv::TakePosted<DetailSubmitReply>(wParam);
  loading_.Hide();
  const DetailSubmitAnswer answer = ReadSubmitAnswer(reply->text);
  closeOnAlert_ = answer.success ? 1 : 0;
  ShowAlertBox(answer.message, FrameHwnd(), 1);
  return 0;
}

LRESULT CUserDetailView2::OnAlertClosed(WPARAM, LPARAM) {
  if (closeOnAlert_ != 0) ::PostMessage(FrameHwnd(), WM_CLOSE, 0, 0);
  return 0;
}

// ---- the numbers ----

CString CUserDetailView2::PhoneStateOf(int kind) const {
  const User* user = StoredUser(userId_);
  if (user == nullptr) return CString();
  switch (kind) {
    case 0: return user->phoneStatus;
    case 1: return user->phoneStatus2;
    case 2: return user->phoneStatus3;
    default: return CString();  // a mobile number has no line state
  }
}

void CUserDetailView2::OnMouseMove(UINT flags, CPoint point) {
  handCursor_ = photoRect_.PtInRect(point);
  for (size_t i = 0; i < areas_.UsedCount(); ++i) {
    const DetailNumberArea& area = areas_.At(i);
    if (area.rect.PtInRect(point)) handCursor_ = IsCallableNumber(area.number, PhoneStateOf(area.kind));
  }
  CUSkinView::OnMouseMove(flags, point);
}

BOOL CUserDetailView2::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(LoadCursor(nullptr, handCursor_ ? IDC_HAND : IDC_ARROW));
  return TRUE;
}

void CUserDetailView2::OnLButtonUp(UINT flags, CPoint point) {
  if (photoRect_.PtInRect(point)) {
    ShowUserPhotoAlbum(userId_);
    return;
  }
  for (size_t i = 0; i < areas_.UsedCount(); ++i) {
    if (areas_.At(i).rect.PtInRect(point)) {
      ClickNumber(areas_.At(i));
      return;
    }
  }
  CUSkinView::OnLButtonUp(flags, point);
}

void CUserDetailView2::ClickNumber(const DetailNumberArea& area) {
  if (IsSameUserId(area.id)) return;
  const User* own = StoredUser(GetMyUserId());
  const CString ownOffice = own != nullptr ? PaddedDetailItems(own->info, 4)[3] : CString();
  const CString caption = ReadInstalledClientIni("CLIENT", "APP_NAME", IsSite11Edition() ? QStringLiteral("Zelmora")
                                                                                           : QStringLiteral("Quorvex7"));
  if (ownOffice.isEmpty()) {
    MessageBox(GetSafeHwnd(), Text("ST_UN_MESSAGE", u"내선번호가 존재하지 않아\r\n해당 기능을 사용할 수 없습니다."),
               caption, MB_OK | MB_ICONERROR);
    return;
  }
  const CString name =
      CDBEmulator::GetInstance().GetUserName(area.id, qv::SiteValues().Get(&SiteEditionValues::nameSeparator));
  CString question = DetailCallQuestion2(name);
  if (const CString message = ReadInstalledClientIni("CLIENT", "CALLED_MESSAGE", ""); !message.isEmpty()) {
    question = message;
    question.replace(QStringLiteral("<CALLING_USER>"), OwnExtensionForQuestion(ownOffice));
    question.replace(QStringLiteral("<CALLED_USER>"), area.number);
    question.replace(QStringLiteral("<BR>"), QStringLiteral("\r\n"));
    question.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"));
  }
  if (StoredUser(userId_) == nullptr) return;
  if (!IsCallableNumber(area.number, PhoneStateOf(area.kind))) {
    ShowAlertBox(QStringLiteral(u"사용 가능한 상태가 아닙니다."), GetSafeHwnd(), 1);
    return;
  }
  if (ReadIniCached("CLIENT", "CALL_QUESTION", "Client.ini", "Y") == QLatin1String("N")) {
    CallNumber(area.id, area.number);
    return;
  }
  ShowConfirmBox(question, GetSafeHwnd(), CStringArray{"Call", area.id, area.number}, GetSafeHwnd(),
                 QStringLiteral(u"확인"), QStringLiteral(u"취소"), QStringLiteral(u"전화걸기"), RGB(0x27, 0x49, 0x8C));
}

LRESULT CUserDetailView2::OnConfirmAnswer(WPARAM wParam, LPARAM lParam) {
  const std::unique_ptr<CStringArray> replies = qv::TakePosted<CStringArray>(lParam);
  if (wParam == 1 && replies != nullptr && replies->size() == 3 && replies->at(0) == QLatin1String("Call"))
    CallNumber(replies->at(1), replies->at(2));
  return 0;
}

void CUserDetailView2::CallNumber(const CString&, const CString& number) {
  const User* own = StoredUser(GetMyUserId());
  if (own == nullptr) return;
  const CStringArray items = own->info.split(QLatin1Char('#'));
  MakePhoneCall(number, items.size() >= 4 ? items[3] : CString(), true);
}

// ---- drawing ----

int CUserDetailView2::DrawRow(Gdiplus::Graphics* graphics, const CString& label, const CString& value, int y, int height) {
  CRect client;
  GetClientRect(&client);
  DrawLeft(graphics, labelFont_, label, Gdiplus::RectF(kLabelLeft, static_cast<float>(y), kValueLeft - kLabelLeft, 20));
  DrawLeft(graphics, boldFont_, value,
           Gdiplus::RectF(kValueLeft, static_cast<float>(y), static_cast<float>(std::max(client.Width() - 20 - kValueLeft, 0)),
                          static_cast<float>(height)));
  return y + std::max(height, kRowStep);
}

void CUserDetailView2::DrawContent(CDC* dc, Gdiplus::Graphics* graphics) {
  areas_.Restart();
  DrawTitleBar(dc, graphics);
  CRect client;
  GetClientRect(&client);
  const int titleBottom = std::max(GetTitleHeight(), 31);
  photoRect_ = CRect((client.Width() - kPhotoSize) / 2, titleBottom + 20, (client.Width() + kPhotoSize) / 2,
                     titleBottom + 20 + kPhotoSize);
  if (!photo_.isNull()) dc->DrawQImage(photoRect_, photo_, photo_.rect());
  int y = photoRect_.bottom + 25;
  y = DrawRow(graphics, QStringLiteral(u"사번"), userId_, y, 20);
  y = DrawRow(graphics, QStringLiteral(u"이름"), name_, y, 20);
  y = DrawRow(graphics, QStringLiteral(u"직위"), position_, y, 20);
  y = DrawRow(graphics, QStringLiteral(u"부서"), department_, y, 20);
  const int wrapWidth = std::max(client.Width() - 20 - kValueLeft, 10);
  const CString& duties = shownDuties_ = WrapDetailText(duties_, wrapWidth, 2, [this, graphics](const CString& t) { return MeasureWidth(graphics, boldFont_, t); });
  // Two lines of duties take 39 px of the column; their box is taller so that the
  // second line is not trimmed by the font's line spacing.
  const bool twoLines = duties.contains(QLatin1Char('\n'));
  DrawRow(graphics, QStringLiteral(u"담당업무"), duties, y, twoLines ? 48 : 20);
  y += twoLines ? 39 : kRowStep;
  DrawLeft(graphics, labelFont_, QStringLiteral(u"내선번호"), Gdiplus::RectF(kLabelLeft, static_cast<float>(y), 80, 20));
  int lineY = y;
  for (int i = 0; i < extensions_.size(); ++i) {
    const CString& number = extensions_[i];
    DrawLeft(graphics, boldFont_, number, Gdiplus::RectF(kValueLeft, static_cast<float>(lineY), 200, 20));
    const int iconLeft = kValueLeft + MeasureWidth(graphics, boldFont_, number) + 5;
    DetailNumberArea* area = areas_.Acquire();
    *area = {userId_, CRect(iconLeft, lineY, iconLeft + callIcon_.width(), lineY + callIcon_.height()), number, i};
    if (!callIcon_.isNull()) dc->DrawQImage(area->rect, callIcon_, callIcon_.rect());
    lineY += 26;
  }
  y += extensions_.isEmpty() ? 20 : 20 * static_cast<int>(extensions_.size());
  y += 20;
  DrawLeft(graphics, labelFont_, QStringLiteral(u"휴대폰번호"), Gdiplus::RectF(kLabelLeft, static_cast<float>(y), 80, 20));
  DrawLeft(graphics, boldFont_, mobile_, Gdiplus::RectF(kValueLeft, static_cast<float>(y), 200, 20));
  if (!mobile_.isEmpty()) {
    const int iconLeft = kValueLeft + MeasureWidth(graphics, boldFont_, mobile_) + 5;
    DetailNumberArea* area = areas_.Acquire();
    *area = {userId_, CRect(iconLeft, y, iconLeft + callIcon_.width(), y + callIcon_.height()), mobile_, kMobileKind};
    if (!callIcon_.isNull()) dc->DrawQImage(area->rect, callIcon_, callIcon_.rect());
  }
  y += 30;
  DrawLeft(graphics, labelFont_, QStringLiteral(u"이메일주소"), Gdiplus::RectF(kLabelLeft, static_cast<float>(y), 80, 20));
  DrawLeft(graphics, boldFont_, email_, Gdiplus::RectF(kValueLeft, static_cast<float>(y), 220, 20));
  if (!email_.isEmpty() && copyButton_.GetSafeHwnd() != 0) {
    const int left = kValueLeft + MeasureWidth(graphics, boldFont_, email_) + 5;
    const int w = copyButton_.GetImageWidth(), h = copyButton_.GetImageHeight();
    CRect shownAt(left, y, left + w, y + h);
    if (shownAt != emailRect_) {
      emailRect_ = shownAt;
      copyButton_.MoveWindow(left, y, w, h);
    }
    if ((copyButton_.GetStyle() & WS_VISIBLE) == 0) copyButton_.ShowWindow(SW_SHOW);
  }
}
