#include "ui/list/rich_list.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "common/display_text_replacements.h"
#include "common/screen_geometry.h"
#include "common/screen_reader.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/ufont.h"
#include "common/user_folders.h"
#include "platform/draw/window_dc.h"
#include "platform/window/cursor.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr int kTopGap = 10;
constexpr int kMarkX = 5;
constexpr int kLabelX = 28;
constexpr int kRadioX = 30;
constexpr int kChoiceLabelX = 50;
constexpr int kCheckedNormal = 5, kCheckedFixed = 6, kUncheckedNormal = 1, kUncheckedFixed = 2;
constexpr UINT kPathEndWordEllipsis = 0x4C000;  // DT_PATH_ELLIPSIS | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS
const Gdiplus::ARGB kSelectedFill = 0xFFFFEFA5;
const Gdiplus::ARGB kSelectedFillPopup = 0xFFE2EBF2;
const Gdiplus::ARGB kFixedText = 0xFFC8C8C8;
const Gdiplus::ARGB kText = 0xFF000000;

bool InPopupStyle() { return qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0; }

CString PreparingTip() { return QString::fromUtf16(u"서비스 준비중입니다.") + QString(12, QLatin1Char(' ')); }

COLORREF ColorRefOf(Gdiplus::ARGB argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

// Frame `index` of an eight-frame strip at (x, y) at its own size.
void DrawFrame(Gdiplus::Graphics* graphics, Gdiplus::Image* strip, int index, int x, int y) {
  if (strip == nullptr || strip->GetWidth() == 0) return;
  const int width = static_cast<int>(strip->GetWidth()) / 8;
  const int height = static_cast<int>(strip->GetHeight());
  graphics->DrawImage(strip, Gdiplus::Rect(x, y, width, height), width * index, 0, width, height, Gdiplus::UnitPixel);
}

int FrameWidth(Gdiplus::Image* strip) { return strip ? static_cast<int>(strip->GetWidth()) / 8 : 0; }
int FrameHeight(Gdiplus::Image* strip) { return strip ? static_cast<int>(strip->GetHeight()) : 0; }

CString ValueOfChoice(const CString& choice) { return choice.left(choice.indexOf('\\')); }
CString LabelOfChoice(const CString& choice) { return choice.mid(choice.indexOf('\\') + 1); }

}  // namespace

BEGIN_MESSAGE_MAP(CRichList, CUListCtrl)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(UM_LIST_BUTTON_TEST, &CRichList::OnPointerMoved)
  ON_MESSAGE(UM_LIST_BUTTON_PRESS, &CRichList::OnPress)
  ON_MESSAGE(UM_LIST_BUTTON_HOVER, &CRichList::OnRelease)
  ON_MESSAGE(UM_LIST_DOUBLE_CLICK, &CRichList::OnDoubleClick)
  ON_MESSAGE(UM_TOOLTIP_CLICKED, &CRichList::OnTooltipClicked)
END_MESSAGE_MAP()

CRichList::CRichList() {
  gdiText_ = ReadIniCached("CLIENT", "USE_DCDRAW", "Client.ini", "") == QLatin1String("Y") ? TRUE : FALSE;
}

CRichList::~CRichList() = default;

// ---- rows and the owner's look-ups ----

void CRichList::AddJoinedRow(const CString& key, const CString& secondValue, const CString& label,
                             const CStringArray& choices, const CString& value, const CString& marker) {
  CStringArray shown;
  for (const CString& choice : choices) shown.append(qv::ApplyDisplayTextReplacements(choice));
  const CString joined = shown.join('/');
  const CString count = QString::number(choices.size());
  AddRow(-1, 7, key.utf16(), secondValue.utf16(), label.utf16(), joined.utf16(), count.utf16(), value.utf16(),
         marker.utf16());
}

CString CRichList::Cell(int row, int column) const {
  const ULRow* cells = GetRow(row);
  return column < static_cast<int>(cells->size()) ? (*cells)[static_cast<size_t>(column)]->text : CString();
}

