// Stream helpers: text, lines, numbers and binary values on the platform's
// streams, and the tag reader of the library's XML files (on streams and on
// open text files) with its attribute scanner.
//
// Text on streams and in files is Latin-1, one byte per character; texts in
// memory are UTF-8. Writing, a character above U+00FF becomes "?"; reading,
// each byte becomes the UTF-8 form of its Latin-1 character.
//
// None of the readers raises on malformed input: the end of the input ends
// every loop. Errors of the stream or file itself (a failed write, a closed
// file) are raised by the platform (EStreamError, EInOutError).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/zyrcore_export.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_TextFile.h"

namespace zyr {

// ---- text ---------------------------------------------------------------------

// Writes the text, one byte per character, without length or line end.
ZYRCORE_EXPORT void WriteStringStream(TStream &Stream, const std::string &Text);
// WriteStringStream, then CR LF.
ZYRCORE_EXPORT void WriteLnStream(TStream &Stream, const std::string &Text);

// The next line, read one byte at a time. Mode says what ends a line: 0 LF,
// 1 CR, 2 CR or LF, 3 CR right after LF, 4 LF right after CR; any other mode
// never ends a line. The line end is consumed and up to two trailing CR or LF
// characters are removed from the line; a line that ends with the stream keeps
// its characters. EndOfStream is set when the stream ran out during the call.
// (In mode 2 a CR LF pair ends a line at the CR; the next call then returns an
// empty line.)
ZYRCORE_EXPORT std::string ReadLnStream(TStream &Stream, bool &EndOfStream, int32_t Mode);

// The rest of the stream as text; the position is left at the end.
ZYRCORE_EXPORT std::string StreamAsString(TStream &Stream);

// Reads in blocks of 256 bytes until the text read holds Delimiter (compared
// without regard to case). Found: Status 0, the text up to and including the
// delimiter, and the position just after the delimiter. Not found (also for
// an empty delimiter): Status -1, the rest of the stream, the position at the
// end.
ZYRCORE_EXPORT std::string ReadStreamUntil(TStream &Stream, const std::string &Delimiter,
                                           int32_t &Status);

// Reads bytes until one equals Value: true with the position just after it;
// false when the stream ends first.
ZYRCORE_EXPORT bool FindInStream(TStream &Stream, uint8_t Value);

// Number of LF bytes from the current position to the end, where the position
// is left.
ZYRCORE_EXPORT int64_t CountLinesInStream(TStream &Stream);

// ---- numbers in text ---------------------------------------------------------------
// Both scanners consume the byte that ends the number (the stream is not moved
// back).

// Skips blanks, LF and CR; then an optional "-" or "+" and decimal digits.
// No digits give 0; digits beyond the 32-bit range wrap around.
ZYRCORE_EXPORT int32_t ScanStreamDecimal(TStream &Stream);

// A floating-point number read as ScanFloatInString reads a text (DecPMode:
// 1 ".", 2 ",", 3 both), except that tabs, LF and CR before the number are
// skipped like blanks, and that after an exponent mark or its sign anything
// but a sign or digit is an error. The end of the stream ends the number.
// A malformed number gives 0; the result is clamped to -uc_MaxDouble..
// uc_MaxDouble.
ZYRCORE_EXPORT double ScanStreamFPNum(TStream &Stream, bool ExpAllowed, int32_t DecPMode);

// ---- binary values ---------------------------------------------------------------
// Little-endian; Extended is the 10-byte 80-bit extended format (64-bit
// mantissa with its leading bit, 15-bit exponent, sign). A failed read sets
// Failed, consumes the bytes there were and gives the value of those bytes
// followed by zero bytes.

ZYRCORE_EXPORT void WriteLongintToStream(TStream &Stream, int32_t Value);
ZYRCORE_EXPORT void WriteSingleToStream(TStream &Stream, float Value);
ZYRCORE_EXPORT void WriteDoubleToStream(TStream &Stream, double Value);
ZYRCORE_EXPORT void WriteExtendedToStream(TStream &Stream, long double Value);
ZYRCORE_EXPORT int32_t ReadLongintFromStream(TStream &Stream, bool &Failed);
ZYRCORE_EXPORT float ReadSingleFromStream(TStream &Stream, bool &Failed);
ZYRCORE_EXPORT double ReadDoubleFromStream(TStream &Stream, bool &Failed);
ZYRCORE_EXPORT long double ReadExtendedFromStream(TStream &Stream, bool &Failed);

// ---- XML tags ---------------------------------------------------------------------
// The library's XML files are read tag by tag, without a general parser.
//
// TagList holds the names the caller knows, in lower case (closing tags as
// "/name"), and ends with a dummy entry: a name outside the list and the end
// of the input both give the last index (TagList.size() - 1).
//
// A tag reader skips to the next "<" and takes the tag text up to the next
// ">", skipping comments and declarations ("<!...>", each ending at its first
// ">"). Names are compared in lower case; attributes and content keep their
// case and are returned raw (character entities are not resolved).
// - "<name attrs/>": Attributes = attrs without surrounding blanks, no content.
//   (Without a blank the whole tag text is taken as the name, which no entry
//   matches.)
// - "<name attrs>": Attributes as above; then the content is everything up to
//   the closing tag "</name>" (any case), which is consumed. Content may hold
//   other tags and line breaks. Closing tags ("</name>") and processing
//   instructions ("<?xml ...?>") have no content.
// At the end of the input the result is the last index, with Attributes and
// Content empty, unless a known tag was read and its content was cut short:
// then its index and the content read.

// On a text file open for reading, from its current position.
ZYRCORE_EXPORT int32_t ReadNextTagInTextFile(TextFile &F, const std::vector<std::string> &TagList,
                                             std::string &Attributes, std::string &Content);
// On a stream, from its current position.
ZYRCORE_EXPORT int32_t ReadNextTagInStream(TStream &Stream, const std::vector<std::string> &TagList,
                                           std::string &Attributes, std::string &Content);

// The value of the attribute Name (compared without regard to case) in an
// attribute text of name=value pairs separated by blanks; values are quoted
// ("..." may hold blanks and "=") or not. An empty text when the name is
// missing, and for every pair after a malformed one (a quote in a name, "=="
// or an "=" inside an unquoted value).
ZYRCORE_EXPORT std::string ScanForXMLAttrib(const std::string &Attributes, const std::string &Name);
// All attributes of Attributes in their order, as ScanForXMLAttrib reads
// them (names as written, values raw), up to the first malformed one: one
// pass for a reader that wants many of them.
ZYRCORE_EXPORT std::vector<std::pair<std::string, std::string>>
ScanXMLAttribs(const std::string &Attributes);

// Reads tags from the current position until one named TagName (without
// regard to case): true with its attributes and content. False when the
// stream ends first; Attributes and Content are then empty.
ZYRCORE_EXPORT bool ScanStreamForXMLTag(TStream &Stream, const std::string &TagName,
                                        std::string &Attributes, std::string &Content);

// Reads until the text read ends with one of the texts of TagList (compared
// without regard to case; the earliest end wins, then the lowest index):
// Index is that text's index, the text returned ends with it and the position
// is just after it. At the end of the stream Index is -1 and the text is the
// rest of the stream. Empty entries never match.
ZYRCORE_EXPORT std::string
ReadStreamUntilTagList(TStream &Stream, const std::vector<std::string> &TagList, int32_t &Index);

// ---- extracting and replacing -------------------------------------------------------

// Appends to Dest every element of Source (read from its position to the
// end) whose tag name is one of Names (compared without regard to case):
// from its opening tag up to and including the matching closing tag (nested
// elements of the same name counted), or the tag alone for an empty element
// ("<name/>"). The elements follow one another in the order of Source,
// byte for byte; an element without its closing tag is not copied. Returns
// how many elements were copied.
ZYRCORE_EXPORT int32_t ExtractFromStream(TStream &Source, TMemoryStream &Dest,
                                         const TStringList &Names);

// Receives the text between the two marks (without them) and sets the text
// that replaces the whole marked region; Replacement comes in as the default.
using TReplaceTextProc = std::function<void(const std::string &Found, std::string &Replacement)>;

// Copies Source (from its start) to Dest (which is cleared first), replacing
// each region that starts with StartMark and ends with the next EndMark
// (marks compared without regard to case when IgnoreCase) by a replacement:
// DefaultText, or what Proc makes of the enclosed text when Proc is set. An
// empty EndMark replaces StartMark alone. At most MaxCount regions are
// replaced (all when MaxCount <= 0); a StartMark without its EndMark is
// copied unchanged. NumReplaced receives the number of regions replaced.
// Texts are UTF-8; the streams hold Latin-1.
ZYRCORE_EXPORT void SearchAndReplace(TMemoryStream &Source, TMemoryStream &Dest,
                                     const std::string &StartMark, const std::string &EndMark,
                                     bool IgnoreCase, int32_t MaxCount, int32_t &NumReplaced,
                                     const std::string &DefaultText, const TReplaceTextProc &Proc);

} // namespace zyr

#include "base/ZYR_streams_xmlconv.h"
