#pragma once

namespace qib {

// Registers the factory of the graphics layer's persistent values (points,
// drawing contexts, outlines, pictures, colours, paint styles) with the store.
void registerGraphicsValueClasses();

}  // namespace qib
