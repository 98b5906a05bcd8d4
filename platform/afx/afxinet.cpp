/*
 * Splits an address into service type, server, object path and port for AfxParseURL. The scheme
 * before "://" is checked, lowered and looked up in kSchemes, which gives the service and its
 * default port. The authority, up to the first slash or backslash, is then split into a user part
 * that is dropped, a bracketed or named host and an optional port, each checked by the helpers
 * above it. The outputs are written only after every check passes.
 */
#include "afxinet.h"

#include <cstring>
#include <string>
#include <string_view>

namespace afxinet_parse {

// One row per known scheme: its lower-case name, the service type reported for it and the port
// used when the address gives none (0 for no default).
struct SchemeInfo {
  const char* name;
  DWORD service;
  INTERNET_PORT port;
};

constexpr SchemeInfo kSchemes[] = {
    {"ftp", AFX_INET_SERVICE_FTP, INTERNET_DEFAULT_FTP_PORT},
    {"http", AFX_INET_SERVICE_HTTP, INTERNET_DEFAULT_HTTP_PORT},
    {"https", AFX_INET_SERVICE_HTTPS, INTERNET_DEFAULT_HTTPS_PORT},
    {"gopher", AFX_INET_SERVICE_GOPHER, INTERNET_DEFAULT_GOPHER_PORT},
    {"file", AFX_INET_SERVICE_FILE, 0},
    {"mailto", AFX_INET_SERVICE_MAILTO, 0},
    {"mid", AFX_INET_SERVICE_MID, 0},
    {"cid", AFX_INET_SERVICE_CID, 0},
    {"news", AFX_INET_SERVICE_NEWS, 0},
    {"nntp", AFX_INET_SERVICE_NNTP, 0},
    {"prospero", AFX_INET_SERVICE_PROSPERO, 0},
    {"telnet", AFX_INET_SERVICE_TELNET, 0},
    {"wais", AFX_INET_SERVICE_WAIS, 0},
    {"afs", AFX_INET_SERVICE_AFS, 0},
};

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A letter first, then letters, digits, '+', '-' or '.': "svn+ssh" passes, while "1ftp" and an
// empty scheme fail.
bool ValidScheme(std::string_view scheme) {
  if (scheme.empty() || !IsAlpha(scheme[0])) return false;
  for (char c : scheme)
    if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return false;
  return true;
}

// A registered name: letters, digits and the characters a host name of an
// address may carry (unreserved, sub-delimiters, escapes).
bool ValidHostName(std::string_view host) {
  if (host.empty()) return false;
  for (char c : host) {
    if (IsAlpha(c) || IsDigit(c)) continue;
    if (!std::strchr("-._~%!$&'()*+,;=", c)) return false;
  }
  return true;
}

// "[" address "]" with hexadecimal digits, colons and dots inside.
bool ValidBracketedHost(std::string_view host) {
  if (host.size() < 3 || host.front() != '[' || host.back() != ']') return false;
  for (char c : host.substr(1, host.size() - 2))
    if (!IsHex(c) && c != ':' && c != '.') return false;
  return true;
}

bool ParsePort(std::string_view text, INTERNET_PORT* port) {
  // More than five digits cannot be a port, and this bound keeps value far from overflow; "08080"
  // gives 8080, while "0" and "65536" fail.
  if (text.empty() || text.size() > 5) return false;
  unsigned value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value < 1 || value > 65535) return false;
  *port = static_cast<INTERNET_PORT>(value);
  return true;
}

}  // namespace afxinet_parse

BOOL AfxParseURL(LPCTSTR pstrURL, DWORD& dwServiceType, CString& strServer, CString& strObject,
                 INTERNET_PORT& nPort) {
  using namespace afxinet_parse;
  // Reset first, so every FALSE return leaves them as unknown service, empty texts and port 0.
  dwServiceType = AFX_INET_SERVICE_UNK;
  strServer.Empty();
  strObject.Empty();
  nPort = INTERNET_INVALID_PORT_NUMBER;
  if (!pstrURL) return FALSE;
  std::string_view url(pstrURL);
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return FALSE;

  size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string_view::npos || !ValidScheme(url.substr(0, schemeEnd))) return FALSE;
  std::string scheme(url.substr(0, schemeEnd));
  // Lower-casing lets "HTTP" match the "http" row; an unknown scheme keeps AFX_INET_SERVICE_UNK
  // and port 0 and can still succeed.
  for (char& c : scheme) c = QorAsciiLower(c);
  DWORD service = AFX_INET_SERVICE_UNK;
  INTERNET_PORT port = INTERNET_INVALID_PORT_NUMBER;
  for (const SchemeInfo& info : kSchemes) {
    if (scheme == info.name) {
      service = info.service;
      port = info.port;
      break;
    }
  }

  // The authority runs to the first separator of the path; a backslash
  // counts as one, as typed Windows addresses use it.
  std::string_view rest = url.substr(schemeEnd + 3);
  size_t pathStart = rest.find_first_of("/\\");
  std::string_view authority = rest.substr(0, pathStart);
  std::string_view object = pathStart == std::string_view::npos ? std::string_view() : rest.substr(pathStart);

  // The last '@' ends the user part, so an '@' inside a password stays in the part that is
  // dropped.
  size_t at = authority.rfind('@');
  std::string_view hostPort = at == std::string_view::npos ? authority : authority.substr(at + 1);
  std::string_view host = hostPort;
  std::string_view portText;
  bool hasPort = false;
  if (!hostPort.empty() && hostPort.front() == '[') {
    size_t close = hostPort.find(']');
    if (close == std::string_view::npos) return FALSE;
    host = hostPort.substr(0, close + 1);
    std::string_view after = hostPort.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return FALSE;
      hasPort = true;
      portText = after.substr(1);
    }
    if (!ValidBracketedHost(host)) return FALSE;
  } else {
    // For a named host the first colon starts the port, so "h:1:2" gives the port text "1:2",
    // which ParsePort rejects.
    size_t colon = hostPort.find(':');
    if (colon != std::string_view::npos) {
      host = hostPort.substr(0, colon);
      hasPort = true;
      portText = hostPort.substr(colon + 1);
    }
    if (!ValidHostName(host)) return FALSE;
  }
  // "server:" names the default port, as in any address.
  if (hasPort && !portText.empty() && !ParsePort(portText, &port)) return FALSE;

  dwServiceType = service;
  strServer = CString(host.data(), static_cast<int>(host.size()));
  strObject = CString(object.data(), static_cast<int>(object.size()));
  nPort = port;
  return TRUE;
}
