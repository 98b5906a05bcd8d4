// CRegistry over the file-backed registry of each test's own folder.
#include <Registry.h>
#include <qortest.h>

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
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
  // Each test starts from its own empty folder, so this Create must report a newly made key rather
  // than an opened existing one.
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

  // The path differs in case from the one created, so key lookup ignores case. Opening also reads
  // the key information, which makes the value count and the multi-string read below work.
  ASSERT_TRUE(reg.Open("Software\\qor\\borvik2005", KEY_READ));
  // Four values were written: text, number, multi and bin.
  EXPECT_EQ(reg.GetValueCount(), 4u);
  // The preset text must be replaced. The value name "TEXT" matches "text", so value names also
  // ignore case.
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
  // The size goes in as the buffer length and comes back as the stored length. For "a" and "bc",
  // that is 2 + 3 bytes with their terminators plus 1 closing NUL, giving 6.
  DWORD size = sizeof raw;
  ASSERT_TRUE(reg.QueryValue("multi", &type, raw, &size));
  EXPECT_EQ(type, (DWORD)REG_MULTI_SZ);
  // Both strings are built with an explicit length so the embedded NULs are compared.
  EXPECT_EQ(std::string((char*)raw, size), std::string("a\0bc\0\0", 6));
  CByteArray binBack;
  ASSERT_TRUE(reg.GetBinaryValue("bin", &binBack));
  ASSERT_EQ(binBack.GetSize(), 3);
  // The byte 255 must come back as 255, with no sign extension.
  EXPECT_EQ(binBack[2], 255);

  CString name;
  // Only the existence of a first value name is checked, because enumeration order is not
  // asserted.
  EXPECT_TRUE(reg.EnumValue(0, &name));
  EXPECT_FALSE(name.IsEmpty());
  // After Close the root name reads empty, so Close also drops the connection and not just the
  // key.
  EXPECT_TRUE(reg.Close());
  reg.GetRootKeyName(&root);
  EXPECT_STREQ(root, "");
}

TEST_F(RegistryTest, FailuresKeepTheErrorAndEmptyTheText) {
  CRegistry reg;
  // Giving a machine name makes Connect fail, and the failure code stays readable through
  // GetLastError.
  EXPECT_FALSE(reg.Connect(HKEY_CURRENT_USER, "elsewhere"));
  EXPECT_EQ(reg.GetLastError(), 6);
  Connected(reg);
  // A missing key fails with ERROR_FILE_NOT_FOUND and leaves no key open; the read below relies on
  // that.
  EXPECT_FALSE(reg.Open("software\\missing", KEY_ALL_ACCESS));
  EXPECT_EQ(reg.GetLastError(), ERROR_FILE_NOT_FOUND);
  CString text = "preset";
  EXPECT_FALSE(reg.GetStringValue("x", text));   // no open key
  EXPECT_STREQ(text, "");
  // A NULL subkey is rejected before any lookup.
  EXPECT_FALSE(reg.Open(NULL, KEY_READ));
  EXPECT_EQ(reg.GetLastError(), ERROR_INVALID_PARAMETER);

  ASSERT_TRUE(reg.Create("software\\QOR"));
  // These lines probe the read boundary: 2047 characters round-trip, while 2048 characters are
  // stored but cannot be read back.
  EXPECT_TRUE(reg.SetStringValue("long", CString('x', 2047)));
  EXPECT_TRUE(reg.GetStringValue("long", text));
  EXPECT_EQ(text.GetLength(), 2047);
  EXPECT_TRUE(reg.SetStringValue("toolong", CString('x', 2048)));
  text = "preset";
  EXPECT_FALSE(reg.GetStringValue("toolong", text));
  EXPECT_EQ(reg.GetLastError(), ERROR_MORE_DATA);
  // A failed read empties the output even though it held "preset".
  EXPECT_STREQ(text, "");
  // The default is used only when the value is missing; otherwise the stored text is returned.
  EXPECT_STREQ(reg.GetStringWithDefault("missing", "def"), "def");
  EXPECT_STREQ(reg.GetStringWithDefault("long", "def").Left(2), "xx");
  // Saving a key to a file is not supported by this registry and reports
  // ERROR_CALL_NOT_IMPLEMENTED.
  EXPECT_FALSE(reg.SaveKey("hive.dat"));
  EXPECT_EQ(reg.GetLastError(), ERROR_CALL_NOT_IMPLEMENTED);
}

