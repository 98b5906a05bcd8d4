// The MFC collection classes: CArray, CList and CMap templates and their
// named instantiations (CStringArray, CStringList, CMapStringToPtr, ...).
//
// Index and position errors have a defined outcome: an index outside the
// array (GetAt, SetAt, ElementAt, operator[], RemoveAt, a negative index
// anywhere), GetHead/GetTail/RemoveHead/RemoveTail of an empty list and a
// NULL POSITION passed to GetNext/GetPrev/GetAt/SetAt/RemoveAt/GetNextAssoc
// throw std::out_of_range, where MFC would assert. A POSITION stays valid
// until its element is removed; removing other elements, as well as the one
// GetNext/GetNextAssoc just returned, is safe during an iteration.
//
// Maps iterate in insertion order (replacing a value keeps the place); MFC
// leaves the order unspecified, so callers must not rely on it. The order is
// stable while the map is unchanged. Keys compare exactly (string keys are
// case-sensitive). InitHashTable is accepted and has no visible effect.
#pragma once

#include <wintypes.h>

#include "afxstr.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

// An opaque place in a CList or CMap; NULL marks the end.
typedef struct __POSITION* POSITION;

class CObject;

[[noreturn]] inline void AfxThrowCollectionIndex(const char* what) { throw std::out_of_range(what); }

// ---------------------------------------------------------------- CArray

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
  static_assert(!std::is_same_v<TYPE, bool>, "CArray<bool> has no contiguous storage");

 public:
  CArray() = default;
  CArray(const CArray&) = default;   // MFC forbids copying; a copy here is harmless
  CArray& operator=(const CArray&) = default;
  CArray(CArray&&) noexcept = default;
  CArray& operator=(CArray&&) noexcept = default;
  virtual ~CArray() = default;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return m_data.empty(); }

  // Grows with default-constructed elements or truncates; growBy is a hint.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    if (newSize < 0) AfxThrowCollectionIndex("CArray::SetSize");
    m_data.resize(static_cast<size_t>(newSize));
  }
  void FreeExtra() { m_data.shrink_to_fit(); }
  // Room for `count` elements without growing again (not in MFC): neither
  // size nor contents change, and no element is made.
  void Reserve(INT_PTR count) {
    if (count < 0) AfxThrowCollectionIndex("CArray::Reserve");
    m_data.reserve(static_cast<size_t>(count));
  }
  void RemoveAll() { std::vector<TYPE>().swap(m_data); }

  const TYPE& GetAt(INT_PTR index) const { return m_data[Checked(index)]; }
  TYPE& GetAt(INT_PTR index) { return m_data[Checked(index)]; }
  void SetAt(INT_PTR index, ARG_TYPE newElement) { m_data[Checked(index)] = newElement; }
  TYPE& ElementAt(INT_PTR index) { return m_data[Checked(index)]; }
  const TYPE& ElementAt(INT_PTR index) const { return m_data[Checked(index)]; }
  TYPE& operator[](INT_PTR index) { return m_data[Checked(index)]; }
  const TYPE& operator[](INT_PTR index) const { return m_data[Checked(index)]; }
  TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }
  const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }

  // Sets the element, growing the array when index lies beyond its end.
  void SetAtGrow(INT_PTR index, ARG_TYPE newElement) {
    if (index < 0) AfxThrowCollectionIndex("CArray::SetAtGrow");
    TYPE copy(newElement);   // newElement may live in this array
    if (static_cast<size_t>(index) >= m_data.size()) m_data.resize(static_cast<size_t>(index) + 1);
    m_data[static_cast<size_t>(index)] = std::move(copy);
  }
  INT_PTR Add(ARG_TYPE newElement) {
    m_data.push_back(newElement);
    return GetSize() - 1;
  }
  // Appends a copy of src; returns the index of its first element.
  INT_PTR Append(const CArray& src) {
    INT_PTR old = GetSize();
    if (&src == this) {
      std::vector<TYPE> copy(m_data);
      m_data.insert(m_data.end(), copy.begin(), copy.end());
    } else {
      m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
    }
    return old;
  }
  void Copy(const CArray& src) {
    if (&src != this) m_data = src.m_data;
  }

  // Inserts count copies at index; an index beyond the end grows the array
  // first, as MFC does.
  void InsertAt(INT_PTR index, ARG_TYPE newElement, INT_PTR count = 1) {
    if (index < 0 || count < 0) AfxThrowCollectionIndex("CArray::InsertAt");
    TYPE copy(newElement);
    if (static_cast<size_t>(index) > m_data.size()) m_data.resize(static_cast<size_t>(index));
    m_data.insert(m_data.begin() + index, static_cast<size_t>(count), copy);
  }
  void InsertAt(INT_PTR startIndex, const CArray* newArray) {
    if (!newArray || startIndex < 0) AfxThrowCollectionIndex("CArray::InsertAt");
    std::vector<TYPE> copy(newArray->m_data);
    if (static_cast<size_t>(startIndex) > m_data.size()) m_data.resize(static_cast<size_t>(startIndex));
    m_data.insert(m_data.begin() + startIndex, copy.begin(), copy.end());
  }
  void RemoveAt(INT_PTR index, INT_PTR count = 1) {
    if (index < 0 || count < 0 || count > GetSize() - index) AfxThrowCollectionIndex("CArray::RemoveAt");
    m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
  }

 private:
  size_t Checked(INT_PTR index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_data.size()) AfxThrowCollectionIndex("CArray index");
    return static_cast<size_t>(index);
  }

  std::vector<TYPE> m_data;
};

