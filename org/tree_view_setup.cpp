// CUTreeView: the initial update, photos, the group-row menu
// and the notes the tree opens.
#include <QPainter>

#include "common/alert_box.h"
#include "common/broadcaster.h"
#include "common/list_windows.h"
#include "common/picture_processing.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/user_display_names.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/window_openers.h"
#include "net/server_database_commands.h"
#include "org/tree_menu_builder.h"
#include "org/tree_strategy.h"
#include "org/tree_directory_changes.h"
#include "org/tree_notes.h"
#include "org/tree_view.h"
#include "platform/draw/dc.h"
#include "platform/draw/image.h"
#include "storage/db_emulator.h"
#include "ui/skin/draw_styles.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/style_mgr.h"
#include "ui/web/browser_popup.h"

namespace {

// styleImage: the index of the code's picture among the style's six (offline, online,
// away, phone, meeting, other); the six without photo follow them.
struct PresencePicture {
  const char* code;
  const char* name;
  int styleImage;
  const char* mobile;
  const char* phone;
};

// The row order matters: OnInitialUpdate takes the built-in presence names from here in sequence.
// The picture index follows the style's own order, so code "3" uses image 5 while "4" and "5" use
// 3 and 4.
const PresencePicture kPresencePictures[] = {
    {"0", "오프라인", 0, "icon_presence_mobile_offline.png", "icon_presence_uc_offline.png"},
    {"1", "온라인", 1, "icon_presence_mobile_online.png", "icon_presence_uc_possible.png"},
    {"2", "자리비움", 2, "icon_presence_mobile_away.png", "icon_presence_uc_impossible.png"},
    {"3", "다른용무중", 5, "icon_presence_mobile_other.png", "icon_presence_uc_impossible.png"},
    {"4", "통화중", 3, "icon_presence_mobile_phone.png", "icon_presence_uc_offline.png"},
    {"5", "회의중", 4, "icon_presence_mobile_meet.png", "icon_presence_uc_move.png"},
};
constexpr int kNoPhotoImages = 6;

const char* const kTreePictures[] = {"icon_tree_company_opened.png", "icon_tree_company_closed.png",
                                     "icon_tree_group_minus.png",    "icon_tree_group_plus.png",
                                     "icon_link_opened.png",         "icon_link_closed.png",
                                     "icon_org_home.png",            "icon_edit_profile.png",
                                     "icon_presence_uc2_possible.png", "nophoto_icon_status_favorite.png"};


// The look a tree keeps when no "TREEVIEW" record was built.
const drawStyleTreeView& BuiltInTreeStyle() {
  // Lives until the program ends, so look_.style can keep its address. Each tree without a style
  // record shares this one object.
  static const drawStyleTreeView style;
  return style;
}

}  // namespace

// Must run before LoadPresencePictures, which reads look_.style without checking it. The fallback
// makes sure that the pointer is set before the fonts and brushes are taken from it.
void TreeLookLoading::LoadTreeStyle() {
  look_.style = GETSINGLE(CStyleMgr).GetDrawStyleAs<drawStyleTreeView>(QStringLiteral("TREEVIEW"));
  if (look_.style == nullptr) look_.style = &BuiltInTreeStyle();
  CGdiMgr& gdi = GETSINGLE(CGdiMgr);
  // The order here decides which index of look_.fonts holds which font. The loop below runs over
  // look_.fonts, so that array must not have more entries than this list.
  const STYLE_FONT* styleFonts[] = {&look_.style->groupFont, &look_.style->myGroupFont, &look_.style->nameFont,
                                    &look_.style->infoFont};
  for (size_t i = 0; i < look_.fonts.size(); ++i) look_.fonts[i] = gdi.GetDefaultFont(styleFonts[i]->ToFontData());
  // Brushes are found by position: selected row, hovered row, background.
  look_.brushes = {gdi.GetBrush(1, look_.style->selectedColour), gdi.GetBrush(1, look_.style->hoverColour),
              gdi.GetBrush(1, look_.style->backColour)};
}

// Fills the picture maps under the presence code, and the tree pictures under their own file
// names. It depends on look_.photosHidden as well as on the style, so both must be settled
// beforehand.
void TreeLookLoading::LoadPresencePictures() {
  for (const PresencePicture& p : kPresencePictures) {
    // With photos hidden the second half of the style's images is used: code "3" has index 5 and
    // so reads image 5 + 6 = 11. The style must therefore hold at least twelve images.
    const int image = p.styleImage + (look_.photosHidden ? kNoPhotoImages : 0);
    const CString& presence = look_.style->statusImages[static_cast<size_t>(image)];
    look_.presencePictures[p.code] = qv::ReadImageFile(tree_.GetSkinFilePath(presence));
    look_.mobilePictures[p.code] = qv::ReadImageFile(tree_.GetSkinFilePath(QString::fromLatin1(p.mobile)));
    look_.phonePictures[p.code] = qv::ReadImageFile(tree_.GetSkinFilePath(QString::fromLatin1(p.phone)));
  }
  for (const char* name : kTreePictures)
    look_.treePictures[name] = qv::ReadImageFile(tree_.GetSkinFilePath(QString::fromLatin1(name)));
}

