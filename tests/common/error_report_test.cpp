#include "common/error_report.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class ErrorReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetErrorReportSink([this](const CString& text) { reports.append(text); });
  }
  void TearDown() override {
    SetErrorReportSink(nullptr);
    SetServerConnectedFlag(0);
  }
  CStringArray reports;
};

TEST_F(ErrorReportTest, NothingIsSentWhileDisconnected) {
  SetServerConnectedFlag(0);
  TraceMessage("CProcessor::ReceiveProcess", std::runtime_error("boom"));
  EXPECT_TRUE(reports.isEmpty());
}

TEST_F(ErrorReportTest, ReportNamesThePlaceTheMessageAndTheDetails) {
  SetServerConnectedFlag(1);
  TraceMessage("MainWindowThread", std::runtime_error("bad cast"));
  TraceMessage("ComplexDatabaseThread", std::runtime_error("disk"), "[%s] sChatId : %s", "UpdateCLOB", "u_1");
  TraceMessage("X", std::runtime_error(std::string(1500, 'e')));
  ASSERT_EQ(reports.size(), 3);
  EXPECT_EQ(reports[0], "위치 : MainWindowThread\nbad cast");
  EXPECT_EQ(reports[1], "위치 : ComplexDatabaseThread\ndisk\n[UpdateCLOB] sChatId : u_1");
  EXPECT_EQ(reports[2], "위치 : X\n" + QString(1024, 'e'));
}

TEST_F(ErrorReportTest, WithoutASinkAReportIsDropped) {
  SetServerConnectedFlag(1);
  SetErrorReportSink(nullptr);
  TraceMessage("X", std::runtime_error("y"));
  EXPECT_TRUE(reports.isEmpty());
}

}  // namespace
