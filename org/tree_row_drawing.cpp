// CUTreeView: the row painter. A group row shows its open or closed icon, its name,
// the "online / total" counts and a department's home-page mark; a user row its photo
// (or presence picture), name, marks and nickname; a favourite room its picture and
// title. Connector lines join the rows where the site draws them. The painter records
// the areas the mouse and tooltip handlers test (a text it had to cut among them),
// afresh in every paint.
#include <QFileInfo>

#include "common/message_markup.h"
#include "common/picture_processing.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "net/photo_download_queue.h"
#include "net/server_database_commands.h"
#include "org/tree_strategy.h"
#include "org/tree_view.h"
#include "platform/draw/dc.h"
#include "platform/draw/graphics.h"
#include "storage/db_emulator.h"
#include "ui/skin/draw_styles.h"

namespace {

constexpr int kIndent = 10;
// DrawRow indents by this step and DrawTreeLines goes back by it to reach ancestor columns, so
// both must use the same value or the lines no longer meet.
constexpr int kIndentWithLines = 19;
constexpr int kGroupIconBox = 30;
constexpr int kConnectorLength = 15;
constexpr COLORREF kLineColour = RGB(0xE7, 0xE7, 0xE7);
constexpr COLORREF kRoomTitleColour = RGB(0x33, 0x33, 0x33);
// DT_NOPREFIX keeps an ampersand in a name as a plain character instead of underlining the one
// after it.
constexpr UINT kNameFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;  // 0x8824
// These flags have no ellipsis, so a text too wide for its rectangle is simply clipped.
constexpr UINT kLineFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;                    // 0x824
constexpr UINT kSiteGroupNameFlags = DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX | DT_END_ELLIPSIS;  // 0x8828
constexpr UINT kSiteNicknameFlags = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;               // 0x8820
constexpr int kSiteGroupNameLeft = 37;
constexpr int kSiteIconLeft = 14;
constexpr int kRightIconsRoom = 70;  // the user name stops this far before the right edge

// Default values for measuring rows and preparing photos while no style is loaded; the static is
// built on the first call and lives until the program ends.
const drawStyleTreeView& BuiltInStyle() {
  static const drawStyleTreeView style;
  return style;
}

void DrawPicture(CDC* dc, const QImage& picture, int x, int y) {
  dc->DrawQImage(CRect(x, y, x + picture.width(), y + picture.height()), picture, picture.rect());
}

// An empty or reversed span draws nothing, so callers need not compare the two ends first.
void VerticalLine(CDC* dc, int x, int top, int bottom) {
  if (bottom > top) dc->FillSolidRect(x, top, 1, bottom - top, kLineColour);
}

// The site's extra columns: the name's second part is shown in brackets.
CString BracketSecondPart(const CString& name) {
  // "Ann#Sales#Paris" has its marks at 3 and 9, so the pieces "Ann#", "[Sales]" and "#Paris" give
  // "Ann#[Sales]#Paris". A text with fewer than two marks comes back unchanged.
  const int first = name.indexOf(QLatin1Char('#'));
  if (first < 0) return name;
  const int second = name.indexOf(QLatin1Char('#'), first + 1);
  if (second < 0) return name;
  return name.left(first + 1) + QLatin1Char('[') + name.mid(first + 1, second - first - 1) + QLatin1Char(']') +
         name.mid(second);
}

}  // namespace

// ---- heights and the paint's areas ----

int CUTreeView::GetRowHeight(CDC*, int row) {
  // A height may be asked for before the first paint has loaded a style, so the built-in one fills
  // in here.
  const drawStyleTreeView& style = look_.style != nullptr ? *look_.style : BuiltInStyle();
  if (IsGroupRow(row)) return style.indentMetrics[2];
  return look_.photosHidden ? style.indentMetrics[0] : style.indentMetrics[1];
}

// The drawing methods below only add areas, so this has to run before the first row of a paint.
void CUTreeView::BeginRedraw() { hits_.BeginPass(); }

bool TreeRowPainter::SiteRowVariant() { return IsSite11Edition(); }

