#include "mainview/more_list.h"

#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/ufont.h"
#include "platform/draw/gdi_objects.h"
#include "platform/window/owned_post.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr COLORREF kSelectedFill = RGB(255, 239, 165);
constexpr COLORREF kHoverFill = RGB(242, 242, 242);
constexpr COLORREF kRowLine = RGB(230, 230, 230);
constexpr COLORREF kTextColour = RGB(51, 51, 51);
constexpr COLORREF kNoticeTitleColour = RGB(255, 94, 94);
constexpr int kNoticeLineGap = 6;

enum Column { kId = 0, kText, kIcon, kLink, kPost, kMenu, kResize, kSystemCode };

const char16_t kNoticeTitle[] = u"*백업 및 복원 시 주의사항*";
const char16_t kNoticeText[] =
    u"백업 시 저장된 파일을 타인이 불러올 수 있습니다. 여러 사람이 사용하는 PC인 경우 반드시 따로 보관하시기 "
    u"바랍니다.\r\n\r\n복원 시 백업파일을 생성한 시점의 상태로 복원되며, 현재 저장된 데이터는 유실됩니다.(대화/쪽지)";

int ClickMode() { return qv::SiteProfile().Get(&SiteProfileValues::moreListClickMode); }

// The lines of a paragraph as they fit the width, broken between characters.
QStringList WrapToWidth(CDC* dc, const CString& paragraph, int width) {
  QStringList lines;
  CString line;
  for (QChar c : paragraph) {
    const CString longer = line + c;
    if (!line.isEmpty() && dc->GetTextExtent(longer).cx > width) {
      lines << line;
      line = CString(c);
    } else {
      line = longer;
    }
  }
  lines << line;
  return lines;
}

}  // namespace

int MoreListItemCount() {
  const CString order = ReadIniCached("LIST", "ORDER", "OtherList.ini", "");
  return order.isEmpty() ? 0 : static_cast<int>(order.split(QLatin1Char(',')).size());
}

BEGIN_MESSAGE_MAP(CUOtherList, CUListCtrl)
  ON_MESSAGE(UM_LIST_BUTTON_HOVER, &CUOtherList::OnRowReleased)
  ON_MESSAGE(UM_LIST_DOUBLE_CLICK, &CUOtherList::OnRowDoubleClicked)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CUOtherList::CUOtherList() = default;
CUOtherList::~CUOtherList() = default;

void CUOtherList::AddItem(int id, const CString& text, const CString& iconPath, const CString& link, bool post,
                          bool menu, bool resize, const CString& systemCode) {
  const CString on = QStringLiteral("1"), off = QStringLiteral("0");
  const CString columns[] = {QString::number(id), text,          iconPath,          link,
                             post ? on : off,     menu ? on : off, resize ? on : off, systemCode};
  std::vector<const char16_t*> texts;
  for (const CString& column : columns) texts.push_back(reinterpret_cast<const char16_t*>(column.utf16()));
  AddRowTexts(-1, texts);
}

CString CUOtherList::ActionTextOf(int row) const {
  CString action = GetItemText(row, kLink);
  if (action.startsWith(QLatin1String("SC_"))) {
    for (int column : {kPost, kMenu, kResize, kSystemCode}) action += "|" + GetItemText(row, column);
  }
  return action;
}

void CUOtherList::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  // The program's default face and size (in points: 9, in some sites 11 or 12), the
  // size's pixels on both drawing paths.
  const CString face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  const int pixels = qv::PixelsOfPoints(qv::SiteValues().Get(&SiteEditionValues::defaultFontSize).toDouble());
  normalFont_ = std::make_unique<CUFont>();
  normalFont_->CreateFromPixelSize(pixels, FALSE, FALSE, face);
  boldFont_ = std::make_unique<CUFont>();
  boldFont_->CreateFromPixelSize(pixels, FALSE, TRUE, face);
  // The page relies on whole-row clicks and hover.
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
}

// ---- choosing a row ----

void CUOtherList::PostChosen(int row) {
  if (row < 0 || row >= GetRowCount() || GetParent() == nullptr) return;
  const int id = GetItemText(row, kId).toInt();
  qv::PostOwnedInLParam(GetParent()->GetSafeHwnd(), UM_MORE_ITEM_CHOSEN, static_cast<WPARAM>(id),
                        std::make_unique<CString>(ActionTextOf(row)));
}

