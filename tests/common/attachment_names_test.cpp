// The check a name from note data passes before it becomes a local file.
#include <gtest/gtest.h>

#include "common/attachment_names.h"

namespace {

TEST(AttachmentNamesTest, OnlyOnePlainEntryOfOneFolderPasses) {
  const struct {
    const char16_t* name;
    bool plain;
  } cases[] = {
      {u"보고서 v2.hwp", true}, {u".hidden", true},  {u"", false},       {u".", false},
      {u"..", false},           {u"a/b", false},     {u"a\\b", false},   {u"c:x", false},
      {u"tab\tname", false},    {u"nl\nname", false}, {u"del\x7f", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsPlainAttachmentName(QString::fromUtf16(c.name)), c.plain) << QString::fromUtf16(c.name).toStdString();
  }
}

TEST(AttachmentNamesTest, APathMayNotClimbOutOfItsFolder) {
  const struct {
    const char* path;
    bool safe;
  } cases[] = {
      {"/home/u/down/a.bin", true},   {"C:\\down\\a.bin", true},  // only the last component is a name
      {"down\\a.bin", true},          {"/home/u/down/../a.bin", false},
      {"down\\..\\..\\a.bin", false}, {"/home/u/down/", false},
      {"/home/u/..a/b.bin", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSafeAttachmentPath(c.path), c.safe) << c.path;
}

}  // namespace
