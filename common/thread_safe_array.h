#pragma once
// A pointer array with its own lock, for arrays that a worker fills while the
// user-interface thread reads them (the rows of the owner-drawn lists). Every
// single access (the count, one element, one insertion or removal) takes the lock
// for that access only; a caller that needs several accesses to agree holds its
// own, higher lock. The array never deletes what its elements point to. The
// elements sit in a deque, so that items going in at the front move none of the
// others (a transcript grows at its top a page at a time).
#include <deque>
#include <mutex>
#include <vector>

#include "common/string_table.h"

template <class T>
class CThreadSafeArray {
 public:
  CThreadSafeArray() = default;
  CThreadSafeArray(const CThreadSafeArray&) = delete;
  CThreadSafeArray& operator=(const CThreadSafeArray&) = delete;

  int GetSize() const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return static_cast<int>(items_.size());
  }
  int GetCount() const { return GetSize(); }

  T* GetAt(int index) const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return items_.at(Checked(index));
  }
  // The address of element index; raises CInvalidArgException outside [0, count).
  T** ElementAt(int index) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return &items_[Checked(index)];
  }
  void SetAt(int index, T* item) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    items_[Checked(index)] = item;
  }
  int Add(T* item) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    items_.push_back(item);
    return static_cast<int>(items_.size()) - 1;
  }
  // Appends when may(count) holds, asked under the array's lock with the count before
  // the append; false, and nothing appended, otherwise.
  template <class May>
  bool AddIf(T* item, May may) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (!may(static_cast<int>(items_.size()))) return false;
    items_.push_back(item);
    return true;
  }
  // Runs change() under the array's lock, for state that AddIf's condition reads.
  template <class Change>
  void UnderLock(Change change) const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    change();
  }
  // An index from 0 to the count inserts before that element; any other appends.
  // Returns where the item went, all in one access.
  int Place(int index, T* item) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (index < 0 || index >= static_cast<int>(items_.size())) {
      items_.push_back(item);
      return static_cast<int>(items_.size()) - 1;
    }
    items_.insert(items_.begin() + index, item);
    return index;
  }
  // An index from 0 to the count inserts before that element (the count appends).
  void InsertAt(int index, T* item) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (index < 0 || index > static_cast<int>(items_.size())) throw CInvalidArgException();
    items_.insert(items_.begin() + index, item);
  }
  void RemoveAt(int index) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    items_.erase(items_.begin() + Checked(index));
  }
  // The items go in before element index in their order, as one move of the array.
  void InsertRangeAt(int index, const std::vector<T*>& items) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (index < 0 || index > static_cast<int>(items_.size())) throw CInvalidArgException();
    items_.insert(items_.begin() + index, items.begin(), items.end());
  }
  // The count elements from first are replaced by the items.
  void ReplaceRange(int first, int count, const std::vector<T*>& items) {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    if (first < 0 || count < 0 || first + count > static_cast<int>(items_.size())) throw CInvalidArgException();
    items_.erase(items_.begin() + first, items_.begin() + first + count);
    items_.insert(items_.begin() + first, items.begin(), items.end());
  }
  // The index of the last element equal to item, or -1.
  int LastIndexOf(const T* item) const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i)
      if (items_[static_cast<std::size_t>(i)] == item) return i;
    return -1;
  }
  // The index of an element held once, looked for from both ends at the same time
  // (as quick near the top as near the end), or -1.
  int IndexOfSingle(const T* item) const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    for (std::size_t front = 0, back = items_.size(); front < back; ++front) {
      if (items_[front] == item) return static_cast<int>(front);
      if (items_[--back] == item) return static_cast<int>(back);
    }
    return -1;
  }
  // The index of the first element from `from` on that matches, or -1: one lock for
  // the whole walk, where an index loop takes it once per element.
  template <class Match>
  int FindFrom(int from, Match match) const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    for (std::size_t i = from < 0 ? 0 : static_cast<std::size_t>(from); i < items_.size(); ++i)
      if (match(*items_[i])) return static_cast<int>(i);
    return -1;
  }
  void RemoveAll() {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    items_.clear();
  }
  // A copy of the pointers, for a caller that walks them under its own lock.
  std::vector<T*> Snapshot() const {
    std::lock_guard<std::recursive_mutex> hold(lock_);
    return std::vector<T*>(items_.begin(), items_.end());
  }

 private:
  int Checked(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) throw CInvalidArgException();
    return index;
  }

  mutable std::recursive_mutex lock_;
  std::deque<T*> items_;
};
