// The header of the library's ASC data files: a comment line, the number of
// columns, the number of rows and a line of four TRUE/FALSE flags, e.g.
//
//   measurements of station 4
//   3
//   120
//   TRUE TRUE FALSE FALSE
//
// Flag 1: every data row starts with a numeric row attribute; flag 2: a line
// of quoted column names follows the header; flag 3: every data row carries a
// quoted row name after the attribute; flag 4: a variable-types section
// follows the data rows.
#pragma once

#include <cstdint>
#include <string>

#include "base/zyrcore_export.h"
#include "platform/ZYP_Classes.h"

namespace zyr {

// Result codes of ReadHeaderOfASC.
enum : int32_t {
  ascHeaderOK = 0,
  ascNoColumnCount = -1, // line 2 holds no integer
  ascNoRowCount = -2,    // line 3 holds no integer
  ascBadFlag = -3,       // one of the first three flags is neither TRUE nor FALSE
  ascLFInComment = -4,   // the comment line holds a line feed
};

// Reads and checks the four header lines. The counts are read as integers
// after any blanks, tabs and line ends (a missing number at the end of the
// input reads as 0); the rest of their lines is skipped. The flags are
// compared in upper case by their first four or five letters; the fourth is
// true only when it reads TRUE and is never an error. After a failure the
// outputs from the failing item on keep what they held, except that the
// flags are false when line 4 fails.
//
// File form: words on line 4 may be separated by blanks or tabs. A file
// that cannot be opened raises EInOutError.
ZYRCORE_EXPORT int32_t ReadHeaderOfASC(const std::string &FileName, std::string &Comment,
                                       int32_t &NrOfColumns, int32_t &NrOfRows, bool &Flag1,
                                       bool &Flag2, bool &Flag3, bool &Flag4);
// Stream form: reads from the current position and leaves it after the
// header; lines end at LF (a CR before it is dropped); words on line 4 are
// separated by blanks only.
ZYRCORE_EXPORT int32_t ReadHeaderOfASC(TStream &Stream, std::string &Comment, int32_t &NrOfColumns,
                                       int32_t &NrOfRows, bool &Flag1, bool &Flag2, bool &Flag3,
                                       bool &Flag4);

} // namespace zyr