void TreeRowPainter::RecordRowArea(CHitAreaPool<TreeHitArea>& pool, int row, const CRect& rect) {
  TreeHitArea* area = pool.Acquire();
  area->id = tree_.GetItemText(row, kCellId);
  area->row = row;
  // A room row counts as 1 here, like a user row; only group rows give 0.
  area->kind = tree_.IsGroupRow(row) ? 0 : 1;
  area->rect = rect;
}

void TreeRowPainter::RecordTooltip(int row, const CString& text, const CRect& rect, int visibleWidth) {
  TreeTooltipArea* area = hits_.tooltipHits.Acquire();
  area->row = row;
  area->text = text;
  area->rect = rect;
  area->visibleWidth = visibleWidth;
}

void TreeRowPainter::RecordCutText(int row, const CString& text, const CRect& rect, int fullWidth, bool anchored) {
  // The text is recorded only when it was really cut: a full width of 120 in an 80-pixel rectangle
  // is, one of exactly 80 is not.
  if (text.isEmpty() || fullWidth <= rect.Width()) return;
  TreeTooltipArea* area = hits_.tooltipHits.Acquire();
  area->row = row;
  area->text = text;
  area->rect = rect;
  area->visibleWidth = rect.Width();
  area->hasAnchor = anchored;
  // The anchor is the lower left corner of the drawn text.
  area->anchor = CPoint(rect.left, rect.bottom);
}

// ---- pictures ----

const QImage* TreeRowPainter::GroupIcon(int row) const {
  const CString kind = tree_.GetItemText(row, kCellKind);
  const bool open = tree_.Lookups().HasVisibleChildren(row);
  const char* name = nullptr;
  // The kind is tested before the parent, so a row of kind "7" or "8" at the top level still gets
  // the link icon rather than the company one.
  if (kind == QLatin1String("7") || kind == QLatin1String("8")) {
    name = open ? "icon_link_opened.png" : "icon_link_closed.png";
  } else if (tree_.GetItemText(row, kCellParent) != QLatin1String("0")) {
    name = open ? "icon_tree_group_minus.png" : "icon_tree_group_plus.png";
  } else {
    name = open ? "icon_tree_company_opened.png" : "icon_tree_company_closed.png";
  }
  const auto found = look_.treePictures.find(QString::fromLatin1(name));
  // The result points into the look's own picture map and holds only while that map keeps the
  // entry. Null means there is nothing to draw.
  return found == look_.treePictures.end() || found->second.isNull() ? nullptr : &found->second;
}

// With the mobile priority a mobile presence above "0" wins, then the presence above
// "0", else offline; a code without a picture shows the offline one.
const QImage* TreeRowPainter::PresenceIcon(int row) const {
  CString code = tree_.GetItemText(row, kCellKind);
  if (qv::SiteProfile().Get(&SiteProfileValues::treeMobilePresence) != 0) {
    const CString mobile = tree_.GetItemText(row, kCellMobile);
    // Mobile "2" with presence "3" gives "2"; mobile "0" or an empty cell with presence "3" gives
    // "3". Text that is not a number converts to 0 and so loses.
    code = mobile.toInt() > 0 ? mobile : code.toInt() > 0 ? code : QStringLiteral("0");
  }
  auto found = look_.presencePictures.find(code);
  if (found == look_.presencePictures.end() || found->second.isNull()) found = look_.presencePictures.find(QStringLiteral("0"));
  // The test is repeated because the offline picture may be missing too; callers then leave the
  // mark out.
  return found == look_.presencePictures.end() || found->second.isNull() ? nullptr : &found->second;
}

QImage TreeRowPainter::PreparedPhoto(const QImage& picture) const {
  const drawStyleTreeView& style = look_.style != nullptr ? *look_.style : BuiltInStyle();
  QImage scaled = ScaleImage(picture, style.rowMetrics[0], style.rowMetrics[1], style.rowMetrics[3] == 0);
  // A failed scaling is passed on as a null image, which RowPhoto takes as having no usable
  // picture.
  return scaled.isNull() ? scaled : MakeRoundedImage(scaled, style.rowMetrics[2], qRgb(255, 255, 255));
}

