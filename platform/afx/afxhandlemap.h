// The handle maps of the GDI, menu and image-list wrappers (internal to
// qorafx).
//
// Like MFC, a wrapper object that owns a handle (Attach) is its permanent
// wrapper; FromHandle for a handle without one gives a temporary wrapper,
// owned by the map. Asking twice for the same handle and class gives the same
// temporary. A temporary lives until its handle dies (or is detached from
// it): each time the number of temporaries has doubled, the map drops those
// whose handle is no longer live, so a handler must not keep a temporary
// beyond the life of its handle (MFC drops them at idle time). DeleteTemp
// drops them all. The maps belong to the one user-interface thread.
#pragma once

#include <wintypes.h>

#include <map>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

template <class H, class Base>
class CQorHandleMap {
 public:
  // isLive: whether the handle is still a live object; handleOf: the handle
  // a wrapper holds now; clearHandle: forgets it, so that deleting the
  // wrapper leaves the object alone.
  CQorHandleMap(bool (*isLive)(H), H (*handleOf)(const Base*), void (*clearHandle)(Base*))
      : m_isLive(isLive), m_handleOf(handleOf), m_clearHandle(clearHandle) {}
  CQorHandleMap(const CQorHandleMap&) = delete;
  CQorHandleMap& operator=(const CQorHandleMap&) = delete;

  void SetPermanent(H h, Base* object) { m_permanent[h] = object; }
  void RemovePermanent(H h, const Base* object) {
    auto it = m_permanent.find(h);
    if (it != m_permanent.end() && it->second == object) m_permanent.erase(it);
  }
  Base* LookupPermanent(H h) const {
    auto it = m_permanent.find(h);
    return it == m_permanent.end() ? nullptr : it->second;
  }

  // The permanent wrapper when it is a T, else the temporary T of the handle
  // (made by `make` on first request). NULL for a NULL handle.
  template <class T, class Make>
  T* FromHandle(H h, Make make) {
    if (!h) return nullptr;
    if (T* object = dynamic_cast<T*>(LookupPermanent(h))) return object;
    const Key key(h, std::type_index(typeid(T)));
    auto it = m_temporary.find(key);
    if (it != m_temporary.end() && m_handleOf(it->second.get()) == h) return static_cast<T*>(it->second.get());
    if (it != m_temporary.end()) Drop(it);
    if (m_temporary.size() >= m_sweepAt) Sweep();
    T* object = make(h);
    m_temporary.emplace(key, std::unique_ptr<Base>(object));
    return object;
  }

  // Whether the object is one of the temporaries.
  bool IsTemporary(const Base* object) const {
    for (const auto& entry : m_temporary)
      if (entry.second.get() == object) return true;
    return false;
  }

  void DeleteTemp() {
    while (!m_temporary.empty()) Drop(m_temporary.begin());
  }
  size_t TemporaryCount() const { return m_temporary.size(); }

 private:
  using Key = std::pair<H, std::type_index>;

  void Drop(typename std::map<Key, std::unique_ptr<Base>>::iterator it) {
    std::unique_ptr<Base> object = std::move(it->second);
    m_temporary.erase(it);
    m_clearHandle(object.get());
  }
  void Sweep() {
    for (auto it = m_temporary.begin(); it != m_temporary.end();) {
      auto next = std::next(it);
      if (m_handleOf(it->second.get()) != it->first.first || !m_isLive(it->first.first)) Drop(it);
      it = next;
    }
    m_sweepAt = m_temporary.size() * 2 < 64 ? 64 : m_temporary.size() * 2;
  }

  bool (*m_isLive)(H);
  H (*m_handleOf)(const Base*);
  void (*m_clearHandle)(Base*);
  std::map<H, Base*> m_permanent;
  std::map<Key, std::unique_ptr<Base>> m_temporary;
  size_t m_sweepAt = 64;
};
