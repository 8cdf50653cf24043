// The fixed-column insert against the general builder over the same columns.
#include "storage/fixed_insert.h"

#include <gtest/gtest.h>

#include "common/json_helpers.h"
#include "support/recording_database_sender.h"

namespace {

const std::vector<CString> kNoteColumns = {
    "sMsgId",   "sSenderId",  "sSenderName",    "sSenderPart",   "sDate",           "cIsSend",  "sSubject",
    "sImage",   "cRead",      "sContent",       "sAttach",       "sReceivers",      "sReceiverNames",
    "sReservedDate", "sAttachOriginal", "sOwnerId", "sGroup", "sBookMark", "sUrlInclude", "sReadComplete",
    "sHiddenReceivers"};

CStringArray DistinctValues(size_t count) {
  CStringArray values;
  for (size_t i = 0; i < count; ++i) values << QStringLiteral("v%1'").arg(i);
  return values;
}

ColumnMap AsMap(const std::vector<CString>& names, const CStringArray& values) {
  ColumnMap columns;
  for (size_t i = 0; i < names.size(); ++i) columns[names[i]] = values[static_cast<qsizetype>(i)];
  return columns;
}

TEST(FixedInsert, BuildsWhatTheColumnMapBuilds) {
  const FixedInsert insert(STORE_TABLE_MESSAGE, kNoteColumns);
  const CStringArray values = DistinctValues(kNoteColumns.size());
  for (const int mirror : {0, SDB_MESSAGE, SDB_MESSAGE | SDB_JSON}) {
    qvtest::MirrorSwitches switches(mirror);
    const BuiltStatement fixed = insert.Build(values);
    const BuiltStatement general = BuildStoreInsert(STORE_TABLE_MESSAGE, AsMap(kNoteColumns, values));
    ASSERT_FALSE(fixed.sql.isEmpty()) << mirror;
    EXPECT_EQ(fixed.sql, general.sql) << mirror;
    EXPECT_EQ(fixed.values, general.values) << mirror;  // bound in the columns' name order, not the given one
    EXPECT_EQ(WriteJsonCompact(fixed.request), WriteJsonCompact(general.request)) << mirror;
  }
}

TEST(FixedInsert, BuildsNothingForAWrongCountOrAnUnknownColumn) {
  qvtest::MirrorSwitches off(0);
  const FixedInsert insert(STORE_TABLE_MESSAGE, kNoteColumns);
  EXPECT_TRUE(insert.Build(DistinctValues(kNoteColumns.size() - 1)).sql.isEmpty());
  EXPECT_TRUE(insert.Build(DistinctValues(kNoteColumns.size() + 1)).sql.isEmpty());
  const FixedInsert unknown(STORE_TABLE_MESSAGE, {"sMsgId", "sNoSuchColumn"});
  EXPECT_TRUE(unknown.Build({"a", "b"}).sql.isEmpty());
}

}  // namespace
