// CURoundIconList's pointer input: the round delete and download buttons, clicks and
// double clicks on attachments, the rubber band, the hand cursor and the tooltips,
// attachments dragged out to the file manager, a user photo that arrived and a file
// the main window hands in. Points come from the scroll view in its client
// coordinates and are tested against the areas the last paint left.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/coedit_address.h"
#include "common/alert_box.h"
#include "common/browser_open.h"
#include "common/date_display.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/picture_processing.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "net/url_template_request.h"
#include "net/window_post.h"
#include "notes/lists/round_icon_list.h"
#include "platform/clipboard.h"
#include "platform/path_util.h"
#include "platform/window/cursor.h"
#include "platform/window/modal.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"

namespace {

// Pixels the view scrolls for one move notice while the rubber band is pulled past its upper or
// lower edge.
constexpr int kBandScrollStep = 20;
constexpr int kPhotoSize = 24;
// Half of kPhotoSize, so rounding the 24 by 24 photo with it turns the square into a circle.
constexpr int kPhotoRadius = 12;
const QString kFileTipDefault = QStringLiteral(u"파일 명 : [FILENAME]\n파일 크기 : [FILE_LENGTH]");

// An empty path is turned away before the disk is asked, and isFile() is false for a folder, so a
// folder never counts as a local copy.
bool FileExists(const CString& path) { return !path.isEmpty() && QFileInfo(qv::NativePath(path)).isFile(); }

bool TrialEdition() { return qv::SiteProfile().Get(&SiteProfileValues::roundListTrialFiles) != 0; }
bool LinkEdition() { return qv::SiteProfile().Get(&SiteProfileValues::roundListLinkEntries) != 0; }

// EXECUTE is the fallback. RunClickAction acts on SAVEAS and EXECUTE and OnRowDoubleClicked on
// SELECT, so this one setting decides whether a single or a double click opens a file.
CString ClickedFileMode() { return ReadIniCached("CLIENT", "CLICKED_FILE", "Client.ini", "EXECUTE"); }

// Turns a message parameter that points to zero-terminated UTF-16 text into a string; a null
// pointer gives an empty string.
CString ReadHeap(std::uintptr_t value) {
  const auto* text = reinterpret_cast<const char16_t*>(value);
  return text == nullptr ? CString() : QString::fromUtf16(text);
}

}  // namespace

// ---- hit tests ----

int CURoundIconList::ButtonAt(CPoint point) const {
  // The result is an index into buttons_, not a row. Where areas overlap the first one wins, and
  // -1 means no button.
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i].rect.PtInRect(point)) return static_cast<int>(i);
  return -1;
}

int CURoundIconList::EntryAt(CPoint point) const {
  // The areas date from the last paint while rows may have gone since, so the loop stops at
  // whichever runs out first: with 5 areas and 3 rows, indexes 3 and 4 are not tested.
  for (size_t i = 0; i < viewRects_.size() && static_cast<int>(i) < GetRowCount(); ++i)
    if (viewRects_[i].PtInRect(point)) return static_cast<int>(i);
  return -1;
}

// ---- press and release ----

LRESULT CURoundIconList::OnButtonDown(WPARAM x, LPARAM y) {
  const CPoint point(static_cast<int>(x), static_cast<int>(y));
  // Buttons are tested before entries because a button can lie inside an entry's area; the other
  // order would take the press for the attachment.
  rubberChanged_ = FALSE;
  const int button = ButtonAt(point);
  if (button >= 0) {
    pressedIndex_ = button;
    return 0;
  }
  const int row = EntryAt(point);
  if (row >= 0) {
    // A press on an entry of another kind ends here too, so a rubber band starts only on empty
    // ground.
    if (IsKind(row, "FILE")) {
      pressedIndex_ = row;
      pressed_ = TRUE;
    }
    return 0;
  }
  rubberActive_ = TRUE;
  // The band is kept in content coordinates, so its start stays with the entries while the view
  // scrolls: a press at y 30 with the view scrolled by 100 is stored as 130.
  rubberStart_ = rubberCurrent_ = CPoint(point.x, point.y + GetScrollOffset());
  pressed_ = FALSE;
  redraw();
  return 0;
}

