#include "FileCopy.h"

#include <memory>
#include <new>

bool CopyFileBuffered(const CString& target, const CString& source) {
  CFileFind find;
  if (!find.FindFile(source)) return false;
  find.Close();

  const UINT kBlock = 65536;
  std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[kBlock]);
  if (!buffer) return false;

  CFile in, out;
  if (!in.Open(source, CFile::modeRead | CFile::shareDenyWrite)) return false;
  if (!out.Open(target, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive)) return false;

  bool copied = true;
  CFileStatus status;
  try {
    for (UINT read; (read = in.Read(buffer.get(), kBlock)) > 0;) out.Write(buffer.get(), read);
    copied = in.GetStatus(status) != FALSE;
    out.Close();
  } catch (CException* e) {
    e->Delete();
    copied = false;
  }
  if (!copied) {
    out.Abort();
    try {
      CFile::Remove(target);
    } catch (CException* e) {
      e->Delete();
    }
    return false;
  }
  try {
    CFile::SetStatus(target, status);
  } catch (CException* e) {
    e->Delete();
  }
  return true;
}

bool SetFileReadOnly(const CString& path, bool readOnly) {
  CFileStatus status;
  if (!CFile::GetStatus(path, status)) return true;
  status.m_mtime = CTime(0);
  if (readOnly)
    status.m_attribute |= CFile::readOnly;
  else
    status.m_attribute &= (BYTE)~CFile::readOnly;
  try {
    CFile::SetStatus(path, status);
  } catch (CException* e) {
    e->Delete();
  }
  return true;
}
