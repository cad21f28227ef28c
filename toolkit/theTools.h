#pragma once
// The registry of tools: one current tool for the whole application. A tool is a
// sprite that receives the page's mouse events that no object claims; its index is
// its place of registration (0 holds the null tool). Indices are never stored.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/uiSprite.h"

namespace qib::theTools {

// Appends the tool with its accelerator text (recorded only: no key handling reads it).
void registerTool(const uiSpritePtr& tool, std::string accelerator);
// The tool at the current index; an index outside the registry, or an empty place,
// stands for the null tool (none when even that is not registered).
uiSpritePtr curTool();
std::int32_t curToolIndex();
// The tool's index, −1 when it is not registered.
std::int32_t isToolRegistered(const uiSprite* tool);
uiSpritePtr toolAt(std::int32_t index);
// Makes a registered tool other than the null tool current; anything else changes nothing.
void setTool(const uiSpritePtr& tool);
void privSetTool(std::int32_t index);
// While a tool button is held no tool acts; on release the previous tool returns.
void temporaryNone();
void temporaryBack();
// The user's choice by a button: choosing the current tool again switches to the
// edit tool, or from the edit tool to the select tool.
void setUnsetTool(std::int32_t index);
const std::vector<std::string>& accelerators();
// Tools by name (compared without regard to letter case). The fixed tools are named
// when they are registered; page kinds provide their tools with a maker, and a
// provided tool is made and registered the first time it is asked for, so that a
// tool bar naming it needs nothing else.
void nameTool(std::string name, const uiSpritePtr& tool);
void provideTool(std::string name, std::function<uiSpritePtr()> make, std::string accelerator);
// None when nobody named or provides it.
uiSpritePtr toolNamed(std::string_view name);
// Empties the registry and forgets the named and made tools (tests, and a second
// start-up in one process); what page kinds provide stays provided.
void clear();

// The tools other parts look for by role (none until made).
extern uiSpritePtr theToolSelecting;
extern uiSpritePtr theToolEditing;
extern uiSpritePtr theToolPanning;
extern uiSpritePtr theToolZooming;

}  // namespace qib::theTools
