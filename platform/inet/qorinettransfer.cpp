// Transfers over libcurl's multi interface, driven on the caller's thread:
// the loop polls the sockets and watches how long no data has moved, so a
// silent server ends the transfer after the receive (or send) time-out
// whatever the protocol is waiting for.
#include "qorinettransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace qorinet {

namespace {

// libcurl's process-wide set-up runs once, even when several threads begin their first transfers
// at the same moment; call_once makes the other threads wait until it has finished.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// ASCII letters, digits, '-', '.' and '_'. ValidHost uses this set for host names, and
// EscapeFtpPath uses it for the path bytes it leaves unescaped.
bool IsHostChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_';
}

// Bytes below 0x20 and DEL count as control characters; bytes of 0x80 and above do not.
bool HasControlChar(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

// Writes a percent sign and two uppercase hex digits. hex holds those three characters and the
// terminator, so byte 0x20 becomes "%20".
void AppendEscaped(std::string* out, unsigned char c) {
  char hex[4];
  std::snprintf(hex, sizeof hex, "%%%02X", c);
  out->append(hex);
}

// The internet error a finished transfer stands for.
DWORD ErrorOfCurl(CURLcode code) {
  switch (code) {
    case CURLE_OK: return 0;
    case CURLE_COULDNT_CONNECT: return ERROR_INTERNET_CANNOT_CONNECT;
    case CURLE_OPERATION_TIMEDOUT: return ERROR_INTERNET_TIMEOUT;
    case CURLE_LOGIN_DENIED: return ERROR_INTERNET_LOGIN_FAILURE;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return ERROR_INTERNET_NAME_NOT_RESOLVED;
    case CURLE_URL_MALFORMAT: return ERROR_INTERNET_INVALID_URL;
    case CURLE_UNSUPPORTED_PROTOCOL: return ERROR_INTERNET_UNRECOGNIZED_SCHEME;
    case CURLE_TOO_MANY_REDIRECTS: return ERROR_HTTP_REDIRECT_FAILED;
    // A body cut short, an empty reply and a failed socket read or write are all reported as an
    // aborted connection.
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR: return ERROR_INTERNET_CONNECTION_ABORTED;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT: return ERROR_HTTP_INVALID_SERVER_RESPONSE;
    case CURLE_OUT_OF_MEMORY: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_INTERNET_EXTENDED_ERROR;   // the server refused (not found, no right, ...)
  }
}

using Clock = std::chrono::steady_clock;

// A paused transfer holds at most about this much unread.
constexpr size_t kBufferLimit = 1 << 20;

}  // namespace

// Inside brackets, at least one character must stand between them and only hex digits, ':' and '.'
// are allowed: "[::1]" passes, while "[]" and "[fe80::1%eth0]" fail. Without brackets every byte
// must pass IsHostChar, so "user@host" or "host:21" fail. This keeps a login or a port from
// entering the URL that Setup builds.
bool ValidHost(const std::string& host) {
  if (host.empty()) return false;
  if (host.front() == '[') {
    if (host.size() < 3 || host.back() != ']') return false;
    for (size_t i = 1; i + 1 < host.size(); ++i) {
      char c = host[i];
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    }
    return true;
  }
  return std::all_of(host.begin(), host.end(), IsHostChar);
}

// *path is written only on success. Examples: "/pub/a b.txt" becomes "/%2Fpub/a%20b.txt", "b.txt"
// becomes "/b.txt", and an empty path becomes "/". Slashes stay unescaped so that libcurl still
// sees the folder steps.
bool EscapeFtpPath(const std::string& remote, std::string* path) {
  if (HasControlChar(remote)) return false;
  std::string out = "/";
  size_t start = 0;
  if (!remote.empty() && remote[0] == '/') {
    out += "%2F";   // from the server's root, not the login folder
    start = 1;
  }
  for (size_t i = start; i < remote.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(remote[i]);
    if (IsHostChar(static_cast<char>(c)) || c == '~' || c == '/')
      out += static_cast<char>(c);
    else
      AppendEscaped(&out, c);
  }
  *path = out;
  return true;
}

// '%', '?', '&' and '=' pass through, so "a b?x=1" becomes "/a%20b?x=1". '#' is escaped so that no
// fragment cuts the path short. Each byte from 0x7F up is escaped on its own, so a UTF-8 character
// becomes several escapes.
bool EscapeHttpPath(const std::string& object, std::string* path) {
  if (HasControlChar(object)) return false;
  std::string out;
  if (object.empty() || object[0] != '/') out = "/";
  for (char ch : object) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}#", ch))
      AppendEscaped(&out, c);
    else
      out += ch;
  }
  *path = out;
  return true;
}

