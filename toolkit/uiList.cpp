/*
 * Keeps the members in spList and drawing order. Every method that changes the members calls
 * changed(), which bumps revision, and the methods that can drop or replace a member also call
 * ui::noteContentRemoval, the count that cached layers compare. draw and nextFrame walk by index,
 * so a member may change the list while it runs.
 */
#include "toolkit/uiList.h"

#include <algorithm>
#include <numeric>

#include "base/Caseless.h"

namespace qib {

void uiList::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    // By index: a member may change the list while it draws.
    for (std::size_t i = 0; i < spList.size(); ++i) {
        auto member = spList[i];
        if (member) member->draw(e, view, finder);
    }
}

void uiList::nextFrame(uiEvent& e) {
    // Frames walk by index for the same reason as draw.
    for (std::size_t i = 0; i < spList.size(); ++i) {
        auto member = spList[i];
        if (member) member->nextFrame(e);
    }
}

void uiList::add(const uiSpritePtr& sprite) {
    // The duplicate test compares raw pointers.
    if (!sprite || has(sprite.get())) return;
    spList.push_back(sprite);
    changed();
}

// There is no null or duplicate check. A sprite added twice is found by indexOf at its first
// position.
void uiList::addBlindly(const uiSpritePtr& sprite) {
    spList.push_back(sprite);
    changed();
}

void uiList::addFront(const uiSpritePtr& sprite) {
    if (!sprite) return;
    // Every copy is erased, then the sprite is appended, so an absent sprite is simply added. The
    // revision moves even when the sprite was already last.
    std::erase(spList, sprite);
    spList.push_back(sprite);
    changed();
}

void uiList::insert(std::ptrdiff_t index, const uiSpritePtr& sprite) {
    if (!sprite) return;
    // The sprite is erased before clamping, so the index counts positions without it. On [A,B,C],
    // insert(5, A) gives [B,C] and clamps 5 to 2, which yields [B,C,A].
    std::erase(spList, sprite);
    index = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(spList.size()));
    spList.insert(spList.begin() + index, sprite);
    changed();
}

bool uiList::remove(const uiSprite* sprite) {
    auto i = indexOf(sprite);
    if (i < 0) return false;
    removeBlindly(static_cast<std::size_t>(i));
    return true;
}

void uiList::removeAll() {
    // An empty list bumps no revision and notes no removal.
    if (spList.empty()) return;
    spList.clear();
    changed();
    ui::noteContentRemoval();
}

void uiList::removeAllBut(const uiSprite* sprite) {
    const auto before = spList.size();
    // Every member that is not the given sprite is erased, so an absent or null sprite empties the
    // list. The size test skips both notes when nothing went.
    std::erase_if(spList, [sprite](const uiSpritePtr& s) { return s.get() != sprite; });
    if (spList.size() == before) return;
    changed();
    ui::noteContentRemoval();
}

bool uiList::has(const uiSprite* sprite) const {
    return indexOf(sprite) >= 0;
}

uiSpritePtr uiList::get(std::ptrdiff_t index) const {
    // Negative indexes, and indexes past uBound (including every index of an empty list), answer
    // null.
    if (index < 0 || index > uBound()) return nullptr;
    return spList[static_cast<std::size_t>(index)];
}

std::ptrdiff_t uiList::indexOf(const uiSprite* sprite) const {
    if (!sprite) return -1;
    auto it = std::find_if(spList.begin(), spList.end(),
                           [sprite](const uiSpritePtr& s) { return s.get() == sprite; });
    return it == spList.end() ? -1 : it - spList.begin();
}

void uiList::becomes(const uiList& other) {
    // Copying the list into itself is skipped. Otherwise the copy counts as a change and a
    // removal, even when the members are equal.
    if (&other == this) return;
    spList = other.spList;
    changed();
    ui::noteContentRemoval();
}

void uiList::removeBlindly(std::size_t index) {
    // The index is not checked.
    spList.erase(spList.begin() + static_cast<std::ptrdiff_t>(index));
    changed();
    ui::noteContentRemoval();
}

void uiList::replaceBlindly(std::size_t index, const uiSpritePtr& sprite) {
    // Putting the same pointer back is not a change.
    if (spList[index] == sprite) return;
    ui::noteContentRemoval();
    spList[index] = sprite;
    changed();
}

template <class Key>
bool uiList::sortByKeys(const std::vector<Key>& keys) {
    if (keys.size() != spList.size()) return false;
    // Sorting a permutation of indexes keeps each key paired with its member. stable_sort keeps
    // equal keys in their old order: keys {2,1,2} give the order {1,0,2}.
    std::vector<std::size_t> order(spList.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<uiSpritePtr> sorted;
    sorted.reserve(spList.size());
    for (auto i : order) sorted.push_back(spList[i]);
    spList = std::move(sorted);
    changed();
    return true;
}

bool uiList::sortWith(const std::vector<std::string>& keys) {
    std::vector<std::string> folded;
    folded.reserve(keys.size());
    // Each key is folded by caseless::fold before sorting, so letter case does not decide the
    // order.
    for (const auto& k : keys) folded.push_back(caseless::fold(k));
    return sortByKeys(folded);
}

bool uiList::sortWith(const std::vector<double>& keys) {
    return sortByKeys(keys);
}

}  // namespace qib
