// The tool row of a note being written over the real store: the face and size
// lists, bold, italic and underline with their pressed look, the colour dialog, the
// font permission, the user picker, and the picture preview of a shown note with
// its plain-name check on received names.
#include <gtest/gtest.h>

#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QImage>

#include "common/startup_switches.h"
#include "common/text_escapes.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "chat/window/emoticon_window.h"
#include "notes/lists/transfer_progress_popup.h"
#include "notes/note_fixture.h"
#include "notes/write/message_window2.h"
#include "notes/write/note_window_opener.h"
#include "notes/write/note_window_services.h"
#include "platform/window/colour_dialog.h"
#include "platform/window/window_api.h"
#include "support/event_pump.h"
#include "support/temp_dir.h"
#include "ui/list/popup_list.h"

namespace notetest {
namespace {

// Drives the tool row of a real note window through window messages and reads the results back
// from the view, the frame and the store. SetUp prepares what the opener needs before any window
// exists, Open makes and records a window, and Command presses a tool in it. Tests that would meet
// a modal list or dialog install a hook first, and the hook answers from inside the command.
// TearDown clears the hooks, closes the windows still alive, removes the creator and only then
// lets the base class finish.
class NoteToolsTest : public NoteUiTest {
 protected:
  void SetUp() override {
    NoteUiTest::SetUp();
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_MESSAGE);
    CUWindowFactory::GetInstance().SetNoteGeneration(2);
    InstallNoteWindowCreator();
    // Closing a note window writes its rectangle to this key, so it is blanked to start without a
    // remembered position.
    store_->SetConfigValue("MSG_LASTPOS", "");
  }
  void TearDown() override {
    CPopupList::SetOpenHook(nullptr);
    SetColourDialogHook(nullptr);
    // A test may have destroyed its window already, so the handle is checked before it is used.
    for (HWND window : opened_)
      if (::IsWindow(window)) ::DestroyWindow(window);
    CUWindowFactory::GetInstance().SetWindowCreator(WindowKind::NoteWindow, nullptr);
    NoteUiTest::TearDown();
  }
  // Mode 2 is the writing mode and gets a recipient; the reading modes find their note by the key
  // instead. The view belongs to the opened frame, so the returned reference is of no use once
  // that frame is destroyed.
  CMessageView2& Open(int mode, const CString& key = CString()) {
    OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
    request.mode = static_cast<NoteWindowMode>(mode);
    request.key = key;
    if (mode == 2) {
      request.recipientIds = {"lee"};
      request.recipientNames = {QStringLiteral(u"이서연#대리")};
    }
    const HWND window = OpenNoteWindowChecked(request);
    EXPECT_NE(window, HWND(0));
    opened_.push_back(window);
    auto* frame = dynamic_cast<CMessageWindow2*>(CWnd::FromHandle(window));
    CRect r;
    frame->GetWindowRect(&r);
    // The frame is two pixels larger than its view in each direction, so this makes a view of 600
    // by 700.
    frame->MoveWindow(r.left, r.top, 602, 702);
    qvtest::PumpFor(20);
    return frame->View();
  }
  // SendMessage returns only after the handler has run, so a test can check the outcome on its
  // next line without pumping events.
  static void Command(CMessageView2& view, UINT id) { view.SendMessage(WM_COMMAND, id, 0); }

