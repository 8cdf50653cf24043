// The idle detector's classification over a clock the test sets.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/idle_detector.h"
#include "platform/window/keyboard_hook.h"

namespace {

struct FakeClock {
  std::uint32_t now = 0;
  std::uint32_t lastInput = 0;
};

class IdleDetectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qv::SetIdleSourceFactory([this] {
      return std::make_unique<qv::TickIdleSource>([this] { return clock_.now; }, [this] { return clock_.lastInput; });
    });
    ASSERT_TRUE(Detector().Initialize());
  }
  void TearDown() override {
    Detector().Release();
    qv::SetIdleSourceFactory(nullptr);
  }
  static CIdleDetector& Detector() { return CIdleDetector::GetInstance(); }
  FakeClock clock_;
};

TEST_F(IdleDetectorTest, ClassifiesIdleTimeAgainstBothThresholds) {
  struct Case {
    const char* what;
    std::int64_t away, lock;
    std::uint32_t lastInput, now;
    int state;
  };
  const Case cases[] = {
      {"no lock threshold never locks", 60, 0, 0, 100000000u, IDLE_STATE_AWAY},
      {"away threshold 0: 1 ms is away", 0, 0, 1000, 1001, IDLE_STATE_AWAY},
      {"away threshold 0: no idle time is active", 0, 0, 1000, 1000, IDLE_STATE_ACTIVE},
      {"equal to the lock threshold is not lock", 10, 60, 0, 60000, IDLE_STATE_AWAY},
      {"one ms past the lock threshold locks", 10, 60, 0, 60001, IDLE_STATE_LOCK},
      {"equal to the away threshold is active", 10, 60, 0, 10000, IDLE_STATE_ACTIVE},
      {"both passed: lock wins", 10, 60, 0, 120000, IDLE_STATE_LOCK},
      {"clock wrapped between input and now", 10, 60, 0xFFFFFF00u, 20000, IDLE_STATE_AWAY},
      {"wrapped and short is active", 10, 60, 0xFFFFFF00u, 100, IDLE_STATE_ACTIVE},
  };
  for (const Case& c : cases) {
    Detector().SetAwayTimeout(c.away);
    Detector().SetLockTimeout(c.lock);
    clock_.lastInput = c.lastInput;
    clock_.now = c.now;
    EXPECT_EQ(Detector().GetIdleState(), c.state) << c.what;
  }
}

TEST_F(IdleDetectorTest, NegativeThresholdsKeepThePreviousOnes) {
  Detector().SetAwayTimeout(600);
  Detector().SetLockTimeout(3600);
  Detector().SetAwayTimeout(-5);
  Detector().SetLockTimeout(-1);
  EXPECT_EQ(Detector().AwayTimeout(), 600);
  EXPECT_EQ(Detector().LockTimeout(), 3600);
  Detector().SetLockTimeout(0);
  EXPECT_EQ(Detector().LockTimeout(), 0);
}

TEST_F(IdleDetectorTest, WithoutASourceEveryoneIsActive) {
  qv::SetIdleSourceFactory([] { return std::unique_ptr<qv::IIdleSource>(); });
  EXPECT_FALSE(Detector().Initialize());
  Detector().SetAwayTimeout(0);
  clock_.now = 999999;
  EXPECT_EQ(Detector().GetIdleState(), IDLE_STATE_ACTIVE);
}

TEST(IdleSourceTest, TheLastInputSourceCountsFromTheLastInput) {
  qv::NoteUserInput();
  const auto source = qv::OpenLastInputIdleSource();
  EXPECT_LT(source->IdleMilliseconds(), 5000u);
}

}  // namespace