// The order of the steps counts: the photo setting and the style come first because
// LoadPresencePictures needs both.
void CUTreeView::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  look_.photosHidden = ReadIniCached("TREE", "HIDE_USER_PHOTO", "Client.ini", "N") == QLatin1String("Y");
  SetStyleName(QStringLiteral("TREEVIEW"));
  lookLoading_.LoadTreeStyle();
  if (ReadIniCached("TREE", "USE_TREE_CHECKBOX", "Client.ini", "[H]N") == QLatin1String("Y")) {
    look_.checkBoxesOn = TRUE;
    // The switch above turns check boxes on for any kind of tree. The picture is loaded only when
    // this tree's kind is among those the site value names.
    if (lookups_.IsTreeKind(qv::SiteValues().Get(&SiteEditionValues::treeCheckBoxKinds))) {
      look_.checkBoxPicture = qv::ReadImageFile(GetSkinFilePath(QStringLiteral("form_radiobtn.png")));
    }
  }
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  EnableLinkDetection(FALSE);
  SetEmoticonSize(20);
  photos_.SetDefault(qv::ReadImageFile(GetSkinFilePath(QStringLiteral("img_profile40.png"))));
  RegisterListWindow(GetSafeHwnd());
  lookLoading_.LoadPresencePictures();
  lookLoading_.AddOverlayButtons();
  if (kind_ == QLatin1String("group")) GetScrollView()->SetWindowText(QStringLiteral("내목록"));
  if (kind_ == QLatin1String("part")) GetScrollView()->SetWindowText(QStringLiteral("조직도"));
  GETSINGLE(CBroadCaster).RegisterWindow(this);
  registered_ = TRUE;
  const CString custom = ReadIniCached("CLIENT", "CUSTOM_STATUS", "Client.ini", "");
  // Cleared first, so that a second pass would not append the built-in names again. A custom list
  // replaces all of them and is matched by position; empty pieces are kept, so "A,,C" gives three
  // names, the middle one blank.
  look_.presenceNames.clear();
  if (custom.isEmpty()) {
    for (const PresencePicture& p : kPresencePictures) look_.presenceNames.push_back(QString::fromUtf8(p.name));
  } else {
    look_.presenceNames = custom.split(QLatin1Char(','));
  }
  tooltip_.Create(this);
  menuSteps_.CreateVideoPage();
  RegisterHotKeys();
}

// SITE04 shows the users picked in the chart and the buddy list through a second
// button over the list.
void TreeLookLoading::AddOverlayButtons() {
  // Both conditions must hold: one of the two tree kinds in the mask, and the site code.
  if (!tree_.Lookups().IsTreeKind(0x1 | 0x2) || GetSiteCode() != QLatin1String("SITE04")) return;
  tree_.AddOverlayButton(tree_.GetSkinFilePath(QStringLiteral("btn_tree_select_userlist.png")),
                         QStringLiteral("선택된 사용자 보기"), 0);
}

// ---- photos ----

LRESULT TreeDirectoryChanges::OnPhotoReady(WPARAM wParam, LPARAM lParam) {
  // Both parameters point to zero-terminated UTF-16 texts. They are copied here, so the sender's
  // buffers are not needed once the two strings exist.
  const CString userId = QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam));
  const CString path = QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam));
  for (int row = 0; row < tree_.GetRowCount(); ++row) {
    // The file is stored only for a user who has a row in this tree, and rows of kind "6" do not
    // count as users here. A user listed in three groups matches three times.
    if (tree_.GetItemText(row, kCellKind) == QLatin1String("6") || tree_.GetItemText(row, kCellId) != userId) continue;
    photos_.StoreFile(userId, path, true);
  }
  tree_.redraw();
  return 0;
}

LRESULT TreeDirectoryChanges::OnPhotoChanged(WPARAM wParam, LPARAM lParam) {
  const CString userId = QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam));
  const CString path = QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam));
  // Unlike OnPhotoReady, this stores the file without looking for a row of that user. The last
  // argument is false in the Site11 edition and true elsewhere.
  photos_.StoreFile(userId, path, !IsSite11Edition());
  tree_.RequestRedraw(FALSE);
  return 0;
}

// ---- the group-row menu and notes ----

void TreeNotes::OpenNoteToItems(const CStringArray& ids, const CStringArray& names, const CStringArray&, int) {
  // The ids and names travel as two comma-joined lists, so they must be in the same order: the
  // strategy gets "a,b" with "Ann,Bob". It decides whether they become single recipients or a
  // group key.
  OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
  if (!ids.isEmpty()) {
    tree_.GetStrategy()->AddGroupRecipients(request, ids.join(QLatin1Char(',')), names.join(QLatin1Char(',')), true);
  }
  // Either a recipient or a group key is enough to open the note. An empty id list, or a strategy
  // that adds nothing, ends in the alert instead.
  if (request.recipientIds.isEmpty() && request.groupKey.isEmpty()) {
    ShowAlertBox(QStringLiteral("쪽지를 전송할 사용자가 없습니다."), tree_.GetSafeHwnd());
    return;
  }
  OpenNoteWindow(request);
}

