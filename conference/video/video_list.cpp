#include "conference/video/video_list.h"

#include <QDir>

#include "common/alert_box.h"
#include "common/date_display.h"
#include "common/meetcast_program.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "common/video_tab_messages.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "conference/video/password_check_dialog.h"
#include "conference/video/sub_video_view_messages.h"
#include "conference/video/video_list_messages.h"
#include "platform/path_util.h"
#include "platform/window/modal.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/list/list_messages.h"

namespace {

constexpr COLORREF kHoverBack = RGB(237, 237, 237);
constexpr COLORREF kSelectedBack = RGB(226, 235, 242);
constexpr COLORREF kRowLine = RGB(221, 221, 221);
constexpr COLORREF kDateText = RGB(116, 175, 234);
constexpr COLORREF kGreyText = RGB(136, 136, 136);
constexpr UINT kRedrawTimer = 1000;
constexpr UINT kRedrawDelayMs = 1000;
constexpr char kDeleteReply[] = "DELETE";

// The video program's own pictures, in the Skins folder of its folder beside the client.
CString McuSkinPath(const char* name) { return GetSkinImagePath(QStringLiteral("..\\MCU\\Skins\\") + name); }

std::unique_ptr<Gdiplus::Image> LoadMcuImage(const char* name) {
  return std::unique_ptr<Gdiplus::Image>(Gdiplus::Image::FromFile(qv::NativePath(McuSkinPath(name))));
}

bool Usable(Gdiplus::Image* image) { return image != nullptr && image->GetWidth() > 0; }

void DrawImageSized(Gdiplus::Graphics* graphics, Gdiplus::Image* image, int x, int y, int w, int h) {
  if (graphics != nullptr && Usable(image)) graphics->DrawImage(image, x, y, w, h);
}

CString ListTime(const CString& key) {
  const MessageTimeTemplates times = qv::SiteValues().Get(&SiteEditionValues::noteListTimes);
  return FormatMessageTimeText(key, times.defaultTemplate, times.thisYear, times.today, times.yesterday, 3, 1);
}

}  // namespace

const std::vector<CVideoList::MenuEntry>& CVideoList::MenuTable() {
  static const std::vector<MenuEntry> table = {
      {kVideoCreateCommand, u"회의실 개설", 0, -1, &CVideoList::AskCreateRoom},
      {kVideoEnterCommand, u"들어가기", 1, 1, &CVideoList::EnterRoom},
      {kVideoDeleteCommand, u"회의실 삭제", 1, -1, &CVideoList::AskDeleteSelected},
  };
  return table;
}

CVideoList::CVideoList() {
  snapshotFolder_ = GetPhotoTempFilePath(QStringLiteral("MCU"));
  QDir().mkpath(qv::NativePath(snapshotFolder_));
}

CVideoList::~CVideoList() {
  std::lock_guard<std::mutex> hold(snapshotLock_);
  snapshots_.clear();  // each loader joins its thread
}

BOOL CVideoList::CreateList(const RECT& rect, CWnd* parent, UINT id) {
  return CreateRoomList(QStringLiteral(u"화상회의 목록"), rect, parent, id);
}

void CVideoList::OnInitialUpdate() {
  SetMultiSelect(TRUE);
  CUListCtrl::OnInitialUpdate();
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  EnableMouseMoveNotify(TRUE);
  EnableLinkDetection(FALSE);
  titleFont_ = RoomListFont(16, 700);
  lineFont_ = RoomListFont(16, 400);
  dateFont_ = RoomListFont(14, 400);
  LoadImages();
}

