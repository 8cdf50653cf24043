/*
 * Runs a small pop-up that uploads a list of files or fetches attachments one after another,
 * showing a progress bar, a counter and buttons. The create calls store the job before the window
 * exists, and OnCreate then starts it or offers it. Downloads go round a loop: StartNextItem takes
 * the first path, a posted end message reaches OnDownloadDone, and that starts the next item or
 * calls FinishDownloads. paths_ holds what is still to fetch and done_ what has arrived; the
 * buttons choose their action from these two and start_. The owner is told of the results by
 * messages, and last by UM_POPUP_CLOSED while the window is being destroyed.
 */
#include "notes/lists/transfer_progress_popup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "common/alert_box.h"
#include "common/attachment_names.h"
#include "common/browser_open.h"
#include "common/select_in_folder.h"
#include "common/settings_reader.h"
#include "common/shell_folders.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/user_folders.h"
#include "net/cloud_download.h"
#include "net/file_transfer_messages.h"
#include "net/file_transfer_mgr.h"
#include "notes/lists/note_popup_messages.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/window_dc.h"
#include "platform/file_dialogs.h"
#include "platform/path_util.h"
#include "platform/window/cursor.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr COLORREF kButtonBack = RGB(228, 242, 254);
constexpr int kButtonFontSize = 16;
constexpr int kMargin = 21;
constexpr int kButtonGap = 5;
constexpr int kButtonBottomGap = 15;
constexpr int kBarTop = 65;
constexpr int kBarWidth = 243;
constexpr int kBarHeight = 8;
const CString kNoFileNotice = QStringLiteral(u"서버에 파일이 존재하지 않습니다");
const CString kCloudFile = QStringLiteral("CLOUDFILE");
const CString kCloudFolder = QStringLiteral("CLOUDFOLDER");

// The order the buttons stand in, left to right.
constexpr UINT kButtonOrder[] = {CMessageUpDownProgress2::kOpen,       CMessageUpDownProgress2::kSave,
                                 CMessageUpDownProgress2::kSaveAll,    CMessageUpDownProgress2::kOpenFolder,
                                 CMessageUpDownProgress2::kSaveAs,     CMessageUpDownProgress2::kCloseOrCancel};

// Takes both kinds of slash, since paths may mix them; -1 when there is none.
qsizetype LastSeparator(const CString& path) {
  return std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
}

CString ApplicationName() {
  return ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault));
}

// These two fixed texts stand where a transfer key would be and send the item to the cloud
// download.
bool IsCloudKey(const CString& key) { return key == kCloudFile || key == kCloudFolder; }

// "*.ext" of the name's extension, then every file.
CString SaveAsFilter(const CString& name) {
  // suffix() is the part after the last dot, so "a.tar.gz" offers "*.gz". A name without one gets
  // just the filter for all files.
  const CString extension = QFileInfo(name).suffix();
  const CString all = QStringLiteral("All Files (*)");
  return extension.isEmpty() ? all : QStringLiteral("%1 (*.%1);;%2").arg(extension, all);
}

// Moves the file; a file already at the target is replaced only when allowed.
bool MoveFileTo(const CString& from, const CString& to, bool replace) {
  const QString source = qv::NativePath(from);
  const QString target = qv::NativePath(to);
  // Must come before the target is removed: with source and target the same file, replacing would
  // delete the file itself.
  if (QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath()) return true;
  if (QFileInfo::exists(target)) {
    // QFile::rename does not overwrite, so a file in the way has to go first.
    if (!replace || !QFile::remove(target)) return false;
  }
  if (QFile::rename(source, target)) return true;
  // Across file systems rename fails: copy, then take the original away.
  return QFile::copy(source, target) && QFile::remove(source);
}

}  // namespace

// The handle tells the owner which pop-up has finished. FinishDownloads destroys the window right
// after posting, so it may be gone when the message is read.
void PostDownloadsComplete(HWND owner, HWND popup) {
  ::PostMessage(owner, UM_DOWNLOADS_COMPLETE, 0, static_cast<LPARAM>(popup));
}

CString qv::LocalFileNameOf(const CString& path) {
  // "C:\notes\a.txt" gives "a.txt"; a path without a separator is returned whole, and one ending
  // in a separator gives an empty name.
  const qsizetype at = LastSeparator(path);
  return at < 0 ? path : path.mid(at + 1);
}