  std::vector<HWND> opened_;
};

TEST_F(NoteToolsTest, TheFaceAndSizeLists) {
  EXPECT_EQ(NoteFaceList(true), (CStringArray{QStringLiteral(u"굴림"), QStringLiteral(u"돋움"), QStringLiteral(u"맑은 고딕")}));
  const CStringArray sizes = NoteSizeList();
  // The sizes run from 6 to 31 with both ends included: 31 - 6 + 1 = 26 entries.
  ASSERT_EQ(sizes.size(), 26);
  EXPECT_EQ(sizes.front(), "6");
  EXPECT_EQ(sizes.back(), "31");
  // The pairs sit on both sides of the step: up to ten faces the list shows three rows, and from
  // eleven on it shows ten.
  for (const auto& [faces, rows] : {std::pair{3, 3}, std::pair{10, 3}, std::pair{11, 10}, std::pair{40, 10}})
    EXPECT_EQ(FaceListRows(faces), rows) << faces;
}

TEST_F(NoteToolsTest, AChosenSizeOrFaceBecomesTheBodyFontAndADismissedListChangesNothing) {
  CMessageView2& view = Open(2);
  const FONT_DATA before = view.CurrentFont();
  // The hook has to be in place before the command, because the list opens and is answered while
  // the command is still running.
  CPopupList::SetOpenHook([](CPopupList* popup) {
    // "10" is the fifth size; the list opens scrolled to the current one.
    const int row = 4 - popup->List().GetFirstVisibleRow();
    // Rows are 20 pixels high and the extra 10 aims at the middle of one. If the first visible row
    // is 2, "10" stands in visible row 4 - 2 = 2 and the click lands at y = 50.
    const LPARAM at = MAKELPARAM(10, 20 * row + 10);
    popup->List().GetScrollView()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    popup->List().GetScrollView()->SendMessage(WM_LBUTTONUP, 0, at);
  });
  Command(view, CMessageView2::kSizeDrop);
  // The font record holds ten times the listed number, so choosing "10" gives 100.
  EXPECT_EQ(view.CurrentFont().size, 100);
  EXPECT_EQ(view.CurrentFont().face, before.face);
  EXPECT_EQ(view.Body().GetInputFont().size, 100);
  // The close is posted, not sent, so the list handles it after the hook has returned.
  CPopupList::SetOpenHook([](CPopupList* popup) { popup->PostMessage(WM_CLOSE); });
  Command(view, CMessageView2::kFaceDrop);
  EXPECT_EQ(view.CurrentFont().face, before.face);
  // The size is still the 100 chosen from the first list, not the one the window opened with.
  EXPECT_EQ(view.CurrentFont().size, 100);
}

TEST_F(NoteToolsTest, StylesToggleWithTheirPressedLookAndTheFontPermissionStopsThem) {
  CMessageView2& view = Open(2);
  // A pointer to member lets one loop read a different flag of the same font record for each
  // button.
  const struct {
    UINT id;
    BOOL FONT_DATA::*flag;
  } styles[] = {{CMessageView2::kBold, &FONT_DATA::bold},
                {CMessageView2::kItalic, &FONT_DATA::italic},
                {CMessageView2::kUnderline, &FONT_DATA::underline}};
  for (const auto& style : styles) {
    Command(view, style.id);
    EXPECT_TRUE(view.CurrentFont().*style.flag) << style.id;
    EXPECT_TRUE(view.Body().GetInputFont().*style.flag) << style.id;
    EXPECT_TRUE(view.Button(style.id)->IsSelected()) << style.id;
    // The second press must undo the first in both places, the font record and the pressed look.
    Command(view, style.id);
    EXPECT_FALSE(view.CurrentFont().*style.flag) << style.id;
    EXPECT_FALSE(view.Button(style.id)->IsSelected()) << style.id;
  }
  // Bit 0x80 blocks font changes. The loop left bold off, so a press that got through would show
  // as bold turned on.
  SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0x80);
  Command(view, CMessageView2::kBold);
  // Lifted at once, because the italic press below has to work again.
  SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
  EXPECT_FALSE(view.CurrentFont().bold);
  // The font a note was written with is remembered for the next one.
  Command(view, CMessageView2::kItalic);
  // Taken while the view is alive, since the next line destroys the frame that holds it. Italic
  // has just been switched on, so the record differs from the one the loop left behind.
  const CString written = FormatFontRecord(view.CurrentFont());
  view.GetParent()->DestroyWindow();
  EXPECT_EQ(ReadConfigTable("MESSAGE_FONT"), written);
}

