#pragma once
// The search bar the note tab and the alarm tab share: the text box (1001) with its
// hint and icons, the search button (1002) and the read-only search-type box (1004)
// showing "내용"; the owner fills the type items and places the three.
#include "ui/skin/search_box.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_combo_box.h"

void CreateNoteSearchBar(CWnd* owner, CUSearchTextInput& box, CUSkinButton& button, CUSkinComboBox& types);
