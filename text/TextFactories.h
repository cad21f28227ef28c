#pragma once

namespace qib {

// Registers the factory of the text engine's persistent values (styles, texts,
// caret positions, page layouts and help pages).
void registerTextValueClasses();

}  // namespace qib
