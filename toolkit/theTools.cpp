/*
 * Keeps all tool state in one registry, built on first use. Registration order gives each tool its
 * index, and the current index selects the active tool. A name table that ignores letter case maps
 * names to tools; it is filled directly or, on first lookup, from the makers provided. Every
 * function reads or writes that one registry, and clear replaces it whole.
 */
#include "toolkit/theTools.h"

#include <unordered_map>

#include "base/Caseless.h"

namespace qib::theTools {

uiSpritePtr theToolSelecting;
uiSpritePtr theToolEditing;
uiSpritePtr theToolPanning;
uiSpritePtr theToolZooming;

namespace {

struct Registry {
    std::vector<uiSpritePtr> toolList;
    std::vector<std::string> toolAccel;
    std::int32_t currentTool = 0;
    std::int32_t tempBackup = 0;
    std::unordered_map<std::string, uiSpritePtr, caseless::Hash, caseless::Equal> named;
};

Registry& registry() {
    static Registry r;
    return r;
}

struct Provided {
    std::function<uiSpritePtr()> make;
    std::string accelerator;
};

// Kept apart from Registry, so that clear, which replaces the Registry, keeps the makers.
std::unordered_map<std::string, Provided, caseless::Hash, caseless::Equal>& provided() {
    static std::unordered_map<std::string, Provided, caseless::Hash, caseless::Equal> makers;
    return makers;
}

}  // namespace

void registerTool(const uiSpritePtr& tool, std::string accelerator) {
    registry().toolList.push_back(tool);
    registry().toolAccel.push_back(std::move(accelerator));
}

uiSpritePtr toolAt(std::int32_t index) {
    const auto& list = registry().toolList;
    if (index < 0 || index >= static_cast<std::int32_t>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

uiSpritePtr curTool() {
    auto tool = toolAt(registry().currentTool);
    return tool ? tool : toolAt(0);
}

std::int32_t curToolIndex() {
    return registry().currentTool;
}

std::int32_t isToolRegistered(const uiSprite* tool) {
    if (!tool) return -1;
    const auto& list = registry().toolList;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == tool) return static_cast<std::int32_t>(i);
    return -1;
}

void setTool(const uiSpritePtr& tool) {
    const auto index = isToolRegistered(tool.get());
    // Index 0 (the null tool) and -1 (not registered) both fail this test, so the current tool
    // stays as it was.
    if (index > 0) registry().currentTool = index;
}

void privSetTool(std::int32_t index) {
    registry().currentTool = index;
}

void temporaryNone() {
    registry().tempBackup = registry().currentTool;
    registry().currentTool = 0;
}

void temporaryBack() {
    auto& r = registry();
    // Restores only while no tool is current, so a tool chosen between the two calls is kept; a
    // backup of 0 restores nothing.
    if (r.tempBackup > 0 && r.currentTool < 1) r.currentTool = r.tempBackup;
}

void setUnsetTool(std::int32_t index) {
    if (index == registry().currentTool) {
        const auto editing = isToolRegistered(theToolEditing.get());
        const auto selecting = isToolRegistered(theToolSelecting.get());
        // Example: with editing at 2 and selecting at 1, pressing 2 while 2 is current gives 1,
        // and pressing 3 while 3 is current gives 2. A role tool that is not registered yields -1,
        // which curTool treats as the null tool.
        index = index == editing ? selecting : editing;
    }
    registry().currentTool = index;
}

const std::vector<std::string>& accelerators() {
    return registry().toolAccel;
}

void nameTool(std::string name, const uiSpritePtr& tool) {
    registry().named[std::move(name)] = tool;
}

void provideTool(std::string name, std::function<uiSpritePtr()> make, std::string accelerator) {
    provided()[std::move(name)] = {std::move(make), std::move(accelerator)};
}

uiSpritePtr toolNamed(std::string_view name) {
    const std::string key(name);
    auto& named = registry().named;
    if (const auto found = named.find(key); found != named.end()) return found->second;
    const auto maker = provided().find(key);
    if (maker == provided().end() || !maker->second.make) return nullptr;
    // Reached only on the first lookup. The made tool is registered with the provider's
    // accelerator and named, so later lookups hit the named map; a maker that returns null is
    // tried again next time.
    auto tool = maker->second.make();
    if (!tool) return nullptr;
    registerTool(tool, maker->second.accelerator);
    named[key] = tool;
    return tool;
}

void clear() {
    registry() = Registry{};
    theToolSelecting = theToolEditing = theToolPanning = theToolZooming = nullptr;
}

}  // namespace qib::theTools
