// The loopback servers of the transfer tests: an HTTP server on Python's
// http.server and an FTP server on pyftpdlib, both serving a folder of the
// test's own, each started when first asked for (a fixture's SetUp skips
// the test with the reason when one cannot start).
#pragma once

#include "qortest.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class InetTestServers {
 public:
  static constexpr const char* kUser = "tester";
  static constexpr const char* kPassword = "s3cret";

  explicit InetTestServers(const std::string& root) : m_root(root) {
    // Only loopback addresses, never through a proxy of the environment.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "ftp_proxy", "FTP_PROXY", "all_proxy", "ALL_PROXY",
                             "no_proxy", "NO_PROXY"})
      unsetenv(name);
  }
  // The port, or 0 with the reason in *why.
  int Http(std::string* why) {
    if (!m_http.Port() && !m_http.Start("http_test_server.py", {"--root", m_root}, why)) return 0;
    return m_http.Port();
  }
  int Ftp(std::string* why) {
    if (!m_ftp.Port() &&
        !m_ftp.Start("ftp_test_server.py", {"--root", m_root, "--user", kUser, "--password", kPassword}, why))
      return 0;
    return m_ftp.Port();
  }

 private:
  std::string m_root;
  QorTestServer m_http, m_ftp;
};

// A loopback port that nobody listens on (bound once, then released).
inline int InetClosedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  if (fd >= 0) close(fd);
  return port;
}

