// TChemGraph: a graphic control that owns one connection table and draws it
// as a two-dimensional structure diagram (bonds as lines, element symbols
// with implied hydrogens and charges, or atom numbers) inside a frame,
// scaled to the control. It can draw the same picture into a box of any
// canvas, reports the atom under the mouse, finds the ring or the chain next
// to a point and relaxes the drawing's coordinates by a random search.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/ZYR_zyrbase.h"
#include "chem/ZYR_cstruct.h"
#include "chem/zyrmolecule_export.h"
#include "platform/ZYP_Controls.h"
#include "platform/ZYP_Published.h"

namespace zyr {

inline namespace chemgrph_enums {
Q_NAMESPACE_EXPORT(ZYRMOLECULE_EXPORT)

// Which atoms get a label: dmSkeleton only atoms without bonds or with a
// charge; dmHeteroOnly also every atom that is not carbon; dmAllAtoms all;
// dmNumbers the atom numbers instead of the symbols.
enum TCGDispMode : uint8_t { dmSkeleton, dmHeteroOnly, dmAllAtoms, dmNumbers };
Q_ENUM_NS(TCGDispMode)

} // namespace chemgrph_enums

// The four clip bounds. The unit's own direction type; it stands in a
// namespace of the unit's name because the base library's TDirection (the
// four arrow directions) shares the name. Its values are used unqualified.
namespace ChemGrph {
enum TDirection : uint8_t { diLeft, diTop, diRight, diBottom };
} // namespace ChemGrph
using ChemGrph::diBottom;
using ChemGrph::diLeft;
using ChemGrph::diRight;
using ChemGrph::diTop;

// The atom closest to the mouse (0 for an empty structure), its distance and
// the mouse position, both in structure coordinates.
using TMoveOverStructEvent =
    std::function<void(TObject *Sender, int32_t ClosestAtom, double Dist, TShiftState Shift,
                       double rMousePosX, double rMousePosY)>;

class ZYRMOLECULE_EXPORT TChemGraph : public TGraphicControl {
  Q_OBJECT
  ZYR_PROP_DEF(COLOR, ColorBkg, clBtnFace)
  ZYR_PROP_DEF(COLOR, ColorStructure, TColor(0x000080))
  ZYR_PROP_ENUM_DEF(ColorScheme, zyr::zyrbase_enums::TColorScheme, csBWG)
  ZYR_PROP_ENUM_DEF(DisplayMode, zyr::chemgrph_enums::TCGDispMode, dmSkeleton)
  ZYR_PROP_ENUM_DEF(FrameStyle, zyr::zyrbase_enums::TFrameStyle, fsRaised)
  ZYR_PROP_DEF(INT, MaxBondLeng, 30)

public:
  // 300 x 200, font "Courier New" 14, raised frame, skeleton mode.
  explicit TChemGraph(TComponent *AOwner);
  ZYR_QT_PARENT_CONSTRUCTOR(TChemGraph)
  ~TChemGraph() override;
  std::string ClassName() const override;

  // Every setter stores the value and, when it changed, draws at once.
  TColor ColorBkg() const { return FColorBakG; }
  void SetColorBkg(TColor Value);
  // Bonds and the symbols of atoms without a colour of their own.
  TColor ColorStructure() const { return FMolColor; }
  void SetColorStructure(TColor Value);
  // Frame lines: csBWG grey and white, csSystem the button shadow and
  // highlight.
  TColorScheme ColorScheme() const { return FColorScheme; }
  void SetColorScheme(TColorScheme Value);
  TCGDispMode DisplayMode() const { return FDispMode; }
  void SetDisplayMode(TCGDispMode Value);
  TFrameStyle FrameStyle() const { return FFrameStyle; }
  void SetFrameStyle(TFrameStyle Value);
  // Largest bond length in pixels of the automatic scale; 0 or less: none.
  int32_t MaxBondLeng() const { return FMaxBondLeng; }
  void SetMaxBondLeng(int32_t Value);

  TMoveOverStructEvent OnMoveOverStruct;

  // The structure shown; owned by the control, which redraws whenever the
  // structure reports a change.
  TCTab *Structure() const { return FStructure.get(); }

  // While true nothing is drawn; clearing it draws at once.
  bool SuppressPaint() const { return FSuppressPaint; }
  void SetSuppressPaint(bool Value);
  // Coordinates drawn as pixels (scale 1, no offset).
  bool DrawUnscaled() const { return FDrawAsIs; }
  void SetDrawUnscaled(bool Value);

