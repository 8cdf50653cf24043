#pragma once
// A map from id to a record pointer that finders read without any lock, while one
// writer at a time (serialised by the owner) adds ids. The windows look users up many
// times for each reply line stored; with a reader-writer lock around the map, four
// threads looking up kept the cache line of the lock moving between cores and every
// store waited on them, so a reply stored 16 times slower than with nobody reading.
//
// An open-addressing table of pointers to entries that never change once published:
// a finder loads the table, walks the probe run and compares ids; the writer fills an
// empty slot (release) or, when the table is half full, builds a table twice the size
// and publishes that. Tables that were replaced, and every entry, stay allocated until
// the map goes (a finder may still be walking them), as the records themselves do.
// The price for 50,000 ids: the entries (id, hash, record pointer) and the tables,
// measured by the directory lookup bench.
#include <QHash>
#include <QString>
#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

template <typename Record>
class ReadFreeIdMap {
 public:
  ReadFreeIdMap() { Publish(kFirstCapacity); }
  ReadFreeIdMap(const ReadFreeIdMap&) = delete;
  ReadFreeIdMap& operator=(const ReadFreeIdMap&) = delete;

  // Any thread, no lock.
  Record* Find(const QString& id) const {
    const Table* table = current_.load(std::memory_order_acquire);
    const size_t hash = qHash(id);
    for (size_t i = hash & table->mask;; i = (i + 1) & table->mask) {
      const Entry* entry = table->cells[i].load(std::memory_order_acquire);
      if (entry == nullptr) return nullptr;
      if (entry->hash == hash && entry->id == id) return entry->record;
    }
  }

  // The writer only. `record` must not be null; the id must not be listed yet.
  void Add(const QString& id, Record* record) {
    Table* table = current_.load(std::memory_order_relaxed);
    if ((count_ + 1) * 2 > table->mask + 1) table = Publish((table->mask + 1) * 2);
    entries_.push_back(Entry{id, qHash(id), record});
    Place(*table, &entries_.back());
    ++count_;
  }

  // The writer only: a fresh empty table; finders still in the old one finish there.
  void Clear() {
    Publish(kFirstCapacity, false);
    count_ = 0;
  }

  // Under the owner's lock (shared or the writer's).
  size_t size() const { return count_; }

  // Every listed (id, record), in table order. Readers call it under the owner's shared
  // lock, which keeps the writer out.
  template <typename Visit>
  void ForEach(Visit visit) const {
    const Table* table = current_.load(std::memory_order_acquire);
    for (size_t i = 0; i <= table->mask; ++i) {
      if (const Entry* entry = table->cells[i].load(std::memory_order_acquire)) visit(entry->id, entry->record);
    }
  }

 private:
  struct Entry {
    QString id;
    size_t hash;
    Record* record;
  };
  struct alignas(64) Table {  // a line of its own, away from the records made beside it
    explicit Table(size_t capacity) : mask(capacity - 1), cells(new std::atomic<const Entry*>[capacity]) {
      for (size_t i = 0; i < capacity; ++i) cells[i].store(nullptr, std::memory_order_relaxed);
    }
    size_t mask;
    std::unique_ptr<std::atomic<const Entry*>[]> cells;
  };
  static constexpr size_t kFirstCapacity = 64;

  static void Place(Table& table, const Entry* entry) {
    size_t i = entry->hash & table.mask;
    while (table.cells[i].load(std::memory_order_relaxed) != nullptr) i = (i + 1) & table.mask;
    table.cells[i].store(entry, std::memory_order_release);
  }

  // A table of that capacity, holding the current entries unless told not to, made the
  // one finders load.
  Table* Publish(size_t capacity, bool keepEntries = true) {
    auto table = std::make_unique<Table>(capacity);
    const Table* old = current_.load(std::memory_order_relaxed);
    if (old != nullptr && keepEntries) {
      for (size_t i = 0; i <= old->mask; ++i) {
        if (const Entry* entry = old->cells[i].load(std::memory_order_relaxed)) Place(*table, entry);
      }
    }
    tables_.push_back(std::move(table));
    current_.store(tables_.back().get(), std::memory_order_release);
    return tables_.back().get();
  }

  // What the finders read has a cache line of its own: the writer's count and lists
  // change with every id, and beside them each store would take the line from under
  // every finder (the writer's own time doubled with four threads looking up).
  alignas(64) std::atomic<Table*> current_{nullptr};
  alignas(64) size_t count_ = 0;
  std::vector<std::unique_ptr<Table>> tables_;
  std::deque<Entry> entries_;
};
