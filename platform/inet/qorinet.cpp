#include "qorinet.h"

#include <qwinbase.h>
#include <qwinfile.h>
#include <qwinpath.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "qorinettransfer.h"

IMPLEMENT_DYNAMIC(CInternetException, CException)
IMPLEMENT_DYNAMIC(CInternetSession, CObject)
IMPLEMENT_DYNAMIC(CInternetConnection, CObject)
IMPLEMENT_DYNAMIC(CFtpConnection, CInternetConnection)
IMPLEMENT_DYNAMIC(CHttpConnection, CInternetConnection)
IMPLEMENT_DYNAMIC(CInternetFile, CObject)
IMPLEMENT_DYNAMIC(CHttpFile, CInternetFile)

namespace qorinet_classes {

std::atomic<DWORD> g_timeoutCap{0};
QorTestResetRegistrar g_resetTimeoutCap([] { g_timeoutCap = 0; });

DWORD Capped(DWORD ms) {
  DWORD cap = g_timeoutCap;
  return cap && ms && ms > cap ? cap : ms;
}

std::string Text(LPCTSTR text) { return text ? std::string(text) : std::string(); }

BOOL FailWith(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace qorinet_classes

// ---- exception ---------------------------------------------------------------

BOOL CInternetException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext) const {
  const char* text;
  switch (m_dwError) {
    case ERROR_INTERNET_TIMEOUT: text = "The operation timed out."; break;
    case ERROR_INTERNET_INVALID_URL: text = "The URL is invalid."; break;
    case ERROR_INTERNET_UNRECOGNIZED_SCHEME: text = "The URL scheme could not be recognized or is not supported."; break;
    case ERROR_INTERNET_NAME_NOT_RESOLVED: text = "The server name could not be resolved."; break;
    case ERROR_INTERNET_LOGIN_FAILURE: text = "The login request was denied."; break;
    case ERROR_INTERNET_INVALID_OPERATION: text = "The requested operation is invalid."; break;
    case ERROR_INTERNET_CANNOT_CONNECT: text = "A connection with the server could not be established."; break;
    case ERROR_INTERNET_CONNECTION_ABORTED: text = "The connection with the server was terminated abnormally."; break;
    case ERROR_HTTP_REDIRECT_FAILED: text = "The redirection failed."; break;
    case ERROR_HTTP_INVALID_SERVER_RESPONSE: text = "The server response could not be parsed."; break;
    case ERROR_INTERNET_EXTENDED_ERROR: text = "The server refused the request."; break;
    case ERROR_INVALID_HANDLE: text = "The handle is invalid."; break;
    case ERROR_NOT_ENOUGH_MEMORY: text = "Not enough memory is available."; break;
    default: text = "An internet operation failed."; break;
  }
  return CopyErrorMessage(text, lpszError, nMaxError, pnHelpContext);
}

void AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError) {
  if (dwError == 0) dwError = GetLastError();
  CInternetException* exception = new CInternetException(dwError);
  exception->m_dwContext = dwContext;
  throw exception;
}

void QorInetCapTimeoutsForTests(DWORD ms) { qorinet_classes::g_timeoutCap = ms; }

// ---- session -----------------------------------------------------------------

CInternetSession::CInternetSession(LPCTSTR pstrAgent, DWORD_PTR dwContext, DWORD dwAccessType, LPCTSTR pstrProxyName,
                                   LPCTSTR pstrProxyBypass, DWORD dwFlags)
    : m_dwContext(dwContext) {
  m_settings.agent = pstrAgent;
  m_settings.accessType = dwAccessType;
  m_settings.proxy = pstrProxyName;
  m_settings.proxyBypass = pstrProxyBypass;
  m_settings.flags = dwFlags;
}

CInternetSession::~CInternetSession() { Close(); }

