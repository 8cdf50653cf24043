// The saved login options after the form is built: the settings pages' auto-login
// choices, the login module's set-value messages, the field restores after a logout
// and the module's server-address messages.
#include "login_form_fixture.h"

#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/text_convert.h"

namespace logintest {

namespace {

using LoginOptionsTest = LoginFormTest;

// The module's texts travel as heap copies whose ownership passes to the receiving handler. They
// come from NewHeapStringCopy and not from new CString, so the handler has to release them in the
// matching way.
WPARAM HeapW(const CString& text) { return reinterpret_cast<WPARAM>(NewHeapStringCopy(text)); }
LPARAM HeapL(const CString& text) { return reinterpret_cast<LPARAM>(NewHeapStringCopy(text)); }

// The launch pair has three states here: held with both parts, clear with neither, and in between
// with only an id. The last id is rewritten only in the clear state, while the password is saved
// in the in-between state too.
TEST_F(LoginOptionsTest, AutoLoginSettingsKeepTheLastIdOnlyWhileNoLaunchPairIsGiven) {
  Create();
  SetMyUserId("kim@^^@07");
  SetLoginPassword("pw1");
  Stored("AUTO_LOGIN", "Y");
  Stored("LAST_LOGIN_ID", "old");
  // Only the launch ID set (its key empty): neither held nor clear.
  SetLaunchLoginPair("lee", CString());
  view_.ApplyAutoLoginSettings(1);
  EXPECT_EQ(StoredValue("LAST_LOGIN_ID"), "old");
  EXPECT_EQ(ReadSavedPassword("LAST_LOGIN_PASSWORD"), "pw1");
  // Auto-login needs both saved values, so applying it turns both save choices on and locks the
  // save-password box.
  EXPECT_EQ(StoredValue("SAVE_PASSWORD"), "Y");
  EXPECT_EQ(StoredValue("SAVE_ID"), "Y");
  EXPECT_TRUE(Checked(view_.AutoLoginBox()));
  EXPECT_FALSE(Enabled(view_.SavePasswordBox()));
  // Clear: the ID is kept without its suffix; a sign-on's marker never replaces the password.
  SetLaunchLoginPair(CString(), CString());
  SetLoginPassword(Marker());
  view_.ApplyAutoLoginSettings(1);
  EXPECT_EQ(StoredValue("LAST_LOGIN_ID"), "kim");
  EXPECT_EQ(ReadSavedPassword("LAST_LOGIN_PASSWORD"), "pw1");
  // Auto-login off: the boxes are free again.
  Stored("AUTO_LOGIN", "N");
  Stored("SAVE_PASSWORD", "N");
  view_.ApplyAutoLoginSettings(1);
  EXPECT_FALSE(Checked(view_.AutoLoginBox()));
  EXPECT_TRUE(Enabled(view_.SavePasswordBox()) && Enabled(view_.SaveIdBox()));
  // With the save-password choice off, applying the settings also removes the password saved
  // earlier, not just the tick.
  EXPECT_EQ(ReadSavedPassword("LAST_LOGIN_PASSWORD"), "");
}

// Each message is handled within SendMessage, so its effect is read straight afterwards with no
// pumping.
TEST_F(LoginOptionsTest, ModuleSetValueMessagesStoreTheirValuesAndFreeTheTexts) {
  Create();
  view_.SendMessage(UM_SET_AUTO_LOGIN, 1, 0);
  EXPECT_EQ(StoredValue("AUTO_LOGIN"), "Y");
  // Only 1 means on; 2 is stored as N.
  view_.SendMessage(UM_SET_AUTO_LOGIN, 2, 0);
  EXPECT_EQ(StoredValue("AUTO_LOGIN"), "N");
  view_.SendMessage(UM_SET_AUTO_LOGIN_VALUE, HeapW("Y"), 0);
  EXPECT_EQ(StoredValue("AUTO_LOGIN"), "Y");
  view_.SendMessage(UM_SET_SAVE_ID, 1, HeapL("Y"));
  EXPECT_EQ(StoredValue("SAVE_ID"), "Y");
  view_.SendMessage(UM_SET_SAVE_ID, 0, HeapL("Y"));  // removed, the text freed
  EXPECT_EQ(StoredValue("SAVE_ID"), "");
  view_.SendMessage(UM_SET_LAST_LOGIN_ID, 1, HeapL("park"));
  EXPECT_EQ(view_.IdField().GetText(), "park");
  EXPECT_EQ(StoredValue("SAVE_LAST_LOGIN_ID"), "Y");
  EXPECT_EQ(StoredValue("LAST_LOGIN_ID"), "park");
  view_.SendMessage(UM_SET_LAST_LOGIN_PASSWORD, 1, HeapL("pw2"));
  EXPECT_EQ(view_.PasswordFieldText(), "pw2");
  EXPECT_EQ(StoredValue("SAVE_PASSWORD"), "Y");
  EXPECT_EQ(ReadSavedPassword("LAST_LOGIN_PASSWORD"), "pw2");
  // The stored text is a seal, not the password itself; ReadSavedPassword is what turns it back
  // into "pw2".
  EXPECT_TRUE(IsPasswordSeal(StoredValue("LAST_LOGIN_PASSWORD")));
  view_.SendMessage(UM_SET_LAST_LOGIN_PKI, 0, HeapL("cert"));
  EXPECT_EQ(StoredValue("SAVE_LAST_LOGIN_PKI"), "N");
  // This one goes under its own key, PASSWORD, and also becomes the session's login password.
  view_.SendMessage(UM_SET_SAVED_PASSWORD, 1, HeapL("kept"));
  EXPECT_EQ(ReadSavedPassword("PASSWORD"), "kept");
  EXPECT_EQ(GetLoginPassword(), "kept");
  Stored("LOGIN_ID_LIST", "a,,b");
  view_.SendMessage(UM_RELOAD_LOGIN_ID_LIST, 0, 0);
  // Empty entries are kept, so "a,,b" gives three ids and not two.
  EXPECT_EQ(view_.SavedIds(), (CStringArray{"a", "", "b"}));
}

TEST_F(LoginOptionsTest, FieldRestoresChangeNothingWhileTheLaunchPairIsHeld) {
  Create();
  Stored("LAST_LOGIN_ID", "kim@^^@07");
  StoreSavedPassword("LAST_LOGIN_PASSWORD", "pw1");
  // A pair without a key isn't held, so both restores go through, and the id loses its suffix:
  // "kim@^^@07" shows as "kim".
  SetLaunchLoginPair("lee", CString());
  view_.SendMessage(UM_RESTORE_ID_FIELD, 1, 0);
  view_.SendMessage(UM_RESTORE_PASSWORD_FIELD, 1, 0);
  EXPECT_EQ(view_.IdField().GetText(), "kim");
  EXPECT_EQ(view_.PasswordFieldText(), "pw1");
  view_.SendMessage(UM_RESTORE_PASSWORD_FIELD, 0, 0);
  EXPECT_EQ(view_.PasswordFieldText(), "");
  // With both parts set the pair is held, and the next restore request leaves the field as it was.
  SetLaunchLoginPair("lee", "key");
  view_.SendMessage(UM_RESTORE_ID_FIELD, 0, 0);
  EXPECT_EQ(view_.IdField().GetText(), "kim");
}

TEST_F(LoginOptionsTest, ServerAddressMessagesSetTheAddressAndANumberOrZero) {
  Create();
  view_.SendMessage(UM_SET_MESSENGER_SERVER, HeapW("10.0.0.5"), HeapL("21000"));
  // A port that isn't a number ends as 0, while the address beside it is still taken.
  view_.SendMessage(UM_SET_FILE_SERVER, HeapW("10.0.0.6"), HeapL("port"));
  view_.SendMessage(UM_SET_CLOUD_SERVER, HeapW("10.0.0.7"), HeapL("21002"));
  const ServerAddresses addresses = qv::GetServerAddresses();
  EXPECT_EQ(addresses.serverHost, "10.0.0.5");
  EXPECT_EQ(addresses.serverPort, 21000);
  // The file server's message fills the proxy fields of the address record.
  EXPECT_EQ(addresses.proxyHost, "10.0.0.6");
  EXPECT_EQ(addresses.proxyPort, 0);
  EXPECT_EQ(addresses.cloudPort, 21002);
}

}  // namespace
}  // namespace logintest