TEST_F(RegistryTest, DeleteKeyBelowTheRootOrTheOpenKey) {
  CRegistry reg;
  Connected(reg);
  ASSERT_TRUE(reg.Create("a\\b"));
  ASSERT_TRUE(reg.Create("a\\c"));
  // The tree is now a with children b and c, and c has child d.
  ASSERT_TRUE(reg.Create("a\\c\\d"));
  // "a\b": opens "a" below the root and deletes "b" there.
  EXPECT_TRUE(reg.DeleteKey("a\\b"));
  CString key;
  // Deleting through a path leaves the parent "a" as the open key.
  reg.GetKeyName(&key);
  EXPECT_STREQ(key, "a");
  // QueryInfo refreshes the counts; only "c" is left below "a".
  ASSERT_TRUE(reg.QueryInfo());
  EXPECT_EQ(reg.GetSubKeyCount(), 1u);
  // "d" alone is deleted below the open key.
  ASSERT_TRUE(reg.Open("a\\c"));
  // A name without a backslash is resolved relative to the key opened just before, a\c.
  EXPECT_TRUE(reg.DeleteKey("d"));
  ASSERT_TRUE(reg.Open("a"));
  CString sub;
  EXPECT_TRUE(reg.EnumKey(0, &sub));
  EXPECT_STREQ(sub, "c");
  // Index 1 fails because "c" is the only subkey, which ends an enumeration.
  EXPECT_FALSE(reg.EnumKey(1, &sub));
  // A parent that cannot be opened keeps the key name.
  EXPECT_FALSE(reg.DeleteKey("x\\y"));
  reg.GetKeyName(&key);
  EXPECT_STREQ(key, "a");
}

