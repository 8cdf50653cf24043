// The chat view's layout in its two styles: the standard style (a 73-pixel header
// with the photo, title and tool row, or a 34-pixel one without tools and input) and
// the SITE11 style (the 32-pixel title bar, the tool row along the bottom).
#include "chat/transcript/talk_view.h"
#include "chat/window/conference_info_view.h"
#include "chat/window/room_name_setting.h"
#include "chat/window/talk_send_panel.h"
#include "chat/window/talk_view.h"
#include "chat/window/talk_view_layout.h"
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

// Does nothing for a null pointer or a control without a window yet, so the layout passes can
// place optional children without testing them first.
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

// Zero counts as a chosen height: LayoutStandard stores it for the small header, and the
// transcript then reaches the bottom of the view. A negative value gives 142 in the SITE11 edition
// and 120 elsewhere.
int TalkViewLayoutState::InputHeight() const {
  if (inputHeight >= 0) return inputHeight;
  return IsSite11Edition() ? kSite11InputHeight : kStandardInputHeight;
}

// Runs the full OnSize path at the present client size, for callers that changed layout state
// without resizing the window. It is skipped only when width and height are both zero.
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
    // The region's right and bottom edges are exclusive, hence cx + 1 and cy + 1.
    region.CreateRoundRectRgn(0, 0, cx + 1, cy + 1, 4, 4);
    SetWindowRgn(&region, TRUE);
    arrangement_.LayoutSite11(cx, cy);
  } else {
    arrangement_.LayoutStandard(cx, cy);
  }
  // Runs last, when the chosen layout has already given the children their new places.
  RelayoutOverlays();
}

// Stacks the bands from the top down and gives the transcript what remains above the input. With
// the full header, no bars, nobody ready and the default input, a client 600 high gives top = 73
// and a transcript of 600 - 120 - 73 = 407.
void TalkViewLayout::LayoutStandard(int cx, int cy) {
  const int header = layout_.fullHeader ? 73 : 34;
  const int search = search_.barShown ? kSearchRowHeight : 0;
  // 116 is the 73-pixel header plus the 43-pixel search row.
  const int barTop = search_.barShown ? 116 : 73;

  int conferenceHeight = 0;
  if (CWnd* strip = view_.GetDlgItem(ID_TALKVIEW_CONFERENCE_STRIP); room_.conference && Exists(strip)) {
    CRect own;
    strip->GetWindowRect(&own);
    // The window's present height is the fallback for a strip that is not a CConferenceInfoView;
    // one that is reports the height it needs instead.
    conferenceHeight = own.Height();
    // The strip measures itself at the view's present width.
    if (auto* info = dynamic_cast<CConferenceInfoView*>(strip)) conferenceHeight = info->GetNeededHeight();
    Place(strip, 1, barTop, cx - 2, conferenceHeight);
  }
  int nameBarHeight = 0;
  if (layout_.roomNameBarShown && Exists(children_.roomNameBar)) {
    Place(children_.roomNameBar, 1, barTop, cx - 2, kRoomNameBarHeight);
    children_.roomNameBar->ShowWindow(SW_SHOW);
    nameBarHeight = kRoomNameBarHeight;
  } else {
    ShowIf(children_.roomNameBar, false);
  }

  // Written to the shared state so that InputHeight() returns 0 here rather than falling back to
  // the style's default.
  if (!layout_.fullHeader) layout_.inputHeight = 0;
  const int input = layout_.InputHeight();
  // The 26 pixels beside the strip count only while somebody is listed as ready. OnInputHeight
  // adds the same sum when it works out the room left, so the two must change together.
  const int ready = ready_.names.isEmpty() ? 0 : ready_.stripHeight + 26;
  const int top = header + search + ready + conferenceHeight + nameBarHeight;
  Place(children_.transcript.get(), 1, top, cx - 2, cy - input - top);

  // The tool row: each button advances the cursor by its width and 10, and sits at
  // the cursor (moved left with a hidden photo).
  const int shift = looks_.PhotoShift();
  // The cursor moves before the button is placed: a first button 24 wide lands at 40 + 24 + 10 =
  // 74, or at 24 when the photo shift is 50. An unwanted button returns before the cursor moves,
  // so it leaves no gap.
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
      room_.conference && GETSINGLE(CUWindowFactory).GetVariant(WindowKind::ConferencePage) == 3;
  placeTool(tools_.folder, TalkFolderButtonWanted());
  placeTool(tools_.search, !conferenceVariant3);
  placeTool(tools_.font, true);
  placeTool(tools_.print, ReadIniCached("CLIENT", "USE_PRINT", "Client.ini", "Y") != QLatin1String("N"));
  placeTool(tools_.exportText, true);
  if (Exists(&tools_.addMember)) {
    cursor += tools_.addMember.GetImageWidth() + 10;
    PlaceAtImageSize(tools_.addMember, cursor - shift, 40);
    if (room_.IsRoomWithOneself()) tools_.addMember.ShowWindow(SW_HIDE);
  }
  Place(children_.opacitySlider.get(), cx - 80, 40, 70, 26);

  if (Exists(children_.sendPanel.get())) {
    // The transcript ends at cy - input, so the panel starts one pixel below it. For cy = 600 and
    // an input of 120 the transcript ends at 480 and the panel covers 481 to 600.
    const int y = cy - input + 1;
    Place(children_.sendPanel.get(), 0, y, cx, cy - y);
  }

  // The search row under the header.
  const bool results = search_.resultsMode && Exists(&tools_.searchUp) && Exists(&tools_.searchDown);
  ShowIf(children_.searchBox.get(), search_.barShown);
  ShowIf(&tools_.searchClose, search_.barShown);
  // The go button and the up/down pair take turns in the same stretch of the row, decided by
  // whether results are being stepped through.
  ShowIf(&tools_.searchGo, search_.barShown && !results);
  ShowIf(&tools_.searchUp, search_.barShown && results);
  ShowIf(&tools_.searchDown, search_.barShown && results);
  if (!search_.barShown) return;
  const int row = header;
  const int w = tools_.searchClose.m_hWnd != 0 ? tools_.searchClose.GetImageWidth() : 0;
  PlaceAtImageSize(tools_.searchClose, cx - w - 2, row + 10);
  // The margin is the width already used at the right edge. With a 20-pixel close button it is 22;
  // arrows 28 wide then put up at cx - 50 and down at cx - 78, and the margin grows to 81, so the
  // box ends 3 pixels before the down button.
  int margin = w + 2;
  if (results) {
    const int wd = tools_.searchDown.GetImageWidth(), hd = tools_.searchDown.GetImageHeight();
    Place(&tools_.searchUp, cx - wd - margin, row + 7, wd, hd);
    Place(&tools_.searchDown, cx - 2 * wd - margin, row + 7, wd, hd);
    margin += 2 * wd + 3;
  } else if (Exists(&tools_.searchGo)) {
    const int wg = tools_.searchGo.GetImageWidth();
    PlaceAtImageSize(tools_.searchGo, cx - wg - margin - 3, row + 8);
    margin += 3 + wg + 5;
  }
  Place(children_.searchBox.get(), 10, row + 8, cx - margin - 10, 26);
}

