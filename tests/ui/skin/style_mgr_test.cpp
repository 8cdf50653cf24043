// Draw styles: the ten records with their built-in look, the site's accent colour,
// names that were never built, element styles and a site's style module.
#include "ui/skin/style_mgr.h"

#include <gtest/gtest.h>

namespace {

// Recolours the profile editor and counts the records it was shown.
class RecolouringModule : public IStyleModule {
 public:
  // Names in the order of the calls, repeats included, so the list can be compared directly with
  // StyleNames.
  CStringArray seen;
  void GetDrawStyle(const CString& name, drawStyle* record) override {
    seen << name;
    // The cast gives null for the other record types, so they pass through with their built-in
    // values.
    if (auto* profile = dynamic_cast<drawStyleProfileEdit*>(record)) profile->backColour = RGB(1, 2, 3);
  }
};

TEST(StyleMgr, BuiltInRecordsHoldTheirDefaults) {
  // The manager is one object shared by all tests here, so a module from elsewhere is removed and
  // the records are built anew before their defaults are read.
  auto& styles = GETSINGLE(CStyleMgr);
  styles.SetStyleModule(nullptr);
  styles.LoadStyles();
  for (const CString& name : CStyleMgr::StyleNames()) EXPECT_NE(styles.GetDrawStyle(name), nullptr) << name.toStdString();

  EXPECT_EQ(styles.GetDrawStyleAs<drawStyleProfileEdit>("PROFILEEDIT")->backColour, RGB(235, 241, 247));
  EXPECT_EQ(styles.GetDrawStyleAs<drawStyleDetailView>("DETAIL")->closeImage, "btn_top_close.png");
  auto* tree = styles.GetDrawStyleAs<drawStyleTreeView>("TREEVIEW");
  EXPECT_EQ(tree->myGroupFont.size, 16);
  EXPECT_EQ(tree->myGroupFont.colour, RGB(58, 118, 179));
  EXPECT_EQ(tree->statusImages[11], "nophoto_icon_status_other.png");
  EXPECT_EQ(styles.GetDrawStyleAs<drawStyleTreeCtrl>("TREECTRL")->images[12], "form_radiobtn.png");
  auto* search = styles.GetDrawStyleAs<drawStyleSearch>("SEARCH");
  // A column's index is a stored value and not its slot in the array: slot 9 holds 15.
  EXPECT_EQ(search->columns[9].index, 15);
  EXPECT_EQ(search->columns[9].placeholder, "[RANK]");
  EXPECT_EQ(search->columns[2].flag, 1);
  EXPECT_EQ(search->fonts[9].colour, RGB(0, 117, 203));
  EXPECT_EQ(search->fonts[2].size, 14);
  auto* main = styles.GetDrawStyleAs<drawStyleMainView>("MAINVIEW");
  EXPECT_EQ(main->badgeFont.face, "DEFAULT_FONT");
  EXPECT_EQ(main->badgeImages[1], "icon_count_list2.png");
  EXPECT_EQ(styles.GetDrawStyleAs<drawStyleAlert>("ALERT")->extraWidth, 100);
  EXPECT_EQ(styles.GetDrawStyleAs<drawStyleQuickMenu>("QUICK")->images[3], "quickmenu_small.png");
  EXPECT_EQ(styles.GetDrawStyleAs<drawStyleSubMessageView2>("SUBMESSAGEVIEW2")->colours[5], RGB(0, 117, 197));
  auto* note = styles.GetDrawStyleAs<drawStyleMessageView2>("MESSAGEVIEW2");
  EXPECT_EQ(note->buttons[6].image, "form_btn_blue4.png");
  EXPECT_EQ(note->lineColour, RGB(200, 221, 241));
}

TEST(StyleMgr, AccentColourReachesViewsHoldingTheRecord) {
  auto& styles = GETSINGLE(CStyleMgr);
  styles.LoadStyles();
  auto* heldByAView = styles.GetDrawStyleAs<drawStyleMainView>("MAINVIEW");
  styles.SetMainViewOption(RGB(10, 20, 30));
  // Read through the pointer fetched before the change: the colour is written into the existing
  // record, so a view sees it without asking again.
  EXPECT_EQ(heldByAView->captionColour, RGB(10, 20, 30));
  // Building again replaces the map's record but keeps the old one alive for its view.
  styles.LoadStyles();
  EXPECT_NE(styles.GetDrawStyle("MAINVIEW"), heldByAView);
  EXPECT_EQ(heldByAView->captionColour, RGB(10, 20, 30));
}

TEST(StyleMgr, UnknownNamesReadAsNullAndStayRegistered) {
  auto& styles = GETSINGLE(CStyleMgr);
  // Needs names that nobody has asked for before in this process, because the lookup itself
  // registers them: the same question gives false before GetDrawStyle and true after it, although
  // the result was null.
  EXPECT_FALSE(styles.HasDrawStyleName("NOTICE"));
  EXPECT_EQ(styles.GetDrawStyle("NOTICE"), nullptr);
  EXPECT_TRUE(styles.HasDrawStyleName("NOTICE"));

  EXPECT_FALSE(styles.HasElementView("팝업 리스트"));
  // Element styles follow the same pattern, with an empty list in place of null.
  EXPECT_TRUE(styles.GetStyle("팝업 리스트").empty());
  EXPECT_TRUE(styles.HasElementView("팝업 리스트"));
}

TEST(StyleMgr, StyleModuleSeesEveryRecordInOrder) {
  auto& styles = GETSINGLE(CStyleMgr);
  auto module = std::make_unique<RecolouringModule>();
  // Taken before the move, which empties the unique_ptr. The manager then owns the module, so this
  // pointer is good until the module is replaced.
  RecolouringModule* seen = module.get();
  styles.SetStyleModule(std::move(module));
  styles.LoadStyles();
  EXPECT_EQ(seen->seen, CStyleMgr::StyleNames());
  // The module gets each record after its defaults are in place, so its colour replaces the
  // built-in RGB(235, 241, 247).
  EXPECT_EQ(styles.GetDrawStyleAs<drawStyleProfileEdit>("PROFILEEDIT")->backColour, RGB(1, 2, 3));
  // Comes after the last use of the plain pointer. A module left in place would recolour the
  // records at the next LoadStyles of another test.
  styles.SetStyleModule(nullptr);
}

}  // namespace
