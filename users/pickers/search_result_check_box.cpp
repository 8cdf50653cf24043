// CSearchResultCheckBox and CSearchResultCheckBox2: the rows and the painting of the
// check-box search result lists.
#include "users/pickers/search_result_check_box.h"

#include <algorithm>

#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "platform/draw/dc.h"
#include "ui/skin/style_mgr.h"
#include "storage/db_emulator.h"
#include "storage/org_records.h"
#include "ui/list/list_messages.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

namespace {

constexpr COLORREF kCheckedBack = RGB(0xFF, 0xEF, 0xA5);
constexpr COLORREF kSecondCheckedBack = RGB(0xE2, 0xEB, 0xF2);
constexpr COLORREF kHoverBack = RGB(0xF2, 0xF2, 0xF2);

CUFont* ListFont(int height, int weight, const CString& face = CString()) {
  return GETSINGLE(CGdiMgr).GetFont(height, 0, 0, 0, weight, 0, 0, 0, 1, 0, 0, 0, 0x20,
                                    face.isEmpty() ? qv::SiteValues().Get(&SiteEditionValues::defaultFontFace) : face);
}

CString Field(const QStringList& parts, int index) { return index < parts.size() ? parts[index] : CString(); }

void DrawLine(CDC* dc, CUFont* font, COLORREF colour, const CString& text, CRect box) {
  CFont* previous = dc->SelectObject(font);
  dc->SetTextColor(colour);
  dc->DrawText(text, &box, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SelectObject(previous);
}

// The user's tooltip, the nickname after it unless the rows' tooltips show only the
// name (and the site keeps nicknames out of them).
CString TooltipWithNickname(const CString& tooltip, const CString& nickname) {
  if (nickname.isEmpty()) return tooltip;
  const bool nameOnly = ReadIniCached("TREE", "SHOW_TOOLTIP_ONLY_NAME_AND_IMAGE", "Client.ini", "N") != QLatin1String("N");
  if (nameOnly && qv::SiteProfile().Get(&SiteProfileValues::tooltipNickname) == 0) return tooltip;
  if (qv::SiteProfile().Get(&SiteProfileValues::tooltipNicknameLabel) != 0)
    return tooltip + QStringLiteral(u"\r\n대화명: ") + nickname;
  return tooltip + "\r\n\r\n" + nickname;
}

}  // namespace

// ---- first generation ----

void CSearchResultCheckBox::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  SetTooltipColumn(kTooltip);
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  EnableLinkDetection(FALSE);
  SetDefaultPhotoName("img_profile40.png");
  photoSize_ = 40;
  // Codes "1" online, "2" away, "3" other business, "4" on the phone, "5" in a
  // meeting; any other code is offline.
  LoadPresenceBadges({"icon_status_offline.png", "icon_status_online.png", "icon_status_away.png",
                      "icon_status_other.png", "icon_status_phone.png", "icon_status_meeting.png"},
                     0);
  const drawStyleSearch* style = GETSINGLE(CStyleMgr).GetDrawStyleAs<drawStyleSearch>("SEARCH");
  const drawStyleSearch builtIn;
  const drawStyleSearch& used = style != nullptr ? *style : builtIn;
  layout_ = BuildSearchLayout(used);
  // The style's switches: variable row height, keyword highlight, item gap and the
  // single-line layout; its row height with a photo.
  variableHeight_ = used.headerMetrics[0] != 0;
  keywordHighlight_ = used.headerMetrics[1] != 0;
  itemGap_ = used.headerMetrics[2];
  singleLine_ = used.headerMetrics[3] != 0 || layout_.singleLine;
  fixedHeight_ = used.rowMetrics[5] > 0 ? used.rowMetrics[5] : kRowHeight;
  keywordFont_ = used.fonts[9];
  keywordCUFont_ = nullptr;
  if (ReadSetting("CLIENT", "SEARCH_ADD_COMPANY", "Client.ini", "N") == QLatin1String("Y"))
    companies_ = ReadSetting("CLIENT", "SEARCH_ADD_COMPANY_VALUE", "Client.ini", CString());
  fonts_.clear();
  RequestRedraw(FALSE);
}

