// The feature matrix: a table of features (columns with a number, a name, a
// kind and free properties) by objects (rows), every value held as text and
// tested against its feature's kind by the typed accessors; with its own
// line-oriented text file ("#featdef", "#featvals", "#featend").
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/ZYR_dstruct_error.h"
#include "base/ZYR_zyrbase.h"
#include "base/zyrcore_export.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Published.h"
#include "platform/ZYP_TextFile.h"

namespace zyr {

enum TFeatKind : uint8_t { fkUndefined, fkInteger, fkDouble, fkString, fkTriState };

// Display names of the kinds (the file writes the enumeration names instead).
inline constexpr std::array<const char *, 5> FEATKINDIDS{"undefined", "integer", "double", "string",
                                                         "tristate"};

// Longest FeatName and Comment in characters; longer texts are cut.
inline constexpr int32_t MaxFeatNameLeng = 20;
inline constexpr int32_t MaxFeatCommentLeng = 60;

struct TFeatProps {
  int32_t FeatNum = 0;  // the host's number of the feature (FindFeatNum)
  std::string FeatName; // at most MaxFeatNameLeng characters (FindFeatName)
  TFeatKind FeatKind = fkUndefined;
  std::string Comment;      // at most MaxFeatCommentLeng characters
  std::string PresetValues; // free text for the host; stored in files
  bool Sorted = false;      // free flag for the host; stored in files
  void *GUIElem = nullptr;  // free reference for the host; never stored
};

// FeatNum 0, FeatName "undefined", fkUndefined, no comment, no presets,
// Sorted false, no reference.
ZYRCORE_EXPORT void ClearFeatProps(TFeatProps &FeatProps);

// Features are numbered 1..NFeatures, objects 1..NObjects. An empty value
// text means that the object has no value for the feature. Getters give
// empty, 0 or tsUndefined outside the range; setters then do nothing.
// Kind violations raise EZYRDStructError and store nothing.
class ZYRCORE_EXPORT TFeatureMatrix : public TNonVisualComponent {
  Q_OBJECT
  ZYR_PROP_DEF(INT, NFeatures, 0)
  ZYR_PROP_DEF(INT, NObjects, 0)

public:
  explicit TFeatureMatrix(TComponent *AOwner);
  ~TFeatureMatrix() override;

  void Assign(const TPersistent *Source) override;

  int32_t NFeatures() const { return FNFeats; }
  // New features get zero records (FeatNum 0, empty name, fkUndefined) and
  // empty values. A negative count raises ERangeError.
  void SetNFeatures(int32_t n);
  int32_t NObjects() const { return FNObjs; }
  void SetNObjects(int32_t n);
  // Both counts at once; false, with nothing changed, when the tables cannot
  // be allocated (or a count is negative).
  bool Resize(int32_t NFeats, int32_t NObjs);
  void Clear();

  TFeatProps FeatProps(int32_t fix) const { return GetFeatProps(fix); }
  // A copy; outside the range a record cleared by ClearFeatProps.
  TFeatProps GetFeatProps(int32_t fix) const;
  // Replaces the record (values are not converted); the name and the
  // comment are cut to their longest lengths.
  void SetFeatProps(int32_t fix, const TFeatProps &FeatProps);

  std::string FeatVal(int32_t fix, int32_t obj) const { return GetFeatValStr(fix, obj); }
  void SetFeatVal(int32_t fix, int32_t obj, const std::string &v) { SetFeatValStr(fix, obj, v); }
  std::string GetFeatValStr(int32_t fix, int32_t obj) const;
  void SetFeatValStr(int32_t fix, int32_t obj, const std::string &FeatVal);
  int64_t FeatValAsInt(int32_t fix, int32_t obj) const { return GetFeatValInt(fix, obj); }
  void SetFeatValAsInt(int32_t fix, int32_t obj, int64_t v) { SetFeatValint(fix, obj, v); }
  int64_t GetFeatValInt(int32_t fix, int32_t obj) const;
  void SetFeatValint(int32_t fix, int32_t obj, int64_t FeatVal);
  double FeatValAsDouble(int32_t fix, int32_t obj) const { return GetFeatValDouble(fix, obj); }
  void SetFeatValAsDouble(int32_t fix, int32_t obj, double v) { SetFeatValDouble(fix, obj, v); }
  double GetFeatValDouble(int32_t fix, int32_t obj) const;
  // Stored as the general text of the value (15 significant digits, ".").
  void SetFeatValDouble(int32_t fix, int32_t obj, double FeatVal);
  TTriState FeatValAsTriState(int32_t fix, int32_t obj) const {
    return GetFeatValTriState(fix, obj);
  }
  void SetFeatValAsTriState(int32_t fix, int32_t obj, TTriState v) {
    SetFeatValTriState(fix, obj, v);
  }
  TTriState GetFeatValTriState(int32_t fix, int32_t obj) const;
  void SetFeatValTriState(int32_t fix, int32_t obj, TTriState FeatVal);

