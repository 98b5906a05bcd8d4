// Writes the block template of the Pagix editor, "QR-Pagix Vorbelegung.qrx":
// a Pagix position whose "input" holds an empty "Pagix" element, which the
// editor fills with a saved block's text before writing the block to the
// file the user chose (the template itself is never written).
//
//   make_pagix_template <output file>
#include <cstdio>

#include "qrdom.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pagix_template <output file>\n");
    return 2;
  }
  int doc = QRDOM_CreateDoc(argv[1]);
  int root = QRDOM_GetRootElement(doc);
  if (root == 0) return 1;
  QRDOM_SetString(root, "progname", "Pagix");
  QRDOM_SetString(root, "modulename", "");
  QRDOM_SetString(root, "version", "2.10");   // the current layout: the text under "input"/"Pagix"
  int info = QRDOM_AddChildElement(root, "info");
  QRDOM_SetString(info, "comment", "");
  QRDOM_SetInt(info, "bIsTemplate", 0);
  int input = QRDOM_AddChildElement(root, "input");
  if (!info || !input || !QRDOM_AddChildElement(input, "Pagix")) return 1;
  BOOL saved = QRDOM_SaveDoc(doc);
  QRDOM_CloseDoc(doc);
  return saved ? 0 : 1;
}
