/*
 * Checks that commands reach the installed sink unchanged and in order, and that sending fails
 * when there is none.
 */
#include "common/server_command.h"

#include <gtest/gtest.h>

#include "support/recording_command_sink.h"

namespace {

TEST(ServerCommand, SendsThroughTheInstalledSenderOnly) {
  EXPECT_FALSE(SendServerCommand("ReportError\tPC\tbefore"));
  {
    // Installs itself here and is gone after the block, as the null check below shows.
    qvtest::RecordingCommandSink sink;
    EXPECT_TRUE(SendServerCommand("SDBGETCLOB\tkey1"));
    EXPECT_TRUE(SendServerCommand(QString::fromUtf8("ReportError\tPC\t오류")));
    EXPECT_EQ(sink.Commands(), (CStringArray{"SDBGETCLOB\tkey1", QString::fromUtf8("ReportError\tPC\t오류")}));
  }
  EXPECT_EQ(GetServerCommandSink(), nullptr);
  EXPECT_FALSE(SendServerCommand("after"));
}

TEST(ServerCommand, ReportsACommandTheConnectionDropped) {
  // This sink records the command but reports failure.
  qvtest::RecordingCommandSink offline(false);
  EXPECT_FALSE(SendServerCommand("BADGE_COUNT\tkim\t3"));
  EXPECT_EQ(offline.Commands().size(), 1);
}

}  // namespace
