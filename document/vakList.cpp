/*
 * Keeps page objects in a flat drawing list and, in the layered kind, also in one sub-list per
 * category. Every change to the flat list is repeated on the layer of the object's category, and
 * each layer keeps the same relative order as the flat list. Wholesale changes rebuild all layers
 * from the flat list. Drawing goes layer by layer, from layer 0 up, so a higher category paints
 * over a lower one.
 */
#include "document/vakList.h"

#include <algorithm>

namespace qib {

vakObjectPtr vakList::getObj(std::ptrdiff_t index) const {
    // The cast gives a null pointer when the member is not a page object.
    return std::dynamic_pointer_cast<vakObject>(get(index));
}

vakObject& vakList::getObjBlindly(std::size_t index) const {
    return static_cast<vakObject&>(*getBlindly(index));
}

bool vakList::orderToFront(const vakList& objects) {
    std::vector<uiSpritePtr> present;
    // Only the members of objects found in this list are kept, in the order they have in objects.
    for (const auto& object : objects.spList)
        if (has(object.get())) present.push_back(object);
    // Nothing moves when those objects already end this list in the same order; an empty selection
    // also returns false here.
    if (std::equal(present.rbegin(), present.rend(), spList.rbegin())) return false;
    for (const auto& object : present) orderToFrontInList(object);
    return true;
}

void vakList::orderToFrontInList(const uiSpritePtr& object) {
    // Objects that are not members are ignored, so addFront never adds a stranger.
    if (has(object.get())) addFront(object);
}

std::vector<vakObjectPtr> vakList::objects() const {
    std::vector<vakObjectPtr> result;
    result.reserve(spList.size());
    for (const auto& member : spList)
        if (auto object = std::dynamic_pointer_cast<vakObject>(member)) result.push_back(object);
    return result;
}

std::int32_t vakListLayered::categoryOf(const uiSprite* object) {
    const auto* pageObject = dynamic_cast<const vakObject*>(object);
    // Objects that are not page objects, and negative categories, both fall into layer 0.
    return pageObject ? std::max(0, pageObject->category) : 0;
}

uiList& vakListLayered::layer(std::int32_t category) {
    const auto index = static_cast<std::size_t>(std::max(0, category));
    while (privLayer.size() <= index) privLayer.push_back(std::make_unique<uiList>());
    return *privLayer[index];
}

void vakListLayered::add(const uiSpritePtr& object) {
    if (!object) return;
    vakList::add(object);
    // A newly added object goes to the front of its layer, as it does in the flat list.
    layer(categoryOf(object.get())).addFront(object);
}

void vakListLayered::addLoaded(const uiSpritePtr& object) {
    if (!object) return;
    addBlindly(object);
    layer(categoryOf(object.get())).addBlindly(object);
}

void vakListLayered::insert(std::ptrdiff_t index, const uiSpritePtr& object) {
    if (!object) return;
    // The layer index cannot be the flat index, so placeInLayer works it out again.
    vakList::insert(index, object);
    placeInLayer(object);
}

void vakListLayered::placeInLayer(const uiSpritePtr& object) {
    const auto category = categoryOf(object.get());
    auto& members = layer(category);
    members.remove(object.get());
    std::ptrdiff_t before = 0;
    // Counts the members of the same category ahead of the object; in [A(5), B(0), C(5)], C goes
    // at index 1 in layer 5.
    for (const auto& other : spList) {
        if (other == object) break;
        if (categoryOf(other.get()) == category) ++before;
    }
    members.insert(before, object);
}

void vakListLayered::rebuildLayers() {
    emptyLayers();
    // Walking the flat list in order keeps each layer in flat-list order.
    for (const auto& object : spList) layer(categoryOf(object.get())).addBlindly(object);
}

void vakListLayered::removeAllBut(const uiSprite* object) {
    vakList::removeAllBut(object);
    rebuildLayers();
}

void vakListLayered::becomes(const uiList& other) {
    vakList::becomes(other);
    rebuildLayers();
}

void vakListLayered::removeAll() {
    vakList::removeAll();
    emptyLayers();
}

void vakListLayered::removeBlindly(std::size_t index) {
    // The object is fetched before removal, because the index no longer reaches it afterwards.
    const auto object = getBlindly(index);
    vakList::removeBlindly(index);
    layer(categoryOf(object.get())).remove(object.get());
}

void vakListLayered::orderToFrontInList(const uiSpritePtr& object) {
    if (!has(object.get())) return;
    addFront(object);
    layer(categoryOf(object.get())).addFront(object);
}

void vakListLayered::draw(uiEvent& e, bGraphics* view, bGraphics* finder) {
    // Only the layers are drawn, never the flat list, so every member must also sit in a layer.
    for (std::size_t i = 0; i < privLayer.size(); ++i) privLayer[i]->draw(e, view, finder);
}

}  // namespace qib
