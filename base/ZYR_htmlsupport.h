// HTML producer and HTML/URL text helpers.
//
// THtmlProducer fills a template: every tag "<#name params>" in it is handed
// to the host's OnHTMLTag handler, which supplies the replacement text.
// The free routines escape and resolve character entities, count the words
// of an HTML text, cut a URL down to its path, encode and decode URL text,
// and build and take apart simple pages.
//
// Texts are UTF-8 in memory. Character codes are Unicode code points
// (0..255 are the Latin-1 characters); a byte that is not part of a valid
// UTF-8 sequence counts as the Latin-1 character of its value. Templates and
// pages on files and streams are Latin-1, as all text of the library.
//
// Only the file routines raise (the platform's EInOutError, or the stream
// errors); the text helpers never raise.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/zyrcore_export.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Published.h"

namespace zyr {

// TagName is lower case; Params are the tag's parameters without blanks
// around them; Replacement starts as the whole tag text and may be changed.
using TOnHTMLTagEvent = std::function<void(TObject *Sender, const std::string &TagName,
                                           const std::string &Params, std::string &Replacement)>;

class ZYRCORE_EXPORT THtmlProducer : public TNonVisualComponent {
  Q_OBJECT

public:
  explicit THtmlProducer(TComponent *AOwner);
  ~THtmlProducer() override;

  const std::string &Template() const { return FTemplate; }
  void SetTemplate(const std::string &Value) { FTemplate = Value; }
  // The lines of the text file, each followed by CR LF. On an error the
  // template stays as it was.
  void ReadTemplateFromFile(const std::string &FName);
  // The whole stream from position 0, one byte (Latin-1) per character.
  void ReadTemplateFromStream(TStream &InStream);

  // Copies the template, replacing each "<#name params>" tag by what
  // OnHTMLTag makes of it (the tag itself without a handler). A tag that the
  // template ends inside runs to the end. Replacements are not searched for
  // tags again. The result also stays in ConvertedHTML.
  std::string Convert();
  const std::string &ConvertedHTML() const { return FConvertedHTML; }
  // A string stream holding ConvertedHTML (Latin-1), at position 0. The
  // producer owns it and frees it on the next call and when it is destroyed.
  TStringStream *ConvertedHTMLAsStream();
  // Creates or replaces the file with ConvertedHTML (Latin-1, line ends as
  // they are).
  void WriteConvertedHTMLToFile(const std::string &FName) const;

  TOnHTMLTagEvent OnHTMLTag;

private:
  std::string FTemplate;
  int32_t FSPos = 0; // 1-based scan position in the template during Convert
  std::string FConvertedHTML;
  std::unique_ptr<TStringStream> FStrStream;
};

// "<" -> "&lt;", ">" -> "&gt;", each character of code 128 or more ->
// "&#code;" (decimal); everything else, "&" and the double quote included,
// is copied.
ZYRCORE_EXPORT std::string MakeStringHTMLCompatible(const std::string &Text);

// The character that an entity ("&" to ";" inclusive) stands for, or 0 when
// it is not recognised: "&#65;" and "&#x41;" (lower-case x only) give 'A';
// "&quot;", "&nbsp;" (a plain blank, 32), "&amp;", "&lt;", "&gt;" and the
// Latin-1 entities "&iexcl;".."&yuml;" are compared case-sensitively.
// Numeric references give the full code point; 0, surrogates and values
// above U+10FFFF are not recognised.
ZYRCORE_EXPORT char32_t HTMLEntityToAnsi(const std::string &Entity);

// The entity of a character: "&quot;", "&amp;", "&lt;", "&gt;", the named
// entity of the codes 160..255 ("&nbsp;", "&eacute;", ...), "&#code;" for
// the codes 128..159 and above 255; any other character as itself (UTF-8).
ZYRCORE_EXPORT std::string AnsiToHTMLEntity(char32_t Ch);

// Each recognised entity replaced by its character; an "&" without a later
// ";" and unknown entities are kept. A replacement is not examined again.
// Candidates longer than 64 bytes are never entities.
ZYRCORE_EXPORT std::string ResolveHTMLEntities(const std::string &Text);

// Words of at least two characters outside tags, each ended by a separator
// (code 0, LF, CR, blank, " # % ' ( ) * + , - . / : ; < = > [ \ ] { }); a
// word at the very end is not counted. IgnoreNumbers skips words that start
// with a digit 0-9. InTag carries the in-tag state from one call to the
// next ("<" sets it, ">" clears it).
ZYRCORE_EXPORT int32_t CountWordsHTML(const std::string &Text, bool IgnoreNumbers, bool &InTag);

// The URL without its "http://" scheme (the first occurrence, any case) and
// without what follows the last "/": "http://www.x.org/a/b.html" ->
// "www.x.org/a/". A host without any "/" gives "host/"; a text without
// scheme and "/" gives "".
ZYRCORE_EXPORT std::string ExtractHTTPPath(const std::string &URL);

// Each of ! * ' ( ) ; : @ & = + $ , / ? % # [ ] and the blank written as
// "%" and two upper-case hexadecimal digits; other bytes are copied.
ZYRCORE_EXPORT std::string URLEncode(const std::string &Text);
// Each "%hh" (either case) becomes the byte hh, so UTF-8 sequences sent as
// "%C3%A9" come back as their character; a "%" without two hexadecimal
// digits after it is copied. The pass runs twice: "%2541" gives "A".
ZYRCORE_EXPORT std::string URLDecode(const std::string &Text);

// The start of a page (CR LF line ends): the document type, "<html>", the
// head with the Latin-1 charset, the title and the meta elements author,
// keywords and description (omitted when empty), "</head>", and with
// OpenBody also "<body>". The texts are fully escaped (& < > " and all
// characters above 127 as references).
ZYRCORE_EXPORT std::string DefaultHTMLHead(const std::string &Title, const std::string &Author,
                                           const std::string &Keywords,
                                           const std::string &Description, bool OpenBody);
// The end of a page: "</body>" (with CloseBody) and "</html>", CR LF after
// each.
ZYRCORE_EXPORT std::string DefaultHTMLFoot(bool CloseBody);

// What lies between the body start tag ("<body" with any attributes, any
// case) and "</body>" (or the end of the text). A text without a body tag
// is taken as all body and given back whole.
ZYRCORE_EXPORT std::string ExtractHTMLBody(const std::string &HTMLText);

// The text of the page's body as a reader sees it: tags, comments and the
// contents of script and style elements removed, entities resolved, runs of
// blanks, tabs and line ends shrunk to one blank, table cells separated by a
// blank. With LineBreaks, "<br>" starts a new line and block elements (p,
// div, h1..h6, li, ul, ol, dl, dt, dd, tr, table, blockquote, pre, hr,
// address, center) begin and end on lines of their own, lines ending in
// CR LF; without it those breaks are blanks. No blanks at the start and end
// of the result or of its lines.
ZYRCORE_EXPORT std::string ConvertHTMLBodyToText(const std::string &HTMLText, bool LineBreaks);

} // namespace zyr
