#include "notes/lists/header_footer_editor.h"

#include <algorithm>

#include "common/message_markup.h"
#include "common/screen_geometry.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/string_table.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "notes/lists/note_popup_messages.h"
#include "platform/draw/draw_text.h"
#include "platform/draw/window_dc.h"
#include "platform/window/colour_dialog.h"
#include "platform/window/cursor.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/list/popup_list.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"

namespace {

constexpr COLORREF kTitleBar = RGB(0x27, 0x49, 0x8C);
constexpr COLORREF kBand = RGB(0xF3, 0xF3, 0xF3);
constexpr COLORREF kBandFrame = RGB(0xE4, 0xE4, 0xE4);
constexpr int kTitleHeight = 34;
constexpr int kEditHeight = 49;
constexpr UINT kEditStyle = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
constexpr int kListRowHeight = 20;
constexpr int kListFontSize = 14;
constexpr int kToolImageOffsets[] = {0, 0, 10, 30, 50, 70};  // style buttons from the style box's left
const char* const kToolImages[] = {"msg_btn_dropdown.png",    "msg_btn_dropdown.png",       "msg_btn_font_bold.png",
                                   "msg_btn_font_italic.png", "msg_btn_font_underline.png", "msg_btn_font_color.png"};

CUFont* EditorFont(int height, int weight) {
  return CGdiMgr::GetInstance().GetFont(height, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 32,
                                        qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

void FrameWith(CDC& dc, const CRect& rect, COLORREF colour) {
  CBrush brush;
  brush.CreateSolidBrush(colour);
  dc.FrameRect(&rect, &brush);
}

}  // namespace

BEGIN_MESSAGE_MAP(CHeaderFooterEditor, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_SETCURSOR()
  ON_COMMAND_RANGE(1000, 1015, &CHeaderFooterEditor::OnCommandId)
  ON_MESSAGE(UM_RICHEDIT_FONT_CHANGED, &CHeaderFooterEditor::OnFontReport)
END_MESSAGE_MAP()

CHeaderFooterEditor::CHeaderFooterEditor() {
  const CString size = qv::SiteProfile().Get(&SiteProfileValues::defaultFontSizeText);
  for (ToolState& state : states_) state.size = size;
}

CHeaderFooterEditor::~CHeaderFooterEditor() = default;

const CStringArray& CHeaderFooterEditor::FaceList() {
  static const CStringArray faces{QStringLiteral(u"굴림"), QStringLiteral(u"돋움"), QStringLiteral(u"맑은 고딕")};
  return faces;
}

const CStringArray& CHeaderFooterEditor::SizeList() {
  static const CStringArray sizes = [] {
    CStringArray list;
    for (int size = 6; size <= 31; ++size) list << QString::number(size);
    return list;
  }();
  return sizes;
}

BOOL CHeaderFooterEditor::Create(CWnd* owner) {
  owner_ = qv::SafeHwnd(owner);
  CRect screen;
  GetTaskbarAwareScreenRect(&screen, false);
  const int x = (screen.right - screen.left - kWidth) / 2;
  const int y = (screen.bottom - screen.top - kHeight) / 2;
  const CString windowClass =
      AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr);
  return CreateEx(0, windowClass, QStringLiteral("Zelmora message header/footer editing window"), WS_POPUP,
                  CRect(x, y, x + kWidth, y + kHeight), owner, 0);
}

CRect CHeaderFooterEditor::ToolBox(Text text, int box) const {
  const int top = BandTop(text) + 1;
  switch (box) {
    case 0:
      return CRect(20, top, 130, top + 30);
    case 1:
      return CRect(130, top, 200, top + 30);
    default:
      return CRect(200, top, 300, top + 30);
  }
}

int CHeaderFooterEditor::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  boldFont_ = EditorFont(17, FW_BOLD);
  normalFont_ = EditorFont(14, FW_NORMAL);
  CRect client(0, 0, kWidth, kHeight);
  applyButton_.Create(GETSINGLE(CResourceMgr).GetString("ST_APPLY", QStringLiteral(u"적용")), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10),
                      this, kApply);
  applyButton_.SetSkin(GetSkinImagePath("form_btn_blue.png"), RGB(255, 255, 255), RGB(255, 255, 255), 16, TRUE);
  cancelButton_.Create(QStringLiteral(u"취소"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, kCancel);
  cancelButton_.SetSkin(GetSkinImagePath("form_btn_white.png"), RGB(255, 255, 255), RGB(0, 0, 0), 16, TRUE);
  closeButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, kCancel);
  closeButton_.SetSkin(GetSkinImagePath("pop_btn_top_close.png"), kTitleBar, RGB(255, 255, 255), 16, TRUE);
  const int applyWidth = applyButton_.GetFitWidth();
  const int buttonHeight = applyButton_.GetImageHeight();
  applyButton_.MoveWindow(client.Width() / 2 - applyWidth - 5, client.Height() - buttonHeight - 20, applyWidth,
                          buttonHeight);
  cancelButton_.MoveWindow(client.Width() / 2 + 5, client.Height() - cancelButton_.GetImageHeight() - 20,
                           cancelButton_.GetFitWidth(), cancelButton_.GetImageHeight());
  closeButton_.MoveWindow(client.Width() - closeButton_.GetImageWidth() - 10, 10, closeButton_.GetImageWidth(),
                          closeButton_.GetImageHeight());
  CString texts[2];
  bool uses[2] = {false, false};
  LoadStoredTexts(texts, uses);
  CreateEdit(kHeader, texts[kHeader]);
  CreateEdit(kFooter, texts[kFooter]);
  CreateUseBox(kHeader, uses[kHeader]);
  CreateUseBox(kFooter, uses[kFooter]);
  CreateToolButtons(kHeader);
  CreateToolButtons(kFooter);
  return 0;
}

