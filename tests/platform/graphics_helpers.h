// Pixel helpers shared by the graphics tests.
#pragma once

#include <string>
#include <vector>

#include "platform/ZYP_Graphics.h"

namespace zyr::testing_graphics {

// Reads the bitmap's pixels whatever the clip and origin of its canvas.
struct Reader {
  TCanvas k;
  explicit Reader(TBitmap &b) { k.SetSurface(b.Canvas()->Surface()); }
  TColor operator()(int x, int y) { return k.Pixels(x, y); }
};

// Every pixel of the bitmap, row by row.
inline std::vector<TColor> Pixels(TBitmap &b) {
  Reader r(b);
  std::vector<TColor> px;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      px.push_back(r(x, y));
  return px;
}

// Sets every pixel of the bitmap from Px, row by row (Pixels' order).
inline void PutPixels(TBitmap &b, const std::vector<TColor> &Px) {
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      b.Canvas()->SetPixels(x, y, Px[size_t(y) * size_t(b.Width()) + size_t(x)]);
}

// The pixels Px (W x H, Pixels' order) with Draw(canvas) drawn over them:
// what a bitmap holding Px shows after that drawing.
template <typename F>
std::vector<TColor> DrawnOver(const std::vector<TColor> &Px, int W, int H, F Draw) {
  TBitmap b(W, H);
  PutPixels(b, Px);
  Draw(*b.Canvas());
  return Pixels(b);
}

inline int CountColor(TBitmap &b, TColor c) {
  Reader px(b);
  int n = 0;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      n += px(x, y) == c;
  return n;
}

// Bounding box of the pixels that differ from Background; empty when none.
inline TRect InkBounds(TBitmap &b, TColor Background) {
  Reader px(b);
  TRect r(b.Width(), b.Height(), -1, -1);
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (px(x, y) != Background) {
        r.Left = std::min(r.Left, x);
        r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x + 1);
        r.Bottom = std::max(r.Bottom, y + 1);
      }
  return r.Right < 0 ? TRect() : r;
}

// Fills the whole bitmap with c, ignoring the canvas's clip and origin and
// leaving its brush as it was.
inline void Clear(TBitmap &b, TColor c = clWhite) {
  Reader px(b);
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      px.k.SetPixels(x, y, c);
}

// Rows of the bitmap as text: '#' for Ink, '.' for anything else.
inline std::string Picture(TBitmap &b, TColor Ink) {
  Reader px(b);
  std::string s;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x)
      s += px(x, y) == Ink ? '#' : '.';
    s += '\n';
  }
  return s;
}

} // namespace zyr::testing_graphics
