#include "users/profile/profile_edit_view_base.h"

#include <QFile>

#include "common/alert_box.h"
#include "common/list_windows.h"
#include "common/picture_processing.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "mainview/more_page.h"
#include "net/http_messages.h"
#include "net/image_downloader.h"
#include "net/photo_download_queue.h"
#include "platform/open_file_dialog.h"
#include "platform/window/cursor.h"
#include "platform/window/window_api.h"
#include "ui/skin/drop_down_list.h"
#include "ui/skin/gdi_mgr.h"
#include "users/profile/photo_upload_progress.h"
#include "users/profile/profile_edit_messages.h"
#include "users/profile/public_flag_request.h"

namespace {

const CString kPhotoFilter =
    QStringLiteral("Image Files (bmp,jpg,png,gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif||");

CString OwnPhotoAddress() {
  const ServerAddresses servers = qv::GetServerAddresses();
  return "http://" + servers.proxyHost + ":" + QString::number(servers.proxyPort) + "/" + GetMyUserId() + ".jpg";
}

bool FirstGenerationPhotoHidden() {
  return ReadIniCached("TREE", "HIDE_USER_PHOTO", "Client.ini", "N") == QLatin1String("Y") &&
         qv::SiteProfile().Get(&SiteProfileValues::allowPhotoHiding) != 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CProfileEditViewBase, CUSkinView)
  ON_WM_DESTROY()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_COMMAND(kClose, &CProfileEditViewBase::OnCloseCommand)
  ON_COMMAND(kCancel, &CProfileEditViewBase::OnCloseCommand)
  ON_MESSAGE(UM_DROPDOWN_SELECTED, &CProfileEditViewBase::OnListSelected)
  ON_MESSAGE(UM_PROFILE_IMAGE_READY, &CProfileEditViewBase::OnPhotoReady)
  ON_MESSAGE(UM_PHOTO_UPLOAD_CLOSED, &CProfileEditViewBase::OnUploadClosed)
END_MESSAGE_MAP()

CProfileEditViewBase::CProfileEditViewBase(int generation)
    : photo_(generation, ProfilePhotoEditAllowed(generation)), generation_(generation) {
  choosePhotoFile = [](CWnd* owner) { return ChooseFileToOpen(owner, kPhotoFilter); };
}

CUFont* CProfileEditViewBase::ViewFont(int height, bool bold) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, bold ? 700 : 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

int CProfileEditViewBase::OnCreateBase() {
  photoHidden_ = generation_ != 2 && FirstGenerationPhotoHidden();
  return 0;
}

void CProfileEditViewBase::CreatePhotoArea() {
  if (photoHidden_) return;
  photo_.LoadPictures();
  RequestOwnPhoto();
}

void CProfileEditViewBase::RequestOwnPhoto() {
  QueueUserPhotoDownload(OwnPhotoAddress(), GetMyUserId(), m_hWnd, true, false);
}

void CProfileEditViewBase::CreatePublicBox(const CString& image) {
  if (ReadSetting("TREE", "USE_USER_INFO_PUBLIC", "Client.ini", "N") != QLatin1String("Y")) return;
  publicBox_.Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 10, 18), this, kPublicBox);
  publicBox_.SetSkin(GetSkinImagePath(image), QStringLiteral(u"내 정보 공개"), 0, RGB(255, 255, 255), 15, RGB(0, 0, 0));
  publicBox_.SetCheck(IsMyInfoPublic() != 0 ? BST_CHECKED : BST_UNCHECKED);
}

void CProfileEditViewBase::ApplyPublicFlag() {
  if (publicBox_.GetSafeHwnd() == 0) return;
  if (ReadSetting("TREE", "USE_USER_INFO_PUBLIC", "Client.ini", "N") != QLatin1String("Y")) return;
  const int ticked = publicBox_.GetCheck() == BST_CHECKED ? 1 : 0;
  if (ticked == (IsMyInfoPublic() != 0 ? 1 : 0)) return;
  SetMyInfoPublic(ticked);
  RequestPublicFlagUrl(ticked);
}

void CProfileEditViewBase::CloseFrame() {
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE, 0, 0);
}

void CProfileEditViewBase::OnCloseCommand() { CloseFrame(); }

void CProfileEditViewBase::OnDestroy() { CUSkinView::OnDestroy(); }

