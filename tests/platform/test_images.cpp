#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/ZYP_Graphics.h"
#include "platform/ZYP_Jpeg.h"
#include "tests/platform/graphics_helpers.h"

using namespace zyr;
using namespace zyr::testing_graphics;

namespace {

std::string TempName(const std::string &suffix) {
  return "/tmp/zyr_images_" + std::to_string(getpid()) + "_" + suffix;
}

// A bitmap whose every pixel differs from its neighbours.
void FillPattern(TBitmap &b) {
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x)
      b.Canvas()->SetPixels(x, y, RGB(uint8_t(x * 37 + y), uint8_t(y * 53 + 7), uint8_t(x * y)));
}

void ExpectSamePixels(TBitmap &a, TBitmap &b) {
  ASSERT_EQ(a.Width(), b.Width());
  ASSERT_EQ(a.Height(), b.Height());
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      ASSERT_EQ(a.Canvas()->Pixels(x, y), b.Canvas()->Pixels(x, y)) << x << "," << y;
}

// A JPEG of a colour ramp, made with the platform's encoder.
std::vector<uint8_t> MakeJpeg(int w, int h) {
  TBitmap src(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      src.Canvas()->SetPixels(x, y, x < w / 2 ? clRed : clBlue);
  TMemoryStream ms;
  EncodeJpegForTests(src, ms, 95);
  return std::vector<uint8_t>(ms.Memory(), ms.Memory() + ms.Size());
}

// Overwrites the frame size in the first SOF marker.
void PatchJpegSize(std::vector<uint8_t> &data, int w, int h) {
  for (size_t i = 0; i + 8 < data.size(); ++i)
    if (data[i] == 0xFF && (data[i + 1] == 0xC0 || data[i + 1] == 0xC2)) {
      data[i + 5] = uint8_t(h >> 8);
      data[i + 6] = uint8_t(h);
      data[i + 7] = uint8_t(w >> 8);
      data[i + 8] = uint8_t(w);
      return;
    }
  FAIL() << "no frame header";
}

void LoadJpeg(TJPEGImage &j, const std::vector<uint8_t> &data) {
  TMemoryStream ms;
  ms.WriteBuffer(data.data(), int64_t(data.size()));
  ms.SetPosition(0);
  j.LoadFromStream(ms);
}

} // namespace

TEST(Bitmap, BmpAndPngRoundTripsArePixelIdentical) {
  struct Case {
    const char *name;
    TPixelFormat format;
    bool png;
  };
  const Case cases[] = {{"bmp 32", pf32bit, false},
                        {"png 32", pf32bit, true},
                        {"bmp 24", pf24bit, false},
                        {"png 24", pf24bit, true}};
  for (const Case &cs : cases) {
    SCOPED_TRACE(cs.name);
    TBitmap a;
    a.SetPixelFormat(cs.format);
    a.SetSize(13, 7);
    FillPattern(a);
    TMemoryStream ms;
    a.SaveToStream(ms, cs.png ? bffPNG : bffBMP);
    ms.SetPosition(0);
    TBitmap b;
    b.LoadFromStream(ms);
    ExpectSamePixels(a, b);
  }
  // Files: the extension chooses the format.
  TBitmap a(9, 5);
  FillPattern(a);
  for (const char *ext : {".bmp", ".PNG"}) {
    const std::string name = TempName(std::string("rt") + ext);
    a.SaveToFile(name);
    FILE *f = std::fopen(name.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char head[2] = {0, 0};
    ASSERT_EQ(std::fread(head, 1, 2, f), 2u);
    std::fclose(f);
    EXPECT_EQ(head[0], std::string(ext) == ".bmp" ? 'B' : 0x89);
    TBitmap b;
    b.LoadFromFile(name);
    ExpectSamePixels(a, b);
    std::remove(name.c_str());
  }
}

TEST(Bitmap, DamagedDataIsRefusedAndTheBitmapKept) {
  TBitmap b(4, 4);
  Clear(b, clRed);
  const std::vector<std::string> inputs = {"", "hello", std::string("BM\x10\0\0\0", 6),
                                           std::string("\x89PNG\r\n\x1a\n\0\0", 10),
                                           // sides beyond 2^31 - 1, whose product
                                           // overflows 64 bits
                                           std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR"
                                                       "\xcb\xcb\xcb\xcb\xcb\xcb\xcb\xcb\0\0",
                                                       26),
                                           // sides within 2^31 - 1 whose pixel count
                                           // in bytes overflows 64 bits
                                           std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR"
                                                       "\x7a\x7a\x7a\x7a\x7a\x7a\x7a\x7a\0\0",
                                                       26)};
  for (const std::string &in : inputs) {
    TStringStream ss;
    ss.WriteBuffer(in.data(), int64_t(in.size()));
    ss.SetPosition(0);
    EXPECT_THROW(b.LoadFromStream(ss), EInvalidGraphic);
    EXPECT_EQ(b.Width(), 4);
    EXPECT_EQ(b.Canvas()->Pixels(3, 3), clRed);
  }
  EXPECT_THROW(b.LoadFromFile("/nonexistent/x.bmp"), EFOpenError);
}