CString CRichList::GetColumn5ByKey(const CString& key) const {
  for (int i = 0; i < GetRowCount(); ++i)
    if (Cell(i, 0) == key) return Cell(i, 5);
  return CString();
}

CString CRichList::GetColumn6ByKey(const CString& key) const {
  for (int i = 0; i < GetRowCount(); ++i)
    if (Cell(i, 0) == key) return Cell(i, 6);
  return CString();
}

int CRichList::CollectKeysAndValues(CStringArray& keys, CStringArray& values) const {
  const int count = GetRowCount();
  for (int i = 0; i < count; ++i) {
    keys.append(Cell(i, 0));
    values.append(Cell(i, 5));
  }
  return count;
}

// ---- creation ----

int CRichList::OnCreate(LPCREATESTRUCT cs) {
  if (CUListCtrl::OnCreate(cs) == -1) return -1;
  font_ = GETSINGLE(CGdiMgr).GetFont(15, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 0x20,
                                     qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
  checkImage_ = qv::LoadSkinImageFile(GetSkinImagePath(InPopupStyle() ? "form_checkbox15.png" : "form_checkbox.png"));
  const CString blueRadio = GetSkinImagePath("form_radiobtn_blue.png");
  radioImage_ = qv::LoadSkinImageFile(QFileInfo::exists(blueRadio) ? blueRadio : GetSkinImagePath("form_radiobtn.png"));
  listIcon_ = qv::LoadSkinImageFile(GetSkinImagePath("form_icon_list.png"));
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  tooltip_.Create(this);
  return 0;
}

void CRichList::OnDestroy() {
  CUListCtrl::OnDestroy();
  hotFields_.clear();
  labelTips_.clear();
  hasPressed_ = false;
  checkImage_.reset();
  radioImage_.reset();
  listIcon_.reset();
}

// ---- painting ----

void CRichList::BeginRedraw() {
  hotFields_.clear();
  labelTips_.clear();
}

int CRichList::GetRowHeight(CDC*, int row) {
  if (IsHidden(row)) return 0;
  return kRowBase + kLineHeight * Cell(row, 4).toInt();
}

int CRichList::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
                       BOOL selected, BOOL, BOOL) {
  if (IsHidden(row)) return 0;
  const bool fixed = IsFixed(row);
  const int right = width;
  const int y0 = top + kTopGap;
  Gdiplus::ARGB fill = 0xFFFFFFFF;
  if (selected && !fixed) fill = InPopupStyle() ? kSelectedFillPopup : kSelectedFill;
  dc->FillSolidRect(left, y0, right - left, bottom - y0, ColorRefOf(fill));
  if (selected) currentRow_ = row;
  dc->SyncPainter();
  graphics->SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
  DrawMark(graphics, row, left, y0, fixed);
  DrawLabel(graphics, dc, row, left, right, y0, fixed);
  DrawChoices(graphics, dc, row, left, right, y0, fixed);
  return GetRowHeight(dc, row);
}

int CRichList::DrawMark(Gdiplus::Graphics* graphics, int row, int left, int y0, bool fixed) {
  const int x = left + kMarkX;
  const int fw = FrameWidth(checkImage_.get());
  const int h = FrameHeight(checkImage_.get());
  const int y = y0 + (23 - h) / 2;
  const CString value = Cell(row, 5);
  const bool yesNo = Cell(row, 4) == QLatin1String("0");
  if (yesNo && (value == QLatin1String("Y") || value == QLatin1String("N") || value.isEmpty())) {
    const bool on = value == QLatin1String("Y");
    DrawFrame(graphics, checkImage_.get(), on ? (fixed ? kCheckedFixed : kCheckedNormal)
                                              : (fixed ? kUncheckedFixed : kUncheckedNormal), x, y);
    if (!fixed) hotFields_.push_back({row, x, y, x + fw, y + h, 0, 1, 1});
  } else if (listIcon_ && listIcon_->GetWidth() > 0) {
    graphics->DrawImage(listIcon_.get(), Gdiplus::Rect(x, y, fw, h), 0, 0, fw, h, Gdiplus::UnitPixel);
  }
  return fw;
}

