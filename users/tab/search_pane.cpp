/*
 * Runs the pane as a stack of criterion rows whose windows are created, placed and destroyed
 * together. Create must come before SetTop, which adds the first row as a child of the pane.
 * Changes to rows or inputs post a relayout message; its handler sizes the pane from the row count
 * and posts WM_SIZE, where the controls are placed. A timer separately polls the mouse to set the
 * opacity. BuildCriteria reads the inputs' current text on request, so no copy of the words is
 * kept.
 */
#include "users/tab/search_pane.h"

#include <algorithm>

#include "common/messenger_mgr.h"
#include "common/user_folders.h"
#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_frame_wnd.h"
#include "users/tab/search_pane_messages.h"
#include "users/tab/search_types.h"

BEGIN_MESSAGE_MAP(CTransparentSearchPane, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_COMMAND(CTransparentSearchPane::kAndSwitchId, &CTransparentSearchPane::OnAndSwitch)
  ON_COMMAND(CTransparentSearchPane::kOrSwitchId, &CTransparentSearchPane::OnOrSwitch)
  ON_MESSAGE(UM_COMBO_SELECTED, &CTransparentSearchPane::OnFieldChosen)
  ON_MESSAGE(UM_SEARCH_PANE_RELAYOUT, &CTransparentSearchPane::OnRelayout)
  ON_MESSAGE(UM_SEARCH_CLEARED, &CTransparentSearchPane::OnInputDelete)
END_MESSAGE_MAP()

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
// Shared by all inputs, which are told apart by the row's command id and their window handle
// instead.
constexpr UINT kInputId = 1001;
constexpr UINT kFadePollMs = 100;
// The search bar over the pane counts as the pane for the fade.
constexpr int kBarAbove = 44;
constexpr int kLeftMargin = 10;
constexpr int kFieldWidth = 80;
constexpr int kControlHeight = 26;

// Null when the main window isn't a skin frame, so callers test it before attaching or detaching.
CUSkinFrameWnd* MainFrame() {
  return dynamic_cast<CUSkinFrameWnd*>(CWnd::FromHandle(GETSINGLE(CMessengerMgr).GetMainWnd()));
}

// The field codes a row's position is sent with when the site names none.
const CStringArray& DefaultFieldCodes() {
  static const CStringArray codes{"name", "partname", "id", "position", "phone", "mobile", "job"};
  return codes;
}

// The object is returned even if its window couldn't be created, because layout and hit testing
// use a row's switches without a null check.
std::unique_ptr<CUSkinButton> MakeSwitch(CWnd* pane, UINT id, const char* image) {
  auto button = std::make_unique<CUSkinButton>();
  if (!button->Create(CString(), WS_CHILD | WS_VISIBLE, CRect(), pane, id)) return button;
  button->SetSkin(GetSkinImagePath(image), kWhite, RGB(0x66, 0x66, 0x66), 16, FALSE);
  return button;
}

bool CursorOver(CWnd& window) {
  if (window.GetSafeHwnd() == 0) return false;
  CPoint cursor;
  GetCursorPos(&cursor);
  CRect area;
  window.GetWindowRect(&area);
  return area.PtInRect(cursor) != FALSE;
}

}  // namespace

// Destroying the window here, while this class's members still exist, lets OnDestroy detach the
// pane and clear its rows.
CTransparentSearchPane::~CTransparentSearchPane() { DestroyWindow(); }

BOOL CTransparentSearchPane::Create(CWnd* owner, COLORREF background, COLORREF border,
                                    const CStringArray& searchTypeNames) {
  // OnCreate runs inside CreateEx and takes the pen and brush from these colours, so the members
  // have to be set first.
  owner_ = owner;
  background_ = background;
  border_ = border;
  typeNames_ = searchTypeNames;
  notYetEntered_ = true;
  faded_ = false;
  const CString cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr);
  return CreateEx(0, cls, QStringLiteral("QuorvexDesk Search Pane"), WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  CRect(), owner, 0);
}

