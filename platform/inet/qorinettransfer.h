// One transfer of the internet classes over libcurl, kept behind this
// interface so that no header includes curl.h.
#pragma once

#include "qorinet.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qorinet {

enum class Protocol { Ftp, Http };

// What a transfer asks for.
struct Request {
  Protocol protocol = Protocol::Http;
  QorInternetSettings settings;
  std::string host;            // checked by ValidHost
  INTERNET_PORT port = 0;
  std::string user, password;  // empty user: none (anonymous FTP)
  std::string path;            // the URL's path, escaped (EscapeFtpPath, EscapeHttpPath)
  bool passive = true;         // FTP
  bool ascii = false;          // FTP text mode
  bool noBody = false;         // only log in / only the answer's head
  bool followRedirects = true; // HTTP
  std::vector<std::string> ftpCommands;   // sent after the login
  std::vector<std::string> httpHeaders;
  // Upload: the size and a source that fills the buffer (bytes given; 0 at
  // the end; -1 on a failure, with the last error set).
  bool upload = false;
  long long uploadSize = -1;
  std::function<long long(char* buffer, size_t size)> source;
};

// A host name (letters, digits, "-", ".", "_") or a bracketed address.
bool ValidHost(const std::string& host);
// The URL path of a remote FTP path: "/%2F..." for one from the root.
// False for a path with a control character.
bool EscapeFtpPath(const std::string& remote, std::string* path);
// The URL path of an HTTP object ("/" when empty), blanks and other unsafe
// bytes escaped, escapes and query kept. False for a control character.
bool EscapeHttpPath(const std::string& object, std::string* path);

class Transfer {
 public:
  explicit Transfer(const Request& request);
  ~Transfer();
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  // A further request header ("Name: value"), before the transfer starts.
  void AddHttpHeader(const std::string& line);

  // Runs the transfer to its end, handing each piece of the answer's body
  // to `sink` (false from it ends the transfer with its last error). The
  // Win32 or internet error, 0 on success.
  DWORD Run(const std::function<bool(const char*, size_t)>& sink);

  // Reading in pieces: Start begins (0, or the error when it could not);
  // WaitForBody waits until the body has begun or the transfer ended (the
  // error, 0 otherwise); Read gives up to `size` bytes, 0 at the end, and
  // the error through *error.
  DWORD Start();
  DWORD WaitForBody();
  size_t Read(void* buffer, size_t size, DWORD* error);
  // The HTTP status of the final answer, 0 when none came.
  long ResponseCode() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace qorinet