// Tells the parent how many entries of the kind will be left, then removes the row together with
// its areas. A kind other than the three below is removed without a message.
bool CURoundIconList::DeleteButtonEntry(const ButtonArea& button) {
  const int row = button.row;
  int count = 0;
  UINT message = 0;
  if (button.itemKind == QLatin1String("USER")) {
    count = CountKind("USER");
    message = UM_ROUND_USER_COUNT;
  } else if (button.itemKind == QLatin1String("FILE")) {
    CStringArray paths;
    count = GetFilePaths(paths);
    message = UM_ROUND_FILE_COUNT;
  } else if (button.itemKind == QLatin1String("GROUP")) {
    count = CountKind("GROUP");
    message = UM_ROUND_GROUP_COUNT;
  }
  if (message != 0) {
    if (CWnd* parent = GetParent()) {
      // The count was taken while the row was still in the list, hence the minus one. Of 3 users
      // the parent gets the text "2"; for the last one it gets a plain message with no text to
      // free.
      const int remaining = count - 1;
      if (remaining > 0) {
        PostOwnedText(parent->GetSafeHwnd(), message, QString::number(remaining));
      } else {
        parent->PostMessage(message, 0, 0);
      }
    }
  }
  if (row >= 0 && row < GetRowCount()) {
    removeItem(row);
    // Both area lists shrink with the rows, so that index i still means row i for hit tests made
    // before the next paint.
    if (static_cast<size_t>(row) < viewRects_.size()) viewRects_.erase(viewRects_.begin() + row);
    if (static_cast<size_t>(row) < contentRects_.size()) contentRects_.erase(contentRects_.begin() + row);
  }
  return true;
}

