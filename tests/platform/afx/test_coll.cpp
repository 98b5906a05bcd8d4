#include <afxcoll.h>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::vector<int> Items(const CArray<int, int>& a) { return std::vector<int>(a.GetData(), a.GetData() + a.GetSize()); }

TEST(CArray, InsertRemoveAndGrow) {
  CArray<int, int> a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.GetData(), nullptr);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a.Add(i * 10), i);
  EXPECT_EQ(a.GetUpperBound(), 4);

  a.InsertAt(1, 7, 2);
  EXPECT_EQ(Items(a), (std::vector<int>{0, 7, 7, 10, 20, 30, 40}));
  a.RemoveAt(1, 3);
  EXPECT_EQ(Items(a), (std::vector<int>{0, 20, 30, 40}));
  a.RemoveAt(3);
  a.InsertAt(5, 9);   // beyond the end: grows with zeros first
  EXPECT_EQ(Items(a), (std::vector<int>{0, 20, 30, 0, 0, 9}));
  a.SetAtGrow(7, 1);
  EXPECT_EQ(Items(a), (std::vector<int>{0, 20, 30, 0, 0, 9, 0, 1}));
  a.SetAtGrow(0, 5);
  a[1] = 6;
  a.ElementAt(2) = 7;
  a.SetAt(3, 8);
  EXPECT_EQ(a.GetAt(0) + a[1] + a[2] + a[3], 26);

  CArray<int, int> b;
  b.Add(100);
  b.InsertAt(0, &a);
  EXPECT_EQ(b.GetSize(), 9);
  EXPECT_EQ(b[8], 100);
  EXPECT_EQ(b.Append(b), 9);   // appending itself doubles it
  EXPECT_EQ(b.GetSize(), 18);
  b.Copy(a);
  EXPECT_EQ(Items(b), Items(a));

  // Room only: size and contents stay, and adding up to it moves nothing.
  a.Reserve(64);
  EXPECT_EQ(Items(a), (std::vector<int>{5, 6, 7, 8, 0, 9, 0, 1}));
  const int* storage = a.GetData();
  for (int i = 0; i < 56; ++i) a.Add(i);
  EXPECT_EQ(a.GetData(), storage);

  a.SetSize(2);
  EXPECT_EQ(Items(a), (std::vector<int>{5, 6}));
  a.RemoveAll();
  EXPECT_EQ(a.GetCount(), 0);
  EXPECT_EQ(a.GetData(), nullptr);
}

TEST(CArray, BadIndicesThrowInsteadOfCorruptingMemory) {
  CArray<int, int> a;
  a.SetSize(3);
  EXPECT_THROW(a[3], std::out_of_range);
  EXPECT_THROW(a.GetAt(-1), std::out_of_range);
  EXPECT_THROW(a.SetAt(3, 1), std::out_of_range);
  EXPECT_THROW(a.RemoveAt(2, 2), std::out_of_range);
  EXPECT_THROW(a.RemoveAt(-1), std::out_of_range);
  EXPECT_THROW(a.InsertAt(-1, 0), std::out_of_range);
  EXPECT_THROW(a.SetAtGrow(-1, 0), std::out_of_range);
  EXPECT_THROW(a.SetSize(-1), std::out_of_range);
  EXPECT_THROW(a.Reserve(-1), std::out_of_range);
  EXPECT_EQ(a.GetSize(), 3);
}

TEST(CArray, ElementsOfTheArrayItselfMayBeAdded) {
  CStringArray a;
  a.Add("first");
  for (int i = 0; i < 100; ++i) a.Add(a[0]);   // reallocates while the argument lives in it
  a.InsertAt(0, a[50], 3);
  a.SetAtGrow(200, a[0]);
  EXPECT_EQ(a.GetSize(), 201);
  EXPECT_EQ(a[100], "first");
  EXPECT_EQ(a[200], "first");
  EXPECT_EQ(a[150], "");
}

