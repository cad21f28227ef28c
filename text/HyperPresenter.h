#pragma once
// One page of the help catalogue.
#include <cstdint>
#include <memory>
#include <string>

#include "text/TextPresenter.h"

namespace qib {

class hyperPresenter {
  public:
    // None until the page is decoded.
    std::shared_ptr<textPresenter> txtPres;
    std::int32_t subGroup = 0;
    // The page that the index button leads to from this one.
    std::string indexCode;
    std::string pageCode;
};

}  // namespace qib
