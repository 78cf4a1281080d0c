#include "base/ZYR_dstruct_assoc.h"

#include "base/ZYR_zyrbase.h"

namespace zyr {

namespace {

std::string lowerAZ(const std::string &s) {
  std::string r(s);
  for (char &c : r)
    if (c >= 'A' && c <= 'Z')
      c = char(c + 32);
  return r;
}

bool isIntegerKind(uint16_t vt) {
  switch (vt) {
  case varSmallint:
  case varInteger:
  case varShortInt:
  case varByte:
  case varWord:
  case varLongWord:
  case varInt64: return true;
  default: return false;
  }
}

bool isFloatKind(uint16_t vt) { return vt == varSingle || vt == varDouble || vt == varCurrency; }

} // namespace

TAssocArray::TAssocArray(TComponent *AOwner) : TComponent(AOwner) {
  FDataArray.resize(size_t(FGranularity));
  FKeyArray.resize(size_t(FGranularity));
}

TAssocArray::~TAssocArray() = default;

int32_t TAssocArray::indexOf(const std::string &Key) const {
  if (FIgnoreCase) {
    const std::string k = lowerAZ(Key);
    for (int32_t i = 0; i < FNEntries; ++i)
      if (lowerAZ(FKeyArray[size_t(i)]) == k)
        return i;
  } else {
    for (int32_t i = 0; i < FNEntries; ++i)
      if (FKeyArray[size_t(i)] == Key)
        return i;
  }
  return -1;
}

void TAssocArray::Add(const std::string &Key, const TVariant &Value) {
  const std::string key = FIgnoreCase ? lowerAZ(Key) : Key;
  const int32_t ix = indexOf(key);
  if (ix >= 0) {
    FDataArray[size_t(ix)] = Value;
    return;
  }
  if (size_t(FNEntries) >= FDataArray.size()) {
    const size_t slots = size_t(FNEntries) + size_t(granularity());
    FDataArray.resize(slots);
    FKeyArray.resize(slots);
  }
  FKeyArray[size_t(FNEntries)] = key;
  FDataArray[size_t(FNEntries)] = Value;
  ++FNEntries;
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
  if (isIntegerKind(v.VarType()) || isFloatKind(v.VarType()))
    return v.AsDouble();
  if (v.VarType() == varString) {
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
  if (isIntegerKind(v.VarType()))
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
  FDataArray.assign(size_t(granularity()), TVariant());
  FKeyArray.assign(size_t(granularity()), std::string());
}

std::string TAssocArray::GetKeys(int32_t ix) const {
  if (ix < 1 || ix > FNEntries)
    return std::string();
  return FKeyArray[size_t(ix - 1)];
}

void TAssocArray::SetKeys(int32_t ix, const std::string &Value) {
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

} // namespace zyr