CString qv::LocalFolderOf(const CString& path) {
  // "C:\notes\a.txt" gives "C:\notes", without the closing separator; a bare name has no folder
  // and gives an empty text.
  const qsizetype at = LastSeparator(path);
  return at < 0 ? CString() : path.left(at);
}

// The command range has to take in all six button ids, because a button outside it would not reach
// OnButton. Upload and download progress share one handler.
BEGIN_MESSAGE_MAP(CMessageUpDownProgress2, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_COMMAND_RANGE(CMessageUpDownProgress2::kOpen, CMessageUpDownProgress2::kSaveAs, &CMessageUpDownProgress2::OnButton)
  ON_MESSAGE(UM_UPLOAD_STARTED, &CMessageUpDownProgress2::OnUploadStarted)
  ON_MESSAGE(UM_UPLOAD_PROGRESS, &CMessageUpDownProgress2::OnProgress)
  ON_MESSAGE(UM_DOWNLOAD_PROGRESS, &CMessageUpDownProgress2::OnProgress)
  ON_MESSAGE(UM_TRANSFER_DONE, &CMessageUpDownProgress2::OnUploadDone)
  ON_MESSAGE(UM_DOWNLOAD_CREATED, &CMessageUpDownProgress2::OnDownloadCreated)
  ON_MESSAGE(UM_DOWNLOAD_DONE, &CMessageUpDownProgress2::OnDownloadDone)
  ON_MESSAGE(CMessageUpDownProgress2::kWidenMessage, &CMessageUpDownProgress2::OnWiden)
END_MESSAGE_MAP()

CMessageUpDownProgress2::~CMessageUpDownProgress2() = default;

BOOL CMessageUpDownProgress2::CreateDownload(CWnd* owner, const CStringArray& paths, const CStringArray& keys,
                                             BOOL upload, BOOL start, BOOL closeWhenDone, BOOL openWhenDone,
                                             BOOL skipPresent) {
  // All fields are set before CreatePopup, because CreateEx runs OnCreate before it returns and
  // OnCreate reads them.
  paths_ = paths;
  keys_ = keys;
  upload_ = upload != FALSE;
  start_ = start != FALSE;
  closeWhenDone_ = closeWhenDone != FALSE;
  openWhenDone_ = openWhenDone != FALSE;
  skipPresent_ = skipPresent != FALSE;
  return CreatePopup(owner);
}

BOOL CMessageUpDownProgress2::CreateWithKey(CWnd* owner, const CStringArray& paths, const CString& key, BOOL upload,
                                            BOOL start, BOOL closeWhenDone, BOOL openWhenDone, BOOL skipPresent) {
  // One key for all paths. A non-empty keyText_ takes precedence over keys_ in StartNextItem, so
  // the key list can stay empty.
  keyText_ = key;
  return CreateDownload(owner, paths, CStringArray(), upload, start, closeWhenDone, openWhenDone, skipPresent);
}

BOOL CMessageUpDownProgress2::CreatePopup(CWnd* owner) {
  owner_ = qv::SafeHwnd(owner);
  CRect around;
  if (owner != nullptr) owner->GetWindowRect(&around);
  // Half of the difference in width goes to each side. If kWidth were 300, an owner 500 wide at
  // left 100 would put the pop-up at 200.
  const int x = around.left + (around.Width() - kWidth) / 2;
  const int y = around.top + (around.Height() - kHeight) / 2;
  const CString windowClass =
      AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr);
  const CString title = QStringLiteral("%1 Message Progress Window").arg(ApplicationName());
  // Created without WS_VISIBLE, so it stays hidden until someone shows it.
  return CreateEx(0, windowClass, title, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(x, y, x + kWidth, y + kHeight),
                  owner, 0);
}

