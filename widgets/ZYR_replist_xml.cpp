// The report list's XML element "replist": writing and reading on text
// files, streams and strings, and the test for such an element.
//
// The element, one child per line without indentation:
//   <?xml version="1.0"?>                        (only with the header flag)
//                                                (an empty line)
//   <!-- TRLData / ZyrKitSet -->
//   <replist sig="ZyrKitSet" vers="1060" id="ID">
//   <comment>...</comment>
//   <numcols>2</numcols>
//   <numrows>1</numrows>
//   <commonheader>...</commonheader>
//   <colname ix="1">...</colname>                (every column)
//   <columnformat ix="1">...</columnformat>      (columns with a format)
//   <checkedcolumn ix="1" />                     (check columns)
//   <cell ix="0" iy="1" checked="">...</cell>    (non-empty cells, row by row)
//   </replist>
#include <algorithm>

#include "base/ZYR_htmlsupport.h"
#include "base/ZYR_streams.h"
#include "base/ZYR_stringl.h"
#include "platform/ZYP_SysUtils.h"
#include "widgets/ZYR_replist.h"
#include "widgets/ZYR_replist_p.h"

namespace zyr {

namespace replist {

std::string EscapeText(const std::string &s) {
  if (std::none_of(s.begin(), s.end(), [](char ch) {
        const auto u = static_cast<unsigned char>(ch);
        return u == '&' || u == '<' || u == '>' || u >= 0x80;
      }))
    return s; // the common case: plain ASCII without markup
  std::string amp;
  amp.reserve(s.size() + 8);
  for (char ch : s) {
    if (ch == '&')
      amp += "&amp;";
    else
      amp += ch;
  }
  return MakeStringHTMLCompatible(amp);
}

} // namespace replist

namespace {

using replist::EscapeText;

const std::vector<std::string> &tagList() {
  static const std::vector<std::string> tags = {
      "numcols",      "numrows",      "colname", "checkedcolumn", "commonheader",
      "columnformat", "cell",         "comment", "/replist",      "invalidtag"};
  return tags;
}

// Whether the line (lower case) holds the element's opening tag and the
// signature; ID receives the text between the double quote after "id=" and
// the next double quote (the rest of the line without a second quote),
// without blanks around it; empty without "id=" and a double quote.
bool headerLine(const std::string &Line, std::string &ID) {
  const std::string lower = LowerCase(Line);
  if (lower.find("<replist") == std::string::npos || lower.find("zyrkitset") == std::string::npos)
    return false;
  ID.clear();
  const size_t id = lower.find("id=\"");
  if (id != std::string::npos) {
    const size_t from = id + 4;
    const size_t to = Line.find('"', from);
    ID = StripLTBlanks(Line.substr(from, to == std::string::npos ? std::string::npos : to - from));
  }
  return true;
}

bool idMatches(const std::string &Found, const std::string &Wanted) {
  return Wanted.empty() || EqualAnsiStrings(Found, Wanted);
}

// The number after the first `Name="` of the attribute text. False when
// the attribute is missing or no digit follows (blanks and a sign allowed).
bool attribNumber(const std::string &Attributes, const std::string &Name, int32_t &Value) {
  const size_t at = Attributes.find(Name + "=\"");
  Value = 0;
  if (at == std::string::npos)
    return false;
  int32_t pos = int32_t(at + Name.size() + 2) + 1; // 1-based, after the quote
  const int32_t start = pos;
  Value = ScanDecimalInString(Attributes, pos);
  return pos > start && pos - 2 < int32_t(Attributes.size()) && IsDigit((unsigned char)Attributes[size_t(pos - 2)]);
}

int32_t attribNumberOr0(const std::string &Attributes, const std::string &Name) {
  int32_t v = 0;
  return attribNumber(Attributes, Name, v) ? v : 0;
}

} // namespace

// ---- where lines go and come from --------------------------------------------------

namespace {

class TFileSink final : public replist::TLineSink {
public:
  explicit TFileSink(TextFile &F) : FFile(F) {}
  void Line(const std::string &Text) override { FFile.WriteLn(Text); }

private:
  TextFile &FFile;
};

class TStreamSink final : public replist::TLineSink {
public:
  explicit TStreamSink(TStream &S) : FStream(S) {}
  void Line(const std::string &Text) override { WriteLnStream(FStream, Text); }

private:
  TStream &FStream;
};

class TFileSource final : public replist::TXmlSource {
public:
  explicit TFileSource(TextFile &F) : FFile(F) {}
  bool NextLine(std::string &Line) override {
    if (FFile.Eof())
      return false;
    Line = FFile.ReadLn();
    return true;
  }
  int32_t NextTag(std::string &Attributes, std::string &Content) override {
    return ReadNextTagInTextFile(FFile, tagList(), Attributes, Content);
  }

private:
  TextFile &FFile;
};

class TStreamSource final : public replist::TXmlSource {
public:
  explicit TStreamSource(TStream &S) : FStream(S) {}
  bool NextLine(std::string &Line) override {
    if (FEnd)
      return false;
    Line = ReadLnStream(FStream, FEnd, 0);
    return true;
  }
  int32_t NextTag(std::string &Attributes, std::string &Content) override {
    return ReadNextTagInStream(FStream, tagList(), Attributes, Content);
  }

private:
  TStream &FStream;
  bool FEnd = false;
};

} // namespace

// ---- writing -----------------------------------------------------------------------

std::string TRLData::checkedID(const std::string &ID) const {
  const std::string id = ID.empty() ? DataID : ID;
  // The reader finds an element by its id between two double quotes on one
  // line: such an id could never be found again.
  if (id.find_first_of("\"\r\n") != std::string::npos)
    RaiseError<EZYRRLDataError>(this, "invalid data identifier (double quote or line break)");
  return id;
}

void TRLData::writeXML(replist::TLineSink &Out, bool CreateHeader, const std::string &ID) {
  const std::string id = checkedID(ID);
  percentDone(0);
  if (CreateHeader)
    Out.Line("<?xml version=\"1.0\"?>");
  Out.Line("");
  Out.Line("<!-- TRLData / ZyrKitSet -->");
  Out.Line("<replist sig=\"ZyrKitSet\" vers=\"1060\" id=\"" + id + "\">");
  Out.Line("<comment>" + EscapeText(Comment) + "</comment>");
  Out.Line("<numcols>" + std::to_string(FNrOfCols) + "</numcols>");
  Out.Line("<numrows>" + std::to_string(FNrOfRows) + "</numrows>");
  Out.Line("<commonheader>" + EscapeText(FCommonHeader) + "</commonheader>");
  for (int32_t c = 1; c <= FNrOfCols; ++c)
    Out.Line("<colname ix=\"" + std::to_string(c) + "\">" + EscapeText(FColName[size_t(c - 1)]) +
             "</colname>");
  for (int32_t c = 1; c <= FNrOfCols; ++c)
    if (!FColumnFormat[size_t(c - 1)].empty())
      Out.Line("<columnformat ix=\"" + std::to_string(c) + "\">" +
               EscapeText(FColumnFormat[size_t(c - 1)]) + "</columnformat>");
  for (int32_t c = 1; c <= FNrOfCols; ++c)
    if (FColButMode[size_t(c - 1)] != cmNone)
      Out.Line("<checkedcolumn ix=\"" + std::to_string(c) + "\" />");

  const int64_t total = (int64_t(FNrOfCols) + 1) * int64_t(FNrOfRows);
  const int64_t step = total / 100 + 1;
  int64_t k = 0;
  std::string line;
  for (int32_t r = 1; r <= FNrOfRows; ++r) {
    const std::string iy = "\" iy=\"" + std::to_string(r) + "\"";
    for (int32_t c = 0; c <= FNrOfCols; ++c) {
      ++k;
      if (k % step == 0)
        percentDone(int32_t(Round(double(k) * 100.0 / double(total))));
      const std::string stored = Strings->GetString(c, r);
      if (stored.empty())
        continue;
      bool checked = false;
      std::string text;
      if (isCheckCol(c)) {
        if (stored == " ")
          continue;
        checked = stored[0] != ' ';
        text = EscapeText(stored.substr(replist::FirstCharLen(stored)));
      } else {
        text = EscapeText(stored);
      }
      line = "<cell ix=\"";
      line += std::to_string(c);
      line += iy;
      if (checked)
        line += " checked=\"\"";
      line += '>';
      line += text;
      line += "</cell>";
      Out.Line(line);
    }
  }
  Out.Line("</replist>");
  percentDone(100);
}

void TRLData::WriteToOpenXMLFile(TextFile &F, bool CreateHeader, const std::string &ID) {
  TFileSink out(F);
  writeXML(out, CreateHeader, ID);
}

void TRLData::WriteToXMLStream(TStream &Stream, bool CreateHeader, const std::string &ID) {
  TStreamSink out(Stream);
  writeXML(out, CreateHeader, ID);
}

void TRLData::SaveAsXMLFile(const std::string &FName, const std::string &ID) {
  (void)checkedID(ID); // before the file is replaced
  TextFile f(FName);
  f.Rewrite();
  WriteToOpenXMLFile(f, true, ID);
  f.Close();
}

// ---- reading -----------------------------------------------------------------------

bool TRLData::readXML(replist::TXmlSource &In, const std::string &ID) {
  percentDone(0);
  const bool ok = readXMLElement(In, ID);
  percentDone(100);
  return ok;
}

bool TRLData::readXMLElement(replist::TXmlSource &In, const std::string &ID) {
  const std::string wanted = LowerCase(ID);
  std::string line, found;
  bool atElement = false;
  while (!atElement && In.NextLine(line))
    atElement = headerLine(line, found) && idMatches(found, wanted);
  if (!atElement)
    return false;

  // The children up to the closing tag; nothing is applied before it came.
  struct TChild {
    int32_t Tag;
    std::string Attributes, Content;
  };
  std::vector<TChild> children;
  int32_t nc = FNrOfCols, nr = FNrOfRows;
  bool sawCols = false, sawRows = false;
  int64_t cells = 0;
  std::string attributes, content;
  for (;;) {
    const int32_t ix = In.NextTag(attributes, content);
    if (ix == xmlEndReplist)
      break;
    if (ix < xmlNumCols || ix >= xmlEndReplist)
      return false; // a tag outside the list, or the end of the input
    if (ix != xmlCheckedColumn)
      content = ResolveHTMLEntities(content);
    if (ix == xmlNumCols || ix == xmlNumRows) {
      // Only the first of each counts (values below 1 are no size).
      bool &seen = ix == xmlNumCols ? sawCols : sawRows;
      int32_t pos = 1;
      const int32_t n = ScanDecimalInString(content, pos);
      if (n > 0 && !seen) {
        seen = true;
        (ix == xmlNumCols ? nc : nr) = n;
      }
      continue;
    }
    if (ix == xmlCell)
      ++cells;
    children.push_back({ix, attributes, content});
  }
  // Empty cells are not written: a size is a claim that the cells bear out
  // only in part. It is taken up to TStringArray::MaxXMLClaimCells, beyond
  // that only as far as the element holds cells (as the string array reads
  // its own element).
  const int64_t claimed = (int64_t(nc) + 1) * (int64_t(nr) + 16);
  if ((sawCols || sawRows) && claimed > std::max<int64_t>(TStringArray::MaxXMLClaimCells, 4 * cells))
    return false;

  // Built aside and taken over when complete: names and formats of the
  // columns kept stay, check modes become cmNone, cells are cleared.
  TRLData fresh(nullptr);
  fresh.Strings->SetAllocRowsBy(Strings->AllocRowsBy());
  try {
    fresh.SetNrCols(nc);
    fresh.SetNrRows(nr);
  } catch (const EZYRRLDataError &) {
    return false; // a table that cannot be had
  }
  for (int32_t c = 1; c <= std::min(nc, FNrOfCols); ++c) {
    fresh.FColName[size_t(c - 1)] = FColName[size_t(c - 1)];
    fresh.FColumnFormat[size_t(c - 1)] = FColumnFormat[size_t(c - 1)];
  }
  fresh.Comment = Comment;
  fresh.FCommonHeader = FCommonHeader;

  const int64_t step = int64_t(children.size()) / 100 + 1;
  int64_t b = 0;
  for (const TChild &child : children) {
    switch (child.Tag) {
    case xmlColName:
    case xmlColumnFormat: {
      const int32_t c = attribNumberOr0(child.Attributes, "ix");
      if (c > 0) {
        const std::string text = replist::CutToChars(child.Content, 255);
        if (child.Tag == xmlColName)
          fresh.SetColName(c, text);
        else
          fresh.SetColumnFormat(c, text);
      }
      break;
    }
    case xmlCheckedColumn: {
      const int32_t c = attribNumberOr0(child.Attributes, "ix");
      if (c > 0)
        fresh.SetCheckedCol(c, true);
      break;
    }
    case xmlCommonHd:
      fresh.FCommonHeader = child.Content;
      break;
    case xmlComment:
      fresh.Comment = child.Content;
      break;
    case xmlCell: {
      // A cell without a readable column or row belongs nowhere (column 0
      // is taken only when written as such).
      int32_t c = 0, r = 0;
      if (attribNumber(child.Attributes, "ix", c) && attribNumber(child.Attributes, "iy", r)) {
        fresh.SetElem(c, r, replist::CutToChars(child.Content, 255));
        if (child.Attributes.find("checked=\"\"") != std::string::npos)
          fresh.SetElemChecked(c, r, true);
      }
      break;
    }
    default:
      break;
    }
    if (++b % step == 0)
      percentDone(int32_t(std::min<int64_t>(99, b * 100 / int64_t(children.size()))));
  }

  Comment = std::move(fresh.Comment);
  FCommonHeader = std::move(fresh.FCommonHeader);
  DataID = LowerCase(found);
  adoptTable(fresh);
  return true;
}

bool TRLData::ReadFromOpenXMLFile(TextFile &F, const std::string &ID) {
  if (F.Mode() != tfmInput)
    (void)F.ReadLn(); // raises the platform's "File not open for input"
  TFileSource in(F);
  return readXML(in, ID);
}

bool TRLData::ReadFromXMLStream(TStream &Stream, const std::string &ID) {
  TStreamSource in(Stream);
  return readXML(in, ID);
}

bool TRLData::ReadFromXMLString(const std::string &XMLText, const std::string &ID) {
  TStringStream s(XMLText);
  return ReadFromXMLStream(s, ID);
}

bool TRLData::LoadFromXMLFile(const std::string &FName, const std::string &ID) {
  try {
    TextFile f(FName);
    f.Reset();
    const bool ok = ReadFromOpenXMLFile(f, ID);
    f.Close();
    return ok;
  } catch (const std::exception &) {
    return false; // the file is closed by its destructor
  }
}

// ---- checking ----------------------------------------------------------------------

bool CheckIfValidReplist(const std::string &FName, const std::string &ID) {
  const std::string wanted = LowerCase(ID);
  TextFile f(FName);
  f.Reset();
  std::string found;
  bool ok = false;
  do
    ok = headerLine(f.ReadLn(), found) && idMatches(found, wanted);
  while (!ok && !f.Eof());
  f.Close();
  return ok;
}

bool CheckIfValidReplist(TStream &Stream, const std::string &ID) {
  const std::string wanted = LowerCase(ID);
  std::string found;
  bool end = false;
  bool ok = false;
  do
    ok = headerLine(ReadLnStream(Stream, end, 0), found) && idMatches(found, wanted);
  while (!ok && !end);
  return ok;
}

} // namespace zyr
