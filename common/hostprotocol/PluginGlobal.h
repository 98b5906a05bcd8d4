// The global objects of a plug-in that the framework's libraries keep: each
// plug-in lists them in one file in the order in which they are built.
#pragma once

// A global object that a framework library keeps: built by `make` when the
// holder is built, destroyed by `destroy` (if any) when it dies.
class CPluginGlobal {
 public:
  CPluginGlobal(void (*make)(), void (*destroy)()) : m_destroy(destroy) { make(); }
  ~CPluginGlobal() {
    if (m_destroy) m_destroy();
  }
  CPluginGlobal(const CPluginGlobal&) = delete;
  CPluginGlobal& operator=(const CPluginGlobal&) = delete;

 private:
  void (*m_destroy)();
};