void CRichList::DrawText(Gdiplus::Graphics* graphics, CDC* dc, const CString& text, const CRect& gdiplusRect,
                         const CRect& gdiRect, bool fixed) {
  if (gdiText_) {
    CRect rect = gdiRect;
    dc->SetTextColor(ColorRefOf(fixed ? kFixedText : kText));
    dc->DrawText(text, &rect, kPathEndWordEllipsis);
    return;
  }
  if (font_ == nullptr || font_->GetGdiPlusFont() == nullptr) return;
  dc->SyncPainter();
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentNear);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  Gdiplus::SolidBrush brush(Gdiplus::Color(fixed ? kFixedText : kText));
  const Gdiplus::RectF layout(static_cast<Gdiplus::REAL>(gdiplusRect.left), static_cast<Gdiplus::REAL>(gdiplusRect.top),
                              static_cast<Gdiplus::REAL>(gdiplusRect.Width()),
                              static_cast<Gdiplus::REAL>(gdiplusRect.Height()));
  graphics->DrawString(text, -1, font_->GetGdiPlusFont(), layout, &format, &brush);
}

void CRichList::DrawLabel(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int right, int y0, bool fixed) {
  const CString label = Cell(row, 2);
  CFont* previous = dc->SelectObject(font_);
  dc->SetBkMode(TRANSPARENT);
  const CSize extent = dc->GetTextExtent(label);
  const int x = left + kLabelX;
  const int room = right - x;
  const int textTop = y0 + (kLineHeight - extent.cy) / 2;
  DrawText(graphics, dc, label, CRect(x, textTop, x + room, textTop + extent.cy),
           CRect(x, textTop, right, textTop + extent.cy), fixed);
  const bool preparing = qv::SiteValues().Get(&SiteEditionValues::preparingServices) != 0 && !fixed;
  if (extent.cx > room || preparing)
    labelTips_.push_back({label, preparing ? PreparingTip() : CString(), x, y0, x + room, y0 + extent.cy, row});
  dc->SelectObject(previous);
}

int CRichList::WidthForWholeLabels() {
  if (font_ == nullptr || GetSafeHwnd() == 0) return 0;
  CClientDC dc(this);
  Gdiplus::Graphics graphics(&dc);
  int widest = 0;
  for (int row = 0; row < GetRowCount(); ++row) {
    if (IsHidden(row)) continue;
    const CString label = Cell(row, 2);
    int width = font_->GetTextExtent(&dc, label).cx;
    if (!gdiText_ && font_->GetGdiPlusFont() != nullptr) {
      Gdiplus::RectF bounds;
      graphics.MeasureString(label, -1, font_->GetGdiPlusFont(), Gdiplus::PointF(0, 0), &bounds);
      width = std::max(width, static_cast<int>(std::ceil(bounds.Width)));
    }
    widest = std::max(widest, width);
  }
  return kLabelX + widest + GetScrollBarWidth();
}