void CHeaderFooterEditor::LoadStoredTexts(CString* texts, bool* uses) {
  CStringTable rows;
  CDBEmulator::GetInstance().SelectHeaderFooters(rows);
  for (int r = 0; r < rows.GetSize(); ++r) {
    const Text text = rows.GetCell(r, 0) == QLatin1String("H") ? kHeader : kFooter;
    texts[text] = rows.GetCell(r, 1);
    uses[text] = rows.GetCell(r, 2) == QLatin1String("Y");
  }
}

void CHeaderFooterEditor::CreateEdit(Text text, const CString& stored) {
  const int barWidth = qv::SiteProfile().Get(&SiteProfileValues::richEditScrollBarWidth);
  const int top = text == kHeader ? 115 : 245;
  CURichEditCtrl& edit = edits_[text];
  edit.Create(kEditStyle, CRect(21, top, 21 + kWidth - barWidth - 41, top + kEditHeight), this, 0);
  if (!stored.isEmpty()) edit.AppendRtfOrText(stored);
  edit.SetSel(0, 0);
  scrollBars_[text].Create(this, &edit, QStringLiteral("scrollbar_alpha.png"),
                           CRect(kWidth - barWidth - 20, top, kWidth - 20, top + kEditHeight), RGB(255, 255, 255), FALSE);
  edit.SetAutoURLDetect(FALSE);
}

void CHeaderFooterEditor::CreateUseBox(Text text, bool checked) {
  const int indent = qv::SiteProfile().Get(&SiteProfileValues::labelIndent);
  const bool blue = qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0;
  const UINT id = text == kHeader ? kHeaderUse : kFooterUse;
  CUSkinCheckBox& box = useBoxes_[text];
  const int top = text == kHeader ? 54 : 184;
  box.Create(CString(), WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(100 + 4 * indent, top, 100 + 4 * indent + 20, top + 20),
             this, id);
  box.SetSkin(GetSkinImagePath(blue ? "form_checkbox_blue.png" : "form_checkbox.png"), CString(), static_cast<int>(id),
              RGB(255, 255, 255), 14, RGB(0, 0, 0));
  box.MoveWindow(100 + 4 * indent, top, box.GetFitWidth(), 20);
  box.SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
}

void CHeaderFooterEditor::CreateToolButtons(Text text) {
  for (int t = kFace; t <= kColour; ++t) {
    auto button = std::make_unique<CUSkinButton>();
    const UINT id = ToolId(text, static_cast<Tool>(t));
    button->Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), this, id);
    button->SetSkin(GetSkinImagePath(kToolImages[t]), kBand, RGB(0, 0, 0), 16, TRUE);
    const int width = button->GetImageWidth();
    const int height = button->GetImageHeight();
    const CRect box = ToolBox(text, t <= kSize ? t : 2);
    const int x = t <= kSize ? box.right - width - 10 : box.left + kToolImageOffsets[t];
    button->MoveWindow(x, box.top + (box.Height() - height) / 2, width, height);
    tools_[text][static_cast<size_t>(t)] = std::move(button);
  }
  RedrawToolButtons();
}