void CSearchResultCheckBox::AddUserRow(const User& user, const CString& sortKey) {
  for (int row = 0; row < GetRowCount(); ++row)
    if (GetItemText(row, kId) == user.id) return;
  const QStringList parts = user.info.split(QLatin1Char('#'));
  const bool open = CDBEmulator::GetInstance().GetUserInfoPublic(user.id) != 0;
  CStringArray cells(kCellCount);
  // Each field from the record at the style's index for it; hidden information never
  // enters the row.
  for (const SEARCH_LAYOUT_ITEM& item : layout_.items) {
    if (item.type == kId || item.type == kNickname || item.type < 0 || item.type >= kCellCount) continue;
    bool number = false;
    const int source = item.source.toInt(&number);
    const CString text = number && source >= 0 ? Field(parts, source) : CString();
    cells[item.type] = open || item.type == kName ? text : CString("****");
  }
  cells[kId] = user.id;
  cells[kNickname] = user.nickname;
  cells[kTooltip] = TooltipWithNickname(user.tooltip, user.nickname);
  cells[kPhonePresence] = user.phoneStatus;
  cells[kMobilePresence] = user.mobileStatus;
  cells[kRecord] = user.info;
  cells[kMatchBits] = open ? MatchBits(cells) : CString("0");
  cells[kSortKey] = sortKey;
  AddRowCells(-1, cells);
}

CString CSearchResultCheckBox::MatchBits(const CStringArray& cells) const {
  const CString keyword = GetHighlightKeyword();
  if (!keywordHighlight_ || keyword.isEmpty()) return "0";
  int bits = 0;
  for (int column : {kName, kPosition, kPart, kId, kPhone, kMobile, kEmail, kNickname, kDuty, kRank})
    if (cells[column].contains(keyword, Qt::CaseSensitive)) bits |= 1 << column;
  return QString::number(bits);
}

void CSearchResultCheckBox::DrawHighlighted(CDC* dc, const SEARCH_LAYOUT_ITEM& item, const CString& text, int x,
                                            int right, int y, int height) {
  const CString keyword = GetHighlightKeyword();
  if (keywordCUFont_ == nullptr) {
    STYLE_FONT font = keywordFont_;
    if (font.face.isEmpty() || font.face == QLatin1String("DEFAULT_FONT")) font.face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
    keywordCUFont_ = ListFont(font.size > 0 ? font.size : 16, font.bold != 0 ? 700 : 400, font.face);
  }
  int from = 0;
  while (from < text.size() && x < right) {
    const int at = keyword.isEmpty() ? -1 : static_cast<int>(text.indexOf(keyword, from, Qt::CaseSensitive));
    const bool match = at == from;
    const CString piece = match ? keyword : text.mid(from, at < 0 ? -1 : at - from);
    CUFont* font = match ? keywordCUFont_ : FontOf(item);
    CFont* previous = dc->SelectObject(font);
    const int width = static_cast<int>(dc->GetTextExtent(piece).cx);
    dc->SelectObject(previous);
    DrawLine(dc, font, match ? keywordFont_.colour : item.font.colour, piece,
             CRect(x, y, std::min(right, x + width), y + height));
    if (x + width > right) break;  // cut: nothing after it
    x += width;
    from += static_cast<int>(piece.size());
  }
}

CString CSearchResultCheckBox::ShownText(int row, const SEARCH_LAYOUT_ITEM& item) const {
  CString shown = SearchDisplayText(item, GetItemText(row, item.type));
  // A company value of fewer than three pieces leaves the mark as it stands.
  if (item.type == kPart && !companies_.isEmpty() && companies_.split(QLatin1Char(','), Qt::SkipEmptyParts).size() >= 3)
    shown.replace("[ADD]", SearchCompanyOf(GetItemText(row, kId), companies_));
  return shown;
}