int CMessageUpDownProgress2::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  titleFont_ = CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32, face);
  normalFont_ = CGdiMgr::GetInstance().GetFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32, face);
  normalBar_ = qv::LoadSkinImageFile(GetSkinImagePath(QStringLiteral("msg_img_progress_normal.png")));
  activeBar_ = qv::LoadSkinImageFile(GetSkinImagePath(QStringLiteral("msg_img_progress_active.png")));
  // Taken now because paths_ shrinks with each item started, while the counter needs the full
  // number.
  total_ = static_cast<int>(paths_.size());
  if (upload_) {
    AddButton(kCloseOrCancel, QStringLiteral(u"취소"), true);
    // Not started: the pop-up shows what it will send and sends nothing (nor ends,
    // so its owner keeps a live window).
    if (!start_) {
      shownName_ = paths_.isEmpty() ? CString() : qv::LocalFileNameOf(paths_.first());
      return 0;
    }
    // Recorded before the start, so that closing the window at any later moment finds the key to
    // cancel.
    running_ = true;
    runningKey_ = keyText_;
    CFileTransferMgr::GetInstance().StartFileListUpload(paths_, GetSafeHwnd(), keyText_);
    return 0;
  }
  if (paths_.isEmpty()) return 0;
  // Has to run while paths_ is still full: the number of paths decides which buttons are made.
  CreateButtons();
  // If the job is merely offered and all files already lie at their targets, it counts as finished
  // without a transfer. A true skipPresent_ turns this shortcut off.
  if (!start_ && !skipPresent_ && AllPathsExist()) {
    percent_ = 100;
    done_ = CStringArray{paths_.first()};
    shownName_ = qv::LocalFileNameOf(paths_.last());
    paths_.clear();
    FinishDownloads();
  } else if (start_) {
    StartNextItem();
  } else {
    shownName_ = qv::LocalFileNameOf(paths_.first());
  }
  return 0;
}

void CMessageUpDownProgress2::CreateButtons() {
  // When the transfer starts at once the action buttons are made hidden, and just the cancel
  // button shows.
  const bool offer = !start_;
  AddButton(kOpen, QStringLiteral(u"열기"), offer);
  // The set of buttons depends on the number of files. Button() returns null for those not made,
  // and ShowButton then does nothing, so later code can name any id.
  if (paths_.size() == 1) {
    AddButton(kSave, QStringLiteral(u"저장"), offer);
    AddButton(kSaveAs, QStringLiteral(u"다른 이름 저장"), offer);
  } else {
    AddButton(kSaveAll, QStringLiteral(u"모두저장"), offer);
    AddButton(kOpenFolder, QStringLiteral(u"폴더열기"), false);
  }
  AddButton(kCloseOrCancel, offer ? QStringLiteral(u"닫기") : QStringLiteral(u"취소"), true);
}

void CMessageUpDownProgress2::AddButton(UINT id, const CString& caption, bool visible) {
  auto button = std::make_unique<CUSkinButton>();
  const bool closing = id == kCloseOrCancel;
  // The rectangle is a placeholder; LayOutButtons moves and sizes the button once its skin is set.
  // The id doubles as the control id that brings clicks to OnButton.
  button->Create(caption, WS_CHILD | (visible ? WS_VISIBLE : 0), CRect(0, 0, 10, 10), this, id);
  button->SetSkin(GetSkinImagePath(closing ? QStringLiteral("form_btn_popup_gray.png")
                                           : QStringLiteral("form_btn_popup_white.png")),
                  kButtonBack, closing ? RGB(255, 255, 255) : RGB(0, 0, 0), kButtonFontSize, TRUE);
  buttons_.emplace_back(id, std::move(button));
  LayOutButtons();
}

CUSkinButton* CMessageUpDownProgress2::Button(UINT id) {
  for (auto& [buttonId, button] : buttons_) {
    if (buttonId == id) return button.get();
  }
  return nullptr;
}

void CMessageUpDownProgress2::ShowButton(UINT id, bool visible) {
  if (CUSkinButton* button = Button(id)) button->ShowWindow(visible ? SW_SHOW : SW_HIDE);
}

// Walks the fixed order and gives hidden buttons a place too. Called after each added button, on
// resizing and when start_ changes, since all three move the buttons.
void CMessageUpDownProgress2::LayOutButtons() {
  if (GetSafeHwnd() == 0) return;
  CRect client;
  GetClientRect(&client);
  int x = kMargin;
  int rightEnd = 0;
  for (const UINT id : kButtonOrder) {
    CUSkinButton* button = Button(id);
    if (button == nullptr) continue;
    const int width = button->GetFitWidth();
    const int height = button->GetImageHeight();
    button->MoveWindow(x, client.Height() - height - kButtonBottomGap, width, height);
    rightEnd = x + width;
    // A button hidden in this state does not push the next one on; both get the same x. Before the
    // start, with Open 60 and Save All 80 wide, Open is at 21, Save All at 86, and Open Folder and
    // Close both at 171.
    const bool staysInPlace = (!start_ && id == kOpenFolder) || (start_ && id == kSave);
    if (!staysInPlace) x += width + kButtonGap;
  }
  // Posted so that this pass ends first: widening the window brings OnSize and with it another
  // layout. The message may be posted again then, and OnWiden ends the round once the width is
  // enough.
  if (rightEnd > kWidth) PostMessage(kWidenMessage, 0, rightEnd + 10);
}

