#pragma once
// CResourceMgr: every text a site may want to change is fetched by its key (ST_...)
// with the caller's built-in Korean default. A site's text module may answer a key
// with a string number whose text replaces the default. The first answer for a key
// is kept for the run; a key whose kept text is empty is asked again next time.
//
// The text module is a small interface of our own. None is installed unless the
// program folder holds a text-module file (ResourceDll.ini, read by its absolute
// path; nothing is ever loaded by a bare name through a search path):
//
//   [StringId]            key = string number
//   ST_OK=1
//   [StringTable]         string number = text
//   1=예
//   [RClickMenu BuddyTree]  one line per rule, in menu order:
//   rule=flags|text|title source|target mask|command id|parent id|action|conditions
//
// The same object keeps the right-click menu rules the module gives per menu name
// (one list per name for the run, an empty one too).
//
// User-interface thread only, as the callers are.
#include <map>
#include <memory>

#include "common/rclick_menu.h"
#include "common/singleton.h"
#include "platform/win_types.h"

class ITextModule {
 public:
  virtual ~ITextModule() = default;
  // A string number for the key, or a negative number when the module has no text.
  virtual int GetStringId(const CString& key) = 0;
  // The text of a string number; empty when the number names none.
  virtual CString LoadString(int id) = 0;
  // Fills the eight rule arrays of a right-click menu; false when the module has no
  // rule tables at all (then no list is kept and views keep their built-in menus).
  virtual bool GetRClickMenu(const CString&, RClickMenuArrays&) { return false; }
};

// The module read from a text-module file; null when the file does not exist.
std::unique_ptr<ITextModule> LoadTextModuleFile(const CString& path);
// The text-module file of the program folder.
CString TextModuleFilePath();

class CResourceMgr : public CSingleton<CResourceMgr> {
 public:
  CString GetString(const CString& key, const CString& defaultText);

  // The rule list of a right-click menu name; null for an empty name or a module
  // without rule tables. An empty list means the view keeps its built-in menu.
  const RClickMenuList* GetRClickMenu(const CString& menuName);

  // Replaces the module (null: none) and forgets every kept text and rule list.
  void SetTextModule(std::unique_ptr<ITextModule> module);
  bool HasTextModule() const { return module_ != nullptr; }

 protected:
  friend class CSingleton<CResourceMgr>;
  CResourceMgr();

 private:
  std::unique_ptr<ITextModule> module_;
  std::map<CString, CString> texts_;
  std::map<CString, std::unique_ptr<RClickMenuList>> menus_;
};

// The text of a key: the site's text when its module has one, else the built-in
// Korean default.
CString Text(const char* key, const char16_t* fallback);
