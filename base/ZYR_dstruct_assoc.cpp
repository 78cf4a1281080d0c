/*
 * Keeps a dictionary as two parallel vectors, keys and variant values, whose first FNEntries slots
 * are in use. Add and the lookups find keys through indexOf's linear scan, while bulk loads from
 * XML or attribute text go through addEntries and its one-time hash index. Each value is written
 * with its kind code and exact text and read back through valueFromText. ReadFromXMLStream swaps
 * in a separately built instance only after the element has closed.
 */
#include "base/ZYR_dstruct_assoc.h"

#include <charconv>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "base/ZYR_streams_p.h"
#include "base/ZYR_streams_xmlconv.h"
#include "base/ZYR_zyrbase.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

namespace {

// varDate is not in this list, so ResolveAsNumber gives 0 for a date value.
bool isFloatKind(uint16_t vt) { return vt == varSingle || vt == varDouble || vt == varCurrency; }

// The text of FloatToStrExact (or any number in the platform's syntax) back
// as a double; 0 when it is none.
double floatFromText(const std::string &t) {
  double v = 0;
  // from_chars reads the C syntax whatever the locale and must consume the whole text; otherwise
  // Val gets a second try.
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  if (r.ec == std::errc() && r.ptr == t.data() + t.size())
    return v;
  int code = 0;
  Val(t, v, code);
  return code == 0 ? v : 0.0;
}

// Malformed text gives 0; callers narrow the 64-bit result with a plain cast, so "300" read as
// varByte becomes 44.
int64_t intFromText(const std::string &t) {
  int64_t v = 0;
  int code = 0;
  Val(t, v, code);
  return code == 0 ? v : 0;
}

// The value's text in the file: exact for every kind.
std::string valueText(const TVariant &v) {
  // Empty and null both give the empty text; the type attribute written beside it keeps them
  // apart.
  switch (v.VarType()) {
  case varEmpty:
  case varNull: return std::string();
  case varSingle:
  case varDouble:
  case varCurrency:
  case varDate: return FloatToStrExact(v.AsDouble());
  case varString: return v.AsString();
  default: return v.IsOrdinal() ? std::to_string(v.AsInt64()) : v.AsString();
  }
}

// The value of the given kind read from its text; an unknown kind gives the
// text itself.
TVariant valueFromText(uint16_t Kind, const std::string &t) {
  switch (Kind) {
  case varEmpty: return TVariant();
  case varNull: return TVariant::Null();
  case varSmallint: return TVariant(int16_t(intFromText(t)));
  case varInteger: return TVariant(int32_t(intFromText(t)));
  case varShortInt: return TVariant(int8_t(intFromText(t)));
  case varByte: return TVariant(uint8_t(intFromText(t)));
  case varWord: return TVariant(uint16_t(intFromText(t)));
  case varLongWord: return TVariant(uint32_t(intFromText(t)));
  case varInt64: return TVariant(intFromText(t));
  // Any nonzero number reads as true, so "2" and "-1" both give true.
  case varBoolean: return TVariant(intFromText(t) != 0);
  case varSingle: return TVariant(float(floatFromText(t)));
  case varDouble: return TVariant(floatFromText(t));
  case varCurrency: return TVariant::FromCurrency(floatFromText(t));
  case varDate: return TVariant::FromDate(floatFromText(t));
  default: return TVariant(t);
  }
}

} // namespace

TAssocArray::TAssocArray(TComponent *AOwner) : TNonVisualComponent(AOwner) {
  // Both vectors start with Granularity slots; FNEntries, not the vector size, counts the entries.
  FDataArray.resize(size_t(FGranularity));
  FKeyArray.resize(size_t(FGranularity));
}

TAssocArray::~TAssocArray() = default;

int32_t TAssocArray::indexOf(const std::string &Key) const {
  if (FIgnoreCase) {
    // Stored keys are lowered on every comparison too, since SetKeys may store them with capitals.
    const std::string k = LowerCase(Key);
    for (int32_t i = 0; i < FNEntries; ++i)
      if (LowerCase(FKeyArray[size_t(i)]) == k)
        return i;
  } else {
    for (int32_t i = 0; i < FNEntries; ++i)
      if (FKeyArray[size_t(i)] == Key)
        return i;
  }
  return -1;
}

