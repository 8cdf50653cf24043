// The chat view's room album: the room's pictures, read in one store read, open in the
// album window at the clicked one; an album already open for the room is raised and
// shows it. The room menu's album opens at the newest picture.
#include <QFileInfo>

#include "chat/transcript/talk_action_messages.h"
#include "chat/window/talk_view.h"
#include "common/open_window_list.h"
#include "common/picture_processing.h"
#include "common/secondary_windows.h"
#include "common/user_folders.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "platform/window/system_metrics.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_frame_wnd.h"

namespace {

constexpr int kAlbumWidth = 800;
constexpr int kAlbumHeight = 600;
constexpr int kContentColumn = 5;

struct RoomPictures {
  CStringArray chatIds;
  CStringArray names;  // as the lines name them
  CStringArray items;  // the album's items
  CStringArray senders;
};

// A received picture's line names the sender's file, without a folder; its thumbnail
// is the preview the transcript fetched into the temp folder under the line's id. A
// line of one's own names its thumbnail (or, sent otherwise, the picture) itself.
CString AlbumItemOf(const CString& chatId, const CString& name) {
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return name;
  return qv::JoinPath(GetTalkTempFolder(), "[THUMBNAIL]" + chatId + "." + QFileInfo(name).suffix().toLower());
}

CRect AlbumRect() {
  const int left = (GetSystemMetrics(SM_CXSCREEN) - kAlbumWidth) / 2;
  const int top = (GetSystemMetrics(SM_CYSCREEN) - kAlbumHeight) / 2;
  return CRect(left, top, left + kAlbumWidth, top + kAlbumHeight);
}

// "name position" from the sender's user record when it has both, else the stored name.
CString SenderOf(const CStringTable& rows, int row) {
  CString sender = rows.GetCell(row, 2);
  if (const User* user = CDBEmulator::GetInstance().FindUser(rows.GetCell(row, 1))) {
    const CStringArray parts = user->info.split(QLatin1Char('#'));
    if (parts.size() >= 2) sender = parts[0] + " " + parts[1];
  }
  return sender;
}

// The rows come newest first; the lists run oldest first.
RoomPictures PicturesOf(const CStringTable& rows) {
  RoomPictures pictures;
  for (int r = 0; r < rows.GetSize(); ++r) {
    const CString content = rows.GetCell(r, kContentColumn);
    const bool longScheme = content.startsWith(QLatin1String("C_ATTACH://")) ||
                            content.startsWith(QLatin1String("P_ATTACH://"));
    if (!longScheme && !content.startsWith(QLatin1String("ATTACH://"))) continue;
    const CString rest = content.mid(longScheme ? 11 : 9);
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    const CString name = slash >= 0 ? rest.mid(slash + 1) : CString();
    if (name.isEmpty() || (!longScheme && !IsImageFileByHeader(name))) continue;
    pictures.chatIds.prepend(rows.GetCell(r, 0));
    pictures.names.prepend(name);
    pictures.items.prepend(AlbumItemOf(rows.GetCell(r, 0), name));
    pictures.senders.prepend(SenderOf(rows, r));
  }
  return pictures;
}

}  // namespace

LRESULT CTalkView::OnOpenAlbum(WPARAM wParam, LPARAM) {
  const LinePictureClick click = qv::TakePostedValue<LinePictureClick>(wParam);
  OpenAlbum(click.chatId, click.localPath);
  return 0;
}

void CTalkView::OpenAlbum(const CString& chatId, const CString& pictureName) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  CStringTable rows;
  if (room_.conference)
    store.SelectConferenceContents(room_.id, rows, 0, 0, CString(), CString(), true);
  else
    store.SelectChatContents(room_.id, rows, 0, 0, CString(), CString(), true, true);
  const RoomPictures pictures = PicturesOf(rows);
  qsizetype clicked = chatId.isEmpty() ? -1 : pictures.chatIds.indexOf(chatId);
  if (clicked < 0 && !pictureName.isEmpty()) clicked = pictures.names.indexOf(pictureName);
  const CString sender = clicked >= 0 ? pictures.senders[clicked] : CString();
  const CString item = clicked >= 0 ? pictures.items[clicked] : CString();
  if (IOpenFrame* drawer = FindRoomDrawerWindow(room_.id)) ::ShowWindow(drawer->GetFrameHwnd(), SW_HIDE);
  CWnd* window = nullptr;
  if (IOpenFrame* open = FindAlbumWindow(room_.id)) {
    window = CWnd::FromHandle(open->GetFrameHwnd());
    ::ShowWindow(open->GetFrameHwnd(), SW_RESTORE);
    ::SetForegroundWindow(open->GetFrameHwnd());
    if (auto* album = dynamic_cast<IAlbumWindow*>(window)) album->ShowAlbumItem(sender, item);
  } else {
    window = CreateSecondaryWindow(
        SecondaryWindow::Album,
        {AlbumRect(), nullptr, ALBUM_OPEN::Album(pictures.items, pictures.senders, room_.id, item, 1)});
  }
  if (window == nullptr || window->GetSafeHwnd() == 0) return;
  window->SetForegroundWindow();
  window->ShowWindow(SW_SHOW);
  if (auto* frame = dynamic_cast<CUSkinFrameWnd*>(window)) frame->KeepInWorkArea();
}
