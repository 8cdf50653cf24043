// The folder settings pop-up over the real store: its size and buttons with and
// without folder rules, the rules only under the received box ("null" shown empty,
// thirty characters at most), OK storing the row and the tree's record (an empty
// name keeps the old one), and Cancel after a colour leaving the folder as it was.
#include <QColorDialog>

#include "notes/box/message_box_tree.h"
#include "notes/box/message_group_editor.h"
#include "notes/note_fixture.h"
#include "platform/window/colour_dialog.h"

namespace notetest {
namespace {

// Drives the pop-up that a folder tree owns. Each test inserts folder rows, builds the tree over
// them, opens the pop-up by folder id, and then compares the controls, the tree's record and the
// stored row. Rows go in before MakeTree so that the tree can find them. The pop-up is reached
// through the tree, and tests go on using one reference across several openings. The site option
// and the colour dialog hook are shared beyond a single test, so both are set per test.
class MessageGroupEditorTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    qv::SiteProfile().With([](SiteProfileValues& p) { p.noteFolderAutoSort = 1; });
  }
  void TearDown() override {
    // The hook would go on answering colour dialogs in later tests. The tree is a child of
    // parent_, so it goes before the base class tears down.
    SetColourDialogHook({});
    tree_.reset();
    NoteUiTest::TearDown();
  }
  CMessageBoxTree& MakeTree() {
    tree_ = std::make_unique<CMessageBoxTree>();
    EXPECT_TRUE(tree_->Create(CRect(0, 0, 240, 600), &parent_, CString()));
    return *tree_;
  }
  CMessageGroupEditor& Open(const CString& id) {
    // Needs MakeTree first, because tree_ is null until then, and an id the tree holds.
    tree_->OpenSettings(tree_->FindFolder(id));
    return *tree_->Editor();
  }
  std::unique_ptr<CMessageBoxTree> tree_;
};

TEST_F(MessageGroupEditorTest, RulesBelongOnlyToFoldersUnderTheReceivedBoxAndNullReadsEmpty) {
  store_->InsertMessageBox("in", "거래처", "ReceiveMessage", 0);
  store_->InsertMessageBox("out", "보낸 것", "SendMessage", 0);
  // Both spellings, "NULL" and "null", must read as empty, while "lee" between them stays.
  store_->UpdateMessageBox("in", CString(), 0, "NULL", "lee", "null");
  // Real rule values go into this row, so the empty boxes expected for it cannot come from an
  // empty row.
  store_->UpdateMessageBox("out", CString(), 0, "park", "lee", "긴급");
  MakeTree();
  struct Case {
    const char* folder;
    bool enabled;
    const char* receiver;
    const char* sender;
    const char* keyword;
  };
  // "in" is opened again after "out" to prove that boxes emptied and disabled for one folder are
  // filled and enabled for the next.
  const Case cases[] = {{"in", true, "", "lee", ""}, {"out", false, "", "", ""}, {"in", true, "", "lee", ""}};
  for (const Case& c : cases) {
    CMessageGroupEditor& editor = Open(c.folder);
    EXPECT_TRUE(editor.IsWindowVisible()) << c.folder;
    EXPECT_EQ(editor.RuleEdit(CMessageGroupEditor::kReceiverRule).GetText(), c.receiver) << c.folder;
    EXPECT_EQ(editor.RuleEdit(CMessageGroupEditor::kSenderRule).GetText(), c.sender) << c.folder;
    EXPECT_EQ(editor.RuleEdit(CMessageGroupEditor::kKeywordRule).GetText(), c.keyword) << c.folder;
    EXPECT_EQ(editor.RuleEdit(CMessageGroupEditor::kSenderRule).IsWindowEnabled() != FALSE, c.enabled) << c.folder;
  }
  CMessageGroupEditor& editor = Open("out");
  // Nothing was edited, yet saving replaces park, lee and 긴급 with empty text, so the joined
  // columns leave just the two bars.
  editor.Save();
  EXPECT_EQ(Stored("SELECT sKeyReceiver || '|' || sKeySender || '|' || sKeyKeyword FROM tblMessageBox "
                   "WHERE sGroupId='out'"),
            "||") << "a folder outside the received box stores empty rules";
  CRect window;
  editor.GetWindowRect(&window);
  EXPECT_EQ(window.Size(), CSize(300, 350));
}

