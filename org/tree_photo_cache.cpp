// TreePhotoCache: the tree's photos by id, with the shared default photo.
#include "org/tree_photo_cache.h"

#include "common/picture_processing.h"
#include "platform/draw/image.h"

namespace {

constexpr int kPhotoSize = 40;
constexpr int kPhotoRadius = 20;

}  // namespace

void TreePhotoCache::StoreFile(const CString& id, const CString& path, bool letterBox) {
  Drop(id);
  QImage picture = LoadPictureFile(path);
  ApplyExifOrientation(picture);
  if (!picture.isNull() && letterBox) picture = ScaleImage(picture, kPhotoSize, kPhotoSize, false);
  if (!picture.isNull()) picture = MakeRoundedImage(picture, kPhotoRadius, qRgb(255, 255, 255));
  Store(id, picture);
}

std::optional<const QImage*> TreePhotoCache::Find(const CString& id) const {
  const auto found = photos_.find(id);
  // An absent id gives nullopt, while an entry that StandIn made before SetDefault gives a found
  // null pointer, so callers still test the pointer.
  if (found == photos_.end()) return std::nullopt;
  return found->second.get();
}

const QImage* TreePhotoCache::PhotoOrDefault(const CString& id) const { return Find(id).value_or(default_.get()); }

const QImage* TreePhotoCache::Store(const CString& id, const QImage& picture) {
  // Only this id's pointer is replaced. Writing through the old pointer would change the default
  // photo for every id that shares it.
  auto& slot = photos_[id];
  slot = std::make_shared<QImage>(picture);
  return slot.get();
}

const QImage* TreePhotoCache::StandIn(const CString& id) {
  // The entry shares the current default, so a later SetDefault leaves ids already standing in
  // with the earlier picture.
  photos_[id] = default_;
  return default_.get();
}

void TreePhotoCache::Release() {
  photos_.clear();
  default_.reset();
}
