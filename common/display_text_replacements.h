#pragma once
// The site's wording: each entry of the site record's display-text replacements
// ("search text", a tab, "replacement") is applied in order as a replace-all to a
// text about to be shown. Entries without a tab are skipped.
#include "platform/win_types.h"

namespace qv {
CString ApplyDisplayTextReplacements(CString text);
}  // namespace qv
