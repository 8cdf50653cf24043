#include "files/album/album_view.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "common/debug_log.h"
#include "common/open_window_list.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "files/album/album_item.h"
#include "files/album/album_messages.h"
#include "net/file_transfer_messages.h"
#include "net/file_transfer_mgr.h"
#include "platform/draw/dc.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/image.h"
#include "platform/file_dialogs.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/list/print_edit.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_frame_wnd.h"

BEGIN_MESSAGE_MAP(CAlbumView, CUSkinView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_COMMAND_RANGE(CAlbumView::kList, CAlbumView::kPrint, &CAlbumView::OnButton)
  ON_MESSAGE(UM_ALBUM_SHOW_ITEM, &CAlbumView::OnShowItem)
  ON_MESSAGE(UM_ALBUM_SYNC_SCROLL, &CAlbumView::OnSyncScroll)
  ON_MESSAGE(UM_ALBUM_SHOW_PICTURE, &CAlbumView::OnShowPicture)
  ON_MESSAGE(UM_DOWNLOAD_PROGRESS, &CAlbumView::OnDownloadProgress)
  ON_MESSAGE(UM_DOWNLOAD_DONE, &CAlbumView::OnDownloadDone)
END_MESSAGE_MAP()

namespace {

constexpr int kSwissPitch = 32;
constexpr int kCaptionFontSize = 16;
constexpr COLORREF kPictureBack = RGB(0x23, 0x23, 0x23);
constexpr COLORREF kToolBar = RGB(0x12, 0x12, 0x12);
constexpr COLORREF kLine = RGB(0x4E, 0x4E, 0x4E);
constexpr COLORREF kWhite = RGB(255, 255, 255);

struct ButtonEntry {
  UINT id;
  const char* image;       // for the caption buttons: the plain style's image
  const char* popupImage;  // the pop-up style's image, or null
  const char16_t* caption;
  const char16_t* tooltip;
  bool albumOnly;
};

// The order is the control ids' order; 1020 (print) last.
constexpr ButtonEntry kButtons[CAlbumView::kButtonCount] = {
    {CAlbumView::kList, "album_btn_pictureList.png", nullptr, nullptr, nullptr, true},
    {CAlbumView::kPreviousDouble, "album_btn_arrowDouble_left.png", nullptr, nullptr, nullptr, true},
    {CAlbumView::kNextDouble, "album_btn_arrowDouble_right.png", nullptr, nullptr, nullptr, true},
    {CAlbumView::kMinimize, "btn_top_min.png", "pop_btn_top_min.png", nullptr, nullptr, false},
    {CAlbumView::kMaximize, "btn_top_max.png", "pop_btn_top_max.png", nullptr, nullptr, false},
    {CAlbumView::kRestore, "btn_top_org.png", "pop_btn_top_org.png", nullptr, nullptr, false},
    {CAlbumView::kClose, "btn_top_close.png", "pop_btn_top_close.png", nullptr, nullptr, false},
    {CAlbumView::kActualSize, "album_btn_left.png", nullptr, u"원본크기", nullptr, false},
    {CAlbumView::kFit, "album_btn_right.png", nullptr, u"화면맞춤", nullptr, false},
    {CAlbumView::kZoomIn, "album_btn_larger.png", nullptr, nullptr, u"확대", false},
    {CAlbumView::kZoomOut, "album_btn_smaller.png", nullptr, nullptr, u"축소", false},
    {CAlbumView::kRotateLeft, "album_btn_rotate_left.png", nullptr, nullptr, u"좌측으로 회전", false},
    {CAlbumView::kRotateRight, "album_btn_rotate_right.png", nullptr, nullptr, u"우측으로 회전", false},
    {CAlbumView::kSave, "album_btn_save.png", nullptr, u"    저장", nullptr, false},
    {CAlbumView::kPreviousCount, "album_btn_arrowCount_left.png", nullptr, nullptr, nullptr, true},
    {CAlbumView::kNextCount, "album_btn_arrowCount_right.png", nullptr, nullptr, nullptr, true},
    {CAlbumView::kPreviousLarge, "album_btn_arrowLarge_left.png", nullptr, nullptr, nullptr, true},
    {CAlbumView::kNextLarge, "album_btn_arrowLarge_right.png", nullptr, nullptr, nullptr, true},
    {CAlbumView::kPrint, "album_btn_print.png", nullptr, nullptr, u"인쇄하기", false},
};

bool PopupStyle() { return qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0; }

int IndexOf(UINT id) {
  for (int i = 0; i < CAlbumView::kButtonCount; ++i)
    if (kButtons[i].id == id) return i;
  return -1;
}

AlbumPrintFunction& PrintFunction() {
  static auto* print = new AlbumPrintFunction([](const CString& path, HWND frame, CWnd* owner) {
    return PrintImageFile(path, frame, owner);
  });
  return *print;
}

CString AskSaveName(CWnd* owner, const CString& extension, const CString& name, const CString& filter) {
  QFileDialog dialog(owner != nullptr ? owner->GetWidget() : nullptr);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(extension);
  dialog.setNameFilter(filter);
  if (qv::ExecFileDialog(dialog, name) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return CString();
  return dialog.selectedFiles().front();
}

AlbumSaveNameFunction& SaveNameFunction() {
  static auto* ask = new AlbumSaveNameFunction(&AskSaveName);
  return *ask;
}

// The extension after the name's last '.', or empty.
CString ExtensionAfterDot(const CString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot >= 0 ? name.mid(dot + 1) : CString();
}

}  // namespace

void SetAlbumPrintFunction(AlbumPrintFunction print) { PrintFunction() = std::move(print); }
void SetAlbumSaveNameFunction(AlbumSaveNameFunction ask) { SaveNameFunction() = std::move(ask); }

CAlbumView::CAlbumView() = default;
CAlbumView::~CAlbumView() = default;

BOOL CAlbumView::CreatePictureView(const RECT& rect, CWnd* parent) { return CreateForMode(rect, parent, false); }
BOOL CAlbumView::CreateAlbumView(const RECT& rect, CWnd* parent) { return CreateForMode(rect, parent, true); }

BOOL CAlbumView::CreateForMode(const RECT& rect, CWnd* parent, bool albumMode) {
  content_.albumMode = albumMode;
  return CreateView(rect, parent, kBackColour, 0, FALSE);
}

CUSkinButton* CAlbumView::Button(UINT id) {
  const int index = IndexOf(id);
  return index >= 0 ? buttons_[index].get() : nullptr;
}

bool CAlbumView::ButtonWanted(UINT id) const {
  if (id == kPrint) return ReadIniCached("CLIENT", "USE_PRINT", "Client.ini", "Y") != QLatin1String("N");
  if (id == kSave)
    return content_.saveAllowed != 0 && (content_.albumMode || GetSiteCode() != QLatin1String("SITE37"));
  if (id == kList) return content_.albumMode && !listButtonHidden_;
  return true;
}

void CAlbumView::CreateButtons() {
  const bool popup = PopupStyle();
  for (int i = 0; i < kButtonCount; ++i) {
    const ButtonEntry& entry = kButtons[i];
    if (entry.albumOnly && !content_.albumMode) continue;
    auto button = std::make_unique<CUSkinButton>();
    const CString caption = entry.caption != nullptr ? QString::fromUtf16(entry.caption) : CString();
    const DWORD visible = ButtonWanted(entry.id) && entry.id != kRestore ? WS_VISIBLE : 0;
    if (!button->Create(caption, WS_CHILD | visible, CRect(0, 0, 0, 0), this, entry.id)) continue;
    const char* image = popup && entry.popupImage != nullptr ? entry.popupImage : entry.image;
    button->SetSkin(GetSkinImagePath(QString::fromLatin1(image)), kBackColour, kWhite, kCaptionFontSize, TRUE);
    if (entry.tooltip != nullptr) SetToolTipText(button.get(), QString::fromUtf16(entry.tooltip));
    if (entry.id == kClose)
      SetToolTipText(button.get(), GETSINGLE(CResourceMgr).GetString("ST_TOOLTIP_CLOSE", QStringLiteral(u"닫기")));
    buttons_[i] = std::move(button);
  }
}

int CAlbumView::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  sprite_ = qv::LoadImageFile(GetSkinImagePath("scrollbar_black.png"));
  CreateButtons();
  if (auto* frame = dynamic_cast<CUSkinFrameWnd*>(GetParent())) frame->SetMaximizeButtons(Button(kMaximize), Button(kRestore));
  const bool popup = PopupStyle();
  titleFont_ = GETSINGLE(CGdiMgr).GetFont(popup ? 16 : 18, 0, 0, 0, popup ? 700 : 400, 0, 0, 0, 1, 0, 0, 0,
                                          kSwissPitch, CString());
  smallFont_ = GETSINGLE(CGdiMgr).GetFont(14, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, kSwissPitch, CString());
  if (content_.albumMode) {
    if (!strip_.CreateStrip(this) || !bar_.CreateBar(this)) return -1;
    bar_.SetTarget(&strip_, this);
    strip_.SetItems(content_.items, content_.names);
    counter_.CreateLabel(CRect(0, 0, 52, 16), this, 0xFF121212, 0xFFFFFFFF, 14, 1, FALSE, CString());
    counter_.SetText(QStringLiteral("0 / 0"));
  }
  if (!picture_.CreateArea(this)) return -1;
  picture_.OnInitialUpdate();
  ShowFirstItem();
  return 0;
}

// The selected item, or the last one when none is named; a name not in the list
// shows nothing until a thumbnail is picked.
void CAlbumView::ShowFirstItem() {
  if (!content_.albumMode) {
    PostMessage(UM_ALBUM_SHOW_PICTURE, 0, 0);
    return;
  }
  int index = -1;
  if (!content_.selectedItem.isEmpty())
    index = static_cast<int>(content_.items.indexOf(content_.selectedItem));
  else if (!content_.items.isEmpty())
    index = static_cast<int>(content_.items.size()) - 1;
  if (index < 0) return;
  qv::PostOwned(GetSafeHwnd(), UM_ALBUM_SHOW_ITEM,
                std::make_unique<AlbumShowItem>(AlbumShowItem{content_.names.value(index), content_.items[index]}));
  strip_.SetSelectedIndex(index);
  strip_.Invalidate(FALSE);
}

// A view that goes cancels its downloads; their files, if they come, stay on disk.
void CAlbumView::OnDestroy() {
  for (const auto& [key, pending] : downloads_) CFileTransferMgr::GetInstance().CancelFileTransfer(key, TRUE);
  downloads_.clear();
  CUSkinView::OnDestroy();
}

void CAlbumView::HideListButton() {
  listButtonHidden_ = TRUE;
  if (CUSkinButton* list = Button(kList)) list->ShowWindow(SW_HIDE);
  CRect rect;
  GetClientRect(&rect);
  PostMessage(WM_SIZE, 0, static_cast<LPARAM>((rect.Height() << 16) | (rect.Width() & 0xFFFF)));
}

void CAlbumView::SetTitle(const CString& title) {
  title_ = title;
  if (CWnd* frame = GetParent()) frame->SetWindowText(title);
}

LRESULT CAlbumView::OnShowItem(WPARAM wParam, LPARAM) {
  const std::unique_ptr<AlbumShowItem> shown = qv::TakePosted<AlbumShowItem>(wParam);
  if (shown) ShowItem(shown->sender, shown->item);
  return 0;
}

void CAlbumView::ShowItem(const CString& senderText, const CString& item) {
  if (content_.albumMode && !item.isEmpty()) {
    const int index = static_cast<int>(content_.items.indexOf(item));
    if (index >= 0) {
      content_.selectedItem = item;
      if (index != strip_.GetSelectedIndex()) {
        strip_.SetSelectedIndex(index);
        strip_.Invalidate(FALSE);
      }
    }
  }
  const AlbumItemTarget target = ResolveAlbumItem(item);
  shownItem_ = item;
  SetTitle(AlbumTitleFor(AlbumSenderName(senderText)));
  if (QFileInfo::exists(qv::NativePath(target.localPath))) {
    picture_.ShowPicture(target.localPath);
    shownFileName_ = AlbumFileNameOf(target.localPath);
    Invalidate(FALSE);
  } else if (target.fetchable && !target.stem.isEmpty()) {
    Invalidate(FALSE);
    picture_.SetDownloadProgress(0);
    FetchPicture(target.stem, target.folder, target.stem + target.extension, target.localPath);
  } else {
    Invalidate(FALSE);
    picture_.ShowExpired();
  }
  UpdateCounter();
}

void CAlbumView::FetchPicture(const CString& stem, const CString& folder, const CString& localName,
                              const CString& localPath) {
  if (downloads_.count(stem) != 0) return;  // already on its way; its end will show it
  downloads_[stem] = PendingDownload{localPath, QFileInfo::exists(qv::NativePath(localPath))};
  CFileTransferMgr::GetInstance().StartFileDownload(stem, stem, GetSafeHwnd(), folder, localName, 0, FALSE, FALSE);
}

CString CAlbumView::CurrentStem() const {
  if (shownItem_.isEmpty()) return CString();
  const AlbumItemTarget target = ResolveAlbumItem(shownItem_);
  return target.fetchable ? target.stem : CString();
}

void CAlbumView::UpdateCounter() {
  if (!content_.albumMode) return;
  counter_.SetText(QStringLiteral("%1 / %2").arg(strip_.GetSelectedIndex() + 1).arg(strip_.GetItemCount()));
}

LRESULT CAlbumView::OnDownloadProgress(WPARAM wParam, LPARAM lParam) {
  const CString key = qv::TakePostedValue<CString>(lParam);
  if (!key.isEmpty() && key == CurrentStem()) picture_.SetDownloadProgress(static_cast<int>(wParam));
  return 0;
}

// A download that ended without a file leaves none under the picture's name (unless
// one was there before); only the shown item's download changes what is shown.
LRESULT CAlbumView::OnDownloadDone(WPARAM wParam, LPARAM) {
  const TransferEnd end = qv::TakePostedValue<TransferEnd>(wParam);
  const CString& path = end.result;
  const CString& key = end.key;
  const auto pending = downloads_.find(key);
  if (pending != downloads_.end()) {
    if (path.isEmpty() && !pending->second.existedBefore) QFile::remove(qv::NativePath(pending->second.localPath));
    downloads_.erase(pending);
  }
  if (key.isEmpty() || key != CurrentStem()) return 0;
  if (!path.isEmpty()) {
    shownFileName_ = AlbumFileNameOf(path);
    picture_.ShowPicture(path);
  } else {
    picture_.ShowExpired();
  }
  Invalidate(FALSE);
  return 0;
}

LRESULT CAlbumView::OnShowPicture(WPARAM, LPARAM) {
  SetTitle(content_.pictureTitle);
  shownFileName_ = AlbumFileNameOf(content_.picturePath);
  Invalidate(FALSE);
  qv::PostOwned(picture_.GetSafeHwnd(), UM_ALBUM_SHOW_PICTURE,
                std::make_unique<AlbumShowPicture>(AlbumShowPicture{content_.picturePath, content_.pictureTitle}));
  return 0;
}

// With nothing to scroll the bar is told nothing.
LRESULT CAlbumView::OnSyncScroll(WPARAM, LPARAM) {
  if (!content_.albumMode || strip_.GetSafeHwnd() == 0 || bar_.GetSafeHwnd() == 0) return 0;
  const int limit = strip_.GetScrollLimit();
  if (limit == 0) return 0;
  const int whole = strip_.GetItemCount() * CHorizontalScrollView::kCell;
  const int rangeMax = strip_.GetExtent();
  const int total = rangeMax > 0 && rangeMax < whole ? whole : 0;
  bar_.SendMessage(UM_SCROLLBAR_POSITION, static_cast<WPARAM>(strip_.GetScrollX()), total);
  return 0;
}

void CAlbumView::OnButton(UINT id) {
  CWnd* frame = GetParent();
  switch (id) {
    case kList: OpenRoomDrawer(); break;
    case kPreviousDouble: case kPreviousCount: case kPreviousLarge: strip_.SelectPrevious(); break;
    case kNextDouble: case kNextCount: case kNextLarge: strip_.SelectNext(); break;
    case kMinimize: if (frame) frame->PostMessage(UM_FRAME_MINIMIZE, 0, 0); break;
    case kMaximize: if (frame) frame->PostMessage(UM_FRAME_MAXIMIZE, 0, 0); break;
    case kRestore: if (frame) frame->PostMessage(UM_FRAME_RESTORE, 0, 0); break;
    case kClose: if (frame) frame->PostMessage(WM_CLOSE, 0, 0); break;
    case kActualSize: picture_.ActualSize(); break;
    case kFit: picture_.FitToWindow(); break;
    case kZoomIn: picture_.ZoomStep(TRUE); break;
    case kZoomOut: picture_.ZoomStep(FALSE); break;
    case kRotateLeft: picture_.Rotate(3); break;
    case kRotateRight: picture_.Rotate(1); break;
    case kSave: SaveAs(); break;
    case kPrint: Print(); break;
    default: break;
  }
}

void CAlbumView::SaveAs() {
  CString name = content_.albumMode || content_.picturePath.isEmpty() ? MakeTimeKey(18) : content_.picturePath;
  CString extension = ExtensionAfterDot(AlbumFileNameOf(name));
  if (extension.isEmpty()) extension = ExtensionAfterDot(shownFileName_);
  if (extension.isEmpty()) {
    name += ".jpg";
    extension = QStringLiteral("jpg");
  }
  const CString target = SaveNameFunction()(this, extension, name, "*." + extension);
  if (!target.isEmpty()) picture_.SaveAs(target);
}

void CAlbumView::Print() {
  IOpenFrame* open = FindAlbumWindow(content_.key);
  CWnd* owner = open != nullptr ? CWnd::FromHandle(open->GetFrameHwnd()) : GetParent();
  CWnd* frame = GetParent();
  PrintFunction()(picture_.GetPicturePath(), frame != nullptr ? frame->GetSafeHwnd() : 0, owner);
}

// The room's drawer is not there yet: the album closes and the request is logged.
void CAlbumView::OpenRoomDrawer() {
  if (content_.key.isEmpty()) return;
  if (IOpenFrame* open = FindAlbumWindow(content_.key)) ::PostMessage(open->GetFrameHwnd(), WM_CLOSE, 0, 0);
  if (IOpenFrame* drawer = FindRoomDrawerWindow(content_.key)) {
    ::ShowWindow(drawer->GetFrameHwnd(), SW_RESTORE);
    ::SetForegroundWindow(drawer->GetFrameHwnd());
    return;
  }
  CWnd* window = GETSINGLE(CUWindowFactory).CreateSumViewWindow(std::any(content_.key));
  if (window == nullptr) {
    DebugLog("album: no room drawer to open for %s\n", content_.key);
    return;
  }
  window->SetForegroundWindow();
  window->ShowWindow(SW_SHOW);
  if (auto* drawerFrame = dynamic_cast<CUSkinFrameWnd*>(window)) drawerFrame->KeepInWorkArea();
}

void CAlbumView::OnMaximizedChanged(BOOL maximized) {
  if (CUSkinButton* max = Button(kMaximize)) max->ShowWindow(maximized ? SW_HIDE : SW_SHOW);
  if (CUSkinButton* restore = Button(kRestore)) restore->ShowWindow(maximized ? SW_SHOW : SW_HIDE);
}

void CAlbumView::OnSetFocus(CWnd*) {
  if (content_.albumMode && strip_.GetSafeHwnd() != 0) strip_.SetFocus();
}

BOOL CAlbumView::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_MOUSEWHEEL && picture_.GetSafeHwnd() != 0)
    picture_.ZoomStep(static_cast<short>(HIWORD(msg->wParam)) > 0 ? TRUE : FALSE);
  return CUSkinView::PreTranslateMessage(msg);
}

