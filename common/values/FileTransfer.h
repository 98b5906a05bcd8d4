// Copies of one file between the local disk and an FTP or HTTP server. Each
// call opens its own session, makes one transfer and answers TRUE or FALSE;
// nothing is shown, and no exception leaves.
//
// Addresses are taken in canonical form (NormalizeUrl) with the port as the
// address gives it (21 and 80 when none); local paths through GetUrlPath.
// In the object path of a download "%20" stands for a blank. User name and
// password go to the FTP login only (empty: anonymous). Every session waits
// at most 20 s to connect and 20 s for data to move. A download replaces
// its target only when the whole file arrived: after any failure the target
// is as it was, and no part of the file is left.
#pragma once

#include <afx.h>

// By the address's service: FTP as DownloadFtpFile, HTTP as
// DownloadHttpFile; FALSE for other services and for texts that are no
// address.
BOOL DownloadFile(CString url, CString localPath, CString user, CString password, BOOL ascii);
// The remote file in one FTP get (text mode when ascii); the folder of
// localPath is made first.
BOOL DownloadFtpFile(CString url, CString localPath, CString user, CString password, BOOL ascii);
// The same read in blocks of 8192 bytes; any failed read, write or close
// gives FALSE.
BOOL DownloadFtpFileByBlocks(CString url, CString localPath, CString user, CString password, BOOL ascii);
// GET of the object; only an answer of status 2xx is stored.
BOOL DownloadHttpFile(CString url, CString localPath);
// Puts the local file to the address's path after asking the server to
// make its folder (one level; a failure there is ignored).
BOOL UploadFtpFile(CString localPath, CString url, CString user, CString password, BOOL ascii);