void CVideoList::LoadImages() {
  multicastIcon_ = LoadMcuImage("icon_video_conference_multicast.png");
  unicastIcon_ = LoadMcuImage("icon_video_conference_unicast.png");
  talkingClubIcon_ = LoadMcuImage("icon_video_conference_talkingclub.png");
  lockIcon_ = LoadMcuImage("icon_lock.png");
  unlockIcon_ = LoadMcuImage("icon_unlock.png");
  liveIcon_ = LoadMcuImage("icon_video_conference_live.png");
  openIcon_ = LoadMcuImage("icon_video_conference_open.png");
  defaultPicture_ = LoadMcuImage("img_profile50_video_conference.png");
}

void CVideoList::SetSnapshotServer(const CString& host, int port) {
  snapshotHost_ = host;
  snapshotPort_ = port;
}

// ---- rows ----

void CVideoList::InsertPublicRows() {
  for (const PublicVideoRoom& room : publicRooms_.Rooms()) {
    AddRowCells(0, CStringArray{room.roomCode, room.typeCode, room.name, room.creatorName,
                                QString::number(room.joinerCount), room.createTime, QStringLiteral("0"),
                                room.secretCode, room.record ? QStringLiteral("Y") : QStringLiteral("N"),
                                QStringLiteral("Y")});
  }
}

// ---- snapshots ----

Gdiplus::Image* CVideoList::GetSnapshot(const CString& roomCode) {
  std::lock_guard<std::mutex> hold(snapshotLock_);
  const auto found = snapshots_.find(roomCode);
  if (found == snapshots_.end()) {
    Snapshot snapshot;
    snapshot.loader =
        std::make_unique<CVideoSnapshotLoader>(roomCode, snapshotFolder_, GetSafeHwnd(), snapshotHost_, snapshotPort_);
    snapshots_.emplace(roomCode, std::move(snapshot));
    return defaultPicture_.get();
  }
  Snapshot& snapshot = found->second;
  if (!snapshot.picture && snapshot.loader->IsDone()) {
    const QImage picture = snapshot.loader->Picture();
    if (!picture.isNull()) snapshot.picture = std::make_unique<Gdiplus::Image>(picture);
  }
  return snapshot.picture ? snapshot.picture.get() : defaultPicture_.get();
}

bool CVideoList::HasSnapshotLoader(const CString& roomCode) const {
  std::lock_guard<std::mutex> hold(snapshotLock_);
  return snapshots_.count(roomCode) != 0;
}

// Arrivals are gathered: each one with a picture restarts the timer, and the list is
// drawn once when it runs out.
void CVideoList::OnSnapshotReady(bool gotPicture) {
  if (!gotPicture) return;
  KillTimer(kRedrawTimer);
  SetTimer(kRedrawTimer, kRedrawDelayMs, nullptr);
}

// ---- entering, creating, deleting ----

void CVideoList::EnterRoom(int row) {
  if (row < 0 || row >= GetRowCount()) return;
  const CString size = GetItemText(row, kVideoCellSize);
  if (size == QLatin1String("-1")) {
    ::MessageBox(GetSafeHwnd(), QStringLiteral(u"저장된 영상이 없습니다"), PasswordCheckDialog::BoxCaption(),
                 MB_OK | MB_ICONERROR);
    return;
  }
  const bool running = size == QLatin1String("0");
  const CString secret = GetItemText(row, kVideoCellSecret);
  if (running && !secret.isEmpty()) {
    PasswordCheckDialog dialog(this, secret);
    if (dialog.DoModal() != IDOK) return;
  }
  meetcast::RoomArgument room;
  room.typeCode = GetItemText(row, kVideoCellType);
  room.roomCode = GetItemText(row, kVideoCellCode);
  room.roomName = GetItemText(row, kVideoCellName);
  room.userId = GetMyUserId();
  room.userName = GetMyName();
  room.record = running ? GetItemText(row, kVideoCellRecord) : QStringLiteral("P");
  meetcast::StartMeetcast(meetcast::EnterRoomArgument(room));
  qv::PostOwned(GetVideoTabWindow(), UM_VIDEO_ROOM_JOIN, std::make_unique<CString>(room.roomCode));
}

