// The forwarders' reading of a shortcut's command line: the request each program
// builds, and the lines that send nothing.
#include <gtest/gtest.h>

#include "companions/forwarders/forwarder_request.h"
#include "platform/window/copy_data_codes.h"

namespace {

using namespace qv::copydata;

// The program decides which types it accepts and how the text is laid out, while the type picks
// the code. That is why the cloud program sends a user type under the user code but still with the
// folder, path and file type in its text.
TEST(ForwarderRequestTest, EachProgramBuildsItsTextAndTheTypePicksTheCode) {
  struct Case {
    ForwarderKind kind;
    const char* commandLine;
    bool send;
    UINT_PTR code;
    const char* text;
  };
  // A pair splits at its first "=", so "name=a=b" gives "a=b". The last of two equal keys wins,
  // and pieces with an empty key or no "=" are skipped, yet a leading "&" rejects the line. Keys
  // and types are case-sensitive. A missing name leaves the tab in place, so the receiver still
  // finds two fields.
  const Case cases[] = {
      {ForwarderKind::kUser, "type=user&id=u1&name=Kim", true, kUserRequest, "u1\tKim"},
      {ForwarderKind::kPart, "type=user&id=u1&name=Kim", true, kUserRequest, "u1\tKim"},
      {ForwarderKind::kPart, "type=part&id=D1&name=Dev", true, kDepartment, "D1\tDev"},
      {ForwarderKind::kPart, "type=group&id=G1&name=Friends", true, kBuddyGroup, "G1\tFriends"},
      {ForwarderKind::kUser, "type = user & id = u1 & name = Kim", true, kUserRequest, "u1\tKim"},
      {ForwarderKind::kUser, "type=user&id=x", true, kUserRequest, "x\t"},
      {ForwarderKind::kUser, "type=user&name=a=b&id=1", true, kUserRequest, "1\ta=b"},
      {ForwarderKind::kUser, "type=user&id=old&id=new&&=skipped&noequals", true, kUserRequest, "new\t"},
      {ForwarderKind::kUser, "Type=user&id=u1", false, 0, ""},
      {ForwarderKind::kUser, "type=User&id=u1", false, 0, ""},
      {ForwarderKind::kUser, "type=user", false, 0, ""},
      {ForwarderKind::kUser, "&type=user&id=u1", false, 0, ""},
      {ForwarderKind::kUser, "type=cloud&id=u1", false, 0, ""},
      {ForwarderKind::kTalk, "type=talk&roomId=R1", true, kRoom, "R1"},
      {ForwarderKind::kTalk, "type=cloud&roomId=R1", false, 0, ""},
      {ForwarderKind::kCloud, "type=cloud&fileType=FILE&path=/box/a.txt&size=10", true, kCloudItem,
       "/drop\t/box/a.txt\tFILE"},
      {ForwarderKind::kCloud, "type=user&path=p", true, kUserRequest, "/drop\tp\t"},
  };
  for (const Case& c : cases) {
    const ForwarderRequest request = ParseForwarderRequest(c.kind, c.commandLine, "/drop");
    EXPECT_EQ(request.send, c.send) << c.commandLine;
    // Rows that send nothing hold 0 and an empty text as fillers, which are not compared.
    if (!c.send) continue;
    EXPECT_EQ(request.code, c.code) << c.commandLine;
    EXPECT_EQ(request.text, c.text) << c.commandLine;
  }
}

}  // namespace