void CMessageUpDownProgress2::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  LayOutButtons();
}

LRESULT CMessageUpDownProgress2::OnWiden(WPARAM, LPARAM lParam) {
  CRect window;
  GetWindowRect(&window);
  const int wanted = static_cast<int>(lParam);
  if (window.Width() >= wanted) return 0;
  // Grows by the same amount on both sides to stay centred: from 300 to 360 wide, a left edge at
  // 100 moves to 70.
  const int left = window.left - (wanted - window.Width()) / 2;
  MoveWindow(left, window.top, wanted, window.Height());
  return 0;
}

// An empty list would count as present; OnCreate returns before asking in that case. A folder at
// the path counts as existing too.
bool CMessageUpDownProgress2::AllPathsExist() const {
  return std::all_of(paths_.begin(), paths_.end(),
                     [](const CString& path) { return QFileInfo::exists(qv::NativePath(path)); });
}

// ---- the items ----

void CMessageUpDownProgress2::StartNextItem() {
  if (paths_.isEmpty()) return;
  // The key of the item before is dropped here, one step behind its path. With paths a, b and keys
  // 1, 2 the first call uses a with 1, and the second drops 1 and uses b with 2.
  if (!firstItem_ && keyText_.isEmpty() && !keys_.isEmpty()) keys_.removeFirst();
  const CString path = paths_.takeFirst();
  // If the list has fewer keys than paths, the key comes out empty and StartDownloadOf ends the
  // item as failed.
  const CString key = keyText_.isEmpty() ? (keys_.isEmpty() ? CString() : keys_.first()) : keyText_;
  if (!firstItem_) ++currentIndex_;
  firstItem_ = false;
  fileName_ = qv::LocalFileNameOf(path);
  shownName_ = fileName_;
  // A Save As target keeps the attachment's own name on the server.
  serverName_ = savedAsServerName_.isEmpty() ? fileName_ : savedAsServerName_;
  // Holds for one item only; the next one takes its server name from its own path again.
  savedAsServerName_.clear();
  Invalidate();
  StartDownloadOf(path, key);
}

void CMessageUpDownProgress2::StartDownloadOf(const CString& path, const CString& key) {
  running_ = true;
  runningKey_ = key;
  const CString folder = qv::LocalFolderOf(path);
  // The names come from note data: a path that climbs out of its folder, or a name that
  // is no plain file name, is a failed item.
  if (!IsSafeAttachmentPath(path) || key.isEmpty()) {
    // An empty result means failure. Posting it sends the item through OnDownloadDone like a real
    // end, so the following item still starts.
    qv::PostOwned(GetSafeHwnd(), UM_DOWNLOAD_DONE, std::make_unique<TransferEnd>(TransferEnd{CString(), key}));
    return;
  }
  if (IsCloudKey(key)) {
    // The cloud target is one level above the item's folder. For "D:\x\y\f.txt" a cloud file goes
    // to "D:\x\f.txt", while a cloud folder is given "D:\x" itself.
    CString target = qv::LocalFolderOf(folder);
    if (key == kCloudFile) target += "\\" + fileName_.mid(fileName_.lastIndexOf(QLatin1Char('/')) + 1);
    StartCloudDownload(fileName_, target, key, GetSafeHwnd(), key == kCloudFolder);
    return;
  }
  // Two names are passed: the one to ask the server for and the one to store under. They differ
  // after Save As.
  CFileTransferMgr::GetInstance().StartFileDownload(key, serverName_, GetSafeHwnd(), qv::NativePath(folder), fileName_,
                                                    0, FALSE, FALSE);
}