void CVideoList::AskCreateRoom(int) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, kVideoCreateCommand, 0);
}

void CVideoList::AskDeleteSelected(int) {
  const HWND parent = GETSINGLE(CMessengerMgr).GetMainWnd();
  ShowConfirmBox(QStringLiteral(u"선택한 목록을 삭제하시겠습니까?"), parent != 0 ? parent : GetSafeHwnd(),
                 CStringArray{QString::fromLatin1(kDeleteReply)}, GetSafeHwnd(), CString(), CString());
}

void CVideoList::DeleteSelectedRooms() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  for (const int row : GetSelectedRows())
    if (!store.DeleteMcuRoom(GetItemText(row, kVideoCellCode))) return;
  if (CWnd* parent = GetParent()) parent->PostMessage(UM_VIDEO_ROOMS_DELETED, 0, 0);
}

// ---- menu ----

std::vector<std::pair<UINT, CString>> CVideoList::MenuItems() const {
  const int selected = static_cast<int>(GetSelectedRows().size());
  std::vector<std::pair<UINT, CString>> items;
  for (const MenuEntry& entry : MenuTable()) {
    if (selected < entry.fewestSelected || (entry.mostSelected >= 0 && selected > entry.mostSelected)) continue;
    items.emplace_back(entry.id, QString::fromUtf16(entry.text));
  }
  return items;
}

void CVideoList::RunMenuCommand(UINT id, int row) {
  for (const auto& [itemId, text] : MenuItems()) {
    if (itemId != id) continue;
    for (const MenuEntry& entry : MenuTable())
      if (entry.id == id) (this->*entry.run)(row);
    return;
  }
}

void CVideoList::OnRowContextMenu(int row) {
  if (GetSelectedRows().empty() && row >= 0 && row < GetRowCount()) {
    SelectSingleRow(row);
    RequestRedraw(FALSE);
  }
  const UINT chosen = TrackRoomMenu(MenuItems());
  if (chosen != 0) RunMenuCommand(chosen, row);
}

// ---- keys ----

BOOL CVideoList::OnListKeyDown(UINT key) {
  const int count = GetRowCount();
  const int current = CurrentRow();
  if (current < 0 || current >= count) return FALSE;
  switch (key) {
    case VK_END: MoveCurrentRow(count - 1, kVideoCellName); return TRUE;
    case VK_HOME: MoveCurrentRow(0, kVideoCellName); return TRUE;
    case VK_UP:
      if (current > 0) MoveCurrentRow(current - 1, kVideoCellName);
      return TRUE;
    case VK_DOWN:
      if (current + 1 < count) MoveCurrentRow(current + 1, kVideoCellName);
      return TRUE;
    default: return FALSE;
  }
}

LRESULT CVideoList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case UM_LIST_SELECT:
      SetCurrentRow(static_cast<int>(wParam));
      break;
    case UM_PEER_ANSWER: {
      const std::unique_ptr<CStringArray> replies = qv::TakePosted<CStringArray>(lParam);
      if (wParam == 1 && replies && replies->size() == 1 && replies->front() == QLatin1String(kDeleteReply))
        DeleteSelectedRooms();
      return 0;
    }
    case UM_SNAPSHOT_READY: {
      const auto ready = qv::TakePosted<VideoSnapshotReady>(wParam);
      if (ready) OnSnapshotReady(ready->gotPicture);
      return 0;
    }
    case WM_TIMER:
      if (wParam == kRedrawTimer) {
        KillTimer(kRedrawTimer);
        RequestRedraw(FALSE);
      }
      break;
    case WM_DESTROY: {
      const LRESULT result = CRoomListBase::WindowProc(message, wParam, lParam);
      defaultPicture_.reset();
      return result;
    }
    default:
      break;
  }
  return CRoomListBase::WindowProc(message, wParam, lParam);
}

// ---- drawing ----

