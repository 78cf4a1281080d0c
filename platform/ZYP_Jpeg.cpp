#include "platform/ZYP_Jpeg.h"

#include <QImage>

#include <algorithm>
#include <csetjmp>
#include <memory>
#include <vector>
#include <cstdio>
#include <string>

// jpeglib.h needs size_t and FILE declared first.
#include <jerror.h>
#include <jpeglib.h>

namespace zyr {

EJPEG::~EJPEG() = default;

namespace {

// libjpeg reports fatal errors through error_exit, which must not return:
// it jumps back to the decoding routine, which raises EJPEG after cleaning
// up. No C++ object is created between setjmp and the jump.
// The least working memory the decoder is allowed (besides the pixels);
// more when the file is larger.
constexpr long kMinDecoderMemory = 256L * 1024 * 1024;
// An arithmetic-coded scan may end its data before the last rows (its coder
// drops the final zero bytes, and the decoder reads zeros for them), so a
// marker reached early is no fault there; only a claim of more pixels than
// this beyond the data is refused, so that a few bytes cannot take
// gigabytes.
constexpr int64_t kZeroFilledPixels = int64_t(1) << 24;

struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr cinfo) {
  auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings are ignored, except the end of the data (or of a data segment)
// before the image is complete: libjpeg would fill the rest with grey and
// report success.
void onMessage(j_common_ptr cinfo, int level) {
  if (level < 0 &&
      (cinfo->err->msg_code == JWRN_JPEG_EOF || cinfo->err->msg_code == JWRN_HIT_MARKER))
    onError(cinfo);
}

struct DecompressGuard {
  jpeg_decompress_struct *cinfo;
  volatile bool created = false;
  ~DecompressGuard() {
    if (created)
      jpeg_destroy_decompress(cinfo);
  }
};

struct CompressGuard {
  jpeg_compress_struct *cinfo;
  volatile bool created = false;
  ~CompressGuard() {
    if (created)
      jpeg_destroy_compress(cinfo);
  }
};

} // namespace

TJPEGImage::TJPEGImage() = default;
TJPEGImage::~TJPEGImage() = default;

int32_t TJPEGImage::Width() const { return FBitmap ? FBitmap->Width() : 0; }
int32_t TJPEGImage::Height() const { return FBitmap ? FBitmap->Height() : 0; }

void TJPEGImage::Assign(const TPersistent *Source) {
  if (auto *j = dynamic_cast<const TJPEGImage *>(Source)) {
    if (j == this)
      return;
    FData = j->FData;
    if (j->FBitmap) {
      FBitmap = std::make_unique<TBitmap>();
      FBitmap->Assign(j->FBitmap.get());
    } else {
      FBitmap.reset();
    }
    FMaxPixels = j->FMaxPixels;
    Changed();
    return;
  }
  TGraphic::Assign(Source);
}

void TJPEGImage::LoadFromStream(TStream &Stream) {
  const int64_t n = Stream.Size() - Stream.Position();
  std::vector<uint8_t> data(size_t(n > 0 ? n : 0));
  if (!data.empty())
    Stream.ReadBuffer(data.data(), int64_t(data.size()));

  // Everything the error path touches exists before setjmp.
  jpeg_decompress_struct cinfo;
  ErrorManager jerr;
  QImage image;
  // The pixels, grown with the rows decoded: a header may claim far more
  // pixels than the data hold (decoding stops at the end of the data).
  auto pixels = std::make_unique<std::vector<uint8_t>>();
  // volatile: set after setjmp, so a longjmp must not leave them stale.
  volatile bool singleScan = false, singleScanChecked = false;
  std::vector<uint8_t> rowBuf;
  std::string refused;
  cinfo.err = jpeg_std_error(&jerr.pub);
  jerr.pub.error_exit = onError;
  jerr.pub.emit_message = onMessage;
  jerr.message[0] = '\0';
  DecompressGuard guard{&cinfo};

  if (setjmp(jerr.jump) != 0)
    throw EJPEG(std::string("JPEG error: ") + jerr.message);

  jpeg_create_decompress(&cinfo);
  guard.created = true;
  jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&cinfo, TRUE);
  const int64_t w = cinfo.image_width, h = cinfo.image_height;
  if (FMaxPixels > 0 && w * h > FMaxPixels) {
    refused = "JPEG image too large: " + std::to_string(w) + " x " + std::to_string(h) +
              " pixels, at most " + std::to_string(FMaxPixels) + " allowed";
    throw EJPEG(refused);
  }
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  // The decoder's own tables (a progressive image keeps all its
  // coefficients, 2 bytes a sample) within a bound: beyond it libjpeg would
  // need a backing store, which it refuses with an error.
  cinfo.mem->max_memory_to_use = std::max<long>(kMinDecoderMemory, long(16) * long(data.size()));
  jpeg_start_decompress(&cinfo);
  const size_t stride = size_t(cinfo.output_width) * 4;
  const size_t rows = cinfo.output_height;
  if (cmyk)
    rowBuf.resize(stride);
  Progress(psStarting, 0);
  while (cinfo.output_scanline < cinfo.output_height) {
    const size_t y = cinfo.output_scanline;
    if ((y + 1) * stride > pixels->size()) {
      try {
        pixels->resize(std::min(rows, std::max<size_t>(2 * y, 64)) * stride);
      } catch (const std::bad_alloc &) {
        refused = "Out of memory for a JPEG image of " + std::to_string(w) + " x " +
                  std::to_string(h) + " pixels";
        break;
      } catch (const std::length_error &) {
        refused = "Out of memory for a JPEG image of " + std::to_string(w) + " x " +
                  std::to_string(h) + " pixels";
        break;
      }
    }
    uint8_t *const line = pixels->data() + y * stride;
    JSAMPROW row = cmyk ? rowBuf.data() : line;
    jpeg_read_scanlines(&cinfo, &row, 1);
    // The Huffman decoder warns when it needs data beyond a marker (refused
    // above); the data of a well-formed file may well reach the end marker
    // rows before the image is complete, as a plain image needs only a few
    // bits a row. The arithmetic decoder goes on with zeros instead, for
    // the rest of a claimed size however large: a single such scan whose
    // data reach a marker (other than a restart of a file with restart
    // intervals) is refused when the rows still to come are beyond what
    // zeros may fill.
    const int m = cinfo.unread_marker;
    if (!singleScanChecked) {
      singleScan = !jpeg_has_multiple_scans(&cinfo);
      singleScanChecked = true;
    }
    const bool restart = m >= 0xD0 && m <= 0xD7 && cinfo.restart_interval != 0;
    if (cinfo.arith_code && singleScan && m != 0 && !restart &&
        int64_t(cinfo.output_height - cinfo.output_scanline) * int64_t(cinfo.output_width) >
            kZeroFilledPixels) {
      refused = "JPEG error: Premature end of JPEG data";
      break;
    }
    if (cmyk) {
      // Adobe files store CMYK inverted: the values are the light, not ink.
      QRgb *out = reinterpret_cast<QRgb *>(line);
      for (size_t x = 0; x < cinfo.output_width; ++x) {
        const unsigned c = rowBuf[4 * x], m = rowBuf[4 * x + 1], ye = rowBuf[4 * x + 2],
                       k = rowBuf[4 * x + 3];
        out[x] = qRgb(int(c * k / 255), int(m * k / 255), int(ye * k / 255));
      }
    }
    const int percent = int((int64_t(cinfo.output_scanline) * 100) / int64_t(cinfo.output_height));
    Progress(psRunning, uint8_t(percent));
  }
  if (!refused.empty())
    throw EJPEG(refused);
  jpeg_finish_decompress(&cinfo);
  // The image takes over the rows (no copy); its data go with it.
  std::vector<uint8_t> *held = pixels.release();
  image = QImage(
      held->data(), int(cinfo.output_width), int(cinfo.output_height), qsizetype(stride),
      QImage::Format_RGB32, [](void *v) { delete static_cast<std::vector<uint8_t> *>(v); }, held);
  if (image.isNull()) {
    delete held;
    throw EJPEG("Out of memory for a JPEG image of " + std::to_string(w) + " x " +
                std::to_string(h) + " pixels");
  }

