/*
 * Applies the site's replacement entries one after another, each to the previous result: with a to
 * b followed by b to c, an "a" ends up as "c".
 */
#include "common/display_text_replacements.h"

#include "common/site_values.h"

namespace qv {

CString ApplyDisplayTextReplacements(CString text) {
  const CStringArray entries = SiteValues().Get(&SiteEditionValues::displayTextReplacements);
  for (const CString& entry : entries) {
    const int tab = entry.indexOf('\t');
    if (tab < 0) continue;
    const CString search = entry.left(tab);
    // An empty search text would match at every position of the text.
    if (search.isEmpty()) continue;
    text.replace(search, entry.mid(tab + 1));
  }
  return text;
}

}  // namespace qv
