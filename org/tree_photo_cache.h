#pragma once
// TreePhotoCache: the photos the tree has drawn, by id (users and chat rooms). It
// owns the pictures and the default photo, which stands in for every id whose own
// picture has not come (one picture shared by many ids, never freed while the tree
// lives), and how a downloaded picture file becomes a photo.
#include <QImage>
#include <map>
#include <memory>
#include <optional>

#include "platform/win_types.h"

class TreePhotoCache {
 public:
  // The id's cached photo (the default one where it stands in); nothing when the id
  // has none yet.
  std::optional<const QImage*> Find(const CString& id) const;
  // The id's photo, or the default one when it has none.
  const QImage* PhotoOrDefault(const CString& id) const;
  const QImage* Store(const CString& id, const QImage& picture);
  // The picture file, turned upright, scaled into the photo's square when asked and
  // rounded, becomes the id's photo (an unreadable file leaves an empty one).
  void StoreFile(const CString& id, const CString& path, bool letterBox);
  // The default photo stands in for the id from now on; returns it.
  const QImage* StandIn(const CString& id);
  void Drop(const CString& id) { photos_.erase(id); }
  // Every id's photo goes; the default stays.
  void Clear() { photos_.clear(); }
  // Every photo, the default too.
  void Release();

  void SetDefault(const QImage& picture) { default_ = std::make_shared<QImage>(picture); }
  const QImage* Default() const { return default_.get(); }
  bool IsDefault(const QImage* photo) const { return photo == default_.get(); }

 private:
  std::map<QString, std::shared_ptr<QImage>> photos_;
  std::shared_ptr<QImage> default_;
};
