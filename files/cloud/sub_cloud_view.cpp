/*
 * Runs the cloud tab as a go-between for the list of tiles, the toolbar and the cloud workers.
 * Window messages enter through WindowProc, which lays out the page, routes toolbar commands and
 * takes in answers. Commands read the list's current path and selection at the moment they run.
 * New folder, rename and delete take two steps: a dialog opens with a tagged context, and the work
 * starts only when that context comes back in a later message. Texts and sizes for the lower band
 * also arrive by message and are combined when the band is drawn.
 */
#include "files/cloud/sub_cloud_view.h"

#include <QFileDialog>
#include <memory>

#include "common/alert_box.h"
#include "common/date_display.h"
#include "common/session_state.h"
#include "common/shell_folders.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "files/cloud/cloud_shortcut_landing.h"
#include "mainview/main_view.h"
#include "net/cloud_commands.h"
#include "net/cloud_download.h"
#include "net/cloud_upload.h"
#include "platform/drag_drop.h"
#include "platform/file_dialogs.h"
#include "platform/menu.h"
#include "platform/open_file_dialog.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/name_input_dialog.h"
#include "ui/skin/skin_menu.h"

namespace {

constexpr COLORREF kTopBand = RGB(0xF2, 0xF2, 0xF2);
constexpr COLORREF kBottomBand = RGB(0xFC, 0xFC, 0xFC);
constexpr COLORREF kBandLine = RGB(0xDB, 0xDB, 0xDB);
constexpr COLORREF kInfoColour = RGB(0x33, 0x33, 0x33);
// The list starts right under the top band, 42 pixels high, and its one-pixel line.
constexpr int kListTop = 43;
// The height the list leaves to the rest of the page: 43 above it plus 61 below, the bottom band
// of 60 and its line. It must change together with the bands in DrawContent.
constexpr int kListHeightLess = 104;
constexpr int kButtonTop = 8;
constexpr int kButtonHeight = 26;
constexpr int kSwissPitch = 0x20;
// These two ids are also what a replacement chooseUploadKind has to return, so their values are
// part of the contract in CloudTabChoices.
constexpr UINT kUploadFiles = 1000;
constexpr UINT kUploadFolder = 1001;

const CString kFolderQuestion = QStringLiteral(u"해당 폴더 하위 파일까지 모두 삭제됩니다.\n삭제 하시겠습니까?");

// The department sizes shown last, kept for the department's folders below its box.
CString& LastDepartmentUsed() {
  static CString used;
  return used;
}
CString& LastDepartmentTotal() {
  static CString total;
  return total;
}

// One set of choices serves the whole process, and each empty member falls back to the system's
// dialog at the time of the call.
CloudTabChoices& Choices() {
  static CloudTabChoices choices;
  return choices;
}

// Gives an empty string both on cancel and when the dialog ends with no file, so callers need only
// one test. An empty filter becomes "*".
CString SaveFileName(CWnd* parent, const CString& name, const CString& filter) {
  QWidget* owner = parent != nullptr && parent->GetWidget() != nullptr ? parent->GetWidget()->window() : nullptr;
  QFileDialog dialog(owner);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(filter.isEmpty() ? QStringLiteral("*") : filter);
  if (qv::ExecFileDialog(dialog, name) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return CString();
  return dialog.selectedFiles().front();
}

UINT UploadKindMenu(CWnd* owner) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, kUploadFiles, QStringLiteral(u"파일"));
  menu.AppendMenu(MF_STRING, kUploadFolder, QStringLiteral(u"폴더"));
  return TrackSkinnedPopupMenu(&menu, owner, 0, 0, -1, CString(), CString(), 0, 0);
}

