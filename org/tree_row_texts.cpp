// CUTreeView: the texts of user rows and the row hit test.
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "org/picker_name_format.h"
#include "org/tree_view.h"
#include "storage/db_emulator.h"

namespace {

constexpr int kSite11GroupBand = 7;  // the top pixels of a SITE11 group row hit nothing

// Only the exact text "Y" turns the duties on.
bool DutiesShown() {
  return ReadIniCached("TREE", "USE_DISP_WORK", "Client.ini", "N") == QLatin1String("Y");
}

}  // namespace

// A value passed in replaces the setting; an empty one leaves the decision to the setting. "Y"
// alone is not enough: the tree's kind must also be in the site's mask.
bool CUTreeView::UseWorkStatus(const CString& value) const {
  const CString setting = value.isEmpty() ? ReadIniCached("TREE", "USE_WORK_STATUS", "Client.ini", "N") : value;
  return setting == QLatin1String("Y") && lookups_.IsTreeKind(qv::SiteProfile().Get(&SiteProfileValues::workStatusKindMask));
}

// An empty text comes straight back, with second and extra left as the caller set them.
CString CUTreeView::FormatUserName(const CString& userId, const CString& text, CString& second, CString& extra) {
  if (text.isEmpty()) return text;
  const SiteProfileValues site = qv::SiteProfile().Get();
  PickerNameOptions options;
  options.workStatus = UseWorkStatus(CString());
  options.separator = ReadSetting("TREE", "USER_SHOW_SPLIT", "Client.ini", "/");
  options.header = ReadSetting("TREE", "HEADER_SEPARATOR", "Client.ini", "");
  options.footer = ReadSetting("TREE", "FOOTER_SEPARATOR", "Client.ini", "");
  options.showDuties = DutiesShown();
  options.dutiesInAllModes = true;
  options.extraPartIndex = site.extraPartIndex;
  options.isPublic = CDBEmulator::GetInstance().GetUserInfoPublic(userId) != 0;
  options.nicknameLabel = site.nicknameLabel != 0;
  options.phoneInName = site.phoneInName != 0;
  options.site11 = IsSite11Edition();
  return FormatPickerUserName(order_.showType, text, second, options, &extra);
}

// Adds up the row heights, so *top ends as the content offset of the row found, or as the total
// height when the result is -1. With 20-pixel rows, y 5 and a scroll offset of 30 give content 35,
// which is row 1 with *top 20.
int CUTreeView::RowUnder(int y, int* top) {
  const int content = y + GetScrollOffset();
  *top = 0;
  for (int row = 0; row < GetRowCount(); ++row) {
    const int height = GetRowHeight(nullptr, row);
    if (*top <= content && content <= *top + height) return row;
    *top += height;
  }
  return -1;
}

int CUTreeView::HitTestRow(int, int y) {
  int top = 0;
  const int row = RowUnder(y, &top);
  // The band is measured in content pixels from the row's own top: for a group in row 0, offsets 0
  // to 6 give -1 and 7 gives the row.
  if (row >= 0 && IsSite11Edition() && IsGroupRow(row) && y + GetScrollOffset() < top + kSite11GroupBand) return -1;
  return row;
}
