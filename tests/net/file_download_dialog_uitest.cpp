// The phone-book download dialog as the organisation tree runs it: modal, with its
// progress bar, ending with 1 when the file arrived and 0 when it did not or the
// user closed it.
#include <QFileInfo>
#include <QProgressBar>

#include "net/file_downloader.h"
#include "platform/window/progress_ctrl.h"
#include "web_test_fixture.h"

namespace {

using webtest::PumpFor;
using webtest::WebServerTest;

// The dialog as it stands once initialised; optionally closed by the user at once.
class CWatchedDownloader : public CFileDownloader {
 public:
  CWatchedDownloader(CWnd* parent, const CString& url, const CString& target, bool closeAtOnce)
      : CFileDownloader(parent, url, target), closeAtOnce_(closeAtOnce) {}
  BOOL OnInitDialog() override {
    const BOOL result = CFileDownloader::OnInitDialog();
    title = GetWidget()->windowTitle();
    if (CProgressCtrl* bar = Progress()) {
      bar->GetRange(lower, upper);
      startPosition = bar->GetPos();
      barVisible = bar->GetWidget() != nullptr && bar->GetWidget()->inherits("QProgressBar");
    }
    if (closeAtOnce_) PostMessage(WM_CLOSE);
    return result;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_DOWNLOAD_PROGRESS) positions.push_back(static_cast<int>(wParam));
    return CFileDownloader::WindowProc(message, wParam, lParam);
  }

  CString title;
  int lower = -1;
  int upper = -1;
  int startPosition = -1;
  bool barVisible = false;
  std::vector<int> positions;

 private:
  bool closeAtOnce_;
};

class FileDownloadDialogTest : public WebServerTest {
 protected:
  void StartWithBook(int size) {
    StartServer([size](const QString& dir) { WriteFile(QDir(dir).filePath("files/book.csv"), QByteArray(size, 'p')); });
    owner_.CreateEx(0, "QvOrgTree", "조직도", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, 0, 0);
  }
  ~FileDownloadDialogTest() override { owner_.DestroyWindow(); }

  CWnd owner_;
};

TEST_F(FileDownloadDialogTest, EndsWithOneWhenTheFileArrived) {
  StartWithBook(300000);
  const QString target = folders_.Path("book.csv");
  CWatchedDownloader dialog(&owner_, Http() + "/files/book.csv?dept=D100", target, false);
  EXPECT_EQ(dialog.DoModal(), 1);
  EXPECT_EQ(QFileInfo(target).size(), 300000);
  EXPECT_EQ(dialog.title, "파일 다운로드");
  EXPECT_TRUE(dialog.barVisible);
  EXPECT_EQ(dialog.lower, 0);
  EXPECT_EQ(dialog.upper, 100);
  EXPECT_EQ(dialog.startPosition, 0);
  ASSERT_FALSE(dialog.positions.empty());
  EXPECT_EQ(dialog.positions.back(), 100);
  EXPECT_TRUE(owner_.IsWindowEnabled());  // given back after the modal run
}

TEST_F(FileDownloadDialogTest, EndsWithZeroOnFailureOrWhenClosed) {
  StartWithBook(20 * 1024 * 1024);
  const QString target = folders_.Path("book.csv");
  CWatchedDownloader failing(&owner_, Http() + "/files/none.csv?dept=D100", target, false);
  EXPECT_EQ(failing.DoModal(), 0);
  EXPECT_FALSE(QFile::exists(target));

  CWatchedDownloader closed(&owner_, Http() + "/files/book.csv?dept=D100", target, true);
  EXPECT_EQ(closed.DoModal(), 0);
  PumpFor(1500);  // the worker notices and drops what it had
  EXPECT_FALSE(QFile::exists(target));
  EXPECT_EQ(QDir(folders_.Path("")).entryList({"book.csv*"}, QDir::Files), QStringList{});
}

}  // namespace
