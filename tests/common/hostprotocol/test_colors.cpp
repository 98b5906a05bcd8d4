// The drawing colour table (entries counted from 1) and a position's colour
// set (entries counted from 0) with its settings.
#include <DrawingColors.h>
#include <RegSettings.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

class Colors : public QorTestFolder {
 protected:
  // A colour setting as the settings object stores it: text.
  void SetText(const char* name, const std::string& text) {
    HKEY key = NULL;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, QOR_SETTINGS_BASE_KEY, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &key,
                              NULL), ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
  }
  void SetColor(const char* name, int value) { SetText(name, std::to_string(value)); }
  void DeleteColor(const char* name) {
    HKEY key = NULL;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, QOR_SETTINGS_BASE_KEY, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    RegDeleteValueA(key, name);
    RegCloseKey(key);
  }
};

TEST_F(Colors, TableStartsWithItsInitialValues) {
  struct Case {
    int entry;
    COLORREF value;
  } cases[] = {
      {1, RGB(50, 94, 111)},     {12, 1987972},  {13, 18765188},          {14, RGB(192, 192, 192)},
      {15, RGB(128, 128, 128)},  {17, RGB(64, 64, 192) | 0x01000000u}, {21, RGB(180, 133, 69)},
      {22, RGB(254, 179, 1)},    {24, RGB(220, 150, 0) | 0x01000000u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DrawingColors[c.entry], c.value) << c.entry;
    EXPECT_EQ(GetDefaultDrawingColor(c.entry), c.value) << c.entry;
  }
  // The copies equal their originals.
  for (auto [copy, original] : {std::pair{14, 7}, {15, 6}, {16, 7}, {18, 3}, {19, 3}, {20, 9}, {21, 20}})
    EXPECT_EQ(DrawingColors[copy], DrawingColors[original]) << copy;
  EXPECT_EQ(GetDefaultDrawingColor(0), 0u);
  EXPECT_EQ(GetDefaultDrawingColor(25), 0u);
}

TEST_F(Colors, ColourSetEntryIsTableEntryPlusOne) {
  SColorSet set;
  for (int i = 0; i < SColorSet::kCount; ++i) EXPECT_EQ(set.colors[i], GetDefaultDrawingColor(i + 1)) << i;

  for (int i = 0; i < SColorSet::kCount; ++i) set.colors[i] = 1000 + i;
  DrawingColors[14] = 5;
  set.CopyToDrawingColors();
  for (int i = 0; i < SColorSet::kCount; ++i) EXPECT_EQ(DrawingColors[i + 1], COLORREF(1000 + i)) << i;
  EXPECT_EQ(DrawingColors[14], 5u);  // beyond the set: untouched
  EXPECT_EQ(DrawingColors[0], 0u);
}

// A fresh installation has no colour settings: the set keeps its presets,
// also where one setting serves entries whose presets differ. With one
// setting present, only its entries change.
TEST_F(Colors, LoadChangesOnlyTheColoursWhoseSettingExists) {
  const SColorSet presets;
  SColorSet set;
  set.colors[0] = 42;
  set.LoadFromSettings();
  EXPECT_EQ(set.colors[0], 42u);
  for (int i = 1; i < SColorSet::kCount; ++i) EXPECT_EQ(set.colors[i], presets.colors[i]) << i;
  EXPECT_EQ(set.colors[11], 1987972u);
  EXPECT_EQ(set.colors[12], 18765188u);
  // What the drawing colours follow comes from the presets too.
  EXPECT_EQ(DrawingColors[20], RGB(180, 133, 69));
  EXPECT_EQ(DrawingColors[18], RGB(75, 131, 162));

  SetColor("rgb5", 44);
  SetColor("rgb9", 0);            // black is a colour like any other
  SetColor("rgb4", 0);
  DeleteColor("rgb4");            // a removed setting counts as missing
  SetColor("rgb7", 0);
  SetText("rgb7", "grau");        // not a number: as missing
  SColorSet partial;
  partial.LoadFromSettings();
  for (int i = 0; i < SColorSet::kCount; ++i) {
    COLORREF expected = i == 8 || i == 9 ? 44u : i == 7 ? 0u : presets.colors[i];
    EXPECT_EQ(partial.colors[i], expected) << i;
  }
}

TEST_F(Colors, LoadReadsTheSettingsAndRefreshesTheDrawingColours) {
  struct Setting {
    const char* name;
    int value;
    std::vector<int> entries;  // of the set, counted from 0
  } settings[] = {
      {"rgb6", 11, {1, 2, 3}}, {"rgb7", 22, {4, 5, 6}}, {"rgb9", 33, {7}},
      {"rgb5", 44, {8, 9}},    {"rgb4", 55, {10}},      {"rgb8", 66, {11}},
  };
  for (const Setting& s : settings) SetColor(s.name, s.value);
  SetColor("rgb3", 77);  // not a sketch colour
  for (int entry = 14; entry <= 24; ++entry) DrawingColors[entry] = 1;

  SColorSet set;
  set.LoadFromSettings();
  for (const Setting& s : settings)
    for (int entry : s.entries) EXPECT_EQ(set.colors[entry], COLORREF(s.value)) << s.name << " " << entry;
  EXPECT_EQ(set.colors[0], RGB(50, 94, 111));
  EXPECT_EQ(set.colors[12], 18765188u);

  // Drawing colours follow set entries 2, 5, 6 and 8 (table entries 3, 6, 7
  // and 9); the others are set back to their built-in values.
  struct Follow {
    int entry;
    COLORREF value;
  } follows[] = {{14, 22}, {15, 22}, {16, 22}, {18, 11}, {19, 11}, {20, 44}, {21, 44}};
  for (const Follow& f : follows) EXPECT_EQ(DrawingColors[f.entry], f.value) << f.entry;
  for (int entry : {17, 22, 23, 24}) EXPECT_EQ(DrawingColors[entry], GetDefaultDrawingColor(entry)) << entry;
  // The sketch colours themselves reach the table only by copying the set.
  EXPECT_EQ(DrawingColors[2], RGB(58, 110, 135));
}

}  // namespace
