// JPEG images, decoded with libjpeg.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ZYP_Graphics.h"

namespace zyr {

// Damaged or refused JPEG data.
class ZYRPLATFORM_EXPORT EJPEG : public EInvalidGraphic {
public:
  using EInvalidGraphic::EInvalidGraphic;
  ~EJPEG() override;
};

// A JPEG image: keeps the compressed data as read and the decoded pixels.
// Loading reports progress through OnProgress: psStarting with 0, psRunning
// after every scan line with the percentage of lines decoded, psEnding with
// 100.
class ZYRPLATFORM_EXPORT TJPEGImage : public TGraphic {
public:
  TJPEGImage();
  ~TJPEGImage() override;
  // From another TJPEGImage.
  void Assign(const TPersistent *Source) override;

  int32_t Width() const override;
  int32_t Height() const override;

  // Largest number of pixels (width x height) that LoadFromStream accepts;
  // by default 38000000 (the largest map image); 0 = no limit. A larger
  // image is refused from its header, before any pixel is decoded.
  int64_t MaxPixels() const { return FMaxPixels; }
  void SetMaxPixels(int64_t n) { FMaxPixels = n < 0 ? 0 : n; }

  // Reads the rest of the stream. EJPEG for data that is not a JPEG image,
  // is damaged or truncated, or exceeds MaxPixels; the image is then
  // unchanged.
  void LoadFromStream(TStream &Stream) override;
  // Writes the JPEG data as read (nothing for an empty image).
  void SaveToStream(TStream &Stream) override;
  void Draw(TCanvas *ACanvas, const TRect &R) override;
  std::unique_ptr<TGraphic> Clone() const override;

  // The decoded pixels (nullptr while empty).
  const TBitmap *Bitmap() const { return FBitmap.get(); }

private:
  std::vector<uint8_t> FData;
  std::unique_ptr<TBitmap> FBitmap;
  int64_t FMaxPixels = 38000000;
};

// Test support: encodes the bitmap as a baseline JPEG (quality 1..100) onto
// the stream, so that tests can make their own JPEG files.
ZYRPLATFORM_EXPORT void EncodeJpegForTests(const TBitmap &Source, TStream &Dest, int Quality = 90);

} // namespace zyr