namespace {

void put16(std::vector<uint8_t> &d, uint32_t v) {
  d.push_back(uint8_t(v));
  d.push_back(uint8_t(v >> 8));
}
void put32(std::vector<uint8_t> &d, uint32_t v) {
  put16(d, v & 0xFFFF);
  put16(d, v >> 16);
}

// The colour the test BMPs give pixel (x, y): one of eight pure colours, so
// that every bit depth stores it exactly.
TColor bmpColour(int x, int y, int bpp) {
  static const TColor c[8] = {clBlack, clRed, clLime, clBlue, clYellow, clFuchsia, clAqua, clWhite};
  return c[(x + 2 * y) % (bpp == 1 ? 2 : 8)];
}

// An uncompressed BMP file of the given bit depth (rows bottom up, or top
// down with TopDown), its pixels from bmpColour.
std::vector<uint8_t> MakeBmp(int w, int h, int bpp, bool TopDown = false) {
  const int colours = bpp <= 8 ? 1 << bpp : 0;
  const uint32_t stride = (uint32_t(w) * bpp + 31) / 32 * 4;
  const uint32_t off = 14 + 40 + 4 * colours;
  std::vector<uint8_t> d = {'B', 'M'};
  put32(d, off + stride * h);
  put32(d, 0);
  put32(d, off);
  put32(d, 40);
  put32(d, uint32_t(w));
  put32(d, uint32_t(TopDown ? -h : h));
  put16(d, 1);
  put16(d, uint16_t(bpp));
  for (int i = 0; i < 6; ++i)
    put32(d, 0);
  static const TColor pal[8] = {clBlack,  clRed,     clLime, clBlue,
                                clYellow, clFuchsia, clAqua, clWhite};
  for (int i = 0; i < colours; ++i) {
    const TColor c = i < 8 ? pal[i] : clGray;
    d.insert(d.end(), {GetBValue(c), GetGValue(c), GetRValue(c), 0});
  }
  for (int row = 0; row < h; ++row) {
    const int y = TopDown ? row : h - 1 - row;
    std::vector<uint8_t> line(stride, 0);
    for (int x = 0; x < w; ++x) {
      const TColor c = bmpColour(x, y, bpp);
      int index = 0;
      while (pal[index] != c)
        ++index;
      const uint8_t r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
      switch (bpp) {
      case 1: line[x / 8] |= uint8_t(index << (7 - x % 8)); break;
      case 4: line[x / 2] |= uint8_t(index << (x % 2 ? 0 : 4)); break;
      case 8: line[x] = uint8_t(index); break;
      case 16: {
        const uint16_t v = uint16_t((r >> 3) << 10 | (g >> 3) << 5 | (b >> 3));
        line[2 * x] = uint8_t(v);
        line[2 * x + 1] = uint8_t(v >> 8);
        break;
      }
      default:
        line[x * (bpp / 8)] = b;
        line[x * (bpp / 8) + 1] = g;
        line[x * (bpp / 8) + 2] = r;
      }
    }
    d.insert(d.end(), line.begin(), line.end());
  }
  return d;
}

void LoadBytes(TBitmap &b, const std::vector<uint8_t> &d) {
  TMemoryStream ms;
  if (!d.empty())
    ms.WriteBuffer(d.data(), int64_t(d.size()));
  ms.SetPosition(0);
  b.LoadFromStream(ms);
}

} // namespace