BOOL CInternetSession::SetOption(DWORD dwOption, DWORD dwValue, DWORD) {
  switch (dwOption) {
    case INTERNET_OPTION_CONNECT_TIMEOUT: m_settings.connectTimeout = dwValue; return TRUE;
    case INTERNET_OPTION_SEND_TIMEOUT: m_settings.sendTimeout = dwValue; return TRUE;
    case INTERNET_OPTION_RECEIVE_TIMEOUT: m_settings.receiveTimeout = dwValue; return TRUE;
    default: return qorinet_classes::FailWith(ERROR_INTERNET_INVALID_OPTION);
  }
}

BOOL CInternetSession::QueryOption(DWORD dwOption, DWORD& dwValue) const {
  switch (dwOption) {
    case INTERNET_OPTION_CONNECT_TIMEOUT: dwValue = m_settings.connectTimeout; return TRUE;
    case INTERNET_OPTION_SEND_TIMEOUT: dwValue = m_settings.sendTimeout; return TRUE;
    case INTERNET_OPTION_RECEIVE_TIMEOUT: dwValue = m_settings.receiveTimeout; return TRUE;
    default: return qorinet_classes::FailWith(ERROR_INTERNET_INVALID_OPTION);
  }
}

CFtpConnection* CInternetSession::GetFtpConnection(LPCTSTR pstrServer, LPCTSTR pstrUserName, LPCTSTR pstrPassword,
                                                   INTERNET_PORT nPort, BOOL bPassive) {
  if (m_bClosed) AfxThrowInternetException(m_dwContext, ERROR_INVALID_HANDLE);
  return new CFtpConnection(this, pstrServer, pstrUserName, pstrPassword, m_dwContext, nPort, bPassive);
}

CHttpConnection* CInternetSession::GetHttpConnection(LPCTSTR pstrServer, INTERNET_PORT nPort, LPCTSTR pstrUserName,
                                                     LPCTSTR pstrPassword) {
  if (m_bClosed) AfxThrowInternetException(m_dwContext, ERROR_INVALID_HANDLE);
  return new CHttpConnection(this, pstrServer, nPort, pstrUserName, pstrPassword, m_dwContext);
}

void CInternetSession::Close() { m_bClosed = true; }

// ---- connections -------------------------------------------------------------

CInternetConnection::CInternetConnection(const QorInternetSettings& settings, LPCTSTR pstrServer, INTERNET_PORT nPort,
                                         LPCTSTR pstrUserName, LPCTSTR pstrPassword, DWORD_PTR dwContext)
    : m_settings(settings), m_strServer(pstrServer), m_nPort(nPort), m_dwContext(dwContext) {
  using qorinet_classes::Capped;
  m_settings.sendTimeout = Capped(m_settings.sendTimeout);
  m_settings.receiveTimeout = Capped(m_settings.receiveTimeout);
  // Anonymous unless both are given.
  if (pstrUserName && *pstrUserName && pstrPassword && *pstrPassword) {
    m_strUserName = pstrUserName;
    m_strPassword = pstrPassword;
  }
  if (!qorinet::ValidHost(qorinet_classes::Text(pstrServer)))
    AfxThrowInternetException(dwContext, ERROR_INTERNET_INVALID_URL);
}

CInternetConnection::~CInternetConnection() = default;

void CInternetConnection::Close() { m_bClosed = true; }

void CInternetConnection::CheckOpen() const {
  if (m_bClosed) AfxThrowInternetException(m_dwContext, ERROR_INVALID_HANDLE);
}

namespace qorinet_classes {

qorinet::Request FtpRequest(const QorInternetSettings& settings, const CString& server, INTERNET_PORT port,
                            const CString& user, const CString& password, bool passive) {
  qorinet::Request request;
  request.protocol = qorinet::Protocol::Ftp;
  request.settings = settings;
  request.host = server.GetString();
  request.port = port;
  request.user = user.GetString();
  request.password = password.GetString();
  request.passive = passive;
  return request;
}

}  // namespace qorinet_classes

