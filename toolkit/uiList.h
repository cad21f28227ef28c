#pragma once
// An ordered list of sprites drawn in list order: the last one is on top.
// Indexes start at 0; uBound is the last index (-1 when empty).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/uiSprite.h"

namespace qib {

class uiList : public uiSprite {
  public:
    std::vector<uiSpritePtr> spList;

    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;
    void nextFrame(uiEvent& e) override;

    // Appends unless the sprite is already there (or is none).
    virtual void add(const uiSpritePtr& sprite);
    void addBlindly(const uiSpritePtr& sprite);
    // Brings the sprite to the top, adding it when absent.
    void addFront(const uiSpritePtr& sprite);
    // Before the member at index (appends past the end); a sprite already present moves.
    virtual void insert(std::ptrdiff_t index, const uiSpritePtr& sprite);
    virtual bool remove(const uiSprite* sprite);
    virtual void removeAll();
    // Keeps only the given sprite, when it was there.
    virtual void removeAllBut(const uiSprite* sprite);
    bool has(const uiSprite* sprite) const;
    // None outside the list.
    uiSpritePtr get(std::ptrdiff_t index) const;
    std::ptrdiff_t indexOf(const uiSprite* sprite) const;
    std::ptrdiff_t uBound() const { return static_cast<std::ptrdiff_t>(spList.size()) - 1; }
    std::size_t count() const { return spList.size(); }
    virtual void becomes(const uiList& other);
    // Unchecked: the index must be valid.
    const uiSpritePtr& getBlindly(std::size_t index) const { return spList[index]; }
    virtual void removeBlindly(std::size_t index);
    void replaceBlindly(std::size_t index, const uiSpritePtr& sprite);
    // Orders the members by parallel keys (texts without regard to letter case, or
    // numbers), keeping the order of equal keys. False, and the order untouched, when
    // there is not exactly one key per member.
    bool sortWith(const std::vector<std::string>& keys);
    bool sortWith(const std::vector<double>& keys);
    // Moves on with every change of the members or of their order (spList is changed
    // through the methods above only), so that a copy of the list can tell it is
    // still current without looking at the members.
    std::uint64_t revision() const { return revision_; }

  private:
    void changed() { ++revision_; }
    template <class Key>
    bool sortByKeys(const std::vector<Key>& keys);

    std::uint64_t revision_ = 0;
};

using uiListPtr = std::shared_ptr<uiList>;

}  // namespace qib
