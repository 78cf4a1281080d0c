// TAssocArray: a small dictionary from text keys to variant values, found by
// a linear search, optionally without regard to letter case.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/zyrcore_export.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_Variant.h"

namespace zyr {

// Entries 1..NumEntries keep the order in which they were added, except that
// Remove moves the last entry into the removed one's place. With IgnoreCase,
// keys are compared with A..Z taken as a..z, and Add stores them so.
class ZYRCORE_EXPORT TAssocArray : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(STR, DataID, std::string())
  ZYR_PROP_DEF(BOOL, IgnoreCase, true)
  ZYR_PROP_DEF(INT, Granularity, 1024)

public:
  explicit TAssocArray(TComponent *AOwner);
  ~TAssocArray() override;

  // Free for the host.
  const std::string &DataID() const { return FDataID; }
  void SetDataID(const std::string &Value) { FDataID = Value; }
  bool IgnoreCase() const { return FIgnoreCase; }
  void SetIgnoreCase(bool Value) { FIgnoreCase = Value; }
  // Growth step of the entry arrays, used at the next growth or Clear
  // (values below 1 count as 1).
  int32_t Granularity() const { return FGranularity; }
  void SetGranularity(int32_t Value) { FGranularity = Value; }
  int32_t NumEntries() const { return FNEntries; }

  // ix 1..NumEntries. Outside: the empty text / an empty text value (not
  // null); setters ignore it. SetKeys stores the key as given.
  std::string GetKeys(int32_t ix) const;
  void SetKeys(int32_t ix, const std::string &Value);
  TVariant GetValues(int32_t ix) const;
  void SetValues(int32_t ix, const TVariant &Value);
  std::string Keys(int32_t ix) const { return GetKeys(ix); }
  TVariant Values(int32_t ix) const { return GetValues(ix); }

  // Sets the value of the key, adding an entry when the key is new.
  void Add(const std::string &Key, const TVariant &Value);
  // The value of the key; null when it is missing.
  TVariant Resolve(const std::string &Key) const;
  // The value as text; empty when missing or null.
  std::string ResolveAsString(const std::string &Key) const;
  // Integer and floating kinds converted; a text read as a floating-point
  // number ("." or "," as decimal separator, exponent allowed); anything
  // else, null or a missing key: 0.
  double ResolveAsNumber(const std::string &Key) const;
  // Integer kinds converted (EVariantError when out of the 32-bit range); a
  // text read as a decimal integer; anything else (floating kinds too), null
  // or a missing key: 0.
  int32_t ResolveAsInt(const std::string &Key) const;
  // False for a missing key; else the last entry moves into its place.
  bool Remove(const std::string &Key);
  // No entries; both arrays get Granularity slots.
  void Clear();

  // ---- XML --------------------------------------------------------------------
  // The element "assocarray" of the library's XML files (see
  // ZYR_streams_xmlconv.h), with one child per entry that keeps the value's
  // kind (the variant kind code) and its text, texts escaped:
  //   <numentries val=2 />
  //   <assoc key="alpha" type=5>0.25</assoc>
  //
  // Appends the element to the stream at its position; DataID is its id.
  void WriteToXMLStream(TStream &OutStream, bool CreateHeader, const std::string &DataID) const;
  // Reads the next element (with the id DataID unless it is empty) from the
  // stream's position: its entries replace the present ones (added as by
  // Add). False when there is no such element or the stream ends before its
  // closing tag; nothing changes then. Reading takes time in proportion to
  // the element's length (the keys are found through a hash index while
  // reading, not by the linear search of Add).
  bool ReadFromXMLStream(TStream &InStream, const std::string &DataID);
  // Adds every name=value pair of an attribute text (values quoted or not,
  // entities resolved; see ScanForXMLAttrib) as an entry with a text value,
  // as by Add. Reading stops at a malformed pair.
  void AddXMLAttributes(const std::string &Attributes);

protected:
  int32_t FNEntries = 0;
  std::vector<TVariant> FDataArray;   // [entry - 1]; slots beyond NumEntries are spare
  std::vector<std::string> FKeyArray; // parallel to FDataArray
  int32_t FGranularity = 1024;
  bool FIgnoreCase = true;
  std::string FDataID;

private:
  // 0-based index of the entry of Key, -1 when missing.
  int32_t indexOf(const std::string &Key) const;
  int32_t granularity() const { return FGranularity < 1 ? 1 : FGranularity; }
  // A new last entry; the arrays grow by Granularity slots when full.
  void append(std::string Key, TVariant Value);
  // Add for each pair in order, the keys found through a hash index built
  // once instead of a linear search per pair.
  void addEntries(std::vector<std::pair<std::string, TVariant>> &&Entries);
};

} // namespace zyr
