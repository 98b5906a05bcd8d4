// The internet classes against real servers on loopback ports.
#include <qorinet.h>

#include "inettestservers.h"
#include "qortest.h"

#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

std::string RandomBytes(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// The whole body of an open file, read in blocks as the transfers read.
std::string ReadAll(CInternetFile* file) {
  std::string data;
  char block[8192];
  while (UINT n = file->Read(block, sizeof block)) data.append(block, n);
  return data;
}

// Reads an open file to its end or its failure: the bytes that came and the
// internet error thrown (0 when the file ended).
DWORD ReadUntilFailure(CInternetFile* file, std::string* data) {
  char block[8192];
  try {
    while (UINT n = file->Read(block, sizeof block)) data->append(block, n);
  } catch (CInternetException* e) {
    DWORD error = e->m_dwError;
    e->Delete();
    return error;
  }
  return 0;
}

// The internet error a call throws, 0 when it throws none.
template <typename Call>
DWORD ThrownError(Call call) {
  try {
    call();
  } catch (CInternetException* e) {
    DWORD error = e->m_dwError;
    e->Delete();
    return error;
  }
  return 0;
}

class InetTest : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    std::filesystem::create_directories(m_dir.Os("srv"));
    m_servers = std::make_unique<InetTestServers>(m_dir.Os("srv"));
    // 20 s, so that a slow server (a loaded machine, a sanitizer build) is
    // no failure; connections for a stalling server cap it (StallCap).
    m_session.SetOption(INTERNET_OPTION_CONNECT_TIMEOUT, 20000);
    m_session.SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, 20000);
    m_session.SetOption(INTERNET_OPTION_SEND_TIMEOUT, 20000);
  }
  // Connections made while it is on end a stalled transfer after a second.
  static void StallCap(bool on) { QorInetCapTimeoutsForTests(on ? 1000 : 0); }

  std::unique_ptr<InetTestServers> m_servers;
  CInternetSession m_session{"InternetSession"};
  INTERNET_PORT m_port = 0;
};

class InetHttp : public InetTest {
 protected:
  void SetUp() override {
    InetTest::SetUp();
    std::string why;
    m_port = static_cast<INTERNET_PORT>(m_servers->Http(&why));
    if (!m_port) GTEST_SKIP() << why;
  }
  // Sends GET for the object; the status and the body, or the error thrown.
  DWORD Get(const char* object, DWORD* status, std::string* body, const char* headers = nullptr) {
    std::unique_ptr<CHttpConnection> connection(m_session.GetHttpConnection("127.0.0.1", m_port));
    std::unique_ptr<CHttpFile> file(connection->OpenRequest("GET", object, NULL, 1, NULL, NULL, 0xA4000002));
    return ThrownError([&] {
      file->SendRequest(headers);
      EXPECT_TRUE(file->QueryInfoStatusCode(*status));
      *body = ReadAll(file.get());
    });
  }
};

TEST_F(InetHttp, AnswersOfEveryStatusAreRead) {
  const std::string big = RandomBytes(300000, 1);
  QorWriteFile(m_dir.Os("srv/big file.bin"), big);
  struct Case {
    const char* object;
    DWORD status;
    std::string body;
  } cases[] = {
      {"/files/big file.bin", 200, big},   // the blank is escaped on the way
      {"/files/big%20file.bin", 200, big},
      {"/files/none.bin", 404, "<html>404 Not Found</html>"},
      {"/status/500", 500, "<html>error page 500</html>"},
      {"/redirect/5", 200, "arrived"},     // five redirections are followed
  };
  for (const Case& c : cases) {
    DWORD status = 0;
    std::string body;
    EXPECT_EQ(Get(c.object, &status, &body), 0u) << c.object;
    EXPECT_EQ(status, c.status) << c.object;
    EXPECT_TRUE(body == c.body) << c.object << ": " << body.size() << " bytes";
  }
  DWORD status = 0;
  std::string body;
  ASSERT_EQ(Get("/echo-agent", &status, &body, "X-Test: yes\r\nBroken line\r\n"), 0u);
  EXPECT_EQ(body, "InternetSession|yes");
}