int CTransparentSearchPane::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  borderPen_ = GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, border_);
  backgroundBrush_ = GETSINGLE(CGdiMgr).GetBrush(1, background_);
  // The pane moves, shows and hides with the main window, like its other pop-ups.
  if (CUSkinFrameWnd* frame = MainFrame()) frame->AttachWindow(GetSafeHwnd());
  // The layered style has to be on before an opacity can be set.
  ModifyStyleEx(0, WS_EX_LAYERED);
  SetLayeredWindowAttributes(0, kOpaqueAlpha, LWA_ALPHA);
  SetTimer(kFadeTimer, kFadePollMs, nullptr);
  return 0;
}

void CTransparentSearchPane::OnDestroy() {
  KillTimer(kFadeTimer);
  if (CUSkinFrameWnd* frame = MainFrame()) frame->DetachWindow(GetSafeHwnd());
  for (Row& row : rows_) DestroyRow(row);
  rows_.clear();
  CWnd::OnDestroy();
}

void CTransparentSearchPane::SetTop(int, int y, int) {
  CRect ownerArea;
  if (owner_ != nullptr && owner_->GetSafeHwnd() != 0) owner_->GetWindowRect(&ownerArea);
  // With the owner's top at 100 and y at 144, the offset is 44, and later relayouts follow the
  // owner wherever it has moved. If rows already exist, only the offset changes here; the next
  // relayout applies it.
  topOffset_ = y - ownerArea.top;
  if (rows_.empty()) AddCriterionRow();
}

std::unique_ptr<CUSearchTextInput> CTransparentSearchPane::MakeInput(int commandId) {
  auto input = std::make_unique<CUSearchTextInput>();
  if (!input->Create(WS_CHILD | WS_VISIBLE, CRect(), this, kInputId)) return input;
  input->Setup(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
               GetSkinImagePath("form_input_disable.png"), kWhite, RGB(0, 0, 0), 16, CString(), CString(), CString(),
               QStringLiteral(u"검색어 입력"), GetSkinImagePath("form_btn_delete.png"), commandId, CString());
  return input;
}

// A row enters rows_ complete and with one input. Later code relies on this: it calls
// inputs.front() and divides by the number of inputs, so a row must never stay in the list without
// one.
void CTransparentSearchPane::AddCriterionRow() {
  Row row;
  row.andSwitch = MakeSwitch(this, kAndSwitchId, "form_switch_and_normal.png");
  row.orSwitch = MakeSwitch(this, kOrSwitchId, "form_switch_or_normal.png");
  row.fields = std::make_unique<CUSkinComboBox>();
  if (row.fields->Create(WS_CHILD | WS_VISIBLE, CRect(), this, kFieldListId)) {
    row.fields->CreateCombo(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                            GetSkinImagePath("form_select_box_disable.png"), kWhite, RGB(51, 51, 51), 15, 0, CString(),
                            RGB(153, 153, 153), 100, 1, kWhite);
    row.fields->SetEditable(FALSE);
    row.fields->SetItems(typeNames_);
    // The first type is preselected. Without type names chosenField stays -1, for which FieldCode
    // gives an empty code.
    if (!typeNames_.isEmpty()) {
      row.fields->SetText(typeNames_.at(0));
      row.chosenField = 0;
    }
  }
  // The counter only goes up, so a removed row's number isn't given to a later row.
  row.inputs.push_back(MakeInput(nextRowId_++));
  rows_.push_back(std::move(row));
  PostMessage(UM_SEARCH_PANE_RELAYOUT, 0, 0);
}

void CTransparentSearchPane::DestroyRow(Row& row) {
  for (auto& input : row.inputs) input->DestroyWindow();
  row.inputs.clear();
  for (CWnd* control : std::initializer_list<CWnd*>{row.andSwitch.get(), row.orSwitch.get(), row.fields.get()}) {
    if (control != nullptr) control->DestroyWindow();
  }
}