CUFont* CSearchResultCheckBox::FontOf(const SEARCH_LAYOUT_ITEM& item) {
  auto found = fonts_.find(item.type);
  if (found != fonts_.end()) return found->second;
  STYLE_FONT font = item.font;
  if (font.face.isEmpty() || font.face == QLatin1String("DEFAULT_FONT")) font.face = qv::SiteValues().Get(&SiteEditionValues::defaultFontFace);
  CUFont* made = ListFont(font.size > 0 ? font.size : 16, font.bold != 0 ? 700 : 400, font.face);
  fonts_[item.type] = made;
  return made;
}

// SITE54 names a check by the row's own name text (before its first "#").
CString CSearchResultCheckBox::CheckNameOf(int row) const {
  if (GetSiteCode() == QLatin1String("SITE54")) {
    const CString text = GetItemText(row, kName);
    if (!text.isEmpty()) return text.section(QLatin1Char('#'), 0, 0);
  }
  return CCheckedSearchList::CheckNameOf(row);
}

int CSearchResultCheckBox::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom,
                                   BOOL, BOOL hover, BOOL) {
  if (row < 0 || row >= GetRowCount()) return fixedHeight_;
  const CString id = GetItemText(row, kId);
  const CRect rect(left, top, left + width, bottom);
  dc->FillSolidRect(&rect, IsUserChecked(id) ? kCheckedBack : hover ? kHoverBack : RGB(0xFF, 0xFF, 0xFF));
  const QImage& photo = PhotoFor(id);
  const CRect photoBox(left + 10, top + 5, left + 50, top + 45);
  if (!photo.isNull()) dc->DrawQImage(photoBox, photo, photo.rect());
  // The badge's bottom-right corner on the photo's.
  if (const QImage* badge = PresenceBadgeFor(id))
    dc->DrawQImage(CRect(photoBox.right - badge->width(), photoBox.bottom - badge->height(), photoBox.right,
                         photoBox.bottom),
                   *badge, badge->rect());
  const CRect check = DrawCheck(dc, id, rect.right - 10, top, bottom);
  SEARCH_BUTTON_AREA* area = NextCheckHitRecord();
  *area = {id, GetItemText(row, kName), check};
  dc->SetBkMode(TRANSPARENT);
  DrawLayoutLines(dc, row, TextLeft(left), check.left - 10, top, bottom - top);
  return bottom - top;
}

// The layout's lines of a row, each field at its measured width and the style's gap
// after the one before it.
std::vector<CSearchResultCheckBox::SubLine> CSearchResultCheckBox::PlaceLines(CDC* dc, int row, int textLeft,
                                                                              int textRight, bool wrap) {
  std::vector<SubLine> out;
  for (const std::vector<SEARCH_LAYOUT_ITEM>& line : layout_.lines) {
    SubLine current;
    int x = textLeft;
    for (const SEARCH_LAYOUT_ITEM& item : line) {
      const CString text = ShownText(row, item);
      if (text.isEmpty()) continue;
      CFont* previous = dc->SelectObject(FontOf(item));
      const CSize size = dc->GetTextExtent(text);
      dc->SelectObject(previous);
      if (wrap && x != textLeft && x + static_cast<int>(size.cx) > textRight) {
        out.push_back(std::move(current));
        current = SubLine();
        x = textLeft;
      }
      current.items.push_back({&item, text, size, x});
      current.height = std::max(current.height, static_cast<int>(size.cy));
      x += static_cast<int>(size.cx) + itemGap_;
    }
    out.push_back(std::move(current));
  }
  return out;
}

int CSearchResultCheckBox::TextRight(int right) const {
  const QImage& checkImage = CheckImage();
  const int frameWidth = checkImage.isNull() ? 0 : checkImage.width() / kCheckFrames;
  return right - 10 - frameWidth - 10;
}

