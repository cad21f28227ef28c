#pragma once
// The message tables compiled into the application. Their rows come from the
// reviewable files resources/messages/*.tsv, turned into C++ at build time by
// tools/embed_messages; the texts are UTF-8.
#include <cstddef>

namespace qib {

struct MessageRow {
    const char* key;
    const char* english;
    const char* french;
};

// Messages of documents, files, undo names, the update checker and dialog buttons.
extern const MessageRow kCoreMessages[];
extern const std::size_t kCoreMessageCount;

// Vocabulary of project documents: configuration, page kinds, field names, Planner.
extern const MessageRow kProjectMessages[];
extern const std::size_t kProjectMessageCount;

}  // namespace qib
