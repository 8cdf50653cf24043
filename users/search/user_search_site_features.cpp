// The site editions' switches of the user search dialog.
#include "users/search/user_search_site_features.h"

#include "common/site_code.h"

int UserSearchButtonBits() { return GetSiteCode() == QLatin1String("SITE32") ? 0x3 : 0; }

bool UserSearchTipShowsPresence() {
  const CString site = GetSiteCode();
  return site == QLatin1String("SITE32") || site == QLatin1String("SITE38");
}