// One easy handle inside its own multi handle. Every callback gets this Impl as its user data, so
// the Impl must keep one address for the life of the transfer; Transfer holds it on the heap for
// that reason.
struct Transfer::Impl {
  Request request;
  CURL* easy = nullptr;
  CURLM* multi = nullptr;
  curl_slist* commands = nullptr;
  curl_slist* headers = nullptr;
  std::string url;
  // libcurl writes its error text here, so the array must live as long as the easy handle.
  char errorText[CURL_ERROR_SIZE] = {};

  std::function<bool(const char*, size_t)> sink;   // else the buffer
  DWORD sinkError = 0;
  DWORD sourceError = 0;
  // The unread bytes are buffer[readPos, end).
  std::vector<char> buffer;
  size_t readPos = 0;
  // Set when OnWrite refused a piece with CURL_WRITEFUNC_PAUSE; Read clears it and resumes the
  // transfer.
  bool paused = false;
  bool bodyBegun = false;

  bool started = false;
  bool done = false;
  DWORD error = 0;
  DWORD startError = 0;   // why the transfer could not begin
  // When data last moved; Pump measures the stall from here.
  Clock::time_point lastProgress;
  curl_off_t lastDown = 0, lastUp = 0;

  size_t Buffered() const { return buffer.size() - readPos; }

