// Internet addresses as a person types them: the address parser and the
// canonical form and path the file transfers take from it. They are pure
// text functions (no files), so the inputs need no scratch folder.
#include <UrlTexts.h>
#include <afxinet.h>

#include "qorfuzz.h"

#include <string>

QOR_FUZZ_TARGET(url) {
  if (size > 4096) return 0;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  const CString text = bytes.c_str();   // as a C string, the way callers pass it

  DWORD service = 0;
  CString server, object;
  INTERNET_PORT port = 0;
  if (AfxParseURL(text, service, server, object, port)) {
    // A server, a path that begins with a separator and ends the text, a
    // port for the services that have one.
    if (server.IsEmpty() || text.Find("://") < 0) QOR_FUZZ_FAIL();
    if (!object.IsEmpty() && object[0] != '/' && object[0] != '\\') QOR_FUZZ_FAIL();
    if (text.Right(object.GetLength()) != object) QOR_FUZZ_FAIL();
    if ((service == AFX_INET_SERVICE_FTP || service == AFX_INET_SERVICE_HTTP) && port == 0) QOR_FUZZ_FAIL();
    for (int i = 0; i < text.GetLength(); ++i)
      if (static_cast<unsigned char>(text[i]) < 0x20) QOR_FUZZ_FAIL();
  } else if (service != AFX_INET_SERVICE_UNK || !server.IsEmpty() || !object.IsEmpty() || port != 0) {
    QOR_FUZZ_FAIL();
  }

  const CString normalized = NormalizeUrl(text);
  if (normalized.Find('\\') >= 0 || (!normalized.IsEmpty() && normalized[0] == ' ')) QOR_FUZZ_FAIL();
  if (AfxParseURL(UrlWithSchemePrefix(text), service, server, object, port)) {
    if (service == AFX_INET_SERVICE_HTTP && normalized.Left(7) != "http://") QOR_FUZZ_FAIL();
    if (service == AFX_INET_SERVICE_FTP && normalized.Left(6) != "ftp://") QOR_FUZZ_FAIL();
  }
  const CString path = GetUrlPath(text);
  if (!path.IsEmpty() && path[0] == ' ') QOR_FUZZ_FAIL();
  return 0;
}