// A BMP whose pixel data is shorter than its header says is refused at
// every bit depth, the bitmap kept; the complete file loads exactly.
TEST(Bitmap, TruncatedBmpOfEveryDepthIsRefusedAndTheBitmapKept) {
  struct Case {
    int bpp;
    bool topDown;
  };
  for (const Case c : {Case{1, false}, Case{4, false}, Case{8, false}, Case{16, false},
                       Case{24, false}, Case{32, false}, Case{24, true}}) {
    SCOPED_TRACE(std::to_string(c.bpp) + (c.topDown ? " top down" : ""));
    const int w = 13, h = 7;
    const std::vector<uint8_t> full = MakeBmp(w, h, c.bpp, c.topDown);
    TBitmap b;
    LoadBytes(b, full);
    ASSERT_EQ(b.Width(), w);
    ASSERT_EQ(b.Height(), h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        // 16-bit pixels keep 5 bits a channel: 255 reads back as 248.
        ASSERT_EQ(b.Canvas()->Pixels(x, y),
                  c.bpp == 16 ? bmpColour(x, y, 16) & 0xF8F8F8 : bmpColour(x, y, c.bpp))
            << x << "," << y;
    TBitmap kept(3, 2);
    Clear(kept, clRed);
    for (size_t cut : {size_t(1), full.size() / 3, size_t(40)}) {
      SCOPED_TRACE(cut);
      const std::vector<uint8_t> part(full.begin(), full.end() - long(cut));
      EXPECT_THROW(LoadBytes(kept, part), EInvalidGraphic);
      EXPECT_EQ(kept.Width(), 3);
      EXPECT_EQ(kept.Canvas()->Pixels(2, 1), clRed);
    }
  }
}

// A valid 5800 x 5800 24-bit BMP (33.6 million pixels, 135 MB decoded) is
// within the largest map image and loads.
TEST(Bitmap, LargeBmpWithinTheMapImageLimitLoads) {
  const int w = 5800, h = 5800;
  std::vector<uint8_t> d = MakeBmp(8, 1, 24);
  const uint32_t stride = (w * 24 + 31) / 32 * 4, off = 54;
  d.resize(off);
  auto set32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      d[at + i] = uint8_t(v >> (8 * i));
  };
  set32(2, off + stride * h);
  set32(18, w);
  set32(22, h);
  d.resize(off + size_t(stride) * h, 0x40);
  d[off] = 0xFF; // blue at the bottom left (the first row stored)
  TBitmap b;
  LoadBytes(b, d);
  EXPECT_EQ(b.Width(), w);
  EXPECT_EQ(b.Height(), h);
  EXPECT_EQ(b.Canvas()->Pixels(0, h - 1), RGB(0x40, 0x40, 0xFF));
  EXPECT_EQ(b.Canvas()->Pixels(w - 1, 0), RGB(0x40, 0x40, 0x40));
}

TEST(Bitmap, SizePixelFormatAndScanLines) {
  TBitmap b;
  EXPECT_TRUE(b.Empty());
  b.SetWidth(5);
  EXPECT_EQ(b.Width(), 5);
  b.SetHeight(3);
  EXPECT_EQ(b.Height(), 3);
  EXPECT_EQ(b.Canvas()->Pixels(4, 2), clWhite);
  b.Canvas()->SetPixels(1, 2, RGB(10, 20, 30));
  const uint8_t *row = b.ScanLine(2);
  EXPECT_EQ(row[4], 30); // B
  EXPECT_EQ(row[5], 20); // G
  EXPECT_EQ(row[6], 10); // R
  b.SetPixelFormat(pf24bit);
  EXPECT_EQ(b.ScanLine(2)[3], 30);
  EXPECT_EQ(b.ScanLine(2)[5], 10);
  EXPECT_EQ(b.Canvas()->Pixels(1, 2), RGB(10, 20, 30));
  b.SetPixelFormat(pf15bit);
  const uint16_t v = reinterpret_cast<const uint16_t *>(b.ScanLine(2))[1];
  EXPECT_EQ(v, ((10 >> 3) << 10) | ((20 >> 3) << 5) | (30 >> 3));
  EXPECT_THROW(b.ScanLine(3), EInvalidGraphicOperation);
  EXPECT_THROW(b.ScanLine(-1), EInvalidGraphicOperation);
  EXPECT_THROW(b.SetPixelFormat(pf8bit), EInvalidGraphicOperation);
  // Drawing works in the 15-bit format too.
  b.Canvas()->Brush()->SetColor(clRed);
  b.Canvas()->FillRect(TRect(0, 0, 2, 2));
  EXPECT_EQ(b.Canvas()->Pixels(1, 1), clRed);
}

