#pragma once
// The advanced page ("고급", page 5): one list of the advanced options, check rows
// first, then choice rows. A row marked "[H]" by the installation is kept but not
// shown, one marked "[D]" is greyed and fixed. Apply writes only the rows whose value
// the user changed, without a mark, so a later change of the installed defaults or
// marks still reaches the user; the quick-menu switch and the tree counts take effect
// at once, a few rows ask for a restart.
#include <vector>

#include "settings/advanced_options.h"
#include "settings/settings_page.h"
#include "ui/list/rich_list.h"

inline constexpr UINT ID_ADVANCED_LIST = 1000;

class CConfigurationOther : public CSettingsPage {
 public:
  explicit CConfigurationOther(int generation = 1) : generation_(generation) {}

  int Apply() override;
  // 1 when the text (without one "[D]", then one "[H]") differs from the value read
  // for the key, or no row has the key.
  int IsOptionChanged(const CString& configKey, const CString& text) const;
  const std::vector<CONFIGURATION_OPTION>& Options() const { return options_; }
  CRichList& List() { return list_; }

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();

 private:
  void Write(const CONFIGURATION_OPTION& option, const CString& value);
  void RedrawTrees();

  int generation_;
  std::vector<CONFIGURATION_OPTION> options_;
  CRichList list_;
};

class CConfigurationOther2 : public CConfigurationOther {
 public:
  CConfigurationOther2() : CConfigurationOther(2) {}
};