CFtpConnection::CFtpConnection(CInternetSession* pSession, LPCTSTR pstrServer, LPCTSTR pstrUserName,
                               LPCTSTR pstrPassword, DWORD_PTR dwContext, INTERNET_PORT nPort, BOOL bPassive)
    : CInternetConnection(pSession ? pSession->GetSettings() : QorInternetSettings(), pstrServer, nPort ? nPort : INTERNET_DEFAULT_FTP_PORT, pstrUserName, pstrPassword,
                          dwContext),
      m_bPassive(bPassive != FALSE) {
  // The login, so that a server out of reach or a refused login shows here.
  qorinet::Request request =
      qorinet_classes::FtpRequest(m_settings, m_strServer, m_nPort, m_strUserName, m_strPassword, m_bPassive);
  request.path = "/";
  request.noBody = true;
  qorinet::Transfer login(request);
  if (DWORD error = login.Run({})) AfxThrowInternetException(dwContext, error);
}

CFtpConnection::~CFtpConnection() = default;

BOOL CFtpConnection::GetFile(LPCTSTR pstrRemoteFile, LPCTSTR pstrLocalFile, BOOL bFailIfExists, DWORD, DWORD dwFlags,
                             DWORD_PTR) {
  using qorinet_classes::FailWith;
  if (m_bClosed) return FailWith(ERROR_INVALID_HANDLE);
  if (!pstrRemoteFile || !pstrLocalFile || !*pstrLocalFile) return FailWith(ERROR_INVALID_PARAMETER);
  qorinet::Request request =
      qorinet_classes::FtpRequest(m_settings, m_strServer, m_nPort, m_strUserName, m_strPassword, m_bPassive);
  if (!qorinet::EscapeFtpPath(pstrRemoteFile, &request.path)) return FailWith(ERROR_INTERNET_INVALID_URL);
  request.ascii = (dwFlags & FTP_TRANSFER_TYPE_ASCII) != 0;
  const std::string local = QorToOsPath(pstrLocalFile);
  struct stat st;
  if (bFailIfExists && stat(local.c_str(), &st) == 0) return FailWith(ERROR_FILE_EXISTS);
  QorFileReplacement replacement;
  if (!replacement.Begin(local.c_str())) return FALSE;
  qorinet::Transfer transfer(request);
  DWORD error = transfer.Run([&](const char* data, size_t size) { return replacement.Append(data, size) != FALSE; });
  if (error) {
    replacement.Abort();
    return FailWith(error);
  }
  return replacement.Commit();
}

CInternetFile* CFtpConnection::OpenFile(LPCTSTR pstrFileName, DWORD dwAccess, DWORD dwFlags, DWORD_PTR dwContext) {
  CheckOpen();
  if (dwAccess != GENERIC_READ) AfxThrowInternetException(dwContext, ERROR_INTERNET_INVALID_OPERATION);
  qorinet::Request request =
      qorinet_classes::FtpRequest(m_settings, m_strServer, m_nPort, m_strUserName, m_strPassword, m_bPassive);
  if (!pstrFileName || !qorinet::EscapeFtpPath(pstrFileName, &request.path))
    AfxThrowInternetException(dwContext, ERROR_INTERNET_INVALID_URL);
  request.ascii = (dwFlags & FTP_TRANSFER_TYPE_ASCII) != 0;
  auto transfer = std::make_unique<qorinet::Transfer>(request);
  // Up to the first data or the end, so that a missing file shows here.
  if (DWORD error = transfer->WaitForBody()) AfxThrowInternetException(dwContext, error);
  return new CInternetFile(std::move(transfer), dwContext);
}

