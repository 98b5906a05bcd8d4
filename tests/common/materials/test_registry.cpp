// CRegistry over the file-backed registry of each test's own folder.
#include <Registry.h>
#include <qortest.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class RegistryTest : public QorTestFolder {
 protected:
  void Connected(CRegistry& reg) { ASSERT_TRUE(reg.Connect(HKEY_CURRENT_USER, NULL)); }
};

TEST_F(RegistryTest, WritesAndReadsEveryValueKind) {
  CRegistry reg;
  Connected(reg);
  CString root;
  reg.GetRootKeyName(&root);
  EXPECT_STREQ(root, "HKEY_CURRENT_USER");
  DWORD disposition = 0;
  ASSERT_TRUE(reg.Create("software\\QOR\\Borvik2005", NULL, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, NULL,
                         &disposition));
  EXPECT_EQ(disposition, (DWORD)REG_CREATED_NEW_KEY);
  EXPECT_TRUE(reg.SetStringValue("text", CString("Wert")));
  EXPECT_TRUE(reg.SetDWORDValue("number", 42));
  CStringArray multi;
  multi.Add("a");
  multi.Add("bc");
  EXPECT_TRUE(reg.SetMultiStringValue("multi", &multi));
  CByteArray bytes;
  bytes.Add(1);
  bytes.Add(0);
  bytes.Add(255);
  EXPECT_TRUE(reg.SetBinaryValue("bin", &bytes));

  // Multi-strings need the key information that only Open reads.
  CStringArray back;
  EXPECT_FALSE(reg.GetMultiStringValue("multi", &back));

  ASSERT_TRUE(reg.Open("Software\\qor\\borvik2005", KEY_READ));
  EXPECT_EQ(reg.GetValueCount(), 4u);
  CString text = "preset";
  EXPECT_TRUE(reg.GetStringValue("TEXT", text));
  EXPECT_STREQ(text, "Wert");
  DWORD number = 0;
  EXPECT_TRUE(reg.GetDWORDValue("number", &number));
  EXPECT_EQ(number, 42u);
  ASSERT_TRUE(reg.GetMultiStringValue("multi", &back));
  ASSERT_EQ(back.GetSize(), 2);
  EXPECT_STREQ(back[1], "bc");
  DWORD type = 0;
  BYTE raw[16];
  DWORD size = sizeof raw;
  ASSERT_TRUE(reg.QueryValue("multi", &type, raw, &size));
  EXPECT_EQ(type, (DWORD)REG_MULTI_SZ);
  EXPECT_EQ(std::string((char*)raw, size), std::string("a\0bc\0\0", 6));
  CByteArray binBack;
  ASSERT_TRUE(reg.GetBinaryValue("bin", &binBack));
  ASSERT_EQ(binBack.GetSize(), 3);
  EXPECT_EQ(binBack[2], 255);

  CString name;
  EXPECT_TRUE(reg.EnumValue(0, &name));
  EXPECT_FALSE(name.IsEmpty());
  EXPECT_TRUE(reg.Close());
  reg.GetRootKeyName(&root);
  EXPECT_STREQ(root, "");
}

TEST_F(RegistryTest, FailuresKeepTheErrorAndEmptyTheText) {
  CRegistry reg;
  EXPECT_FALSE(reg.Connect(HKEY_CURRENT_USER, "elsewhere"));
  EXPECT_EQ(reg.GetLastError(), 6);
  Connected(reg);
  EXPECT_FALSE(reg.Open("software\\missing", KEY_ALL_ACCESS));
  EXPECT_EQ(reg.GetLastError(), ERROR_FILE_NOT_FOUND);
  CString text = "preset";
  EXPECT_FALSE(reg.GetStringValue("x", text));   // no open key
  EXPECT_STREQ(text, "");
  EXPECT_FALSE(reg.Open(NULL, KEY_READ));
  EXPECT_EQ(reg.GetLastError(), ERROR_INVALID_PARAMETER);

  ASSERT_TRUE(reg.Create("software\\QOR"));
  EXPECT_TRUE(reg.SetStringValue("long", CString('x', 2047)));
  EXPECT_TRUE(reg.GetStringValue("long", text));
  EXPECT_EQ(text.GetLength(), 2047);
  EXPECT_TRUE(reg.SetStringValue("toolong", CString('x', 2048)));
  text = "preset";
  EXPECT_FALSE(reg.GetStringValue("toolong", text));
  EXPECT_EQ(reg.GetLastError(), ERROR_MORE_DATA);
  EXPECT_STREQ(text, "");
  EXPECT_STREQ(reg.GetStringWithDefault("missing", "def"), "def");
  EXPECT_STREQ(reg.GetStringWithDefault("long", "def").Left(2), "xx");
  EXPECT_FALSE(reg.SaveKey("hive.dat"));
  EXPECT_EQ(reg.GetLastError(), ERROR_CALL_NOT_IMPLEMENTED);
}

TEST_F(RegistryTest, DeleteKeyBelowTheRootOrTheOpenKey) {
  CRegistry reg;
  Connected(reg);
  ASSERT_TRUE(reg.Create("a\\b"));
  ASSERT_TRUE(reg.Create("a\\c"));
  ASSERT_TRUE(reg.Create("a\\c\\d"));
  // "a\b": opens "a" below the root and deletes "b" there.
  EXPECT_TRUE(reg.DeleteKey("a\\b"));
  CString key;
  reg.GetKeyName(&key);
  EXPECT_STREQ(key, "a");
  ASSERT_TRUE(reg.QueryInfo());
  EXPECT_EQ(reg.GetSubKeyCount(), 1u);
  // "d" alone is deleted below the open key.
  ASSERT_TRUE(reg.Open("a\\c"));
  EXPECT_TRUE(reg.DeleteKey("d"));
  ASSERT_TRUE(reg.Open("a"));
  CString sub;
  EXPECT_TRUE(reg.EnumKey(0, &sub));
  EXPECT_STREQ(sub, "c");
  EXPECT_FALSE(reg.EnumKey(1, &sub));
  // A parent that cannot be opened keeps the key name.
  EXPECT_FALSE(reg.DeleteKey("x\\y"));
  reg.GetKeyName(&key);
  EXPECT_STREQ(key, "a");
}

TEST_F(RegistryTest, OtherRootsAreConnectedThroughTheSystem) {
  CRegistry reg;
  EXPECT_TRUE(reg.Connect(HKEY_LOCAL_MACHINE, NULL));
  CString name;
  reg.GetRootKeyName(&name);
  EXPECT_STREQ(name, "HKEY_LOCAL_MACHINE");
  EXPECT_TRUE(reg.Create("software\\QOR\\StartSYS"));
  EXPECT_TRUE(reg.SetStringValue("ProjectDir", CString("\\tmp")));
  CRegistry other;
  EXPECT_FALSE(other.Connect(HKEY_USERS, "\\\\far-away"));
  EXPECT_FALSE(CRegistryException().m_strMessage.IsEmpty());
  char buffer[9];
  EXPECT_TRUE(CRegistryException().GetErrorMessage(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "Registry");
  EXPECT_FALSE(CRegistryException("").GetErrorMessage(buffer, sizeof buffer));
  EXPECT_STREQ(reg.GetRuntimeClass()->m_lpszClassName, "CRegistry");
}

}  // namespace
