/*
 * Builds the synthesis form from its document and keeps its 15 scroll bars in FBars, indexed by
 * bar number, with slots 0 and 9 left null. All the bars share one change handler. It loads every
 * bar position into the FFT's spectrum as a coefficient, runs the inverse transform and redraws
 * two periods on the chart. Presets move the bars with plotting turned off, so any change events
 * fired during the move do not redraw, and then draw once.
 */
#include "umainfrm.h"

#include "charting/ZYR_charting_register.h"
#include "numerics/ZYR_numerics_register.h"
#include "platform/ZYP_FormResource.h"

namespace zyr::harmonix {

namespace {
// Positions of bars 1 to 8 / 10 to 16; a bar runs from -100 (top) to 100.
constexpr TPreset PresetSquare{{0, -100, 0, 33, 0, -20, 0, 16}, {0, 0, 0, 0, 0, 0, 0}};
// The imaginary values are -64/(n-1) for point n, rounded: point 2 gives -64, point 3 gives -32,
// and point 8 gives -64/7, about -9.
constexpr TPreset PresetSawTooth{{0, 0, 0, 0, 0, 0, 0, 0}, {-64, -32, -21, -16, -13, -11, -9}};
constexpr TPreset PresetHalfSine{{-32, -50, -21, 0, 4, 0, -2, 0}, {0, 0, 0, 0, 0, 0, 0}};
// The odd harmonics k = n-1 carry 81/k² with alternating sign: k=1 gives 81, k=3 gives 9, k=5
// gives about 3, and k=7 gives about 2.
constexpr TPreset PresetTriangle{{0, 0, 0, 0, 0, 0, 0, 0}, {-81, 0, 9, 0, -3, 0, 2}};
constexpr TPreset PresetReset{{0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}};

// A bar at position p gives the coefficient -p / 100 x the spectrum size:
// pushing the thumb up makes it positive.
double coefficient(const TScrollBar *Bar) { return -Bar->Position() / 100.0 * SpectrumPoints; }
} // namespace

TForm1::TForm1(TComponent *AOwner) : TForm(AOwner) {
  RegisterNumericsComponents();
  // Both libraries are registered before the read, so that the FFT and chart components the
  // document names can be created.
  RegisterChartingComponents();
  ReadFormResourceFile(this, ":/harmonix/umainfrm.ui", [this] {
    Label1 = FormComponent<TLabel>(this, "Label1");
    Kartex1 = FormComponent<TKartex>(this, "Kartex1");
    FastFourier1 = FormComponent<TFastFourier>(this, "FastFourier1");
    BButSquare = FormComponent<TButton>(this, "BButSquare");
    BButSaw = FormComponent<TButton>(this, "BButSaw");
    BButHalfSine = FormComponent<TButton>(this, "BButHalfSine");
    BButTriangle = FormComponent<TButton>(this, "BButTriangle");
    BButReset = FormComponent<TButton>(this, "BButReset");
    BButExit = FormComponent<TButton>(this, "BButExit");
    // The bars are looked up by the names ScrollBar1 to ScrollBar16, skipping 9, and FBars[n]
    // holds bar n.
    for (int32_t n = 1; n <= 16; ++n)
      if (n != 9) {
        TScrollBar *bar = FormComponent<TScrollBar>(this, "ScrollBar" + std::to_string(n));
        // Every bar gets the same handler. It recomputes from all the bars, so the sender is never
        // read.
        bar->OnChange = [this](TObject *S) { ScrollBar8Change(S); };
        FBars[size_t(n)] = bar;
      }

    OnCreate = [this](TObject *S) { FormCreate(S); };
    BButSquare->OnClick = [this](TObject *S) { BButSquareClick(S); };
    BButSaw->OnClick = [this](TObject *S) { BButSawClick(S); };
    BButHalfSine->OnClick = [this](TObject *S) { BButHalfSineClick(S); };
    BButTriangle->OnClick = [this](TObject *S) { BButTriangleClick(S); };
    BButReset->OnClick = [this](TObject *S) { BButResetClick(S); };
    BButExit->OnClick = [this](TObject *S) { BButExitClick(S); };
  });
}

TScrollBar *TForm1::ScrollBar(int32_t Number) const {
  // The numbers 0 and 9 pass the range check, but their slots stay nullptr.
  return Number >= 1 && Number <= 16 ? FBars[size_t(Number)] : nullptr;
}

// Plotting is enabled only once the create event has run, so changes made while the form loads
// store coefficients without drawing.
void TForm1::FormCreate(TObject *) { PlottingEnabled = true; }

void TForm1::ScrollBar8Change(TObject *) {
  // Clearing first leaves every spectral point above 8 at zero.
  FastFourier1->ClearData();
  for (int32_t i = 1; i <= 8; ++i)
    FastFourier1->SetReal(i, coefficient(FBars[size_t(i)]));
  for (int32_t i = 2; i <= 8; ++i)
    FastFourier1->SetImag(i, coefficient(FBars[size_t(i + 8)]));
  if (!PlottingEnabled)
    return;
  FastFourier1->InverseTransform();
  Kartex1->ClearItems();
  Kartex1->SetDataColor(TColor(0x800000));
  // The path starts at sample 1, and the loop then lines through samples 1 to 256 twice, wrapping
  // by the modulo.
  Kartex1->AddMoveToItem(1, FastFourier1->GetReal(1));
  // Two periods of the 256-point signal.
  for (int32_t i = 1; i <= int32_t(2 * SpectrumPoints); ++i)
    Kartex1->AddLineToItem(i, FastFourier1->GetReal((i - 1) % int32_t(SpectrumPoints) + 1));
  Kartex1->ShowItems();
}

void TForm1::ApplyPreset(const TPreset &Preset) {
  // Plotting is off while the bars move, so that any change events fired by SetPosition do not
  // redraw.
  PlottingEnabled = false;
  for (int32_t i = 1; i <= 8; ++i)
    FBars[size_t(i)]->SetPosition(Preset.Real[size_t(i - 1)]);
  for (int32_t i = 10; i <= 16; ++i)
    FBars[size_t(i)]->SetPosition(Preset.Imag[size_t(i - 10)]);
  PlottingEnabled = true;
  // One explicit call then stores the final positions and draws.
  ScrollBar8Change(this);
}

void TForm1::BButSquareClick(TObject *) { ApplyPreset(PresetSquare); }
void TForm1::BButSawClick(TObject *) { ApplyPreset(PresetSawTooth); }
void TForm1::BButHalfSineClick(TObject *) { ApplyPreset(PresetHalfSine); }
void TForm1::BButTriangleClick(TObject *) { ApplyPreset(PresetTriangle); }
void TForm1::BButResetClick(TObject *) { ApplyPreset(PresetReset); }
void TForm1::BButExitClick(TObject *) { Close(); }

} // namespace zyr::harmonix
