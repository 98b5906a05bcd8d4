// The MFC internet classes: a session with its time-outs, FTP and HTTP
// connections, the files they open and the exception they throw, over
// libcurl (which no header includes; it stays inside this library).
//
// Each call of a connection makes its own transfer: a connection keeps the
// server, port, login and the session's settings as they were when it was
// made, so it may outlive its session. Rules that hold for every transfer:
// - only the protocol of the connection is spoken (an FTP connection never
//   speaks HTTP and the other way round); HTTP follows at most 5
//   redirections, and only to http addresses; the login is not sent on to a
//   redirected server;
// - user name and password go to the server only: never into an address,
//   a message or an exception;
// - no signal is used or raised; libcurl is initialised once per process;
// - the time-outs (milliseconds, 0 = none): connect bounds the making of a
//   connection, receive and send bound how long a transfer may go without
//   data moving (a silent server, a stalled answer); a time-out ends the
//   transfer with ERROR_INTERNET_TIMEOUT;
// - a local file that is fetched replaces its target only when the whole
//   file has arrived (QorFileReplacement); any failure leaves the target as
//   it was.
// Failures of the system's functions are thrown as `new CInternetException`
// (caught as CException*, released with Delete()) where MFC throws; GetFile,
// PutFile and CreateDirectory return FALSE and set the last error instead.
#pragma once

#include <afx.h>
#include <afxinet.h>

#include <memory>

class CFtpConnection;
class CHttpConnection;
class CInternetFile;
class CHttpFile;
namespace qorinet {
class Transfer;
}

class AFX_API CInternetException : public CException {
  DECLARE_DYNAMIC(CInternetException)
 public:
  explicit CInternetException(DWORD dwError) : m_dwContext(0), m_dwError(dwError) {}
  // A text for the error code; never a server's name, login or address.
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const override;

  DWORD_PTR m_dwContext;
  DWORD m_dwError;
};
[[noreturn]] AFX_API void AfxThrowInternetException(DWORD_PTR dwContext, DWORD dwError = 0);

// The settings a connection takes from its session.
struct AFX_API QorInternetSettings {
  CString agent;
  DWORD accessType = PRE_CONFIG_INTERNET_ACCESS;
  CString proxy;
  CString proxyBypass;
  DWORD flags = 0;
  DWORD connectTimeout = 0;
  DWORD sendTimeout = 0;
  DWORD receiveTimeout = 0;
};

class AFX_API CInternetSession : public CObject {
  DECLARE_DYNAMIC(CInternetSession)
 public:
  // PRE_CONFIG_INTERNET_ACCESS takes the proxies the environment names
  // (http_proxy, ftp_proxy, no_proxy, ...); INTERNET_OPEN_TYPE_DIRECT none;
  // INTERNET_OPEN_TYPE_PROXY the given one. No time-out is set.
  explicit CInternetSession(LPCTSTR pstrAgent = NULL, DWORD_PTR dwContext = 1,
                            DWORD dwAccessType = PRE_CONFIG_INTERNET_ACCESS, LPCTSTR pstrProxyName = NULL,
                            LPCTSTR pstrProxyBypass = NULL, DWORD dwFlags = 0);
  ~CInternetSession() override;

  // The three time-outs (INTERNET_OPTION_CONNECT_TIMEOUT, _SEND_TIMEOUT,
  // _RECEIVE_TIMEOUT); FALSE with ERROR_INTERNET_INVALID_OPTION for others.
  BOOL SetOption(DWORD dwOption, DWORD dwValue, DWORD dwFlags = 0);
  BOOL QueryOption(DWORD dwOption, DWORD& dwValue) const;

  // Connects and logs in (anonymously when the user name or the password is
  // NULL or empty); port 0 is 21. Throws CInternetException when the server
  // cannot be reached or refuses the login.
  CFtpConnection* GetFtpConnection(LPCTSTR pstrServer, LPCTSTR pstrUserName = NULL, LPCTSTR pstrPassword = NULL,
                                   INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER, BOOL bPassive = FALSE);
  // Makes no connection yet (requests do); port 0 is 80.
  CHttpConnection* GetHttpConnection(LPCTSTR pstrServer, INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER,
                                     LPCTSTR pstrUserName = NULL, LPCTSTR pstrPassword = NULL);
  // After Close, new connections are refused (ERROR_INVALID_HANDLE).
  virtual void Close();