BOOL CFtpConnection::PutFile(LPCTSTR pstrLocalFile, LPCTSTR pstrRemoteFile, DWORD dwFlags, DWORD_PTR) {
  using qorinet_classes::FailWith;
  if (m_bClosed) return FailWith(ERROR_INVALID_HANDLE);
  if (!pstrLocalFile || !pstrRemoteFile) return FailWith(ERROR_INVALID_PARAMETER);
  qorinet::Request request =
      qorinet_classes::FtpRequest(m_settings, m_strServer, m_nPort, m_strUserName, m_strPassword, m_bPassive);
  if (!qorinet::EscapeFtpPath(pstrRemoteFile, &request.path)) return FailWith(ERROR_INTERNET_INVALID_URL);
  request.ascii = (dwFlags & FTP_TRANSFER_TYPE_ASCII) != 0;
  const std::string local = QorToOsPath(pstrLocalFile);
  int fd = open(local.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return FailWith(QorFileErrorFromErrno(errno, local.c_str()));
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return FailWith(ERROR_ACCESS_DENIED);
  }
  request.upload = true;
  request.uploadSize = st.st_size;
  request.source = [fd](char* buffer, size_t size) -> long long {
    for (;;) {
      ssize_t n = read(fd, buffer, size);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) SetLastError(ERROR_READ_FAULT);
      return n;
    }
  };
  qorinet::Transfer transfer(request);
  DWORD error = transfer.Run({});
  close(fd);
  return error ? FailWith(error) : TRUE;
}

BOOL CFtpConnection::CreateDirectory(LPCTSTR pstrDirName) {
  using qorinet_classes::FailWith;
  if (m_bClosed) return FailWith(ERROR_INVALID_HANDLE);
  std::string folder = qorinet_classes::Text(pstrDirName);
  std::string ignored;
  if (folder.empty() || !qorinet::EscapeFtpPath(folder, &ignored)) return FailWith(ERROR_INVALID_PARAMETER);
  qorinet::Request request =
      qorinet_classes::FtpRequest(m_settings, m_strServer, m_nPort, m_strUserName, m_strPassword, m_bPassive);
  request.path = "/";
  request.noBody = true;
  request.ftpCommands.push_back("MKD " + folder);
  qorinet::Transfer transfer(request);
  DWORD error = transfer.Run({});
  return error ? FailWith(error) : TRUE;
}

CHttpConnection::CHttpConnection(CInternetSession* pSession, LPCTSTR pstrServer, INTERNET_PORT nPort,
                                 LPCTSTR pstrUserName, LPCTSTR pstrPassword, DWORD_PTR dwContext)
    : CInternetConnection(pSession ? pSession->GetSettings() : QorInternetSettings(), pstrServer,
                          nPort ? nPort : INTERNET_DEFAULT_HTTP_PORT,
                          pstrUserName, pstrPassword, dwContext) {}

CHttpConnection::~CHttpConnection() = default;

CHttpFile* CHttpConnection::OpenRequest(LPCTSTR pstrVerb, LPCTSTR pstrObjectName, LPCTSTR, DWORD_PTR dwContext,
                                        LPCTSTR*, LPCTSTR, DWORD dwFlags) {
  CheckOpen();
  std::string verb = qorinet_classes::Text(pstrVerb);
  if (verb.empty()) verb = "GET";
  if (verb != "GET" && verb != "HEAD") AfxThrowInternetException(dwContext, ERROR_INTERNET_INVALID_OPERATION);
  qorinet::Request request;
  request.protocol = qorinet::Protocol::Http;
  request.settings = m_settings;
  request.host = m_strServer.GetString();
  request.port = m_nPort;
  request.user = m_strUserName.GetString();
  request.password = m_strPassword.GetString();
  request.noBody = verb == "HEAD";
  request.followRedirects = (dwFlags & INTERNET_FLAG_NO_AUTO_REDIRECT) == 0;
  if (!qorinet::EscapeHttpPath(qorinet_classes::Text(pstrObjectName), &request.path))
    AfxThrowInternetException(dwContext, ERROR_INTERNET_INVALID_URL);
  return new CHttpFile(std::make_unique<qorinet::Transfer>(request), dwContext);
}

