// Shared by the report list benchmark and its Qt peer: the size and the
// reproducible texts of the table, and the peer's interface (its Qt side is
// in bench_replist_qt.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace replist_bench {

constexpr int32_t kRows = 100000;
constexpr int32_t kCols = 6;

// Texts of the next row.
inline void RowTexts(uint32_t &x, std::string (&t)[kCols]) {
  auto next = [&x] {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    return x;
  };
  t[0] = "Name " + std::to_string(next() % 50000);
  t[1] = std::to_string(next() % 100000);
  t[2] = "Sample & " + std::to_string(next() % 977);
  t[3] = "2024-" + std::to_string(1 + next() % 12) + "-" + std::to_string(1 + next() % 28);
  t[4] = std::to_string(next() % 1000) + "." + std::to_string(next() % 100);
  t[5] = "id" + std::to_string(next());
}

constexpr uint32_t kSeed = 2463534242u;

// The same table in a QStandardItemModel.
class TQtPeer {
public:
  TQtPeer();
  ~TQtPeer();
  // kRows x kCols items from RowTexts.
  void Fill();
  // The element with QXmlStreamWriter.
  void Save(const std::string &File);
  // A replist file with QXmlStreamReader (numcols, numrows, cells); the
  // number of rows read.
  int Load(const std::string &File);
  // Sorts by a column (0-based) with the model's sort.
  void Sort(int Column);

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

} // namespace replist_bench
