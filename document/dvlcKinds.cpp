/*
 * Maps content page kind codes to their icon picture names and tool-bar button sets through one
 * fixed table compared without regard to case, and keeps a registry of page makers that
 * registerPageKind fills and makePage reads. The icon name also yields a one-character form
 * through its position in the low-ASCII name list.
 */
#include "document/dvlcKinds.h"

#include <array>
#include <unordered_map>

#include "base/Caseless.h"
#include "text/LowAscii.h"

namespace qib::globDVLC {

namespace {

struct KindRow {
    std::string_view code;
    std::string_view icon;
    std::string_view buttonSet;
};

// Row order is the order contentKinds returns, with the index kind last.
constexpr std::array<KindRow, 7> kKinds{{
    {kDiagram, "pageDG", "topoView"},
    {kNumericScale, "pageTL", "scaleView"},
    {kTimeline, "pageTL", "scaleView"},
    {kSegmentTimeline, "pageTL", "segmentView"},
    {kCard, "pageRC", "recordView"},
    {kQuestion, "pageQA", "q&aView"},
    {kIndex, "folder", "index"},
}};

const KindRow* rowOf(std::string_view code) {
    for (const auto& row : kKinds)
        if (caseless::equal(row.code, code)) return &row;
    return nullptr;
}

using MakerTable = std::unordered_map<std::string, PageMaker, caseless::Hash, caseless::Equal>;

// A function-local static, so the table exists before the first registration whatever the order of
// static initialisation.
MakerTable& makers() {
    static MakerTable table;
    return table;
}

}  // namespace

const std::vector<std::string>& contentKinds() {
    static const std::vector<std::string> codes = [] {
        std::vector<std::string> all;
        for (const auto& row : kKinds) all.emplace_back(row.code);
        return all;
    }();
    return codes;
}

bool validateDVLCviewKind(std::string_view code, bool excludeIndex) {
    const auto* row = rowOf(code);
    return row && !(excludeIndex && row->code == kIndex);
}

std::string viewkind2charcode(std::string_view code) {
    const auto* row = rowOf(code);
    return row ? std::string(row->icon) : std::string();
}

std::string viewkind2ascii(std::string_view code) {
    const auto icon = viewkind2charcode(code);
    const auto& names = textUtils::lowASCII();
    // The icon name's position in the list is the character returned; an empty icon, or a name not
    // in the list, gives an empty string.
    for (std::size_t c = 0; c < names.size() && !icon.empty(); ++c)
        if (names[c] == icon) return std::string(1, static_cast<char>(c));
    return {};
}

std::string globBtnReference(std::string_view setName) {
    static const std::array<std::pair<std::string_view, std::string_view>, 7> sets{{
        {"recordView", "note+ ! image+ fldima+ fld+"},
        {"q&aView", "note+"},
        {"topoView", "note+ ! image+ link+ box+ linkbox+"},
        {"scaleView", "note+ ! image+ flag+"},
        {"segmentView", "note+ ! image+ zone+ flag+"},
        {"projView", "note+ ! fld+"},
        {"index", "SELECT TEXT"},
    }};
    for (const auto& [name, tokens] : sets) {
        if (!caseless::equal(name, setName)) continue;
        // Every set but the index gets the index's selection tokens appended: "q&aView" gives
        // "note+ ! SELECT TEXT".
        if (name == "index") return std::string(tokens);
        return std::string(tokens) + " ! SELECT TEXT";
    }
    return std::string(setName);
}

std::string buttonSetOf(std::string_view code) {
    const auto* row = rowOf(code);
    // An unknown code, such as the work plan's, falls back to "projView", which globBtnReference
    // expands to "note+ ! fld+ ! SELECT TEXT".
    return row ? std::string(row->buttonSet) : std::string("projView");
}

std::vector<std::string> acceptedKinds(std::string_view family) {
    // An index family accepts every kind, indexes included; an unlisted family gets an empty list.
    if (caseless::equal(family, kIndex)) return contentKinds();
    if (caseless::equal(family, "ttpg")) return {std::string(kDiagram)};
    if (caseless::equal(family, "tslg"))
        return {std::string(kTimeline), std::string(kNumericScale), std::string(kSegmentTimeline)};
    if (caseless::equal(family, "tQAc")) return {std::string(kQuestion)};
    for (std::string_view cards : {"tpdg", "twpg", "tfig"})
        if (caseless::equal(family, cards)) return {std::string(kCard)};
    return {};
}

void registerPageKind(std::string_view code, PageMaker maker) {
    // Registering the same code again replaces the earlier maker; lookups ignore case.
    makers()[std::string(code)] = std::move(maker);
}

std::shared_ptr<dvlcView> makePage(std::string_view code) {
    const auto found = makers().find(std::string(code));
    return found == makers().end() ? nullptr : found->second();
}

}  // namespace qib::globDVLC
