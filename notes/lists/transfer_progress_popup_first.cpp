#include "notes/lists/transfer_progress_popup_first.h"

#include <QDir>
#include <algorithm>

#include "common/attachment_names.h"
#include "common/browser_open.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "net/file_transfer_messages.h"
#include "net/file_transfer_mgr.h"
#include "notes/lists/note_popup_messages.h"
#include "notes/lists/transfer_progress_popup.h"
#include "platform/draw/window_dc.h"
#include "platform/path_util.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/skin/mem_dc.h"

namespace {

const CString kNotePicture = QStringLiteral("default.png");

}  // namespace

BEGIN_MESSAGE_MAP(CMessageUpDownProgress, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(UM_UPLOAD_PROGRESS, &CMessageUpDownProgress::OnProgress)
  ON_MESSAGE(UM_DOWNLOAD_PROGRESS, &CMessageUpDownProgress::OnProgress)
  ON_MESSAGE(UM_TRANSFER_DONE, &CMessageUpDownProgress::OnUploadDone)
  ON_MESSAGE(UM_DOWNLOAD_CREATED, &CMessageUpDownProgress::OnDownloadCreated)
  ON_MESSAGE(UM_DOWNLOAD_DONE, &CMessageUpDownProgress::OnDownloadDone)
END_MESSAGE_MAP()

CMessageUpDownProgress::~CMessageUpDownProgress() = default;

BOOL CMessageUpDownProgress::CreateTransfer(CWnd* owner, const CString& targetPath, const CStringArray& paths,
                                            const CString& key, BOOL upload, BOOL openWhenDone) {
  owner_ = qv::SafeHwnd(owner);
  targetPath_ = targetPath;
  paths_ = paths;
  key_ = key;
  upload_ = upload != FALSE;
  openWhenDone_ = openWhenDone != FALSE;
  CRect around;
  if (owner != nullptr) owner->GetWindowRect(&around);
  const int x = around.left + (around.Width() - kWidth) / 2;
  const int y = around.top + (around.Height() - kHeight) / 2;
  const CString windowClass =
      AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr);
  const CString name = ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                              qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault));
  return CreateEx(0, windowClass, QStringLiteral("%1 Message Progress Window").arg(name),
                  WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(x, y, x + kWidth, y + kHeight), owner, 0);
}

int CMessageUpDownProgress::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  card_.Open(*this);
  CFileTransferMgr& manager = CFileTransferMgr::GetInstance();
  if (upload_) {
    manager.StartFileListUpload(paths_, GetSafeHwnd(), key_, targetPath_);
    return 0;
  }
  // The key names the note's folder on the server and here: one that is not a plain
  // name fetches nothing and makes no folder; the pop-up reports one failure and closes.
  if (!IsPlainAttachmentName(key_)) {
    PostDownloadFailure();
    return 0;
  }
  if (!targetPath_.isEmpty()) QueueDownload(qv::LocalFolderOf(targetPath_), kNotePicture);
  for (const CString& path : paths_) {
    // Names come from note data: an unsafe one is a failed file, reported as such.
    if (!IsSafeAttachmentPath(path)) {
      PostDownloadFailure();
      continue;
    }
    QueueDownload(qv::LocalFolderOf(path), qv::LocalFileNameOf(path));
  }
  return 0;
}

void CMessageUpDownProgress::PostDownloadFailure() {
  qv::PostOwned(GetSafeHwnd(), UM_DOWNLOAD_DONE, std::make_unique<TransferEnd>(TransferEnd{CString(), key_}));
}

void CMessageUpDownProgress::QueueDownload(const CString& folder, const CString& name) {
  const CString native = qv::NativePath(folder);
  QDir().mkpath(native);
  CFileTransferMgr::GetInstance().StartFileDownload(key_, name, GetSafeHwnd(), native, name, 0, FALSE, FALSE);
}

LRESULT CMessageUpDownProgress::OnProgress(WPARAM wParam, LPARAM lParam) {
  qv::TakePosted<CString>(lParam);
  const int percent = std::clamp(static_cast<int>(wParam), 0, 100);
  if (percent != percent_) {
    percent_ = percent;
    const CRect bar = CTransferCard::BarRect();
    InvalidateRect(&bar, FALSE);
  }
  return 0;
}

LRESULT CMessageUpDownProgress::OnUploadDone(WPARAM wParam, LPARAM lParam) {
  qv::TakePosted<CString>(lParam);
  ::PostMessage(owner_, UM_TRANSFER_DONE, wParam != 0 ? 1 : 0, 0);
  DestroyWindow();
  return 0;
}

LRESULT CMessageUpDownProgress::OnDownloadCreated(WPARAM, LPARAM lParam) {
  qv::TakePosted<CString>(lParam);
  return 0;
}

LRESULT CMessageUpDownProgress::OnDownloadDone(WPARAM wParam, LPARAM) {
  const CString path = qv::TakePostedValue<TransferEnd>(wParam).result;
  if (path.isEmpty()) {
    ::PostMessage(owner_, UM_ATTACHMENT_DOWNLOADED, 0, 0);
    DestroyWindow();
    return 0;
  }
  if (!path.contains(kNotePicture)) {
    for (qsizetype i = 0; i < paths_.size(); ++i) {
      if (qv::NativePath(paths_[i]) == qv::NativePath(path)) {
        paths_.removeAt(i);
        break;
      }
    }
  }
  if (openWhenDone_) {
    ShellOpenAsync(qv::NativePath(path));
  } else {
    qv::PostOwnedInLParam(owner_, UM_ATTACHMENT_DOWNLOADED, 1, std::make_unique<CString>(path));
  }
  if (paths_.isEmpty()) {
    if (!openWhenDone_) PostDownloadsComplete(owner_, GetSafeHwnd());
    DestroyWindow();
  } else if (openWhenDone_) {
    DestroyWindow();
  }
  return 0;
}

void CMessageUpDownProgress::OnDestroy() {
  // Running downloads are not cancelled: they finish into the folder on their own.
  ::SendMessage(owner_, UM_POPUP_CLOSED, reinterpret_cast<WPARAM>(this), 0);
  card_.Close();
  CWnd::OnDestroy();
}

void CMessageUpDownProgress::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  card_.Paint(dc, client, upload_, percent_, 0);
}