TEST_F(NoteToolsTest, TheColourDialogsChoiceColoursTheBodyAndItsCancelKeepsTheColour) {
  CMessageView2& view = Open(2);
  // The hook gets the dialog while the command is running, and accept() ends it as the OK button
  // would.
  SetColourDialogHook([](QColorDialog* dialog) {
    dialog->setCurrentColor(QColor(10, 20, 30));
    dialog->accept();
  });
  Command(view, CMessageView2::kFontColour);
  // RGB keeps red in the lowest byte, so 10, 20, 30 is 0x1E140A. A swap of red and blue on the way
  // from QColor would fail here.
  EXPECT_EQ(view.CurrentFont().colour, RGB(10, 20, 30));
  EXPECT_EQ(view.Body().GetInputFont().colour, RGB(10, 20, 30));
  SetColourDialogHook([](QColorDialog* dialog) { dialog->reject(); });
  Command(view, CMessageView2::kFontColour);
  EXPECT_EQ(view.CurrentFont().colour, RGB(10, 20, 30));
}

// The current recipients go to the picker preset and removable, a known user named
// by name and position; the frame centres it and the view takes the answer.
TEST_F(NoteToolsTest, TheAddRecipientButtonOpensThePickerForTheView) {
  std::vector<SELECT_USER_REQUEST> requests;
  WindowOpeners openers;
  // Records the request and returns a null handle, so the test sees what would be asked without a
  // picker opening.
  openers.openUserPicker = [&](const SELECT_USER_REQUEST& request) {
    requests.push_back(request);
    return HWND(0);
  };
  InstallWindowOpeners(openers);
  User lee;
  lee.id = "lee";
  // The parts are separated by '#'. The picker is expected to get the first two joined by a space,
  // without the third.
  lee.info = QStringLiteral(u"이서연#대리#개발팀");
  store_->Directory().PutUser(lee);
  CMessageView2& view = Open(2);
  // The window was opened with lee as its recipient, yet the expected presets name lee once after
  // this entry is added.
  view.RecipientsBox().AddEntry("lee", QStringLiteral(u"서연"), 1);
  view.RecipientsBox().AddEntry("ghost", QStringLiteral(u"유령"), 1);
  Command(view, CMessageView2::kAddRecipient);
  ASSERT_EQ(requests.size(), 1u);
  const SELECT_USER_REQUEST& request = requests[0];
  EXPECT_EQ(request.owner, view.GetSafeHwnd());
  EXPECT_EQ(request.centreOn, view.GetParent()->GetSafeHwnd());
  EXPECT_EQ(request.presetIds, "lee,ghost");
  // The name of lee comes from the directory and not from the text given to the box; ghost is not
  // in the directory and keeps the box's text.
  EXPECT_EQ(request.presetNames, QStringLiteral(u"이서연 대리,유령"));
  EXPECT_EQ(request.presetsRemovable, 1);
  EXPECT_EQ(request.stripAllRemovable, 1);
  EXPECT_TRUE(request.title.isEmpty());
}

// A shown note's pictures: one already in the note's download folder shows inline at
// once; a received name that is no plain name is neither fetched nor shown.
TEST_F(NoteToolsTest, AShownNotesPicturesShowInlineWhenHereAndUnsafeNamesAreNotFetched) {
  const QString folder = QDir(GetMessageDownloadFolder()).filePath("P1");
  QDir().mkpath(folder);
  // The picture is on disk before the note opens, so it can be shown without a transfer. Its 60 by
  // 30 size is what tells it apart from the other objects later.
  ASSERT_TRUE(QImage(60, 30, QImage::Format_RGB32).save(QDir(folder).filePath("here.png"), "PNG"));
  // A key and a name field that would climb out of the download folder.
  const CString unsafe = UrlEncodeAnsi("y.png|../../escape.png");
  // Three marks in a fixed order: a plain name under the note's own key, a key of two dots, and
  // the encoded name. The objects come back in the same order, so the sizes below can be matched
  // by index.
  const CString body = "x{RTF}{\\rtf1 /FILE:P1:here.png/ /FILE:..:up.png/ /FILE:P1:" + unsafe + "/}";
  ASSERT_TRUE(store_->InsertMessage("P1", "lee", QStringLiteral(u"이서연#대리"), "", "20261227100000", 0, "", "", body,
                                    "", "kim\\김철수", "", "", 0, 0, 0, 1, 0));
  CMessageView2& view = Open(5, "P1");
  // Nothing is left waiting, which shows that neither of the last two marks started a fetch.
  EXPECT_FALSE(view.PreviewPending());
  EXPECT_EQ(view.Body().IsPreviewMode(), 1);
  std::vector<QSize> sizes;
  for (const REOBJECT& object : view.Body().GetObjects()) sizes.push_back(object.size);
  // A refused name still leaves an object in the text; only its size shows that the picture is not
  // there.
  ASSERT_EQ(sizes.size(), 3u);
  EXPECT_EQ(sizes[0], QSize(60, 30));
  EXPECT_NE(sizes[1], QSize(60, 30));
  EXPECT_NE(sizes[2], QSize(60, 30));
  QDir(folder).removeRecursively();
}