TEST_F(InetHttp, FaultsThrowTheirError) {
  struct Case {
    const char* object;
    DWORD error;
    bool stalls;
  } cases[] = {
      {"/redirect/6", ERROR_HTTP_REDIRECT_FAILED, false},   // at most five
      {"/loop", ERROR_HTTP_REDIRECT_FAILED, false},
      {"/to/ftp", ERROR_INTERNET_UNRECOGNIZED_SCHEME, false},   // redirections lead to http only
      {"/to/file", ERROR_INTERNET_UNRECOGNIZED_SCHEME, false},
      {"/to/https", ERROR_INTERNET_UNRECOGNIZED_SCHEME, false},
      {"/stall", ERROR_INTERNET_TIMEOUT, true},
      {"/stall-body", ERROR_INTERNET_TIMEOUT, true},
  };
  for (const Case& c : cases) {
    StallCap(c.stalls);
    DWORD status = 0;
    std::string body;
    EXPECT_EQ(Get(c.object, &status, &body), c.error) << c.object;
  }
  StallCap(false);
  // A body cut short: the answer arrived, the reading gives the bytes that
  // came and then fails, however soon the break follows them.
  for (int i = 0; i < 5; ++i) {
    std::unique_ptr<CHttpConnection> connection(m_session.GetHttpConnection("127.0.0.1", m_port));
    std::unique_ptr<CHttpFile> file(connection->OpenRequest("GET", "/short"));
    ASSERT_EQ(ThrownError([&] { file->SendRequest(); }), 0u) << i;
    DWORD status = 0;
    EXPECT_TRUE(file->QueryInfoStatusCode(status));
    EXPECT_EQ(status, 200u);
    std::string body;
    EXPECT_EQ(ReadUntilFailure(file.get(), &body), static_cast<DWORD>(ERROR_INTERNET_CONNECTION_ABORTED)) << i;
    EXPECT_EQ(body, "0123456789") << i;
  }
  std::unique_ptr<CHttpConnection> closed(m_session.GetHttpConnection("127.0.0.1", InetClosedPort()));
  std::unique_ptr<CHttpFile> file(closed->OpenRequest("GET", "/x"));
  EXPECT_EQ(ThrownError([&] { file->SendRequest(); }), static_cast<DWORD>(ERROR_INTERNET_CANNOT_CONNECT));
  // Texts that are no request.
  std::unique_ptr<CHttpConnection> connection(m_session.GetHttpConnection("127.0.0.1", m_port));
  EXPECT_EQ(ThrownError([&] { delete connection->OpenRequest("POST", "/x"); }),
            static_cast<DWORD>(ERROR_INTERNET_INVALID_OPERATION));
  EXPECT_EQ(ThrownError([&] { delete connection->OpenRequest("GET", "/x\r\nHost: y"); }),
            static_cast<DWORD>(ERROR_INTERNET_INVALID_URL));
  for (const char* server : {"", "a/b", "user@host", "host:80", "[::1"})
    EXPECT_EQ(ThrownError([&] { delete m_session.GetHttpConnection(server, m_port); }),
              static_cast<DWORD>(ERROR_INTERNET_INVALID_URL))
        << server;
}

