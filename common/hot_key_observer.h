#pragma once
// Mix-in of every list and view with keyboard shortcuts from HotKey.ini. It is
// registered at the observer hub (CBroadCaster) from construction to destruction
// and holds the one kind of hot-key map every observer uses: key code text
// (hot_key_text.h) to the action the key starts, each code bound at most once.
//
// An observing class fills the map in its loader: it names its HotKey.ini section,
// binds its fixed keys, then LoadHotKeyAction for each action in its load order;
// ReloadHotKeys (the hub's notice that the section changed) empties the map and runs
// the loader again. Everything here runs on the user-interface thread.
#include <functional>
#include <map>

#include "platform/win_types.h"

class CHotKeyObserver {
 public:
  using HotKeyAction = std::function<void()>;
  using HotKeyMap = std::map<CString, HotKeyAction>;

  explicit CHotKeyObserver(const CString& sectionName = CString());
  virtual ~CHotKeyObserver();
  CHotKeyObserver(const CHotKeyObserver&) = delete;
  CHotKeyObserver& operator=(const CHotKeyObserver&) = delete;
  // The hot-key settings of this observer's section changed: the observer empties
  // its map and loads it again.
  virtual void ReloadHotKeys() {}
  // The HotKey.ini section name, such as "TALK_LIST"; empty until the loader first
  // runs, so that a notice by name does not reach an observer before that.
  CString GetObserverName() const { return name_; }
  void SetObserverName(const CString& name) { name_ = name; }

  // Runs the action bound to the key just pressed with the modifiers held now;
  // false when the combination is not bound.
  bool DispatchHotKey(UINT virtualKey);
  const HotKeyMap& GetHotKeyMap() const { return hotKeys_; }

 protected:
  // Binds the code unless it is bound already (the first binding wins).
  bool BindHotKeyCode(const CString& code, HotKeyAction action);
  // Binds every non-empty piece of a " | "-separated value of key texts.
  void BindHotKeyTexts(const CString& value, const HotKeyAction& action);
  // The action's value from HotKey.ini (the per-user copy, else the installed one,
  // read past the cache so that a changed file is seen at once), or the built-in
  // default when it is empty, bound as above.
  void LoadHotKeyAction(const CString& action, const CString& defaultValue, const HotKeyAction& handler);
  void ClearHotKeys() { hotKeys_.clear(); }

 private:
  HotKeyMap hotKeys_;
  CString name_;
};
