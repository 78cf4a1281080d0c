// Helpers shared by the data table's sources.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "numerics/ZYR_datatable.h"
#include "platform/ZYP_SysUtils.h"

namespace zyr {

// The first N characters of a UTF-8 text (a byte that starts no valid
// sequence counts as one), never cutting a character in two.
inline std::string LeftChars(const std::string &Text, int32_t N) {
  size_t pos = 0;
  for (int32_t count = 0; pos < Text.size(); ++count) {
    if (count == N)
      return Text.substr(0, pos);
    char32_t cp;
    pos += std::max<size_t>(Utf8SequenceAt(Text, pos, cp), 1);
  }
  return Text;
}

// Takes the matrix's OnChange aside for its lifetime, so that the stores of
// a compound operation do not fire the table's OnChange one by one.
class TDataTable::MatrixMute {
public:
  explicit MatrixMute(TMatrix *Matrix) : FMatrix(Matrix), FSaved(std::move(Matrix->OnChange)) {
    FMatrix->OnChange = nullptr;
  }
  MatrixMute(const MatrixMute &) = delete;
  MatrixMute &operator=(const MatrixMute &) = delete;
  ~MatrixMute() { FMatrix->OnChange = std::move(FSaved); }

private:
  TMatrix *FMatrix;
  TNotifyEvent FSaved;
};

} // namespace zyr
