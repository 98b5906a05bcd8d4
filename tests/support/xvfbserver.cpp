#include "xvfbserver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string_view>
#include <thread>

std::string CXvfbServer::Program() {
  const char* path = std::getenv("PATH");
  std::string_view dirs = path && *path ? path : "/usr/bin:/bin";
  while (!dirs.empty()) {
    size_t colon = dirs.find(':');
    std::string candidate(dirs.substr(0, colon));
    candidate += "/Xvfb";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
  }
  return access("/usr/bin/Xvfb", X_OK) == 0 ? "/usr/bin/Xvfb" : "";
}

bool CXvfbServer::Required() {
  const char* ci = std::getenv("CI");
  return ci && std::string_view(ci) == "true";
}

bool CXvfbServer::Start(std::string* why) {
  Stop();
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  std::string program = Program();
  if (program.empty()) return fail("Xvfb is not installed (Debian package xvfb)");
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return fail("no pipe");
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return fail("cannot fork");
  }
  if (pid == 0) {
    // The child: only calls that are safe after fork.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    dup2(fds[1], 1);   // -displayfd 1: the display number comes on stdout
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 2);
    const char* argv[] = {program.c_str(), "-displayfd", "1", "-screen", "0", m_screen.c_str(), "-nolisten", "tcp",
                          "-noreset", nullptr};
    execv(program.c_str(), const_cast<char* const*>(argv));
    _exit(127);
  }
  close(fds[1]);
  m_pid = pid;
  // The server writes its display number once it takes connections.
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (line.find('\n') == std::string::npos) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{fds[0], POLLIN, 0};
    int got = poll(&p, 1, static_cast<int>(left.count()));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    char buffer[64];
    ssize_t n = read(fds[0], buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    line.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  size_t end = line.find('\n');
  if (end == std::string::npos || end == 0 || line.find_first_not_of("0123456789") < end) {
    Stop();
    return fail("Xvfb did not start");
  }
  m_display = ":" + line.substr(0, end);
  return true;
}

void CXvfbServer::Stop() {
  if (m_pid > 0) {
    kill(m_pid, SIGTERM);
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 200 && !ended; ++i) {   // at most 2 s, then it is killed
      pid_t got = waitpid(m_pid, &status, WNOHANG);
      ended = got == m_pid || (got < 0 && errno != EINTR);
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!ended) {
      kill(m_pid, SIGKILL);
      while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }
  m_pid = -1;
  m_display.clear();
}
