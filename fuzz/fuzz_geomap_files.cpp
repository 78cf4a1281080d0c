// Fuzz target: the map control's files as a user has them, read from disk
// and painted. The input holds up to three parts separated by a line
// "#~#": a calibration file, a landmark file and the map image that the
// calibration names ("map.bmp" or "map.jpg" beside it: the first byte of
// the image part picks which, even BMP, odd JPEG). LoadCalibration loads
// the image found beside it; LoadLandmarks follows; the map is painted at
// several magnifications (small and odd-sized images included).
#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "fuzz/fuzz_support.h"
#include "geo/ZYR_geomap.h"
#include "platform/ZYP_Forms.h"
#include "platform/ZYP_TestSupport.h"

using namespace zyr;

namespace {

std::vector<std::string> parts(const uint8_t *Data, size_t Size) {
  const std::string all = fuzz::Text(Data, Size);
  std::vector<std::string> out;
  size_t from = 0;
  while (out.size() < 2) {
    const size_t at = all.find("\n#~#\n", from);
    if (at == std::string::npos)
      break;
    out.push_back(all.substr(from, at + 1 - from));
    from = at + 5;
  }
  out.push_back(all.substr(from));
  out.resize(3);
  return out;
}

struct Folder {
  std::string Path;
  Folder() {
    const char *dir = std::getenv("TMPDIR");
    Path = std::string(dir != nullptr && *dir != '\0' ? dir : "/tmp") + "/zyr_fuzz_geomap_files_" +
           std::to_string(::getpid());
    if (::mkdir(Path.c_str(), 0700) != 0 && errno != EEXIST)
      std::abort();
    Path += "/";
  }
  ~Folder() {
    for (const char *n : {"calib.xml", "lm.xml", "map.bmp", "map.jpg"})
      std::remove((Path + n).c_str());
    ::rmdir(Path.c_str());
  }
  const std::string &Put(const char *Name, const std::string &Bytes) {
    static std::string name;
    name = Path + Name;
    FILE *f = std::fopen(name.c_str(), "wb");
    if (f == nullptr)
      std::abort();
    if (!Bytes.empty() && std::fwrite(Bytes.data(), 1, Bytes.size(), f) != Bytes.size())
      std::abort();
    std::fclose(f);
    return name;
  }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
  return fuzz::StartOffscreenApplication(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
  static Folder folder;
  static TForm form(nullptr);
  form.SetBounds(0, 0, 260, 200);
  const std::vector<std::string> p = parts(Data, Size);
  const bool jpeg = !p[2].empty() && (uint8_t(p[2][0]) & 1) != 0;
  std::remove((folder.Path + "map.bmp").c_str());
  std::remove((folder.Path + "map.jpg").c_str());
  folder.Put(jpeg ? "map.jpg" : "map.bmp", p[2].empty() ? p[2] : p[2].substr(1));
  const std::string calib = folder.Put("calib.xml", p[0]);
  const std::string landmarks = folder.Put("lm.xml", p[1]);
  TGeoMap map(&form);
  map.SetParent(&form);
  map.SetBounds(0, 0, 240, 180);
  try {
    (void)map.LoadCalibration(calib, "");
  } catch (const EZYRGeoMapError &) {
    // a malformed element or an image that cannot be had, as documented
  }
  try {
    (void)map.LoadLandmarks(landmarks, "");
  } catch (const EZYRGeoMapError &) {
  }
  TBitmap shown;
  for (double m : {0.1, 0.5, 1.0, 3.0}) {
    map.SetMagnification(m);
    ControlImage(&map, shown);
  }
  return 0;
}
