// Two small parts of the tree: its photo cache, where the default photo stands in for
// many ids and outlives each of them, and the drag rule that scrolls the rows while a
// drag nears the list's top or bottom edge.
#include <gtest/gtest.h>

#include "org/tree_drag_state.h"
#include "org/tree_photo_cache.h"

namespace {

QImage Filled(QRgb colour) {
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(colour);
  return picture;
}

}  // namespace

TEST(TreePhotoCacheTest, TheDefaultStandsInForManyIdsAndOutlivesEach) {
  TreePhotoCache photos;
  photos.SetDefault(Filled(qRgb(1, 1, 1)));
  EXPECT_FALSE(photos.Find("u1").has_value());
  EXPECT_TRUE(photos.IsDefault(photos.PhotoOrDefault("u1")));

  EXPECT_EQ(photos.StandIn("u1"), photos.Default());
  EXPECT_EQ(photos.StandIn("u2"), photos.Default());
  ASSERT_TRUE(photos.Find("u1").has_value());
  EXPECT_TRUE(photos.IsDefault(*photos.Find("u1")));

  // The id's own picture replaces the stand-in; the other id keeps the default.
  const QImage* own = photos.Store("u1", Filled(qRgb(9, 9, 9)));
  EXPECT_EQ(*photos.Find("u1"), own);
  EXPECT_EQ(own->pixel(0, 0), qRgb(9, 9, 9));
  EXPECT_TRUE(photos.IsDefault(photos.PhotoOrDefault("u2")));

  photos.Drop("u2");
  photos.Clear();
  EXPECT_FALSE(photos.Find("u1").has_value());
  ASSERT_NE(photos.Default(), nullptr);
  EXPECT_EQ(photos.Default()->pixel(0, 0), qRgb(1, 1, 1));

  photos.Release();
  EXPECT_EQ(photos.Default(), nullptr);
}

// Before the default is loaded an id may stand in with nothing: it is held (so its
// picture is not asked for again) though there is no picture to draw.
TEST(TreePhotoCacheTest, AnIdStandingInBeforeTheDefaultIsHeldWithoutAPicture) {
  TreePhotoCache photos;
  EXPECT_EQ(photos.StandIn("u1"), nullptr);
  ASSERT_TRUE(photos.Find("u1").has_value());
  EXPECT_EQ(*photos.Find("u1"), nullptr);
}

TEST(TreeDragStateTest, ADragNearAnEdgeScrollsOneStep) {
  struct Case {
    int y, height, offset, wanted;
  };
  const Case cases[] = {
      {0, 300, 100, 80},    {19, 300, 100, 80},   {20, 300, 100, 100},  {279, 300, 100, 100},
      {280, 300, 100, 120}, {400, 300, 100, 120}, {-5, 300, 0, -20},    {10, 30, 50, 30},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TreeDragState::ScrollOffsetFor(c.y, c.height, c.offset), c.wanted) << c.y << " of " << c.height;
  }
}