LRESULT CMessageUpDownProgress2::OnUploadStarted(WPARAM, LPARAM lParam) {
  const auto* path = reinterpret_cast<const char16_t*>(lParam);
  const CString text = path != nullptr ? QString::fromUtf16(path) : CString();
  const qsizetype at = text.lastIndexOf(QLatin1Char('\\')) >= 0 ? text.lastIndexOf(QLatin1Char('\\'))
                                                                 : text.lastIndexOf(QLatin1Char('/'));
  fileName_ = at <= 0 ? text : text.mid(at + 1);
  shownName_ = fileName_;
  // Each started upload moves the counter on by one; CounterText reads this index for uploads.
  ++currentIndex_;
  const CRect counter = CounterRect();
  InvalidateRect(&counter);
  Invalidate();
  return 0;
}

LRESULT CMessageUpDownProgress2::OnProgress(WPARAM wParam, LPARAM lParam) {
  // The text is not needed here, but it came with the message and has to be taken over so that it
  // is freed.
  qv::TakePosted<CString>(lParam);
  // Held between 0 and 100, since OnPaint scales the bar directly by it: 130 becomes 100. An
  // unchanged value causes no repaint.
  const int percent = std::clamp(static_cast<int>(wParam), 0, 100);
  if (percent != percent_) {
    percent_ = percent;
    Invalidate();
  }
  return 0;
}

LRESULT CMessageUpDownProgress2::OnUploadDone(WPARAM wParam, LPARAM lParam) {
  qv::TakePosted<CString>(lParam);
  // Cleared before DestroyWindow, otherwise OnDestroy would cancel a transfer that has already
  // ended.
  running_ = false;
  ::PostMessage(owner_, UM_TRANSFER_DONE, wParam != 0 ? 1 : 0, 0);
  DestroyWindow();
  return 0;
}

LRESULT CMessageUpDownProgress2::OnDownloadCreated(WPARAM, LPARAM lParam) {
  qv::TakePosted<CString>(lParam);
  return 0;
}

LRESULT CMessageUpDownProgress2::OnDownloadDone(WPARAM wParam, LPARAM) {
  const TransferEnd end = qv::TakePostedValue<TransferEnd>(wParam);
  const CString& path = end.result;
  const CString& text = end.key;
  running_ = false;
  // A failed item has an empty path. It is left out of done_ and not reported, and the queue goes
  // on with the next one.
  if (!path.isEmpty()) {
    done_ << path;
    if (!IsCloudKey(text))
      qv::PostOwned(owner_, UM_ATTACHMENT_SAVED,
                    std::make_unique<SavedAttachment>(SavedAttachment{path + "<" + serverName_, keyText_}));
  }
  if (!paths_.isEmpty()) {
    StartNextItem();
  } else {
    FinishDownloads();
  }
  return 0;
}

// Runs once paths_ is empty. Opening comes before closing because the window, and with it done_,
// may not outlive DestroyWindow.
void CMessageUpDownProgress2::FinishDownloads() {
  if (!done_.isEmpty()) shownName_ = qv::LocalFileNameOf(done_.last());
  if (openWhenDone_) {
    for (const CString& file : done_) ShellOpenAsync(qv::NativePath(file));
  }
  if (closeWhenDone_) {
    // Posted first, while the window still has the handle that the owner is told; the return keeps
    // the code below from working on a destroyed window.
    PostDownloadsComplete(owner_, GetSafeHwnd());
    DestroyWindow();
    return;
  }
  // Nothing arrived at all, so the notice is shown; if at least one file came, the finished
  // buttons appear without a word about the others.
  if (done_.isEmpty()) {
    NoFileNotice();
  } else {
    ShowFinishedButtons();
  }
  Invalidate();
}

void CMessageUpDownProgress2::ShowFinishedButtons() {
  ShowButton(kOpen, true);
  ShowButton(kSaveAll, false);
  ShowButton(kSave, false);
  ShowButton(kSaveAs, false);
  ShowButton(kOpenFolder, true);
  if (CUSkinButton* button = Button(kCloseOrCancel)) button->SetText(QStringLiteral(u"닫기"));
  start_ = true;  // from here the buttons act on the finished files
  // After start_ has changed, because the layout uses it to decide which button shares its place
  // with the next.
  LayOutButtons();
}

void CMessageUpDownProgress2::NoFileNotice() { ShowAlertBox(kNoFileNotice, GetSafeHwnd()); }

// ---- the buttons ----

