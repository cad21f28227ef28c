#include "platform/Unicode.h"

#include <QtCore/QString>
#include <QtCore/QTextBoundaryFinder>
#include <algorithm>

namespace qib::unicode {

namespace {

bool isContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::int32_t codePointCount(std::string_view utf8) {
    std::int32_t count = 0;
    for (const char c : utf8) {
        if (!isContinuationByte(static_cast<unsigned char>(c))) ++count;
    }
    return count;
}

std::vector<std::int32_t> graphemeStarts(std::string_view utf8) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // The finder answers in UTF-16 units; a surrogate pair is one code point.
    std::vector<std::int32_t> codePointAt(static_cast<std::size_t>(text.size()) + 1, 0);
    std::int32_t points = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        codePointAt[static_cast<std::size_t>(i)] = points;
        if (!text.at(i).isLowSurrogate() || i == 0 || !text.at(i - 1).isHighSurrogate()) ++points;
    }
    codePointAt.back() = points;
    std::vector<std::int32_t> starts{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
        starts.push_back(codePointAt[static_cast<std::size_t>(at)]);
    }
    // Bytes that are not UTF-8 became one replacement character each, so the count
    // agrees with codePointCount only for valid text; the end is always the count.
    if (starts.back() != points) starts.push_back(points);
    return starts;
}

bool isGraphemeBoundary(std::string_view utf8, std::int32_t codePointIndex) {
    const auto starts = graphemeStarts(utf8);
    return std::binary_search(starts.begin(), starts.end(), codePointIndex);
}

std::string toNFC(std::string_view utf8) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    return text.normalized(QString::NormalizationForm_C).toStdString();
}

}  // namespace qib::unicode
