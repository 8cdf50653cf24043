// The preview's file name is made of the received chat id and link: one that would
// lead out of the temporary folder gets no preview, and the line is stored as it came.
#include <gtest/gtest.h>

#include "app/talk_preview.h"
#include "platform/window/window_api.h"

namespace {

TALK_RECORD Line(const CString& chatId, const CString& content) {
  TALK_RECORD line;
  line.chatId = chatId;
  line.talkerId = "lee";
  line.content = content;
  return line;
}

TEST(TalkPreviewName, OnlyAPlainFileNameIsAPreviewName) {
  struct Case {
    const char* chatId;
    const char* content;
    const char* name;  // "" for no preview
  };
  const Case cases[] = {
      {"lee_pic_1", "ATTACH://2048:1/photo.jpg", "[THUMBNAIL]lee_pic_1.jpg"},
      {"lee_rtf_1", "ATTACH://900/memo[richtextfile].rtf", "[RTF]lee_rtf_1.png"},
      {"a..b", "ATTACH://2048:1/photo.jpg", "[THUMBNAIL]a..b.jpg"},
      {"/../../escape", "ATTACH://2048:1/photo.jpg", ""},
      {"x/../../../escape", "ATTACH://900/memo[richtextfile].rtf", ""},
      {"..\\..\\escape", "ATTACH://2048:1/photo.png", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TalkPreviewFileName(Line(c.chatId, c.content)), QString::fromUtf8(c.name)) << c.chatId;
}

TEST(TalkPreviewName, ATeamLineWhoseNameLeadsElsewhereIsNotDownloaded) {
  CWnd owner;
  owner.CreateEx(0, "QvPreviewOwner", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0);
  auto line = std::make_unique<TALK_RECORD>(Line("/../../escape", "ATTACH://1024:1/team.png"));
  EXPECT_FALSE(StartTeamTalkPreviewDownload(line, owner.GetSafeHwnd()));
  EXPECT_NE(line, nullptr);  // still the caller's to store
  owner.DestroyWindow();
}

}  // namespace