// The first sight of an id caches the default photo and, while the tree is shown,
// asks once for the id's own picture.
const QImage* TreeRowPainter::RowPhoto(int row) {
  const CString id = tree_.GetItemText(row, kCellId);
  if (const auto found = photos_.Find(id)) return *found;
  const drawStyleTreeView& style = look_.style != nullptr ? *look_.style : BuiltInStyle();
  if (tree_.IsRoomRow(row)) {
    // Rooms are kept as user copies under the parent "-1", and for them the extra field is read as
    // the path of a local picture file.
    const User* room = tree_.FindUsers(id, nullptr, QStringLiteral("-1"));
    const CString path = room != nullptr ? room->extra : CString();
    if (!path.isEmpty() && QFileInfo::exists(path)) {
      QImage picture = PreparedPhoto(LoadPictureFile(path));
      // Only a picture that could be prepared is stored; an unreadable file goes on to the
      // download below.
      if (!picture.isNull()) return photos_.Store(id, picture);
    }
    // Nothing is cached for a hidden tree. An entry made now would be found by the next visible
    // paint, and the picture would then never be requested from here.
    if (!tree_.IsWindowVisible()) return photos_.Default();
    const QImage* standIn = photos_.StandIn(id);
    // For a room row the mobile cell supplies the source of the picture spec, not a presence code.
    const CString spec =
        BuildRoomPictureSpec(tree_.GetItemText(row, kCellMobile), style.rowMetrics[0], style.rowMetrics[1]);
    QueueUserPhotoDownload(spec, id, tree_.GetSafeHwnd(), false, false);
    return standIn;
  }
  if (!tree_.IsWindowVisible()) return photos_.Default();
  const QImage* standIn = photos_.StandIn(id);
  const ServerAddresses addresses = qv::GetServerAddresses();
  const CString address =
      QStringLiteral("http://%1:%2/%3.jpg").arg(addresses.proxyHost).arg(addresses.proxyPort).arg(id);
  // Any value other than "N" turns this on, an empty one included.
  const bool editable = ServerDatabaseStore().GetConfigValue("USE_EDIT_PICTURE") != QLatin1String("N");
  QueueUserPhotoDownload(address, id, tree_.GetSafeHwnd(), false, editable);
  return standIn;
}

// ---- the painter ----

int CUTreeView::DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
                        BOOL selected, BOOL hover, BOOL) {
  if (row < 0 || row >= GetRowCount()) return 0;
  // The row bodies use the style without testing it, so it has to be loaded before any of them
  // runs.
  if (look_.style == nullptr) lookLoading_.LoadTreeStyle();
  const drawStyleTreeView& style = *look_.style;
  const bool groupRow = IsGroupRow(row);
  // The selection records decide, except for group rows of a tree whose groups are
  // selected alone.
  if ((selection_.groupMultiSelect || !groupRow) && !selection_.records().empty()) selected = IsItemSelected(row, CString());
  const CRect rowRect(left, top, left + width, bottom);
  // Selection wins over hover in both branches; the plain colours serve when the look has no brush
  // for the state.
  CBrush* brush = look_.brushes[selected ? 0 : hover ? 1 : 2];
  if (brush != nullptr) {
    dc->FillRect(&rowRect, brush);
  } else {
    dc->FillSolidRect(&rowRect, selected ? style.selectedColour : hover ? style.hoverColour : style.backColour);
  }
  if (graphics != nullptr) graphics->SetInterpolationMode(Gdiplus::InterpolationModeHighQuality);
  dc->SetBkMode(TRANSPARENT);
  const bool lines = rowBuilding_.TreeLinesOn();
  const int level = std::max(0, GetItemText(row, kCellDepth).toInt());
  // At level 2 the row starts 38 pixels in with lines and 20 without. An empty depth cell converts
  // to 0, and a negative depth is raised to 0.
  int x = left + level * (lines ? kIndentWithLines : kIndent);
  // The lines go over the fresh background but under the icons and texts. They use x before the
  // check box moves it, so the connectors depend on the level alone.
  painter_.DrawTreeLines(dc, row, x, top, bottom);
  // The row bodies select fonts freely and restore none of them; the font kept here is put back
  // once, after the body.
  CFont* previous = dc->SelectObject(look_.fonts[2]);
  if (look_.checkBoxesOn && !look_.checkBoxPicture.isNull()) {
    // The width returned shifts the whole body, so a row with a check box keeps its inner layout
    // and only starts further right.
    x += painter_.DrawCheckBox(dc, GetItemText(row, kCellId), groupRow ? 0 : 1, row, bottom - top,
                      x + look_.checkBoxPicture.height(), top);
  }
  const CRect area(x, top, left + width, bottom);
  if (groupRow) {
    painter_.DrawGroupRowBody(dc, row, area);
  } else if (IsRoomRow(row)) {
    painter_.DrawRoomRowBody(dc, row, area);
  } else {
    painter_.DrawUserRowBody(dc, row, area);
  }
  dc->SelectObject(previous);
  return GetRowHeight(dc, row);
}

