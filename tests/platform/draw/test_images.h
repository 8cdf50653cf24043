#pragma once
// Small image files made in the tests: an animated GIF (Qt writes no GIFs) and a
// JPEG carrying an EXIF orientation.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <vector>

namespace qvtest {

struct GifFrame {
  std::vector<int> pixels;  // palette indices 0..3, row by row
  int delayCentiseconds;
};

// An animated GIF of width x height with a four-colour palette (RGB triples),
// looping forever. Every pixel is coded right after a clear code, so the LZW
// codes stay three bits wide and no dictionary is needed.
inline QByteArray MakeAnimatedGif(int width, int height, const std::vector<unsigned>& palette,
                                  const std::vector<GifFrame>& frames) {
  QByteArray gif("GIF89a");
  auto u16 = [&gif](int v) { gif.append(char(v & 0xFF)); gif.append(char((v >> 8) & 0xFF)); };
  u16(width);
  u16(height);
  gif.append(char(0x91));  // global colour table of 4 entries
  gif.append(char(0));
  gif.append(char(0));
  for (int i = 0; i < 4; ++i) {
    const unsigned c = i < static_cast<int>(palette.size()) ? palette[i] : 0;
    gif.append(char((c >> 16) & 0xFF));
    gif.append(char((c >> 8) & 0xFF));
    gif.append(char(c & 0xFF));
  }
  gif.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
  for (const GifFrame& f : frames) {
    gif.append("\x21\xF9\x04\x04", 4);  // graphic control: keep the previous frame
    u16(f.delayCentiseconds);
    gif.append(char(0));
    gif.append(char(0));
    gif.append(char(0x2C));
    u16(0);
    u16(0);
    u16(width);
    u16(height);
    gif.append(char(0));
    gif.append(char(2));  // LZW minimum code size
    QByteArray data;
    unsigned bits = 0;
    int count = 0;
    auto put = [&](unsigned code) {
      bits |= code << count;
      count += 3;
      while (count >= 8) { data.append(char(bits & 0xFF)); bits >>= 8; count -= 8; }
    };
    for (int p : f.pixels) { put(4); put(static_cast<unsigned>(p)); }
    put(5);
    if (count > 0) data.append(char(bits & 0xFF));
    for (int i = 0; i < data.size(); i += 255) {
      const QByteArray block = data.mid(i, 255);
      gif.append(char(block.size()));
      gif.append(block);
    }
    gif.append(char(0));
  }
  gif.append(char(0x3B));
  return gif;
}

// A JPEG of the image with an EXIF block that holds only the orientation tag.
inline QByteArray MakeJpegWithOrientation(const QImage& image, int orientation) {
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 95);
  QByteArray exif("\xFF\xE1\x00\x22" "Exif\x00\x00" "MM\x00\x2A\x00\x00\x00\x08"
                  "\x00\x01" "\x01\x12\x00\x03\x00\x00\x00\x01", 28);
  exif.append(char(0));
  exif.append(char(orientation));
  exif.append(QByteArray("\x00\x00" "\x00\x00\x00\x00", 6));
  return jpeg.left(2) + exif + jpeg.mid(2);
}

}  // namespace qvtest