  DWORD_PTR GetContext() const { return m_dwContext; }
  const QorInternetSettings& GetSettings() const { return m_settings; }

 private:
  DWORD_PTR m_dwContext;
  QorInternetSettings m_settings;
  bool m_bClosed = false;
};

class AFX_API CInternetConnection : public CObject {
  DECLARE_DYNAMIC(CInternetConnection)
 public:
  ~CInternetConnection() override;
  CString GetServerName() const { return m_strServer; }
  INTERNET_PORT GetPort() const { return m_nPort; }
  DWORD_PTR GetContext() const { return m_dwContext; }
  virtual void Close();

 protected:
  // Throws ERROR_INTERNET_INVALID_URL for a server that is no host name or
  // bracketed address.
  CInternetConnection(const QorInternetSettings& settings, LPCTSTR pstrServer, INTERNET_PORT nPort,
                      LPCTSTR pstrUserName, LPCTSTR pstrPassword, DWORD_PTR dwContext);
  // Throws ERROR_INVALID_HANDLE after Close.
  void CheckOpen() const;

  QorInternetSettings m_settings;
  CString m_strServer;
  INTERNET_PORT m_nPort;
  CString m_strUserName;
  CString m_strPassword;
  DWORD_PTR m_dwContext;
  bool m_bClosed = false;
};

class AFX_API CFtpConnection : public CInternetConnection {
  DECLARE_DYNAMIC(CFtpConnection)
 public:
  // Connects and logs in as GetFtpConnection says.
  CFtpConnection(CInternetSession* pSession, LPCTSTR pstrServer, LPCTSTR pstrUserName = NULL,
                 LPCTSTR pstrPassword = NULL, DWORD_PTR dwContext = 0,
                 INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER, BOOL bPassive = FALSE);
  ~CFtpConnection() override;

  // Remote paths: "/a/b.txt" from the server's root, "b.txt" from the
  // login folder; a path with a control character is refused.
  // Fetches the remote file into the local file (a Windows path), which is
  // replaced only when the whole file arrived. bFailIfExists refuses an
  // existing local file (ERROR_FILE_EXISTS). FTP_TRANSFER_TYPE_ASCII asks
  // the server for text mode; its CR LF line ends arrive as LF.
  BOOL GetFile(LPCTSTR pstrRemoteFile, LPCTSTR pstrLocalFile, BOOL bFailIfExists = TRUE,
               DWORD dwAttributes = FILE_ATTRIBUTE_NORMAL, DWORD dwFlags = FTP_TRANSFER_TYPE_BINARY,
               DWORD_PTR dwContext = 1);
  // Opens the remote file for reading in pieces (GENERIC_READ only; writing
  // throws ERROR_INTERNET_INVALID_OPERATION). Throws when it cannot be
  // opened. The caller deletes the file.
  CInternetFile* OpenFile(LPCTSTR pstrFileName, DWORD dwAccess = GENERIC_READ,
                          DWORD dwFlags = FTP_TRANSFER_TYPE_BINARY, DWORD_PTR dwContext = 1);
  // Sends the local file to the remote path.
  BOOL PutFile(LPCTSTR pstrLocalFile, LPCTSTR pstrRemoteFile, DWORD dwFlags = FTP_TRANSFER_TYPE_BINARY,
               DWORD_PTR dwContext = 1);
  // Makes one remote folder (MKD); its parent must exist.
  BOOL CreateDirectory(LPCTSTR pstrDirName);

 private:
  friend class CInternetSession;
  bool m_bPassive;
};

