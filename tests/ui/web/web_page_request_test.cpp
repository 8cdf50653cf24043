// The Bearer block of the organisation's pages: the enciphered secret between the
// scheme and the blank line, and no block at all without a secret or to an address
// that is not https.
#include <gtest/gtest.h>

#include "common/settings_sandbox.h"
#include "ui/web/web_page_request.h"

namespace {

TEST(WebPageRequestTest, TheBearerBlockNeedsTheSecretAndAnHttpsAddress) {
  qvtest::SettingsSandbox sandbox;
  EXPECT_EQ(WebPageBearerHeaderBlock("https://gw.example/p"), CString()) << "no secret, no header";
  sandbox.Installed("Client.ini", "SETTING", "WEB_PAGE_SECRET", "bkosmx&$13?");
  ClearIniValueCache();
  for (const char* address : {"http://gw.example/p", "HTTP://gw.example/p", "ftp://gw.example/p", "gw.example/p",
                              " https://gw.example/p", "javascript:https://gw.example/p", ""})
    EXPECT_EQ(WebPageBearerHeaderBlock(address), CString()) << address;
  EXPECT_EQ(WebPageBearerHeaderBlock("HTTPS://gw.example/p"), WebPageBearerHeaderBlock("https://gw.example/p"));
  const CString block = WebPageBearerHeaderBlock("https://gw.example/p");
  EXPECT_TRUE(block.startsWith("Authorization: Bearer ")) << block.toStdString();
  EXPECT_TRUE(block.endsWith("\r\n\r\n"));
  EXPECT_GT(block.size(), CString("Authorization: Bearer \r\n\r\n").size());
  EXPECT_FALSE(block.contains("bkosmx")) << "the secret goes enciphered";
}

}  // namespace
