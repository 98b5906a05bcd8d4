// A test program, or a shard of one, whose every case that ran was skipped
// (no X server, no FTP server, no locale) ends with exit code 77, which
// CTest's SKIP_RETURN_CODE (cmake/Qor.cmake) reports as a skip instead of a
// pass. A run in which any case passed or failed ends as GoogleTest says;
// one that was to run a named case alone and found none fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kQorAllSkippedExitCode = 77;

class CQorAllSkippedExit : public testing::EmptyTestEventListener {
  void OnTestProgramEnd(const testing::UnitTest& unit) override {
    // A shard of one case by name (ALONE in cmake/Qor.cmake) that found no
    // such case: it was renamed, and now runs among the other shards' cases.
    if (const char* alone = std::getenv("QOR_TEST_ALONE"); alone && unit.test_to_run_count() == 0) {
      std::fprintf(stderr, "no case %s: name the case that runs alone anew in its CMakeLists.txt\n", alone);
      std::fflush(nullptr);
      std::exit(1);
    }
    if (unit.test_to_run_count() == 0 || unit.skipped_test_count() != unit.test_to_run_count() || !unit.Passed())
      return;
    std::fflush(nullptr);
    std::exit(kQorAllSkippedExitCode);
  }
};

const bool g_qorAllSkippedExitListening = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new CQorAllSkippedExit);
  return true;
}();

}  // namespace
