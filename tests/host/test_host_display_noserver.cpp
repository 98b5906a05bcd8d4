// The display tests (hostdisplay.h) when their X server does not come up:
// a skip, and under CI a failure.
#include "hostprocess.h"
#include "qortest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Without its X server a display test is a skip that CTest counts as one
// (the program ends with 77), and under CI (CI=true, where
// scripts/install-deps.sh installs Xvfb) a failure. Here the Xvfb on the
// PATH is a program that does not come up.
class HostDisplayWithoutServer : public QorTestFolder {};

TEST_F(HostDisplayWithoutServer, SkipsAsASkipAndFailsUnderCi) {
  const std::string bin = m_dir.Os("bin");
  fs::create_directories(bin);
  QorWriteFile(bin + "/Xvfb", "#!/bin/sh\nexit 1\n");
  fs::permissions(bin + "/Xvfb", fs::perms::owner_all);
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string path = getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin";
  const std::string ci = getenv("CI") ? getenv("CI") : "";
  const bool hadCi = getenv("CI") != nullptr;
  const struct {
    const char* ci;   // nullptr: not set
    int code;
    const char* says;
  } runs[] = {{nullptr, 77, "[  SKIPPED ]"}, {"false", 77, "[  SKIPPED ]"}, {"true", 1, "[  FAILED  ]"}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.ci ? run.ci : "CI not set");
    setenv("PATH", (bin + ":" + path).c_str(), 1);
    run.ci ? setenv("CI", run.ci, 1) : unsetenv("CI");
    // The child runs the one case whole, whatever shard this process is.
    const char* total = getenv("GTEST_TOTAL_SHARDS");
    const std::string keepTotal = total ? total : "", keepIndex = total ? getenv("GTEST_SHARD_INDEX") : "";
    unsetenv("GTEST_TOTAL_SHARDS");
    unsetenv("GTEST_SHARD_INDEX");
    const int code = hosttest::RunProcess({self, "--gtest_filter=HostDisplay.EditByTheHandOfAPerson"}, m_dir.Os("run.txt"));
    setenv("PATH", path.c_str(), 1);
    hadCi ? setenv("CI", ci.c_str(), 1) : unsetenv("CI");
    if (total) {
      setenv("GTEST_TOTAL_SHARDS", keepTotal.c_str(), 1);
      setenv("GTEST_SHARD_INDEX", keepIndex.c_str(), 1);
    }
    const std::string said = QorReadFile(m_dir.Os("run.txt"));
    EXPECT_EQ(code, run.code) << said;
    EXPECT_NE(said.find(run.says), std::string::npos) << said;
    EXPECT_NE(said.find("Xvfb did not start"), std::string::npos) << said;
  }
}

}  // namespace