void CTransparentSearchPane::OnAndSwitch() { AddCriterionRow(); }

// The row whose OR switch is under the mouse gets one more input.
void CTransparentSearchPane::OnOrSwitch() {
  // The OR switches share one command id and the handler receives no row, so the mouse position
  // decides. If it is over none of them, nothing is added.
  const auto row = std::find_if(rows_.begin(), rows_.end(), [](Row& r) { return CursorOver(*r.orSwitch); });
  if (row == rows_.end()) return;
  // The new input takes over its row's command id, by which OnInputDelete finds the row.
  row->inputs.push_back(MakeInput(row->inputs.front()->GetCommandId()));
  PostMessage(UM_SEARCH_PANE_RELAYOUT, 0, 0);
}

// wParam is the index of the chosen type and lParam the window of the field list that reports it;
// an index outside the type names is ignored.
LRESULT CTransparentSearchPane::OnFieldChosen(WPARAM wParam, LPARAM lParam) {
  const int index = static_cast<int>(wParam);
  if (index < 0 || index >= typeNames_.size()) return 0;
  for (Row& row : rows_) {
    if (row.fields->GetSafeHwnd() != static_cast<HWND>(lParam)) continue;
    row.fields->SetText(typeNames_.at(index));
    row.chosenField = index;
  }
  return 0;
}

// The code is read at the moment the search asks, so a site's fields apply at once.
CString CTransparentSearchPane::FieldCode(int position) const {
  // The site's list replaces the defaults as a whole: position 2 gives "id" by default, but with a
  // site list of two codes it gives an empty string.
  const CStringArray added = ReadAddedSearchFields();
  const CStringArray& codes = added.isEmpty() ? DefaultFieldCodes() : added;
  return position >= 0 && position < codes.size() ? codes.at(position) : CString();
}

// A row on field 0 with inputs "kim", "" and "lee" gives "name=kim||lee" under the default codes.
// Empty inputs are skipped, and a row with no words adds nothing.
void CTransparentSearchPane::BuildCriteria(CStringArray& criteria) const {
  for (const Row& row : rows_) {
    CStringArray words;
    for (const auto& input : row.inputs) {
      const CString text = input->GetText();
      if (!text.isEmpty()) words << text;
    }
    if (words.isEmpty()) continue;
    criteria << FieldCode(row.chosenField) + QLatin1Char('=') + words.join(QStringLiteral("||"));
  }
}

// The pane hangs under the owner's search bar, one pixel inside its edges.
LRESULT CTransparentSearchPane::OnRelayout(WPARAM, LPARAM) {
  if (owner_ == nullptr || owner_->GetSafeHwnd() == 0) return 0;
  CRect ownerArea;
  owner_->GetWindowRect(&ownerArea);
  const int width = ownerArea.Width() - 2;
  const int height = kRowHeight * RowCount();
  MoveWindow(ownerArea.left + 1, ownerArea.top + topOffset_, width, height, TRUE);
  // Adding an input to a row leaves the pane's size unchanged, so moving the window alone needn't
  // produce a WM_SIZE. Posting one makes sure the new control is placed.
  PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(width), static_cast<WORD>(height)));
  return 0;
}

