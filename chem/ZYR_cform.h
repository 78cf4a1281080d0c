// TMolForm: a graphic control holding one molecular formula as a list of up
// to 20 parts (element, isotope weight, count). It reads the formula from
// text and writes it back, computes the molecular weights, compares two
// formulas and searches, call by call, for the formulas whose mass matches
// a given mass.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/ZYP_Controls.h"
#include "chem/zyrmolecule_export.h"
#include "platform/ZYP_Published.h"

namespace zyr {

inline namespace cform_enums {
Q_NAMESPACE_EXPORT(ZYRMOLECULE_EXPORT)

// Which isotope masses are drawn: none, those differing from the element's
// nominal weight, all.
enum TIsotVisib : uint8_t { ivNone, ivSpecial, ivAlways };
Q_ENUM_NS(TIsotVisib)

} // namespace cform_enums

// Most parts a formula holds.
constexpr int32_t MaxFormulaParts = 20;

// Twenty bytes indexed 1..20; an index outside raises std::out_of_range.
struct TFormulaBytes {
  uint8_t &operator[](int32_t i) { return FBytes.at(size_t(i - 1)); }
  uint8_t operator[](int32_t i) const { return FBytes.at(size_t(i - 1)); }
  std::array<uint8_t, MaxFormulaParts> FBytes{};
};

// A formula as a record: FLeng parts (0..20), each an atomic number, an
// isotope weight (mass number) and a count.
struct TFormulaRec {
  int32_t FLeng = 0;
  TFormulaBytes AtNum;
  TFormulaBytes AtWgt;
  TFormulaBytes AtCnt;
};

class ZYRMOLECULE_EXPORT TMolForm : public TGraphicControl {
  Q_OBJECT
  ZYR_PROP_ENUM_DEF(Alignment, zyr::types_enums::TAlignment, taCenter)
  ZYR_PROP_DEF(COLOR, ColorBkg, clBtnFace)
  ZYR_PROP_DEF(COLOR, ColorTxt, clBlack)
  ZYR_PROP_ENUM_DEF(IsotopeVis, zyr::cform_enums::TIsotVisib, ivSpecial)
  // Written as read, with isotope weights; unwritten while it is water as
  // the constructor sets it.
  ZYR_PROP_DEF(STR, MolFormula, std::string("1H2 16O "))
  ZYR_PROP_DEF(BOOL, ShowAsText, false)
  ZYR_PROP_DEF(BOOL, Transparent, false)
  ZYR_PROP_DEF(BOOL, UseDeuterium, true)

public:
  // 120 x 28 pixels, water ("H2O") as (1, 1, 2) and (8, 16, 1).
  explicit TMolForm(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TMolForm)
  ~TMolForm() override;
  std::string ClassName() const override;

  // Places the drawn formula (taCenter).
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // Background (clBtnFace) and text colour (clBlack).
  TColor ColorBkg() const { return FColorBkg; }
  void SetColorBkg(TColor Value);
  TColor ColorTxt() const { return FColorTxt; }
  void SetColorTxt(TColor Value);
  // ivSpecial.
  TIsotVisib IsotopeVis() const { return FIsotVis; }
  void SetIsotopeVis(TIsotVisib Value);
  // Reads as AsString(1) of the current parts. Writing keeps the text as
  // the one drawn under ShowAsText and reads it with ScanMolFormula.
  std::string MolFormula() const { return AsString(1); }
  void SetMolFormula(const std::string &Value);
  // Draw the text last written to MolFormula instead of the parts (off).
  bool ShowAsText() const { return FShowAsText; }
  void SetShowAsText(bool Value);
  // The parent shows around the letters (off).
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool Value);
  // Hydrogen of weight 2 is drawn as "D" (on).
  bool UseDeuterium() const { return FUseDeuterium; }
  void SetUseDeuterium(bool Value);

  // Number of parts; a write takes effect for 1..20 only.
  int32_t NumAtoms() const { return FBFLeng; }
  void SetNumAtoms(int32_t Value);
  // Part i (1..NumAtoms): atomic number, isotope weight, count. Reading
  // outside gives 0; writing outside is ignored, AtNum takes 1..103 only,
  // AtWgt and AtCnt keep the low byte. These writes do not repaint.
  int32_t AtNum(int32_t i) const;
  void SetAtNum(int32_t i, int32_t Value);
  int32_t AtWgt(int32_t i) const;
  void SetAtWgt(int32_t i, int32_t Value);
  int32_t AtCnt(int32_t i) const;
  void SetAtCnt(int32_t i, int32_t Value);

