// The picker tree's photos from the development server: each id is fetched once, however
// often its row is painted, and arrives as a 40 x 40 circle on white.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <algorithm>
#include <map>
#include <memory>

#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "net/photo_download_queue.h"
#include "org/picker_tree.h"
#include "org/tree_records.h"
#include "support/config_table.h"
#include "net/web_test_fixture.h"

namespace {

using webtest::LoggedRequest;
using webtest::PumpUntil;

// Makes a one-coloured picture as JPEG bytes. At 90 x 60 it is neither square nor of the size the
// tree draws, so the tree has to fit it to 40 x 40 itself. JPEG does not keep colours exactly,
// which is why the test compares the centre with a threshold.
QByteArray JpegOf(QColor colour) {
  QImage picture(90, 60, QImage::Format_RGB32);
  picture.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "JPG");
  return bytes;
}

// Puts a picker tree in front of a local web server and counts what it really fetches. Painting a
// user row queues a photo request, StartNextPhotoDownload works the queue off, and the finished
// picture is taken from the picker by id. The config table, the photo queue, the main window and
// the user id are process-wide, so SetUp starts from a clean state and TearDown withdraws them
// again.
class PickerPhotoNetTest : public webtest::WebServerTest {
 protected:
  void SetUp() override {
    ClearIniValueCache();
    // Config values are read from table_ from here on. The test fills in the photo address later,
    // but before the first paint that needs it.
    SetConfigTableAccess(qvtest::MapConfigTable(table_));
    SetMyUserId("kim");
    ClearPhotoRequests();
    CMessengerMgr::GetInstance().SetMainWnd(main_.GetSafeHwnd());
    owner_.CreateEx(0, QStringLiteral("QvPickerPhotoOwner"), QStringLiteral("owner"), WS_POPUP | WS_VISIBLE,
                    CRect(0, 0, 320, 400), nullptr, 0);
  }
  void TearDown() override {
    // The picker is a child of owner_ and works on the three lists of this fixture, so it goes
    // first.
    picker_.reset();
    owner_.DestroyWindow();
    CMessengerMgr::GetInstance().SetMainWnd(0);
    ClearPhotoRequests();
    SetConfigTableAccess(ConfigTableAccess{});
    SetMyUserId("");
  }

  // Picks the photo requests out of the server's log. They are sorted so that the check does not
  // depend on the order of arrival; a second fetch of an id would show up as a repeated entry.
  std::vector<CString> PhotoTargets() const {
    std::vector<CString> targets;
    for (const LoggedRequest& r : LoggedRequests()) {
      if (r.target.rfind("/photos/", 0) == 0) targets.push_back(QString::fromStdString(r.target));
    }
    std::sort(targets.begin(), targets.end());
    return targets;
  }

  std::map<CString, CString> table_;
  CWnd main_;
  CWnd owner_;
  std::unique_ptr<CUTreeCtrl> picker_;
  CStringArray ids_, names_, flags_;
};

TEST_F(PickerPhotoNetTest, EachIdsPhotoIsFetchedOnceAndDrawnAsACircle) {
  StartServer([](const QString& dir) {
    WriteFile(QDir(dir).filePath("photos/lee.jpg"), JpegOf(Qt::red));
    WriteFile(QDir(dir).filePath("photos/park.jpg"), JpegOf(Qt::blue));
  });
  // The <USER_ID> mark is replaced by the id of the row, so lee is asked for as /photos/lee.jpg.
  table_["OTHER_PICTURE_URL"] = Http() + "/photos/<USER_ID>.jpg";
  picker_ = std::make_unique<CUTreeCtrl>();
  ASSERT_TRUE(picker_->CreateTree(CRect(0, 0, 320, 400), &owner_, 1008, RGB(255, 255, 255), CString(), FALSE, 0,
                                  "group", TRUE));
  picker_->SetOwnerLists(&ids_, &names_, &flags_);
  picker_->OnInitialUpdate();
  for (const char* group : {"10", "11"}) {
    auto part = std::make_unique<Part>();
    part->id = group;
    part->parentId = "0";
    part->name = group;
    part->order = group;
    // Marks the group as loaded, so that opening it does not make the picker ask its owner for the
    // members.
    GroupLoaded(*part) = 1;
    picker_->GetPartArray().push_back(std::move(part));
  }
  // lee is in both groups: two rows, one photo.
  for (const auto& [id, group] : {std::pair{"lee", "10"}, std::pair{"park", "10"}, std::pair{"lee", "11"}}) {
    auto user = std::make_unique<User>();
    user->id = id;
    user->partId = group;
    user->info = QStringLiteral("%1#사원").arg(id);
    user->order = "1";
    user->status = "1";
    picker_->GetUserArray().push_back(std::move(user));
  }
  picker_->BuildTree();
  picker_->ExpandPart(0, "10");
  // Opening group 10 has put two rows under it, so the row of group 11 is looked up and not
  // assumed to be 1.
  picker_->ExpandPart(picker_->FindRow("11", CString(), TRUE), "11");
  picker_->ShowWindow(SW_SHOW);
  picker_->redraw();
  picker_->redraw();
  // Three user rows painted twice make six chances to ask, yet two requests are waiting: one per
  // id.
  ASSERT_EQ(PendingPhotoRequests().size(), 2u);

  for (const char* id : {"lee", "park"}) {
    StartNextPhotoDownload();
    ASSERT_TRUE(PumpUntil([&] {
      // Until the download is done GetPhoto gives nothing or the default picture, so the wait ends
      // when another picture is there, or fails after 20 seconds.
      const std::shared_ptr<QImage> photo = picker_->GetPhoto(id);
      return photo != nullptr && !picker_->IsDefaultPhoto(photo);
    }, 20000)) << id;
    // A repaint after the arrival must not queue the id again; the empty queue and the server's
    // log below prove it.
    picker_->redraw();
  }
  EXPECT_TRUE(PendingPhotoRequests().empty());
  EXPECT_EQ(PhotoTargets(), (std::vector<CString>{"/photos/lee.jpg", "/photos/park.jpg"}));

  const std::shared_ptr<QImage> lee = picker_->GetPhoto("lee");
  EXPECT_EQ(lee->size(), QSize(40, 40));
  // White corners and a coloured centre show the circle: the source picture was filled to its
  // edges.
  EXPECT_EQ(QColor(lee->pixel(0, 0)), QColor(Qt::white));
  EXPECT_EQ(QColor(lee->pixel(39, 39)), QColor(Qt::white));
  EXPECT_GT(QColor(lee->pixel(20, 20)).red(), 200);
  EXPECT_GT(QColor(picker_->GetPhoto("park")->pixel(20, 20)).blue(), 200);
}

}  // namespace
