// compare_pictures REFERENCE PICTURE [LEFT TOP WIDTH HEIGHT]: exit status 0
// when the two pictures have the same size and the same pixels, outside
// the rectangle given (a part that shows the time of day); 1 otherwise,
// naming the first pixel that differs and how many do.
#include <QImage>
#include <QRect>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv) {
  if (argc != 3 && argc != 7) {
    std::fprintf(stderr, "usage: compare_pictures REFERENCE PICTURE [LEFT TOP WIDTH HEIGHT]\n");
    return 2;
  }
  const QImage a = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  const QImage b = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
  if (a.isNull() || b.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", a.isNull() ? argv[1] : argv[2]);
    return 1;
  }
  if (a.size() != b.size()) {
    std::fprintf(stderr, "size %dx%d, the reference has %dx%d\n", b.width(), b.height(),
                 a.width(), a.height());
    return 1;
  }
  QRect skip;
  if (argc == 7)
    skip = QRect(std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]));
  long differ = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      if (skip.contains(x, y) || a.pixel(x, y) == b.pixel(x, y))
        continue;
      if (differ++ == 0)
        std::fprintf(stderr, "first difference at (%d, %d): %08x, the reference has %08x\n", x,
                     y, unsigned(b.pixel(x, y)), unsigned(a.pixel(x, y)));
    }
  if (differ > 0) {
    std::fprintf(stderr, "%ld pixels differ\n", differ);
    return 1;
  }
  return 0;
}