void CMessageUpDownProgress2::OnButton(UINT id) {
  switch (id) {
    case kOpen:
      OnOpenCommand();
      break;
    case kSave:
      OnSaveCommand();
      break;
    case kSaveAs:
      OnSaveAsCommand();
      break;
    case kSaveAll:
      OnSaveAllCommand();
      break;
    case kOpenFolder:
      OnOpenFolderCommand();
      break;
    case kCloseOrCancel:
      // OnDestroy cancels as well, but by then running_ is false and the second call does nothing.
      CancelOwnTransfers();
      DestroyWindow();
      break;
    default:
      break;
  }
}

// Opens what has arrived. With one file still waiting it is fetched first, and openWhenDone_ lets
// FinishDownloads open it; with several waiting nothing happens.
void CMessageUpDownProgress2::OnOpenCommand() {
  if (!done_.isEmpty()) {
    for (const CString& file : done_) ShellOpenAsync(qv::NativePath(file));
  } else if (paths_.size() == 1) {
    openWhenDone_ = true;
    DownloadSingleTo(paths_.first());
  } else if (paths_.isEmpty()) {
    NoFileNotice();
  }
}

void CMessageUpDownProgress2::OnSaveCommand() {
  if (paths_.size() == 1) {
    DownloadSingleTo(paths_.first());
  } else if (paths_.isEmpty()) {
    NoFileNotice();
  }
}

void CMessageUpDownProgress2::DownloadSingleTo(const CString& path) {
  // path may refer to the first element of paths_. The new list is built before the old one is let
  // go, and path is not read again afterwards.
  paths_ = CStringArray{path};
  // With these hidden, no second download can be started while this one runs.
  for (const UINT id : {kOpen, kSave, kSaveAs, kSaveAll, kOpenFolder}) ShowButton(id, false);
  if (CUSkinButton* button = Button(kCloseOrCancel)) button->SetText(QStringLiteral(u"취소"));
  StartNextItem();
}

// Before the start it picks where to download to; once start_ is set it moves a file that has
// already arrived.
void CMessageUpDownProgress2::OnSaveAsCommand() {
  if (!start_) {
    if (paths_.isEmpty()) {
      NoFileNotice();
      return;
    }
    if (paths_.size() != 1) return;
    const CString name = qv::LocalFileNameOf(paths_.first());
    const CString chosen = qv::GetSaveFileName(nullptr, CString(), qv::NativePath(paths_.first()), SaveAsFilter(name));
    if (chosen.isEmpty()) return;
    // The dialog asked before a file would be replaced: the chosen path is free to take.
    if (QFileInfo::exists(chosen)) QFile::remove(chosen);
    // The chosen name may differ from the attachment's, so the original is kept for the request to
    // the server.
    savedAsServerName_ = name;
    DownloadSingleTo(chosen);
    return;
  }
  if (done_.size() > 1) {
    OnSaveAllCommand();
    return;
  }
  if (done_.size() != 1) return;
  const CString current = done_.first();
  const CString chosen =
      qv::GetSaveFileName(nullptr, CString(), qv::NativePath(current), SaveAsFilter(qv::LocalFileNameOf(current)));
  if (chosen.isEmpty()) return;
  if (MoveFileTo(current, chosen, true)) {
    // done_ follows the file to its new place, so opening it or its folder afterwards still finds
    // it.
    done_[0] = chosen;
    shownName_ = qv::LocalFileNameOf(chosen);
    Invalidate();
  }
}

void CMessageUpDownProgress2::OnSaveAllCommand() {
  const CString folder = BrowseForFolder(GetLastChosenFolder());
  if (folder.isEmpty()) return;
  // By reference: a successful move changes the entry in done_ itself, and later commands use the
  // new path.
  for (CString& file : done_) {
    const CString target = qv::JoinPath(folder, qv::LocalFileNameOf(file));
    // A file already in the chosen folder is never replaced; the moved-out file keeps its place.
    if (MoveFileTo(file, target, false)) file = target;
  }
}

void CMessageUpDownProgress2::OnOpenFolderCommand() {
  if (done_.isEmpty()) return;
  // The first finished file stands for the folder; depending on the profile it is selected there
  // or just its folder is opened.
  const CString file = qv::NativePath(done_.first());
  if (qv::SiteProfile().Get(&SiteProfileValues::selectFileInExplorer) != 0) {
    SelectInFolder(file);
  } else {
    ShellOpenPathAsync(QFileInfo(file).absolutePath());
  }
}

