// The note and alarm tabs' search bar.
#include "notes/box/note_search_bar.h"

#include "common/user_folders.h"

void CreateNoteSearchBar(CWnd* owner, CUSearchTextInput& box, CUSkinButton& button, CUSkinComboBox& types) {
  box.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), owner, 1001);
  box.Setup(GetSkinImagePath("form_input_normal.png"), GetSkinImagePath("form_input_active.png"),
            GetSkinImagePath("form_input_disable.png"), RGB(255, 255, 255), 0, 16,
            GetSkinImagePath("icon_search_normal.png"), GetSkinImagePath("icon_search_active.png"),
            GetSkinImagePath("icon_search_normal.png"), QStringLiteral("검색어 입력"), CString(), -1, CString());
  button.Create(QStringLiteral("검색"), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), owner, 1002);
  button.SetSkin(GetSkinImagePath("form_btn_search_normal.png"), RGB(255, 255, 255), RGB(0x66, 0x66, 0x66), 16, TRUE);
  types.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), owner, 1004);
  types.CreateCombo(GetSkinImagePath("form_select_box_normal.png"), GetSkinImagePath("form_select_box_over.png"),
                    GetSkinImagePath("form_select_box_disable.png"), RGB(255, 255, 255), RGB(0x33, 0x33, 0x33), 15, 0,
                    CString(), RGB(0x99, 0x99, 0x99), 100, 1, RGB(255, 255, 255));
  types.SetEditable(FALSE);
  types.SetText(QStringLiteral("내용"));
}