CHttpFile* CHttpConnection::OpenRequest(int nVerb, LPCTSTR pstrObjectName, LPCTSTR pstrReferer, DWORD_PTR dwContext,
                                        LPCTSTR* ppstrAcceptTypes, LPCTSTR pstrVersion, DWORD dwFlags) {
  static const char* const kVerbs[] = {"POST", "GET", "HEAD", "PUT", "LINK", "DELETE", "UNLINK"};
  if (nVerb < HTTP_VERB_MIN || nVerb > HTTP_VERB_MAX) AfxThrowInternetException(dwContext, ERROR_INVALID_PARAMETER);
  return OpenRequest(kVerbs[nVerb], pstrObjectName, pstrReferer, dwContext, ppstrAcceptTypes, pstrVersion, dwFlags);
}

// ---- files -------------------------------------------------------------------

CInternetFile::CInternetFile(std::unique_ptr<qorinet::Transfer> transfer, DWORD_PTR dwContext)
    : m_transfer(std::move(transfer)), m_dwContext(dwContext) {}

CInternetFile::~CInternetFile() = default;

UINT CInternetFile::Read(void* lpBuf, UINT nCount) {
  if (!m_transfer) AfxThrowInternetException(m_dwContext, ERROR_INVALID_HANDLE);
  if (nCount == 0) return 0;
  if (!lpBuf) AfxThrowInternetException(m_dwContext, ERROR_INVALID_PARAMETER);
  DWORD error = 0;
  size_t n = m_transfer->Read(lpBuf, nCount, &error);
  if (error) AfxThrowInternetException(m_dwContext, error);
  return static_cast<UINT>(n);
}

void CInternetFile::Close() { m_transfer.reset(); }

CHttpFile::CHttpFile(std::unique_ptr<qorinet::Transfer> transfer, DWORD_PTR dwContext)
    : CInternetFile(std::move(transfer), dwContext) {}

CHttpFile::~CHttpFile() = default;

BOOL CHttpFile::SendRequest(LPCTSTR pstrHeaders, DWORD dwHeadersLen, LPVOID lpOptional, DWORD dwOptionalLen) {
  if (!m_transfer || m_bSent) AfxThrowInternetException(m_dwContext, ERROR_INVALID_HANDLE);
  if (lpOptional && dwOptionalLen) AfxThrowInternetException(m_dwContext, ERROR_INTERNET_INVALID_OPERATION);
  if (pstrHeaders) {
    // NUL-terminated unless a length is given; one header a line.
    std::string text = dwHeadersLen && dwHeadersLen != static_cast<DWORD>(-1)
                           ? std::string(pstrHeaders, strnlen(pstrHeaders, dwHeadersLen))
                           : std::string(pstrHeaders);
    size_t start = 0;
    while (start <= text.size()) {
      size_t end = text.find_first_of("\r\n", start);
      if (end == std::string::npos) end = text.size();
      std::string line = text.substr(start, end - start);
      if (line.find(':') != std::string::npos) m_transfer->AddHttpHeader(line);
      start = end + 1;
    }
  }
  m_bSent = true;
  if (DWORD error = m_transfer->WaitForBody()) AfxThrowInternetException(m_dwContext, error);
  return TRUE;
}

BOOL CHttpFile::QueryInfoStatusCode(DWORD& dwStatusCode) const {
  long code = m_bSent && m_transfer ? m_transfer->ResponseCode() : 0;
  if (code <= 0) return qorinet_classes::FailWith(ERROR_HTTP_HEADER_NOT_FOUND);
  dwStatusCode = static_cast<DWORD>(code);
  return TRUE;
}

UINT CHttpFile::Read(void* lpBuf, UINT nCount) {
  if (m_transfer && !m_bSent) AfxThrowInternetException(m_dwContext, ERROR_INTERNET_INCORRECT_HANDLE_TYPE);
  return CInternetFile::Read(lpBuf, nCount);
}
