/*
 * Keeps one MessageDictionary per language in a map, created on first use by MUdictionary or
 * MUdef, and answers lookups through MU, which falls back to the key itself. Each dictionary keeps
 * its entries in a vector in insertion order, plus a caseless hash map from key to vector index. A
 * lookup by key is one hash probe, while a lookup by text scans the vector. The compiled tables
 * are loaded through MUdef, which writes both languages of a row. While the developer trace is on,
 * keys that are not found are collected for writeUnknownMessages.
 */
#include "app/Messages.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <span>

#include "app/MessageTable.h"

namespace qib::generalUtils {

// French unless something assigns another language; MU without a language reads this at each call.
std::int32_t theApplicationLanguage = kFrench;
bool developerTraceOn = false;
std::vector<std::string> unKnownMU;

namespace {

// Language number -> that language's messages; a language appears on first use.
std::map<std::int32_t, MessageDictionary> dict2dictLang;

// A lookup that never creates a dictionary: operator[] on the map would add an empty one and make
// MUisDictionaryExist true.
const MessageDictionary* existingDictionary(std::int32_t language) {
    const auto it = dict2dictLang.find(language);
    return it == dict2dictLang.end() ? nullptr : &it->second;
}

// Caseless, linear scan, so "Title" and "title" are recorded once; nothing is collected while the
// trace is off.
void noteUnknown(std::string_view key) {
    if (!developerTraceOn) return;
    const auto same = [key](const std::string& known) { return caseless::equal(known, key); };
    if (std::none_of(unKnownMU.begin(), unKnownMU.end(), same)) unKnownMU.emplace_back(key);
}

void fillFrom(std::span<const MessageRow> rows) {
    for (const MessageRow& row : rows) MUdef(row.key, row.english, row.french);
}

}  // namespace

// try_emplace inserts the key only when absent, mapped to the index the new entry is about to
// take. A duplicate (letter case aside) keeps its slot and the first spelling of its key, and only
// the text changes, so the order keyOf sees stays stable.
void MessageDictionary::define(std::string_view key, std::string_view text) {
    const auto [it, added] = places_.try_emplace(std::string(key), entries_.size());
    if (added) {
        entries_.emplace_back(key, text);
    } else {
        entries_[it->second].second = text;
    }
}

const std::string* MessageDictionary::find(std::string_view key) const {
    const auto it = places_.find(key);
    return it == places_.end() ? nullptr : &entries_[it->second].second;
}

// Exact, case-sensitive comparison of texts; a text shared by two keys gives the one defined
// first.
std::string MessageDictionary::keyOf(std::string_view text) const {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [text](const auto& entry) { return entry.second == text; });
    return it == entries_.end() ? std::string() : it->first;
}

std::string MU(std::string_view key) {
    return MU(key, theApplicationLanguage);
}

// Both missing cases give the key back, but only a key missing from an existing dictionary is
// noted as unknown.
std::string MU(std::string_view key, std::int32_t language) {
    const MessageDictionary* dictionary = existingDictionary(language);
    if (dictionary == nullptr) return std::string(key);
    if (const std::string* text = dictionary->find(key)) return *text;
    noteUnknown(key);
    return std::string(key);
}

void MUdef(std::string_view key, std::int32_t language, std::string_view text) {
    MUdictionary(language).define(key, text);
}

// Both dictionaries get the key, so after loading any table row both languages exist.
void MUdef(std::string_view key, std::string_view english, std::string_view french) {
    MUdef(key, kEnglish, english);
    MUdef(key, kFrench, french);
}

// operator[] default-constructs the dictionary when the language is new.
MessageDictionary& MUdictionary(std::int32_t language) {
    return dict2dictLang[language];
}

bool MUisDictionaryExist(std::int32_t language) {
    return existingDictionary(language) != nullptr;
}

std::string MUval2tag(std::string_view text, std::int32_t language) {
    const MessageDictionary* dictionary = existingDictionary(language);
    return dictionary == nullptr ? std::string() : dictionary->keyOf(text);
}

void fillCoreMessages() {
    fillFrom({kCoreMessages, kCoreMessageCount});
}

void fillProjectMessages() {
    fillFrom({kProjectMessages, kProjectMessageCount});
}

// Truncates any earlier file; the stream state after close tells whether opening or any write
// failed.
bool writeUnknownMessages(const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& key : unKnownMU) out << key << '\n';
    out.close();
    return static_cast<bool>(out);
}

}  // namespace qib::generalUtils
