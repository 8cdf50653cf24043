/*
 * Carries what an opener supplies into the frame's only child. Either open method stores its
 * arguments in fields and then creates the frame; the create handler packs those fields into an
 * AlbumContent for view_, so they must be set first. From then on the frame mostly forwards: size,
 * focus and requests to show an item go on to view_. The installed creator picks the open method
 * from the request's albumMode.
 */
#include "files/album/album_window.h"

#include <memory>

#include "common/window_kinds.h"
#include "files/album/album_messages.h"
#include "platform/window/owned_post.h"
#include "ui/skin/close_on_escape.h"

BEGIN_MESSAGE_MAP(CAlbumWindow, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_MESSAGE(UM_ALBUM_SHOW_ITEM, &CAlbumWindow::OnShowItem)
END_MESSAGE_MAP()

// A single picture's window always has the empty key.
BOOL CAlbumWindow::OpenPicture(const RECT& rect, const CString& picturePath, const CString& pictureTitle, CWnd*,
                               const CString&, int value, int saveAllowed) {
  picturePath_ = picturePath;
  pictureTitle_ = pictureTitle;
  value_ = value;
  saveAllowed_ = saveAllowed;
  albumMode_ = FALSE;
  key_.clear();
  return CreateAlbumFrame(rect);
}

BOOL CAlbumWindow::OpenAlbum(const RECT& rect, const CStringArray& items, const CStringArray& names,
                             const CString& key, CWnd*, const CString& selectedItem, int value, int saveAllowed) {
  items_ = items;
  names_ = names;
  key_ = key;
  selectedItem_ = selectedItem;
  value_ = value;
  saveAllowed_ = saveAllowed;
  albumMode_ = TRUE;
  return CreateAlbumFrame(rect);
}

// The kind is set before the frame joins the open-window list.
BOOL CAlbumWindow::CreateAlbumFrame(const RECT& rect) {
  SetWindowKind(WINDOW_KIND_ALBUM);
  return CreateFrame(&rect, TRUE, TRUE, FRAME_NORMAL, nullptr);
}

// Returning -1 from here makes the window's creation fail, whether the base class or the view was
// the cause.
int CAlbumWindow::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  SetCaptionHeight(kCaptionHeight);
  AlbumContent content;
  content.items = items_;
  content.names = names_;
  content.picturePath = picturePath_;
  content.pictureTitle = pictureTitle_;
  content.selectedItem = selectedItem_;
  content.key = key_;
  content.saveAllowed = saveAllowed_;
  view_.SetContent(content);
  // The empty rectangle is only a start: OnSize gives view_ its real place.
  const BOOL made = albumMode_ ? view_.CreateAlbumView(CRect(0, 0, 0, 0), this)
                               : view_.CreatePictureView(CRect(0, 0, 0, 0), this);
  if (!made) return -1;
  view_.ShowWindow(SW_SHOW);
  return 0;
}

void CAlbumWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  // A size message can arrive before OnCreate has made the view's window.
  if (view_.GetSafeHwnd() == 0) return;
  // One pixel stays free on each side, so 800 by 600 gives a view of 798 by 598. A size of 0 by 0,
  // as when minimised, leaves view_ at its last size.
  if (cx != 0 || cy != 0) view_.MoveWindow(1, 1, cx - 2, cy - 2);
  if (type == SIZE_MAXIMIZED) view_.OnMaximizedChanged(TRUE);
}

void CAlbumWindow::OnSetFocus(CWnd*) {
  if (view_.GetSafeHwnd() != 0) view_.SetFocus();
}

// Posts instead of sending, so the caller goes on before the item is shown. OnShowItem takes over
// the allocated AlbumShowItem.
void CAlbumWindow::ShowAlbumItem(const CString& sender, const CString& item) {
  qv::PostOwned(GetSafeHwnd(), UM_ALBUM_SHOW_ITEM, std::make_unique<AlbumShowItem>(AlbumShowItem{sender, item}));
}

LRESULT CAlbumWindow::OnShowItem(WPARAM wParam, LPARAM) {
  // The unique_ptr owns the item from here: it moves on to the view under the same message, or is
  // freed on return when the view has no window.
  std::unique_ptr<AlbumShowItem> shown = qv::TakePosted<AlbumShowItem>(wParam);
  if (shown && view_.GetSafeHwnd() != 0) qv::PostOwned(view_.GetSafeHwnd(), UM_ALBUM_SHOW_ITEM, std::move(shown));
  return 0;
}

BOOL CAlbumWindow::PreTranslateMessage(MSG* msg) { return PreTranslateCloseOnEscape(this, msg); }

void InstallAlbumWindowCreator() {
  SetSecondaryWindowCreator(SecondaryWindow::Album, [](const SecondaryWindowRequest& request) -> CWnd* {
    // The pointer form of any_cast gives null for arguments of another type instead of throwing.
    // The result points into the request, so it is used only during this call.
    const ALBUM_OPEN* open = std::any_cast<ALBUM_OPEN>(&request.args);
    if (open == nullptr) return nullptr;
    auto* window = new CAlbumWindow();
    const BOOL made = open->albumMode
                          ? window->OpenAlbum(request.rect, open->items, open->names, open->key, nullptr,
                                              open->selectedItem, 0, open->saveAllowed)
                          : window->OpenPicture(request.rect, open->path, open->caption, nullptr, CString(), 0,
                                                open->saveAllowed);
    if (!made) return nullptr;  // a failed frame deletes itself
    return window;
  });
}