  auto bmp = std::make_unique<TBitmap>();
  bmp->SetImage(image);
  FBitmap = std::move(bmp);
  FData = std::move(data);
  Progress(psEnding, 100);
  Changed();
}

void TJPEGImage::SaveToStream(TStream &Stream) {
  if (!FData.empty())
    Stream.WriteBuffer(FData.data(), int64_t(FData.size()));
}

void TJPEGImage::Draw(TCanvas *ACanvas, const TRect &R) {
  if (FBitmap)
    FBitmap->Draw(ACanvas, R);
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const {
  auto j = std::make_unique<TJPEGImage>();
  j->Assign(this);
  return j;
}

void EncodeJpegForTests(const TBitmap &Source, TStream &Dest, int Quality) {
  const QImage *src = Source.Image();
  if (src == nullptr || src->isNull())
    throw EJPEG("Cannot encode an empty bitmap");
  const QImage rgb = src->convertToFormat(QImage::Format_RGB888);

  jpeg_compress_struct cinfo;
  ErrorManager jerr;
  unsigned char *out = nullptr;
  unsigned long outSize = 0;
  cinfo.err = jpeg_std_error(&jerr.pub);
  jerr.pub.error_exit = onError;
  jerr.message[0] = '\0';
  CompressGuard guard{&cinfo};
  if (setjmp(jerr.jump) != 0) {
    std::free(out);
    throw EJPEG(std::string("JPEG error: ") + jerr.message);
  }
  jpeg_create_compress(&cinfo);
  guard.created = true;
  jpeg_mem_dest(&cinfo, &out, &outSize);
  cinfo.image_width = JDIMENSION(rgb.width());
  cinfo.image_height = JDIMENSION(rgb.height());
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, Quality < 1 ? 1 : Quality > 100 ? 100 : Quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(int(cinfo.next_scanline)));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  std::vector<uint8_t> bytes(out, out + outSize);
  std::free(out);
  Dest.WriteBuffer(bytes.data(), int64_t(bytes.size()));
}

} // namespace zyr