#define QOR_NAMED_ARRAY(name, type, argType) \
  class name : public CArray<type, argType> { \
   public: \
    using CArray<type, argType>::CArray; \
  }

QOR_NAMED_ARRAY(CStringArray, CString, const CString&);
QOR_NAMED_ARRAY(CByteArray, BYTE, BYTE);
QOR_NAMED_ARRAY(CWordArray, WORD, WORD);
QOR_NAMED_ARRAY(CDWordArray, DWORD, DWORD);
QOR_NAMED_ARRAY(CUIntArray, UINT, UINT);
QOR_NAMED_ARRAY(CPtrArray, void*, void*);
#undef QOR_NAMED_ARRAY

// ---------------------------------------------------------------- CList

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList {
  struct Node {
    TYPE data;
    Node* prev;
    Node* next;
  };

 public:
  CList() = default;
  explicit CList(INT_PTR blockSize) {}
  CList(const CList& other) { AddTail(&other); }
  CList& operator=(const CList& other) {
    if (&other != this) {
      RemoveAll();
      AddTail(&other);
    }
    return *this;
  }
  virtual ~CList() { RemoveAll(); }

  INT_PTR GetCount() const { return m_count; }
  INT_PTR GetSize() const { return m_count; }
  bool IsEmpty() const { return m_count == 0; }

  TYPE& GetHead() { return NonEmpty(m_head, "CList::GetHead")->data; }
  const TYPE& GetHead() const { return NonEmpty(m_head, "CList::GetHead")->data; }
  TYPE& GetTail() { return NonEmpty(m_tail, "CList::GetTail")->data; }
  const TYPE& GetTail() const { return NonEmpty(m_tail, "CList::GetTail")->data; }

  TYPE RemoveHead() {
    Node* n = NonEmpty(m_head, "CList::RemoveHead");
    TYPE value(std::move(n->data));
    Unlink(n);
    return value;
  }
  TYPE RemoveTail() {
    Node* n = NonEmpty(m_tail, "CList::RemoveTail");
    TYPE value(std::move(n->data));
    Unlink(n);
    return value;
  }

  POSITION AddHead(ARG_TYPE newElement) { return Link(new Node{TYPE(newElement), nullptr, m_head}); }
  POSITION AddTail(ARG_TYPE newElement) { return Link(new Node{TYPE(newElement), m_tail, nullptr}); }
  void AddHead(const CList* newList) {
    if (!newList) AfxThrowCollectionIndex("CList::AddHead");
    CList copy(*newList);
    for (Node* n = copy.m_tail; n; n = n->prev) AddHead(n->data);
  }
  void AddTail(const CList* newList) {
    if (!newList) AfxThrowCollectionIndex("CList::AddTail");
    if (newList == this) {
      CList copy(*newList);
      AddTail(&copy);
      return;
    }
    for (Node* n = newList->m_head; n; n = n->next) AddTail(n->data);
  }
  void RemoveAll() {
    for (Node* n = m_head; n;) {
      Node* next = n->next;
      delete n;
      n = next;
    }
    m_head = m_tail = nullptr;
    m_count = 0;
  }

  POSITION GetHeadPosition() const { return Pos(m_head); }
  POSITION GetTailPosition() const { return Pos(m_tail); }
  // Returns the element at pos and moves pos on (NULL after the last).
  TYPE& GetNext(POSITION& pos) { return Step(pos, true)->data; }
  const TYPE& GetNext(POSITION& pos) const { return Step(pos, true)->data; }
  TYPE& GetPrev(POSITION& pos) { return Step(pos, false)->data; }
  const TYPE& GetPrev(POSITION& pos) const { return Step(pos, false)->data; }
  TYPE& GetAt(POSITION pos) { return At(pos)->data; }
  const TYPE& GetAt(POSITION pos) const { return At(pos)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { At(pos)->data = newElement; }
  void RemoveAt(POSITION pos) { Unlink(At(pos)); }

  POSITION InsertBefore(POSITION pos, ARG_TYPE newElement) {
    if (!pos) return AddHead(newElement);
    Node* at = At(pos);
    return Link(new Node{TYPE(newElement), at->prev, at});
  }
  POSITION InsertAfter(POSITION pos, ARG_TYPE newElement) {
    if (!pos) return AddTail(newElement);
    Node* at = At(pos);
    return Link(new Node{TYPE(newElement), at, at->next});
  }

  // The first element equal to value after startAfter (from the head when
  // NULL), or NULL.
  POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const {
    for (Node* n = startAfter ? At(startAfter)->next : m_head; n; n = n->next)
      if (n->data == value) return Pos(n);
    return nullptr;
  }
  // The position of the index-th element, or NULL when out of range.
  POSITION FindIndex(INT_PTR index) const {
    if (index < 0 || index >= m_count) return nullptr;
    Node* n = m_head;
    while (index-- > 0) n = n->next;
    return Pos(n);
  }

 private:
  static POSITION Pos(Node* n) { return reinterpret_cast<POSITION>(n); }
  static Node* At(POSITION pos) {
    if (!pos) AfxThrowCollectionIndex("CList: NULL POSITION");
    return reinterpret_cast<Node*>(pos);
  }
  static Node* NonEmpty(Node* n, const char* what) {
    if (!n) AfxThrowCollectionIndex(what);
    return n;
  }
  static Node* Step(POSITION& pos, bool forward) {
    Node* n = At(pos);
    pos = Pos(forward ? n->next : n->prev);
    return n;
  }
  // Links a node whose prev/next are already set to its neighbours.
  POSITION Link(Node* n) {
    (n->prev ? n->prev->next : m_head) = n;
    (n->next ? n->next->prev : m_tail) = n;
    ++m_count;
    return Pos(n);
  }
  void Unlink(Node* n) {
    (n->prev ? n->prev->next : m_head) = n->next;
    (n->next ? n->next->prev : m_tail) = n->prev;
    --m_count;
    delete n;
  }

  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  INT_PTR m_count = 0;
};

class CStringList : public CList<CString, const CString&> {
 public:
  using CList<CString, const CString&>::CList;
};

class CPtrList : public CList<void*, void*> {
 public:
  using CList<void*, void*>::CList;
};

// ---------------------------------------------------------------- CMap

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
  struct Node {
    KEY key;
    VALUE value;
    Node* prev;
    Node* next;
  };

 public:
  CMap() = default;
  explicit CMap(INT_PTR blockSize) {}
  CMap(const CMap& other) { CopyFrom(other); }
  CMap& operator=(const CMap& other) {
    if (&other != this) {
      RemoveAll();
      CopyFrom(other);
    }
    return *this;
  }
  virtual ~CMap() { RemoveAll(); }

  INT_PTR GetCount() const { return static_cast<INT_PTR>(m_index.size()); }
  INT_PTR GetSize() const { return GetCount(); }
  bool IsEmpty() const { return m_index.empty(); }
  void InitHashTable(UINT hashSize, BOOL allocNow = TRUE) { m_index.reserve(hashSize); }
  UINT GetHashTableSize() const { return static_cast<UINT>(m_index.bucket_count()); }

  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    auto it = m_index.find(KEY(key));
    if (it == m_index.end()) return FALSE;
    rValue = it->second->value;
    return TRUE;
  }
  // The value for key, inserted default-initialised when missing.
  VALUE& operator[](ARG_KEY key) {
    KEY k(key);
    auto it = m_index.find(k);
    if (it != m_index.end()) return it->second->value;
    Node* n = new Node{k, VALUE(), m_tail, nullptr};
    (m_tail ? m_tail->next : m_head) = n;
    m_tail = n;
    try {
      m_index.emplace(std::move(k), n);
    } catch (...) {
      Unlink(n);
      throw;
    }
    return n->value;
  }
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
  BOOL RemoveKey(ARG_KEY key) {
    auto it = m_index.find(KEY(key));
    if (it == m_index.end()) return FALSE;
    Node* n = it->second;
    m_index.erase(it);
    Unlink(n);
    return TRUE;
  }
  void RemoveAll() {
    m_index.clear();
    for (Node* n = m_head; n;) {
      Node* next = n->next;
      delete n;
      n = next;
    }
    m_head = m_tail = nullptr;
  }

  POSITION GetStartPosition() const { return reinterpret_cast<POSITION>(m_head); }
  // Returns the pair at pos and moves pos on (NULL after the last pair).
  void GetNextAssoc(POSITION& pos, KEY& rKey, VALUE& rValue) const {
    if (!pos) AfxThrowCollectionIndex("CMap::GetNextAssoc: NULL POSITION");
    const Node* n = reinterpret_cast<const Node*>(pos);
    pos = reinterpret_cast<POSITION>(n->next);
    rKey = n->key;
    rValue = n->value;
  }

 private:
  void CopyFrom(const CMap& other) {
    for (Node* n = other.m_head; n; n = n->next) (*this)[n->key] = n->value;
  }
  void Unlink(Node* n) {
    (n->prev ? n->prev->next : m_head) = n->next;
    (n->next ? n->next->prev : m_tail) = n->prev;
    delete n;
  }

  std::unordered_map<KEY, Node*> m_index;
  Node* m_head = nullptr;   // insertion order, for iteration
  Node* m_tail = nullptr;
};

#define QOR_NAMED_MAP(name, key, argKey, value, argValue) \
  class name : public CMap<key, argKey, value, argValue> { \
   public: \
    using CMap<key, argKey, value, argValue>::CMap; \
  }

QOR_NAMED_MAP(CMapStringToPtr, CString, LPCTSTR, void*, void*);
QOR_NAMED_MAP(CMapStringToOb, CString, LPCTSTR, CObject*, CObject*);
QOR_NAMED_MAP(CMapStringToString, CString, LPCTSTR, CString, LPCTSTR);
QOR_NAMED_MAP(CMapPtrToPtr, void*, void*, void*, void*);
QOR_NAMED_MAP(CMapWordToPtr, WORD, WORD, void*, void*);
#undef QOR_NAMED_MAP