CStringArray ChooseFiles(CWnd* parent) {
  return Choices().chooseFiles ? Choices().chooseFiles(parent) : ChooseFilesToOpen(parent);
}
CString ChooseFolder() {
  return Choices().chooseFolder ? Choices().chooseFolder() : BrowseForFolder(GetLastChosenFolder());
}
CString ChooseSaveFile(CWnd* parent, const CString& name, const CString& filter) {
  return Choices().chooseSaveFile ? Choices().chooseSaveFile(parent, name, filter) : SaveFileName(parent, name, filter);
}
UINT ChooseUploadKind(CWnd* owner) {
  return Choices().chooseUploadKind ? Choices().chooseUploadKind(owner) : UploadKindMenu(owner);
}

// "*.<extension>" of the name after its last "."; "" (every file) without one.
CString SaveFilter(const CString& name) {
  // Only the last dot counts: "backup.tar.gz" gives "*.gz".
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? CString() : QStringLiteral("*") + name.mid(dot);
}

CString Field(const char16_t* label, const CString& value) {
  return QString::fromUtf16(label) + QStringLiteral(" : ") + value;
}

}  // namespace

void SetCloudTabChoices(CloudTabChoices choices) { Choices() = std::move(choices); }

// The rows must follow the command ids in unbroken order from kUpCommand: Button() finds a button
// by id - kUpCommand, while creation and layout go by row. Buttons of a group touch, as upload
// ends at 35 + 30 = 65 where download begins, and groups lie 5 pixels apart.
const CSubCloudView::ButtonEntry CSubCloudView::kButtons[kButtonCount] = {
    {kUpCommand, "cloud_btn_up.png", u"상위로", 10, 20, kCloudGoUp},
    {kUploadCommand, "cloud_btn_upload.png", u"업로드", 35, 30, kCloudUpload},
    {kDownloadCommand, "cloud_btn_download.png", u"다운로드", 65, 29, kCloudDownload},
    {kNewFolderCommand, "cloud_btn_newFolder.png", u"새 폴더 생성", 99, 35, kCloudNewFolder},
    {kRenameCommand, "cloud_btn_modify.png", u"이름 변경", 134, 27, kCloudRename},
    {kDeleteCommand, "cloud_btn_delet.png", u"삭제", 161, 30, kCloudDelete},
    {kShareCommand, "cloud_btn_config.png", u"공유 설정", 196, 32, kCloudShare},
};

CSubCloudView::CSubCloudView()
    : title_(QStringLiteral(u"클라우드")), kind_(QStringLiteral(u"클라우드 목록")), writer_(QStringLiteral(u"없음")) {}
CSubCloudView::~CSubCloudView() = default;

