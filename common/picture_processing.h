#pragma once
// The picture helpers every photo, attachment preview and capture passes through:
// scaling to a list cell (cropped to a centred square, framed, or stretched), rounded
// corners, turning upright by the EXIF orientation, the centred crop of the profile
// picture, saving by file type, frame counts and the preview test.
//
// Pictures are QImages (implicitly shared: "the same picture" is the same data, and
// a function that takes one over just lets its copy go). New pictures are 32-bit ARGB.
#include <QImage>
#include <mutex>

#include "platform/geometry.h"
#include "platform/win_types.h"

// The one lock of picture building: ScaleImage and MakeRoundedImage hold it for
// their whole work, and other code that builds pictures from pictures may too.
std::mutex& PictureLock();

// The picture unscaled in the middle of a white square of its larger side (a picture
// scaled from it into a square is letter-boxed).
QImage PaddedSquare(const QImage& picture);
// A W x H picture of the given one; the given picture itself when it already has
// that size; a null picture for a null one.
QImage ScaleImage(QImage picture, int width, int height, bool crop);
// A picture of the same size whose corners are rounded with the radius and show the
// background colour (ARGB; 0x00FFFFFF is transparent).
QImage MakeRoundedImage(const QImage& picture, int radius, QRgb background);
// A size x size picture of the largest centred square of the picture, its corners
// rounded by arcs of corner x corner pixels and transparent outside them; null for a
// null picture.
QImage MakeRoundImage(const QImage& picture, int corner, int size);

// Reads a picture file and keeps its EXIF orientation with it, undecoded, for
// ApplyExifOrientation. A file that cannot be read gives a null picture.
QImage LoadPictureFile(const CString& path);
// The orientation tag the picture was read with (1 when it had none).
int ExifOrientationOf(const QImage& picture);
// Turns the picture in place: orientation 3 by 180 degrees, 6 by 90 clockwise, 8 by
// 270 clockwise; every other value leaves it as it is. The tag is kept.
void ApplyExifOrientation(QImage& picture);

// The centred rectangle of the picture with the aspect ratio width:height.
CRect ComputeCenteredCropRect(const QImage& picture, int width, int height);
// A width x height picture holding that centred crop.
QImage MakeProfileThumbnail(const QImage& picture, int width, int height);

// The index of the writer whose MIME type is exactly the text, with the format name
// the writer takes; -1 when there is none.
int GetEncoderClsid(const CString& mimeType, QByteArray& format);
// Saves with the writer the path's extension names ("jpg" is JPEG, "tif" TIFF,
// otherwise "image/" and the extension). No writer: nothing is written, false.
bool SaveImageAsFileType(const QImage& picture, const CString& path);

// The frames of the picture in the file (1 for a still picture), cached by the path
// as given. User-interface thread.
int GetGifFrameCount(const CString& path);

// Whether the file can be shown as a picture preview. A file not there yet (an
// attachment not downloaded) is judged by its extension.
bool IsImageFile(const CString& path, bool sizeCheck);
// IsImageFile(path, false) from the file's header alone: the same answer for every
// readable picture at a fraction of the cost (a file whose data is cut short passes).
// For lists that judge many stored files at once.
bool IsImageFileByHeader(const CString& path);
