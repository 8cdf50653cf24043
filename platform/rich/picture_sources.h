#pragma once
// The PNG files that pictures read from RTF were decoded from, kept by the decoded
// image's cache key: an unchanged picture is written back as the file it came in
// rather than encoded again (encoding was two fifths of reading and writing a note
// with pictures). A changed picture has a new cache key and is encoded as before.
// Bounded by the bytes it keeps; the oldest go first.
#include <QByteArray>
#include <QImage>

namespace qv {

void RememberPictureSource(const QImage& image, const QByteArray& png);
// The PNG the image was decoded from, or an empty array when it is not known.
QByteArray PictureSourceOf(const QImage& image);

}  // namespace qv