LRESULT CURoundIconList::OnButtonUp(WPARAM x, LPARAM y) {
  const CPoint point(static_cast<int>(x), static_cast<int>(y));
  bool downloadOpened = false;
  const int button = ButtonAt(point);
  if (button >= 0 && button == pressedIndex_) {
    // A copy, because the entry in buttons_ is erased further down and the calls in between may
    // touch the list.
    const ButtonArea area = buttons_[static_cast<size_t>(button)];
    if (area.kind == 2) {
      DeleteButtonEntry(area);
      buttons_.erase(buttons_.begin() + button);
      pressedIndex_ = -1;
      pressed_ = FALSE;
      SetRubberBand(FALSE, CPoint(-1, -1), CPoint(-1, -1));
      redraw();
      // The release must end here: the areas have moved up, and going on could treat the next
      // attachment as clicked.
      return 0;
    }
    if (area.kind == 1 && area.row >= 0 && area.row < GetRowCount()) {
      if (FileExists(Cell(area.row, 1))) {
        ShellOpenAsync(qv::NativePath(Cell(area.row, 1)));
        // Tells RunClickAction that the file is already being opened, so the same release does not
        // open it a second time.
        downloadOpened = true;
      } else {
        DownloadItems(area.key, area.row, kDownloadOnly, RuleFolderOf(area.row, false), CString());
      }
    }
  }
  const int row = EntryAt(point);
  if (row >= 0 && IsKind(row, "FILE")) {
    RunClickAction(row, downloadOpened);
    // GetKeyState is negative while a key is held, so this asks for neither left Ctrl nor Shift. A
    // plain click on one of several selected files narrows the selection to that file, unless the
    // band has just changed the selection.
    if (GetKeyState(VK_LCONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0 && IsRowSelected(row) && !rubberChanged_)
      SelectSingleRow(row);
  }
  pressed_ = FALSE;
  if (rubberActive_) {
    SetRubberBand(FALSE, CPoint(-1, -1), CPoint(-1, -1));
    redraw();
  }
  RequestRedraw(FALSE);
  return 0;
}

// A local copy named in cell 1 is opened at once; otherwise the file is fetched by the key in cell
// 4 with the mode that opens it afterwards.
void CURoundIconList::OpenOrDownloadForOpen(int row) {
  if (FileExists(Cell(row, 1))) {
    ShellOpenAsync(qv::NativePath(Cell(row, 1)));
    return;
  }
  DownloadItems(Cell(row, 4), row, kDownloadOpen, RuleFolderOf(row, false), CString());
}

// The document viewer's address takes the received file id only as a plain id,
// percent-encoded: any other text could change the address it is pasted into.
CString CURoundIconList::ViewerAddressOf(int row) const {
  // Cell 6 may be empty, JSON or other text. Only JSON leads to a viewer address; an empty result
  // tells RunClickAction that there is nothing to request.
  const CString data = Cell(row, 6);
  if (!IsJsonText(data)) return CString();
  return CoEditRequestAddress(CDBEmulator::GetInstance().GetConfigValue("VAZAZOD_REQUEST_URL"), GetMyUserId(),
                              GetJsonString(data, "fileID"));
}

void CURoundIconList::StartViewerRequest(const CString& address) {
  UrlTemplateRequest request;
  request.templateText = address;
  request.owner = GetSafeHwnd();
  StartUrlTemplateRequest(request);
}

void CURoundIconList::RunClickAction(int row, bool downloadOpened) {
  // JSON entries are settled before the click mode is read, and the return stands even when the
  // address is empty, so such an entry is not downloaded as a file by this path.
  if (IsJsonText(Cell(row, 6))) {
    const CString address = ViewerAddressOf(row);
    if (!address.isEmpty()) StartViewerRequest(address);
    return;
  }
  const CString mode = ClickedFileMode();
  if (mode == QLatin1String("SAVEAS")) {
    const CString chosen = AskSavePath(row);
    // An empty path means no target was chosen, and nothing is downloaded.
    if (chosen.isEmpty()) return;
    const CString folder = QFileInfo(chosen).absolutePath();
    NoteChosenFolder(folder);
    DownloadItems(Cell(row, 4), row, kDownloadOnly, folder, CString());
    return;
  }
  if (mode != QLatin1String("EXECUTE")) return;
  // JSON text has been dealt with above, so whatever cell 6 still holds here is taken as a link.
  if (LinkEdition() && !Cell(row, 6).isEmpty()) {
    OpenLink(row);
    return;
  }
  // Press and release must fall on the same file; a pointer that slid over from another entry
  // opens nothing.
  if (downloadOpened || row != pressedIndex_) return;
  OpenOrDownloadForOpen(row);
}

LRESULT CURoundIconList::OnRowDoubleClicked(WPARAM, LPARAM) {
  // In the other modes RunClickAction has already acted on the single click, and going on would
  // open the file again.
  if (ClickedFileMode() != QLatin1String("SELECT")) return 0;
  // The message's own parameters are not used: the pointer's screen position is read afresh and
  // brought into the scroll view's client coordinates, the ones EntryAt compares with.
  POINT cursor{};
  GetCursorPos(&cursor);
  CPoint point(cursor);
  GetScrollView()->ScreenToClient(&point);
  const int row = EntryAt(point);
  if (row < 0 || !IsKind(row, "FILE")) return 0;
  if (LinkEdition() && !Cell(row, 6).isEmpty()) {
    OpenLink(row);
    return 0;
  }
  if (row == pressedIndex_) OpenOrDownloadForOpen(row);
  return 0;
}

// ---- moves and tooltips ----

LRESULT CURoundIconList::OnPointerMove(WPARAM x, LPARAM y) {
  const int button = ButtonAt(CPoint(static_cast<int>(x), static_cast<int>(y)));
  // Stored even when it is -1, which clears the hover once the pointer leaves the buttons.
  hoveredButton_ = button;
  if (button >= 0) SetCursor(LoadCursor(nullptr, IDC_HAND));
  return 0;
}

CString CURoundIconList::FileTooltipText(int row) const {
  CString text = GETSINGLE(CResourceMgr).GetString("ST_MESSAGE_FILE_TOOL_TIP", kFileTipDefault);
  text.replace(QLatin1String("[FILENAME]"), Cell(row, 2));
  text.replace(QLatin1String("[FILE_LENGTH]"), FormatFileSize(Cell(row, 3)));
  // Only this edition fills [FILE_TRIALDATE]; an entry without a date key gets an empty text
  // there, so the placeholder itself does not show.
  if (TrialEdition()) {
    const CString key = Cell(row, 7);
    text.replace(QLatin1String("[FILE_TRIALDATE]"), key.isEmpty() ? CString() : FormatValidityPeriodText(key, true));
  }
  return text;
}

LRESULT CURoundIconList::OnMouseMoveNotify(WPARAM x, LPARAM y) {
  const CPoint point(static_cast<int>(x), static_cast<int>(y));
  // While the band is drawn the move serves it alone, and the return below keeps tooltips out of
  // the way.
  if (rubberActive_) {
    rubberCurrent_ = CPoint(point.x, point.y + GetScrollOffset());
    CUListScrollViewItem* view = GetScrollView();
    CRect client;
    view->GetClientRect(&client);
    const int offset = view->GetScrollPosition().y;
    if (point.y < 0) {
      // Held at 0 at the top: from offset 15 one step would give -5, and the view goes to 0
      // instead.
      view->ScrollTo(0, std::max(offset - kBandScrollStep, 0));
    } else if (point.y > client.bottom) {
      view->ScrollTo(0, offset + kBandScrollStep);
    }
    redraw();
    return 0;
  }
  const TooltipArea* over = nullptr;
  for (const TooltipArea& area : tooltips_) {
    if (area.rect.PtInRect(point)) {
      over = &area;
      break;
    }
  }
  if (over != nullptr) {
    // An area is known by its upper left corner. Without this test each small move inside the same
    // area would build and show the tooltip anew.
    if (tooltipShown_ && over->rect.left == tooltipRect_.left && over->rect.top == tooltipRect_.top) return 0;
    // The text of an area of kind 1 is a user id; for the others it is a row number, checked below
    // because rows may have gone since the paint.
    if (over->kind == 1) {
      const User* user = CDBEmulator::GetInstance().FindUser(over->text);
      if (user == nullptr) return 0;
      CString tip;
      {
        auto read = CDBEmulator::GetInstance().Directory().ReadLock();
        // The text is copied under the read lock, and the lock is released before the tooltip is
        // shown.
        tip = user->tooltip;
      }
      if (tip.isEmpty()) return 0;
      ShowTooltip(tip, 0, -1, -1);
    } else {
      const int row = over->text.toInt();
      if (row < 0 || row >= GetRowCount()) return 0;
      ShowTooltip(FileTooltipText(row), 0, 6, 15);
    }
    tooltipRect_ = over->rect;
    tooltipShown_ = TRUE;
    return 0;
  }
  if (tooltipShown_ && !tooltipRect_.PtInRect(point)) {
    HideTooltip();
    tooltipShown_ = FALSE;
    tooltipRect_.SetRectEmpty();
  }
  return 0;
}

LRESULT CURoundIconList::OnMouseLeave(WPARAM, LPARAM) {
  // With the flag cleared, coming back to the same area passes the test in OnMouseMoveNotify and
  // shows the tooltip again.
  tooltipShown_ = FALSE;
  return 0;
}

// ---- drag out ----

bool CURoundIconList::BuildDragData(CPoint pressPoint, COleDataSource& data) {
  // The press has to be on a file, but what is dragged is the whole selection.
  const int row = EntryAt(pressPoint);
  if (row < 0 || !IsKind(row, "FILE")) return false;
  const CString folder = RuleFolderOf(row, false);
  QDir().mkpath(qv::NativePath(folder));
  QStringList files;
  for (const int selected : GetSelectedRows()) {
    if (selected < 0 || selected >= GetRowCount()) continue;
    // The copy in the rule's folder comes first, then the path in cell 1. One file found in
    // neither place calls off the whole drag, so the user does not get a partial set.
    const CString target = qv::JoinPath(folder, Cell(selected, 2));
    if (FileExists(target)) {
      files << qv::NativePath(target);
    } else if (FileExists(Cell(selected, 1))) {
      files << qv::NativePath(Cell(selected, 1));
    } else {
      CWnd* parent = GetParent();
      ShowAlertBox(QStringLiteral(u"존재하지 않는 파일입니다."), parent != nullptr ? parent->GetSafeHwnd() : 0);
      return false;
    }
  }
  if (files.isEmpty()) return false;
  data.CacheFiles(files);
  data.CacheGlobalData(RegisterClipboardFormat(QStringLiteral("QuorvexLine")), QByteArray(1, '\0'));
  return true;
}

// Copy is the only effect offered, so a drop target cannot ask for the attachments to be moved
// away.
DROPEFFECT CURoundIconList::RunDrag(COleDataSource& data) { return data.DoDragDrop(this, DROPEFFECT_COPY); }

LRESULT CURoundIconList::OnBeginDrag(WPARAM, LPARAM pressPoint) {
  // x is in the low word and y in the high word. The casts to short keep the sign, so 0xFFFF is -1
  // and not 65535.
  const CPoint point(static_cast<short>(pressPoint & 0xFFFF), static_cast<short>((pressPoint >> 16) & 0xFFFF));
  COleDataSource data;
  if (BuildDragData(point, data)) RunDrag(data);
  return 0;
}

// ---- photos and handed-in files ----

LRESULT CURoundIconList::OnPhotoReady(WPARAM userId, LPARAM path) {
  const CString id = ReadHeap(static_cast<std::uintptr_t>(userId));
  QImage photo = LoadPictureFile(ReadHeap(static_cast<std::uintptr_t>(path)));
  if (id.isEmpty() || photo.isNull()) return 0;
  // Orientation is settled first and the corners are rounded last, so the radius is measured in
  // the pixels of the finished 24 by 24 photo.
  ApplyExifOrientation(photo);
  photo = ScaleImage(photo, kPhotoSize, kPhotoSize, false);
  SetUserPhoto(id, MakeRoundedImage(photo, kPhotoRadius, qRgb(255, 255, 255)));
  return 0;
}

// Under the information barrier every recipient but the user must be free to get
// notes (availability 2); otherwise the barrier's text is shown over the window
// the list's parent lives in.
bool CURoundIconList::RecipientsAllowFiles() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (store.GetConfigValue("CHINESS_WALL") != QLatin1String("Y")) return true;
  CStringArray ids;
  // This must be sent, not posted: the parent fills an array on this stack, and it has to be
  // complete when the loop starts. Without a parent the array stays empty and files are allowed.
  if (CWnd* parent = GetParent()) parent->SendMessage(UM_NOTE_GET_RECIPIENT_IDS, reinterpret_cast<WPARAM>(&ids), 0);
  for (const CString& id : ids) {
    if (IsSameUserId(id, GetMyUserId())) continue;
    if (store.GetUserMessageAvailability(id) == 2) continue;
    CWnd* parent = GetParent();
    CWnd* top = parent != nullptr ? parent->GetParent() : nullptr;
    ShowAlertBox(GETSINGLE(CResourceMgr).GetString(
                     "ST_CHINESS_WALL_CANNOT_FILE", QStringLiteral(u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다.")),
                 top != nullptr ? top->GetSafeHwnd() : 0);
    return false;
  }
  return true;
}

bool CURoundIconList::UnderSizeLimit(std::uint64_t size, const CString& name) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  // The limit is in megabytes: MAX_FILE_MSG, then MAX_FILE, then 1024 except in the trial edition.
  // Text that is no number, zero or a negative value means no limit.
  CString limitText = store.GetConfigValue("MAX_FILE_MSG");
  if (limitText.isEmpty()) limitText = store.GetConfigValue("MAX_FILE");
  if (limitText.isEmpty() && !TrialEdition()) limitText = QStringLiteral("1024");
  bool ok = false;
  const long long limit = limitText.toLongLong(&ok);
  if (!ok || limit <= 0) return true;
  // A total exactly at the limit still passes: a limit of 10 allows 10485760 bytes.
  if (GetTotalFileSize() + size <= static_cast<std::uint64_t>(limit) * 1048576ULL) return true;
  CString text = QStringLiteral(u"전체 첨부파일의 크기가 [FILE_LENGTH] MByte를 초과하므로 전송하실 수 없습니다.");
  text.replace(QLatin1String("[FILENAME]"), name);
  text.replace(QLatin1String("[FILE_LENGTH]"), limitText);
  AskBox(text, ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                      qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault)),
         MB_ICONERROR);
  return false;
}

// Also carries the call questions of the menus, which compare the result with IDOK.
int CURoundIconList::AskBox(const CString& text, const CString& title, UINT flags) {
  return MessageBox(GetSafeHwnd(), text, title, flags);
}

LRESULT CURoundIconList::OnAddFileRequest(WPARAM wParam, LPARAM path) {
  // The path is the list's to free, whatever becomes of the file.
  const CString file = qv::TakePostedValue<CString>(path);
  if (!RecipientsAllowFiles()) return 0;
  if (wParam != 1) return 0;
  const QFileInfo info(qv::NativePath(file));
  QFile readable(info.absoluteFilePath());
  const bool opened = info.isFile() && readable.open(QIODevice::ReadOnly);
  const auto length = opened ? static_cast<std::uint64_t>(readable.size()) : 0;
  const CString name = opened ? info.fileName() : CString();
  // The check adds this file to the list's total, so it has to run before AddFileEntry; afterwards
  // the file would count twice.
  if (!UnderSizeLimit(length, name)) return 0;
  AddFileEntry(file, name, QString::number(static_cast<unsigned long long>(length)), CString(), FALSE, CString(),
               CString(), CString());
  RequestRedraw(FALSE);
  return 0;
}
