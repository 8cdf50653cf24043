// The header and footer editor over the real local store, hosted by a recording
// owner: what it shows from the stored rows, what Apply stores (trimmed, with the use
// boxes), the tool bars and the rich edits' font reports, and Cancel.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QRegularExpression>

#include "common/session_state.h"
#include "common/string_table.h"
#include "notes/lists/header_footer_editor.h"
#include "notes/lists/note_popup_messages.h"
#include "platform/window/colour_dialog.h"
#include "platform/window/window_test_util.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "support/event_pump.h"
#include "support/skin_store_suite.h"
#include "ui/list/list_messages.h"
#include "ui/list/popup_list.h"

namespace {

CString Q(const char16_t* s) { return QString::fromUtf16(s); }

// The bold control word, not the start of "\\blue".
bool HasBold(const CString& rtf) { return rtf.contains(QRegularExpression(QStringLiteral("\\\\b(?![a-z])"))); }

class HeaderFooterEditorTest : public qvtest::SkinStoreSuite {
 protected:
  void SetUp() override {
    SetMyUserId("kim");
    SetMyOwnerIds({"kim"});
    CDBEmulator::GetInstance().Database().ExecuteSql("DELETE FROM tblMessageHeaderFooter");
    owner_.CreatePopup(QStringLiteral("QvEditorOwner"), 500, 500);
  }
  void TearDown() override {
    if (editor_ != nullptr && ::IsWindow(editorHwnd_)) editor_->DestroyWindow();
    owner_.DestroyWindow();
    CPopupList::SetOpenHook(nullptr);
    SetColourDialogHook(nullptr);
  }
  CHeaderFooterEditor& Open() {
    editor_ = new CHeaderFooterEditor();
    EXPECT_TRUE(editor_->Create(&owner_));
    editorHwnd_ = editor_->GetSafeHwnd();
    return *editor_;
  }
  bool Closed() { return !::IsWindow(editorHwnd_) && !owner_.Of(UM_POPUP_CLOSED).empty(); }
  // The stored rows as "type|use|text".
  CStringArray Rows() {
    CStringTable rows;
    CDBEmulator::GetInstance().SelectHeaderFooters(rows);
    CStringArray out;
    for (int r = 0; r < rows.GetSize(); ++r) out << rows.GetCell(r, 0) + "|" + rows.GetCell(r, 2) + "|" + rows.GetCell(r, 1);
    out.sort();
    return out;
  }
  // Plain text of an RTF text as the rich edit reads it back.
  CString ReadBack(const CString& rtf) {
    CURichEditCtrl edit;
    edit.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 200, 50), &owner_, 77);
    edit.AppendRtfOrText(rtf);
    const CString text = edit.GetWindowText();
    edit.DestroyWindow();
    return text;
  }

  wndtest::RecordingWnd owner_;
  CHeaderFooterEditor* editor_ = nullptr;
  HWND editorHwnd_ = 0;
};

TEST_F(HeaderFooterEditorTest, ItShowsTheStoredTextsAndUseBoxesWithTheLaterRowOfAKindWinning) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  store.SaveNoteHeader("old header", 0);
  store.Database().ExecuteSql(
      "INSERT INTO tblMessageHeaderFooter (sType, sText, sUse, sOwnerId) VALUES ('H', 'new header', 'Y', 'kim')");
  store.SaveNoteFooter("the footer", 0);
  CHeaderFooterEditor& editor = Open();
  CRect window;
  editor.GetWindowRect(&window);
  EXPECT_EQ(window.Size(), CSize(400, 371));
  EXPECT_EQ(editor.Edit(CHeaderFooterEditor::kHeader).GetWindowText(), "new header");
  EXPECT_EQ(editor.UseBox(CHeaderFooterEditor::kHeader).GetCheck(), BST_CHECKED);
  EXPECT_EQ(editor.Edit(CHeaderFooterEditor::kFooter).GetWindowText(), "the footer");
  EXPECT_EQ(editor.UseBox(CHeaderFooterEditor::kFooter).GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(editor.State(CHeaderFooterEditor::kHeader).face, Q(u"돋움체"));
  EXPECT_EQ(editor.State(CHeaderFooterEditor::kHeader).size, "9");
  EXPECT_EQ(CHeaderFooterEditor::FaceList(), (CStringArray{Q(u"굴림"), Q(u"돋움"), Q(u"맑은 고딕")}));
  EXPECT_EQ(CHeaderFooterEditor::SizeList().first(), "6");
  EXPECT_EQ(CHeaderFooterEditor::SizeList().last(), "31");
}

TEST_F(HeaderFooterEditorTest, ApplyStoresBothTextsTrimmedWithTheirUseBoxesAndReopeningShowsThem) {
  CHeaderFooterEditor& editor = Open();
  editor.Edit(CHeaderFooterEditor::kHeader).SetWindowText("a\n\n");
  editor.Edit(CHeaderFooterEditor::kFooter).SetWindowText(Q(u"감사합니다"));
  editor.UseBox(CHeaderFooterEditor::kHeader).SetCheck(BST_CHECKED);
  editor.SendMessage(WM_COMMAND, CHeaderFooterEditor::kApply, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Closed(); }));

  const CStringArray rows = Rows();
  ASSERT_EQ(rows.size(), 2);
  EXPECT_TRUE(rows[0].startsWith("F|N|{\\rtf")) << rows[0].toStdString();
  EXPECT_TRUE(rows[1].startsWith("H|Y|{\\rtf")) << rows[1].toStdString();
  const CString header = rows[1].mid(4);
  EXPECT_FALSE(header.contains("\\par\r\n\\par")) << "the empty lines are gone";
  EXPECT_EQ(ReadBack(header), "a");
  EXPECT_EQ(ReadBack(rows[0].mid(4)), Q(u"감사합니다"));

  CHeaderFooterEditor& again = Open();
  EXPECT_EQ(again.Edit(CHeaderFooterEditor::kHeader).GetWindowText(), "a");
  EXPECT_EQ(again.UseBox(CHeaderFooterEditor::kHeader).GetCheck(), BST_CHECKED);
  EXPECT_EQ(again.Edit(CHeaderFooterEditor::kFooter).GetWindowText(), Q(u"감사합니다"));
}