TEST_F(InetHttp, MessagesNameNoLogin) {
  std::unique_ptr<CHttpConnection> connection(
      m_session.GetHttpConnection("127.0.0.1", InetClosedPort(), "tester", "s3cret"));
  std::unique_ptr<CHttpFile> file(connection->OpenRequest("GET", "/x"));
  try {
    file->SendRequest();
    FAIL() << "no exception";
  } catch (CInternetException* e) {
    char text[512];
    EXPECT_TRUE(e->GetErrorMessage(text, sizeof text));
    EXPECT_EQ(std::string(text).find("s3cret"), std::string::npos);
    EXPECT_EQ(std::string(text).find("tester"), std::string::npos);
    e->Delete();
  }
  m_session.Close();
  EXPECT_EQ(ThrownError([&] { delete m_session.GetHttpConnection("127.0.0.1", m_port); }),
            static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

class InetFtp : public InetTest {
 protected:
  void SetUp() override {
    InetTest::SetUp();
    std::string why;
    m_port = static_cast<INTERNET_PORT>(m_servers->Ftp(&why));
    if (!m_port) GTEST_SKIP() << why;
  }
  CFtpConnection* Connect(const char* user = InetTestServers::kUser, const char* password = InetTestServers::kPassword,
                          BOOL passive = TRUE) {
    return m_session.GetFtpConnection("127.0.0.1", user, password, m_port, passive);
  }
  // A connection whose transfers end after a second without data.
  CFtpConnection* ConnectForStalls() {
    StallCap(true);
    CFtpConnection* connection = Connect();
    StallCap(false);
    return connection;
  }
};

TEST_F(InetFtp, GetFileReplacesTheTargetOnlyWhenComplete) {
  const std::string big = RandomBytes(300000, 2);
  QorWriteFile(m_dir.Os("srv/dir/a b.bin"), big);
  QorWriteFile(m_dir.Os("srv/text.txt"), "a\nb\n");
  std::unique_ptr<CFtpConnection> ftp(Connect());
  std::unique_ptr<CFtpConnection> stalling(ConnectForStalls());
  ASSERT_TRUE(ftp->GetFile("/dir/a b.bin", "local.bin", FALSE));
  EXPECT_TRUE(QorReadFile(m_dir.Os("local.bin")) == big);
  ASSERT_TRUE(ftp->GetFile("dir/a b.bin", "relative.bin", FALSE));   // from the login folder
  EXPECT_TRUE(QorReadFile(m_dir.Os("relative.bin")) == big);
  // Text mode: the server sends CR LF, the file gets the local line ends.
  ASSERT_TRUE(ftp->GetFile("/text.txt", "text.txt", FALSE, FILE_ATTRIBUTE_NORMAL, FTP_TRANSFER_TYPE_ASCII));
  EXPECT_EQ(QorReadFile(m_dir.Os("text.txt")), "a\nb\n");

  QorWriteFile(m_dir.Os("old.bin"), "old");
  struct Case {
    const char* what;
    const char* remote;
    BOOL failIfExists;
    DWORD error;
    CFtpConnection* connection;
  } cases[] = {
      {"missing", "/none.bin", FALSE, ERROR_INTERNET_EXTENDED_ERROR, ftp.get()},
      {"exists", "/dir/a b.bin", TRUE, ERROR_FILE_EXISTS, ftp.get()},
      {"stalls", "/stall.bin", FALSE, ERROR_INTERNET_TIMEOUT, stalling.get()},
      {"cut short", "/cut.bin", FALSE, ERROR_INTERNET_CONNECTION_ABORTED, ftp.get()},
      {"control character", "/a\r\nDELE text.txt", FALSE, ERROR_INTERNET_INVALID_URL, ftp.get()},
  };
  QorWriteFile(m_dir.Os("srv/stall.bin"), "never sent");
  QorWriteFile(m_dir.Os("srv/cut.bin"), big);
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_FALSE(c.connection->GetFile(c.remote, "old.bin", c.failIfExists)) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
    EXPECT_EQ(QorReadFile(m_dir.Os("old.bin")), "old") << c.what;
  }
  ASSERT_EQ(chmod(m_dir.Os("old.bin").c_str(), 0444), 0);
  EXPECT_FALSE(ftp->GetFile("/dir/a b.bin", "old.bin", FALSE));   // read-only
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(QorReadFile(m_dir.Os("old.bin")), "old");
  EXPECT_TRUE(std::filesystem::exists(m_dir.Os("srv/text.txt")));   // nothing was deleted
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.OsPath()), {}), 5);   // no temporary left
}

