#include "UrlTexts.h"

#include <afxinet.h>

#include "TextHelpers.h"

CString UrlWithSchemePrefix(CString text) {
  CString start = text.Left(4);
  if (start.CompareNoCase("ftp.") == 0) return "ftp://" + text;
  if (start.CompareNoCase("www.") == 0) return "http://" + text;
  return text;
}

CString NormalizeUrl(CString text) {
  text = UrlWithSchemePrefix(text);
  DWORD service = 0;
  CString server, object;
  INTERNET_PORT port = 0;
  if (!AfxParseURL(text, service, server, object, port)) service = 0;
  CString result = server + object;
  if (result.IsEmpty()) result = text;
  if (service == AFX_INET_SERVICE_HTTP)
    result = "http://" + result;
  else if (service == AFX_INET_SERVICE_FTP)
    result = "ftp://" + result;
  result.Replace("%5C", "\\");
  result.Replace("%20", " ");
  result.Replace('\\', '/');
  return TrimLeadingBlanks(result);
}

CString GetUrlPath(CString text) {
  DWORD service = 0;
  CString server, object;
  INTERNET_PORT port = 0;
  AfxParseURL(text, service, server, object, port);
  CString result = object.IsEmpty() ? text : object;
  result.Replace("%5C", "\\");
  result.Replace("%20", " ");
  result.Replace("\\\\", "\\");
  return TrimLeadingBlanks(result);
}