  // Reads one part of Text from the 1-based position Index: optional
  // isotope digits, the symbol letters (any case; "D" is hydrogen of weight
  // 2), optional count digits; blanks, "," and "." separate, other
  // characters are skipped, "(" and ")" and the end of the text end the
  // part; digits after the symbol and a separator that stand directly
  // before a letter begin the next part ("12C 16O2"). Index is left on the
  // character that ended the part. False when no
  // symbol was read or no element has that symbol. AtWt is the isotope
  // number, else 2 for "D", else the element's nominal weight; AtNum the
  // count, else 1. Digits are accumulated up to 256 at most: any value
  // above 255 stands for a number too large for a part.
  bool ScanNextFormPart(const std::string &Text, int32_t &Index, int32_t &AtNr, int32_t &AtWt,
                        int32_t &AtNum) const;
  // Replaces the formula by the parts of Text. A group "(...)n" multiplies
  // the counts of its parts by n (once when no number follows its ")");
  // groups do not nest. Reading stops at the first part that cannot be
  // read, whose count or weight exceeds 255, or that would be the 21st;
  // the parts before it stay.
  void ScanMolFormula(const std::string &Text);
  // As ScanMolFormula without groups: "(" or ")" ends the reading. The text
  // for ShowAsText is not changed.
  void ReadFromString(const std::string &Text);
  // ChemElem of every part, each followed by a blank ("C6 H12 O6 " with fmt
  // 0, "12C6 1H12 16O6 " with fmt 1); empty without parts.
  std::string AsString(int32_t fmt) const;
  // One part as text: with fmt 1 the weight in front of the symbol, else
  // the symbol alone; then the count when above 1. Hydrogen of weight 2 is
  // "D". Empty for a count of 0 or an invalid Z.
  static std::string ChemElem(int32_t AtNr, int32_t AtWt, int32_t AtCount, int32_t fmt);

  // Sum of count x the element's average weight.
  double ChemMolWgt() const;
  // Sum of count x the element's exact weight (whatever the part's isotope).
  double ExactMolWgt() const;
  // Sum of count x the part's isotope weight.
  int32_t NominalMolWgt() const;
  // Parts of equal atomic number and weight summed on each side: 0 the same
  // formula, 1 this one contains Other, 2 Other contains this one, -1
  // neither; -2 when either has no parts (or Other is nullptr).
  int32_t CompareTo(const TMolForm *OtherFormula) const;

  // No parts, no formula text.
  void Clear();
  // Repaints.
  void ShowIt();

  // Prepares a mass search over the parts of HighF (atomic number and
  // isotope weight; their counts are the upper bounds) with the counts of
  // LowF at the same positions as lower bounds. Always true.
  bool InitFindFormula(double Mass, double Tol, const TFormulaRec &LowF, const TFormulaRec &HighF);
  // The next combination of counts, from all counts at their upper bounds
  // downwards with the last part turning fastest, whose nominal mass
  // (counts x HighF's weights) equals Mass rounded, or whose exact mass is
  // nearer to Mass than Tol. On success the formula becomes HighF's parts
  // with those counts. With CheckPlausibility the counts must also satisfy
  // N + 2 C + 2 >= H + F + Cl + Br + I. False once all combinations are
  // tried (also when the last one matched: the call after it is false), the
  // next call starts again; false at once when HighF has no parts or a
  // lower count exceeds its upper one.
  bool FindFormulaNominalMass(bool CheckPlausibility);
  bool FindFormulaExactMass(bool CheckPlausibility);

  // From another TMolForm: alignment, colours, parts, mass search state,
  // UseDeuterium, ShowAsText, Transparent, formula text and IsotopeVis (not
  // the font or size).
  void Assign(const TPersistent *Source) override;
  void AssignTo(TPersistent *Dest) const override;

protected:
  // The parts in the control's font: symbols at a fifth of the height,
  // counts below and isotope masses above in 0.8 of the size (plus 1);
  // or the formula text under ShowAsText. Placed by Alignment; with
  // Transparent only the letters cover what lies behind.
  void Paint() override;
  void FontChanged() override;

private:
  // Invalidates when Transparent (the parent draws behind first), else
  // paints at once. Sets the height first: it follows the font, and a
  // resize inside Paint would paint again.
  void RepaintIt();
  // Height := twice the text height of "M" in the small size.
  void updateHeight();
  void clearParts() { FBFLeng = 0; }
  // Appends a part; false (nothing stored) when the weight or count does
  // not fit a byte or the formula is full.
  bool appendPart(int32_t AtNr, int32_t AtWt, int64_t Count);
  void scanGroups(const std::string &Text);
  bool findFormula(bool Exact, bool CheckPlausibility);

  TAlignment FAlignment = taCenter;
  TColor FColorBkg = clBtnFace;
  TColor FColorTxt = clBlack;
  int32_t FBFLeng = 0;
  // Mass search counters, index i - 1 for part i.
  std::array<int32_t, MaxFormulaParts> FPermutCnt{};
  double FMassBForm = 0.0;
  double FTolBForm = 0.05;
  bool FUseDeuterium = true;
  bool FShowAsText = false;
  bool FTransparent = false;
  std::string FFormulStr = "H2O";
  TFormulaBytes FAtNum, FAtWgt, FAtCnt;
  TIsotVisib FIsotVis = ivSpecial;
  TFormulaRec FLowBForm, FHighBForm;
  // The last combination of the search matched: the next call reports the
  // end instead of starting anew, so that a loop over the finds ends.
  bool FSearchEnded = false;
};

} // namespace zyr