TEST_F(RegistryTest, OtherRootsAreConnectedThroughTheSystem) {
  CRegistry reg;
  // HKEY_LOCAL_MACHINE can be connected and written like the current-user root.
  EXPECT_TRUE(reg.Connect(HKEY_LOCAL_MACHINE, NULL));
  CString name;
  reg.GetRootKeyName(&name);
  EXPECT_STREQ(name, "HKEY_LOCAL_MACHINE");
  EXPECT_TRUE(reg.Create("software\\QOR\\StartSYS"));
  EXPECT_TRUE(reg.SetStringValue("ProjectDir", CString("\\tmp")));
  CRegistry other;
  // A remote machine name makes Connect fail for this root as well.
  EXPECT_FALSE(other.Connect(HKEY_USERS, "\\\\far-away"));
  EXPECT_FALSE(CRegistryException().m_strMessage.IsEmpty());
  char buffer[9];
  // Nine bytes hold the 8 characters of "Registry" plus the terminator, so the default message
  // fits exactly.
  EXPECT_TRUE(CRegistryException().GetErrorMessage(buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "Registry");
  // An empty message makes GetErrorMessage return FALSE.
  EXPECT_FALSE(CRegistryException("").GetErrorMessage(buffer, sizeof buffer));
  EXPECT_STREQ(reg.GetRuntimeClass()->m_lpszClassName, "CRegistry");
}

// Returns the raw stored bytes, using the length QueryValue reports, or "missing" on failure. The
// 64-byte buffer covers the largest case here, the 44-byte placement.
std::string Stored(CRegistry& reg, LPCSTR name, DWORD* type) {
  BYTE raw[64];
  DWORD size = sizeof raw;
  if (!reg.QueryValue(name, type, raw, &size)) return "missing";
  return std::string((const char*)raw, size);
}

TEST_F(RegistryTest, TypedValuesAreLittleEndianBinary) {
  CRegistry reg;
  Connected(reg);
  // Create reads no key information; the typed readers must not need it.
  ASSERT_TRUE(reg.Create("software\\QOR\\typed"));
  // The values mix negative and multi-byte numbers, so both sign encoding and byte order show up
  // in the stored bytes.
  RECT rect = {1, -2, 0x01020304, -1};
  // The fields fill the WINDOWPLACEMENT struct in order: length, flags, showCmd, minimum position,
  // maximum position and normal rectangle. That is 11 four-byte fields, 44 bytes.
  WINDOWPLACEMENT wp = {44, 2, 3, {-5, 6}, {7, 8}, {9, 10, 11, 12}};
  const BYTE block[5] = {0, 1, 2, 0xFE, 0xFF};
  ASSERT_TRUE(reg.SetIntValue("int", -2));
  ASSERT_TRUE(reg.SetUIntValue("uint", 0x80000001u));
  ASSERT_TRUE(reg.SetDoubleValue("double", 1.5));
  ASSERT_TRUE(reg.SetRectValue("rect", rect));
  ASSERT_TRUE(reg.SetWindowPlacementValue("wp", wp));
  ASSERT_TRUE(reg.SetBytesValue("block", block, sizeof block));

  // Turns each 32-bit field into its little-endian bytes; for example, 0x01020304 becomes 04 03 02
  // 01.
  auto le = [](std::initializer_list<uint32_t> fields) {
    std::string out;
    for (uint32_t v : fields)
      for (int i = 0; i < 4; ++i) out += (char)(v >> (8 * i));
    return out;
  };
  // -2 is stored as 0xFFFFFFFE in two's complement. 1.5 is the double 0x3FF8000000000000, whose
  // low word of zero comes first.
  struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"int", le({0xFFFFFFFEu})},
      {"uint", le({0x80000001u})},
      {"double", le({0u, 0x3FF80000u})},
      {"rect", le({1u, 0xFFFFFFFEu, 0x01020304u, 0xFFFFFFFFu})},
      {"wp", le({44, 2, 3, 0xFFFFFFFBu, 6, 7, 8, 9, 10, 11, 12})},
      {"block", std::string("\0\1\2\xFE\xFF", 5)},
  };
  for (const auto& c : cases) {
    DWORD type = 0;
    EXPECT_EQ(Stored(reg, c.name, &type), c.bytes) << c.name;
    // Every typed setter stores its value as REG_BINARY.
    EXPECT_EQ(type, (DWORD)REG_BINARY) << c.name;
  }

  // The stored values are returned, so the default 7 is never used here.
  EXPECT_EQ(reg.GetIntWithDefault("int", 7), -2);
  EXPECT_EQ(reg.GetUIntWithDefault("uint", 7), 0x80000001u);
  EXPECT_EQ(reg.GetDoubleWithDefault("double", 7), 1.5);
  RECT none = {};
  RECT r = reg.GetRectWithDefault("rect", none);
  // RECT has no equality operator, so its raw bytes are compared.
  EXPECT_EQ(std::string((char*)&r, sizeof r), std::string((char*)&rect, sizeof rect));
  WINDOWPLACEMENT noPlacement = {};
  WINDOWPLACEMENT back = reg.GetWindowPlacementWithDefault("wp", noPlacement);
  EXPECT_EQ(back.ptMinPosition.x, -5);
  EXPECT_EQ(back.rcNormalPosition.bottom, 12);
  EXPECT_EQ(back.showCmd, 3u);
  BYTE out[5] = {};
  // A NULL default is accepted when the value exists and is long enough.
  EXPECT_TRUE(reg.GetBytesWithDefault("block", out, sizeof out, NULL));
  EXPECT_EQ(std::string((char*)out, 5), std::string((const char*)block, 5));
}

