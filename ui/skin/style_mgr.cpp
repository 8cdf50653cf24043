#include "ui/skin/style_mgr.h"

#include <set>

const CStringArray& CStyleMgr::StyleNames() {
  static const CStringArray names{"TREEVIEW", "TREECTRL",        "SEARCH",       "MAINVIEW",    "ALERT",
                                  "QUICK",    "SUBMESSAGEVIEW2", "MESSAGEVIEW2", "PROFILEEDIT", "DETAIL"};
  return names;
}

std::unique_ptr<drawStyle> CStyleMgr::BuildDefault(const CString& name) {
  if (name == "TREEVIEW") return std::make_unique<drawStyleTreeView>();
  if (name == "TREECTRL") return std::make_unique<drawStyleTreeCtrl>();
  if (name == "SEARCH") return std::make_unique<drawStyleSearch>();
  if (name == "MAINVIEW") return std::make_unique<drawStyleMainView>();
  if (name == "ALERT") return std::make_unique<drawStyleAlert>();
  if (name == "QUICK") return std::make_unique<drawStyleQuickMenu>();
  if (name == "SUBMESSAGEVIEW2") return std::make_unique<drawStyleSubMessageView2>();
  if (name == "MESSAGEVIEW2") return std::make_unique<drawStyleMessageView2>();
  if (name == "PROFILEEDIT") return std::make_unique<drawStyleProfileEdit>();
  if (name == "DETAIL") return std::make_unique<drawStyleDetailView>();
  return nullptr;
}

CStyleMgr::~CStyleMgr() {
  std::set<style*> elements;
  for (auto& [view, entries] : element_styles_)
    for (auto& [entry, list] : entries) elements.insert(list.begin(), list.end());
  for (style* element : elements) delete element;
}

void CStyleMgr::LoadStyles() {
  for (const CString& name : StyleNames()) {
    std::unique_ptr<drawStyle> record = BuildDefault(name);
    if (module_) module_->GetDrawStyle(name, record.get());
    draw_styles_[name] = record.get();
    records_.push_back(std::move(record));
  }
}

drawStyle* CStyleMgr::GetDrawStyle(const CString& name) { return draw_styles_[name]; }

StyleEntries CStyleMgr::GetStyle(const CString& viewName) { return element_styles_[viewName]; }

void CStyleMgr::SetMainViewOption(COLORREF colour) {
  if (auto* main = GetDrawStyleAs<drawStyleMainView>("MAINVIEW")) main->captionColour = colour;
}
