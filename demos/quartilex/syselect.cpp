/*
 * Symbol dialog read from its form document; once read, the callback fetches the components, draws
 * the OK and Cancel glyphs and binds the handlers. OK and a double click on a mark set the modal
 * result to mrOk, Cancel to mrCancel, which ends ShowModal; the picked mark stays in MarkSel1 for
 * the caller.
 */
#include "syselect.h"

#include "platform/ZYP_Dialogs.h"
#include "platform/ZYP_FormResource.h"
#include "widgets/ZYR_widgets_register.h"

namespace zyr::quartilex {

namespace {
// Glyphs of 16 x 16 pixels; the bottom-left pixel's colour (the fill) is
// transparent on the button.
constexpr int32_t GlyphSize = 16;
constexpr TColor GlyphTransparent = 0xFF00FF;

// The whole bitmap is filled with the transparent colour first, so every pixel the lines miss, the
// bottom-left one included, stays transparent; lines are 3 pixels wide.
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

void setGlyph(TSpeedButton *Button, void (*Draw)(TBitmap &)) {
  TBitmap glyph;
  Draw(glyph);
  Button->SetGlyph(&glyph);
}
} // namespace

TFrmSySelect::TFrmSySelect(TComponent *AOwner) : TForm(AOwner) {
  RegisterWidgetsComponents();
  ReadFormResourceFile(this, ":/quartilex/syselect.ui", [this] {
    Panel1 = FormComponent<TPanel>(this, "Panel1");
    SBCancel = FormComponent<TSpeedButton>(this, "SBCancel");
    SBOK = FormComponent<TSpeedButton>(this, "SBOK");
    MarkSel1 = FormComponent<TMarkSel>(this, "MarkSel1");
    // The glyphs are drawn, not stored.
    setGlyph(SBCancel, cancelGlyph);
    setGlyph(SBOK, okGlyph);

    SBOK->OnClick = [this](TObject *S) { SBOKClick(S); };
    SBCancel->OnClick = [this](TObject *S) { SBCancelClick(S); };
    MarkSel1->OnMarkDblClick = [this](TObject *S, int32_t X, int32_t Y, int32_t Mark) {
      MarkSel1MarkDblClick(S, X, Y, Mark);
    };
  });
}

void TFrmSySelect::SBOKClick(TObject *) { SetModalResult(mrOk); }

void TFrmSySelect::SBCancelClick(TObject *) { SetModalResult(mrCancel); }

// Position and mark are ignored here; the caller reads the selection from MarkSel1.
void TFrmSySelect::MarkSel1MarkDblClick(TObject *, int32_t, int32_t, int32_t) {
  SetModalResult(mrOk);
}

} // namespace zyr::quartilex
