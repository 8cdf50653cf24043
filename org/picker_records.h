#pragma once
// The picker trees' own copies of organisation records. A picker copies the whole
// chart each time it opens (thousands of records) and lets go of it when it closes,
// so a bulk copy places its records side by side in blocks the array owns: copying and
// freeing then cost one allocation a block instead of one a record, and the records lie
// in the order they are walked. Records added one at a time (a relayed change, a
// record made elsewhere and handed in) still come from the heap; each element knows
// which of the two it is, so erasing, clearing and moving the whole array work as for a
// plain vector of owning pointers. A placed record lives no longer than its array: it is
// never moved out into another one.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

template <typename Record>
struct RecordRelease {
  bool inBlock = false;

  RecordRelease() = default;
  explicit RecordRelease(bool placedInBlock) : inBlock(placedInBlock) {}
  // A heap record handed in as a plain owning pointer keeps the plain delete.
  RecordRelease(std::default_delete<Record>) {}  // NOLINT(google-explicit-constructor)

  void operator()(Record* record) const {
    if (inBlock) {
      record->~Record();
    } else {
      delete record;
    }
  }
};

template <typename Record>
using RecordPtr = std::unique_ptr<Record, RecordRelease<Record>>;

// Raw room for records; the records themselves are ended by their owning pointers,
// which the array below always lets go of before its blocks.
template <typename Record>
class RecordBlocks {
 public:
  RecordBlocks() = default;
  RecordBlocks(RecordBlocks&& other) noexcept { TakeFrom(other); }
  RecordBlocks& operator=(RecordBlocks&& other) noexcept {
    if (this != &other) {
      ReleaseBlocks();
      TakeFrom(other);
    }
    return *this;
  }
  RecordBlocks(const RecordBlocks&) = delete;
  RecordBlocks& operator=(const RecordBlocks&) = delete;
  ~RecordBlocks() { ReleaseBlocks(); }

  template <typename... Args>
  RecordPtr<Record> Place(Args&&... args) {
    if (free_ == 0) AddBlock();
    Record* record = ::new (static_cast<void*>(next_)) Record(std::forward<Args>(args)...);
    ++next_;
    --free_;
    return RecordPtr<Record>(record, RecordRelease<Record>(true));
  }

 protected:
  void ReleaseBlocks() noexcept {
    for (Record* block : blocks_) GiveBack(block);
    blocks_.clear();
    next_ = nullptr;
    free_ = 0;
  }

 private:
  // Blocks of a picker that closed are kept for the next one: handed back to the heap
  // all at once, a whole chart's blocks would have the heap return its top pages to the
  // system, and the next opening would fault every page in again. At most 2 MB of
  // blocks are kept (a chart of about 5,000 users); a block stays below the heap's
  // threshold for mapping pages of its own.
  static constexpr size_t kBlockBytes = 64 * 1024;
  static constexpr size_t kBlockRecords = std::max<size_t>(1, kBlockBytes / sizeof(Record));
  static constexpr size_t kKeptBlocks = 32;

  struct SpareBlocks {
    std::mutex lock;
    std::vector<Record*> blocks;
  };
  static SpareBlocks& Spares() {
    static auto* spares = new SpareBlocks();  // never freed: blocks may go back during exit
    return *spares;
  }
  static Record* TakeBlock() {
    SpareBlocks& spares = Spares();
    {
      std::lock_guard<std::mutex> hold(spares.lock);
      if (!spares.blocks.empty()) {
        Record* block = spares.blocks.back();
        spares.blocks.pop_back();
        return block;
      }
    }
    return std::allocator<Record>().allocate(kBlockRecords);
  }
  static void GiveBack(Record* block) noexcept {
    SpareBlocks& spares = Spares();
    {
      std::lock_guard<std::mutex> hold(spares.lock);
      if (spares.blocks.size() < kKeptBlocks) {
        spares.blocks.push_back(block);
        return;
      }
    }
    std::allocator<Record>().deallocate(block, kBlockRecords);
  }

  void AddBlock() {
    blocks_.push_back(TakeBlock());
    next_ = blocks_.back();
    free_ = kBlockRecords;
  }
  void TakeFrom(RecordBlocks& other) noexcept {
    blocks_ = std::move(other.blocks_);
    next_ = std::exchange(other.next_, nullptr);
    free_ = std::exchange(other.free_, 0);
    other.blocks_.clear();
  }

  std::vector<Record*> blocks_;
  Record* next_ = nullptr;
  size_t free_ = 0;
};

// A vector of owning record pointers that also owns the blocks its bulk copies live
// in. The blocks base comes first, so the records always go before their room.
template <typename Record>
class PickerRecords : private RecordBlocks<Record>, public std::vector<RecordPtr<Record>> {
  using Blocks = RecordBlocks<Record>;
  using Records = std::vector<RecordPtr<Record>>;

 public:
  PickerRecords() = default;
  PickerRecords(PickerRecords&& other) noexcept : Blocks(std::move(other)), Records(std::move(other)) {
    other.Records::clear();
  }
  PickerRecords& operator=(PickerRecords&& other) noexcept {
    if (this == &other) return *this;
    clear();
    Records::operator=(std::move(other));
    Blocks::operator=(std::move(other));
    other.Records::clear();
    return *this;
  }
  PickerRecords(const PickerRecords&) = delete;
  PickerRecords& operator=(const PickerRecords&) = delete;
  ~PickerRecords() { Records::clear(); }

  void ReserveCopies(size_t count) { Records::reserve(Records::size() + count); }
  // A record placed in the blocks (a copy of from, or a fresh one), appended.
  template <typename... Args>
  Record& AppendPlaced(Args&&... args) {
    Records::push_back(Blocks::Place(std::forward<Args>(args)...));
    return *Records::back();
  }
  // Every record and the blocks they lived in.
  void clear() noexcept {
    Records::clear();
    Blocks::ReleaseBlocks();
  }
};
