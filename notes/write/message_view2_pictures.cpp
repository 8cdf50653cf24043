// The pictures of the second-generation note view: the recall link's picture (a strip
// of four states beside "발신취소") and the edition's banner, in a band of its own
// under the recipients or the tool row (value 2 of the edition's banner flags) or at
// the bottom right beside the cancel button; and the attachments a window opens with,
// each checked first (an empty file, a protected document the component cannot read).
#include <QFileInfo>

#include "common/alert_box.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "notes/write/message_view2.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr int kHeaderRow = 30;
constexpr int kBannerBand = 32;
constexpr COLORREF kBandFill = RGB(0xF3, 0xF3, 0xF3);
constexpr COLORREF kBandLine = RGB(228, 228, 228);
// The document component's answer for a protected document it cannot read.
constexpr int kDrmUnreadable = -1;

// The states of a four-frame strip: normal, hover, disabled, pressed.
int FrameWidth(Gdiplus::Image& strip) { return static_cast<int>(strip.GetWidth()) / 4; }

}  // namespace

void CMessageView2::LoadPictures() {
  if (qv::SkinImageExists(QStringLiteral("msg_btn_send_cancel.png")))
    recallImage_ = qv::LoadSkinImage(QStringLiteral("msg_btn_send_cancel.png"));
  const CString banner = qv::SiteProfile().Get(&SiteProfileValues::noteBannerImage);
  if (!banner.isEmpty() && qv::SkinImageExists(banner)) bannerImage_ = qv::LoadSkinImage(banner);
}

bool CMessageView2::BannerBand() const {
  return bannerImage_ != nullptr && (qv::SiteProfile().Get(&SiteProfileValues::noteBannerFlags) & 2) != 0;
}

CRect CMessageView2::BannerRect() const {
  if (bannerImage_ == nullptr) return CRect();
  const int width = static_cast<int>(bannerImage_->GetWidth());
  const int height = static_cast<int>(bannerImage_->GetHeight());
  const int t = GetTitleHeight();
  if (BannerBand()) {
    // Under the recipients band of a reader, else under the tool row's place (33
    // pixels lower where the tool row is shown).
    CRect box;
    recipients_.GetWindowRect(&box);
    const int top = record_.mode == 5 ? t + kHeaderRow + box.Height() + 15
                                      : 52 + (Reads() ? kHeaderRow : 0) + t + 15 + (Writes() ? 33 : 0);
    return CRect(0, top, width, top + height);
  }
  CRect client;
  GetClientRect(&client);
  int right = client.right;
  if (CWnd* cancel = Control(kCancel); cancel != nullptr && cancel->IsWindowVisible()) {
    CRect placed;
    cancel->GetWindowRect(&placed);
    ScreenToClient(&placed);
    right = placed.left - 5;
  }
  return CRect(right - width, client.bottom - 10 - height, right, client.bottom - 10);
}

void CMessageView2::DrawBanner(CDC* dc, Gdiplus::Graphics* graphics) {
  if (bannerImage_ == nullptr) return;
  const CRect picture = BannerRect();
  if (BannerBand()) {
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(CRect(0, picture.top, client.right, picture.top + kBannerBand), kBandFill);
    dc->FillSolidRect(CRect(0, picture.top + kBannerBand, client.right, picture.top + kBannerBand + 1), kBandLine);
  }
  graphics->DrawImage(bannerImage_.get(), picture.left, picture.top, picture.Width(), picture.Height());
}

// The picture ends where the text begins; the link answers over both.
void CMessageView2::DrawRecallLink(Gdiplus::Graphics* graphics, float textLeft, float width) {
  const int top = GetTitleHeight();
  const int right = static_cast<int>(textLeft + width);
  if (recallImage_ == nullptr) {
    recallRect_ = CRect(static_cast<int>(textLeft - 20), top + 5, right, top + kHeaderRow - 5);
    return;
  }
  const int frame = FrameWidth(*recallImage_);
  const int height = static_cast<int>(recallImage_->GetHeight());
  const int left = static_cast<int>(textLeft) - frame;
  const int y = top + (kHeaderRow - height) / 2;
  const int state = recallState_ == 3 ? 3 : (recallState_ == 1 ? 1 : 0);
  graphics->DrawImage(recallImage_.get(), Gdiplus::Rect(left, y, frame, height), state * frame, 0, frame, height,
                      Gdiplus::UnitPixel);
  recallRect_ = CRect(left, std::min(y, top + 5), right, std::max(y + height, top + kHeaderRow - 5));
}

void CMessageView2::InsertOpeningAttachments() {
  const HWND owner = GetParent() != nullptr ? GetParent()->GetSafeHwnd() : GetSafeHwnd();
  const bool unpack = CDBEmulator::GetInstance().GetConfigValue("USE_WRAPSODY_UNPACK") == QLatin1String("Y");
  for (const CString& path : record_.attachPaths) {
    if (!record_.docFileId.isEmpty()) {
      body_.InsertFileObject(QStringLiteral("[KESTRALFILE]") + record_.docFileId + QLatin1Char('/') + path, TRUE,
                             FALSE, CString(), CString());
      continue;
    }
    if (QFileInfo(path).size() == 0) {
      ShowAlertBox(QStringLiteral(u"파일 크기가 0바이트인 경우 첨부할수 없습니다."), owner);
      continue;
    }
    CString readable;
    if (unpack && DecryptDrmDocument(path, readable) == kDrmUnreadable) {
      ShowAlertBox(CResourceMgr::GetInstance().GetString("ST_NOT_ENCRYPT_FILE_MESSAGE",
                                                         QStringLiteral(u"지원하지 않는 형식의 파일입니다.")),
                   owner);
      continue;
    }
    body_.InsertFileObject(path, TRUE, FALSE, CString(), CString());
  }
}