TEST(CList, HeadTailFindAndRemoveDuringIteration) {
  CStringList list;
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  EXPECT_THROW(list.GetHead(), std::out_of_range);
  EXPECT_THROW(list.RemoveTail(), std::out_of_range);

  list.AddTail("b");
  list.AddTail("c");
  list.AddHead("a");
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetHead(), "a");
  EXPECT_EQ(list.GetTail(), "c");

  POSITION posB = list.Find("b");
  ASSERT_NE(posB, nullptr);
  EXPECT_EQ(list.Find("b", posB), nullptr);
  EXPECT_EQ(list.Find("B"), nullptr);
  list.InsertAfter(posB, "b2");
  list.InsertBefore(posB, "a2");

  std::vector<std::string> seen;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION here = pos;
    CString s = list.GetNext(pos);
    seen.push_back(s.GetString());
    if (s.GetLength() == 2) list.RemoveAt(here);   // removing the element just returned is safe
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "a2", "b", "b2", "c"}));
  EXPECT_EQ(list.GetCount(), 3);

  std::vector<std::string> backwards;
  for (POSITION pos = list.GetTailPosition(); pos;) backwards.push_back(list.GetPrev(pos).GetString());
  EXPECT_EQ(backwards, (std::vector<std::string>{"c", "b", "a"}));

  EXPECT_EQ(list.RemoveHead(), "a");
  EXPECT_EQ(list.RemoveTail(), "c");
  EXPECT_EQ(list.GetHead(), "b");
  EXPECT_EQ(list.GetHead(), list.GetTail());
  POSITION end = nullptr;
  EXPECT_THROW(list.GetNext(end), std::out_of_range);
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetTailPosition(), nullptr);
}

TEST(CMap, IterationVisitsEveryPairOnce) {
  CMap<int, int, int, int> map;
  map.InitHashTable(1023);
  EXPECT_EQ(map.GetStartPosition(), nullptr);
  for (int i = 0; i < 200; ++i) map.SetAt(i, i * i);
  for (int i = 0; i < 200; i += 3) EXPECT_TRUE(map.RemoveKey(i));
  EXPECT_FALSE(map.RemoveKey(0));
  map[7] = -7;   // replace keeps one entry

  std::map<int, int> seen;
  POSITION pos = map.GetStartPosition();
  while (pos) {
    int key = 0, value = 0;
    map.GetNextAssoc(pos, key, value);
    EXPECT_TRUE(seen.emplace(key, value).second) << "key " << key << " visited twice";
  }
  EXPECT_EQ(static_cast<INT_PTR>(seen.size()), map.GetCount());
  EXPECT_EQ(map.GetCount(), 200 - 67);
  for (const auto& [key, value] : seen) {
    EXPECT_NE(key % 3, 0);
    EXPECT_EQ(value, key == 7 ? -7 : key * key);
  }
  int key = 0, value = 0;
  EXPECT_THROW(map.GetNextAssoc(pos, key, value), std::out_of_range);
}

TEST(CMap, OrderIsStableAndRemovingTheReturnedPairIsSafe) {
  CMapPtrToPtr map;
  int cells[50];
  for (int& c : cells) map[&c] = &c + 1;
  auto keys = [&map] {
    std::vector<void*> out;
    void *k, *v;
    for (POSITION pos = map.GetStartPosition(); pos;) {
      map.GetNextAssoc(pos, k, v);
      out.push_back(k);
    }
    return out;
  };
  EXPECT_EQ(keys(), keys());

  void *k, *v;
  int removed = 0;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    map.GetNextAssoc(pos, k, v);
    EXPECT_EQ(v, static_cast<int*>(k) + 1);
    map.RemoveKey(k);
    ++removed;
  }
  EXPECT_EQ(removed, 50);
  EXPECT_TRUE(map.IsEmpty());
}

TEST(CMap, StringMapsAreCaseSensitiveAndCopyable) {
  CMapStringToPtr ptrs;
  ptrs.SetAt("Key", reinterpret_cast<void*>(INT_PTR{42}));
  void* p = nullptr;
  EXPECT_FALSE(ptrs.Lookup("key", p));
  EXPECT_EQ(p, nullptr);
  ASSERT_TRUE(ptrs.Lookup("Key", p));
  EXPECT_EQ(reinterpret_cast<INT_PTR>(p), 42);

  CMapStringToString names;
  names.SetAt("a", "1");
  names["b"] = "2";
  CMapStringToString copy(names);
  names.RemoveAll();
  CString value;
  EXPECT_TRUE(copy.Lookup("b", value));
  EXPECT_EQ(value, "2");
  EXPECT_EQ(copy.GetCount(), 2);
  EXPECT_FALSE(names.Lookup("a", value));

  CMapWordToPtr words;
  words[WORD{65535}] = &value;
  EXPECT_TRUE(words.Lookup(65535, p));
  EXPECT_EQ(p, &value);
}

}  // namespace
