// The chat view's layout in its two styles: the standard style (a 73-pixel header
// with the photo, title and tool row, or a 34-pixel one without tools and input) and
// the SITE11 style (the 32-pixel title bar, the tool row along the bottom).
#include "chat/transcript/talk_view.h"
#include "chat/window/conference_info_view.h"
#include "chat/window/room_name_setting.h"
#include "chat/window/talk_send_panel.h"
#include "chat/window/talk_view.h"
#include "chat/window/talk_view_options.h"
#include "chat/window/user_list_window.h"
#include "common/id_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/window_factory.h"
#include "platform/draw/region.h"
#include "storage/db_emulator.h"
#include "ui/skin/search_box.h"
#include "ui/skin/slider_ctrl.h"

namespace {

constexpr int kStandardInputHeight = 120;
constexpr int kSite11InputHeight = 142;
constexpr int kReadOnlySite11Input = 72;
constexpr int kSearchRowHeight = 43;
constexpr int kRoomNameBarHeight = 115;

bool Exists(const CWnd* window) { return window != nullptr && window->m_hWnd != 0; }

void Place(CWnd* window, int x, int y, int w, int h) {
  if (Exists(window)) window->MoveWindow(x, y, w, h, TRUE);
}

void PlaceAtImageSize(CUSkinButton& button, int x, int y) {
  Place(&button, x, y, button.GetImageWidth(), button.GetImageHeight());
}

void ShowIf(CWnd* window, bool shown) {
  if (Exists(window)) window->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

int CTalkView::InputHeight() const {
  if (inputHeight_ >= 0) return inputHeight_;
  return IsSite11Edition() ? kSite11InputHeight : kStandardInputHeight;
}

void CTalkView::Relayout() {
  if (m_hWnd == 0) return;
  CRect client;
  GetClientRect(&client);
  if (client.Width() > 0 || client.Height() > 0) OnSize(SIZE_RESTORED, client.Width(), client.Height());
}

void CTalkView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (IsSite11Edition()) {
    CRgn region;
    region.CreateRoundRectRgn(0, 0, cx + 1, cy + 1, 4, 4);
    SetWindowRgn(&region, TRUE);
    LayoutSite11(cx, cy);
  } else {
    LayoutStandard(cx, cy);
  }
  RelayoutOverlays();
}

// USE_ADD_FILE of the settings table, else Client.ini; the folder button only when
// it is not "N".
bool CTalkView::FolderButtonWanted() const {
  CString value = CDBEmulator::GetInstance().GetConfigValue("USE_ADD_FILE");
  if (value.isEmpty()) value = ReadSetting("CLIENT", "USE_ADD_FILE", "Client.ini", "Y");
  return value != QLatin1String("N");
}

// A room whose members, without the user, name only the user: a room with oneself.
bool CTalkView::AddMemberHiddenByMembers() const {
  return IsSameUserId(RemoveEntryFromList(memberIds_, GetMyUserId()));
}

int CTalkView::PhotoShift() const {
  return hidePhoto_ && TalkViewSwitches().Get(&TalkViewOptions::hidePhotoShift) ? 50 : 0;
}

void CTalkView::LayoutStandard(int cx, int cy) {
  const int header = fullHeader_ ? 73 : 34;
  const int search = searchBarShown_ ? kSearchRowHeight : 0;
  const int barTop = searchBarShown_ ? 116 : 73;

  int conferenceHeight = 0;
  if (CWnd* strip = GetDlgItem(ID_TALKVIEW_CONFERENCE_STRIP); conference_ && Exists(strip)) {
    CRect own;
    strip->GetWindowRect(&own);
    conferenceHeight = own.Height();
    // The strip measures itself at the view's present width.
    if (auto* info = dynamic_cast<CConferenceInfoView*>(strip)) conferenceHeight = info->GetNeededHeight();
    Place(strip, 1, barTop, cx - 2, conferenceHeight);
  }
  int nameBarHeight = 0;
  if (roomNameBarShown_ && Exists(roomNameBar_)) {
    Place(roomNameBar_, 1, barTop, cx - 2, kRoomNameBarHeight);
    roomNameBar_->ShowWindow(SW_SHOW);
    nameBarHeight = kRoomNameBarHeight;
  } else {
    ShowIf(roomNameBar_, false);
  }

  if (!fullHeader_) inputHeight_ = 0;
  const int input = InputHeight();
  const int ready = readyNames_.isEmpty() ? 0 : readyStripHeight_ + 26;
  const int top = header + search + ready + conferenceHeight + nameBarHeight;
  Place(transcript_.get(), 1, top, cx - 2, cy - input - top);

  // The tool row: each button advances the cursor by its width and 10, and sits at
  // the cursor (moved left with a hidden photo).
  const int shift = PhotoShift();
  int cursor = 40;
  auto placeTool = [&](CUSkinButton& button, bool wanted) {
    if (!Exists(&button)) return;
    if (!wanted) {
      button.ShowWindow(SW_HIDE);
      return;
    }
    cursor += button.GetImageWidth() + 10;
    PlaceAtImageSize(button, cursor - shift, 40);
  };
  const bool conferenceVariant3 =
      conference_ && GETSINGLE(CUWindowFactory).GetVariant(WindowKind::ConferencePage) == 3;
  placeTool(folderButton_, FolderButtonWanted());
  placeTool(searchButton_, !conferenceVariant3);
  placeTool(fontButton_, true);
  placeTool(printButton_, ReadIniCached("CLIENT", "USE_PRINT", "Client.ini", "Y") != QLatin1String("N"));
  placeTool(exportButton_, true);
  if (Exists(&addMemberButton_)) {
    cursor += addMemberButton_.GetImageWidth() + 10;
    PlaceAtImageSize(addMemberButton_, cursor - shift, 40);
    if (AddMemberHiddenByMembers()) addMemberButton_.ShowWindow(SW_HIDE);
  }
  Place(opacitySlider_.get(), cx - 80, 40, 70, 26);

  if (Exists(sendPanel_.get())) {
    const int y = cy - input + 1;
    Place(sendPanel_.get(), 0, y, cx, cy - y);
  }

  // The search row under the header.
  const bool results = searchResultsMode_ && Exists(&searchUpButton_) && Exists(&searchDownButton_);
  ShowIf(searchBox_.get(), searchBarShown_);
  ShowIf(&searchCloseButton_, searchBarShown_);
  ShowIf(&searchGoButton_, searchBarShown_ && !results);
  ShowIf(&searchUpButton_, searchBarShown_ && results);
  ShowIf(&searchDownButton_, searchBarShown_ && results);
  if (!searchBarShown_) return;
  const int row = header;
  const int w = searchCloseButton_.m_hWnd != 0 ? searchCloseButton_.GetImageWidth() : 0;
  PlaceAtImageSize(searchCloseButton_, cx - w - 2, row + 10);
  int margin = w + 2;
  if (results) {
    const int wd = searchDownButton_.GetImageWidth(), hd = searchDownButton_.GetImageHeight();
    Place(&searchUpButton_, cx - wd - margin, row + 7, wd, hd);
    Place(&searchDownButton_, cx - 2 * wd - margin, row + 7, wd, hd);
    margin += 2 * wd + 3;
  } else if (Exists(&searchGoButton_)) {
    const int wg = searchGoButton_.GetImageWidth();
    PlaceAtImageSize(searchGoButton_, cx - wg - margin - 3, row + 8);
    margin += 3 + wg + 5;
  }
  Place(searchBox_.get(), 10, row + 8, cx - margin - 10, 26);
}

void CTalkView::LayoutSite11(int cx, int cy) {
  // The tool row along the bottom, 20 x 20 icons.
  const int row = cy - 27;
  const int k = Exists(&fontButton_) ? 1 : 0;
  Place(&fontButton_, 15, row, 20, 20);
  Place(&folderButton_, 15 + 25 * k, row, 20, 20);
  int n = sendPanel_ && sendPanel_->RemoteButtonShown() ? 7 : 6;
  Place(&addMemberButton_, 30 + 25 * n, row, 20, 20);
  n += 1;
  Place(&searchButton_, 30 + 25 * n, row, 20, 20);
  Place(opacitySlider_.get(), cx - 98, row, 60, 20);

  int nameBar = 0;
  if (roomNameBarShown_ && Exists(roomNameBar_)) {
    Place(roomNameBar_, 1, searchBarShown_ ? 116 : 32, cx - 2, kRoomNameBarHeight);
    roomNameBar_->ShowWindow(SW_SHOW);
    nameBar = kRoomNameBarHeight;
  } else {
    ShowIf(roomNameBar_, false);
  }

  const int title = GetTitleHeight();
  const int input = readOnly_ ? kReadOnlySite11Input : InputHeight();
  // The member panel sits below the title (and the room-name bar) at its own content
  // height; the transcript begins below it, so that no line hides behind the panel.
  int top = title + nameBar;
  if (Exists(userListWindow_.get())) {
    CUserListView& panel = userListWindow_->View();
    panel.UpdateLayout(input);
    Place(userListWindow_.get(), 0, top, cx, panel.PanelHeight());
    top += panel.PanelHeight();
  }
  if (Exists(transcript_.get())) {
    if (readOnly_) {
      Place(transcript_.get(), -1, top, cx + 1, cy - top - kReadOnlySite11Input);
    } else {
      Place(transcript_.get(), -1, top, cx + 1, cy - input - top);
    }
  }
  if (Exists(sendPanel_.get()) && !searchBarShown_ && !searchResultsMode_) {
    const int y = readOnly_ ? cy - 71 : cy - input + 1;
    Place(sendPanel_.get(), 0, y, cx, cy - y);
  }

  ShowIf(searchBox_.get(), searchBarShown_);
  ShowIf(&searchCloseButton_, searchBarShown_);
  ShowIf(&searchUpButton_, searchBarShown_ && searchResultsMode_);
  ShowIf(&searchDownButton_, searchBarShown_ && searchResultsMode_);
  ShowIf(&searchGoButton_, false);
  if (!searchBarShown_) return;
  Place(searchBox_.get(), 15, cy - 44, searchResultsMode_ ? cx - 109 : cx - 53, 30);
  Place(&searchDownButton_, cx - 94, cy - 43, 28, 28);
  Place(&searchUpButton_, cx - 66, cy - 43, 28, 28);
  Place(&searchCloseButton_, cx - 31, cy - 39, 20, 20);
}
