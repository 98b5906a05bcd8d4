#include "FileTransfer.h"

#include <qorinet.h>
#include <qwinfile.h>
#include <qwinpath.h>

#include <exception>
#include <memory>

#include "TextHelpers.h"
#include "UrlTexts.h"

namespace filetransfer {

constexpr DWORD kTimeoutMs = 20000;
constexpr UINT kBlockSize = 8192;
constexpr DWORD kCacheFlags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_DONT_CACHE;
constexpr DWORD kHttpFlags = kCacheFlags | INTERNET_FLAG_EXISTING_CONNECT | FTP_TRANSFER_TYPE_BINARY;

struct Address {
  DWORD service = 0;
  CString server;
  CString object;
  INTERNET_PORT port = 0;
};

// Server and object path of the canonical form; the port as the text gives
// it, since the canonical form keeps none.
bool ParseAddress(const CString& url, Address* address) {
  if (!AfxParseURL(NormalizeUrl(url), address->service, address->server, address->object, address->port))
    return false;
  Address given;
  if (AfxParseURL(UrlWithSchemePrefix(url), given.service, given.server, given.object, given.port) &&
      given.service == address->service)
    address->port = given.port;
  return true;
}

LPCTSTR NullIfEmpty(const CString& text) { return text.IsEmpty() ? NULL : text.GetString(); }

DWORD FtpFlags(BOOL ascii) { return kCacheFlags | (ascii ? FTP_TRANSFER_TYPE_ASCII : FTP_TRANSFER_TYPE_BINARY); }

void SetTimeouts(CInternetSession& session) {
  session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, kTimeoutMs);
  session.SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, kTimeoutMs);
  session.SetOption(INTERNET_OPTION_SEND_TIMEOUT, kTimeoutMs);
}

// The folder of a local path made; a bare file name lives in the current
// folder, which exists.
bool MakeFolderOf(const CString& localPath) {
  CString folder = GetFileFolder(localPath);
  return folder.IsEmpty() || CreateFolderPath(folder);
}

// Copies an open remote file into the local path in blocks; the target is
// replaced only when the copy is complete.
bool CopyInBlocks(CInternetFile* remote, const CString& localPath) {
  QorFileReplacement target;
  if (!target.Begin(QorToOsPath(localPath).c_str())) return false;
  char block[kBlockSize];
  while (UINT n = remote->Read(block, kBlockSize))
    if (!target.Append(block, n)) return false;
  remote->Close();
  return target.Commit() != FALSE;
}

// A passive FTP connection of the session to the address's server and port,
// logged in (anonymously when user or password is empty).
std::unique_ptr<CFtpConnection> ConnectFtp(CInternetSession& session, const Address& address, const CString& user,
                                           const CString& password) {
  SetTimeouts(session);
  return std::unique_ptr<CFtpConnection>(
      session.GetFtpConnection(address.server, NullIfEmpty(user), NullIfEmpty(password), address.port, TRUE));
}

// Runs a transfer: every exception that ends it gives FALSE.
template <typename Body>
BOOL Guarded(Body body) {
  try {
    return body() ? TRUE : FALSE;
  } catch (CException* e) {
    e->Delete();
  } catch (const std::exception&) {
  }
  return FALSE;
}

}  // namespace filetransfer

BOOL DownloadFile(CString url, CString localPath, CString user, CString password, BOOL ascii) {
  filetransfer::Address address;
  if (!filetransfer::ParseAddress(url, &address)) return FALSE;
  if (address.service == AFX_INET_SERVICE_FTP) return DownloadFtpFile(url, localPath, user, password, ascii);
  if (address.service == AFX_INET_SERVICE_HTTP) return DownloadHttpFile(url, localPath);
  return FALSE;
}

BOOL DownloadFtpFile(CString url, CString localPath, CString user, CString password, BOOL ascii) {
  using namespace filetransfer;
  Address address;
  if (!ParseAddress(url, &address) || address.service != AFX_INET_SERVICE_FTP) return FALSE;
  localPath = GetUrlPath(localPath);
  address.object.Replace("%20", " ");
  return Guarded([&] {
    CInternetSession session("InternetSession", 1, PRE_CONFIG_INTERNET_ACCESS, NULL, NULL, 0);
    std::unique_ptr<CFtpConnection> ftp = ConnectFtp(session, address, user, password);
    if (!MakeFolderOf(localPath)) return false;
    BOOL ok = ftp->GetFile(address.object, localPath, FALSE, FILE_ATTRIBUTE_NORMAL, FtpFlags(ascii), 1);
    ftp->Close();
    return ok != FALSE;
  });
}

BOOL DownloadFtpFileByBlocks(CString url, CString localPath, CString user, CString password, BOOL ascii) {
  using namespace filetransfer;
  Address address;
  if (!ParseAddress(url, &address) || address.service != AFX_INET_SERVICE_FTP) return FALSE;
  localPath = GetUrlPath(localPath);
  address.object.Replace("%20", " ");
  return Guarded([&] {
    CInternetSession session("InternetSession", 1, PRE_CONFIG_INTERNET_ACCESS, NULL, NULL, 0);
    std::unique_ptr<CFtpConnection> ftp = ConnectFtp(session, address, user, password);
    std::unique_ptr<CInternetFile> remote(ftp->OpenFile(address.object, GENERIC_READ, FtpFlags(ascii), 1));
    if (!MakeFolderOf(localPath)) return false;
    bool ok = CopyInBlocks(remote.get(), localPath);
    ftp->Close();
    return ok;
  });
}

BOOL DownloadHttpFile(CString url, CString localPath) {
  using namespace filetransfer;
  Address address;
  if (!ParseAddress(url, &address) || address.service != AFX_INET_SERVICE_HTTP) return FALSE;
  localPath = GetUrlPath(localPath);
  address.object.Replace("%20", " ");
  return Guarded([&] {
    CInternetSession session("InternetSession", 1, PRE_CONFIG_INTERNET_ACCESS, NULL, NULL, 0);
    SetTimeouts(session);
    std::unique_ptr<CHttpConnection> http(session.GetHttpConnection(address.server, address.port, NULL, NULL));
    std::unique_ptr<CHttpFile> file(http->OpenRequest("GET", address.object, NULL, 1, NULL, NULL, kHttpFlags));
    file->SendRequest(NULL, 0, NULL, 0);
    // An error page is no download.
    DWORD status = 0;
    if (!file->QueryInfoStatusCode(status) || status < 200 || status > 299) return false;
    if (!MakeFolderOf(localPath)) return false;
    bool ok = CopyInBlocks(file.get(), localPath);
    http->Close();
    return ok;
  });
}

BOOL UploadFtpFile(CString localPath, CString url, CString user, CString password, BOOL ascii) {
  using namespace filetransfer;
  localPath = GetUrlPath(localPath);
  Address address;
  if (!ParseAddress(url, &address) || address.service != AFX_INET_SERVICE_FTP) return FALSE;
  const CString remote = GetUrlPath(NormalizeUrl(url));
  return Guarded([&] {
    CInternetSession session("FTP-Session", 1, PRE_CONFIG_INTERNET_ACCESS, NULL, NULL, kCacheFlags);
    std::unique_ptr<CFtpConnection> ftp = ConnectFtp(session, address, user, password);
    const CString folder = GetFileFolder(remote);
    if (!folder.IsEmpty()) ftp->CreateDirectory(folder);
    BOOL ok = ftp->PutFile(localPath, remote, ascii ? FTP_TRANSFER_TYPE_ASCII : FTP_TRANSFER_TYPE_BINARY, 1);
    ftp->Close();
    session.Close();
    return ok != FALSE;
  });
}
