#include "umainfrm.h"

#include "formbuild.h"

namespace zyr::harmonix {

namespace {
using formbuild::Place;

// Positions of bars 1 to 8 / 10 to 16; a bar runs from -100 (top) to 100.
constexpr TPreset PresetSquare{{0, -100, 0, 33, 0, -20, 0, 16}, {0, 0, 0, 0, 0, 0, 0}};
constexpr TPreset PresetSawTooth{{0, 0, 0, 0, 0, 0, 0, 0}, {-64, -32, -21, -16, -13, -11, -9}};
constexpr TPreset PresetHalfSine{{-32, -50, -21, 0, 4, 0, -2, 0}, {0, 0, 0, 0, 0, 0, 0}};
constexpr TPreset PresetTriangle{{0, 0, 0, 0, 0, 0, 0, 0}, {-81, 0, 9, 0, -3, 0, 2}};
constexpr TPreset PresetReset{{0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}};

// The bars stand in eight evenly spaced columns from above "x0" to above
// "x7" of the label under the first row: bar n (1..8) in column n - 1,
// bar n (10..16) under bar n - 8.
constexpr int32_t BarWidth = 17, BarHeight = 130;
constexpr int32_t RealRowTop = 10, ImagRowTop = 168, LabelLeft = 8;

// Horizontal centre of the name "x<Point>" within the label, in the
// label's parent's pixels.
int32_t nameCentre(TLabel *Label, int32_t Point) {
  TBitmap measure;
  measure.Canvas()->Font()->Assign(Label->Font());
  const std::string text = Label->Caption(), name = "x" + std::to_string(Point);
  const size_t at = text.find(name);
  return Label->Left() + measure.Canvas()->TextWidth(text.substr(0, at)) +
         measure.Canvas()->TextWidth(name) / 2;
}

// A bar at position p gives the coefficient -p / 100 x the spectrum size:
// pushing the thumb up makes it positive.
double coefficient(const TScrollBar *Bar) { return -Bar->Position() / 100.0 * SpectrumPoints; }
} // namespace

TForm1::TForm1(TComponent *AOwner) : TForm(AOwner) {
  SetName("Form1");
  SetCaption("Fourier Synthesis by Inverse FFT");
  SetBorderStyle(bsDialog);
  SetClientWidth(656);
  SetClientHeight(445);
  SetPosition(poScreenCenter);

  Label1 = formbuild::Label(this, "x0    x1    x2   x3   x4    x5   x6    x7", LabelLeft,
                            RealRowTop + BarHeight + 4);
  Label1->Font()->SetSize(8);
  const int32_t first = nameCentre(Label1, 0), last = nameCentre(Label1, 7);
  for (int32_t n = 1; n <= 16; ++n) {
    if (n == 9)
      continue;
    auto *bar = new TScrollBar(this);
    bar->SetParent(this);
    bar->SetName("ScrollBar" + std::to_string(n));
    bar->SetKind(sbVertical);
    const int32_t column = n <= 8 ? n - 1 : n - 9;
    bar->SetBounds(first + (last - first) * column / 7 - BarWidth / 2,
                   n <= 8 ? RealRowTop : ImagRowTop, BarWidth, BarHeight);
    bar->SetParams(0, -100, 100);
    bar->SetLargeChange(10);
    FBars[size_t(n)] = bar;
  }

  BButSquare = formbuild::Button(this, "BButSquare", "Square", 12, 318, 88);
  BButSaw = formbuild::Button(this, "BButSaw", "Saw Tooth", 106, 318, 88);
  BButHalfSine = formbuild::Button(this, "BButHalfSine", "Half Sine", 12, 348, 88);
  BButTriangle = formbuild::Button(this, "BButTriangle", "Triangle", 106, 348, 88);
  BButReset = formbuild::Button(this, "BButReset", "Reset", 12, 408, 88);
  BButExit = formbuild::Button(this, "BButExit", "Exit", 106, 408, 88);

  Kartex1 = Place<TKartex>(this, 207, 12, 441, 421);
  Kartex1->SetName("Kartex1");
  Kartex1->SetGridStyle(gsDotLines);
  Kartex1->SetGridColor(clSilver);
  Kartex1->SetMouseAction(maZoomDrag);
  Kartex1->SetShadowWidth(10);
  Kartex1->Scale1X()->SetRangeLow(0);
  Kartex1->Scale1X()->SetRangeHigh(500);
  Kartex1->Scale1Y()->SetRangeLow(-5);
  Kartex1->Scale1Y()->SetRangeHigh(5);
  Kartex1->Loaded();

  FastFourier1 = new TFastFourier(this);
  FastFourier1->SetName("FastFourier1");
  FastFourier1->SetSpectrumSize(SpectrumPoints);
  FastFourier1->SetWeightingWindow(fwRectangle);

  OnCreate = [this](TObject *S) { FormCreate(S); };
  for (TScrollBar *bar : FBars)
    if (bar != nullptr)
      bar->OnChange = [this](TObject *S) { ScrollBar8Change(S); };
  BButSquare->OnClick = [this](TObject *S) { BButSquareClick(S); };
  BButSaw->OnClick = [this](TObject *S) { BButSawClick(S); };
  BButHalfSine->OnClick = [this](TObject *S) { BButHalfSineClick(S); };
  BButTriangle->OnClick = [this](TObject *S) { BButTriangleClick(S); };
  BButReset->OnClick = [this](TObject *S) { BButResetClick(S); };
  BButExit->OnClick = [this](TObject *S) { BButExitClick(S); };
}

TScrollBar *TForm1::ScrollBar(int32_t Number) const {
  return Number >= 1 && Number <= 16 ? FBars[size_t(Number)] : nullptr;
}

void TForm1::FormCreate(TObject *) { PlottingEnabled = true; }

void TForm1::ScrollBar8Change(TObject *) {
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
  Kartex1->AddMoveToItem(1, FastFourier1->GetReal(1));
  // Two periods of the 256-point signal.
  for (int32_t i = 1; i <= int32_t(2 * SpectrumPoints); ++i)
    Kartex1->AddLineToItem(i, FastFourier1->GetReal((i - 1) % int32_t(SpectrumPoints) + 1));
  Kartex1->ShowItems();
}

void TForm1::ApplyPreset(const TPreset &Preset) {
  PlottingEnabled = false;
  for (int32_t i = 1; i <= 8; ++i)
    FBars[size_t(i)]->SetPosition(Preset.Real[size_t(i - 1)]);
  for (int32_t i = 10; i <= 16; ++i)
    FBars[size_t(i)]->SetPosition(Preset.Imag[size_t(i - 10)]);
  PlottingEnabled = true;
  ScrollBar8Change(this);
}

void TForm1::BButSquareClick(TObject *) { ApplyPreset(PresetSquare); }
void TForm1::BButSawClick(TObject *) { ApplyPreset(PresetSawTooth); }
void TForm1::BButHalfSineClick(TObject *) { ApplyPreset(PresetHalfSine); }
void TForm1::BButTriangleClick(TObject *) { ApplyPreset(PresetTriangle); }
void TForm1::BButResetClick(TObject *) { ApplyPreset(PresetReset); }
void TForm1::BButExitClick(TObject *) { Close(); }

} // namespace zyr::harmonix