LRESULT CUOtherList::OnRowReleased(WPARAM x, LPARAM y) {
  if ((ClickMode() & MORE_CLICK_SINGLE) == 0) return 0;
  PostChosen(HitTestRow(static_cast<int>(x), static_cast<int>(y)));
  return 0;
}

LRESULT CUOtherList::OnRowDoubleClicked(WPARAM row, LPARAM) {
  if ((ClickMode() & MORE_CLICK_DOUBLE) == 0) return 0;
  PostChosen(static_cast<int>(row));
  return 0;
}

// ---- painting ----

int CUOtherList::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
                         BOOL selected, BOOL hover, BOOL) {
  const int right = width;
  dc->FillSolidRect(left, top, right - left, bottom - top,
                    selected ? kSelectedFill : (hover ? kHoverFill : RGB(255, 255, 255)));
  CPen* previousPen = dc->SelectObject(GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, kRowLine));
  dc->MoveTo(left, bottom - 1);
  dc->LineTo(right, bottom - 1);
  dc->SelectObject(previousPen);

  int iconHeight = 0;
  const CString iconPath = GetItemText(row, kIcon);
  if (Gdiplus::Image* icon = IconOf(iconPath); icon != nullptr && icon->GetWidth() > 0) {
    iconHeight = static_cast<int>(icon->GetHeight());
    dc->SyncPainter();
    graphics->DrawImage(icon, left + 20, top + 35 - iconHeight / 2);
  }
  const CString text = GetItemText(row, kText);
  if (!text.isEmpty()) {
    const bool twoLines = text.contains(QLatin1String("\r\n"));
    CRect textRect(left + 60, top + 25 - iconHeight / 2 + (twoLines ? 0 : 10), right - 10, 0);
    textRect.bottom = textRect.top + iconHeight + (twoLines ? 20 : 0);
    CFont* previousFont = dc->SelectObject(normalFont_.get());
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(kTextColour);
    dc->DrawText(text, &textRect, DT_LEFT | DT_NOPREFIX | DT_NOCLIP);
    dc->SelectObject(previousFont);
  }
  if (qv::SiteProfile().Get(&SiteProfileValues::moreListBackupNotice)) {
    CRect client;
    GetClientRect(&client);
    DrawBackupNotice(dc, width, client.bottom);
  }
  return kRowHeight;
}

Gdiplus::Image* CUOtherList::IconOf(const CString& path) {
  if (path.isEmpty()) return nullptr;
  auto found = icons_.find(path);
  if (found == icons_.end()) found = icons_.emplace(path, qv::LoadSkinImageFile(path)).first;
  return found->second.get();
}

void CUOtherList::DrawBackupNotice(CDC* dc, int width, int bottom) {
  const int top = MoreListItemCount() * kRowHeight + 20;
  dc->SetBkMode(TRANSPARENT);
  CFont* previousFont = dc->SelectObject(boldFont_.get());
  dc->SetTextColor(kNoticeTitleColour);
  CRect titleRect(20, top, width - 15, top + 40);
  dc->DrawText(QString::fromUtf16(kNoticeTitle), &titleRect, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  dc->SelectObject(normalFont_.get());
  dc->SetTextColor(kTextColour);
  const int lineHeight = dc->GetTextExtent(QStringLiteral("가")).cy;
  int y = top + 40;
  for (const QString& paragraph : QString::fromUtf16(kNoticeText).split(QStringLiteral("\r\n"))) {
    for (const QString& line : WrapToWidth(dc, paragraph, width - 30)) {
      if (y + lineHeight > bottom - 20) break;
      CRect lineRect(20, y, width - 10, y + lineHeight);
      dc->DrawText(line, &lineRect, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
      y += lineHeight + kNoticeLineGap;
    }
  }
  dc->SelectObject(previousFont);
}

void CUOtherList::OnDestroy() {
  normalFont_.reset();
  boldFont_.reset();
  icons_.clear();
  CUListCtrl::OnDestroy();
}
