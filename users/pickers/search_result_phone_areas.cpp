// CSearchResult: the office phone states of the rows (after the first line, or at
// the right with [TREE] USE_DISP_WORK), SITE12's mobile call buttons, the hand over
// them and the calls a click on one places.
#include <algorithm>
#include <initializer_list>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/user_folders.h"
#include "platform/draw/dc.h"
#include "platform/window/cursor.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_image.h"
#include "users/pickers/search_result.h"

namespace {

constexpr int kPhonePresenceOption = 1;
enum PhoneImage { kPossible = 0, kImpossible = 1, kOffline = 2, kMoved = 3 };

// Phone codes: "1" reachable, "2" and "3" not ("3" busy on a call), "5" moved, any
// other offline.
PhoneImage PhoneImageOf(const CString& code) {
  switch (code.toInt()) {
    case 1:
      return kPossible;
    case 2:
    case 3:
      return kImpossible;
    case 5:
      return kMoved;
    default:
      return kOffline;
  }
}

CString PhoneStatusOf(const CString& id) {
  const User* user = CDBEmulator::GetInstance().FindUser(id);
  return user != nullptr ? user->phoneStatus : CString();
}

}  // namespace

void CSearchResult::SetPhonePresence(BOOL on) {
  phonePresence_ = on != FALSE;
  phoneImages_.clear();
  mobileImages_.clear();
  if (!phonePresence_) return;
  for (const char* name : {"icon_presence_mobile_online.png", "icon_presence_mobile_offline.png",
                           "icon_presence_mobile_away.png", "icon_presence_mobile_meet.png",
                           "icon_presence_mobile_other.png", "icon_presence_mobile_phone.png"})
    mobileImages_.push_back(qv::LoadSkinPixels(GetSkinImagePath(name)));
  const bool work = ReadIniCached("TREE", "USE_DISP_WORK", "Client.ini", "N") == QLatin1String("Y");
  const std::initializer_list<const char*> plain{"icon_presence_uc_possible.png", "icon_presence_uc_impossible.png",
                                                 "icon_presence_uc_offline.png", "icon_presence_uc_move.png"};
  const std::initializer_list<const char*> search{
      "icon_presence_search_uc_possible.png", "icon_presence_search_uc_impossible.png",
      "icon_presence_search_uc_offline.png", "icon_presence_search_uc_move.png"};
  for (const char* name : work ? search : plain) phoneImages_.push_back(qv::LoadSkinPixels(GetSkinImagePath(name)));
}

bool CSearchResult::PhoneStatesShown() const {
  return phonePresence_ && !phoneImages_.empty() && Switches().useUc.load() != 0 &&
         (qv::SiteProfile().Get(&SiteProfileValues::callOptions) & kPhonePresenceOption) != 0;
}

void CSearchResult::DrawPhonePresence(CDC* dc, int row, int x, int right, int lineTop, int lineHeight) {
  const CString id = RowUserId(row);
  if (CDBEmulator::GetInstance().FindUser(id) == nullptr) return;
  const QImage& image = phoneImages_[PhoneImageOf(GetItemText(row, kPhonePresence))];
  if (image.isNull() || x + image.width() > right) return;
  const int y = lineTop + (lineHeight - image.height() + 1) / 2;
  const CRect rect(x, y, x + image.width(), y + image.height());
  dc->DrawQImage(rect, image, image.rect());
  phoneAreas_.push_back({id, rect});
}

CString CSearchResult::PhoneAreaUserAt(CPoint point) const {
  for (const PHONE_AREA& area : phoneAreas_)
    if (area.rect.PtInRect(point)) return area.id;
  return CString();
}

// Free phones on both sides give a call; with the own phone busy the call can be
// passed on where transfers are allowed.
bool CSearchResult::PhoneAreaTakesClick(const CString& id) const {
  if (PhoneStatusOf(id) != QLatin1String("1")) return false;
  const CString mine = PhoneStatusOf(GetMyUserId());
  return mine == QLatin1String("1") ||
         (mine == QLatin1String("3") && ReadSetting("CLIENT", "USE_TRANSFER", "Client.ini", "Y") == QLatin1String("Y"));
}

bool CSearchResult::PointerOverOwnArea(CPoint point) {
  const CString id = PhoneAreaUserAt(point);
  const bool onMobile = std::any_of(mobileAreas_.begin(), mobileAreas_.end(),
                                    [point](const PHONE_AREA& area) { return area.rect.PtInRect(point) != FALSE; });
  if (!onMobile && (id.isEmpty() || !PhoneAreaTakesClick(id))) return false;
  ::SetCursor(LoadCursor(nullptr, IDC_HAND));
  return true;
}

// The own phone state takes the click and calls nobody. A mobile call button asks
// and dials with telephony on, and the release goes on to the list.
bool CSearchResult::ReleaseOnOwnArea(CPoint point) {
  const CString id = PhoneAreaUserAt(point);
  if (id.isEmpty()) {
    for (const PHONE_AREA& area : mobileAreas_) {
      if (!area.rect.PtInRect(point)) continue;
      if (Switches().useUc.load() != 0) AskAndCall(area.id, true);
      break;
    }
    return false;
  }
  if (id != GetMyUserId() && PhoneAreaTakesClick(id) &&
      qv::SiteProfile().Get(&SiteProfileValues::searchCallsOff) == 0)
    CallByPhoneStates(id);
  return true;
}