void CAlbumView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  const int W = cx;
  const int H = cy;
  if (content_.albumMode) {
    if (strip_.GetSafeHwnd() != 0) strip_.MoveWindow(135, H - 94, W - 270, 70);
    if (bar_.GetSafeHwnd() != 0) bar_.MoveWindow(135, H - 24, W - 270, 14);
  }
  LayoutButtons(W, H);
  if (picture_.GetSafeHwnd() != 0)
    picture_.MoveWindow(41, 35, W - 82, content_.albumMode ? H - 174 : H - 84);
  PostMessage(UM_ALBUM_SYNC_SCROLL, 0, 0);
}

void CAlbumView::LayoutButtons(int W, int H) {
  const int R = content_.albumMode ? H - 134 : H - 44;
  auto place = [&](UINT id, int x, int y, int width = -1, int height = -1) {
    if (CUSkinButton* button = Button(id))
      button->MoveWindow(x, y, width >= 0 ? width : button->GetImageWidth(),
                         height >= 0 ? height : button->GetImageHeight());
  };
  auto widthOf = [&](UINT id) {
    CUSkinButton* button = Button(id);
    return button != nullptr ? button->GetImageWidth() : 0;
  };
  if (content_.albumMode) {
    if (!listButtonHidden_) place(kList, 40, H - 70, -1, 25);
    place(kPreviousDouble, 110, H - 65);
    place(kNextDouble, W - widthOf(kNextDouble) - 110, H - 65);
    place(kPreviousCount, W / 2 - 42, H - 128);
    if (counter_.GetSafeHwnd() != 0) counter_.MoveWindow(W / 2 - 26, H - 128, 52, 16);
    place(kNextCount, W / 2 + 26, H - 128);
    const int sideY = (H - 174) / 2 + 16;
    place(kPreviousLarge, 10, sideY);
    place(kNextLarge, W - 41, sideY);
  }
  place(kActualSize, 10, R);
  const int fitX = 10 + widthOf(kActualSize);
  place(kFit, fitX, R);
  const int zoomInX = fitX + widthOf(kFit) + 10;
  place(kZoomIn, zoomInX, R);
  place(kZoomOut, zoomInX + widthOf(kZoomIn), R);
  const int saveX = W - 10 - widthOf(kSave);
  place(kSave, saveX, R);
  const int rightX = saveX - 10 - widthOf(kRotateRight);
  place(kRotateRight, rightX, R);
  const int leftX = rightX - widthOf(kRotateLeft);
  place(kRotateLeft, leftX, R);
  place(kPrint, leftX - 10 - widthOf(kPrint), R);
  if (!PopupStyle()) {
    place(kMinimize, W - 61, 10, 17, 17);
    place(kMaximize, W - 44, 10, 17, 17);
    place(kRestore, W - 44, 10, 17, 17);
    place(kClose, W - 27, 10, 17, 17);
    return;
  }
  constexpr int kPopupTitle = 31;
  CUSkinButton* close = Button(kClose);
  const int side = close != nullptr ? close->GetImageWidth() : 26;
  const int height = close != nullptr ? close->GetImageHeight() : 26;
  const int y = (kPopupTitle - height) / 2;
  const int closeX = W - 12 - side;
  place(kClose, closeX, y, side, height);
  place(kMaximize, closeX - 4 - side, y, side, height);
  place(kRestore, closeX - 4 - side, y, side, height);
  place(kMinimize, closeX - 8 - 2 * side, y, side, height);
}