TEST_F(InetFtp, OpenFileReadsInPieces) {
  const std::string big = RandomBytes(3000000, 3);   // more than a paused transfer holds
  QorWriteFile(m_dir.Os("srv/big.bin"), big);
  std::unique_ptr<CFtpConnection> ftp(Connect());
  std::unique_ptr<CInternetFile> file(ftp->OpenFile("/big.bin"));
  EXPECT_TRUE(ReadAll(file.get()) == big);
  EXPECT_EQ(file->Read(nullptr, 0), 0u);
  file->Close();
  EXPECT_EQ(ThrownError([&] { file->Read(nullptr, 1); }), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_EQ(ThrownError([&] { delete ftp->OpenFile("/none.bin"); }), static_cast<DWORD>(ERROR_INTERNET_EXTENDED_ERROR));
  EXPECT_EQ(ThrownError([&] { delete ftp->OpenFile("/big.bin", GENERIC_WRITE); }),
            static_cast<DWORD>(ERROR_INTERNET_INVALID_OPERATION));
  QorWriteFile(m_dir.Os("srv/stall.bin"), "x");
  std::unique_ptr<CFtpConnection> stalling(ConnectForStalls());
  EXPECT_EQ(ThrownError([&] { delete stalling->OpenFile("/stall.bin"); }), static_cast<DWORD>(ERROR_INTERNET_TIMEOUT));
  // A transfer the server breaks off opens and fails in the reading, after
  // the bytes that came, however soon the break follows them.
  QorWriteFile(m_dir.Os("srv/cut.bin"), big);
  for (int i = 0; i < 5; ++i) {
    std::unique_ptr<CInternetFile> cut;
    ASSERT_EQ(ThrownError([&] { cut.reset(ftp->OpenFile("/cut.bin")); }), 0u) << i;
    std::string data;
    EXPECT_EQ(ReadUntilFailure(cut.get(), &data), static_cast<DWORD>(ERROR_INTERNET_CONNECTION_ABORTED)) << i;
    EXPECT_TRUE(data == big.substr(0, 10000)) << i << ": " << data.size() << " bytes";
  }
}

TEST_F(InetFtp, PutFileAndCreateDirectory) {
  const std::string data = RandomBytes(100000, 4);
  QorWriteFile(m_dir.Os("up.bin"), data);
  std::unique_ptr<CFtpConnection> ftp(Connect());
  EXPECT_TRUE(ftp->CreateDirectory("/new"));
  EXPECT_FALSE(ftp->CreateDirectory("/new"));            // exists
  EXPECT_FALSE(ftp->CreateDirectory("/a/b"));            // no parent
  EXPECT_FALSE(ftp->CreateDirectory("/x\r\nDELE y"));
  ASSERT_TRUE(ftp->PutFile("up.bin", "/new/up copy.bin"));
  EXPECT_TRUE(QorReadFile(m_dir.Os("srv/new/up copy.bin")) == data);
  EXPECT_FALSE(ftp->PutFile("missing.bin", "/new/m.bin"));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_FALSE(std::filesystem::exists(m_dir.Os("srv/new/m.bin")));
  std::unique_ptr<CFtpConnection> stalling(ConnectForStalls());
  EXPECT_FALSE(stalling->PutFile("up.bin", "/stall.bin"));   // the server never takes it
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_TIMEOUT));
  // Active mode: the server connects back.
  std::unique_ptr<CFtpConnection> active(Connect(InetTestServers::kUser, InetTestServers::kPassword, FALSE));
  ASSERT_TRUE(active->GetFile("/new/up copy.bin", "back.bin", FALSE));
  EXPECT_TRUE(QorReadFile(m_dir.Os("back.bin")) == data);
}

TEST_F(InetFtp, Logins) {
  QorWriteFile(m_dir.Os("srv/pub.txt"), "public");
  QorWriteFile(m_dir.Os("up.txt"), "up");
  // Anonymous when user or password is missing: it may read, not write.
  for (auto [user, password] : {std::pair<const char*, const char*>{nullptr, nullptr}, {"", ""}, {"tester", ""}}) {
    std::unique_ptr<CFtpConnection> ftp(Connect(user, password));
    EXPECT_TRUE(ftp->GetFile("/pub.txt", "pub.txt", FALSE));
    EXPECT_FALSE(ftp->PutFile("up.txt", "/up.txt"));
  }
  EXPECT_EQ(QorReadFile(m_dir.Os("pub.txt")), "public");
  EXPECT_FALSE(std::filesystem::exists(m_dir.Os("srv/up.txt")));
  EXPECT_EQ(ThrownError([&] { delete Connect("tester", "wrong"); }), static_cast<DWORD>(ERROR_INTERNET_LOGIN_FAILURE));
  EXPECT_EQ(ThrownError([&] { delete m_session.GetFtpConnection("127.0.0.1", NULL, NULL, InetClosedPort()); }),
            static_cast<DWORD>(ERROR_INTERNET_CANNOT_CONNECT));
  // A connection keeps its session's settings: it outlives the session.
  CFtpConnection* kept;
  {
    CInternetSession session("x");
    kept = session.GetFtpConnection("127.0.0.1", InetTestServers::kUser, InetTestServers::kPassword, m_port, TRUE);
  }
  EXPECT_TRUE(kept->GetFile("/pub.txt", "kept.txt", FALSE));
  kept->Close();
  EXPECT_FALSE(kept->GetFile("/pub.txt", "kept.txt", FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  delete kept;
}

TEST(InetSession, Options) {
  CInternetSession session;
  DWORD value = 1;
  EXPECT_TRUE(session.QueryOption(INTERNET_OPTION_RECEIVE_TIMEOUT, value));
  EXPECT_EQ(value, 0u);   // none unless set
  EXPECT_TRUE(session.SetOption(INTERNET_OPTION_RECEIVE_TIMEOUT, 20000));
  EXPECT_TRUE(session.QueryOption(INTERNET_OPTION_RECEIVE_TIMEOUT, value));
  EXPECT_EQ(value, 20000u);
  EXPECT_FALSE(session.SetOption(77, 1));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_INVALID_OPTION));
}

}  // namespace