TEST_F(RegistryTest, TypedReadersFallBackToTheDefault) {
  CRegistry reg;
  Connected(reg);
  ASSERT_TRUE(reg.Create("software\\QOR\\typed"));
  // Only the first 20 bytes are set; the rest of the 44 are zero.
  const BYTE bytes[44] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  ASSERT_TRUE(reg.SetBytesValue("three", bytes, 3));
  ASSERT_TRUE(reg.SetBytesValue("fifteen", bytes, 15));
  ASSERT_TRUE(reg.SetBytesValue("twenty", bytes, 20));
  // 43 bytes is one short of a 44-byte WINDOWPLACEMENT, so reading it back must fall back.
  ASSERT_TRUE(reg.SetBytesValue("fortythree", bytes, 43));
  ASSERT_TRUE(reg.SetDWORDValue("dword", 0x11223344));

  // A value too short, missing or unnamed gives the default; a longer one
  // gives its first bytes.
  struct {
    const char* name;
    int value;
    LONG error;
  } ints[] = {{"three", 99, ERROR_INVALID_DATA}, {"missing", 99, ERROR_FILE_NOT_FOUND},
              {NULL, 99, ERROR_INVALID_PARAMETER}, {"twenty", 0x04030201, 0}, {"dword", 0x11223344, 0}};
  // "twenty" yields its first four bytes, 01 02 03 04, as 0x04030201. A success sets the last
  // error back to 0.
  for (const auto& c : ints) {
    EXPECT_EQ(reg.GetIntWithDefault(c.name, 99), c.value) << (c.name ? c.name : "null");
    EXPECT_EQ(reg.GetLastError(), c.error) << (c.name ? c.name : "null");
  }
  // Three bytes are fewer than the 8 a double needs.
  EXPECT_EQ(reg.GetDoubleWithDefault("three", 2.5), 2.5);
  RECT def = {1, 2, 3, 4};
  // 15 bytes are short of a 16-byte RECT, so the default's right edge of 3 is returned. With 20
  // bytes, the left edge comes from the first four bytes.
  EXPECT_EQ(reg.GetRectWithDefault("fifteen", def).right, 3);
  EXPECT_EQ(reg.GetRectWithDefault("twenty", def).left, 0x04030201);
  WINDOWPLACEMENT wpDef = {};
  wpDef.showCmd = 9;
  EXPECT_EQ(reg.GetWindowPlacementWithDefault("fortythree", wpDef).showCmd, 9u);

  BYTE out[4] = {0xAA, 0xAA, 0xAA, 0xAA};
  const BYTE fallback[4] = {7, 7, 7, 7};
  // A value that is too short, with no default given, returns FALSE and leaves the buffer
  // untouched.
  EXPECT_FALSE(reg.GetBytesWithDefault("three", out, 4, NULL));
  EXPECT_EQ(out[0], 0xAA);   // no default: the buffer stays as it was
  // With a default, its 4 bytes are copied, but the call still returns FALSE.
  EXPECT_FALSE(reg.GetBytesWithDefault("three", out, 4, fallback));
  EXPECT_EQ(out[3], 7);
  // NULL data with a nonzero size is refused.
  EXPECT_FALSE(reg.SetBytesValue("nodata", NULL, 4));
  EXPECT_EQ(reg.GetLastError(), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryTest, ReferenceFormsRefuseANullName) {
  CRegistry reg;
  Connected(reg);
  ASSERT_TRUE(reg.Create("software\\QOR\\refs"));
  CString text = "keep";
  CStringArray texts;
  texts.Add("a");
  CByteArray bytes;
  bytes.Add(1);
  DWORD number = 5;
  // These calls use the reference overloads, not the pointer ones used elsewhere.
  ASSERT_TRUE(reg.SetStringValue("s", text));
  ASSERT_TRUE(reg.SetMultiStringValue("m", texts));
  ASSERT_TRUE(reg.SetBinaryValue("b", bytes));
  ASSERT_TRUE(reg.SetDWORDValue("d", number));
  // Open is needed here because the multi-string read depends on key information that Create does
  // not read.
  ASSERT_TRUE(reg.Open("software\\QOR\\refs", KEY_ALL_ACCESS));
  EXPECT_TRUE(reg.GetMultiStringValue("m", texts));
  EXPECT_TRUE(reg.GetBinaryValue("b", bytes));
  EXPECT_TRUE(reg.GetDWORDValue("d", number));
  EXPECT_EQ(number, 5u);

  // Each reader and writer is called with a NULL name. Every one must fail with
  // ERROR_INVALID_PARAMETER.
  std::function<BOOL()> calls[] = {
      [&] { return reg.GetStringValue(NULL, text); },      [&] { return reg.GetMultiStringValue(NULL, texts); },
      [&] { return reg.GetDWORDValue(NULL, number); },     [&] { return reg.GetBinaryValue(NULL, bytes); },
      [&] { return reg.SetStringValue(NULL, text); },      [&] { return reg.SetMultiStringValue(NULL, texts); },
      [&] { return reg.SetBinaryValue(NULL, bytes); },     [&] { return reg.SetDWORDValue(NULL, number); },
  };
  for (size_t i = 0; i < std::size(calls); ++i) {
    reg.QueryValue("d", NULL, NULL, NULL);   // last error back to 0
    EXPECT_FALSE(calls[i]()) << i;
    EXPECT_EQ(reg.GetLastError(), ERROR_INVALID_PARAMETER) << i;
  }
  // The failed string read still emptied text.
  EXPECT_STREQ(text, "");
  ASSERT_TRUE(reg.QueryInfo());
  EXPECT_EQ(reg.GetValueCount(), 4u);   // nothing written under an empty name
}

}  // namespace