TEST(Bitmap, AssignCopiesPixelsAndSettings) {
  TBitmap a(6, 4);
  FillPattern(a);
  a.SetTransparent(true);
  a.SetTransparentColor(clLime);
  TBitmap b;
  b.Assign(&a);
  ExpectSamePixels(a, b);
  EXPECT_TRUE(b.Transparent());
  EXPECT_EQ(b.TransparentColor(), clLime);
  // The copy is independent.
  b.Canvas()->SetPixels(0, 0, clBlack);
  EXPECT_NE(a.Canvas()->Pixels(0, 0), clBlack);
}

TEST(Jpeg, DecodesWithMonotonicProgressEndingAt100) {
  const std::vector<uint8_t> data = MakeJpeg(64, 40);
  TJPEGImage j;
  std::vector<std::pair<TProgressStage, int>> seen;
  j.OnProgress = [&](TObject *, TProgressStage st, uint8_t pc, bool, const TRect &,
                     const std::string &) { seen.emplace_back(st, pc); };
  LoadJpeg(j, data);
  EXPECT_EQ(j.Width(), 64);
  EXPECT_EQ(j.Height(), 40);
  ASSERT_GE(seen.size(), 42u);
  EXPECT_EQ(seen.front(), std::make_pair(psStarting, 0));
  EXPECT_EQ(seen.back(), std::make_pair(psEnding, 100));
  int running = 0;
  for (size_t i = 1; i + 1 < seen.size(); ++i) {
    EXPECT_EQ(seen[i].first, psRunning);
    EXPECT_GE(seen[i].second, seen[i - 1].second);
    ++running;
  }
  EXPECT_EQ(running, 40); // one per scan line
  EXPECT_EQ(seen[seen.size() - 2].second, 100);
  // The pixels: red on the left, blue on the right (within JPEG's error).
  TBitmap b;
  b.Assign(&j);
  const TColor left = b.Canvas()->Pixels(10, 20), right = b.Canvas()->Pixels(50, 20);
  EXPECT_GT(GetRValue(left), 200);
  EXPECT_LT(GetBValue(left), 60);
  EXPECT_GT(GetBValue(right), 200);
  EXPECT_LT(GetRValue(right), 60);
  // Saving writes the data as read.
  TMemoryStream out;
  j.SaveToStream(out);
  EXPECT_EQ(std::vector<uint8_t>(out.Memory(), out.Memory() + out.Size()), data);
}

