#pragma once
// CStyleMgr: the named draw styles of the main views and the element styles that
// lists ask for by view name. LoadStyles builds the ten records with the built-in
// look; a site's style module, when one is installed, may change each record in
// place before it is stored. A view keeps the record's pointer for its lifetime,
// so a record is never freed before exit (a second LoadStyles keeps the old ones).
//
// The style module is a small interface of our own; none is installed by default.
// User-interface thread only.
#include <map>
#include <memory>
#include <vector>

#include "common/singleton.h"
#include "ui/skin/draw_styles.h"

// An element style of a list; the list painting gives it its fields.
struct style {
  virtual ~style() = default;
};

using StyleEntries = std::map<CString, std::vector<style*>>;

class IStyleModule {
 public:
  virtual ~IStyleModule() = default;
  // May change the freshly built record of the style name in place.
  virtual void GetDrawStyle(const CString& name, drawStyle* record) = 0;
};

class CStyleMgr : public CSingleton<CStyleMgr> {
 public:
  // The names LoadStyles builds, in its order.
  static const CStringArray& StyleNames();

  void LoadStyles();
  // The record of a name; a name that was not built reads as null (and stays
  // registered with a null record).
  drawStyle* GetDrawStyle(const CString& name);
  template <typename Record>
  Record* GetDrawStyleAs(const CString& name) {
    return dynamic_cast<Record*>(GetDrawStyle(name));
  }
  bool HasDrawStyleName(const CString& name) const { return draw_styles_.count(name) != 0; }

  // A copy of the view's element entries; a view never seen gets an empty set,
  // which stays registered.
  StyleEntries GetStyle(const CString& viewName);
  bool HasElementView(const CString& viewName) const { return element_styles_.count(viewName) != 0; }

  // The accent colour of "MAINVIEW" (the site editions' own colour).
  void SetMainViewOption(COLORREF colour);

  void SetStyleModule(std::unique_ptr<IStyleModule> module) { module_ = std::move(module); }

 protected:
  friend class CSingleton<CStyleMgr>;
  CStyleMgr() = default;
  ~CStyleMgr() override;

 private:
  static std::unique_ptr<drawStyle> BuildDefault(const CString& name);

  std::map<CString, std::vector<style*>> element_lists_;
  std::map<CString, StyleEntries> element_styles_;
  std::unique_ptr<IStyleModule> module_;
  std::map<CString, drawStyle*> draw_styles_;
  std::vector<std::unique_ptr<drawStyle>> records_;  // every record built, kept to the end
};