  // Returning fewer bytes than given makes libcurl end the transfer with CURLE_WRITE_ERROR, which
  // Pump replaces with sinkError. When libcurl is paused it hands the same piece again after the
  // resume, so the buffer can exceed kBufferLimit by one piece. Once half or more of the buffer
  // has been read, the read part is dropped: with 1000 bytes held and readPos 600, 400 bytes
  // remain.
  static size_t OnWrite(char* data, size_t size, size_t count, void* user) {
    Impl* self = static_cast<Impl*>(user);
    size_t bytes = size * count;
    self->lastProgress = Clock::now();
    self->bodyBegun = true;
    if (self->sink) {
      if (!self->sink(data, bytes)) {
        self->sinkError = GetLastError() ? GetLastError() : ERROR_WRITE_FAULT;
        return 0;
      }
      return bytes;
    }
    if (self->Buffered() >= kBufferLimit) {
      self->paused = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    if (self->readPos > 0 && self->readPos >= self->buffer.size() / 2) {
      self->buffer.erase(self->buffer.begin(), self->buffer.begin() + static_cast<std::ptrdiff_t>(self->readPos));
      self->readPos = 0;
    }
    self->buffer.insert(self->buffer.end(), data, data + bytes);
    return bytes;
  }

  // A source that returns 0 ends the upload, and with no source the upload is empty. A negative
  // result aborts the transfer, and Pump reports sourceError in place of libcurl's abort or read
  // error.
  static size_t OnRead(char* data, size_t size, size_t count, void* user) {
    Impl* self = static_cast<Impl*>(user);
    self->lastProgress = Clock::now();
    long long n = self->request.source ? self->request.source(data, size * count) : 0;
    if (n < 0) {
      self->sourceError = GetLastError() ? GetLastError() : ERROR_READ_FAULT;
      return CURL_READFUNC_ABORT;
    }
    return static_cast<size_t>(n);
  }

  // Header lines count as progress, so a head that arrives slowly does not trip the stall limit;
  // their text is discarded.
  static size_t OnHeader(char*, size_t size, size_t count, void* user) {
    static_cast<Impl*>(user)->lastProgress = Clock::now();
    return size * count;
  }

  // libcurl calls this regularly even when nothing moves, so only a change in the byte counts
  // resets the stall clock. Returning 0 lets the transfer go on.
  static int OnProgress(void* user, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
    Impl* self = static_cast<Impl*>(user);
    if (down != self->lastDown || up != self->lastUp) {
      self->lastDown = down;
      self->lastUp = up;
      self->lastProgress = Clock::now();
    }
    return 0;
  }

  // How long the transfer may go without data moving; 0: no limit.
  DWORD StallLimit() const {
    // An upload waits in both directions, so it takes the larger of the two time-outs, and no
    // limit if either is 0. Send 30000 and receive 10000 give 30000; send 30000 and receive 0 give
    // 0.
    const QorInternetSettings& s = request.settings;
    if (!request.upload) return s.receiveTimeout;
    if (!s.sendTimeout || !s.receiveTimeout) return 0;
    return std::max(s.sendTimeout, s.receiveTimeout);
  }

  // Returns 0 or a Win32 error. Handles already made are freed by ~Impl even when this fails.
  DWORD Setup() {
    InitCurlOnce();
    easy = curl_easy_init();
    multi = curl_multi_init();
    if (!easy || !multi) return ERROR_NOT_ENOUGH_MEMORY;
    const bool ftp = request.protocol == Protocol::Ftp;
    url = std::string(ftp ? "ftp://" : "http://") + request.host + ":" + std::to_string(request.port) + request.path;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, ftp ? "ftp" : "http");
    // Keeps "." and ".." segments as they are rather than letting libcurl resolve them.
    curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    // Ignores any .netrc, so only the login given in the request is sent.
    curl_easy_setopt(easy, CURLOPT_NETRC, static_cast<long>(CURL_NETRC_IGNORED));
    const QorInternetSettings& s = request.settings;
    if (s.connectTimeout) curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.connectTimeout));
    // An empty proxy string turns every proxy off, including those named in the environment.
    // PRE_CONFIG_INTERNET_ACCESS leaves libcurl's default, which reads the environment.
    if (s.accessType == INTERNET_OPEN_TYPE_DIRECT) {
      curl_easy_setopt(easy, CURLOPT_PROXY, "");
    } else if (s.accessType == INTERNET_OPEN_TYPE_PROXY) {
      curl_easy_setopt(easy, CURLOPT_PROXY, s.proxy.GetString());
      curl_easy_setopt(easy, CURLOPT_NOPROXY, s.proxyBypass.GetString());
    }
    if (!request.user.empty()) {
      curl_easy_setopt(easy, CURLOPT_USERNAME, request.user.c_str());
      curl_easy_setopt(easy, CURLOPT_PASSWORD, request.password.c_str());
    }
    if (ftp) {
      // Sends the whole path in one command instead of changing folder step by step.
      curl_easy_setopt(easy, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
      // Active mode: "-" lets libcurl pick the address of the control connection's interface.
      if (!request.passive) curl_easy_setopt(easy, CURLOPT_FTPPORT, "-");
      // Data connections go to the server's control address, not to the address its PASV reply
      // names.
      curl_easy_setopt(easy, CURLOPT_FTP_SKIP_PASV_IP, 1L);
      if (request.ascii) curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, 1L);
      for (const std::string& command : request.ftpCommands) commands = curl_slist_append(commands, command.c_str());
      if (commands) curl_easy_setopt(easy, CURLOPT_QUOTE, commands);
    } else {
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
      curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
      curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http");
      curl_easy_setopt(easy, CURLOPT_UNRESTRICTED_AUTH, 0L);
      if (!s.agent.IsEmpty()) curl_easy_setopt(easy, CURLOPT_USERAGENT, s.agent.GetString());
      // Lets libcurl pick whichever authentication scheme the server offers, which can cost one
      // extra round trip.
      if (!request.user.empty()) curl_easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_ANY));
      for (const std::string& header : request.httpHeaders) headers = curl_slist_append(headers, header.c_str());
      if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }
    if (request.noBody) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    // With uploadSize -1 no size is told to libcurl.
    if (request.upload) {
      curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
      curl_easy_setopt(easy, CURLOPT_READFUNCTION, &Impl::OnRead);
      curl_easy_setopt(easy, CURLOPT_READDATA, this);
      if (request.uploadSize >= 0)
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(request.uploadSize));
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::OnWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // Without this, libcurl never calls OnProgress, and a transfer whose counts grow without
    // write, read or header calls would look stalled.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Impl::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    return 0;
  }

  // 0, or why the transfer could not begin (also on later calls); how a
  // transfer that began ends is `error`.
  DWORD Begin() {
    if (started) return startError;
    started = true;
    startError = Setup();
    if (!startError) {
      lastProgress = Clock::now();
      if (curl_multi_add_handle(multi, easy) != CURLM_OK) startError = ERROR_INTERNET_INTERNAL_ERROR;
    }
    if (startError) {
      done = true;
      error = startError;
    }
    return startError;
  }

  // The first result wins and later calls change nothing. The easy handle is kept, so ResponseCode
  // still answers after the end.
  void Finish(DWORD result) {
    if (done) return;
    done = true;
    error = result;
    curl_multi_remove_handle(multi, easy);
  }

  // Drives the transfer until `until` holds or it ends.
  void Pump(const std::function<bool()>& until) {
    const DWORD stall = StallLimit();
    while (!done) {
      if (until && until()) return;
      int running = 0;
      if (curl_multi_perform(multi, &running) != CURLM_OK) {
        Finish(ERROR_INTERNET_INTERNAL_ERROR);
        break;
      }
      int left = 0;
      while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        // Only the completion of this transfer's own handle counts.
        if (message->msg != CURLMSG_DONE || message->easy_handle != easy) continue;
        CURLcode code = message->data.result;
        DWORD result = ErrorOfCurl(code);
        if (code == CURLE_WRITE_ERROR && sinkError) result = sinkError;
        if (code == CURLE_ABORTED_BY_CALLBACK && sourceError) result = sourceError;
        if (code == CURLE_READ_ERROR && sourceError) result = sourceError;
        Finish(result);
      }
      if (done || (until && until())) break;
      long waitMs = 100;
      long curlWait = -1;
      curl_multi_timeout(multi, &curlWait);
      if (curlWait >= 0) waitMs = std::min(waitMs, curlWait);
      if (stall) {
        auto quiet = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastProgress).count();
        if (quiet >= static_cast<long long>(stall)) {
          Finish(ERROR_INTERNET_TIMEOUT);
          break;
        }
        waitMs = std::min<long>(waitMs, static_cast<long>(stall - quiet));
      }
      if (waitMs > 0) curl_multi_poll(multi, nullptr, 0, static_cast<int>(waitMs), nullptr);
    }
  }

  // The handle is still attached to the multi handle only when the transfer started and has not
  // finished, because Finish detaches it.
  ~Impl() {
    if (multi && easy && started && !done) curl_multi_remove_handle(multi, easy);
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    curl_slist_free_all(commands);
    curl_slist_free_all(headers);
  }
};