void CVideoList::DrawSecondLine(CDC* dc, Gdiplus::Graphics* graphics, int row, int left, int right, int bottom) {
  CRect line(left + 75, bottom - 40, right - 15, bottom - 17);
  const CString size = GetItemText(row, kVideoCellSize);
  const CString creator = GetItemText(row, kVideoCellCreator);
  const CString joiners = GetItemText(row, kVideoCellJoiners);
  dc->SelectObject(lineFont_);
  dc->SetTextColor(kGreyText);
  CString text;
  if (size != QLatin1String("0")) {
    const CString sizeText = size == QLatin1String("-1") ? CString() : FormatFileSize(size);
    if (!sizeText.isEmpty()) {
      CRect sizeBox = line;
      dc->DrawText(sizeText, &sizeBox, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
      line.right -= dc->GetTextExtent(sizeText).cx + 5;
    }
    text = QStringLiteral(u"개설자 : %1 | 참여자 : %2명").arg(creator, joiners);
  } else {
    Gdiplus::Image* mark = GetItemText(row, kVideoCellSecret).isEmpty() ? unlockIcon_.get() : lockIcon_.get();
    if (Usable(mark)) {
      const int w = static_cast<int>(mark->GetWidth());
      const int h = static_cast<int>(mark->GetHeight());
      DrawImageSized(graphics, mark, line.right + 2 - w, line.bottom + 3 - h, w, h);
    }
    line.right -= 25;
    text = QStringLiteral(u"개설자 : %1 | 참여자 : %2/%3명")
               .arg(creator, joiners, QString::number(GetItemText(row, kVideoCellType).toInt()));
  }
  dc->DrawText(text, &line, DT_LEFT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

int CVideoList::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
                        BOOL selected, BOOL hover, BOOL) {
  const int right = left + width;
  FillRoomRow(dc, left, top, width, bottom, selected ? kSelectedBack : hover ? kHoverBack : RGB(255, 255, 255),
              kRowLine);

  DrawImageSized(graphics, GetSnapshot(GetItemText(row, kVideoCellCode)), left + 15, top + 10, 50, 50);
  const CString type = GetItemText(row, kVideoCellType);
  Gdiplus::Image* typeIcon = type == QLatin1String("1")                                   ? unicastIcon_.get()
                             : (type == QLatin1String("2") || type == QLatin1String("4") ||
                                type == QLatin1String("6"))                               ? multicastIcon_.get()
                             : type == QLatin1String("30")                                ? talkingClubIcon_.get()
                                                                                          : nullptr;
  DrawImageSized(graphics, typeIcon, left + 15, top + 10, 26, 26);

  int x = left + 75;
  const auto mark = [&](Gdiplus::Image* image) {
    if (!Usable(image)) return;
    DrawImageSized(graphics, image, x, top + 17, static_cast<int>(image->GetWidth()),
                   static_cast<int>(image->GetHeight()));
    x += static_cast<int>(image->GetWidth()) + 5;
  };
  if (GetItemText(row, kVideoCellSize) == QLatin1String("0")) mark(liveIcon_.get());
  if (GetItemText(row, kVideoCellPublic) == QLatin1String("Y")) mark(openIcon_.get());

  CFont* previous = dc->SelectObject(titleFont_);
  dc->SetTextColor(RGB(0, 0, 0));
  CRect titleBox(x, top + 17, right - 150, top + 35);
  dc->DrawText(GetItemText(row, kVideoCellName), &titleBox, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);

  dc->SelectObject(dateFont_);
  dc->SetTextColor(kDateText);
  CRect dateBox(right - 150, top + 19, right - 15, top + 35);
  // Right-aligned from the box's right edge; a long time runs on to the left.
  dc->DrawText(ListTime(GetItemText(row, kVideoCellCreateTime)), &dateBox,
               DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);

  DrawSecondLine(dc, graphics, row, left, right, bottom);
  dc->SelectObject(previous);
  return kVideoRowHeight;
}
