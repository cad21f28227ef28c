#pragma once
// The lists of page objects: a page's content in drawing order, its selection, the
// objects being dragged. A layered list also keeps each object in the layer of its
// category, drawn from layer 0 up, so that whole kinds of objects stay above others.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "document/vakObject.h"
#include "toolkit/uiList.h"

namespace qib {

class vakList : public uiList {
  public:
    // None outside the list or when the member is not a page object.
    vakObjectPtr getObj(std::ptrdiff_t index) const;
    // Unchecked: the index must be valid and the member a page object.
    vakObject& getObjBlindly(std::size_t index) const;
    // The listed objects come to the front in their order; false when they were there
    // already, so that nothing changed.
    bool orderToFront(const vakList& objects);
    virtual void orderToFrontInList(const uiSpritePtr& object);
    std::vector<vakObjectPtr> objects() const;
    // Loading: appends without looking for the object first.
    virtual void addLoaded(const uiSpritePtr& object) { addBlindly(object); }
};

class vakListLayered : public vakList {
  public:
    void addLoaded(const uiSpritePtr& object) override;
    // The list of a category, made on demand (with those below it).
    uiList& layer(std::int32_t category);
    void add(const uiSpritePtr& object) override;
    void insert(std::ptrdiff_t index, const uiSpritePtr& object) override;
    void removeAll() override;
    void removeBlindly(std::size_t index) override;
    void removeAllBut(const uiSprite* object) override;
    void becomes(const uiList& other) override;
    void orderToFrontInList(const uiSpritePtr& object) override;
    void emptyLayers() { privLayer.clear(); }
    void draw(uiEvent& e, bGraphics* view, bGraphics* finder) override;

  private:
    static std::int32_t categoryOf(const uiSprite* object);
    // Each layer holds its objects in the order of the flat list.
    void placeInLayer(const uiSpritePtr& object);
    void rebuildLayers();
    std::vector<std::unique_ptr<uiList>> privLayer;
};

}  // namespace qib