void TAssocArray::Add(const std::string &Key, const TVariant &Value) {
  // With IgnoreCase, Add("Alpha", 1) then Add("ALPHA", 2) leaves one entry "alpha" holding 2.
  const std::string key = FIgnoreCase ? LowerCase(Key) : Key;
  const int32_t ix = indexOf(key);
  if (ix >= 0) {
    FDataArray[size_t(ix)] = Value;
    return;
  }
  append(key, Value);
}

void TAssocArray::append(std::string Key, TVariant Value) {
  // With Granularity 1024 the 1025th entry grows both vectors to 2048 slots; below 1 they grow by
  // one slot.
  if (size_t(FNEntries) >= FDataArray.size()) {
    const size_t newSize = size_t(FNEntries) + size_t(granularity());
    FDataArray.resize(newSize);
    FKeyArray.resize(newSize);
  }
  FKeyArray[size_t(FNEntries)] = std::move(Key);
  FDataArray[size_t(FNEntries)] = std::move(Value);
  ++FNEntries;
}

void TAssocArray::addEntries(std::vector<std::pair<std::string, TVariant>> &&Entries) {
  // The index holds each key as indexOf compares it; the first of equal
  // keys wins, as in the linear search.
  std::unordered_map<std::string, int32_t> index;
  index.reserve(size_t(FNEntries) + Entries.size());
  for (int32_t i = 0; i < FNEntries; ++i)
    index.emplace(FIgnoreCase ? LowerCase(FKeyArray[size_t(i)]) : FKeyArray[size_t(i)], i);
  for (auto &[k, v] : Entries) {
    std::string key = FIgnoreCase ? LowerCase(k) : std::move(k);
    // For a new key FNEntries is the slot append is about to fill, so later duplicates find the
    // right index.
    const auto [it, isNew] = index.emplace(key, FNEntries);
    // A key already present, from before or earlier in Entries, gets the later value, as Add would
    // give it.
    if (isNew)
      append(std::move(key), std::move(v));
    else
      FDataArray[size_t(it->second)] = std::move(v);
  }
}

TVariant TAssocArray::Resolve(const std::string &Key) const {
  const int32_t ix = indexOf(Key);
  return ix < 0 ? TVariant::Null() : FDataArray[size_t(ix)];
}

std::string TAssocArray::ResolveAsString(const std::string &Key) const {
  const int32_t ix = indexOf(Key);
  return ix < 0 ? std::string() : VarToStr(FDataArray[size_t(ix)]);
}

double TAssocArray::ResolveAsNumber(const std::string &Key) const {
  const int32_t ix = indexOf(Key);
  if (ix < 0)
    return 0.0;
  const TVariant &v = FDataArray[size_t(ix)];
  if (v.IsInteger() || isFloatKind(v.VarType()))
    return v.AsDouble();
  if (v.VarType() == varString) {
    // pos is the 1-based position where ScanFloatInString starts reading the text.
    int32_t pos = 1;
    return ScanFloatInString(v.AsString(), true, dsBoth, pos);
  }
  return 0.0;
}

int32_t TAssocArray::ResolveAsInt(const std::string &Key) const {
  const int32_t ix = indexOf(Key);
  if (ix < 0)
    return 0;
  const TVariant &v = FDataArray[size_t(ix)];
  if (v.IsInteger())
    return v.AsInteger();
  if (v.VarType() == varString) {
    int32_t pos = 1;
    return ScanDecimalInString(v.AsString(), pos);
  }
  return 0;
}

bool TAssocArray::Remove(const std::string &Key) {
  const int32_t ix = indexOf(Key);
  if (ix < 0)
    return false;
  // Example: entries a, b, c; Remove("a") moves c into slot 0, leaving c, b.
  const size_t last = size_t(FNEntries - 1);
  if (size_t(ix) != last) {
    FKeyArray[size_t(ix)] = std::move(FKeyArray[last]);
    FDataArray[size_t(ix)] = std::move(FDataArray[last]);
  }
  FKeyArray[last].clear();
  FDataArray[last] = TVariant();
  --FNEntries;
  return true;
}