  // Writes one value into every object of feature fix; false (and nothing
  // done) when fix is out of range.
  bool Fill(int32_t fix, const std::string &FeatVal);
  bool Fill(int32_t fix, const char *FeatVal) { return Fill(fix, std::string(FeatVal)); }
  bool Fill(int32_t fix, int64_t FeatVal);
  bool Fill(int32_t fix, int32_t FeatVal) { return Fill(fix, int64_t(FeatVal)); }
  bool Fill(int32_t fix, double FeatVal);
  bool Fill(int32_t fix, TTriState FeatVal);

  // Default values: "0" for fkInteger and fkDouble, empty for the others.
  void ClearObject(int32_t obj);
  void ClearFeature(int32_t feat);
  // Every value to its default; OnChange fires once per object.
  void ResetToDefault();
  void CopyObject(int32_t Source, int32_t Target);
  // obj in 1..NObjects: a new object at obj with default values.
  void InsertObject(int32_t obj);
  void RemoveObject(int32_t obj);
  // feat in 1..NFeatures + 1: a new feature at feat with empty values and
  // cleared properties.
  void InsertFeature(int32_t feat);
  // First feature whose name equals Name ignoring the case of A..Z; -1 if none.
  int32_t FindFeatName(const std::string &Name) const;
  int32_t FindFeatNum(int32_t Num) const;

  void Changed();

  // Writes the matrix to a text file opened for writing.
  void SaveToOpenFile(TextFile &f) const;
  // Creates or overwrites FName; I/O failures raise EInOutError.
  void Save(const std::string &FName) const;
  // 0: a "featdef" or "featvals" section was read; -1: the file held none;
  // -2: reading failed, a file that ends inside a section (fewer property
  // lines than features claimed, values not closed by "#featend") included.
  // Only a result of 0 changes the matrix.
  int32_t LoadFromOpenFile(TextFile &f);
  // -1: the file does not exist; 0 success, -2 no section, -3 reading
  // error. Opening and closing failures raise EInOutError.
  int32_t Load(const std::string &FName);

  TNotifyEvent OnChange;

protected:
  void AssignTo(TPersistent *Dest) const override;

private:
  // fix and obj are 1-based.
  bool inRange(int32_t fix, int32_t obj) const {
    return fix >= 1 && fix <= FNFeats && obj >= 1 && obj <= FNObjs;
  }
  std::string &cell(int32_t fix, int32_t obj) {
    return FFeatVals[size_t(fix - 1)][size_t(obj - 1)];
  }
  const std::string &cell(int32_t fix, int32_t obj) const {
    return FFeatVals[size_t(fix - 1)][size_t(obj - 1)];
  }
  std::string defaultValue(int32_t fix) const;
  // Raises the kind errors of a text offered for feature fix.
  void checkText(int32_t fix, const std::string &FeatVal, bool EmptyNumbersOk) const;
  [[noreturn]] void kindError(const std::string &problem) const;
  void resizeTables(int32_t NFeats, int32_t NObjs);
  void loadSections(TextFile &f, int32_t &result);

  int32_t FNFeats = 0;
  int32_t FNObjs = 0;
  std::vector<TFeatProps> FFeatProps;              // FNFeats records
  std::vector<std::vector<std::string>> FFeatVals; // FNFeats x FNObjs
};

} // namespace zyr
