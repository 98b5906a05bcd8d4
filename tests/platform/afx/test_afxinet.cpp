// The address parser of the internet classes.
#include <afxinet.h>

#include <gtest/gtest.h>

namespace {

TEST(AfxParseURL, PartsOfAnAddress) {
  struct Case {
    const char* url;
    DWORD service;
    const char* server;
    const char* object;
    INTERNET_PORT port;
  } cases[] = {
      {"ftp://ftp.example.de/pub/a.txt", AFX_INET_SERVICE_FTP, "ftp.example.de", "/pub/a.txt", 21},
      {"http://www.example.de", AFX_INET_SERVICE_HTTP, "www.example.de", "", 80},
      {"HTTP://www.example.de:8080/a%20b?x=1", AFX_INET_SERVICE_HTTP, "www.example.de", "/a%20b?x=1", 8080},
      {"ftp://user:pw@127.0.0.1:2121/x", AFX_INET_SERVICE_FTP, "127.0.0.1", "/x", 2121},
      {"ftp://us@er:p:w@host/x", AFX_INET_SERVICE_FTP, "host", "/x", 21},   // the last "@" ends the login
      {"ftp://host:/x", AFX_INET_SERVICE_FTP, "host", "/x", 21},            // empty port: the default
      {"http://[::1]:81/x", AFX_INET_SERVICE_HTTP, "[::1]", "/x", 81},
      {"http://host\\dir\\a.txt", AFX_INET_SERVICE_HTTP, "host", "\\dir\\a.txt", 80},
      {"https://host/x", AFX_INET_SERVICE_HTTPS, "host", "/x", 443},
      {"gopher://host/x", AFX_INET_SERVICE_GOPHER, "host", "/x", 70},
      {"telnet://host", AFX_INET_SERVICE_TELNET, "host", "", 0},
      {"svn+ssh://host/x", AFX_INET_SERVICE_UNK, "host", "/x", 0},
      {"http://host/a b", AFX_INET_SERVICE_HTTP, "host", "/a b", 80},
  };
  for (const Case& c : cases) {
    DWORD service = 0;
    CString server, object;
    INTERNET_PORT port = 0;
    EXPECT_TRUE(AfxParseURL(c.url, service, server, object, port)) << c.url;
    EXPECT_EQ(service, c.service) << c.url;
    EXPECT_EQ(server, CString(c.server)) << c.url;
    EXPECT_EQ(object, CString(c.object)) << c.url;
    EXPECT_EQ(port, c.port) << c.url;
  }
}

TEST(AfxParseURL, TextsThatAreNoAddress) {
  const char* texts[] = {
      "", "www.example.de/a.txt", "C:\\data\\a.txt", "/tmp/a.txt", "http:/host/x", "://host/x", "1ttp://host/x",
      "http:///x", "http://user@/x", "http://host:0/x", "http://host:65536/x", "http://host:8o/x",
      "http://host:123456/x", "http://ho st/x", "http://[::1/x", "http://[::1]x/y", "http://[zz]/x",
      "ftp://host/a\r\nDELE b", "http://host/\t", "http://ho\x7fst/",
  };
  for (const char* text : texts) {
    DWORD service = 7;
    CString server = "s", object = "o";
    INTERNET_PORT port = 5;
    EXPECT_FALSE(AfxParseURL(text, service, server, object, port)) << text;
    EXPECT_EQ(service, static_cast<DWORD>(AFX_INET_SERVICE_UNK)) << text;
    EXPECT_TRUE(server.IsEmpty() && object.IsEmpty()) << text;
    EXPECT_EQ(port, 0) << text;
  }
  DWORD service = 0;
  CString server, object;
  INTERNET_PORT port = 0;
  EXPECT_FALSE(AfxParseURL(nullptr, service, server, object, port));
}

}  // namespace