void CTransparentSearchPane::OnSize(UINT, int cx, int) {
  for (int i = 0; i < RowCount(); ++i) {
    Row& row = rows_[i];
    const int y = kRowHeight * i;
    // The AND image's width w sets the columns for the whole row. With w = 30 and cx = 400, the
    // field list starts at 78 and the inputs at 163. They share 400 - 60 - 113 = 227 pixels, so
    // two get 113 each and a 10-pixel margin stays on the right.
    const int w = row.andSwitch->GetImageWidth();
    row.andSwitch->MoveWindow(kLeftMargin, y, w, row.andSwitch->GetImageHeight(), TRUE);
    row.orSwitch->MoveWindow(kLeftMargin + w, y, row.orSwitch->GetImageWidth(), row.orSwitch->GetImageHeight(), TRUE);
    row.fields->MoveWindow(2 * w + 18, y, kFieldWidth, kControlHeight, TRUE);
    const int n = static_cast<int>(row.inputs.size());
    const int inputWidth = (cx - 2 * w - 113) / n;
    for (int k = 0; k < n; ++k) {
      // In a very narrow pane the computed width turns negative, so it is held at 0.
      row.inputs[k]->MoveWindow(2 * w + 103 + k * inputWidth, y, std::max(0, inputWidth), kControlHeight, TRUE);
    }
  }
}

void CTransparentSearchPane::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  if (backgroundBrush_ != nullptr) dc.FillRect(&client, backgroundBrush_);
  if (borderPen_ == nullptr) return;
  CPen* old = dc.SelectObject(borderPen_);
  // Right, bottom and left: the search bar above closes the top.
  dc.MoveTo(client.right - 1, 0);
  dc.LineTo(client.right - 1, client.bottom - 1);
  dc.LineTo(0, client.bottom - 1);
  // LineTo leaves out its end point, so the line goes to -1 to include the pixel at y = 0.
  dc.LineTo(0, -1);
  dc.SelectObject(old);
}

void CTransparentSearchPane::OnTimer(UINT_PTR id) {
  if (id == kFadeTimer) {
    Fade();
    return;
  }
  Default();
}

// A change of opacity only when the mouse crosses the pane's edge.
void CTransparentSearchPane::Fade() {
  CPoint cursor;
  GetCursorPos(&cursor);
  CRect area;
  GetWindowRect(&area);
  // Stretching the tested area upwards keeps the pane opaque while the mouse is in the search bar.
  area.top -= kBarAbove;
  if (!area.PtInRect(cursor)) {
    if (!faded_ && !notYetEntered_) {
      SetLayeredWindowAttributes(0, kFadedAlpha, LWA_ALPHA);
      faded_ = true;
    }
    return;
  }
  // Cleared at the first entry and set again only by Create; until then the branch above can't
  // fade the pane.
  notYetEntered_ = false;
  if (faded_) {
    SetLayeredWindowAttributes(0, kOpaqueAlpha, LWA_ALPHA);
    faded_ = false;
  }
}

// A row's only input takes the row with it; the last row tells the owner.
LRESULT CTransparentSearchPane::OnInputDelete(WPARAM wParam, LPARAM lParam) {
  const int commandId = static_cast<int>(wParam);
  // All inputs of a row carry the same command id, so looking at the first one is enough to find
  // the row.
  const auto row = std::find_if(rows_.begin(), rows_.end(),
                                [commandId](const Row& r) { return r.inputs.front()->GetCommandId() == commandId; });
  if (row != rows_.end() && row->inputs.size() == 1) {
    DestroyRow(*row);
    rows_.erase(row);
    PostMessage(UM_SEARCH_PANE_RELAYOUT, 0, 0);
    // The owner is told only once the last row has gone; removing an earlier row just closes up
    // the rest.
    if (rows_.empty() && owner_ != nullptr && owner_->GetSafeHwnd() != 0) owner_->PostMessage(UM_SEARCH_CLEARED, 0, 0);
    return 0;
  }
  if (row != rows_.end()) {
    auto& inputs = row->inputs;
    // With several inputs in the row, the command id can't single one out, so the window handle in
    // lParam does. A handle that matches none removes nothing.
    const auto input = std::find_if(inputs.begin(), inputs.end(),
                                    [lParam](const auto& i) { return i->GetSafeHwnd() == static_cast<HWND>(lParam); });
    if (input != inputs.end()) {
      (*input)->DestroyWindow();
      inputs.erase(input);
    }
  }
  PostMessage(UM_SEARCH_PANE_RELAYOUT, 0, 0);
  return 0;
}