void CProfileEditViewBase::RunPhotoAction(CProfilePhotoArea::Action action, bool hand) {
  if (hand) ::SetCursor(LoadCursor(nullptr, IDC_HAND));
  switch (action) {
    case CProfilePhotoArea::Action::kRepaint: Invalidate(); break;
    case CProfilePhotoArea::Action::kChoosePhoto: ChooseNewPhoto(); break;
    case CProfilePhotoArea::Action::kDeletePhoto: {
      OpenUploader(photo_.PlaceholderPath());
      photo_.ShowPlainPlaceholder();
      Invalidate();
      break;
    }
    case CProfilePhotoArea::Action::kNone: break;
  }
}

void CProfileEditViewBase::OnMouseMove(UINT flags, CPoint point) {
  CUSkinView::OnMouseMove(flags, point);
  if (photoHidden_) return;
  bool hand = false;
  const CProfilePhotoArea::Action action = photo_.MouseMove(point, &hand);
  RunPhotoAction(action, hand);
}

void CProfileEditViewBase::OnLButtonDown(UINT flags, CPoint point) {
  CUSkinView::OnLButtonDown(flags, point);
  bool hand = false;
  const CProfilePhotoArea::Action action = photoHidden_ ? CProfilePhotoArea::Action::kNone : photo_.ButtonDown(point, &hand);
  RunPhotoAction(action, hand);
  if (photo_.PhotoRect().PtInRect(point) == 0 && photo_.DeleteRect().PtInRect(point) == 0) OnOtherPress(point);
}

void CProfileEditViewBase::OnLButtonUp(UINT flags, CPoint point) {
  CUSkinView::OnLButtonUp(flags, point);
  if (photoHidden_) return;
  bool hand = false;
  const CProfilePhotoArea::Action action = photo_.ButtonUp(point, &hand);
  RunPhotoAction(action, hand);
}

// A picture larger than the server keeps is refused before anything goes; so is a
// file that does not load as a picture (it would become the user's photo as it is).
void CProfileEditViewBase::ChooseNewPhoto() {
  const CString path = choosePhotoFile ? choosePhotoFile(this) : CString();
  if (path.isEmpty()) return;
  const QImage picture = LoadPictureFile(path);
  if (picture.isNull()) {
    ShowAlertBox(QStringLiteral(u"사진 파일을 불러올 수 없습니다."), m_hWnd);
    return;
  }
  if (picture.width() > kMaxPhotoWidth || picture.height() > kMaxPhotoHeight) {
    ShowAlertBox(QStringLiteral(u"선택하신 사진 파일의 픽셀이 너무 커서 추가하실 수 없습니다.\r\n"
                                u"등록 가능한 사진 파일의 최대 픽셀은 1920 * 1080 입니다."),
                 m_hWnd);
    return;
  }
  OpenUploader(path);
}

void CProfileEditViewBase::OpenUploader(const CString& path) {
  auto* uploader = new CPhotoUploadProgress();
  if (!uploader->Open(path, this)) {
    delete uploader;
    return;
  }
  uploader->UpdateWindow();
  uploader->ShowWindow(SW_SHOW);
}

LRESULT CProfileEditViewBase::OnPhotoReady(WPARAM, LPARAM path) {
  if (path == 0 || photoHidden_) return 0;
  const CString file = QString::fromUtf16(reinterpret_cast<const char16_t*>(path));
  photo_.ShowArrived(file);
  Invalidate();
  if (const HWND more = RegisteredWindowHandle(RegisteredWindow::kMorePage)) ::PostMessage(more, UM_MORE_RELOAD_PHOTO, 0, 0);
  if (photoChanged_) {
    photoChanged_ = false;
    const CString id = GetMyUserId();
    NotifyRegisteredWindows(reinterpret_cast<WPARAM>(id.utf16()), reinterpret_cast<LPARAM>(file.utf16()));
  }
  return 0;
}

// After a failed put too: the editor then shows what the server has.
LRESULT CProfileEditViewBase::OnUploadClosed(WPARAM, LPARAM) {
  const CString cached = GetPhotoTempFilePath(ShortenPictureKey(GetMyUserId()));
  if (QFile::exists(cached)) QFile::remove(cached);
  photoChanged_ = true;
  RequestOwnPhoto();
  return 0;
}