void CMessageUpDownProgress2::CancelOwnTransfers() {
  // runningKey_ is the key of the item in progress, so items that have already ended are not
  // touched. Without a running transfer or a key there is nothing to cancel.
  if (!running_ || runningKey_.isEmpty()) return;
  CFileTransferMgr::GetInstance().CancelFileTransfer(runningKey_, TRUE);
  running_ = false;
}

void CMessageUpDownProgress2::OnDestroy() {
  // Cancelled first, before the owner hears of the closing. The notice that follows is sent and
  // not posted because it carries this object's address, which must still be valid when the owner
  // reads it.
  CancelOwnTransfers();
  ::SendMessage(owner_, UM_POPUP_CLOSED, reinterpret_cast<WPARAM>(this), 0);
  normalBar_.reset();
  activeBar_.reset();
  CWnd::OnDestroy();
}

// ---- painting ----

CString CMessageUpDownProgress2::CounterText() const {
  // For downloads the item in progress is one past those that arrived, capped at the total: of 3
  // files none done shows (1 / 3), and all done gives 3 rather than 4.
  const int shown = upload_ ? currentIndex_ : std::min(static_cast<int>(done_.size()) + 1, total_);
  return QStringLiteral("(%1 / %2)").arg(shown).arg(total_);
}

CRect CMessageUpDownProgress2::CounterRect() const {
  CRect client;
  GetClientRect(&client);
  return CRect(kMargin + 100, 20, client.right - kMargin, 40);
}

void CMessageUpDownProgress2::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  // Everything is drawn into memory and copied to the window in one step at the end, so the parts
  // do not flicker.
  CUMemDC mem(&dc, &client);
  mem.FillSolidRect(&client, background_);
  CBrush frame;
  frame.CreateSolidBrush(border_);
  mem.FrameRect(&client, &frame);
  mem.SetBkMode(TRANSPARENT);
  mem.SetTextColor(RGB(0, 0, 0));
  CFont* previous = mem.SelectObject(titleFont_);
  const CString title = upload_ ? QStringLiteral(u"파일 업로드") : QStringLiteral(u"파일 다운로드");
  const CSize titleSize = mem.GetTextExtent(title);
  CRect titleRect(kMargin, 20, kMargin + titleSize.cx, 20 + titleSize.cy);
  mem.DrawText(title, &titleRect, DT_SINGLELINE | DT_NOPREFIX);
  mem.SelectObject(normalFont_);
  // Starts behind the measured width of the title, so it makes room for the upload and the
  // download title alike.
  CRect counter(titleRect.right + 10, 20, client.right - kMargin, 20 + titleSize.cy);
  mem.DrawText(CounterText(), &counter, DT_SINGLELINE | DT_NOPREFIX);
  const int nameHeight = mem.GetTextExtent(QStringLiteral("A")).cy;
  CRect name(kMargin, 40, client.right - kMargin, 40 + nameHeight);
  mem.DrawText(shownName_, &name, DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The earlier font goes back in before the memory context ends, so normalFont_ is not left
  // selected in it.
  mem.SelectObject(previous);
  {
    // Kept in a block of its own, so the Graphics object is gone and its drawing complete before
    // the result is copied.
    Gdiplus::Graphics graphics(&mem);
    if (normalBar_) graphics.DrawImage(normalBar_.get(), Gdiplus::Rect(kMargin, kBarTop, kBarWidth, kBarHeight));
    // The filled part is the percent of the drawn bar (not of the image's own width,
    // which is narrower than the bar and would stop the fill short).
    const int fill = percent_ * kBarWidth / 100;
    if (activeBar_ && fill > 0) {
      // The same percent is cut from the image and stretched over the fill: at 40 percent an image
      // 200 wide gives 80 source pixels for 97 on screen. At least 1 is used, since a narrow image
      // at a low percent would round to 0.
      const int sourceWidth = static_cast<int>(activeBar_->GetWidth()) * percent_ / 100;
      graphics.DrawImage(activeBar_.get(), Gdiplus::Rect(kMargin, kBarTop, fill, kBarHeight), 0, 0,
                         std::max(sourceWidth, 1), static_cast<int>(activeBar_->GetHeight()), Gdiplus::UnitPixel);
    }
  }
  mem.CopyToTarget();
}
