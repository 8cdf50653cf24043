/*
 * Checks that a status number is turned into a display text and a tray icon kind, and that the
 * tray tip is cut to length. Text and icon are derived separately, so each case checks both for
 * the same number.
 */
#include "common/status_texts.h"

#include <gtest/gtest.h>

namespace {

// Numbers outside the known range fall back to status 0, as 7 and -1 show. Parentheses apply only
// to custom names. A custom list that is too short gives an empty name, yet status 4 keeps its
// icon.
TEST(StatusTexts, FixedTextsAndCustomNames) {
  const CString custom = QStringLiteral(u"꺼짐,켜짐,잠시");
  const struct {
    int status;
    bool parenthesised;
    CString customStatus;
    CString text;
    int icon;
  } cases[] = {
      {0, false, "", QStringLiteral(u" - 오프라인 표시"), 0},
      {1, false, "", QStringLiteral(u" - 온라인"), 1},
      {1, true, "", QStringLiteral(u" - 온라인"), 1},
      {2, false, "", QStringLiteral(u" - 자리 비움"), 2},
      {3, false, "", QStringLiteral(u" - 다른 용무중"), 3},
      {4, false, "", QStringLiteral(u" - 통화 중"), 4},
      {5, false, "", QStringLiteral(u" - 회의 중"), 5},
      {7, false, "", QStringLiteral(u" - 오프라인 표시"), 0},
      {-1, false, "", QStringLiteral(u" - 오프라인 표시"), 0},
      {1, false, custom, QStringLiteral(u" - 켜짐"), 1},
      {1, true, custom, QStringLiteral(u"(켜짐)"), 1},
      {7, true, custom, QStringLiteral(u"(꺼짐)"), 0},
      {4, false, custom, QStringLiteral(u" - "), 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    EXPECT_EQ(StatusText(c.status, c.parenthesised, c.customStatus), c.text);
    EXPECT_EQ(TrayIconKindForStatus(c.status), c.icon);
  }
  EXPECT_EQ(StatusNames(custom).value(1), QStringLiteral(u"켜짐"));
  EXPECT_EQ(StatusNames("").size(), 6);
}

TEST(StatusTexts, TheTipIsCutToItsField) {
  EXPECT_EQ(TrayTipText("Quorvex7", QStringLiteral(u" - 온라인")), QStringLiteral(u"Quorvex7 - 온라인"));
  // 200 + 4 characters are cut to 127, so nothing of the status part remains.
  EXPECT_EQ(TrayTipText(QString(200, 'a'), " - x").size(), 127);
}

}  // namespace
