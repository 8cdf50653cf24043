#pragma once
// What the transcript's last paint left on screen: the clickable spots, progress
// bars, pictures, file names, quoted blocks, the boxes of the drawn rows and the
// animated emoticons, in the canvas's client coordinates. The lists are refilled on
// every paint; their records are kept and reused, never freed between paints.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/geometry.h"
#include "platform/win_types.h"

// The kinds of a click area.
enum ClickAreaKind : std::uint16_t {
  kClickSave = 0,
  kClickSaveAs = 1,
  kClickRun = 2,
  kClickOpenFolder = 3,
  kClickCancelTransfer = 4,
  kClickReadCount = 5,
  kClickSenderPhoto = 6,
  kClickViewContents = 7,
  kClickInvite = 9,
  kClickCoeditRun = 16,
  kClickQuotedLine = 17,
};

struct ClickArea {
  CString key;
  CRect rect;
  std::uint16_t kind = 0;
};

struct ProgressArea {
  CString key;
  CRect rect;
};

struct PictureArea {
  CRect rect;
  CString localPath;  // empty once a received picture's line shows the fetched preview
  CString chatId;
};

struct FileNameArea {
  CRect rect;
  CString link;
  CString displayName;
};

struct ReplyQuoteArea {
  CRect rect;
  CString replyKey;
};

// A drawn line's box; kept one paint longer while an animation still uses it.
struct RowBox {
  int row = -1;
  CRect rect;
  COLORREF background = 0;
  bool keep = false;
};

struct EmoticonArea {
  CRect rect;
  int row = -1;
  CString text;
};

// A list of area records with a fill count: a paint starts it at 0 and appends
// into the records the last paints left.
template <typename Record>
class ReusedAreas {
 public:
  void Reset() { count_ = 0; }
  Record& PushReuse() {
    if (count_ == records_.size()) records_.push_back(std::make_unique<Record>());
    return *records_[count_++];
  }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const Record& operator[](std::size_t i) const { return *records_[i]; }
  Record& operator[](std::size_t i) { return *records_[i]; }
  // Records allocated so far (the fill count or more).
  std::size_t capacity() const { return records_.size(); }
  void Clear() {
    records_.clear();
    count_ = 0;
  }

 private:
  std::vector<std::unique_ptr<Record>> records_;
  std::size_t count_ = 0;
};

// The frame state of an animated emoticon or picture line. Delays are in
// hundredths of a second.
struct AnimationState {
  bool restart = false;
  bool finished = false;
  int frame = 0;
  int frameCount = 0;
  std::int64_t lastTick = 0;
  std::vector<int> delays;
  UINT_PTR timerId = 0;
  int drawnMark = 0;  // 0 not drawn in this paint, 1 drawn, 2 stopped
};