  // The atom's own symbol colour (0 for an invalid atom or none set);
  // writing gives the atom that colour and draws.
  TColor AtColor(int32_t AtIx) const;
  void SetAtColor(int32_t AtIx, TColor Value);
  // 1 bold, 2 inverted, 4 italic (combined); writing keeps the low three
  // bits of Value and draws.
  uint8_t AtVisAttrib(int32_t AtIx) const;
  void SetAtVisAttrib(int32_t AtIx, uint8_t Value);
  // The bounds (pixels) of drawing with the clip flag; no drawing.
  int32_t ClipBoundary(ChemGrph::TDirection Dir) const { return FClipBounds[Dir]; }
  void SetClipBoundary(ChemGrph::TDirection Dir, int32_t Value) { FClipBounds[Dir] = Value; }

  // Draws the structure scaled into the box (llx, lly)-(urx, ury) of Canvas
  // without clearing anything; the canvas font becomes "Courier New" of the
  // size the scale gives.
  void ShowMoleculeInABox(TCanvas *Canvas, TCGDispMode DispMode, int32_t llx, int32_t lly,
                          int32_t urx, int32_t ury, int32_t MaxBondLeng);
  // The smallest ring, through one of the six atoms nearest to (x, y), whose
  // atoms lie closest to the point (structure coordinates); a ring of size
  // 0 when there is none. Clears AtFlag of all atoms.
  void FindRingNextToCursor(float x, float y, RingType &Ring);
  // The unbranched chain through the atom of at most two neighbours nearest
  // to (x, y), ordered from the end of smaller x, ends included; returns its
  // length (0 and an empty list when no atom qualifies). A walk around a
  // ring stops where it meets an atom already listed.
  int32_t FindChainNexttoCursor(float x, float y, AtListType &ChainAtoms);
  // Relaxes the layout by 100 x NAtoms random moves towards bonds of
  // IdealDist (coordinate units), keeping only moves that do not lower the
  // score; draws once at the end. Nothing happens for IdealDist <= 0. Uses
  // the shared generator (RandSeed repeats a layout).
  void OptimizeMolShape(int32_t IdealDist);

  // Drawing steps, with screen = coordinate x Scale + offset. With Clip the
  // bonds keep 4 pixels inside the clip bounds and labels closer than 40
  // pixels to them are left out.
  void DrawMolRaw(TCGDispMode DispMode, double Scale, double XOffset, double YOffset, bool Clip,
                  TCanvas *Canvas);
  // The bonds of atom AtIx; Once draws a bond only from its atom of the
  // smaller number. Line ends stop at the labels LabelMode gives.
  void DrawConnections(int32_t AtIx, bool Once, TCGDispMode LabelMode, double Scale,
                       double XOffset, double YOffset, bool Clip, TCanvas *Canvas);
  void DispElemSymb(int32_t AtIx, TCGDispMode DispMode, double Scale, double XOffset,
                    double YOffset, bool Clip, TCanvas *Canvas);
  // The symbol with implied hydrogens and charge ("NH2", "NH3+", "Na+");
  // returns its length.
  int32_t ConstructElemSymb(int32_t AtIx, std::string &Text) const;
  // Fires OnMoveOverStruct when it is assigned.
  void MoveOverStruct(int32_t ClosestAtom, double Dist, TShiftState Shift, double x, double y);

protected:
  void Paint() override;
  void MouseMove(TShiftState Shift, int32_t X, int32_t Y) override;

private:
  // Scale, offsets and symbol font size that fit the structure into a box
  // of W x H pixels centred at (CX, CY), Margin pixels less on each axis.
  struct TFit {
    double Scale, XOff, YOff;
    int32_t FontSize;
  };
  TFit fitStructure(int32_t W, int32_t H, int32_t Margin, double CX, double CY,
                    int32_t MaxBond) const;
  void structureChanged(TObject *Sender);
  void drawNow();
  // Label length (characters) of atom AtIx under LabelMode, for shortening.
  int32_t labelLength(int32_t AtIx, TCGDispMode LabelMode) const;

  TColor FColorBakG = clBtnFace;
  TColor FMolColor = 0x000080;
  TColor FColBlackLine = 0x000000;
  TColor FColGrayLine = 0x808080;
  TColor FColWhiteLine = 0xFFFFFF;
  TColorScheme FColorScheme = csBWG;
  // Scale, x offset, y offset of the last drawing.
  std::array<double, 3> FTransForm{1.0, 0.0, 0.0};
  int32_t FMaxBondLeng = 30;
  TFrameStyle FFrameStyle = fsRaised;
  std::array<int32_t, 4> FClipBounds{0, 0, 800, 600};
  TCGDispMode FDispMode = dmSkeleton;
  bool FSuppressPaint = true;
  bool FDrawAsIs = false;
  std::unique_ptr<TCTab> FStructure;
};

} // namespace zyr