int CSearchResultCheckBox::GetRowHeight(CDC* dc, int row) {
  if (!variableHeight_) return fixedHeight_;
  // The height is kept in the match-bits cell's second value.
  ULItem* kept = GetCell(row, kMatchBits);
  if (kept != nullptr && kept->value2 > 0) return std::max(kept->value2, fixedHeight_);
  CDC* measuring = dc != nullptr ? dc : MeasuringDC();
  if (measuring == nullptr || row < 0 || row >= GetRowCount()) return fixedHeight_;
  CRect client;
  GetScrollView()->GetClientRect(&client);
  constexpr int kLineGap = 7, kPadding = 13;
  int height = kPadding;
  for (const SubLine& line : PlaceLines(measuring, row, TextLeft(client.left), TextRight(client.right), Wraps()))
    if (line.height > 0) height += line.height + kLineGap;
  if (kept != nullptr) kept->value2 = height;
  return std::max(height, fixedHeight_);
}

// The lines centred in the row; a field that does not fit ends in an ellipsis and the
// rest of its line is left out.
void CSearchResultCheckBox::DrawLayoutLines(CDC* dc, int row, int textLeft, int textRight, int top, int height) {
  constexpr int kLineGap = 7;
  const int bits = GetItemText(row, kMatchBits).toInt();
  const std::vector<SubLine> lines = PlaceLines(dc, row, textLeft, textRight, Wraps());
  int block = 0;
  for (const SubLine& line : lines)
    if (line.height > 0) block += line.height + kLineGap;
  int y = top + (height - block + kLineGap) / 2;
  bool first = true;
  for (const SubLine& line : lines) {
    if (first && PhoneStatesShown()) {
      // The phone state follows the first line's last field and its gap.
      const int end = line.items.empty() ? textLeft
                                         : line.items.back().x + static_cast<int>(line.items.back().size.cx) + itemGap_;
      DrawPhonePresence(dc, row, end, textRight, y, line.height);
    }
    first = false;
    for (const PlacedItem& p : line.items) {
      if (p.x >= textRight) break;
      if (keywordHighlight_ && (bits & (1 << p.item->type)) != 0) {
        DrawHighlighted(dc, *p.item, p.text, p.x, textRight, y, p.size.cy);
      } else {
        DrawLine(dc, FontOf(*p.item), p.item->font.colour, p.text,
                 CRect(p.x, y, std::min(textRight, p.x + static_cast<int>(p.size.cx)), y + p.size.cy));
      }
    }
    if (line.height > 0) y += line.height + kLineGap;
  }
}

// ---- sorting ----

void CSearchResultCheckBox::Sort(int columnAndFlags, BOOL descending) {
  const CString site = GetSiteCode();
  if (site != QLatin1String("SITE24") && site != QLatin1String("SITE31")) {
    CUListCtrl::Sort(columnAndFlags, descending);
    return;
  }
  const int column = static_cast<short>(columnAndFlags & 0xFFFF);
  if (column < 0 || column >= kCellCount) return;
  {
    RowLock lock(*this);
    std::vector<ULRow*> placed;
    for (ULRow* row : rows_.Snapshot()) {
      const qsizetype length = CellOf(row, kName)->text.size();
      const CString& text = CellOf(row, column)->text;
      auto at = std::find_if(placed.begin(), placed.end(), [&](const ULRow* other) {
        const qsizetype otherLength = CellOf(other, kName)->text.size();
        if (otherLength > length) return true;
        const int order = QString::compare(CellOf(other, column)->text, text, Qt::CaseSensitive);
        return otherLength >= length && (descending ? order < 0 : order > 0);
      });
      placed.insert(at, row);
    }
    rows_.RemoveAll();
    for (ULRow* row : placed) rows_.Add(row);
    if (KeepsRowHeights()) ForgetKeptHeights();
  }
  RequestRedraw(FALSE);
}

// ---- second generation ----

void CSearchResultCheckBox2::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  EnableLinkDetection(FALSE);
  SetDefaultPhotoName("img_profile40.png");
  photoSize_ = 40;
  // Codes "0" offline, "1" online, "2" away; any other code shows "other".
  LoadPresenceBadges({"icon_status_offline.png", "icon_status_online.png", "icon_status_away.png",
                      "icon_status_other.png"},
                     3);
  nameFont_ = ListFont(16, 400);
  secondFont_ = ListFont(14, 400);
  RequestRedraw(FALSE);
}

