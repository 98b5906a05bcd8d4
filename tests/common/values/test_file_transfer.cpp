// File transfers over FTP and HTTP against servers on loopback ports.
#include <FileTransfer.h>
#include <qorinet.h>
#include <qwinfile.h>

#include "inettestservers.h"
#include "qortest.h"

#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <set>
#include <string>

namespace {

std::string TransferBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// The names in a folder.
std::set<std::string> FolderNames(const std::string& osFolder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(osFolder)) names.insert(entry.path().filename());
  return names;
}

class FileTransfer : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    std::filesystem::create_directories(m_dir.Os("srv/dir"));
    std::filesystem::create_directories(m_dir.Os("out"));
    m_servers = std::make_unique<InetTestServers>(m_dir.Os("srv"));
    std::string why;
    m_ftp = m_servers->Ftp(&why);
    if (m_ftp) m_http = m_servers->Http(&why);
    if (!m_ftp || !m_http) GTEST_SKIP() << why;
    m_big = TransferBytes(200000, 7);
    QorWriteFile(m_dir.Os("srv/dir/a b.bin"), m_big);
    QorWriteFile(m_dir.Os("srv/pub.txt"), "public");
    QorWriteFile(m_dir.Os("srv/stall.bin"), "never sent");
    QorWriteFile(m_dir.Os("srv/cut.bin"), m_big);   // broken off after 10000 bytes
  }
  CString Ftp(const char* path) const { return Address("ftp", m_ftp, path); }
  CString Http(const char* path) const { return Address("http", m_http, path); }
  static CString Address(const char* scheme, int port, const char* path) {
    CString url;
    url.Format("%s://127.0.0.1:%d%s", scheme, port, path);
    return url;
  }
  CString Local(const char* relative) const { return m_dir.Win(relative).c_str(); }
  // The 20 s of the transfers become one second for the files the servers
  // never send ("/stall..."); the others keep them, so that a slow server
  // is no failure.
  static void CapForStalls(const CString& url) {
    QorInetCapTimeoutsForTests(std::string(url.GetString()).find("/stall") != std::string::npos ? 1000 : 0);
  }

  std::unique_ptr<InetTestServers> m_servers;
  int m_ftp = 0, m_http = 0;
  std::string m_big;
};