TEST_F(NoteToolsTest, TheEmoticonPickerRectangleBesideTheFrame) {
  const CRect frame(400, 100, 900, 800);
  // The small picker measures 320 by 390 and the large one 350 by 400. Both touch the frame's side
  // and share its bottom edge: small on the left gives 400 - 320 = 80 and 800 - 390 = 410.
  const struct {
    bool large, right;
    CRect expected;
  } cases[] = {{false, false, CRect(80, 410, 400, 800)},
               {true, false, CRect(50, 400, 400, 800)},
               {false, true, CRect(900, 410, 1220, 800)},
               {true, true, CRect(900, 400, 1250, 800)}};
  for (const auto& c : cases) EXPECT_EQ(NoteEmoticonPickerRect(frame, c.large, c.right), c.expected) << c.large << c.right;
}

// One picker per frame, beside it and following it; the emoticon permission stops it.
TEST_F(NoteToolsTest, TheEmoticonButtonShowsOnePickerThatFollowsTheFrame) {
  CMessageView2& view = Open(2);
  auto* frame = dynamic_cast<CMessageWindow2*>(view.GetParent());
  ASSERT_NE(frame, nullptr);
  // Left 400, top 100 and a size of 500 by 700 give the rectangle 400,100,900,800, the one used
  // for the rectangle cases above.
  frame->MoveWindow(400, 100, 500, 700);
  // Bit 0x8 blocks emoticons. It is lifted right after the press, so that the same button can be
  // shown to work.
  SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0x8);
  Command(view, CMessageView2::kEmoticon);
  SetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE, 0);
  EXPECT_EQ(frame->EmoticonWindow(), nullptr);
  Command(view, CMessageView2::kEmoticon);
  CEmoticonWindow* picker = frame->EmoticonWindow();
  ASSERT_NE(picker, nullptr);
  // Reads the rectangle anew at each call and returns it as text, so a failed check prints the
  // numbers.
  auto placed = [&] {
    CRect r;
    picker->GetWindowRect(&r);
    return QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom).toStdString();
  };
  EXPECT_EQ(placed(), "80,410,400,800");
  EXPECT_TRUE(picker->IsWindowVisible());
  // The frame moves 50 to the right and 10 up, and the picker must do the same: 80 + 50 = 130 and
  // 410 - 10 = 400.
  frame->MoveWindow(450, 90, 500, 700);
  qvtest::PumpFor(20);
  EXPECT_EQ(placed(), "130,400,450,790");
  Command(view, CMessageView2::kEmoticon);
  EXPECT_EQ(frame->EmoticonWindow(), picker);
}

// A picker that closes itself is let go, and the next press opens a new one.
TEST_F(NoteToolsTest, AClosedEmoticonPickerIsForgottenAndTheNextPressOpensANewOne) {
  CMessageView2& view = Open(2);
  auto* frame = dynamic_cast<CMessageWindow2*>(view.GetParent());
  ASSERT_NE(frame, nullptr);
  Command(view, CMessageView2::kEmoticon);
  ASSERT_NE(frame->EmoticonWindow(), nullptr);
  // The picker is destroyed directly, not through the frame, so the frame has to notice the loss
  // itself.
  frame->EmoticonWindow()->DestroyWindow();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return frame->EmoticonWindow() == nullptr; }));
  Command(view, CMessageView2::kEmoticon);
  CEmoticonWindow* next = frame->EmoticonWindow();
  ASSERT_NE(next, nullptr);
  // The new pointer is not compared with the old one, because a new object may get the same
  // address. A live, visible window is the proof.
  EXPECT_TRUE(::IsWindow(next->GetSafeHwnd()));
  EXPECT_TRUE(next->IsWindowVisible());
}