void CAlbumView::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  CRect client;
  GetClientRect(&client);
  const int W = client.Width();
  const int H = client.Height();
  const bool popup = PopupStyle();
  dc->FillSolidRect(0, content_.albumMode ? H - 139 : H - 49, W, 38, kToolBar);
  if (content_.albumMode) {
    if (popup)
      dc->FillSolidRect(0, 32, W, H - 171, kPictureBack);
    else
      dc->FillSolidRect(0, 35, W, H - 174, kPictureBack);
  }
  dc->FillSolidRect(0, content_.albumMode ? H - 101 : H - 11, W, 1, kLine);
  dc->SetBkMode(TRANSPARENT);
  CFont* previous = dc->SelectObject(titleFont_);
  if (popup) {
    dc->FillSolidRect(0, 0, W, 31, qv::SiteProfile().Get(&SiteProfileValues::mainColour));
    dc->SetTextColor(kWhite);
    CRect title(0, 0, W, 31);
    dc->DrawText(QStringLiteral(u"이미지 보기"), &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  } else {
    dc->FillSolidRect(0, 0, W, 34, kWhite);
    dc->SetTextColor(RGB(0, 0, 0));
    CRect title(0, 0, W, 34);
    dc->DrawText(title_, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  if (content_.albumMode && !listButtonHidden_) {
    dc->SelectObject(smallFont_);
    dc->SetTextColor(kWhite);
    const bool gdiText = ReadIniCached("CLIENT", "USE_DCDRAW", "Client.ini", "") == QLatin1String("Y");
    CRect label = gdiText ? CRect(30, H - 38, 130, H - 18) : CRect(28, H - 43, 128, H - 23);
    dc->DrawText(QStringLiteral(u"목록보기"), &label, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc->SelectObject(previous);
}
