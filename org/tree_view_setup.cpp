// CUTreeView: the initial update, the plain row painter, photos, the group-row menu
// and the notes the tree opens.
#include <QPainter>

#include "common/alert_box.h"
#include "common/broadcaster.h"
#include "common/list_windows.h"
#include "common/picture_processing.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_values.h"
#include "common/text_resources.h"
#include "common/window_openers.h"
#include "org/tree_menu_builder.h"
#include "org/tree_strategy.h"
#include "org/tree_view.h"
#include "platform/draw/dc.h"
#include "storage/db_emulator.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/web/browser_popup.h"

namespace {

struct PresencePicture {
  const char* code;
  const char* name;
  const char* withPhoto;
  const char* mobile;
  const char* phone;
};

const PresencePicture kPresencePictures[] = {
    {"0", "오프라인", "icon_status_offline.png", "icon_presence_mobile_offline.png", "icon_presence_uc_offline.png"},
    {"1", "온라인", "icon_status_online.png", "icon_presence_mobile_online.png", "icon_presence_uc_possible.png"},
    {"2", "자리비움", "icon_status_away.png", "icon_presence_mobile_away.png", "icon_presence_uc_impossible.png"},
    {"3", "다른용무중", "icon_status_other.png", "icon_presence_mobile_other.png", "icon_presence_uc_impossible.png"},
    {"4", "통화중", "icon_status_phone.png", "icon_presence_mobile_phone.png", "icon_presence_uc_offline.png"},
    {"5", "회의중", "icon_status_meeting.png", "icon_presence_mobile_meet.png", "icon_presence_uc_move.png"},
};

const char* const kTreePictures[] = {"icon_tree_company_opened.png", "icon_tree_company_closed.png",
                                     "icon_tree_group_minus.png",    "icon_tree_group_plus.png",
                                     "icon_link_opened.png",         "icon_link_closed.png",
                                     "icon_org_home.png",            "icon_edit_profile.png",
                                     "icon_presence_uc2_possible.png", "nophoto_icon_status_favorite.png"};

constexpr int kPhotoSize = 40;
constexpr int kPhotoRadius = 20;
constexpr int kIndentPerLevel = 16;
constexpr int kGroupRowHeight = 30;
constexpr int kUserRowHeight = 50;
constexpr int kUserRowHeightNoPhoto = 30;

COLORREF PresenceColour(const CString& code) {
  if (code == QLatin1String("1")) return RGB(76, 175, 80);
  if (code == QLatin1String("2")) return RGB(255, 193, 7);
  if (code == QLatin1String("3") || code == QLatin1String("4") || code == QLatin1String("5")) return RGB(229, 57, 53);
  return RGB(189, 189, 189);
}

CString FirstParts(const CString& info, int count) {
  const CStringArray parts = info.split(QLatin1Char('#'));
  CStringArray kept;
  for (int i = 0; i < parts.size() && i < count; ++i) {
    if (!parts[i].isEmpty()) kept.push_back(parts[i]);
  }
  return kept.join(QLatin1Char(' '));
}

}  // namespace

void CUTreeView::LoadPresencePictures() {
  const CString prefix = photosHidden_ ? QStringLiteral("nophoto_") : CString();
  for (const PresencePicture& p : kPresencePictures) {
    const CString withPhoto = QString::fromLatin1(p.withPhoto);
    presencePictures_[p.code] = QImage(GetSkinFilePath(prefix + withPhoto));
    mobilePictures_[p.code] = QImage(GetSkinFilePath(QString::fromLatin1(p.mobile)));
    phonePictures_[p.code] = QImage(GetSkinFilePath(QString::fromLatin1(p.phone)));
  }
  for (const char* name : kTreePictures) treePictures_[name] = QImage(GetSkinFilePath(QString::fromLatin1(name)));
}