void CRichList::DrawChoices(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int right, int y0, bool fixed) {
  const CStringArray choices = Cell(row, 3).split('/');
  const CString value = Cell(row, 5);
  const int fw = FrameWidth(radioImage_.get());
  const int h = FrameHeight(radioImage_.get());
  CFont* previous = dc->SelectObject(font_);
  for (int i = 0; i < choices.size(); ++i) {
    const CString& choice = choices[i];
    if (!choice.contains('\\')) continue;  // its line stays empty
    const int y = y0 + kLineHeight * (i + 1);
    const CString choiceValue = ValueOfChoice(choice);
    const CString label = LabelOfChoice(choice);
    const bool chosen = choiceValue == value;
    const int x = left + kRadioX;
    const int markTop = y + (kLineHeight - h) / 2 - (gdiText_ ? 0 : 3);
    DrawFrame(graphics, radioImage_.get(), chosen ? (fixed ? kCheckedFixed : kCheckedNormal)
                                                  : (fixed ? kUncheckedFixed : kUncheckedNormal), x, markTop);
    const CSize extent = dc->GetTextExtent(label);
    const int labelX = left + kChoiceLabelX;
    const int gdiTop = y + (kLineHeight - extent.cy) / 2;
    DrawText(graphics, dc, label, CRect(labelX, y, labelX + right - x - 23, y + extent.cy),
             CRect(labelX, gdiTop, right, gdiTop + extent.cy), fixed);
    if (!fixed) hotFields_.push_back({row, x, markTop, x + fw + extent.cx + 3, markTop + h, i, chosen ? 1 : 0, 0});
  }
  dc->SelectObject(previous);
}

// ---- mouse ----

LRESULT CRichList::OnPointerMoved(WPARAM wParam, LPARAM lParam) {
  const int x = static_cast<int>(wParam), y = static_cast<int>(lParam);
  for (const RICH_LIST_FIELD& field : hotFields_) {
    if (field.Contains(x, y)) {
      SetCursor(LoadCursor(nullptr, IDC_HAND));
      break;
    }
  }
  for (const TOOLTIP_FIELD& tip : labelTips_) {
    if (!tip.Contains(x, y)) continue;
    POINT corner{tip.left, tip.top};
    GetScrollView()->ClientToScreen(&corner);
    const RECT screen = GetVirtualScreenRect();
    tooltip_.ShowTip(tip.secondText.isEmpty() ? tip.text : tip.secondText, corner.x - 3, corner.y - 5,
                     (screen.right - screen.left) - tip.left, -1, 0, -1, -1);
    return 0;
  }
  tooltip_.HideTip();
  return 0;
}

LRESULT CRichList::OnPress(WPARAM wParam, LPARAM lParam) {
  const int x = static_cast<int>(wParam), y = static_cast<int>(lParam);
  hasPressed_ = false;
  for (const RICH_LIST_FIELD& field : hotFields_) {
    if (!field.Contains(x, y)) continue;
    pressed_ = field;  // the last one containing the point
    hasPressed_ = true;
  }
  return 0;
}

void CRichList::ToggleValue(int row) {
  ULItem* cell = GetCell(row, 5);
  cell->text = cell->text == QLatin1String("Y") ? QStringLiteral("N") : QStringLiteral("Y");
}

LRESULT CRichList::OnRelease(WPARAM wParam, LPARAM lParam) {
  const int x = static_cast<int>(wParam), y = static_cast<int>(lParam);
  for (const RICH_LIST_FIELD& field : hotFields_) {
    if (!hasPressed_ || !field.Contains(x, y) || !(field == pressed_)) continue;
    if (field.isCheckMark) {
      ToggleValue(field.row);
      RequestRedraw(FALSE);
    } else {
      const CStringArray choices = Cell(field.row, 3).split('/');
      if (field.choice < choices.size() && choices[field.choice].contains('\\')) {
        GetCell(field.row, 5)->text = ValueOfChoice(choices[field.choice]);
        RequestRedraw(FALSE);
      }
    }
    break;
  }
  hasPressed_ = false;
  SpeakRow(currentRow_);
  return 0;
}

LRESULT CRichList::OnDoubleClick(WPARAM wParam, LPARAM) {
  const int row = static_cast<int>(wParam);
  if (row < 0 || row >= GetRowCount()) return 0;
  currentRow_ = row;
  if (Cell(row, 4) == QLatin1String("0") && !IsFixed(row)) {
    ToggleValue(row);
    RequestRedraw(FALSE);
  }
  return 0;
}

