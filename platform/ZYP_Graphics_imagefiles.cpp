// Image files: BMP and PNG read (headers checked before decoding) and written
// by TBitmap, a file replaced only by a complete image, TPicture's files
// chosen by extension.
#include "platform/ZYP_Graphics.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

#include "platform/ZYP_Jpeg.h"

namespace zyr {

// ---- any graphic ----

void TGraphic::LoadFromFile(const std::string &FileName) {
  TFileStream fs(FileName, fmOpenRead);
  LoadFromStream(fs);
}

namespace {
// The whole encoded image is made first, so that a refusal or an encoder
// failure leaves the file untouched; then it replaces the file in one step.
void saveEncoded(const std::string &FileName, const std::function<void(TStream &)> &Encode) {
  TMemoryStream encoded;
  Encode(encoded);
  TFileStream fs(FileName, fmCreate);
  encoded.SaveToStream(fs);
  fs.Close();
}
} // namespace

void TGraphic::SaveToFile(const std::string &FileName) {
  if (Empty())
    throw EInvalidGraphicOperation("Cannot save an empty image");
  saveEncoded(FileName, [this](TStream &s) { SaveToStream(s); });
}

// ---- bitmap files: BMP and PNG ----

namespace {

std::vector<uint8_t> readRest(TStream &Stream) {
  const int64_t n = Stream.Size() - Stream.Position();
  std::vector<uint8_t> buf(size_t(std::max<int64_t>(0, n)));
  if (!buf.empty())
    Stream.ReadBuffer(buf.data(), int64_t(buf.size()));
  return buf;
}

} // namespace

namespace {

uint32_t le32(const std::vector<uint8_t> &d, size_t at) {
  return uint32_t(d[at]) | uint32_t(d[at + 1]) << 8 | uint32_t(d[at + 2]) << 16 |
         uint32_t(d[at + 3]) << 24;
}
uint16_t le16(const std::vector<uint8_t> &d, size_t at) { return uint16_t(d[at] | d[at + 1] << 8); }
uint32_t be32(const std::vector<uint8_t> &d, size_t at) {
  return uint32_t(d[at]) << 24 | uint32_t(d[at + 1]) << 16 | uint32_t(d[at + 2]) << 8 |
         uint32_t(d[at + 3]);
}

// The pixel count a BMP file's header gives, after checking that the file
// holds all the pixel data the header announces (the toolkit's reader would
// otherwise leave the missing rows as they came from memory); -1 when not.
int64_t bmpPixels(const std::vector<uint8_t> &d) {
  if (d.size() < 26)
    return -1;
  const uint64_t off = le32(d, 10), hdr = le32(d, 14);
  int64_t w, h;
  uint32_t bpp, compression = 0, sizeImage = 0;
  if (hdr == 12) { // core header: 16-bit sizes
    w = le16(d, 18);
    h = le16(d, 20);
    bpp = le16(d, 24);
  } else if (hdr >= 40 && d.size() >= 38) {
    w = int32_t(le32(d, 18));
    h = int32_t(le32(d, 22));
    bpp = le16(d, 28);
    compression = le32(d, 30);
    sizeImage = le32(d, 34);
  } else {
    return -1;
  }
  if (h < 0)
    h = -h; // rows stored top down
  if (w <= 0 || h <= 0)
    return -1;
  uint64_t need;
  switch (compression) {
  case 0:   // plain rows
  case 3:   // bit fields
  case 6: { // bit fields with alpha
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
      return -1;
    const uint64_t stride = (uint64_t(w) * bpp + 31) / 32 * 4;
    need = off + stride * uint64_t(h);
    break;
  }
  case 1: // run-length coded: the header must give the coded size
  case 2:
    if (sizeImage == 0)
      return -1;
    need = off + sizeImage;
    break;
  default: return -1;
  }
  if (need > d.size())
    return -1;
  return w * h;
}

// The pixel count of a PNG file's header; -1 when it has none. A PNG side
// is at most 2^31 - 1 pixels; larger header values are no image.
int64_t pngPixels(const std::vector<uint8_t> &d) {
  if (d.size() < 24)
    return -1;
  const int64_t w = be32(d, 16), h = be32(d, 20);
  constexpr int64_t kMaxSide = 0x7fffffff;
  return w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide ? -1 : w * h;
}

// Images up to this many pixels (the largest map image) load whatever the
// toolkit's default allocation limit is.
constexpr int64_t kLargeImagePixels = 38000000;

// Decodes the data; for an image of at most kLargeImagePixels the
// toolkit's allocation limit is raised to what it needs (4 bytes a pixel)
// for this read only.
QImage decodeImage(const std::vector<uint8_t> &data, const char *fmt, int64_t pixels) {
  const QByteArray bytes =
      QByteArray::fromRawData(reinterpret_cast<const char *>(data.data()), qsizetype(data.size()));
  QBuffer buf;
  buf.setData(bytes);
  buf.open(QIODevice::ReadOnly);
  QImageReader reader(&buf, fmt);
  const int limit = QImageReader::allocationLimit(); // MB, 0 = none
  // Only images up to kLargeImagePixels are weighed: a header may claim
  // up to 2^62 pixels, whose byte count does not fit 64 bits.
  const bool large = pixels <= kLargeImagePixels;
  const int64_t needMB = large ? pixels * 4 / (1 << 20) + 1 : 0;
  const bool raise = limit > 0 && large && needMB > limit;
  if (raise)
    QImageReader::setAllocationLimit(int(needMB));
  QImage img = reader.read();
  if (raise)
    QImageReader::setAllocationLimit(limit);
  return img;
}

} // namespace

void TBitmap::LoadFromStream(TStream &Stream) {
  const std::vector<uint8_t> data = readRest(Stream);
  static const uint8_t png[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  const char *fmt = nullptr;
  int64_t pixels = -1;
  if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') {
    fmt = "BMP";
    pixels = bmpPixels(data);
  } else if (data.size() >= 8 && std::equal(png, png + 8, data.begin())) {
    fmt = "PNG";
    pixels = pngPixels(data);
  }
  if (fmt == nullptr || pixels < 0)
    throw EInvalidGraphic("Bitmap image is not valid");
  Progress(psStarting, 0);
  const QImage img = decodeImage(data, fmt, pixels);
  if (img.isNull())
    throw EInvalidGraphic("Bitmap image is not valid");
  setImageData(img);
  Progress(psEnding, 100);
  Changed();
}

void TBitmap::SaveToStream(TStream &Stream) { SaveToStream(Stream, bffBMP); }

void TBitmap::SaveToStream(TStream &Stream, TBitmapFileFormat Format) {
  FSurface.End();
  if (FImage->isNull())
    throw EInvalidGraphicOperation("Cannot save an empty bitmap");
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  // BMP files hold 24 bits per pixel here, whatever the format in memory.
  const QImage out = Format == bffBMP && FImage->format() != QImage::Format_BGR888
                         ? FImage->convertToFormat(QImage::Format_RGB888)
                         : *FImage;
  if (!out.save(&buf, Format == bffPNG ? "PNG" : "BMP"))
    throw EInvalidGraphic("Cannot write the bitmap");
  Stream.WriteBuffer(bytes.constData(), bytes.size());
}

void TBitmap::SaveToFile(const std::string &FileName) {
  std::string ext;
  const size_t dot = FileName.find_last_of('.');
  if (dot != std::string::npos && FileName.find('/', dot) == std::string::npos)
    ext = FileName.substr(dot);
  for (char &c : ext)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  saveEncoded(FileName, [&](TStream &s) { SaveToStream(s, ext == ".png" ? bffPNG : bffBMP); });
}

// ---- picture files ----

void TPicture::LoadFromFile(const std::string &FileName) {
  std::string ext;
  const size_t dot = FileName.find_last_of('.');
  if (dot != std::string::npos && FileName.find('/', dot) == std::string::npos)
    ext = FileName.substr(dot);
  std::string lower = ext;
  for (char &c : lower)
    c = char(std::tolower(static_cast<unsigned char>(c)));
  std::unique_ptr<TGraphic> g;
  if (lower == ".bmp" || lower == ".png")
    g = std::make_unique<TBitmap>();
  else if (lower == ".jpg" || lower == ".jpeg" || lower == ".jpe")
    g = std::make_unique<TJPEGImage>();
  else
    throw EInvalidGraphic("Unknown picture file extension (" + ext + ")");
  g->OnProgress = [this](TObject *, TProgressStage st, uint8_t pc, bool redraw, const TRect &r,
                         const std::string &msg) {
    if (OnProgress)
      OnProgress(this, st, pc, redraw, r, msg);
  };
  g->LoadFromFile(FileName);
  setOwned(std::move(g));
}

void TPicture::SaveToFile(const std::string &FileName) {
  if (!FGraphic)
    throw EInvalidGraphicOperation("Cannot save an empty picture");
  FGraphic->SaveToFile(FileName);
}

} // namespace zyr