TEST_F(MessageGroupEditorTest, ARuleTakesThirtyCharactersAndOkStoresRowAndRecordKeepingANameLeftEmpty) {
  store_->InsertMessageBox("in", "거래처", "ReceiveMessage", 0);
  MakeTree();
  CMessageGroupEditor& editor = Open("in");
  CUSkinEdit2& keyword = editor.RuleEdit(CMessageGroupEditor::kKeywordRule);
  EXPECT_EQ(keyword.GetLimitText(), 30u);
  editor.NameEdit().SetText(CString());
  editor.RuleEdit(CMessageGroupEditor::kSenderRule).SetText("lee");
  keyword.SetText("계약, 견적");
  editor.Save();
  EXPECT_FALSE(editor.IsWindowVisible());
  const MSGBOXTREEITEM* folder = tree_->FindFolder("in");
  EXPECT_EQ(folder->name, "거래처");
  EXPECT_EQ(folder->keySender, "lee");
  EXPECT_EQ(folder->keyKeyword, "계약, 견적") << "one rule, exactly as typed";
  EXPECT_EQ(Stored("SELECT sGroupName || '|' || sKeySender || '|' || sKeyKeyword FROM tblMessageBox"),
            "거래처|lee|계약, 견적");
}

TEST_F(MessageGroupEditorTest, CancelAfterAColourKeepsTheFolderAndTheNextOpeningStartsFromTheRecord) {
  store_->InsertMessageBox("in", "거래처", "ReceiveMessage", 0x112233);
  MakeTree();
  // Picks a colour and accepts without a user, for both ChooseColour calls below.
  SetColourDialogHook([](QColorDialog* dialog) {
    dialog->setCurrentColor(QColor(0xAA, 0xBB, 0xCC));
    dialog->accept();
  });
  CMessageGroupEditor& editor = Open("in");
  EXPECT_EQ(editor.WorkingColour(), COLORREF(0x112233));
  editor.ChooseColour();
  EXPECT_EQ(editor.WorkingColour(), RGB(0xAA, 0xBB, 0xCC));
  // Cancel arrives as its button's command. The chosen colour lived only in the pop-up, so the
  // record keeps 0x112233.
  editor.SendMessage(WM_COMMAND, CMessageGroupEditor::kCancel, 0);
  EXPECT_FALSE(editor.IsWindowVisible());
  EXPECT_EQ(tree_->FindFolder("in")->colour, COLORREF(0x112233));
  EXPECT_EQ(Open("in").WorkingColour(), COLORREF(0x112233));
  editor.ChooseColour();
  editor.Save();
  EXPECT_EQ(tree_->FindFolder("in")->colour, RGB(0xAA, 0xBB, 0xCC));
  // The colour is stored as a decimal number with red in the low byte: RGB(0xAA, 0xBB, 0xCC) is
  // 0xCCBBAA, stored as 13417386.
  EXPECT_EQ(Stored("SELECT sColor FROM tblMessageBox"), QString::number(RGB(0xAA, 0xBB, 0xCC)));
}

TEST_F(MessageGroupEditorTest, WithoutFolderSortingThePopUpIsShortAndHasNoRules) {
  qv::SiteProfile().With([](SiteProfileValues& p) { p.noteFolderAutoSort = 0; });
  store_->InsertMessageBox("in", "거래처", "ReceiveMessage", 0);
  MakeTree();
  CMessageGroupEditor& editor = Open("in");
  CRect window;
  editor.GetWindowRect(&window);
  EXPECT_EQ(window.Size(), CSize(300, 180));
  EXPECT_FALSE(editor.RuleEdit(CMessageGroupEditor::kSenderRule).IsWindowVisible());
  CRect ok;
  editor.OkButton().GetWindowRect(&ok);
  // GetWindowRect answers in screen coordinates, so the button's place is converted before it is
  // compared.
  editor.ScreenToClient(&ok);
  EXPECT_EQ(ok.top, 130);
}

}  // namespace
}  // namespace notetest