CUSkinButton* CHeaderFooterEditor::ToolButton(Text text, Tool tool) { return tools_[text][tool].get(); }

void CHeaderFooterEditor::RedrawToolButtons() {
  for (const Text text : {kHeader, kFooter}) {
    const ToolState& state = states_[text];
    if (CUSkinButton* b = ToolButton(text, kBold)) b->SetSelected(state.bold);
    if (CUSkinButton* b = ToolButton(text, kItalic)) b->SetSelected(state.italic);
    if (CUSkinButton* b = ToolButton(text, kUnderline)) b->SetSelected(state.underline);
    if (CUSkinButton* b = ToolButton(text, kColour)) b->SetColorBar(3, 13, 12, 16, state.colour);
  }
}

void CHeaderFooterEditor::ApplyFont(Text text) {
  const ToolState& state = states_[text];
  FONT_DATA font;
  font.face = state.face;
  font.size = state.size.toInt() * 10;
  font.bold = state.bold;
  font.underline = state.underline;
  font.italic = state.italic;
  font.colour = state.colour;
  edits_[text].ApplyFontData(font, FALSE, FALSE, 63, TRUE);
  RedrawToolButtons();
}

// ---- commands ----

void CHeaderFooterEditor::OnCommandId(UINT id) {
  if (id == kApply) {
    OnApply();
    return;
  }
  if (id == kCancel) {
    DestroyWindow();
    return;
  }
  if (id < kHeaderFace) return;  // the use boxes keep their own mark
  const Text text = id >= kFooterFace ? kFooter : kHeader;
  const Tool tool = static_cast<Tool>(id - (text == kHeader ? kHeaderFace : kFooterFace));
  ToolState& state = states_[text];
  switch (tool) {
    case kFace:
    case kSize:
      OpenList(text, tool);
      return;
    case kBold:
      state.bold = !state.bold;
      break;
    case kItalic:
      state.italic = !state.italic;
      break;
    case kUnderline:
      state.underline = !state.underline;
      break;
    case kColour:
      ChooseColour(text);
      return;
  }
  ApplyFont(text);
  edits_[text].SetFocus();
}

void CHeaderFooterEditor::ChooseColour(Text text) {
  COLORREF colour = states_[text].colour;
  if (ChooseColourDialog(this, &colour)) states_[text].colour = colour;
  // Also after Cancel: the tool bar's state goes to the text again.
  ApplyFont(text);
  edits_[text].SetFocus();
}

void CHeaderFooterEditor::OpenList(Text text, Tool tool) {
  CUSkinButton* button = ToolButton(text, tool);
  if (button == nullptr) return;
  CRect anchor;
  button->GetWindowRect(&anchor);
  anchor.left -= tool == kFace ? 80 : 40;
  anchor.top -= 5;
  anchor.right += 11;
  anchor.bottom += 5;
  ToolState& state = states_[text];
  const CStringArray& items = tool == kFace ? FaceList() : SizeList();
  button->FlipImage(TRUE);
  const int chosen = CPopupList::TrackList(items, tool == kFace ? 3 : 5, this, kListRowHeight, &anchor,
                                           tool == kFace ? state.face : state.size, 0, kListFontSize);
  if (chosen >= 0 && chosen < items.size()) {
    (tool == kFace ? state.face : state.size) = items[chosen];
    Invalidate();
    ApplyFont(text);
  }
  button->FlipImage(FALSE);
}

void CHeaderFooterEditor::OnApply() {
  for (const Text text : {kHeader, kFooter}) {
    CString rtf = edits_[text].GetRtfText();
    if (rtf.isEmpty()) continue;
    TrimTrailingRtfParagraphs(rtf);
    const int use = useBoxes_[text].GetCheck() == BST_CHECKED ? 1 : 0;
    if (text == kHeader) CDBEmulator::GetInstance().SaveNoteHeader(rtf, use);
    else CDBEmulator::GetInstance().SaveNoteFooter(rtf, use);
  }
  DestroyWindow();
}

