#pragma once
// Page layout settings of a printed book.
#include <array>
#include <cstdint>

namespace qib {

class layoutInfo {
  public:
    double editingRes = 96;
    double fontScale = 1;
    double margBetween = 0;
    std::array<double, 2> margHoriz{};
    std::array<double, 2> margVerti{};
    std::array<double, 5> pageHeight{};
    double pageWidth = 0;
    double paperPageWidth = 0;
    double paperPageHeight = 0;
    std::uint8_t pagesBySheet = 1;
    bool rectoVerso = false;
    bool withBack = false;
    bool withCover = false;
    // A choice of the print run, never saved.
    std::int32_t whichSheetsToPrint = 0;

    explicit layoutInfo(double resolution) : editingRes(resolution) {}
};

}  // namespace qib