// Runs inside WM_CREATE, and a false result makes the window's creation fail. The list's first
// rectangle is provisional; Layout gives it the real size.
bool CSubCloudView::CreateControls() {
  infoFont_ = GETSINGLE(CGdiMgr).GetFont(15, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, kSwissPitch, CString());
  if (!list_.CreateList(CRect(0, kListTop, 300, 400), this, kListId)) return false;
  list_.OnInitialUpdate();
  for (int i = 0; i < kButtonCount; ++i) {
    const ButtonEntry& entry = kButtons[i];
    CUSkinButton& button = buttons_[i];
    button.Create(CString(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  CRect(entry.x, kButtonTop, entry.x + entry.width, kButtonTop + kButtonHeight), this, entry.id);
    button.SetSkin(GetSkinImagePath(QString::fromLatin1(entry.image)), kTopBand, RGB(0, 0, 0), 16, TRUE);
    SetToolTipText(&button, QString::fromUtf16(entry.tooltip));
  }
  ::DragAcceptFiles(this, TRUE);
  // Must come after the loop, since it shows or hides a button that has to exist by then.
  ShowShareButtonBySetting();
  return true;
}

// The per-user setting decides at creation and again once sign-in has brought the
// server's configuration (the page may be made before it); hidden, the button keeps
// its place.
void CSubCloudView::ShowShareButtonBySetting() {
  const bool shared = CDBEmulator::GetInstance().GetConfigValue("USE_CLOUD_SHARED") == QLatin1String("Y");
  Button(kShareCommand).ShowWindow(shared ? SW_SHOW : SW_HIDE);
}

void CSubCloudView::Layout(int cx, int cy) {
  // A size message can arrive before the list has a window, and a size of 0 by 0 leaves the old
  // layout standing.
  if (list_.GetSafeHwnd() == 0 || (cx == 0 && cy == 0)) return;
  // With cy 500 the list is 396 high and ends at 43 + 396 = 439, exactly where the bottom band's
  // line is drawn (500 - 61). A page lower than 104 gets a list of height 0, not a negative one.
  list_.MoveWindow(0, kListTop, cx, std::max(cy - kListHeightLess, 0));
  for (int i = 0; i < kButtonCount; ++i)
    buttons_[i].MoveWindow(kButtons[i].x, kButtonTop, kButtons[i].width, kButtonHeight);
}

void CSubCloudView::LoadCloudRoot() { list_.LoadCloudRoot(GetMyUserId()); }

// Starts with everything enabled and then only takes away, so an action stays enabled only if it
// is allowed for each owner given. If one of two selected tiles forbids deleting, the delete
// button goes grey for both. An empty owner list takes nothing away.
void CSubCloudView::UpdateToolbar(const CStringArray& ownerIds) {
  for (CUSkinButton& button : buttons_) button.EnableWindow(TRUE);
  list_.DragAcceptFiles(TRUE);
  // Without a current path the commands have no folder to work on, so the whole toolbar is off,
  // whoever the owners are.
  if (list_.CurrentPath().isEmpty()) {
    for (CUSkinButton& button : buttons_) button.EnableWindow(FALSE);
    return;
  }
  for (const CString& owner : ownerIds) {
    for (int i = 0; i < kButtonCount; ++i) {
      if (list_.IsCloudActionAllowed(kButtons[i].action, owner)) continue;
      buttons_[i].EnableWindow(FALSE);
      // Dropping files is another way to upload, so it has to be refused along with the button.
      if (kButtons[i].action == kCloudUpload) list_.DragAcceptFiles(FALSE);
    }
  }
}

// ---- the information area ----

CStringArray CSubCloudView::InfoLines() const {
  CString used = used_;
  CString total = total_;
  // Sizes that came with the current item win and are remembered at the same time. A folder below
  // the department's box comes without sizes, so a path containing "DEPT_" shows the remembered
  // pair; elsewhere the box's own used_ and total_ stand. The remembering happens only here, so a
  // pair that was never drawn or asked for is not kept.
  if (!departmentUsed_.isEmpty() || !departmentTotal_.isEmpty()) {
    used = LastDepartmentUsed() = departmentUsed_;
    total = LastDepartmentTotal() = departmentTotal_;
  } else if (list_.CurrentPath().contains(QStringLiteral("DEPT_"))) {
    used = LastDepartmentUsed();
    total = LastDepartmentTotal();
  }
  return {Field(u"이름", title_), Field(u"종류", kind_), Field(u"쓰기권한", writer_),
          Field(u"용량", FormatFileSize(used) + QStringLiteral(" / ") + FormatFileSize(total))};
}

// Places the four lines in two columns and two rows. In a client area of 600 by 400 the columns
// start at 10 and 300, each 600 / 2 - 20 = 280 wide, and the rows start at 350 and 370, each 18
// high. The order must match InfoLines, and DrawContent relies on the first two being the upper
// row.
std::vector<DrawnText> CSubCloudView::DrawnTexts() const {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  const int h = client.Height();
  const CStringArray lines = InfoLines();
  const int width = w / 2 - 20;
  const CPoint places[4] = {{10, h - 50}, {w / 2, h - 50}, {10, h - 30}, {w / 2, h - 30}};
  std::vector<DrawnText> texts;
  for (int i = 0; i < 4; ++i)
    texts.push_back({lines[i], CRect(places[i].x, places[i].y, places[i].x + width, places[i].y + 18), infoFont_, true});
  return texts;
}

void CSubCloudView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  const int h = client.Height();
  dc->FillSolidRect(0, 0, w, 42, kTopBand);
  dc->FillSolidRect(0, 42, w, 1, kBandLine);
  dc->FillSolidRect(0, h - 60, w, 60, kBottomBand);
  dc->FillSolidRect(0, h - 61, w, 1, kBandLine);
  // The device context belongs to the caller, so its former font is put back at the end.
  CFont* previous = dc->SelectObject(infoFont_);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(kInfoColour);
  const std::vector<DrawnText> texts = DrawnTexts();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    CRect box = texts[i].rect;
    // The upper two stand on their rectangles' bottom, the lower two hang from the top.
    const UINT vertical = i < 2 ? DT_BOTTOM : DT_TOP;
    // DT_NOPREFIX keeps an '&' in a file name visible; otherwise it would be taken as an underline
    // mark.
    dc->DrawText(texts[i].text, &box, DT_LEFT | vertical | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  dc->SelectObject(previous);
}

// The number of tab-separated pieces decides the meaning: three are title, kind and writer, five
// add a department's used and total sizes. With any other count the shown values stay as they are.
void CSubCloudView::OnInfoText(const CString& text) {
  const CStringArray pieces = text.split(QLatin1Char('\t'));
  if (pieces.size() == 3) {
    title_ = pieces[0];
    kind_ = pieces[1];
    writer_ = pieces[2];
    // Clearing the sizes is what lets InfoLines fall back to the remembered department pair or the
    // box's own sizes.
    departmentUsed_.clear();
    departmentTotal_.clear();
  } else if (pieces.size() == 5) {
    title_ = pieces[0];
    kind_ = pieces[1];
    writer_ = pieces[2];
    departmentUsed_ = pieces[3];
    departmentTotal_ = pieces[4];
    // The sizes go on as numbers; a piece that is not a number becomes 0.
    SetCloudDepartmentSizes({departmentUsed_.toULongLong(), departmentTotal_.toULongLong()});
  }
  Invalidate(FALSE);
}

// ---- commands ----

bool CSubCloudView::InSharedFolder() const { return list_.CurrentPath().startsWith(QStringLiteral(".link.")); }

void CSubCloudView::Notice(const CString& text) { ShowAlertBox(text, GetSafeHwnd()); }

void CSubCloudView::Upload() {
  if (InSharedFolder()) {
    Notice(QStringLiteral(u"공유 폴더에는 업로드 할 수 없습니다."));
    return;
  }
  const UINT kind = ChooseUploadKind(this);
  if (kind == kUploadFiles) {
    // A cancelled choice is an empty list, so the loop starts nothing. Each file becomes an upload
    // of its own.
    for (const CString& file : ChooseFiles(this)) StartCloudUpload(file, list_.CurrentPath(), list_.GetSafeHwnd());
  } else if (kind == kUploadFolder) {
    const CString folder = ChooseFolder();
    if (!folder.isEmpty()) StartCloudFolderUpload(folder, list_.CurrentPath(), list_.GetSafeHwnd());
  }
}

void CSubCloudView::Download() {
  QStringList files;
  QStringList folders;
  const CString& path = list_.CurrentPath();
  // Two or more items go into one chosen folder under a single request. A single item takes the
  // path below, where a file can also be given another local name.
  if (list_.CollectSelectedNames(files, folders) >= 2) {
    const CString target = ChooseFolder();
    if (!target.isEmpty()) StartCloudMultiDownload(path, files, folders, target);
    return;
  }
  const CString& name = list_.SelectedName();
  if (list_.SelectedType() != QLatin1String("FILE")) {
    // Nothing selected: the current folder itself ("<path>/").
    const CString target = ChooseFolder();
    if (!target.isEmpty()) StartCloudFolderDownload(path + "/" + name, target);
    return;
  }
  const CString local = ChooseSaveFile(this, name, SaveFilter(name));
  if (!local.isEmpty()) StartCloudFileDownload(path + "/" + name, local, 0, false);
}

void CSubCloudView::NewFolder() {
  if (InSharedFolder()) {
    Notice(QStringLiteral(u"공유 폴더에는 새 폴더를 생성 할 수 없습니다."));
    return;
  }
  // The context carries the folder open at this moment, so the new folder is created there even if
  // the list has moved on before the name is entered. OnNameEntered recognises it by the tag and
  // the count of two.
  ShowDialogWindow(QStringLiteral(u"새 폴더 생성"), QStringLiteral(u"새 폴더명을 입력하세요"), QStringLiteral(u"폴더명 입력"),
                   CString(), this, CStringArray{QStringLiteral("NEWFOLDER"), list_.CurrentPath()},
                   QStringLiteral("FOLDER"));
}

void CSubCloudView::Rename() {
  if (InSharedFolder()) {
    Notice(QStringLiteral(u"공유 폴더는 이름을 변경할 수 없습니다."));
    return;
  }
  if (list_.SelectedName().isEmpty()) {
    Notice(QStringLiteral(u"이름 변경할 파일이나 폴더를 선택해주세요."));
    return;
  }
  // In the own box the server says first whether the item is shared.
  if (list_.CurrentPath().startsWith(QStringLiteral("USER_") + GetMyUserId())) {
    // The rename pauses here: the dialog opens when UM_CLOUD_RENAME_CHECKED reaches WindowProc.
    StartCloudRenameCheck(list_.CurrentPath() + "/" + list_.SelectedName(), list_.GetSafeHwnd());
    return;
  }
  OpenRenameDialog();
}

void CSubCloudView::OpenRenameDialog() {
  const bool file = list_.SelectedType() == QLatin1String("FILE");
  // Tag, full old path and containing folder: OnNameEntered needs the old path as the source and
  // joins the folder with the new name for the target. For "docs/a.txt" renamed to b.txt that is
  // "docs/a.txt" and "docs/b.txt".
  const CStringArray context{QStringLiteral("RENAME"), list_.CurrentPath() + "/" + list_.SelectedName(),
                             list_.CurrentPath()};
  ShowDialogWindow(file ? QStringLiteral(u"파일명 변경") : QStringLiteral(u"폴더명 변경"),
                   file ? QStringLiteral(u"파일명을 입력하세요") : QStringLiteral(u"폴더명을 입력하세요"),
                   QStringLiteral(u"폴더명 입력"), list_.SelectedName(), this, context, list_.SelectedType());
}

void CSubCloudView::Delete() {
  QStringList files;
  QStringList folders;
  const CString& path = list_.CurrentPath();
  // With one item or none, the list's single selection is used, so the question can fit its type.
  if (list_.CollectSelectedNames(files, folders) <= 1) {
    const bool folder = list_.SelectedType() == QLatin1String("FOLDER");
    if (!folder && list_.SelectedName().isEmpty()) {
      Notice(QStringLiteral(u"삭제할 파일을 선택해주세요."));
      return;
    }
    // Nothing is deleted yet. The path travels with the question and comes back in UM_PEER_ANSWER,
    // so a selection changed meanwhile does not alter what is deleted.
    ShowConfirmBox(folder ? kFolderQuestion : QStringLiteral(u"삭제 하시겠습니까?"), GetSafeHwnd(),
                   CStringArray{QStringLiteral("DELETE"), path + "/" + list_.SelectedName()}, GetSafeHwnd(), CString(),
                   CString());
    return;
  }
  CStringArray paths;
  for (const CString& name : files) paths << path + "/" + name;
  for (const CString& name : folders) paths << path + "/" + name;
  // The paths are joined into one element so that the context keeps the two elements
  // OnConfirmAnswer checks for; it splits them again at '|'. The wording about a folder's contents
  // is used for several items even if all are files.
  ShowConfirmBox(kFolderQuestion, GetSafeHwnd(), CStringArray{QStringLiteral("DELETE"), paths.join(QLatin1Char('|'))},
                 GetSafeHwnd(), CString(), CString());
}

bool CSubCloudView::OnCommand(UINT id) {
  switch (id) {
    case kUpCommand:
      list_.PostMessage(UM_CLOUD_GO_UP, 0, 0);
      return true;
    case kUploadCommand:
      Upload();
      return true;
    case kDownloadCommand:
      Download();
      return true;
    case kNewFolderCommand:
      NewFolder();
      return true;
    case kRenameCommand:
      Rename();
      return true;
    case kDeleteCommand:
      Delete();
      return true;
    case kShareCommand:
      StartCloudLinkInfo(list_.CurrentPath() + "/" + list_.SelectedName(), list_.GetSafeHwnd());
      return true;
    default:
      // Makes WindowProc pass an unknown command on to the base class.
      return false;
  }
}

// ---- answers ----

void CSubCloudView::OnNameEntered(const CString& name, const CStringArray& context) {
  if (context.size() == 2 && context[0] == QLatin1String("NEWFOLDER")) {
    if (name.isEmpty()) {
      Notice(QStringLiteral(u"폴더명을 입력하세요"));
      return;
    }
    StartCloudCreateFolder(context[1] + "/" + name, list_.GetSafeHwnd());
  } else if (context.size() == 3 && context[0] == QLatin1String("RENAME")) {
    StartCloudRename(context[1], context[2] + "/" + name, list_.GetSafeHwnd());
  }
}

void CSubCloudView::OnConfirmAnswer(WPARAM answer, const CStringArray& context) {
  // Only the answer 1 with a complete DELETE context goes on; any other answer or context ends
  // here without effect.
  if (answer != 1 || context.size() != 2 || context[0] != QLatin1String("DELETE")) return;
  StartCloudDelete(context[1].split(QLatin1Char('|')), list_.GetSafeHwnd());
}

// A shortcut opened outside: the item comes into the folder it was opened from, the
// file under its own name when that is a plain local name.
void CSubCloudView::OnOpenRemote(UINT message, const CloudOpenRequest& request) {
  if (message == UM_CLOUD_DOWNLOAD_FOLDER) {
    StartCloudFolderDownload(request.remotePath, request.localFolder);
    return;
  }
  // "docs/a.txt" gives "a.txt". Without a '/' lastIndexOf returns -1, so mid(0) keeps the whole
  // path as the name.
  const CString name = request.remotePath.mid(request.remotePath.lastIndexOf(QLatin1Char('/')) + 1);
  const CString local = CloudLocalPath(request.localFolder, name);
  if (!local.isEmpty()) StartCloudFileDownload(request.remotePath, local, 0, true);
}

LRESULT CSubCloudView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      // The base class goes first so that its part of the window is ready before child controls
      // are added. The tab registers itself last, so others cannot find it before its list and
      // buttons exist.
      const LRESULT created = CNaviTabView::WindowProc(message, wParam, lParam);
      if (created == -1 || !CreateControls()) return -1;
      RegisterWindowHandle(RegisteredWindow::kCloudTab, m_hWnd);
      return created;
    }
    case WM_SIZE: {
      const LRESULT result = CNaviTabView::WindowProc(message, wParam, lParam);
      Layout(LOWORD(lParam), HIWORD(lParam));
      return result;
    }
    case WM_SETFOCUS:
      // Keyboard focus belongs to the list; the page itself has no use for it.
      if (list_.GetSafeHwnd() != 0) list_.SetFocus();
      return 0;
    case WM_SHOWWINDOW: {
      const LRESULT result = CNaviTabView::WindowProc(message, wParam, lParam);
      list_.HideNameTip();
      // The list watches the shell only while the page is visible, and each show or hide message
      // switches it accordingly.
      if (wParam != 0) {
        list_.WatchShell();
      } else {
        list_.UnwatchShell();
      }
      return result;
    }
    case WM_COMMAND:
      if (OnCommand(LOWORD(wParam))) return 0;
      break;
    case WM_DROPFILES: {
      const auto drop = reinterpret_cast<HDROP>(wParam);
      CStringArray paths;
      // The index 0xFFFFFFFF asks for the number of files. The paths must be read before
      // DragFinish, which frees the drop's memory.
      const UINT count = DragQueryFile(drop, 0xFFFFFFFFu, nullptr);
      for (UINT i = 0; i < count; ++i) paths.append(DragQueryFile(drop, i));
      DragFinish(drop);
      list_.OnFilesDropped(paths);
      return 0;
    }
    case WM_DESTROY:
      // The entry is cleared only if it still names this window, so a tab registered later is not
      // removed by the end of an older one.
      if (RegisteredWindowHandle(RegisteredWindow::kCloudTab) == m_hWnd)
        RegisterWindowHandle(RegisteredWindow::kCloudTab, 0);
      break;
    case UM_CLOUD_QUOTA:
      // The strings are copied while the message is handled, so the sender's buffers need to stay
      // valid only until it returns.
      used_ = QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam));
      total_ = QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam));
      Invalidate(FALSE);
      return 0;
    case UM_CLOUD_DEPT_QUOTA:
      departmentUsed_ = QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam));
      departmentTotal_ = QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam));
      Invalidate(FALSE);
      return 0;
    case UM_CLOUD_INFO_TEXT:
      // The text was allocated by the poster; taking it over here frees it once it has been used.
      // The other posted requests below follow the same rule.
      if (const auto text = qv::TakePosted<CString>(wParam)) OnInfoText(*text);
      return 0;
    case UM_CLOUD_SELECTION_CHANGED:
      // A zero wParam means no owners, which leaves the toolbar limited only by the current path.
      UpdateToolbar(wParam != 0 ? *reinterpret_cast<const CStringArray*>(wParam) : CStringArray());
      return 0;
    case UM_CLOUD_RENAME_CHECKED:
      OpenRenameDialog();
      return 0;
    case UM_NAME_ENTERED:
      // These two are only borrowed and must not be freed here, unlike the context of
      // UM_PEER_ANSWER.
      if (wParam != 0 && lParam != 0)
        OnNameEntered(*reinterpret_cast<const CString*>(wParam), *reinterpret_cast<const CStringArray*>(lParam));
      return 0;
    case UM_PEER_ANSWER: {
      // Taken over before the answer is looked at, so the context is freed after a refusal too.
      const std::unique_ptr<CStringArray> context = qv::TakePosted<CStringArray>(lParam);
      if (context) OnConfirmAnswer(wParam, *context);
      return 0;
    }
    case UM_CLOUD_DOWNLOAD_FILE:
    case UM_CLOUD_DOWNLOAD_FOLDER:
      if (const auto request = qv::TakePosted<CloudOpenRequest>(wParam)) OnOpenRemote(message, *request);
      return 0;
    case UM_CLOUD_SHORTCUT_LANDED:
      if (const auto path = qv::TakePosted<CString>(wParam)) DownloadLandedCloudShortcut(*path);
      return 0;
    case UM_TAB_CLOUD_AFTER_LOGIN:
      // The page may have been made before sign-in, so the share button is decided again before
      // the list loads the user's root.
      ShowShareButtonBySetting();
      LoadCloudRoot();
      return 0;
    case UM_PAGE_RESET:
      list_.ResetCloudList();
      return 0;
    default:
      break;
  }
  return CNaviTabView::WindowProc(message, wParam, lParam);
}

CNaviTabView* CreateCloudPage(CWnd* parent) {
  // The page is freed on leaving if its window cannot be created; after success release() gives up
  // that ownership, so the returned pointer stays valid.
  auto page = std::make_unique<CSubCloudView>();
  if (!page->CreateTabPage(parent)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return page.release();
}
