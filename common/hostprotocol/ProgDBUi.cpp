// The parts of the program catalogue that stand on the window system: the
// image list of program icons and the windows kept for programs.
#include "ProgDB.h"

#include <afxwin.h>
#include <windows.h>

namespace {

// Icons from this module's resources and from outside programs' files.
class ImageListIcons : public CProgDB::IconSource {
 public:
  explicit ImageListIcons(HIMAGELIST list) : m_list(list) {}
  int AddResourceIcon(int iconId) override {
    HICON icon = LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCE(iconId));
    return icon ? ImageList_AddIcon(m_list, icon) : -1;
  }
  int AddProgramIcon(const CString& exePath) override {
    HICON small = NULL;
    if (ExtractIconExA(exePath, 0, NULL, &small, 1) == 0 || !small) return -1;
    int index = ImageList_AddIcon(m_list, small);
    DestroyIcon(small);
    return index;
  }

 private:
  HIMAGELIST m_list;
};

}  // namespace

HIMAGELIST CProgDB::GetImageList() {
  if (m_imageList) return m_imageList;
  m_imageList = ImageList_Create(16, 16, ILC_COLOR8, 1, 1);
  ImageList_SetBkColor(m_imageList, GetSysColor(COLOR_WINDOW));
  ImageListIcons icons(m_imageList);
  FillIconMap(icons);
  return m_imageList;
}

void CProgDB::DestroyImageList() {
  if (m_imageList) ImageList_Destroy(m_imageList);
  m_imageList = NULL;
}

void CProgDB::DestroyKeptWindow(CWnd* wnd) {
  wnd->DestroyWindow();
  delete wnd;
}
