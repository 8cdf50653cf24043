#include "ui/skin/skin_menu.h"

#include <algorithm>
#include <atomic>

#include "common/display_text_replacements.h"
#include "common/site_values.h"
#include "common/startup_switches.h"
#include "common/ufont.h"
#include "platform/window/window_api.h"
#include "platform/window/wnd.h"
#include "ui/skin/draw_routines.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/skin_image.h"

namespace qv {
bool NoMenuEffect() { return Switches().doNotUseMenuEffect.load() != 0; }
void SetNoMenuEffect(bool on) { Switches().doNotUseMenuEffect.store(on ? 1 : 0); }

// Pieces for the inline-picture routine: the text before each picture tag (even
// empty), the whole tag, and the rest.
CStringArray SplitPictureSegments(CString text, bool* hasPictures) {
  CStringArray segments;
  *hasPictures = false;
  const CString prefix = kPictureTagPrefix;
  for (int at = text.indexOf(prefix); at >= 0; at = text.indexOf(prefix)) {
    const int close = text.indexOf('!', at + prefix.size());
    if (close < 0) break;
    segments.append(text.left(at));
    segments.append(text.mid(at, close - at + 1));
    text = text.mid(close + 1);
    *hasPictures = true;
  }
  if (*hasPictures && !text.isEmpty()) segments.append(text);
  return segments;
}
}  // namespace qv