void TAssocArray::Clear() {
  FNEntries = 0;
  // assign sets both vectors back to exactly Granularity slots, shrinking any growth.
  FDataArray.assign(size_t(granularity()), TVariant());
  FKeyArray.assign(size_t(granularity()), std::string());
}

std::string TAssocArray::GetKeys(int32_t ix) const {
  if (ix < 1 || ix > FNEntries)
    return std::string();
  return FKeyArray[size_t(ix - 1)];
}

void TAssocArray::SetKeys(int32_t ix, const std::string &Value) {
  // The key is stored as given, without lowering; indexOf still finds it under IgnoreCase because
  // it lowers both sides.
  if (ix >= 1 && ix <= FNEntries)
    FKeyArray[size_t(ix - 1)] = Value;
}

TVariant TAssocArray::GetValues(int32_t ix) const {
  if (ix < 1 || ix > FNEntries)
    return TVariant(std::string());
  return FDataArray[size_t(ix - 1)];
}

void TAssocArray::SetValues(int32_t ix, const TVariant &Value) {
  if (ix >= 1 && ix <= FNEntries)
    FDataArray[size_t(ix - 1)] = Value;
}

// ---- XML -------------------------------------------------------------------------------

void TAssocArray::WriteToXMLStream(TStream &OutStream, bool CreateHeader,
                                   const std::string &DataID) const {
  TXMLConvWriter w(OutStream, 1);
  w.BeginElement("assocarray", "TAssocArray", DataID, CreateHeader);
  w.ChildEmpty("numentries", {XMLConvAttr("val", std::to_string(FNEntries))});
  for (int32_t i = 0; i < FNEntries; ++i) {
    const TVariant &v = FDataArray[size_t(i)];
    // The type attribute holds the numeric kind code, which valueFromText reads back; key and
    // value text are escaped.
    w.Line("<assoc " + XMLConvQuotedAttr("key", FKeyArray[size_t(i)]) + " " +
           XMLConvAttr("type", std::to_string(v.VarType())) + ">" + XMLConvEscape(valueText(v)) +
           "</assoc>");
  }
  w.EndElement();
}

bool TAssocArray::ReadFromXMLStream(TStream &InStream, const std::string &DataID) {
  TXMLConvReader rd(InStream, "assocarray", {"numentries", "assoc"});
  if (!rd.FindElement(DataID))
    return false;
  std::vector<std::pair<std::string, TVariant>> entries;
  while (rd.NextChild()) {
    if (rd.Index() != 1)
      continue; // the count is implied by the entries
    // Without a kind the value is a text.
    const std::string type = rd.Attrib("type");
    int32_t pos = 1;
    const int32_t kind = type.empty() ? varString : ScanDecimalInString(type, pos);
    entries.emplace_back(rd.Attrib("key"), valueFromText(uint16_t(kind), rd.Text()));
  }
  if (!rd.Closed())
    return false; // a cut element leaves the entries as they were
  // Built aside and swapped in, so the arrays change only when complete.
  TAssocArray fresh(nullptr);
  // fresh takes this array's case rule and growth step, so keys are lowered and merged as Add
  // would here.
  fresh.FIgnoreCase = FIgnoreCase;
  fresh.FGranularity = FGranularity;
  // Clear resizes fresh's vectors to the copied Granularity; its constructor sized them with the
  // default.
  fresh.Clear();
  fresh.addEntries(std::move(entries));
  // Only the entries change hands; DataID and the settings stay, and the old entries go with
  // fresh.
  std::swap(FNEntries, fresh.FNEntries);
  FDataArray.swap(fresh.FDataArray);
  FKeyArray.swap(fresh.FKeyArray);
  return true;
}

void TAssocArray::AddXMLAttributes(const std::string &Attributes) {
  size_t pos = 0;
  std::string name, value;
  std::vector<std::pair<std::string, TVariant>> entries;
  // Any nonzero result from ScanXMLAttribToken ends the loop; a pair with an empty name is
  // skipped.
  while (streamio::ScanXMLAttribToken(Attributes, pos, name, value) == 0)
    if (!name.empty())
      entries.emplace_back(XMLConvUnescape(name), TVariant(XMLConvUnescape(value)));
  // A name repeated in the text keeps one entry holding its last value.
  addEntries(std::move(entries));
}

} // namespace zyr