TEST_F(HeaderFooterEditorTest, ASizeChosenFromTheListFormatsTheTextAndAFontReportMovesOnlyTheToolBar) {
  CHeaderFooterEditor& editor = Open();
  CURichEditCtrl& edit = editor.Edit(CHeaderFooterEditor::kHeader);
  edit.SetWindowText("sized");
  edit.SetSel(0, -1);
  CStringArray offered;
  CPopupList::SetOpenHook([&](CPopupList* popup) {
    for (int row = 0; row < popup->List().GetRowCount(); ++row) offered << popup->List().GetItemText(row, 1);
    popup->SendMessage(UM_LIST_SELECT, static_cast<WPARAM>(CHeaderFooterEditor::SizeList().indexOf("14")), 0);
  });
  editor.SendMessage(WM_COMMAND, CHeaderFooterEditor::ToolId(CHeaderFooterEditor::kHeader, CHeaderFooterEditor::kSize), 0);
  EXPECT_EQ(offered, CHeaderFooterEditor::SizeList());
  EXPECT_EQ(editor.State(CHeaderFooterEditor::kHeader).size, "14");
  const CString rtf = edit.GetRtfText();
  EXPECT_TRUE(rtf.contains("\\fs28")) << rtf.toStdString();

  FONT_DATA reported;
  reported.face = "Other";
  reported.size = 120;
  reported.bold = TRUE;
  reported.colour = RGB(200, 0, 0);
  editor.SendMessage(UM_RICHEDIT_FONT_CHANGED, reinterpret_cast<WPARAM>(&reported), reinterpret_cast<LPARAM>(&edit));
  const CHeaderFooterEditor::ToolState& state = editor.State(CHeaderFooterEditor::kHeader);
  EXPECT_EQ(state.size, "12");
  EXPECT_TRUE(state.bold);
  EXPECT_EQ(state.colour, RGB(200, 0, 0));
  EXPECT_EQ(state.face, Q(u"돋움체")) << "the face stays";
  EXPECT_TRUE(editor.ToolButton(CHeaderFooterEditor::kHeader, CHeaderFooterEditor::kBold)->IsSelected());
  EXPECT_FALSE(editor.ToolButton(CHeaderFooterEditor::kFooter, CHeaderFooterEditor::kBold)->IsSelected());
  EXPECT_EQ(edit.GetRtfText(), rtf) << "nothing is applied to the text";
  EXPECT_EQ(editor.State(CHeaderFooterEditor::kFooter).size, "9");
}

TEST_F(HeaderFooterEditorTest, TheColourDialogsChoiceAndItsCancelBothApplyTheToolBarAndCancelStoresNothing) {
  CHeaderFooterEditor& editor = Open();
  CURichEditCtrl& edit = editor.Edit(CHeaderFooterEditor::kFooter);
  edit.SetWindowText("coloured");
  edit.SetSel(0, -1);
  SetColourDialogHook([](QColorDialog* dialog) {
    dialog->setCurrentColor(QColor(10, 20, 30));
    dialog->accept();
  });
  const UINT colour = CHeaderFooterEditor::ToolId(CHeaderFooterEditor::kFooter, CHeaderFooterEditor::kColour);
  editor.SendMessage(WM_COMMAND, colour, 0);
  EXPECT_EQ(editor.State(CHeaderFooterEditor::kFooter).colour, RGB(10, 20, 30));
  EXPECT_TRUE(edit.GetRtfText().contains("\\red10\\green20\\blue30"));

  // Cancel keeps the colour but the tool bar goes to the text again: bold set by a
  // report alone reaches the text only now.
  FONT_DATA reported;
  reported.size = 90;
  reported.bold = TRUE;
  reported.colour = RGB(10, 20, 30);
  editor.SendMessage(UM_RICHEDIT_FONT_CHANGED, reinterpret_cast<WPARAM>(&reported), reinterpret_cast<LPARAM>(&edit));
  edit.SetSel(0, -1);
  EXPECT_FALSE(HasBold(edit.GetRtfText()));
  SetColourDialogHook([](QColorDialog* dialog) { dialog->reject(); });
  edit.SetSel(0, -1);
  editor.SendMessage(WM_COMMAND, colour, 0);
  EXPECT_EQ(editor.State(CHeaderFooterEditor::kFooter).colour, RGB(10, 20, 30));
  EXPECT_TRUE(HasBold(edit.GetRtfText())) << edit.GetRtfText().toStdString();

  editor.SendMessage(WM_COMMAND, CHeaderFooterEditor::kCancel, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Closed(); }));
  EXPECT_TRUE(Rows().isEmpty());
  EXPECT_EQ(owner_.Of(UM_POPUP_CLOSED).size(), 1u);
}

}  // namespace