void CUTreeView::OnInitialUpdate() {
  CUListCtrl::OnInitialUpdate();
  photosHidden_ = ReadIniCached("TREE", "HIDE_USER_PHOTO", "Client.ini", "N") == QLatin1String("Y");
  SetStyleName(QStringLiteral("TREEVIEW"));
  if (ReadIniCached("TREE", "USE_TREE_CHECKBOX", "Client.ini", "[H]N") == QLatin1String("Y")) {
    checkBoxesOn_ = TRUE;
    if (IsTreeKind(qv::SiteValues().Get(&SiteEditionValues::treeCheckBoxKinds))) {
      checkBoxPicture_ = QImage(GetSkinFilePath(QStringLiteral("form_radiobtn.png")));
    }
  }
  SetRowSelectMode(TRUE);
  EnableHoverTracking(TRUE);
  EnableLinkDetection(FALSE);
  SetEmoticonSize(20);
  defaultPhoto_ = std::make_shared<QImage>(GetSkinFilePath(QStringLiteral("img_profile40.png")));
  RegisterListWindow(GetSafeHwnd());
  LoadPresencePictures();
  if (kind_ == QLatin1String("group")) GetScrollView()->SetWindowText(QStringLiteral("내목록"));
  if (kind_ == QLatin1String("part")) GetScrollView()->SetWindowText(QStringLiteral("조직도"));
  GETSINGLE(CBroadCaster).RegisterWindow(this);
  registered_ = TRUE;
  const CString custom = ReadIniCached("CLIENT", "CUSTOM_STATUS", "Client.ini", "");
  presenceNames_.clear();
  if (custom.isEmpty()) {
    for (const PresencePicture& p : kPresencePictures) presenceNames_.push_back(QString::fromUtf8(p.name));
  } else {
    presenceNames_ = custom.split(QLatin1Char(','));
  }
  CreateVideoPage();
}

// Made only where video is used: the web engine loads with it.
void CUTreeView::CreateVideoPage() {
  if (ReadSetting("CLIENT", "USE_VIDEO", "Client.ini", "N") != QLatin1String("Y")) return;
  const CString url = CDBEmulator::GetInstance().GetConfigValue("VIDEO_CREATE_URL");
  if (url.isEmpty() || videoPage_ != nullptr) return;
  videoPage_ = std::make_unique<CBrowserPopup>();
  if (!videoPage_->CreateHidden(this, url, 0)) {
    videoPage_.reset();
    return;
  }
  videoPage_->ShowWindow(SW_SHOW);
  videoPage_->OnInitialUpdate();
}

// ---- the plain row painter ----

int CUTreeView::GetRowHeight(CDC*, int row) {
  if (IsGroupRow(row)) return kGroupRowHeight;
  return photosHidden_ ? kUserRowHeightNoPhoto : kUserRowHeight;
}

int CUTreeView::DrawRow(Gdiplus::Graphics*, CDC* dc, int row, int left, int top, int width, int bottom,
                        BOOL selected, BOOL hover, BOOL) {
  const int height = bottom - top;
  if (row < 0 || row >= GetRowCount()) return height;
  const CRect rowRect(left, top, left + width, bottom);
  dc->FillSolidRect(&rowRect, selected ? RGB(0xFF, 0xEF, 0xA5) : hover ? RGB(0xF2, 0xF2, 0xF2) : RGB(0xFF, 0xFF, 0xFF));
  const int indent = left + 10 + std::max(0, GetItemText(row, kCellDepth).toInt()) * kIndentPerLevel;
  CUFont* font = GETSINGLE(CGdiMgr).GetFont(-13, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, QStringLiteral("맑은 고딕"));
  CFont* previous = dc->SelectObject(font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(RGB(51, 51, 51));
  CString text;
  int textLeft = indent;
  if (IsGroupRow(row)) {
    const bool open = IsGroupExpanded(GetItemText(row, kCellId));
    text = (open ? QStringLiteral("▾ ") : QStringLiteral("▸ ")) + GetItemText(row, kCellName);
  } else {
    const CRect dot(indent, top + height / 2 - 4, indent + 8, top + height / 2 + 4);
    dc->FillSolidRect(&dot, PresenceColour(GetItemText(row, kCellKind)));
    textLeft = indent + 14;
    text = FirstParts(GetItemText(row, kCellName), 2);
    const CString nickname = GetItemText(row, kCellText);
    if (!nickname.isEmpty()) text += QStringLiteral("  ") + nickname;
  }
  CRect textRect(textLeft, top, left + width - 4, bottom);
  dc->DrawText(text, &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SelectObject(previous);
  return height;
}

// ---- photos ----

const QImage* CUTreeView::GetPhoto(const CString& userId) const {
  const auto found = photos_.find(userId);
  if (found != photos_.end()) return found->second.get();
  return defaultPhoto_.get();
}

void CUTreeView::DropPhoto(const CString& userId) { photos_.erase(userId); }

void CUTreeView::StorePhoto(const CString& userId, const CString& path, bool letterBox) {
  DropPhoto(userId);
  QImage picture = LoadPictureFile(path);
  ApplyExifOrientation(picture);
  if (!picture.isNull() && letterBox) picture = ScaleImage(picture, kPhotoSize, kPhotoSize, false);
  if (!picture.isNull()) picture = MakeRoundedImage(picture, kPhotoRadius, qRgb(255, 255, 255));
  photos_[userId] = std::make_shared<QImage>(picture);
}

LRESULT CUTreeView::OnPhotoReady(WPARAM wParam, LPARAM lParam) {
  const CString userId = QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam));
  const CString path = QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam));
  for (int row = 0; row < GetRowCount(); ++row) {
    if (GetItemText(row, kCellKind) == QLatin1String("6") || GetItemText(row, kCellId) != userId) continue;
    StorePhoto(userId, path, true);
  }
  redraw();
  return 0;
}

