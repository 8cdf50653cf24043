#pragma once
// The finished pictures of a round-icon list's entries, so that a repaint of entries
// whose look has not changed copies pixels instead of drawing capsules, photos and
// texts again.
//
// A kept picture is the block of the paint's pixels an entry may touch (its
// footprint), taken right after the entry was drawn. Those pixels depend on what lay
// under the entry as well: the background and the entries drawn before it in the
// same paint whose footprints reach into it (a file's button or progress fill spills
// into its neighbour, a fill into the line below). The key therefore holds the
// paint's common state, the entry's own look and the looks of the earlier entries
// that overlap it with their places relative to it. With the same key the pixels
// are the same, whatever changed elsewhere, so nothing has to be dropped by hand: a
// changed entry simply asks for another key, and pictures no paint used lately are
// let go.
#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/draw/dc.h"

class RoundIconEntryPictures {
 public:
  // Builds a key from plain values; the order of the calls is part of the key.
  class Key {
   public:
    Key& Int(std::int64_t value);
    Key& Text(const QString& text);
    Key& Raw(const QByteArray& bytes);
    void Reserve(qsizetype size) { bytes_.reserve(size); }
    const QByteArray& Bytes() const { return bytes_; }

   private:
    QByteArray bytes_;
  };

  // Drawing everything anew when off; both ways give the same pixels.
  void SetEnabled(bool enabled);
  bool Enabled() const { return enabled_; }

  // Starts a paint: the key of what every entry of it shares (background, font,
  // skin, the painter's state). A paint that cannot be kept (a background picture,
  // a clipped or transformed painter) passes usable = false: its entries are drawn
  // and nothing is copied or taken.
  void BeginPaint(const QByteArray& paintKey, bool usable);
  // Draws one entry into the DC's image: a copy of the kept picture when there is
  // one for its look over what lies under it, else `draw`, whose pixels inside the
  // image are kept. The footprint must hold every pixel `draw` can change.
  void DrawEntry(CDC* dc, const CRect& footprint, const QByteArray& look, const std::function<void()>& draw);
  // Ends a paint; past the bound the pictures this paint did not use go.
  void EndPaint();
  void Clear();

  int Count() const { return static_cast<int>(pictures_.size()); }
  // Entries of the last paint copied from a kept picture, and drawn.
  int CopiedLastPaint() const { return copied_; }
  int DrawnLastPaint() const { return drawn_; }

 private:
  struct Picture {
    QImage pixels;
    std::uint64_t lastUsed = 0;
  };
  struct Placed {
    CRect footprint;
    QByteArray look;
  };
  QByteArray FullKey(const CRect& footprint, const QRect& area, const QByteArray& look) const;

  bool enabled_ = true;
  bool usable_ = false;
  QByteArray paintKey_;
  std::uint64_t paint_ = 0;
  std::vector<Placed> placed_;  // this paint's entries so far, in drawing order
  QHash<QByteArray, Picture> pictures_;
  int copied_ = 0;
  int drawn_ = 0;
};
