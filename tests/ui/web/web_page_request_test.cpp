// The Bearer block of the organisation's pages: the enciphered secret between the
// scheme and the blank line, and no block at all without a secret.
#include <gtest/gtest.h>

#include "common/settings_sandbox.h"
#include "ui/web/web_page_request.h"

namespace {

TEST(WebPageRequestTest, TheBearerBlockNeedsTheSecret) {
  qvtest::SettingsSandbox sandbox;
  EXPECT_EQ(WebPageBearerHeaderBlock(), CString()) << "no secret, no header";
  sandbox.Installed("Client.ini", "SETTING", "WEB_PAGE_SECRET", "bkosmx&$13?");
  ClearIniValueCache();
  const CString block = WebPageBearerHeaderBlock();
  EXPECT_TRUE(block.startsWith("Authorization: Bearer ")) << block.toStdString();
  EXPECT_TRUE(block.endsWith("\r\n\r\n"));
  EXPECT_GT(block.size(), CString("Authorization: Bearer \r\n\r\n").size());
  EXPECT_FALSE(block.contains("bkosmx")) << "the secret goes enciphered";
}

}  // namespace
