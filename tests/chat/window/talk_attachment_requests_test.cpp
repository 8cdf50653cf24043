// The attachment line of a co-editing document the cloud-document worker registered.
#include <gtest/gtest.h>

#include "chat/window/talk_attachment_messages.h"
#include "common/text_escapes.h"

namespace {

TEST(CloudDocumentLine, TheFirstFileWithItsSizeAddressAndEndDate) {
  CString path;
  const CString json =
      R"({"downUrl":"http://docs/x?a=1&b=2","endDate":"20271231","fileList":[{"filePath":"plan.hwp","FileSize":"123"},)"
      R"({"filePath":"second.hwp","FileSize":"9"}]})";
  // The second file is ignored. The line carries the size, the name, an empty field, the encoded
  // address and the end date.
  EXPECT_EQ(CloudDocumentLineText(json, &path),
            "ATTACH://123/plan.hwp||" + UrlEncodeAnsi("http://docs/x?a=1&b=2") + "/20271231");
  EXPECT_EQ(path, "plan.hwp");

  // Without both a path and a size for a first file there is no line, and the caller's path
  // variable keeps its old value.
  for (const char* none : {R"({"fileList":[]})", R"({"fileList":[{"filePath":"a.hwp"}]})",
                           R"({"fileList":[{"FileSize":"1"}]})", R"({"fileList":"a"})", "not json", R"([1])"}) {
    CString untouched = "kept";
    EXPECT_TRUE(CloudDocumentLineText(none, &untouched).isEmpty()) << none;
    EXPECT_EQ(untouched, "kept") << none;
  }
}

}  // namespace
