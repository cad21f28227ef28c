#pragma once
// The kinds of content pages of a project document, by their four-letter kind code:
// names, icon characters, tool-bar button sets, which kinds an index family accepts,
// and the registry that makes the page class of a kind.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qib {

class dvlcView;

namespace globDVLC {

inline constexpr std::string_view kDiagram = "dlDG";
inline constexpr std::string_view kNumericScale = "dlSN";
inline constexpr std::string_view kTimeline = "dlSH";
inline constexpr std::string_view kSegmentTimeline = "dlSZ";
inline constexpr std::string_view kCard = "dIRC";
inline constexpr std::string_view kQuestion = "dIQA";
inline constexpr std::string_view kIndex = "anyv";
// The section pages that are no content pages: the work plan and the quiz.
inline constexpr std::string_view kWorkPlan = "dvlc1";
inline constexpr std::string_view kQuiz = "dvlc7";

// The seven kind codes, indexes last.
const std::vector<std::string>& contentKinds();
// True for the seven codes (compared without regard to case), except the index when
// excludeIndex is set.
bool validateDVLCviewKind(std::string_view code, bool excludeIndex);
// The icon's picture name ("pageDG", "pageTL", "pageRC", "pageQA", "folder"); "" for
// another code.
std::string viewkind2charcode(std::string_view code);
// The icon as its one inline character; "" for another code.
std::string viewkind2ascii(std::string_view code);
// The tool-bar tokens of a button set ("topoView" …); any other text is itself.
std::string globBtnReference(std::string_view setName);
// The button set of a kind's pages.
std::string buttonSetOf(std::string_view code);
// The kinds an index of the family accepts; empty: any kind.
std::vector<std::string> acceptedKinds(std::string_view family);

// Makes an unbound page of a kind (the work plan and quiz codes too).
using PageMaker = std::function<std::shared_ptr<dvlcView>()>;
void registerPageKind(std::string_view code, PageMaker maker);
// None for a code nobody registered.
std::shared_ptr<dvlcView> makePage(std::string_view code);

}  // namespace globDVLC
}  // namespace qib