// The request is copied, so the caller may change its own copy afterwards.
Transfer::Transfer(const Request& request) : m_impl(std::make_unique<Impl>()) { m_impl->request = request; }

Transfer::~Transfer() = default;

DWORD Transfer::Run(const std::function<bool(const char*, size_t)>& sink) {
  m_impl->sink = sink;
  if (DWORD error = m_impl->Begin()) return error;
  m_impl->Pump({});
  return m_impl->error;
}

DWORD Transfer::Start() { return m_impl->Begin(); }

void Transfer::AddHttpHeader(const std::string& line) {
  // Ignored once started, because Setup has already handed the header list to libcurl.
  if (!m_impl->started) m_impl->request.httpHeaders.push_back(line);
}

// A transfer that ended cleanly without a body, such as HEAD or an empty file, gives 0.
DWORD Transfer::WaitForBody() {
  if (DWORD error = m_impl->Begin()) return error;
  Impl* impl = m_impl.get();
  impl->Pump([impl] { return impl->bodyBegun; });
  // A body that began and then broke off is the reader's failure: the
  // bytes that came are read first, the error after them. Whether the
  // break arrives before this returns or later is a matter of timing.
  return impl->done && !impl->bodyBegun ? impl->error : 0;
}

size_t Transfer::Read(void* buffer, size_t size, DWORD* error) {
  *error = 0;
  Impl* impl = m_impl.get();
  if (DWORD startError = impl->Begin()) {
    *error = startError;
    return 0;
  }
  // Reaching this point means all bytes were read, so the buffer restarts empty before it is
  // refilled.
  if (impl->Buffered() == 0 && !impl->done) {
    impl->buffer.clear();
    impl->readPos = 0;
    if (impl->paused) {
      impl->paused = false;
      // Time the reader spent away does not count as a stall.
      impl->lastProgress = Clock::now();
      curl_easy_pause(impl->easy, CURLPAUSE_CONT);
    }
    impl->Pump([impl] { return impl->Buffered() > 0; });
  }
  // Bytes that came before a failure are returned first; a clean end gives 0 with no error.
  if (impl->Buffered() == 0 && impl->done && impl->error) {
    *error = impl->error;
    return 0;
  }
  size_t n = std::min(size, impl->Buffered());
  if (n) std::memcpy(buffer, impl->buffer.data() + impl->readPos, n);
  impl->readPos += n;
  return n;
}

// 0 when setup never made a handle or no answer came. For FTP, libcurl reports its last reply code
// here.
long Transfer::ResponseCode() const {
  long code = 0;
  if (m_impl->easy) curl_easy_getinfo(m_impl->easy, CURLINFO_RESPONSE_CODE, &code);
  return code;
}

}  // namespace qorinet