namespace {

constexpr int kRowHeight = 25;
constexpr int kSeparatorHeight = 1;
constexpr int kCheckedMarginWidth = 18;
constexpr int kPlainMarginWidth = 7;
constexpr int kIndentCheckShift = 17;
constexpr int kCheckImageHeight = 16;
constexpr int kIconGap = 5;
// A sub-menu's row ends in a small solid arrow pointing right.
constexpr int kArrowZone = 16;
constexpr int kArrowRightGap = 8;
constexpr int kArrowHalfHeight = 3;
constexpr COLORREF kTextColour = RGB(51, 51, 51);
constexpr COLORREF kTitleBand = RGB(51, 51, 51);
constexpr COLORREF kHoverBand = RGB(238, 238, 238);
constexpr COLORREF kDisabledText = RGB(198, 198, 198);
constexpr COLORREF kSeparatorColour = RGB(207, 207, 207);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

const CString kIndentTag = QStringLiteral("!$!");
const CString kBoldTag = QStringLiteral("!B!");
const CString kColourTag = QStringLiteral("!COLOR:");
const CString kSwatchPrefix = QStringLiteral("COLOR:");
const CString kMnemonicMark = QStringLiteral("(&");

CUFont* MenuFont(int weight) {
  return GETSINGLE(CGdiMgr).GetFont(16, 0, 0, 0, weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0x20,
                                    qv::SiteValues().Get(&SiteEditionValues::defaultFontFace));
}

// The colour tag's extent in the text: from "!COLOR:" to the next "!".
struct ColourTag {
  int start = -1;
  int length = 0;
  bool valid = false;
  COLORREF colour = 0;
};

ColourTag FindColourTag(const CString& text) {
  ColourTag tag;
  tag.start = text.indexOf(kColourTag);
  if (tag.start < 0) return tag;
  const int close = text.indexOf('!', tag.start + kColourTag.size());
  if (close < 0) {
    tag.start = -1;
    return tag;
  }
  tag.length = close - tag.start + 1;
  const CStringArray parts = text.mid(tag.start + kColourTag.size(), close - tag.start - kColourTag.size()).split(',');
  if (parts.size() == 3) {
    tag.valid = true;
    tag.colour = RGB(parts[0].trimmed().toInt(), parts[1].trimmed().toInt(), parts[2].trimmed().toInt());
  }
  return tag;
}

// A row's text as it is drawn: the indent drawn as three spaces, the colour and bold
// tags taken out (and what they ask for noted), the inline pictures split off.
struct RowText {
  CString text;
  bool indent = false;
  bool bold = false;
  bool colourGiven = false;
  COLORREF colour = 0;
  CStringArray segments;
  bool hasPictures = false;
};

RowText ShownTextOf(const SkinMenuItem& record) {
  RowText row;
  row.text = record.text;
  row.indent = row.text.contains(kIndentTag);
  row.text.replace(kIndentTag, QStringLiteral("   "));
  const ColourTag tag = FindColourTag(record.text);
  if (tag.start >= 0) {
    row.text.remove(row.text.indexOf(record.text.mid(tag.start, tag.length)), tag.length);
    row.colourGiven = tag.valid;
    row.colour = tag.colour;
  }
  row.bold = record.text.contains(kBoldTag);
  if (row.bold) row.text.remove(kBoldTag);
  row.segments = qv::SplitPictureSegments(row.text, &row.hasPictures);
  return row;
}

// The leading icon's path before the first tab (at index 1 or later), or "".
CString LeadingIconPath(const CString& text) {
  const int tab = text.indexOf('\t');
  return tab >= 1 ? text.left(tab) : CString();
}

// The width the inline-picture routine lays the pieces out in: each picture at its own
// width, each text piece at its extent.
int PiecesWidth(CDC* dc, const CStringArray& pieces) {
  const CString prefix = kPictureTagPrefix;
  int width = 0;
  for (const CString& piece : pieces) {
    if (piece.startsWith(prefix)) {
      const int end = piece.indexOf('!', prefix.size());
      const CString name = piece.mid(prefix.size(), end < 0 ? -1 : end - prefix.size());
      width += static_cast<int>(qv::LoadSkinImageFile(ResolveSkinImagePath(name))->GetWidth());
      continue;
    }
    width += dc->GetTextExtent(piece).cx;
  }
  return width;
}

bool ReadSwatch(const CString& text, COLORREF* colour) {
  const CStringArray tokens = text.mid(kSwatchPrefix.size()).split(',');
  int parts[3] = {-1, -1, -1};
  for (int k = 0; k < 3 && k < tokens.size(); ++k) {
    bool ok = false;
    const int value = tokens[k].trimmed().toInt(&ok);
    if (ok) parts[k] = value;
  }
  if (parts[0] < 0 || parts[1] < 0 || parts[2] < 0) return false;
  *colour = RGB(parts[0], parts[1], parts[2]);
  return true;
}

bool IsSubMenuRow(const SkinMenuItem* record) { return record->id == 0xFFFFFFFFu; }

// In the row's text colour, as its text.
void DrawSubMenuArrow(CDC* dc, const CRect& rect, COLORREF colour) {
  const int tipX = rect.right - kArrowRightGap;
  const int middle = rect.top + rect.Height() / 2;
  // Column by column from the tip back to the base, each one pixel taller on both ends.
  for (int column = 0; column <= kArrowHalfHeight; ++column) {
    dc->FillSolidRect(tipX - column, middle - column, 1, 2 * column + 1, colour);
  }
}

Gdiplus::Color OpaqueOf(COLORREF colour) {
  return Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

}  // namespace

CUSkinMenu::CUSkinMenu()
    : m_font(MenuFont(FW_NORMAL)),
      m_boldFont(MenuFont(FW_BOLD)),
      m_checkImage(qv::LoadSkinImageFile(GetSkinsFilePath(QStringLiteral("icon_check.png")))) {}

CUSkinMenu::~CUSkinMenu() { Dispose(); }

CString CUSkinMenu::GetSkinsFilePath(const CString& name) { return qv::BaseSkinImagePath(name); }

void CUSkinMenu::LoadCheckImage(const CString& path) { m_checkImage = qv::LoadSkinImageFile(path); }

bool CUSkinMenu::IsExcluded(UINT id) const {
  return std::find(m_excludedIds.begin(), m_excludedIds.end(), id) != m_excludedIds.end();
}

void CUSkinMenu::Dispose() {
  for (auto& sub : m_subMenus) sub->Detach();
  m_subMenus.clear();
  m_items.clear();
  m_checkImage.reset();
  Detach();
}

void CUSkinMenu::ConvertToOwnerDraw(CMenu* menu) { ConvertInto(menu, this); }

void CUSkinMenu::ConvertInto(CMenu* menu, CUSkinMenu* root) {
  const int count = menu->GetMenuItemCount();
  for (int position = 0; position < count; ++position) {
    auto record = std::make_unique<SkinMenuItem>();
    record->id = menu->GetMenuItemID(position);
    record->text = qv::ApplyDisplayTextReplacements(menu->GetMenuString(static_cast<UINT>(position), MF_BYPOSITION));
    CMenu* sub = menu->GetSubMenu(position);
    const UINT state = sub ? 0u : menu->GetMenuState(record->id, MF_BYCOMMAND);
    if (state == MF_DISABLED || record->id == 0) {
      record->excluded = 1;
      root->m_excludedIds.push_back(record->id);
    }
    if (state == MF_CHECKED) record->checkMark = 1;
    const auto data = reinterpret_cast<ULONG_PTR>(record.get());
    const UINT id = record->id;
    root->m_items.push_back(std::move(record));
    // A greyed or disabled row stays so: it is drawn by the state above, and it can
    // never be chosen, whatever its colours.
    const UINT kept = menu->GetMenuState(static_cast<UINT>(position), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED);
    const UINT flags = MF_BYPOSITION | MF_OWNERDRAW | kept;
    if (sub) {
      menu->ModifyMenu(static_cast<UINT>(position), flags, 0, data);
      auto wrapper = std::make_unique<CUSkinMenu>();
      wrapper->m_itemWidth = root->m_itemWidth;
      wrapper->Attach(sub->GetSafeHmenu());
      CUSkinMenu* raw = wrapper.get();
      root->m_subMenus.push_back(std::move(wrapper));
      raw->ConvertInto(raw, root);
    } else {
      menu->ModifyMenu(static_cast<UINT>(position), flags, id, data);
    }
  }
}

// Each row is measured as it is drawn: in its own font (bold for "!B!"), the text
// without its tags, from the margin and the leading icon to the end of the text, with a
// plain margin's room after it and the arrow of a sub-menu row.
void CUSkinMenu::MeasureItem(LPMEASUREITEMSTRUCT measure) {
  const auto* record = reinterpret_cast<const SkinMenuItem*>(measure->itemData);
  if (!record) return;
  measure->itemHeight = record->text.isEmpty() ? kSeparatorHeight : kRowHeight;
  if (m_itemWidth >= 0) {
    measure->itemWidth = static_cast<UINT>(m_itemWidth);
    return;
  }
  const RowText row = ShownTextOf(*record);
  CString text = row.text;
  if (text.contains(kMnemonicMark)) text.remove('&');
  int offset = 0;
  if (const CString icon = LeadingIconPath(text); !icon.isEmpty()) {
    offset = static_cast<int>(qv::LoadSkinImageFile(icon)->GetWidth()) + kIconGap;
    text = text.mid(icon.size() + 1);
  }
  CUFont* font = row.bold ? m_boldFont : m_font;
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* previous = font ? dc.SelectObject(font) : nullptr;
  const int textWidth = row.hasPictures ? PiecesWidth(&dc, row.segments) : dc.GetTextExtent(text).cx;
  if (previous) dc.SelectObject(previous);
  const int margin = record->id == 0 ? kPlainMarginWidth : (m_checkMargin ? kCheckedMarginWidth : kPlainMarginWidth);
  int width = margin + offset + textWidth + kPlainMarginWidth;
  if (IsSubMenuRow(record)) width += kArrowZone;
  measure->itemWidth = static_cast<UINT>(width);
}

void CUSkinMenu::DrawItem(LPDRAWITEMSTRUCT draw) {
  const auto* record = reinterpret_cast<const SkinMenuItem*>(draw->itemData);
  CDC* dc = draw->hDC;
  if (!record || !dc) return;
  const CRect rect(draw->rcItem);
  dc->FillSolidRect(&rect, kWhite);

  const RowText row = ShownTextOf(*record);
  const CString& text = row.text;
  const bool bold = row.bold;
  const bool colourGiven = row.colourGiven;
  COLORREF textColour = colourGiven ? row.colour : dc->GetTextColor();
  if (bold && !colourGiven) textColour = kBlack;

  if (!bold && !colourGiven) {
    const bool selected = (draw->itemState & ODS_SELECTED) &&
                          (draw->itemAction == ODA_DRAWENTIRE || draw->itemAction == ODA_SELECT);
    if (record->id == 0) {
      dc->FillSolidRect(&rect, kTitleBand);
      textColour = kWhite;
    } else if (record->excluded) {
      textColour = kDisabledText;
    } else if (selected) {
      dc->FillSolidRect(&rect, kHoverBand);
      textColour = kTextColour;
    } else {
      textColour = kTextColour;
    }
  }
  dc->SetTextColor(textColour);

  if (text.isEmpty()) {
    CPen* pen = GETSINGLE(CGdiMgr).GetPen(PS_SOLID, 1, kSeparatorColour);
    CPen* previous = dc->SelectObject(pen);
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(rect.right, rect.top);
    dc->SelectObject(previous);
    return;
  }
  if (text.startsWith(kSwatchPrefix)) {
    COLORREF swatch = 0;
    if (ReadSwatch(text, &swatch)) dc->FillSolidRect(&rect, swatch);
    return;
  }
  DrawTextRow(dc, rect, record, text, row.segments, row.hasPictures, bold, row.indent, textColour);
  if (IsSubMenuRow(record)) DrawSubMenuArrow(dc, rect, textColour);
}

COLORREF CUSkinMenu::GetOwnerDrawFrameColour() const { return kSeparatorColour; }

void CUSkinMenu::DrawTextRow(CDC* dc, const CRect& rect, const SkinMenuItem* record, CString text,
                             const CStringArray& segments, bool hasPictures, bool bold, bool indent,
                             COLORREF textColour) {
  CFont* previousFont = dc->SelectObject(m_font);
  Gdiplus::Graphics graphics(dc);
  const int height = rect.Height();
  if (text.contains(kMnemonicMark)) text.remove('&');

  int textOffset = 0;
  if (const CString iconPath = LeadingIconPath(text); !iconPath.isEmpty()) {
    std::unique_ptr<Gdiplus::Image> icon = qv::LoadSkinImageFile(iconPath);
    const int iconWidth = static_cast<int>(icon->GetWidth());
    const int iconHeight = static_cast<int>(icon->GetHeight());
    const int x = rect.left + m_iconOffset + (record->id == 0 ? 0 : kIconGap);
    if (iconWidth > 0) graphics.DrawImage(icon.get(), x, rect.top + (height - iconHeight) / 2);
    dc->SyncPainter();
    text = text.mid(iconPath.size() + 1);
    textOffset = iconWidth + kIconGap;
  }

  Gdiplus::SolidBrush brush(OpaqueOf(textColour));
  graphics.SetTextRenderingHint(Gdiplus::TextRenderingHintClearTypeGridFit);
  CUFont* font = bold ? m_boldFont : m_font;
  Gdiplus::StringFormat format;
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  const int singleLine = 1;
  if (record->id == 0) {
    format.SetAlignment(Gdiplus::StringAlignmentCenter);
    DrawStringWithGdiInRect(&graphics, text, font, rect, &format, &brush, &singleLine, true, false);
  } else {
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    const int margin = m_checkMargin ? kCheckedMarginWidth : kPlainMarginWidth;
    const CRect textRect(rect.left + margin + textOffset, rect.top + 1, rect.right, rect.top + 1 + height);
    if (hasPictures)
      DrawTextWithImages(&graphics, segments, font, textRect, &format, &brush, true);
    else
      DrawStringWithGdiInRect(&graphics, text, font, textRect, &format, &brush, &singleLine, true, false);
  }
  if (record->checkMark && m_checkImage && m_checkImage->GetWidth() > 0) {
    graphics.DrawImage(m_checkImage.get(), rect.left + (indent ? kIndentCheckShift : 0),
                       rect.top + (height - kCheckImageHeight) / 2);
  }
  dc->SyncPainter();
  dc->SelectObject(previousFont);
}

UINT TrackSkinnedPopupMenu(CMenu* menu, CWnd* owner, int x, int y, int itemWidth, CString title,
                           const CString& checkImagePath, int iconOffset, int checkMargin) {
  if (!menu || !CMenu::IsMenu(menu->GetSafeHmenu())) return 0;
  if (!title.isEmpty()) {
    menu->InsertMenu(0, MF_BYPOSITION | MF_STRING, 0, title);
    menu->SetDefaultItem(0, TRUE);
  }
  CUSkinMenu skin;
  if (!checkImagePath.isEmpty()) skin.LoadCheckImage(checkImagePath);
  skin.m_itemWidth = itemWidth;
  skin.m_iconOffset = iconOffset;
  skin.m_checkMargin = checkMargin;
  skin.Attach(menu->GetSafeHmenu());
  if (!qv::NoMenuEffect()) skin.ConvertToOwnerDraw(menu);

  POINT at{x, y};
  if (x <= 0 || y <= 0) GetCursorPos(&at);
  UINT result = static_cast<UINT>(skin.TrackPopupMenu(TPM_RETURNCMD, at.x, at.y, owner));
  if (skin.IsExcluded(result)) result = 0;

  menu->DestroyMenu();
  skin.Dispose();
  return result;
}
