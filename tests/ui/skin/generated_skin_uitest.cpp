// The generated skin in the program folder matches its description: every image
// exists with the described size, animations have their frame counts, icons their
// sizes; two glyph names never draw one picture; and the generated emoticon set names
// files that exist.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "platform/draw/graphics.h"
#include "platform/profile_file.h"
#include "ui/skin/skin_description.h"

namespace {

QString GeneratedPath(const QString& name) {
  QString relative = name;
  relative.replace('\\', '/');
  return QDir::cleanPath(QStringLiteral(QV_PROGRAM_BIN_DIR "/Skins/") + relative);
}

TEST(GeneratedSkin, OutputMatchesTheDescription) {
  const auto entries = qvtest::ReadSkinDescription();
  ASSERT_FALSE(entries.empty());
  int checked = 0;
  for (const auto& entry : entries) {
    for (const QString& name : entry.Names()) {
      const QString path = GeneratedPath(name);
      const std::string where = name.toStdString();
      ASSERT_TRUE(QFileInfo(path).isFile()) << where << " was not generated";
      const QString layout = entry.Layout();
      if (layout.startsWith("ico:")) {
        QImageReader reader(path);
        const QStringList sizes = layout.mid(4).split(',');
        EXPECT_EQ(reader.imageCount(), sizes.size()) << where;
        std::set<int> found;
        for (int i = 0; i < reader.imageCount(); ++i) {
          reader.jumpToImage(i);
          found.insert(reader.size().width());
        }
        for (const QString& s : sizes) EXPECT_TRUE(found.count(s.toInt())) << where << " lacks size " << s.toStdString();
        ++checked;
        continue;
      }
      Gdiplus::Image image(path);
      EXPECT_EQ(static_cast<int>(image.GetWidth()), entry.width) << where;
      EXPECT_EQ(static_cast<int>(image.GetHeight()), entry.height) << where;
      if (layout.startsWith("anim:")) {
        EXPECT_EQ(static_cast<int>(image.GetFrameCount()), layout.mid(5).toInt()) << where;
        // Animations are drawn over any background: their corners are clear in every frame.
        for (UINT frame = 0; frame < image.GetFrameCount(); ++frame) {
          image.SelectActiveFrame(frame);
          EXPECT_EQ(qAlpha(image.Pixels()->pixel(0, 0)), 0) << where << " frame " << frame;
        }
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 520);
}

TEST(GeneratedSkin, EmoticonIndexNamesExistingPictures) {
  const QString folder = QStringLiteral(QV_PROGRAM_BIN_DIR "/emoticon/");
  const QString ini = folder + "emoticon.ini";
  CString groups;
  GetPrivateProfileString("GROUP", "LIST", "", groups, 2048, ini);
  ASSERT_FALSE(groups.isEmpty());
  int faces = 0;
  int animated = 0;
  for (const QString& group : groups.split('/')) {
    CString list;
    GetPrivateProfileString(group, "LIST", "", list, 2048, ini);
    ASSERT_FALSE(list.isEmpty()) << group.toStdString();
    for (const QString& name : list.split('/')) {
      const bool gif = QFileInfo::exists(folder + name + ".gif");
      EXPECT_TRUE(gif || QFileInfo::exists(folder + name + ".png")) << name.toStdString();
      if (gif) {
        Gdiplus::Image image(folder + name + ".gif");
        EXPECT_GT(image.GetFrameCount(), 1u) << name.toStdString();
        ++animated;
      }
      ++faces;
    }
  }
  EXPECT_GE(faces, 24);
  EXPECT_GE(animated, 4);
}

// Pictures whose readers take them apart or float them show what they stand for at
// the places those readers use: a plain tab strip's faces are clear but for the
// selected tab's underline under its caption, the floating write button is a single
// round picture, a bookmark star is filled when on and hollow when off.
TEST(GeneratedSkin, PicturesShowWhatTheirReadersDraw) {
  struct Probe {
    const char* name;
    int x, y;
    bool opaque;
  };
  const Probe probes[] = {
      {"msg_list_tab1_selected.png", 20, 26, true},  {"msg_list_tab1_selected.png", 20, 5, false},
      {"msg_list_tab1_selected.png", 2, 26, false},  {"msg_list_tab2_selected.png", 20, 25, true},
      {"msg_list_tab1_normal.png", 20, 26, false},   {"msg_list_tab2_normal.png", 20, 5, false},
      {"msg_list_btn_write.png", 28, 8, true},       {"msg_list_btn_write.png", 1, 1, false},
      {"msg_list_btn_write.png", 54, 54, false},     {"msg_list_btn_bookmark_active.png", 14, 14, true},
      {"msg_list_btn_bookmark_normal.png", 14, 14, false},
  };
  for (const Probe& probe : probes) {
    Gdiplus::Image image(GeneratedPath(probe.name));
    ASSERT_FALSE(image.Pixels() == nullptr || image.Pixels()->isNull()) << probe.name;
    const QRgb pixel = image.Pixels()->pixel(probe.x, probe.y);
    const std::string where = std::string(probe.name) + " at " + std::to_string(probe.x) + "," + std::to_string(probe.y);
    if (probe.opaque) {
      EXPECT_GE(qAlpha(pixel), 200) << where;
    } else {
      EXPECT_LE(qAlpha(pixel), 40) << where;
    }
  }
  // The underline is the selected caption's colour.
  Gdiplus::Image selected(GeneratedPath("msg_list_tab1_selected.png"));
  EXPECT_EQ(selected.Pixels()->pixel(20, 26) & 0xFFFFFF, qRgb(0, 117, 203) & 0xFFFFFF);
}

// A glyph's name stands for a picture (the tool buttons' test reads what a picture shows
// from its glyph): two glyph names drawn in one frame, size and colours never give one
// picture.
TEST(GeneratedSkin, EachGlyphNameDrawsAPictureOfItsOwn) {
  struct Drawn {
    QString glyph;
    QString name;
    QImage image;
  };
  std::map<QString, std::vector<Drawn>> byFrame;  // the pictures of one frame, size, colours and placing
  for (const auto& entry : qvtest::ReadSkinDescription()) {
    auto attr = [&entry](const char* key) {
      auto it = entry.attrs.find(QLatin1String(key));
      return it == entry.attrs.end() ? QString() : it->second;
    };
    if (attr("glyph").isEmpty() || attr("glyph") == QLatin1String("text") || !attr("label").isEmpty() ||
        entry.attrs.count("range") != 0 || entry.Layout().startsWith("ico:") || entry.Layout().startsWith("anim:"))
      continue;
    const QString frame = QStringLiteral("%1x%2 %3 %4 %5 %6 %7")
                              .arg(entry.width)
                              .arg(entry.height)
                              .arg(entry.Layout(), attr("shape"), attr("fg"), attr("bg"), attr("place") + attr("margin"));
    QImage image(GeneratedPath(entry.name));
    ASSERT_FALSE(image.isNull()) << entry.name.toStdString();
    byFrame[frame].push_back({attr("glyph"), entry.name, image.convertToFormat(QImage::Format_ARGB32)});
  }
  int compared = 0;
  for (const auto& [frame, drawn] : byFrame)
    for (size_t i = 0; i < drawn.size(); ++i)
      for (size_t j = i + 1; j < drawn.size(); ++j) {
        if (drawn[i].glyph == drawn[j].glyph) continue;
        ++compared;
        EXPECT_NE(drawn[i].image, drawn[j].image)
            << drawn[i].name.toStdString() << " (" << drawn[i].glyph.toStdString() << ") and "
            << drawn[j].name.toStdString() << " (" << drawn[j].glyph.toStdString() << ") are one picture";
      }
  EXPECT_GT(compared, 100);
}

// The minimise and close glyphs stand on white title bars (the settings, the user
// details) and on the accent-blue ones (the reservation window, the booking form): in
// their normal frame some of their pixels stand out from either bar.
TEST(GeneratedSkin, TitleBarGlyphsReadOnLightAndOnBlueBars) {
  auto lightness = [](QRgb c) { return 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c); };
  for (const char* name : {"btn_top_min.png", "btn_top_close.png"}) {
    Gdiplus::Image image(GeneratedPath(name));
    ASSERT_FALSE(image.Pixels() == nullptr || image.Pixels()->isNull()) << name;
    const QImage& strip = *image.Pixels();
    const int frameWidth = strip.width() / 4;
    for (const QRgb bar : {qRgb(255, 255, 255), qRgb(58, 118, 179)}) {
      double strongest = 0;
      for (int y = 0; y < strip.height(); ++y) {
        for (int x = 0; x < frameWidth; ++x) {
          const QRgb p = strip.pixel(x, y);
          const double a = qAlpha(p) / 255.0;
          const double shown = a * lightness(p) + (1 - a) * lightness(bar);
          strongest = std::max(strongest, std::abs(shown - lightness(bar)));
        }
      }
      EXPECT_GE(strongest, 90) << name << " on " << std::hex << bar;
    }
  }
}

// The separator after a creator's or a sender's name is drawn right after the name and
// the next text right after the picture: the picture itself holds the gap on both
// sides of its line.
TEST(GeneratedSkin, TheNameSeparatorHoldsItsOwnGap) {
  Gdiplus::Image image(GeneratedPath("profile_vertical_line.png"));
  ASSERT_FALSE(image.Pixels() == nullptr || image.Pixels()->isNull());
  const QImage& picture = *image.Pixels();
  int first = -1, last = -1;
  for (int x = 0; x < picture.width(); ++x) {
    for (int y = 0; y < picture.height(); ++y) {
      if (qAlpha(picture.pixel(x, y)) < 40) continue;
      if (first < 0) first = x;
      last = x;
    }
  }
  ASSERT_GE(first, 0) << "no line";
  EXPECT_GE(first, 4);
  EXPECT_GE(picture.width() - 1 - last, 4);
}

}  // namespace