bool CSearchResultCheckBox2::AddUserRow(const CString& id, const CString& nameRecord, const CString& tooltip,
                                        const CString& valueA, const CString& valueB, const CString& searchText) {
  for (int row = 0; row < GetRowCount(); ++row)
    if (GetItemText(row, kId) == id) return false;
  CString record, partId;
  QStringList parts;
  if (const User* user = CDBEmulator::GetInstance().FindUser(id)) {
    record = user->info;
    partId = user->partId;
    parts = record.split(QLatin1Char('#'));
    if (parts.size() < 6) return false;
  }
  const auto piece = [&](int index) { return index < parts.size() ? CString(parts[index]) : CString(); };
  struct Matched {
    CString text;
    int bit;
  };
  const Matched fields[] = {{piece(0), 1},   {piece(1), 2},   {piece(2), 4},   {piece(10), 8},   {piece(5), 16},
                            {piece(22), 32}, {piece(23), 64}, {piece(24), 128}, {piece(12), 256}};
  int bits = 0;
  for (const Matched& field : fields)
    if (field.text.contains(keyword_, Qt::CaseSensitive)) bits += field.bit;
  if (bits == 0) return false;
  const bool open = CDBEmulator::GetInstance().GetUserInfoPublic(id) != 0;
  const auto shown = [open](const CString& text) { return open ? text : CString("****"); };
  CStringArray cells(kCellCount);
  cells[kId] = id;
  cells[kName] = nameRecord;
  cells[kTooltip] = tooltip;
  cells[kValueA] = valueA;
  cells[kValueB] = valueB;
  cells[kPart] = shown(piece(2));
  cells[kPosition] = shown(piece(1));
  cells[kPhones] = open ? piece(22) + "," + piece(23) + "," + piece(24) : CString("****");
  cells[kMobile] = shown(piece(5));
  cells[kSearchText] = searchText;
  cells[kRecord] = record;
  cells[kMatchBits] = QString::number(bits);
  cells[kPartId] = partId;
  AddRowCells(-1, cells);
  return true;
}

int CSearchResultCheckBox2::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom,
                                    BOOL, BOOL hover, BOOL) {
  if (row < 0 || row >= GetRowCount()) return kRowHeight;
  const CString id = GetItemText(row, kId);
  const CRect rect(left, top, left + width, bottom);
  dc->FillSolidRect(&rect, IsUserChecked(id) ? kSecondCheckedBack : hover ? kHoverBack : RGB(0xFF, 0xFF, 0xFF));
  const QImage& photo = PhotoFor(id);
  if (!photo.isNull()) dc->DrawQImage(CRect(left + 10, top + 5, left + 50, top + 45), photo, photo.rect());
  // A 9-pixel badge over the photo's lower right; the name keeps its distance from it.
  constexpr int kBadgeSize = 9;
  const QImage* badge = PresenceBadgeFor(id);
  if (badge != nullptr) {
    const int x = left + photo.width() + 4, y = top + photo.height() - 3;
    dc->DrawQImage(CRect(x, y, x + kBadgeSize, y + kBadgeSize), *badge, badge->rect());
  }
  const int textLeft = photo.width() + 4 + (badge != nullptr ? kBadgeSize : 0) + 6;
  CString name = GetItemText(row, kName);
  name.replace(QLatin1Char('#'), QLatin1Char(' '));
  dc->SetBkMode(TRANSPARENT);
  DrawLine(dc, nameFont_, RGB(0, 0, 0), name, CRect(left + textLeft, top + 14, rect.right - 35, top + 30));
  DrawLine(dc, secondFont_, RGB(0x88, 0x88, 0x88), GetItemText(row, kPart),
           CRect(left + textLeft, top + 32, rect.right - 35, top + 48));
  const CRect check = DrawCheck(dc, id, rect.right - 10, top, bottom);
  SEARCH_BUTTON_AREA* area = NextCheckHitRecord();
  *area = {id, GetItemText(row, kName), check};
  return kRowHeight;
}
