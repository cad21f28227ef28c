#pragma once
// The message catalogue: every text shown to the user is looked up here by key, in
// the language of the run. Keys are compared without regard to letter case (a key
// stored as "kbTmpl" is found when asked for as "KBtmpl"). Each language keeps its
// messages in the order they were first stored, which decides what MUval2tag answers.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/Caseless.h"

namespace qib::generalUtils {

inline constexpr std::int32_t kEnglish = 0;
inline constexpr std::int32_t kFrench = 1;

// The messages of one language, in insertion order.
class MessageDictionary {
  public:
    // A key already present keeps its place and takes the new text.
    void define(std::string_view key, std::string_view text);
    // The text stored under the key, or nullptr.
    const std::string* find(std::string_view key) const;
    // The first key, in insertion order, whose text equals the text; "" when none.
    std::string keyOf(std::string_view text) const;
    std::size_t size() const { return entries_.size(); }

  private:
    std::vector<std::pair<std::string, std::string>> entries_;  // key, text
    std::unordered_map<std::string, std::size_t, caseless::Hash, caseless::Equal> places_;
};

// Language of the run: 0 English, 1 French.
extern std::int32_t theApplicationLanguage;
// The developer trace (marker file "dw.ok"); while it is on, missing keys are collected.
extern bool developerTraceOn;
// Keys asked for but missing from the catalogue, each once, in the order first asked.
extern std::vector<std::string> unKnownMU;

// The text of the key in the language of the run, or in the given language. A key
// that is missing, or a language that has no dictionary yet, gives the key itself.
std::string MU(std::string_view key);
std::string MU(std::string_view key, std::int32_t language);

void MUdef(std::string_view key, std::int32_t language, std::string_view text);
void MUdef(std::string_view key, std::string_view english, std::string_view french);

// The language's dictionary, created on first use.
MessageDictionary& MUdictionary(std::int32_t language);
bool MUisDictionaryExist(std::int32_t language);
// The first key, in the dictionary's order, whose text is the text; "" when none.
std::string MUval2tag(std::string_view text, std::int32_t language);

// Start-up fills the catalogue from the tables compiled in (app/MessageTable.h).
void fillCoreMessages();
void fillProjectMessages();

// Writes unKnownMU, one key a line; false when the file cannot be written.
bool writeUnknownMessages(const std::filesystem::path& path);

}  // namespace qib::generalUtils