// Column 10: the row's own flag, then one per ancestor upward. The row's connector
// runs at x - 5; an ancestor that has later children draws its line 19 px further left
// per level.
void TreeRowPainter::DrawTreeLines(CDC* dc, int row, int x, int top, int bottom) {
  const CString flags = tree_.GetItemText(row, kCellLines);
  if (flags.isEmpty()) return;
  // The text is not empty here, so the split gives at least one part and reading parts[0] is in
  // range.
  const CStringArray parts = flags.split(QLatin1Char('&'));
  // SITE11 icons sit further right and its group icons lower: the connector follows.
  const bool variant = SiteRowVariant();
  const int middle = top + (bottom - top) / 2 + (variant && tree_.IsGroupRow(row) ? 4 : 0);
  const int connector = variant ? x + 3 : x - 5;
  // A last child's line stops at the row's middle, where the horizontal stub leaves it; any other
  // row's line runs to the bottom to meet the next sibling.
  VerticalLine(dc, connector, top, parts[0] == QLatin1String("T") ? middle : bottom);
  dc->FillSolidRect(connector, middle, kConnectorLength, 1, kLineColour);
  // For "T&F&T" with x at 43 outside SITE11, the row's own line is at 38, "F" draws the parent's
  // line at 19, and the final "T" draws nothing at 0.
  for (qsizetype k = 1; k < parts.size(); ++k) {
    if (parts[k] == QLatin1String("F")) VerticalLine(dc, connector - kIndentWithLines * static_cast<int>(k), top, bottom);
  }
}

void TreeRowPainter::DrawGroupRowBody(CDC* dc, int row, const CRect& area) {
  const drawStyleTreeView& style = *look_.style;
  const int x = area.left;
  const int top = area.top;
  const int height = area.Height();
  const int middle = top + height / 2;
  const bool variant = SiteRowVariant();
  if (const QImage* icon = GroupIcon(row)) {
    // A 20-pixel icon in the 30-pixel box starts 5 pixels in. The name's place does not depend on
    // the icon, so names line up even when an icon is missing.
    const int iconLeft = variant ? x + kSiteIconLeft : x + (kGroupIconBox - icon->width()) / 2;
    const int iconTop = variant ? top + 8 : top + (height - icon->height()) / 2;
    const CRect iconRect(iconLeft, iconTop, iconLeft + icon->width(), iconTop + icon->height());
    dc->DrawQImage(iconRect, *icon, icon->rect());
    // The icon becomes a hit area only in a tree where groups can join a multiple selection.
    if (selection_.groupMultiSelect) hits_.groupAreas.push_back(iconRect);
  }
  // This starts the line towards the children. Outside SITE11 a child begins 19 pixels further
  // right with its connector 5 back, and 19 - 5 gives the 14 used here.
  if (tree_.Lookups().HasVisibleChildren(row) && TreeRowBuilding::TreeLinesOn()) VerticalLine(dc, x + 14, middle, area.bottom);
  const CString id = tree_.GetItemText(row, kCellId);
  const CString name = tree_.GetItemText(row, kCellName);
  // The font must be selected before the name is measured, since the extent comes from the font in
  // the device context.
  dc->SelectObject(look_.fonts[0]);
  dc->SetTextColor(style.groupFont.colour);
  const int nameWidth = static_cast<int>(dc->GetTextExtent(name).cx);
  const int nameLeft = x + (variant ? kSiteGroupNameLeft : kGroupIconBox);
  CRect nameRect(nameLeft, top, nameLeft + nameWidth, area.bottom);
  // A name of 180 pixels starting at 40 would end at 220; in an area ending at 200 it is cut there
  // and the full name is recorded as a tooltip.
  if (nameRect.right > area.right) {
    nameRect.right = area.right;
    RecordTooltip(row, name, nameRect, nameRect.Width());
  }
  const CString tooltip = tree_.GetItemText(row, kCellTooltip);
  // The group's own tooltip covers the same rectangle as the name, so a cut name with a tooltip
  // has two records, the name's first.
  if (!tooltip.isEmpty()) RecordTooltip(row, tooltip, nameRect, nameRect.Width());
  dc->DrawText(name, &nameRect, variant ? kSiteGroupNameFlags : kNameFlags);
  // Without counts this is the name's right edge, so the home mark follows whichever text comes
  // last.
  const int textEnd = DrawGroupCounts(dc, row, id, nameRect);
  DrawHomeLink(dc, row, textEnd + 5, top, height, area.right);
}