LRESULT CRichList::OnTooltipClicked(WPARAM wParam, LPARAM lParam) {
  const int x = static_cast<int>(wParam), y = static_cast<int>(lParam);
  for (const TOOLTIP_FIELD& tip : labelTips_) {
    if (!tip.Contains(x, y)) continue;
    SelectSingleRow(tip.row);
    break;
  }
  return 0;
}

// ---- keys ----

const RICH_LIST_FIELD* CRichList::FirstFieldOf(int row) const {
  for (const RICH_LIST_FIELD& field : hotFields_)
    if (field.row == row) return &field;
  return nullptr;
}

void CRichList::MoveCurrentRow(int row) {
  currentRow_ = row;
  SelectSingleRow(row);
  if (!EnsureRowVisible(row, FALSE)) RequestRedraw(FALSE);
  SpeakRow(row);
}

BOOL CRichList::OnListKeyDown(UINT key) {
  const int count = GetRowCount();
  const bool hasCurrent = currentRow_ >= 0 && currentRow_ < count;
  switch (key) {
    case VK_RETURN:
    case VK_SPACE: {
      const RICH_LIST_FIELD* field = hasCurrent ? FirstFieldOf(currentRow_) : nullptr;
      if (field != nullptr && field->isCheckMark) {
        ToggleValue(currentRow_);
        RequestRedraw(FALSE);
        SpeakRow(currentRow_);
      }
      return TRUE;
    }
    case VK_HOME:
      if (count > 0) MoveCurrentRow(0);
      return TRUE;
    case VK_END:
      if (count > 0) MoveCurrentRow(count - 1);
      return TRUE;
    case VK_UP:
      if (currentRow_ > 0) {
        int row = currentRow_ - 1;
        while (row > 0 && IsHidden(row)) --row;
        MoveCurrentRow(row);
      }
      return TRUE;
    case VK_DOWN:
      if (currentRow_ < count - 1) {
        int row = currentRow_ + 1;
        while (row < count - 1 && IsHidden(row)) ++row;
        MoveCurrentRow(row);
      }
      return TRUE;
    default:
      break;
  }
  if (key >= '1' && key <= '5') {
    if (hasCurrent && !IsFixed(currentRow_)) {
      const CStringArray choices = Cell(currentRow_, 3).split('/');
      const int n = static_cast<int>(key - '0');
      if (n <= choices.size() && choices[n - 1].contains('\\')) {
        GetCell(currentRow_, 5)->text = ValueOfChoice(choices[n - 1]);
        RequestRedraw(FALSE);
        SpeakRow(currentRow_);
      }
    }
    return TRUE;
  }
  return FALSE;
}

// ---- speech ----

CString CRichList::SpokenTextOf(int row) const {
  if (row < 0 || row >= GetRowCount()) return CString();
  const RICH_LIST_FIELD* field = FirstFieldOf(row);
  if (field == nullptr) return CString();
  const CString label = Cell(row, 2);
  const CString value = Cell(row, 5);
  if (field->isCheckMark) {
    return label + (value == QLatin1String("Y") ? QString::fromUtf16(u" 선택됨") : QString::fromUtf16(u" 선택 안됨"));
  }
  CString chosen = value;
  CString list;
  const CStringArray choices = Cell(row, 3).split('/');
  bool matched = false;
  for (int i = 0; i < choices.size(); ++i) {
    const CString& choice = choices[i];
    const bool hasLabel = choice.contains('\\');
    if (hasLabel && !matched && ValueOfChoice(choice) == value) {
      chosen = LabelOfChoice(choice);
      matched = true;
    }
    list += QStringLiteral("%1 : %2\n").arg(i + 1).arg(hasLabel ? LabelOfChoice(choice) : choice);
  }
  return label + QString::fromUtf16(u"\n선택된 옵션 : ") + chosen +
         QString::fromUtf16(u"\n옵션 목록은 다음과 같습니다\n") + list;
}

void CRichList::SpeakRow(int row) const {
  const CString text = SpokenTextOf(row);
  if (!text.isEmpty()) qv::SpeakText(text);
}
