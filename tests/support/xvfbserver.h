// A private X server for tests that show windows: Debian's Xvfb (package
// xvfb) on a display number it picks itself (-displayfd), one screen of
// 1600 x 1200 (or the size given) at 24 bits, no TCP. It ends with the object, and with the test
// process should that die first.
//
//   CXvfbServer server;
//   std::string why;
//   if (!server.Start(&why)) {   // e.g. Xvfb not installed
//     if (CXvfbServer::Required()) FAIL() << why;
//     GTEST_SKIP() << why;
//   }
//   setenv("DISPLAY", server.Display().c_str(), 1);
#pragma once

#include <sys/types.h>

#include <string>

class CXvfbServer {
 public:
  // `screen`: Xvfb's screen as "WIDTHxHEIGHTxDEPTH".
  explicit CXvfbServer(const char* screen = "1600x1200x24") : m_screen(screen) {}
  ~CXvfbServer() { Stop(); }
  CXvfbServer(const CXvfbServer&) = delete;
  CXvfbServer& operator=(const CXvfbServer&) = delete;

  // Starts the server and waits until it takes connections (at most 20 s).
  // False, with the reason in `why`, when Xvfb is not installed or did not
  // come up.
  bool Start(std::string* why = nullptr);
  // ":N" while the server runs, "" otherwise.
  const std::string& Display() const { return m_display; }
  // Ends the server (a person's display going away); nothing when stopped.
  void Stop();
  // The path of the Xvfb program, "" when none is installed.
  static std::string Program();
  // Whether a test that cannot start its server fails instead of skipping:
  // under CI (CI=true), where scripts/install-deps.sh has installed Xvfb.
  static bool Required();

 private:
  std::string m_screen;
  pid_t m_pid = -1;
  std::string m_display;
};