TEST(Jpeg, ImageAboveThePixelLimitIsRefusedBeforeDecoding) {
  std::vector<uint8_t> data = MakeJpeg(16, 16);
  PatchJpegSize(data, 8000, 5000); // 40 000 000 pixels
  TJPEGImage j;
  j.SetMaxPixels(38000000);
  int progress = 0;
  j.OnProgress = [&](TObject *, TProgressStage, uint8_t, bool, const TRect &, const std::string &) {
    ++progress;
  };
  try {
    LoadJpeg(j, data);
    FAIL() << "no exception";
  } catch (const EJPEG &e) {
    EXPECT_NE(e.Message().find("8000 x 5000"), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find("38000000"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(progress, 0);
  EXPECT_TRUE(j.Empty());
  // A fresh image has that limit already.
  TJPEGImage fresh;
  EXPECT_EQ(fresh.MaxPixels(), 38000000);
  PatchJpegSize(data, 65500, 65500);
  try {
    LoadJpeg(fresh, data);
    FAIL() << "no exception";
  } catch (const EJPEG &e) {
    EXPECT_NE(e.Message().find("65500 x 65500"), std::string::npos) << e.Message();
  }
  PatchJpegSize(data, 8000, 5000);
  // Within the limit the same header size is accepted (and then fails on the
  // missing data, still cleanly).
  j.SetMaxPixels(0);
  EXPECT_THROW(LoadJpeg(j, data), EJPEG);
}

// Without a pixel limit, a header that claims far more pixels than its data
// hold is refused for the missing data: the pixels grow with the rows
// decoded instead of being taken for the whole claim first (65500 x 65500
// would be 17 GB).
TEST(Jpeg, WithoutALimitAClaimBeyondTheDataIsRefusedForTheData) {
  const std::vector<uint8_t> good = MakeJpeg(16, 16);
  TJPEGImage j;
  LoadJpeg(j, good);
  j.SetMaxPixels(0);
  for (const auto &[w, h] : {std::pair{65500, 65500}, std::pair{8000, 5000}, std::pair{65500, 16}}) {
    std::vector<uint8_t> data = good;
    PatchJpegSize(data, w, h);
    try {
      LoadJpeg(j, data);
      FAIL() << "no exception for " << w << " x " << h;
    } catch (const EJPEG &e) {
      EXPECT_EQ(e.Message().find("Out of memory"), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find("JPEG error"), std::string::npos) << e.Message();
    }
    EXPECT_EQ(j.Width(), 16);
    EXPECT_EQ(j.Height(), 16);
  }
  // The whole image still decodes.
  TJPEGImage k;
  k.SetMaxPixels(0);
  LoadJpeg(k, MakeJpeg(300, 200));
  EXPECT_EQ(k.Width(), 300);
  EXPECT_EQ(k.Height(), 200);
}

TEST(Jpeg, MalformedDataRaisesAndKeepsTheImage) {
  const std::vector<uint8_t> good = MakeJpeg(32, 32);
  TJPEGImage j;
  LoadJpeg(j, good);
  std::vector<uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
  std::vector<uint8_t> garbage(200, 0x55);
  std::vector<uint8_t> corrupt = good;
  for (size_t i = 2; i < 40 && i < corrupt.size(); ++i)
    corrupt[i] = 0xFF;
  std::vector<uint8_t> empty;
  for (const auto *bad : {&truncated, &garbage, &corrupt, &empty}) {
    EXPECT_THROW(LoadJpeg(j, *bad), EJPEG);
    EXPECT_EQ(j.Width(), 32);
  }
}

namespace {

enum QtJpegKind { qjGrey, qjColour, qjRamp };

// The grey or colour of a pixel of the source images below.
QRgb QtJpegPixel(QtJpegKind kind, int w, int h, int x, int y) {
  switch (kind) {
  case qjGrey: return qRgb(0x80, 0x80, 0x80);
  case qjColour: return qRgb(0x30, 0xA0, 0xE0);
  default: return qRgb(x * 255 / std::max(w - 1, 1), y * 255 / std::max(h - 1, 1), 0x60);
  }
}

// An image of w x h pixels written by Qt's own JPEG writer: one grey
// (a grayscale file), one colour, or a colour ramp.
std::vector<uint8_t> QtJpeg(QtJpegKind kind, int w, int h) {
  QImage image(w, h, kind == qjGrey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
  if (kind == qjRamp) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        image.setPixel(x, y, QtJpegPixel(kind, w, h, x, y));
  } else {
    image.fill(QColor(QtJpegPixel(kind, w, h, 0, 0)));
  }
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "JPG", 90))
    return {};
  const QByteArray &bytes = buffer.data();
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// Where the entropy-coded data of the (only) scan start and end.
void ScanBounds(const std::vector<uint8_t> &data, size_t &begin, size_t &end) {
  begin = end = 0;
  for (size_t i = 2; i + 3 < data.size(); ++i)
    if (data[i] == 0xFF && data[i + 1] == 0xDA) {
      begin = i + 2 + ((size_t(data[i + 2]) << 8) | data[i + 3]);
      break;
    }
  end = data.size() >= 2 ? data.size() - 2 : 0; // the end marker
}

} // namespace

// Every shape Qt writes loads, grey and colour, however little data its
// scan needs; the pixels are those written (within JPEG's error).
TEST(Jpeg, ImagesWrittenByQtLoadInEveryShape) {
  const int sides[] = {1, 2, 9, 16, 100, 2049, 4096};
  std::vector<std::pair<int, int>> shapes;
  for (int w : sides)
    for (int h : sides)
      if (int64_t(w) * h <= int64_t(1) << 22)
        shapes.emplace_back(w, h);
  shapes.emplace_back(4096, 4096);
  for (const auto &[w, h] : shapes)
    for (QtJpegKind kind : {qjGrey, qjColour, qjRamp}) {
      if (w == 4096 && h == 4096 && kind != qjGrey)
        continue; // one image of the largest size is enough
      SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h) + " kind " + std::to_string(kind));
      const std::vector<uint8_t> data = QtJpeg(kind, w, h);
      ASSERT_FALSE(data.empty());
      TJPEGImage j;
      j.SetMaxPixels(0);
      try {
        LoadJpeg(j, data);
      } catch (const EJPEG &e) {
        ADD_FAILURE() << e.Message();
        continue;
      }
      ASSERT_EQ(j.Width(), w);
      ASSERT_EQ(j.Height(), h);
      // A ramp from 0 to 255 over fewer pixels than a block is beyond what
      // JPEG's blocks hold: only its size is checked.
      if (kind == qjRamp && ((w > 1 && w < 9) || (h > 1 && h < 9)))
        continue;
      TBitmap b;
      b.Assign(&j);
      const int tol = kind == qjRamp ? 48 : 4;
      for (const auto &[x, y] : {std::pair{0, 0}, std::pair{w - 1, h - 1}, std::pair{w / 2, h / 2},
                                 std::pair{w - 1, 0}, std::pair{0, h - 1}}) {
        const QRgb want = QtJpegPixel(kind, w, h, x, y);
        const TColor got = b.Canvas()->Pixels(x, y);
        EXPECT_LE(std::abs(int(GetRValue(got)) - qRed(want)), tol) << x << "," << y;
        EXPECT_LE(std::abs(int(GetGValue(got)) - qGreen(want)), tol) << x << "," << y;
        EXPECT_LE(std::abs(int(GetBValue(got)) - qBlue(want)), tol) << x << "," << y;
      }
    }
}