// A department with a home page shows its mark after the texts, centred in the row;
// the click on it is the mouse handler'tree_.s(which opens only web addresses).
void TreeRowPainter::DrawHomeLink(CDC* dc, int row, int x, int top, int height, int right) {
  const Part* group = tree_.FindGroup(tree_.GetItemText(row, kCellId));
  if (group == nullptr || GroupHomeLink(*group).isEmpty()) return;
  const auto mark = look_.treePictures.find(QStringLiteral("icon_org_home.png"));
  if (mark == look_.treePictures.end() || mark->second.isNull()) return;
  const QImage& picture = mark->second;
  // A mark that does not fit whole is left out, and no click area is recorded for it either.
  if (x + picture.width() > right) return;
  const int markTop = top + (height - picture.height()) / 2;
  const CRect rect(x, markTop, x + picture.width(), markTop + picture.height());
  dc->DrawQImage(rect, picture, picture.rect());
  // The link is recorded with the rectangle just drawn, so the clickable area matches the picture
  // exactly.
  tree_.HitAreas().AddHomeLink(rect, GroupHomeLink(*group), tree_.GetItemText(row, kCellName));
}

// "online / total" after the name: only for a group that has or had members and that
// the kind counts users in, where the site shows counts; never for the favourites.
bool TreeRowPainter::GroupCountTexts(int row, CString& online, CString& all) {
  const CString id = tree_.GetItemText(row, kCellId);
  if (tree_.GetStrategy() == nullptr || !tree_.IsGroupRow(row) || id.isEmpty() || id == QLatin1String("-1")) return false;
  Part* group = tree_.FindGroup(id);
  const bool loaded = group != nullptr && GroupLoaded(*group) != 0;
  // A count cell of "0" ends this only while the members are not loaded. A loaded group goes on,
  // and the strategy's own count decides.
  if (tree_.GetItemText(row, kCellText) == QLatin1String("0") && !loaded) return false;
  const int total = tree_.GetStrategy()->CountUsers(id);
  if (total < 1) return false;
  if (ReadIniCached("CLIENT", "USE_TREE_COUNT", "Client.ini", "Y") == QLatin1String("N")) return false;
  // With 3 of 12 online and the texts given here, online is "3" and all is " / 12", or "/12" in
  // SITE11. They stay separate because the painter gives each its own colour.
  online = Text("ST_TREE_COUNT1", u"[COUNT]")
               .replace(QLatin1String("[COUNT]"), QString::number(tree_.GetStrategy()->CountOnlineUsers(id)));
  all = SiteRowVariant() ? QStringLiteral("/%1").arg(total)
                         : Text("ST_TREE_COUNT2", u" / [COUNT]")
                               .replace(QLatin1String("[COUNT]"), QString::number(total));
  return true;
}

