#pragma once

namespace qib {

// Makes every value class a store file may hold known to the store's factory,
// layer by layer: the store's own are built in, graphics and text register
// theirs. Start-up, the store tool, the tests and the fuzz targets all call this
// one function, so that they read files alike. Done once; later calls do nothing.
void registerValueClasses();

}  // namespace qib