TEST_F(FileTransfer, DownloadsTakeThePortTheAddressGives) {
  const char* user = InetTestServers::kUser;
  const char* password = InetTestServers::kPassword;
  struct Case {
    const char* what;
    std::function<BOOL(const CString& local)> download;
    const char* local;
    std::string content;
  } cases[] = {
      // "%20" asks the server for a blank; missing folders are made.
      {"ftp", [&](const CString& local) { return DownloadFile(Ftp("/dir/a%20b.bin"), local, user, password, FALSE); },
       "new\\deeper\\a.bin", m_big},
      {"ftp anonymous", [&](const CString& local) { return DownloadFile(Ftp("/pub.txt"), local, "", "", FALSE); },
       "out\\pub.txt", "public"},
      {"ftp in blocks",
       [&](const CString& local) { return DownloadFtpFileByBlocks(Ftp("/dir/a%20b.bin"), local, user, password, FALSE); },
       "blocks\\a.bin", m_big},
      {"ftp get", [&](const CString& local) { return DownloadFtpFile(Ftp("/dir/a b.bin"), local, user, password, FALSE); },
       "out\\get.bin", m_big},
      {"http", [&](const CString& local) { return DownloadFile(Http("/files/dir/a%20b.bin"), local, "", "", FALSE); },
       "web\\a.bin", m_big},
      {"http redirected", [&](const CString& local) { return DownloadHttpFile(Http("/redirect/3"), local); },
       "out\\arrived.txt", "arrived"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(c.download(Local(c.local))) << c.what;
    EXPECT_TRUE(QorReadFile(QorToOsPath(Local(c.local))) == c.content) << c.what;
  }
  // An existing target is replaced.
  QorWriteFile(m_dir.Os("out/pub.txt"), "old");
  EXPECT_TRUE(DownloadFile(Ftp("/pub.txt"), Local("out\\pub.txt"), "", "", TRUE));
  EXPECT_EQ(QorReadFile(m_dir.Os("out/pub.txt")), "public");
}

TEST_F(FileTransfer, FailuresLeaveTheTargetAsItWas) {
  const char* user = InetTestServers::kUser;
  const char* password = InetTestServers::kPassword;
  QorWriteFile(m_dir.Os("out/target.bin"), "old");
  QorWriteFile(m_dir.Os("file"), "a file, no folder");
  const CString target = Local("out\\target.bin");
  const int closed = InetClosedPort();
  auto download = [](const CString& url, const CString& local, const char* u, const char* p) {
    return DownloadFile(url, local, u, p, FALSE);
  };
  auto blocks = [](const CString& url, const CString& local, const char* u, const char* p) {
    return DownloadFtpFileByBlocks(url, local, u, p, FALSE);
  };
  struct Case {
    const char* what;
    std::function<BOOL(const CString&, const CString&, const char*, const char*)> call;
    CString url;
    const char* user;
    const char* password;
    CString local;
  } cases[] = {
      {"http 404", download, Http("/files/none.bin"), "", "", target},
      {"http 500", download, Http("/status/500"), "", "", target},
      {"http stalls", download, Http("/stall"), "", "", target},
      {"http body stalls", download, Http("/stall-body"), "", "", target},
      {"http body cut short", download, Http("/short"), "", "", target},
      {"http redirect loop", download, Http("/loop"), "", "", target},
      {"http redirect to a file", download, Http("/to/file"), "", "", target},
      {"http closed port", download, Address("http", closed, "/x"), "", "", target},
      {"ftp not found", download, Ftp("/none.bin"), user, password, target},
      {"ftp not found, blocks", blocks, Ftp("/none.bin"), user, password, target},
      {"ftp wrong password", download, Ftp("/pub.txt"), user, "wrong", target},
      {"ftp stalls", download, Ftp("/stall.bin"), user, password, target},
      {"ftp stalls, blocks", blocks, Ftp("/stall.bin"), user, password, target},
      {"ftp body cut short", download, Ftp("/cut.bin"), user, password, target},
      {"ftp body cut short, blocks", blocks, Ftp("/cut.bin"), user, password, target},
      {"ftp closed port", download, Address("ftp", closed, "/pub.txt"), user, password, target},
      {"other scheme", download, Address("https", m_http, "/files/pub.txt"), "", "", target},
      {"gopher", download, Address("gopher", m_http, "/x"), "", "", target},
      {"file", download, "file:///etc/hostname", "", "", target},
      {"no address", download, "127.0.0.1/files/pub.txt", "", "", target},
      {"empty", download, "", "", "", target},
      {"folder under a file", download, Ftp("/pub.txt"), user, password, Local("file\\sub\\t.bin")},
      {"folder under a file, blocks", blocks, Ftp("/pub.txt"), user, password, Local("file\\sub\\t.bin")},
  };
  for (const Case& c : cases) {
    CapForStalls(c.url);
    EXPECT_FALSE(c.call(c.url, c.local, c.user, c.password)) << c.what;
    EXPECT_EQ(QorReadFile(m_dir.Os("out/target.bin")), "old") << c.what;
    EXPECT_EQ(FolderNames(m_dir.Os("out")), std::set<std::string>{"target.bin"}) << c.what;
  }
  CapForStalls("");
  EXPECT_FALSE(DownloadHttpFile(Ftp("/pub.txt"), target));   // each its own service
  EXPECT_FALSE(DownloadFtpFile(Http("/files/pub.txt"), target, "", "", FALSE));

  // A read-only target, and a write that fails on closing.
  ASSERT_EQ(chmod(m_dir.Os("out/target.bin").c_str(), 0444), 0);
  EXPECT_FALSE(DownloadFile(Http("/files/pub.txt"), target, "", "", FALSE));
  EXPECT_FALSE(DownloadFtpFileByBlocks(Ftp("/pub.txt"), target, "", "", FALSE));
  ASSERT_EQ(chmod(m_dir.Os("out/target.bin").c_str(), 0644), 0);
  QorFailNextCloseForTests(EIO);
  EXPECT_FALSE(DownloadHttpFile(Http("/files/pub.txt"), target));
  QorFailNextCloseForTests(EIO);
  EXPECT_FALSE(DownloadFtpFileByBlocks(Ftp("/pub.txt"), target, "", "", FALSE));
  EXPECT_EQ(QorReadFile(m_dir.Os("out/target.bin")), "old");
  EXPECT_EQ(FolderNames(m_dir.Os("out")), std::set<std::string>{"target.bin"});
}

TEST_F(FileTransfer, Upload) {
  const char* user = InetTestServers::kUser;
  const char* password = InetTestServers::kPassword;
  const std::string data = TransferBytes(50000, 8);
  QorWriteFile(m_dir.Os("up.bin"), data);
  // The server makes the folder one level deep.
  EXPECT_TRUE(UploadFtpFile(Local("up.bin"), Ftp("/new%20dir/up.bin"), user, password, FALSE));
  EXPECT_TRUE(QorReadFile(m_dir.Os("srv/new dir/up.bin")) == data);
  EXPECT_TRUE(UploadFtpFile(Local("up.bin"), Ftp("/up.bin"), user, password, FALSE));
  EXPECT_TRUE(QorReadFile(m_dir.Os("srv/up.bin")) == data);

  struct Case {
    const char* what;
    CString local;
    CString url;
    const char* password;
  } cases[] = {
      {"missing file", Local("none.bin"), Ftp("/none.bin"), password},
      {"server stalls", Local("up.bin"), Ftp("/stall.bin"), password},
      {"wrong password", Local("up.bin"), Ftp("/wrong.bin"), "wrong"},
      {"no address", Local("up.bin"), "127.0.0.1/x.bin", password},
      {"http", Local("up.bin"), Http("/x.bin"), password},
      {"closed port", Local("up.bin"), Address("ftp", InetClosedPort(), "/x.bin"), password},
      {"no folder", Local("up.bin"), Ftp("/a/b/c.bin"), password},
  };
  for (const Case& c : cases) {
    CapForStalls(c.url);
    EXPECT_FALSE(UploadFtpFile(c.local, c.url, user, c.password, FALSE)) << c.what;
  }
  EXPECT_FALSE(std::filesystem::exists(m_dir.Os("srv/none.bin")));
  EXPECT_FALSE(std::filesystem::exists(m_dir.Os("srv/wrong.bin")));
  EXPECT_FALSE(std::filesystem::exists(m_dir.Os("srv/a")));
}

}  // namespace
