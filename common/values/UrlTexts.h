// Internet addresses as a person types them: the canonical form the file
// transfers use, and the file path an address names.
#pragma once

#include <afx.h>

// Puts "ftp://" before a text beginning with "ftp." and "http://" before
// one beginning with "www." (letter case ignored); other texts unchanged.
CString UrlWithSchemePrefix(CString text);

// The canonical address: the text with its scheme prefix, parsed; server
// and object path joined (the whole text when the text does not parse or
// both are empty), "http://" or "ftp://" in front for those services;
// then "%5C" becomes "\", "%20" a blank, every "\" a "/", and leading
// blanks go. Port, user name and password of the text are not kept.
CString NormalizeUrl(CString text);

// The object path of the address (the whole text when it has none or does
// not parse), with "%5C" as "\", "%20" as a blank, every pair of
// backslashes as one, and without leading blanks.
CString GetUrlPath(CString text);
