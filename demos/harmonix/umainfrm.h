// Fourier synthesis: 15 vertical scroll bars set the real parts of the
// first eight spectral points and the imaginary parts of points 2 to 8;
// the inverse FFT of the 256-point spectrum is drawn over two periods.
// Preset buttons load a square wave, a saw tooth, a half sine and a
// triangle; "Reset" sets every coefficient to zero.
#pragma once

#include <array>

#include "charting/ZYR_kartex.h"
#include "numerics/ZYR_fourier.h"
#include "platform/ZYP_ExtCtrls.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_StdCtrls.h"

namespace zyr::harmonix {

constexpr uint32_t SpectrumPoints = 256;

// Bar positions of a preset: bars 1 to 8 (real parts of points 1 to 8),
// bars 10 to 16 (imaginary parts of points 2 to 8).
struct TPreset {
  std::array<int32_t, 8> Real;
  std::array<int32_t, 7> Imag;
};

class TForm1 : public TForm {
public:
  explicit TForm1(TComponent *AOwner);

  // ScrollBar1 .. ScrollBar8 and ScrollBar10 .. ScrollBar16 by number;
  // nullptr for other numbers (the form has no ninth bar).
  TScrollBar *ScrollBar(int32_t Number) const;
  TLabel *Label1;
  TKartex *Kartex1;
  TButton *BButSquare;
  TButton *BButSaw;
  TButton *BButHalfSine;
  TButton *BButTriangle;
  TButton *BButReset;
  TButton *BButExit;
  TFastFourier *FastFourier1;

  // While false, scroll-bar changes store the coefficients but draw
  // nothing (set when the form is created, cleared while a preset moves
  // the bars).
  bool PlottingEnabled = false;

  void FormCreate(TObject *Sender);
  // The change handler of every scroll bar.
  void ScrollBar8Change(TObject *Sender);
  void BButSquareClick(TObject *Sender);
  void BButSawClick(TObject *Sender);
  void BButHalfSineClick(TObject *Sender);
  void BButTriangleClick(TObject *Sender);
  void BButResetClick(TObject *Sender);
  void BButExitClick(TObject *Sender);

  // Moves the bars to the preset's positions and draws once.
  void ApplyPreset(const TPreset &Preset);

private:
  std::array<TScrollBar *, 17> FBars{};
};

} // namespace zyr::harmonix
