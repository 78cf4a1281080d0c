// TGeoMap: the map image (loading, clearing) and the view (pan,
// confinement, conversions between client and image pixels, history).
#include <cmath>
#include <filesystem>
#include <system_error>

#include "geo/ZYR_geomap.h"
#include "platform/ZYP_Classes.h"
#include "platform/ZYP_Jpeg.h"
#include "platform/ZYP_SysUtils.h"
#include "platform/ZYP_System.h"

namespace zyr {

namespace {

// These read little-endian 16- and 32-bit values and a big-endian 16-bit value. Callers must check
// that the bytes exist.
uint32_t LE16(const uint8_t *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t LE32(const uint8_t *p) { return LE16(p) | LE16(p + 2) << 16; }
uint32_t BE16(const uint8_t *p) { return uint32_t(p[0]) << 8 | p[1]; }

// Image size from a BMP header; false when the header is not one.
bool BmpHeaderSize(const std::vector<uint8_t> &d, int64_t &W, int64_t &H) {
  // Twenty-six bytes cover the signature and the width and height fields at offsets 18 to 25.
  if (d.size() < 26 || d[0] != 'B' || d[1] != 'M')
    return false;
  const uint32_t infoSize = LE32(&d[14]);
  // The 12-byte core header holds unsigned 16-bit sizes at offsets 18 and 20.
  if (infoSize == 12) { // the old core header: 16-bit sizes
    W = LE16(&d[18]);
    H = LE16(&d[20]);
    return true;
  }
  // The cast to int32_t restores the sign of the 32-bit fields, and the width is made positive
  // along with the height.
  W = int32_t(LE32(&d[18]));
  H = int32_t(LE32(&d[22]));
  // A negative height marks rows stored top-down.
  W = std::llabs(W);
  H = std::llabs(H);
  return true;
}

// Image size from the first frame header of a JPEG stream; false when
// none is found before the data ends or the scan starts.
bool JpegHeaderSize(const std::vector<uint8_t> &d, int64_t &W, int64_t &H) {
  // The stream must start with the start-of-image marker.
  if (d.size() < 4 || d[0] != 0xFF || d[1] != 0xD8)
    return false;
  size_t i = 2;
  // Each segment begins with 0xFF and a marker byte. Markers without a length field (start of
  // image, the restarts, 0x01) skip 2 bytes. Every other segment holds a big-endian length that
  // counts its own two bytes, so the next one starts at i + 2 + len.
  while (i + 4 <= d.size()) {
    if (d[i] != 0xFF)
      return false;
    const uint8_t m = d[i + 1];
    if (m == 0xFF) { // fill byte
      ++i;
      continue;
    }
    if (m == 0xD8 || (m >= 0xD0 && m <= 0xD7) || m == 0x01) {
      i += 2;
      continue;
    }
    if (m == 0xD9 || m == 0xDA)
      return false;
    const size_t len = BE16(&d[i + 2]);
    if (len < 2)
      return false;
    // Frame markers are 0xC0 to 0xCF, except 0xC4, 0xC8 and 0xCC. After the length and one
    // precision byte come the height at i+5 and the width at i+7, which is why 9 bytes are needed.
    const bool frame = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
    if (frame) {
      if (i + 9 > d.size())
        return false;
      H = BE16(&d[i + 5]);
      W = BE16(&d[i + 7]);
      return true;
    }
    i += 2 + len;
  }
  return false;
}

// The size is found by seeking to the end. A short read returns an empty vector, which both header
// readers reject.
std::vector<uint8_t> ReadWholeFile(const std::string &FileName) {
  TFileStream f(FileName, fmOpenRead);
  const int64_t n = f.Seek(0, soEnd);
  f.Seek(0, soBeginning);
  std::vector<uint8_t> d(size_t(n > 0 ? n : 0));
  if (!d.empty() && f.Read(d.data(), int64_t(d.size())) != int64_t(d.size()))
    d.clear();
  return d;
}

} // namespace

void TGeoMap::LoadMapImage(const std::string &FileName) {
  LoadImage(FileName, FileName, nullptr);
}

// OnMapImageRequest may change the name that is read, but RecordedName is what is stored. A name
// that is not a regular file empties the map instead of throwing. With Previous, the old image
// moves into it and a new empty bitmap replaces it, so FImage is never left null; ClearMap relies
// on that.
void TGeoMap::LoadImage(const std::string &FileName, const std::string &RecordedName,
                        TMapImageState *Previous) {
  std::string readName = FileName;
  if (OnMapImageRequest)
    OnMapImageRequest(this, readName);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(readName, ec)) {
    if (Previous != nullptr) {
      keepImage(*Previous);
      FImage = std::make_unique<TBitmap>();
    }
    FCacheMag = 0;
    FImageFile.clear();
    FImageWidth = 0;
    FImageHeight = 0;
    Changed();
    return;
  }
  // The extension is lowercased, so ".JPG" is accepted too.
  const std::string ext = LowerCase(std::filesystem::path(readName).extension().string());
  const bool jpeg = ext == ".jpg" || ext == ".jpeg";
  if (!jpeg && ext != ".bmp")
    throw EZYRGeoMapError(
        ComponentErrorText(*this, "Cannot use map image \"" + readName +
                                      "\": only BMP (.bmp) and JPEG (.jpg, .jpeg) files are read"));
  std::vector<uint8_t> data;
  try {
    data = ReadWholeFile(readName);
  } catch (const Exception &e) {
    throw EZYRGeoMapError(ComponentErrorText(*this, e.Message()));
  }
  // The size comes from the header, so that an image above the limit is
  // refused before any pixel is decoded; the product in 64 bits.
  int64_t w = 0, h = 0;
  const bool sized = jpeg ? JpegHeaderSize(data, w, h) : BmpHeaderSize(data, w, h);
  if (!sized)
    throw EZYRGeoMapError(ComponentErrorText(
        *this, "Cannot use map image \"" + readName + "\": the file is damaged or not an image"));
  // The product cannot overflow: BMP sizes are at most 2^31 and JPEG sizes at most 65535.
  if (w * h > MaxMapImagePixels)
    throw EZYRGeoMapError(ComponentErrorText(
        *this, "Cannot use map image, maximum of " + std::to_string(MaxMapImagePixels) +
                   " pixels exceeded (size of map is " + std::to_string(w) + " x " +
                   std::to_string(h) + ")"));
  // Decoded into a temporary; the map changes only once it succeeded.
  auto image = std::make_unique<TBitmap>();
  try {
    TMemoryStream ms;
    ms.Write(data.data(), int64_t(data.size()));
    ms.Seek(0, soBeginning);
    if (jpeg) {
      TJPEGImage j;
      j.SetMaxPixels(MaxMapImagePixels);
      j.OnProgress = OnDataLoading;
      j.LoadFromStream(ms);
      if (j.Bitmap() != nullptr)
        image->Assign(j.Bitmap());
    } else {
      image->OnProgress = OnDataLoading;
      image->LoadFromStream(ms);
      image->OnProgress = nullptr;
    }
  } catch (const Exception &e) {
    throw EZYRGeoMapError(
        ComponentErrorText(*this, "Cannot use map image \"" + readName + "\": " + e.Message()));
  }
  if (image->Empty())
    throw EZYRGeoMapError(ComponentErrorText(
        *this, "Cannot use map image \"" + readName + "\": the image has no pixels"));
  // The old image moves into Previous only after the new one has decoded, so any throw above
  // leaves the map as it was.
  if (Previous != nullptr)
    keepImage(*Previous);
  // A magnification of 0 matches no magnification that ClampMagnification yields, so RenderImage
  // rebuilds the cache.
  FCacheMag = 0;
  FImage = std::move(image);
  FImageFile = RecordedName;
  FImageWidth = FImage->Width();
  FImageHeight = FImage->Height();
  FPanX = 0;
  FPanY = 0;
  Changed();
}

// Moving the image out leaves FImage null; callers must assign a new bitmap afterwards.
void TGeoMap::keepImage(TMapImageState &State) {
  State.Image = std::move(FImage);
  State.File = FImageFile;
  State.Width = FImageWidth;
  State.Height = FImageHeight;
  State.PanX = FPanX;
  State.PanY = FPanY;
  State.Held = true;
}

// Clearing Held makes a second call do nothing, instead of moving from an emptied State.Image.
void TGeoMap::RestoreImage(TMapImageState &State) {
  if (!State.Held)
    return;
  FImage = std::move(State.Image);
  FImageFile = State.File;
  FImageWidth = State.Width;
  FImageHeight = State.Height;
  FPanX = State.PanX;
  FPanY = State.PanY;
  FCacheMag = 0;
  State.Held = false;
}

void TGeoMap::ClearMap() {
  ClearCalibration();
  FCalibModel = cmUndefined;
  FCalibData.MapFile.clear();
  FCalibData.Caption.clear();
  FTrace.clear();
  FImageFile.clear();
  FImageWidth = 0;
  FImageHeight = 0;
  FImage->SetSize(0, 0);
  FCacheMag = 0;
  Changed();
}

// The upper bounds are applied first and the lower ones last, so an image narrower than the view
// ends at pan 0. For example, FImageWidth 1000, Width() 400 and magnification 2 give a maximum pan
// of 800.
void TGeoMap::ConfinePan() {
  const double maxX = FImageWidth - Width() / FMagnification;
  const double maxY = FImageHeight - Height() / FMagnification;
  if (FPanX > maxX)
    FPanX = int32_t(Round(maxX));
  if (FPanY > maxY)
    FPanY = int32_t(Round(maxY));
  if (FPanX < 0)
    FPanX = 0;
  if (FPanY < 0)
    FPanY = 0;
}

void TGeoMap::CenterOnMapPixel(TPoint P) {
  FPanX = P.X - int32_t(Round(Width() / FMagnification / 2));
  FPanY = P.Y - int32_t(Round(Height() / FMagnification / 2));
  ConfinePan();
  Changed();
}

// The scaled offset is rounded before the pan is added. With magnification 2 and pan 100, client
// 50 gives 125, and MapPixelToClientPos turns 125 back into 50.
TPoint TGeoMap::ClientPosToMapPixel(TPoint P) const {
  return TPoint(int32_t(Round(P.X / FMagnification)) + FPanX,
                int32_t(Round(P.Y / FMagnification)) + FPanY);
}

TPoint TGeoMap::MapPixelToClientPos(TPoint P) const {
  return TPoint(int32_t(Round((double(P.X) - FPanX) * FMagnification)),
                int32_t(Round((double(P.Y) - FPanY) * FMagnification)));
}

// FViewIndex runs from 1 to ViewHistorySize. The entry is written at that slot, then the index
// advances and wraps: at size 10, index 10 becomes 10 % 10 + 1 = 1. Nothing is recorded while the
// component is loading.
void TGeoMap::PushViewHistory() {
  if (ComponentState().Contains(csLoading))
    return;
  FHistory[size_t(FViewIndex - 1)] = TViewEntry{FPanX, FPanY, FMagnification};
  FViewIndex = FViewIndex % ViewHistorySize + 1;
}

// An index out of range yields a shared default entry rather than a failure.
const TGeoMap::TViewEntry &TGeoMap::ViewHistory(int32_t Index) const {
  static const TViewEntry none;
  if (Index < 1 || Index > ViewHistorySize)
    return none;
  return FHistory[size_t(Index - 1)];
}

void TGeoMap::FireZoomPan() {
  if (OnZoomPan)
    OnZoomPan(this);
}

} // namespace zyr