TEST_F(NoteToolsTest, TheMobileSendBoxExistsWithItsSwitchesAndKeepsItsSetting) {
  // The box needs both the switch and the client setting. An empty stored value leaves it checked,
  // and only "N" clears it.
  const struct {
    int mobile;
    const char* client;
    const char* stored;
    bool exists, checked;
  } cases[] = {{1, "Y", "", true, true}, {1, "Y", "N", true, false}, {1, "N", "", false, false}, {0, "Y", "", false, false}};
  for (const auto& c : cases) {
    Switches().useMobile = c.mobile;
    folders_.Installed("Client.ini", "MESSAGE", "USE_SEND_MESSAGE_TO_MOBILE", c.client);
    // INI values are cached, so without this the window could still see the value of the case
    // before.
    ClearIniValueCache();
    store_->SetConfigValue("MESSAGE/USE_SEND_MESSAGE_TO_MOBILE", c.stored);
    CMessageView2& view = Open(2);
    CUSkinCheckBox* box = view.CheckBox(CMessageView2::kMobileSend);
    ASSERT_EQ(box != nullptr, c.exists) << c.mobile << c.client << c.stored;
    if (box != nullptr) {
      EXPECT_EQ(box->GetCheck() == BST_CHECKED, c.checked) << c.stored;
      EXPECT_TRUE(box->IsWindowVisible());
    }
  }
  // The last case left the switch at 0 and the client setting at "Y" by its own values; all that
  // the box needs is set again here.
  Switches().useMobile = 1;
  folders_.Installed("Client.ini", "MESSAGE", "USE_SEND_MESSAGE_TO_MOBILE", "Y");
  ClearIniValueCache();
  CMessageView2& view = Open(2);
  CUSkinCheckBox* box = view.CheckBox(CMessageView2::kMobileSend);
  ASSERT_NE(box, nullptr);
  // SetCheck changes only the mark. The command that follows, as after a click, makes the view
  // store the new state.
  box->SetCheck(BST_UNCHECKED);
  Command(view, CMessageView2::kMobileSend);
  EXPECT_EQ(store_->GetConfigValue("MESSAGE/USE_SEND_MESSAGE_TO_MOBILE"), "N");
  // The switches outlive the test, so the value goes back to 0 for the tests that follow.
  Switches().useMobile = 0;
}

// An upload pop-up made without starting shows its first file and neither sends nor
// ends: the view stays its live owner and hears of no failed upload.
TEST_F(NoteToolsTest, AnUploadPopUpCreatedWithoutStartingSendsNothingAndStaysOpen) {
  CMessageView2& view = Open(2);
  qvtest::TempDir temp;
  const QString file = temp.File("report.txt");
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write("abc");
  out.close();
  auto* upload = new CMessageUpDownProgress2();
  ASSERT_TRUE(upload->CreateWithKey(&view, {file}, "U1", TRUE, FALSE, FALSE, FALSE, FALSE));
  const HWND window = upload->GetSafeHwnd();
  // Long enough for an unwanted transfer or close to show itself. The handle was taken before, so
  // the check below needs no access to the pop-up object.
  qvtest::PumpFor(300);
  ASSERT_TRUE(::IsWindow(window));
  EXPECT_EQ(upload->ShownName(), "report.txt");
  EXPECT_EQ(upload->CounterText(), "(0 / 1)");
  EXPECT_TRUE(view.GetParent()->IsWindowVisible());
  // TearDown knows only the windows that Open recorded, so the pop-up is closed here.
  upload->DestroyWindow();
}

}  // namespace
}  // namespace notetest