LRESULT CUTreeView::OnPhotoChanged(WPARAM wParam, LPARAM lParam) {
  const CString userId = QString::fromUtf16(reinterpret_cast<const char16_t*>(wParam));
  const CString path = QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam));
  StorePhoto(userId, path, GetSiteCode() != QLatin1String("SITE11"));
  RequestRedraw(FALSE);
  return 0;
}

// ---- the group-row menu and notes ----

void CUTreeView::PrepareGroupMenu(CMenu* menu, int row) {
  BuildTreeMenu(menu, PartMenuItems());
  RenameMenuCommand(menu, treemenu::kAddTopGroup,
                    GETSINGLE(CResourceMgr).GetString("ST_BUDDY_ADD_TOP_GROUP", "최 상위 그룹 생성"));
  RenameMenuCommand(menu, treemenu::kSortByName,
                    GETSINGLE(CResourceMgr).GetString("ST_USER_SORT_METHOD_ASCENDING", "가나다순 정렬"));
  if (ReadIniCached("TREE", "USE_TRANSFER_GROUP", "Client.ini", "Y") == QLatin1String("N")) {
    DeleteMenuCommand(menu, treemenu::kTransferGroup);
  }
  if (ReadIniCached("TREE", "USE_CUSTOM_TREE_SORTING", "Client.ini", "Y") == QLatin1String("N")) {
    const int sort = MenuPositionOf(menu, QStringLiteral("사용자 정렬 방식"));
    if (sort >= 0) menu->DeleteMenu(static_cast<UINT>(sort), MF_BYPOSITION);
  }
  if (!(kind_ == QLatin1String("group") && GetSiteCode() == QLatin1String("SITE23"))) {
    DeleteMenuCommand(menu, treemenu::kSortByName);
  }
  const CString id = row >= 0 && row < GetRowCount() ? GetItemText(row, kCellId) : CString();
  const CString kind = row >= 0 && row < GetRowCount() ? GetItemText(row, kCellKind) : CString();
  strategy_->CustomizeGroupMenu(menu, id, kind);
}

void CUTreeView::OpenNoteToItems(const CStringArray& ids, const CStringArray& names, const CStringArray&, int) {
  OPEN_MESSAGE_PARAM request;
  if (!ids.isEmpty()) {
    strategy_->AddGroupRecipients(request, ids.join(QLatin1Char(',')), names.join(QLatin1Char(',')), true);
  }
  if (request.recipientIds.isEmpty() && request.groupIds.isEmpty()) {
    ShowAlertBox(QStringLiteral("쪽지를 전송할 사용자가 없습니다."), GetSafeHwnd());
    return;
  }
  OpenNoteWindow(request);
}

void CUTreeView::StartGroupsAction(const CString&, const CString&, const CString&) {}

void CUTreeView::StartGroupAction(const CString&, const CString&, const CString&) {}