LRESULT CHeaderFooterEditor::OnFontReport(WPARAM wParam, LPARAM lParam) {
  const auto* font = reinterpret_cast<const FONT_DATA*>(wParam);
  if (font == nullptr) return 0;
  for (const Text text : {kHeader, kFooter}) {
    if (reinterpret_cast<CWnd*>(lParam) != &edits_[text]) continue;
    ToolState& state = states_[text];
    state.size = QString::number(font->size / 10);
    state.bold = font->bold;
    state.italic = font->italic;
    state.underline = font->underline;
    state.colour = font->colour;
  }
  RedrawToolButtons();
  Invalidate();
  return 0;
}

// ---- mouse ----

void CHeaderFooterEditor::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  const struct {
    Text text;
    Tool tool;
  } lists[] = {{kHeader, kFace}, {kHeader, kSize}, {kFooter, kFace}, {kFooter, kSize}};
  for (const auto& list : lists) {
    if (ToolBox(list.text, list.tool).PtInRect(point)) {
      OpenList(list.text, list.tool);
      return;
    }
  }
  // Anywhere else the editor moves as if its caption had been pressed.
  SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

void CHeaderFooterEditor::OnMouseMove(UINT flags, CPoint point) { CWnd::OnMouseMove(flags, point); }

BOOL CHeaderFooterEditor::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
  CPoint point;
  GetCursorPos(&point);
  ScreenToClient(&point);
  for (const Text text : {kHeader, kFooter}) {
    if (ToolBox(text, 0).PtInRect(point) || ToolBox(text, 1).PtInRect(point)) {
      SetCursor(LoadCursor(nullptr, IDC_HAND));
      return TRUE;
    }
  }
  return CWnd::OnSetCursor(window, hitTest, message);
}

void CHeaderFooterEditor::OnDestroy() {
  ::SendMessage(owner_, UM_POPUP_CLOSED, reinterpret_cast<WPARAM>(this), 0);
  CWnd::OnDestroy();
}

// ---- painting ----

void CHeaderFooterEditor::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  CUMemDC dc(&paint, &client);
  dc.FillSolidRect(&client, RGB(255, 255, 255));
  CRect title(0, 0, client.Width(), kTitleHeight);
  dc.FillSolidRect(&title, kTitleBar);
  FrameWith(dc, client, RGB(0, 0, 0));
  dc.SetBkMode(TRANSPARENT);
  CFont* previous = dc.SelectObject(boldFont_);
  dc.SetTextColor(RGB(255, 255, 255));
  const CString caption = GETSINGLE(CResourceMgr).GetString("ST_TOOLTIP_HEADER_FOOTER_CONFIG", QStringLiteral(u"머리글/꼬리글"));
  const int titleHeight = dc.GetTextExtent(caption).cy;
  CRect titleText(0, (35 - titleHeight) / 2, client.Width(), (35 - titleHeight) / 2 + titleHeight);
  dc.DrawText(caption, &titleText, DT_SINGLELINE | DT_CENTER | DT_NOPREFIX);
  PaintText(dc, kHeader);
  PaintText(dc, kFooter);
  dc.SelectObject(previous);
  dc.CopyToTarget();
}

void CHeaderFooterEditor::PaintText(CDC& dc, Text text) {
  CRect client;
  GetClientRect(&client);
  const int labelTop = text == kHeader ? 54 : 184;
  dc.SelectObject(boldFont_);
  dc.SetTextColor(RGB(0, 0, 0));
  CRect label(20, labelTop, client.Width(), labelTop + 20);
  dc.DrawText(text == kHeader ? QStringLiteral(u"머리글 사용") : QStringLiteral(u"꼬리글 사용"), &label,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  CRect band(20, BandTop(text), client.Width() - 20, BandTop(text) + 30);
  dc.FillSolidRect(&band, kBand);
  FrameWith(dc, band, kBandFrame);
  dc.SelectObject(normalFont_);
  const ToolState& state = states_[text];
  for (int box = 0; box < 3; ++box) {
    const CRect rect = ToolBox(text, box);
    boxes_[text][static_cast<size_t>(box)] = rect;
    FrameWith(dc, rect, kBandFrame);
    if (box == 2) continue;
    CRect inside(rect.left + 10, rect.top, rect.right - 40, rect.bottom);
    dc.DrawText(box == 0 ? state.face : state.size, &inside, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  const int editTop = text == kHeader ? 114 : 244;
  FrameWith(dc, CRect(20, editTop, client.Width() - 20, editTop + 50), kBandFrame);
}