class AFX_API CHttpConnection : public CInternetConnection {
  DECLARE_DYNAMIC(CHttpConnection)
 public:
  enum {
    HTTP_VERB_MIN = 0,
    HTTP_VERB_POST = 0,
    HTTP_VERB_GET = 1,
    HTTP_VERB_HEAD = 2,
    HTTP_VERB_PUT = 3,
    HTTP_VERB_LINK = 4,
    HTTP_VERB_DELETE = 5,
    HTTP_VERB_UNLINK = 6,
    HTTP_VERB_MAX = 6,
  };
  CHttpConnection(CInternetSession* pSession, LPCTSTR pstrServer, INTERNET_PORT nPort = INTERNET_INVALID_PORT_NUMBER,
                  LPCTSTR pstrUserName = NULL, LPCTSTR pstrPassword = NULL, DWORD_PTR dwContext = 1);
  ~CHttpConnection() override;

  // A request for the object path; nothing is sent before SendRequest.
  // Verbs "GET" and "HEAD" (others throw ERROR_INTERNET_INVALID_OPERATION);
  // INTERNET_FLAG_NO_AUTO_REDIRECT keeps redirections as answers. The
  // caller deletes the file.
  CHttpFile* OpenRequest(LPCTSTR pstrVerb, LPCTSTR pstrObjectName, LPCTSTR pstrReferer = NULL,
                         DWORD_PTR dwContext = 1, LPCTSTR* ppstrAcceptTypes = NULL, LPCTSTR pstrVersion = NULL,
                         DWORD dwFlags = INTERNET_FLAG_EXISTING_CONNECT);
  CHttpFile* OpenRequest(int nVerb, LPCTSTR pstrObjectName, LPCTSTR pstrReferer = NULL, DWORD_PTR dwContext = 1,
                         LPCTSTR* ppstrAcceptTypes = NULL, LPCTSTR pstrVersion = NULL,
                         DWORD dwFlags = INTERNET_FLAG_EXISTING_CONNECT);
};

class AFX_API CInternetFile : public CObject {
  DECLARE_DYNAMIC(CInternetFile)
 public:
  ~CInternetFile() override;
  // Up to nCount bytes; 0 at the end of the file. Throws CInternetException
  // when the transfer fails, is cut short or stalls.
  virtual UINT Read(void* lpBuf, UINT nCount);
  // Ends the transfer; reading afterwards throws ERROR_INVALID_HANDLE.
  virtual void Close();

 protected:
  explicit CInternetFile(std::unique_ptr<qorinet::Transfer> transfer, DWORD_PTR dwContext);
  std::unique_ptr<qorinet::Transfer> m_transfer;
  DWORD_PTR m_dwContext;

 private:
  friend class CFtpConnection;
};

class AFX_API CHttpFile : public CInternetFile {
  DECLARE_DYNAMIC(CHttpFile)
 public:
  ~CHttpFile() override;
  // Sends the request and waits for the answer to begin (its status and the
  // first of its body, or its end). pstrHeaders: further header lines
  // ("Name: value", separated by CR LF). A request body is refused
  // (ERROR_INTERNET_INVALID_OPERATION). Throws CInternetException when no
  // answer comes; an answer of any status is no failure.
  BOOL SendRequest(LPCTSTR pstrHeaders = NULL, DWORD dwHeadersLen = 0, LPVOID lpOptional = NULL,
                   DWORD dwOptionalLen = 0);
  // The status of the final answer (after redirections); FALSE before one.
  BOOL QueryInfoStatusCode(DWORD& dwStatusCode) const;
  UINT Read(void* lpBuf, UINT nCount) override;

 private:
  friend class CHttpConnection;
  CHttpFile(std::unique_ptr<qorinet::Transfer> transfer, DWORD_PTR dwContext);
  bool m_bSent = false;
};

// Tests: the receive and send time-outs of a connection made afterwards
// are at most `ms` (0 = no cap), so that a stalled transfer ends quickly;
// the connect time-out is kept, so that a slow login is no failure. A
// time-out that is not set stays unset. Reset between tests.
AFX_API void QorInetCapTimeoutsForTests(DWORD ms);