void TalkViewLayout::LayoutSite11(int cx, int cy) {
  // The tool row along the bottom, 20 x 20 icons.
  const int row = cy - 27;
  // Without a font button the folder button moves from x = 40 into the font button's place at 15.
  const int k = Exists(&tools_.font) ? 1 : 0;
  Place(&tools_.font, 15, row, 20, 20);
  Place(&tools_.folder, 15 + 25 * k, row, 20, 20);
  // Counts 25-pixel steps: add-member sits at 30 + 150 = 180 and search at 205, or at 205 and 230
  // when the send panel shows its remote button.
  int n = children_.sendPanel && children_.sendPanel->RemoteButtonShown() ? 7 : 6;
  Place(&tools_.addMember, 30 + 25 * n, row, 20, 20);
  n += 1;
  Place(&tools_.search, 30 + 25 * n, row, 20, 20);
  Place(children_.opacitySlider.get(), cx - 98, row, 60, 20);

  int nameBar = 0;
  if (layout_.roomNameBarShown && Exists(children_.roomNameBar)) {
    Place(children_.roomNameBar, 1, search_.barShown ? 116 : 32, cx - 2, kRoomNameBarHeight);
    children_.roomNameBar->ShowWindow(SW_SHOW);
    nameBar = kRoomNameBarHeight;
  } else {
    ShowIf(children_.roomNameBar, false);
  }

  const int title = view_.GetTitleHeight();
  // A read-only room has a fixed input area, whatever height the splitter stored.
  const int input = room_.readOnly ? kReadOnlySite11Input : layout_.InputHeight();
  // The member panel sits below the title (and the room-name bar) at its own content
  // height; the transcript begins below it, so that no line hides behind the panel.
  int top = title + nameBar;
  if (Exists(panels_.userList.get())) {
    CUserListView& panel = panels_.userList->View();
    // The panel lays itself out for the input height before PanelHeight() is read, since that
    // height sets where the transcript begins.
    panel.UpdateLayout(input);
    Place(panels_.userList.get(), 0, top, cx, panel.PanelHeight());
    top += panel.PanelHeight();
  }
  if (Exists(children_.transcript.get())) {
    if (room_.readOnly) {
      Place(children_.transcript.get(), -1, top, cx + 1, cy - top - kReadOnlySite11Input);
    } else {
      Place(children_.transcript.get(), -1, top, cx + 1, cy - input - top);
    }
  }
  // While searching, the panel keeps its last place, because the search row below is laid along
  // the bottom of the view. The offset 71 is the read-only height of 72 less the one-pixel gap.
  if (Exists(children_.sendPanel.get()) && !search_.barShown && !search_.resultsMode) {
    const int y = room_.readOnly ? cy - 71 : cy - input + 1;
    Place(children_.sendPanel.get(), 0, y, cx, cy - y);
  }

  ShowIf(children_.searchBox.get(), search_.barShown);
  ShowIf(&tools_.searchClose, search_.barShown);
  ShowIf(&tools_.searchUp, search_.barShown && search_.resultsMode);
  ShowIf(&tools_.searchDown, search_.barShown && search_.resultsMode);
  ShowIf(&tools_.searchGo, false);
  if (!search_.barShown) return;
  // In results mode the box ends at 15 + cx - 109 = cx - 94, where the down button starts.
  // Otherwise it ends at cx - 38, 7 pixels before the close button.
  Place(children_.searchBox.get(), 15, cy - 44, search_.resultsMode ? cx - 109 : cx - 53, 30);
  Place(&tools_.searchDown, cx - 94, cy - 43, 28, 28);
  Place(&tools_.searchUp, cx - 66, cy - 43, 28, 28);
  Place(&tools_.searchClose, cx - 31, cy - 39, 20, 20);
}