// A file whose scan is cut short (at a quarter, half or three quarters of
// its data, or a single byte into it) is refused and the image kept, also
// for the shapes whose whole scan is a few bytes.
TEST(Jpeg, ScansCutShortAreRefused) {
  const struct {
    QtJpegKind kind;
    int w, h;
  } files[] = {{qjGrey, 16, 100}, {qjGrey, 2, 2049}, {qjGrey, 1, 4096},
               {qjColour, 16, 4096}, {qjRamp, 300, 200}, {qjRamp, 9, 2049}};
  TJPEGImage j;
  j.SetMaxPixels(0);
  LoadJpeg(j, MakeJpeg(20, 10));
  for (const auto &f : files) {
    SCOPED_TRACE(std::to_string(f.w) + " x " + std::to_string(f.h) + " kind " +
                 std::to_string(f.kind));
    const std::vector<uint8_t> data = QtJpeg(f.kind, f.w, f.h);
    size_t begin, end;
    ScanBounds(data, begin, end);
    ASSERT_GT(begin, 0u);
    ASSERT_GT(end, begin);
    for (size_t cut : {begin + 1, begin + (end - begin) / 4, begin + (end - begin) / 2,
                       begin + 3 * (end - begin) / 4}) {
      if (cut <= begin || cut >= end)
        continue;
      const std::vector<uint8_t> part(data.begin(), data.begin() + std::ptrdiff_t(cut));
      EXPECT_THROW(LoadJpeg(j, part), EJPEG) << "cut at " << cut - begin << " of " << end - begin;
      EXPECT_EQ(j.Width(), 20);
      EXPECT_EQ(j.Height(), 10);
    }
    // The whole file loads.
    TJPEGImage k;
    k.SetMaxPixels(0);
    LoadJpeg(k, data);
    EXPECT_EQ(k.Width(), f.w);
  }
}

TEST(Picture, LoadsByExtensionAndConvertsToBitmap) {
  const std::vector<uint8_t> data = MakeJpeg(20, 10);
  const std::string jpgName = TempName("pic.JPG");
  {
    TFileStream fs(jpgName, fmCreate);
    fs.WriteBuffer(data.data(), int64_t(data.size()));
  }
  TPicture pic;
  int progress = 0, changes = 0;
  pic.OnProgress = [&](TObject *Sender, TProgressStage, uint8_t, bool, const TRect &,
                       const std::string &) {
    EXPECT_EQ(Sender, &pic);
    ++progress;
  };
  pic.OnChange = [&](TObject *) { ++changes; };
  pic.LoadFromFile(jpgName);
  EXPECT_NE(dynamic_cast<TJPEGImage *>(pic.Graphic()), nullptr);
  EXPECT_GT(progress, 10);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(pic.Width(), 20);
  TBitmap *b = pic.Bitmap(); // converted, pixels kept
  EXPECT_EQ(b->Width(), 20);
  EXPECT_GT(GetRValue(b->Canvas()->Pixels(2, 5)), 200);
  const std::string bmpName = TempName("pic.bmp");
  pic.SaveToFile(bmpName);
  TPicture again;
  again.LoadFromFile(bmpName);
  ASSERT_NE(dynamic_cast<TBitmap *>(again.Graphic()), nullptr);
  ExpectSamePixels(*b, *again.Bitmap());
  EXPECT_THROW(again.LoadFromFile(TempName("pic.gif")), EInvalidGraphic);
  EXPECT_EQ(again.Width(), 20);
  std::remove(jpgName.c_str());
  std::remove(bmpName.c_str());
}
