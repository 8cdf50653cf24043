// The callers' filters ("caption|patterns|...||") as the dialog's name filters.
#include <gtest/gtest.h>

#include "platform/open_file_dialog.h"

namespace {

// Each caption is joined with its patterns in parentheses, semicolons turned into spaces:
// "Documents|*.hwp;*.pdf" becomes "Documents (*.hwp *.pdf)". The closing bars yield no entry, nor
// does a caption without patterns.
TEST(OpenFileDialogFilterTest, PairsBecomeNameFiltersAndEmptyPairsAreDropped) {
  const struct {
    const char* filter;
    QStringList expected;
  } cases[] = {
      {"Image Files (bmp,jpg,png,gif)|*.bmp;*.jpg;*.jpeg;*.png;*.gif||",
       {"Image Files (bmp,jpg,png,gif) (*.bmp *.jpg *.jpeg *.png *.gif)"}},
      {"Documents|*.hwp;*.pdf|All|*.*||", {"Documents (*.hwp *.pdf)", "All (*.*)"}},
      {"", {}},
      {"No patterns|", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(QtNameFilters(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}

}  // namespace