int TreeRowPainter::DrawGroupCounts(CDC* dc, int row, const CString&, const CRect& nameRect) {
  CString online, all;
  if (!GroupCountTexts(row, online, all)) return nameRect.right;
  const drawStyleTreeView& style = *look_.style;
  // Both extents below are measured in this font, so it must be selected first. If the name ends
  // at 100 and the online text is 14 wide, that text fills 105 to 119 and the total starts at 119.
  dc->SelectObject(look_.fonts[3]);
  CRect onlineRect(nameRect.right + 5, nameRect.top + (SiteRowVariant() ? 10 : 2), nameRect.right + 5,
                   nameRect.bottom);
  onlineRect.right += static_cast<int>(dc->GetTextExtent(online).cx);
  dc->SetTextColor(style.lineColours[0]);
  dc->DrawText(online, &onlineRect, kLineFlags);
  CRect allRect(onlineRect.right, onlineRect.top, onlineRect.right + static_cast<int>(dc->GetTextExtent(all).cx),
                onlineRect.bottom);
  dc->SetTextColor(style.infoFont.colour);
  dc->DrawText(all, &allRect, kLineFlags);
  return allRect.right;
}

void TreeRowPainter::DrawRoomRowBody(CDC* dc, int row, const CRect& area) {
  const int x = area.left;
  const int height = area.Height();
  const CString title = tree_.GetItemText(row, kCellName);
  // This offset holds for the layout without photos; the other branch replaces it with one derived
  // from the photo width.
  int titleLeft = x + 35;
  if (look_.photosHidden) {
    const auto mark = look_.treePictures.find(QStringLiteral("nophoto_icon_status_favorite.png"));
    if (mark != look_.treePictures.end() && !mark->second.isNull()) DrawPicture(dc, mark->second, x + 8, area.top + 5);
  } else {
    const QImage* photo = RowPhoto(row);
    // The photo is centred by its own height, so one that differs from the style's size still sits
    // in the middle of the row.
    if (photo != nullptr && !photo->isNull()) DrawPicture(dc, *photo, x + 7, area.top + (height - photo->height()) / 2);
    const drawStyleTreeView& style = *look_.style;
    titleLeft = x + style.rowMetrics[0] + 15;
  }
  dc->SelectObject(look_.fonts[2]);
  dc->SetTextColor(kRoomTitleColour);
  CRect titleRect(titleLeft, area.top, area.right, area.bottom);
  dc->DrawText(title, &titleRect, kLineFlags);
}

