// The cloud server's request lines, and the reading and dispatch of listing replies to
// the cloud list's messages.
#include <gtest/gtest.h>

#include "net/cloud_messages.h"
#include "net/cloud_protocol.h"
#include "platform/window/window_api.h"

namespace {

TEST(CloudProtocolTest, EveryRequestLineIsItsTabSeparatedFieldsEndedByCrLfInUtf8) {
  const CloudUser me{"kimms", "김민수 대표이사"};
  struct Case {
    QByteArray built;
    const char* expected;
  };
  const Case cases[] = {
      {CloudListLine("kimms"), "LIST\tkimms\r\n"},
      {CloudSubListLine("", "USER_kimms/문서", "kimms"), "SUBLIST\tUSER_kimms/문서\tkimms\r\n"},
      {CloudSubListLine("lead", "USER_kimms", "kimms"), "SUBLIST\tlead\tUSER_kimms\tkimms\r\n"},
      {CloudCreateLine("USER_kimms/새 폴더", me), "CREATE\tUSER_kimms/새 폴더\tkimms\t김민수 대표이사\r\n"},
      {CloudDeleteLine("kimms", {"USER_kimms/a", "USER_kimms/b", "USER_kimms/c"}),
       "DELETE\tkimms\tUSER_kimms/a|USER_kimms/b|USER_kimms/c\r\n"},
      {CloudRenameLine("USER_kimms/a", "USER_kimms/문서/a"), "RENAME\tUSER_kimms/a\tUSER_kimms/문서/a\r\n"},
      {CloudRenameCheckLine("USER_kimms/a"), "RENAMEYN\tUSER_kimms/a\r\n"},
      {CloudLinkInfoLine("USER_kimms/공유함"), "LINKINFO\tUSER_kimms/공유함\r\n"},
      {CloudCreateLinkLine("USER_kimms/공유함", {"leesy", "parkjh"}), "CREATELINK\tUSER_kimms/공유함\tleesy\tparkjh\r\n"},
      {CloudCreateLinkLine("USER_kimms/공유함", {}), "CREATELINK\tUSER_kimms/공유함\r\n"},
      {CloudDownloadLine("USER_kimms/문서/보고서.txt"), "DOWNLOAD\tUSER_kimms/문서/보고서.txt\r\n"},
      {CloudDownloadFolderLine("USER_kimms/문서"), "DOWNLOADFOLDER\tUSER_kimms/문서\r\n"},
      {CloudDownloadSelectionLine("USER_kimms", {"a.txt", "b.txt"}, {"문서"}),
       "DOWNLOADFILESANDFOLDERS\tUSER_kimms/a.txt\tUSER_kimms/b.txt\tUSER_kimms/문서\r\n"},
      {CloudUploadLine("USER_kimms/문서", "c.txt", me, 5000000000ULL),
       "UPLOAD\tUSER_kimms/문서/c.txt\tkimms\t김민수 대표이사\t5000000000\r\n"},
      {CloudUploadFolderLine("USER_kimms", "사진", me), "UPLOADFOLDER\tUSER_kimms/사진\tkimms\t김민수 대표이사\r\n"},
      {CloudCreateFolderLine("USER_kimms", "사진/여름"), "CREATEFOLDER\tUSER_kimms/사진/여름\r\n"},
      {CloudFileInfoLine("USER_kimms", "사진/여름/a.png", 0), "FILEINFO\tUSER_kimms/사진/여름/a.png\t0\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.built, QByteArray(c.expected));
}

TEST(CloudProtocolTest, AFieldThatWouldBreakTheFramingLeavesTheRequestUnbuilt) {
  const CloudUser me{"kimms", "김민수 대표이사"};
  const QByteArray refused[] = {
      CloudUploadLine("USER_kimms", "a\tb.txt", me, 1),
      CloudCreateLine("USER_kimms/a\r\nLIST\tleesy", me),
      CloudRenameLine("USER_kimms/a", "USER_kimms/b\n"),
      CloudDeleteLine("kimms", {"USER_kimms/a|USER_kimms/b"}),  // one name with a bar is not two
      CloudCreateLinkLine("USER_kimms/x", {"leesy\tparkjh"}),
      CloudUploadLine("USER_kimms", "a.txt", {"kimms", "김\n민수"}, 1),
  };
  for (const QByteArray& line : refused) EXPECT_TRUE(line.isEmpty()) << line.toStdString();
}

struct Heard {
  UINT message;
  CString w;
  CString l;
};

// The cloud list's stand-in: the texts it is lent, copied during the call.
class CloudListWindow : public CWnd {
 public:
  CloudListWindow() { CreateEx(0, "QvCloudListProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CloudListWindow() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message < UM_CLOUD_QUOTA || message > UM_CLOUD_DEPT_QUOTA) return CWnd::WindowProc(message, wParam, lParam);
    if (message == UM_CLOUD_FILE_ROW) {
      heard.push_back({message, reinterpret_cast<const CStringArray*>(wParam)->join('|'), {}});
      return 0;
    }
    heard.push_back({message, Text(wParam), Text(static_cast<WPARAM>(lParam))});
    return 0;
  }
  std::vector<Heard> heard;

 private:
  static CString Text(WPARAM p) {
    return p == 0 ? CString("-") : QString::fromUtf16(reinterpret_cast<const char16_t*>(p));
  }
};

TEST(CloudProtocolTest, TheDispatcherSendsEachKnownLineItsMessageAndIgnoresTheRest) {
  struct Case {
    const char* reply;
    std::vector<Heard> expected;
  };
  const Case cases[] = {
      {"FOLDER\tUSER_kimms\t내 폴더\tkimms\t0\r\n", {{UM_CLOUD_FOLDER_ROW, "USER_kimms", "내 폴더\tkimms\t0"}}},
      {"FOLDER\tp\tn\ta\tb\tc\n", {{UM_CLOUD_FOLDER_ROW, "p", "n\ta\tb"}}},
      {"FOLDER\tp\tn\ta\tb\tc\td\te\n", {{UM_CLOUD_FOLDER_ROW, "p", "n\ta\tb\tc\td"}}},
      {"FOLDER\tp\tn\ta\n", {}},
      {"FILE\t보고서.txt\t1200\tkimms\t김민수\n", {{UM_CLOUD_FILE_ROW, "보고서.txt|1200|kimms|김민수", {}}}},
      {"FILE\ta\t1\tkimms\n", {}},
      {"DELETE\ta|b|\n",
       {{UM_CLOUD_ITEM_DELETED, "a", "-"}, {UM_CLOUD_ITEM_DELETED, "b", "-"}, {UM_CLOUD_ITEM_DELETED, "", "-"}}},
      {"MODIFY\told\tnew\nRELOAD\n", {{UM_CLOUD_ITEM_RENAMED, "old", "new"}, {UM_CLOUD_RELOAD, "-", "-"}}},
      {"LINKINFO\tleesy,parkjh\t이수영,박지훈\n", {{UM_CLOUD_LINK_INFO, "leesy,parkjh", "이수영,박지훈"}}},
      {"RENAMEYN\tN\n", {{UM_CLOUD_RENAME_CHECKED, "N", "-"}}},
      {"\tRENAMEYN\tY\n", {{UM_CLOUD_RENAME_CHECKED, "Y", "-"}}},  // an empty first field gives way
      {"DEPT_FOLDER_SIZE\t10\t20\nFOLDER_SIZE\t1\n", {{UM_CLOUD_DEPT_QUOTA, "10", "20"}}},
      {"RELOAD\nNOSUCH\tx\nRELOAD", {{UM_CLOUD_RELOAD, "-", "-"}}},  // no final LF: no last line
      {"", {}},
  };
  CloudListWindow list;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    list.heard.clear();
    DispatchCloudReply(QString::fromUtf8(c.reply), list.GetSafeHwnd());
    ASSERT_EQ(list.heard.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(list.heard[i].message, c.expected[i].message);
      EXPECT_EQ(list.heard[i].w, c.expected[i].w);
      if (c.expected[i].message != UM_CLOUD_FILE_ROW) {
        EXPECT_EQ(list.heard[i].l, c.expected[i].l);
      }
    }
  }
}

TEST(CloudProtocolTest, AFolderSizeLineStoresTheQuotaBeforeTheListHearsIt) {
  CloudListWindow list;
  SetCloudQuota({});
  DispatchCloudReply("FOLDER_SIZE\t5368709120\t10737418240\r\n", list.GetSafeHwnd());
  ASSERT_EQ(list.heard.size(), 1u);
  EXPECT_EQ(list.heard[0].w, "5368709120");
  EXPECT_EQ(GetCloudQuota().used, 5368709120ULL);
  EXPECT_EQ(GetCloudQuota().total, 10737418240ULL);
}

}  // namespace
