/*
 * Keeps each run's character count in step with its UTF-8 bytes by counting only the bytes that
 * are not continuation bytes, and turns character positions into byte offsets for inserting and
 * splitting. Every change of the data resets lastW to 0 so that the layout measures the run again.
 * A hyperlink run cuts its data string after the third 0 byte: everything before is kept aside in
 * head_, and only the visible text becomes the run's data and length.
 */
#include "text/TextRuns.h"

#include <algorithm>
#include <utility>

namespace qib {

namespace {

// UTF-8 continuation bytes do not start a character.
bool startsCharacter(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
}

std::int32_t characterCount(std::string_view s) {
    return static_cast<std::int32_t>(std::count_if(s.begin(), s.end(), startsCharacter));
}

}  // namespace

textString::textString(std::string data, std::shared_ptr<textStyle> style)
    : tStyle(std::move(style)), tData_(std::move(data)), length_(characterCount(tData_)) {}

void textString::setTData(std::string data) {
    tData_ = std::move(data);
    length_ = characterCount(tData_);
    lastW = 0;
}

void textString::appendData(std::string_view more) {
    tData_ += more;
    length_ += characterCount(more);
    lastW = 0;
}

namespace {

// Byte offset of character number `chars` (0-based), the end when there are fewer.
std::size_t byteOffset(std::string_view s, std::int32_t chars) {
    std::size_t at = 0;
    for (std::int32_t seen = 0; at < s.size(); ++at) {
        // For "aé b" (bytes 61 C3 A9 20 62), chars 2 stops at byte 3, the space; chars 5 finds no
        // fifth start and returns 5, the size.
        if (startsCharacter(s[at]) && seen++ == chars) break;
    }
    return at;
}

}  // namespace

void textString::insertData(std::int32_t chars, std::string_view more) {
    tData_.insert(byteOffset(tData_, chars), more);
    length_ += characterCount(more);
    lastW = 0;
}

std::shared_ptr<textString> textString::splitOff(std::int32_t chars) {
    const auto at = byteOffset(tData_, chars);
    // The copy must take the tail before this run is cut down, or the tail would be lost; it keeps
    // the dynamic type and shares the same style object.
    auto rest = clone();
    rest->setTData(tData_.substr(at));
    setTData(tData_.substr(0, at));
    return rest;
}

std::shared_ptr<textString> textString::clone() const {
    return std::make_shared<textString>(*this);
}

namespace {

// The visible text follows the third character 0; a shorter form has none.
std::size_t visibleTextStart(std::string_view hyperData) {
    std::size_t at = 0;
    for (int separators = 0; separators < 3; ++separators) {
        at = hyperData.find('\0', at);
        if (at == std::string_view::npos) return hyperData.size();
        ++at;
    }
    return at;
}

}  // namespace

hyperString::hyperString(std::string_view hyperData, std::shared_ptr<textStyle> style)
    : textString({}, std::move(style)) {
    auto start = visibleTextStart(hyperData);
    head_ = hyperData.substr(0, start);
    setTData(std::string(hyperData.substr(start)));
}

std::shared_ptr<textString> hyperString::clone() const {
    return std::make_shared<hyperString>(*this);
}

}  // namespace qib