void TreeRowPainter::DrawUserRowBody(CDC* dc, int row, const CRect& area) {
  const drawStyleTreeView& style = *look_.style;
  const int x = area.left;
  const int top = area.top;
  const int height = area.Height();
  const int middle = top + height / 2;
  const CString id = tree_.GetItemText(row, kCellId);
  const bool own = id == GetMyUserId();
  CString nickname;
  // This call also fills the nickname, which decides below whether the row needs a second line.
  const CString name = DrawnUserName(row, nickname);
  const QImage* presence = PresenceIcon(row);
  int nameLeft = x;
  const bool variant = SiteRowVariant();
  if (look_.photosHidden) {
    const int markLeft = x + (variant ? kSiteIconLeft : 8);
    if (presence != nullptr) {
      const CRect mark(markLeft, top + (height - presence->height()) / 2, markLeft + presence->width(),
                       top + (height - presence->height()) / 2 + presence->height());
      dc->DrawQImage(mark, *presence, presence->rect());
      // Only the user's own presence mark is recorded for the mouse; the marks of other users are
      // just drawn.
      if (own) RecordRowArea(hits_.ownPresenceHits, row, mark);
      nameLeft = mark.right + 5;
    } else {
      nameLeft = x + 8;
    }
  } else {
    const QImage* photo = RowPhoto(row);
    // The rectangle comes from the style and not from the picture, so the mouse areas and the
    // presence mark keep their place when no photo can be drawn.
    const CRect photoRect(x + 7, top + (height - style.rowMetrics[1]) / 2, x + 7 + style.rowMetrics[0],
                          top + (height - style.rowMetrics[1]) / 2 + style.rowMetrics[1]);
    if (photo != nullptr && !photo->isNull()) {
      DrawPicture(dc, *photo, photoRect.left, top + (height - photo->height()) / 2);
    }
    // The photo goes into two pools: as part of the user's area, which the name joins below, and
    // as the photo on its own.
    RecordRowArea(hits_.userHits, row, photoRect);
    RecordRowArea(hits_.photoHits, row, photoRect);
    if (presence != nullptr) {
      // The mark sits in the photo's lower right corner and has to be drawn after it, or the photo
      // would cover it.
      const CRect mark(photoRect.right - presence->width(), photoRect.bottom - presence->height(), photoRect.right,
                       photoRect.bottom);
      dc->DrawQImage(mark, *presence, presence->rect());
      if (own) RecordRowArea(hits_.ownPresenceHits, row, mark);
    }
    nameLeft = x + style.rowMetrics[0] + 15;
  }
  // The right-hand icons first, so that the texts stop before them.
  int right = area.right - 10;
  // The mark's width is taken off the right edge, so the name, nickname and device icons below all
  // stop before it.
  right -= DrawMobileMark(dc, tree_.GetItemText(row, kCellMobile), height, right, top);
  dc->SelectObject(look_.fonts[2]);
  dc->SetTextColor(style.nameFont.colour);
  // With the area ending at 300 and a 20-pixel mobile mark, right is 270, but without photos the
  // name stops at 230, which leaves room for the marks and nickname on the same line.
  const int nameRight = look_.photosHidden ? std::min(right, area.right - kRightIconsRoom) : right;
  const int nameWidth = static_cast<int>(dc->GetTextExtent(name).cx);
  // The outer max keeps a narrow row from giving a reversed rectangle: with nameLeft 60 and
  // nameRight 40 the width becomes 0.
  CRect nameRect(nameLeft, top, std::max(nameLeft, std::min(nameRight, nameLeft + nameWidth)), area.bottom);
  // A second line holds the nickname, except in SITE11 where it follows the name.
  const bool nicknameBelow = !look_.photosHidden && !nickname.isEmpty() && !variant;
  // The name ends 3 pixels above the middle and the nickname starts 3 below it. In a 50-pixel row
  // that is 22 and 28.
  if (nicknameBelow) nameRect.bottom = middle - 3;
  // DT_VCENTER is removed before DT_BOTTOM is added, because the two are competing vertical
  // alignments; the name then rests on the lower edge of its half.
  dc->DrawText(name, &nameRect,
               look_.photosHidden ? kNameFlags : (nicknameBelow ? (kLineFlags & ~DT_VCENTER) | DT_BOTTOM : kLineFlags));
  RecordRowArea(hits_.userHits, row, nameRect);
  // The width measured before the cut is passed, since the rectangle alone no longer tells whether
  // the name was shortened.
  RecordCutText(row, name, nameRect, nameWidth, true);
  int after = nameRect.right + 5;
  const int markTop = top + (height - 14) / 2;
  // Each mark returns the width it took, so a mark that is not shown leaves no gap for the next
  // one.
  after += DrawOwnEditMark(dc, id, after, markTop);
  after += DrawPhoneMark(dc, id, tree_.GetItemText(row, kCellExtra), after, markTop);
  if (variant) {
    // In SITE11 the nickname and device icons continue on the name's line, so this branch ends
    // before the separate nickname line below.
    after += DrawSiteNickname(dc, nickname, after, top, area.bottom, right);
    DrawDeviceIcons(dc, row, after, top, height, right);
    return;
  }
  if (nickname.isEmpty()) return;
  dc->SelectObject(look_.fonts[3]);
  dc->SetTextColor(style.infoFont.colour);
  // When the marks have already passed the right edge, the min gives an empty rectangle rather
  // than a reversed one.
  CRect nickRect = look_.photosHidden ? CRect(std::min(after, right), top, right, area.bottom)
                                 : CRect(nameLeft, middle + 3, right, area.bottom);
  dc->DrawText(nickname, &nickRect, look_.photosHidden ? kNameFlags : (kNameFlags & ~DT_VCENTER) | DT_TOP);
  // The nickname's font is still selected here, so this extent matches the text as drawn.
  RecordCutText(row, nickname, nickRect, static_cast<int>(dc->GetTextExtent(nickname).cx), false);
}

