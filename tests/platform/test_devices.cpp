/*
 * Tests the platform devices. The clipboard gives back the text and the bitmap put on it, and once
 * cleared it has neither. The printer writes one PDF file per document between BeginDoc and
 * EndDoc, and pages are counted from the page objects in that file. Calls made in the wrong state
 * throw EPrinter or EInvalidGraphicOperation. The screen reports its resolution, its size and its
 * fonts.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "platform/ZYP_Clipbrd.h"
#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Printers.h"
#include "platform/ZYP_Screen.h"
#include "tests/platform/graphics_helpers.h"

using namespace zyr;
using namespace zyr::testing_graphics;

TEST(Clipboard, ReturnsTheTextAndBitmapThatWereSet) {
  TClipboard *cb = Clipboard();
  // Non-ASCII letters, a tab and a newline must come back unchanged.
  cb->SetAsText("Grüße\tline\n2");
  EXPECT_TRUE(cb->HasFormat(CF_TEXT));
  EXPECT_EQ(cb->AsText(), "Grüße\tline\n2");

  TBitmap a(7, 5);
  // Each pixel's colour comes from its x and y, so a shifted or swapped pixel fails the comparison
  // below.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      a.Canvas()->SetPixels(x, y, RGB(uint8_t(x * 30), uint8_t(y * 50), 77));
  cb->Assign(&a);
  EXPECT_TRUE(cb->HasFormat(CF_BITMAP));
  TBitmap b;
  b.Assign(cb);
  ASSERT_EQ(b.Width(), 7);
  ASSERT_EQ(b.Height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(b.Canvas()->Pixels(x, y), a.Canvas()->Pixels(x, y));

  cb->Clear();
  EXPECT_FALSE(cb->HasFormat(CF_BITMAP));
  EXPECT_EQ(cb->AsText(), "");
  // Assigning from a clipboard that holds no bitmap throws and leaves b at its earlier size of 7
  // by 5.
  EXPECT_THROW(b.Assign(cb), EInvalidGraphic);
  EXPECT_EQ(b.Width(), 7);
}

namespace {
std::string ReadFile(const std::string &name) {
  std::ifstream f(name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

int CountPages(const std::string &pdf) {
  // Page objects, not the page tree ("/Type /Pages").
  int n = 0;
  const std::string key = "/Type /Page";
  for (size_t i = pdf.find(key); i != std::string::npos; i = pdf.find(key, i + 1))
    n += i + key.size() >= pdf.size() || pdf[i + key.size()] != 's';
  return n;
}
} // namespace

TEST(Printer, WritesOnePdfPagePerPage) {
  TPrinter *p = Printer();
  const std::string name = "/tmp/zyr_printer_" + std::to_string(getpid()) + ".pdf";
  p->SetFileName(name);
  p->SetTitle("test");
  EXPECT_FALSE(p->Printing());
  // Before BeginDoc, starting a page throws EPrinter and drawing on the canvas throws
  // EInvalidGraphicOperation.
  EXPECT_THROW(p->NewPage(), EPrinter);
  EXPECT_THROW(p->Canvas()->LineTo(10, 10), EInvalidGraphicOperation);
  EXPECT_GT(p->PageWidth(), 4000); // A4 at 600 pixels per inch
  EXPECT_GT(p->PageHeight(), p->PageWidth());

  p->BeginDoc();
  EXPECT_TRUE(p->Printing());
  // While printing, a second BeginDoc or a new file name is refused.
  EXPECT_THROW(p->BeginDoc(), EPrinter);
  EXPECT_THROW(p->SetFileName("other.pdf"), EPrinter);
  TCanvas *c = p->Canvas();
  EXPECT_TRUE(c->IsPrinterCanvas());
  EXPECT_EQ(c->Font()->PixelsPerInch(), 600);
  EXPECT_EQ(p->PageNumber(), 1);
  for (int page = 0; page < 3; ++page) {
    // BeginDoc already opens page 1, so NewPage starts only pages 2 and 3.
    if (page > 0)
      p->NewPage();
    c->TextOut(600, 600, "Page " + std::to_string(page + 1));
    c->MoveTo(600, 900);
    c->LineTo(3000, 900);
    c->Rectangle(600, 1000, 1800, 1600);
  }
  EXPECT_EQ(p->PageNumber(), 3);
  // Text on the printer keeps its point size: about 9/72 inch at 600 dpi.
  EXPECT_GT(c->TextHeight("X"), 60);
  p->EndDoc();
  EXPECT_FALSE(p->Printing());
  EXPECT_THROW(p->EndDoc(), EPrinter);

  const std::string pdf = ReadFile(name);
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(CountPages(pdf), 3);
  std::remove(name.c_str());

  // A second document replaces the first.
  p->BeginDoc();
  // An empty document still has one page, and it replaces the three-page file under the same name.
  p->EndDoc();
  EXPECT_EQ(CountPages(ReadFile(name)), 1);
  std::remove(name.c_str());

  // An output file that cannot be created is reported.
  p->SetFileName("/nonexistent-dir/x.pdf");
  EXPECT_THROW(p->BeginDoc(), EPrinter);
  // A failed BeginDoc leaves the printer not printing.
  EXPECT_FALSE(p->Printing());
}

// One-pixel lines on the printer are vector lines: 100 lines across the
// page (4400 pixels each) stay a few kilobytes, where one mark per pixel
// would take megabytes; a line reaching far off the page ends at once.
TEST(Printer, OnePixelLinesAreVectorLines) {
  TPrinter *p = Printer();
  const std::string name = "/tmp/zyr_printer_lines_" + std::to_string(getpid()) + ".pdf";
  p->SetFileName(name);
  p->BeginDoc();
  p->EndDoc();
  // The size of an empty document is the baseline, so the bound below measures only what is drawn.
  const size_t empty = ReadFile(name).size();
  p->BeginDoc();
  TCanvas *c = p->Canvas();
  for (TPenStyle style : {psSolid, psDot})
    for (int i = 0; i < 50; ++i) {
      c->Pen()->SetStyle(style);
      // The dotted lines lie 1500 pixels lower than the solid ones, so the two sets do not
      // overlap.
      c->MoveTo(200, 200 + 30 * i + (style == psDot ? 1500 : 0));
      c->LineTo(4600, 200 + 30 * i + (style == psDot ? 1500 : 0));
    }
  c->Pen()->SetStyle(psSolid);
  c->MoveTo(300, 4000);
  // The far end is the largest int. The size bound below only holds if this line is not drawn one
  // point at a time.
  c->LineTo(2147483647, 4001);
  const TPoint star[] = {{2000, 5000}, {2500, 6000}, {1500, 5400}, {2500, 5400}, {1500, 6000}};
  c->Polygon(star, 5);
  p->EndDoc();
  const size_t size = ReadFile(name).size();
  EXPECT_GT(size, empty);
  EXPECT_LT(size, empty + 40000) << size;
  std::remove(name.c_str());
}

TEST(Screen, ResolutionSizeAndFonts) {
  TScreen *s = Screen();
  EXPECT_EQ(s->PixelsPerInch(), 96);
  EXPECT_GT(s->Width(), 0);
  EXPECT_GT(s->Height(), 0);
  TStringList *fonts = s->Fonts();
  EXPECT_GE(fonts->IndexOf("DejaVu Sans"), 0);
  EXPECT_TRUE(s->IsOutlineFont("DejaVu Sans"));
  EXPECT_FALSE(s->IsOutlineFont("No Such Font Family"));
}
