/*
 * Keeps one process-wide lookup from message keys to text, which text() and counted() both go
 * through.
 */
#include "toolkit/undoNames.h"

#include <utility>

namespace qib::undoNames {

namespace {

// A function-local static, built on first use.
Translator& installed() {
    static Translator translator;
    return translator;
}

}  // namespace

void setTranslator(Translator translator) {
    installed() = std::move(translator);
}

std::string text(std::string_view key) {
    const Translator& translator = installed();
    return translator ? translator(key) : std::string(key);
}

std::string counted(std::string_view verbKey, std::size_t count) {
    return text(verbKey) + std::to_string(count) + text("undoObj?");
}

}  // namespace qib::undoNames