// "(nickname)" in the nickname's look; the width taken, with its 5-pixel gap.
int TreeRowPainter::DrawSiteNickname(CDC* dc, const CString& nickname, int x, int top, int bottom, int right) {
  // Returning 0 without the gap leaves the device icons where the nickname would have started.
  if (nickname.isEmpty() || x >= right) return 0;
  const CString text = QLatin1Char('(') + nickname + QLatin1Char(')');
  dc->SelectObject(look_.fonts[3]);
  dc->SetTextColor(look_.style->infoFont.colour);
  const CSize extent = dc->GetTextExtent(text);
  // The flags used here have no vertical alignment, so the text is centred by its measured height.
  const int textTop = top + (bottom - top - static_cast<int>(extent.cy)) / 2;
  CRect rect(x, textTop, std::min(right, x + static_cast<int>(extent.cx)), bottom);
  dc->DrawText(text, &rect, kSiteNicknameFlags);
  // The visible width is returned: a 40-pixel text with room for 30 gives 35.
  return rect.Width() + 5;
}

// With the extra columns the row carries one availability code per device
// ("office,second,third"); each shows its icon, recorded for the mouse.
int TreeRowPainter::DrawDeviceIcons(CDC* dc, int row, int x, int top, int height, int right) {
  if (qv::SiteProfile().Get(&SiteProfileValues::treeExtraColumns) == 0) return 0;
  const CString devices = tree_.GetItemText(row, kCellExtra);
  if (devices.isEmpty()) return 0;
  const int start = x;
  for (const CString& code : devices.split(QLatin1Char(','))) {
    auto found = look_.phonePictures.find(code.trimmed());
    // A code without a usable picture falls back to the icon of "0"; if that is missing as well,
    // the code is skipped and takes no width.
    if (found == look_.phonePictures.end() || found->second.isNull()) found = look_.phonePictures.find(QStringLiteral("0"));
    if (found == look_.phonePictures.end() || found->second.isNull()) continue;
    const QImage& icon = found->second;
    // The first icon that does not fit ends the loop, so the icons shown are those of the leading
    // codes, in order.
    if (x + icon.width() > right) break;
    const CRect rect(x, top + (height - icon.height()) / 2, x + icon.width(),
                     top + (height - icon.height()) / 2 + icon.height());
    dc->DrawQImage(rect, icon, icon.rect());
    RecordRowArea(hits_.deviceHits, row, rect);
    x = rect.right + 2;
  }
  // The gap after the last icon is included: two 16-pixel icons from 100 move x to 118 and then
  // 136, which returns 36.
  return x - start;
}

CString TreeRowPainter::DrawnUserName(int row, CString& second) {
  const SiteProfileValues site = qv::SiteProfile().Get();
  const CString id = tree_.GetItemText(row, kCellId);
  CString directory = tree_.GetItemText(row, kCellName);
  // The brackets go in before formatting, while the "#" separators that mark the second part are
  // still in the text.
  if (site.treeExtraColumns != 0) directory = BracketSecondPart(directory);
  second = tree_.GetItemText(row, kCellText);
  CString extra;
  CString name = tree_.FormatUserName(id, directory, second, extra);
  // The prefix is added after formatting, so it stands before the whole name and is included when
  // the painter measures the width.
  if (id == GetMyUserId() && site.showMe != 0) name = QStringLiteral("[Me]") + name;
  return name;
}

CString TreeRowPainter::GetGroupCountText(int row) {
  CString online, all;
  // This gives the same texts as the painter, joined, such as "3 / 12", and an empty string for a
  // row where the painter shows no counts.
  return GroupCountTexts(row, online, all) ? online + all : CString();
}
