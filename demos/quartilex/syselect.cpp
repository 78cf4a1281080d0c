#include "syselect.h"

#include "formbuild.h"
#include "platform/ZYP_Dialogs.h"

namespace zyr::quartilex {

namespace {
using formbuild::Place;

// Glyphs of 16 x 16 pixels; the bottom-left pixel's colour (the fill) is
// transparent on the button.
constexpr int32_t GlyphSize = 16;
constexpr TColor GlyphTransparent = 0xFF00FF;

void startGlyph(TBitmap &B, TColor Pen) {
  B.SetWidth(GlyphSize);
  B.SetHeight(GlyphSize);
  TCanvas *k = B.Canvas();
  k->Brush()->SetColor(GlyphTransparent);
  k->FillRect(TRect(0, 0, GlyphSize, GlyphSize));
  k->Pen()->SetColor(Pen);
  k->Pen()->SetWidth(3);
}

// A green tick.
void okGlyph(TBitmap &B) {
  startGlyph(B, 0x008000);
  TCanvas *k = B.Canvas();
  k->MoveTo(2, 8);
  k->LineTo(6, 12);
  k->LineTo(14, 3);
}

// A red cross.
void cancelGlyph(TBitmap &B) {
  startGlyph(B, 0x0000C0);
  TCanvas *k = B.Canvas();
  k->MoveTo(3, 3);
  k->LineTo(13, 13);
  k->MoveTo(13, 3);
  k->LineTo(3, 13);
}

TSpeedButton *glyphButton(TWinControl *Parent, const char *Name, const char *Caption,
                          void (*Draw)(TBitmap &), int32_t Left) {
  auto *b = Place<TSpeedButton>(Parent, Left, 5, 80, 27);
  b->SetName(Name);
  b->SetCaption(Caption);
  TBitmap glyph;
  Draw(glyph);
  b->SetGlyph(&glyph);
  return b;
}
} // namespace

TFrmSySelect::TFrmSySelect(TComponent *AOwner) : TForm(AOwner) {
  SetName("FrmSySelect");
  SetCaption("Select a Symbol");
  SetBorderStyle(bsDialog);
  SetClientWidth(261);
  SetClientHeight(234);
  SetPosition(poScreenCenter);

  Panel1 = Place<TPanel>(this, 0, 0, 261, 37);
  Panel1->SetName("Panel1");
  Panel1->SetAlign(alTop);
  SBCancel = glyphButton(Panel1, "SBCancel", "Cancel", cancelGlyph, 88);
  SBOK = glyphButton(Panel1, "SBOK", "OK", okGlyph, 174);

  MarkSel1 = Place<TMarkSel>(this, 0, 37, 261, 197);
  MarkSel1->SetName("MarkSel1");
  MarkSel1->SetAlign(alClient);
  MarkSel1->SetNrOfColumns(8);
  MarkSel1->SetNrOfRows(6);
  MarkSel1->SetColorBackGnd(clBtnFace);
  MarkSel1->SetColorMarks(clBlack);
  MarkSel1->SetColorHiLiteBG(clRed);
  MarkSel1->SetColorHiLiteSymbol(clWhite);
  MarkSel1->SetColorSelFG(clWhite);
  MarkSel1->SetColorSelBG(clNavy);
  MarkSel1->SetFrameStyle(fsEngraved);
  MarkSel1->SetSelected(-1);

  SBOK->OnClick = [this](TObject *S) { SBOKClick(S); };
  SBCancel->OnClick = [this](TObject *S) { SBCancelClick(S); };
  MarkSel1->OnMarkDblClick = [this](TObject *S, int32_t X, int32_t Y, int32_t Mark) {
    MarkSel1MarkDblClick(S, X, Y, Mark);
  };
}

void TFrmSySelect::SBOKClick(TObject *) { SetModalResult(mrOk); }

void TFrmSySelect::SBCancelClick(TObject *) { SetModalResult(mrCancel); }

void TFrmSySelect::MarkSel1MarkDblClick(TObject *, int32_t, int32_t, int32_t) {
  SetModalResult(mrOk);
}

} // namespace zyr::quartilex
