#include "net/part_file.h"

#include <cstdio>

#include "platform/path_util.h"

PartFile::PartFile(const CString& target) : native_(qv::NativePath(target)), file_(native_ + ".part") {}

PartFile::~PartFile() {
  if (placed_) return;
  file_.close();
  file_.remove();
}

CString PartFile::PartPath(const CString& target) { return target + ".part"; }

bool PartFile::Open() { return file_.open(QIODevice::WriteOnly | QIODevice::Truncate); }

bool PartFile::Write(const char* data, qint64 size) {
  written_ += size;
  return file_.write(data, size) == size;
}

bool PartFile::Place(qint64 size) {
  file_.close();
  if (written_ != size || file_.error() != QFileDevice::NoError) return false;
  // rename(2) replaces an existing file in one step, so the name never shows a partial file.
  placed_ = std::rename(QFile::encodeName(file_.fileName()).constData(), QFile::encodeName(native_).constData()) == 0;
  return placed_;
}
