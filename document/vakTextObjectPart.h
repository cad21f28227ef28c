#pragma once
// The text part of a page object: an editor whose text, minimum size, hint and lock
// flags live in the object's records under one prefix: the prefix itself (the text),
// prefix + "_MINDIM", prefix + "_EXPLICTXT" and prefix + "_DONTS" (element 0: cannot
// be edited, element 1: cannot be changed).
#include <memory>
#include <optional>
#include <string>

#include "document/vakTextEditor.h"
#include "graphics/someParams.h"
#include "store/ddArray.h"
#include "store/ddRef.h"
#include "store/values/pPlainString.h"
#include "text/TextValues.h"

namespace qib {

class vakTextObjectPart : public vakTextEditor {
  public:
    // The text did not exist in the object's records and was made.
    bool createdAtLinkStuff = false;
    std::shared_ptr<pPlainString> explic;
    std::shared_ptr<ddArray> saveRestrictionsID;

    // The text takes its default styles from the set ("align" 1 when absent).
    vakTextObjectPart(const someParams& params, bPoint anchor);

    // Binds the part to the records; a text that is absent is stored, holding
    // defaultText when there is one. No anchor, or (0, 0), puts the editor at (0, 0).
    void linkStuff(ddStuff& bag, const std::string& prefix, const std::string& defaultText,
                   std::optional<bPoint> anchor);
    std::shared_ptr<pTextPresenter> storedText() const { return stored_; }

  private:
    std::shared_ptr<pTextPresenter> stored_;
    std::shared_ptr<pPoint> storedMinDim_;
};

}  // namespace qib
