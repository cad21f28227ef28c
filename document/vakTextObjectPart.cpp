/*
 * Makes a text editor whose text, minimum size, hint and lock flags are bound to values in an
 * object's records, each made from the editor's current state when absent.
 */
#include "document/vakTextObjectPart.h"

#include "app/GeneralUtils.h"

namespace qib {

namespace {

// Point size of the hint text set in linkStuff.
constexpr double kHintSize = 12;

std::shared_ptr<pTextPresenter> newText(const someParams& params) {
    auto text = std::make_shared<pTextPresenter>();
    text->becomesWith("", params);
    return text;
}

std::int32_t alignOf(someParams params) {
    // An "align" entry in the set gives the alignment; without one it is 1.
    return params.itHas("align") ? params.itis.toInt() : 1;
}

}  // namespace

vakTextObjectPart::vakTextObjectPart(const someParams& params, bPoint anchor)
    : vakTextEditor(newText(params), anchor, alignOf(params)) {
    // Until linkStuff finds a stored text, the part keeps the presenter it was built with, which
    // is the editor's own source.
    stored_ = std::static_pointer_cast<pTextPresenter>(src);
}

void vakTextObjectPart::linkStuff(ddStuff& bag, const std::string& prefix,
                                  const std::string& defaultText, std::optional<bPoint> anchor) {
    createdAtLinkStuff = false;
    if (auto text = bag.at(prefix).as<pTextPresenter>()) {
        stored_ = text;
    } else {
        createdAtLinkStuff = true;
        // Default text only fills a newly made text; a stored one is never overwritten.
        if (!defaultText.empty())
            stored_->chopInParags(defaultText, stored_->defaultParagStyle,
                                  stored_->defaultTextStyle);
        bag.setAt(prefix, Value(stored_));
    }
    storedMinDim_ = bag.at(prefix + "_MINDIM").as<pPoint>();
    if (!storedMinDim_) {
        storedMinDim_ = std::make_shared<pPoint>(minDim.x, minDim.y);
        bag.setAt(prefix + "_MINDIM", Value(storedMinDim_));
    }
    minDim = *storedMinDim_;
    explic = bag.at(prefix + "_EXPLICTXT").as<pPlainString>();
    if (!explic) {
        explic = std::make_shared<pPlainString>(explicText ? explicText->text : std::string());
        bag.setAt(prefix + "_EXPLICTXT", Value(explic));
    }
    changeExplicText(explic->text, generalUtils::theFontWriting, kHintSize, 1);
    saveRestrictionsID = bag.at(prefix + "_DONTS").as<ddArray>();
    if (!saveRestrictionsID) {
        saveRestrictionsID = std::make_shared<ddArray>();
        bag.setAt(prefix + "_DONTS", Value(saveRestrictionsID));
    }
    // Elements 0 and 1 fall back to the current flags when the array has no such element.
    dontEdit = saveRestrictionsID->a(0, dontEdit) != 0;
    dontChange = saveRestrictionsID->a(1, dontChange) != 0;
    // The editor switches to the stored text before it moves; no anchor means (0, 0).
    changeSrc(stored_);
    moveTo(anchor ? anchor->x : 0, anchor ? anchor->y : 0);
}

}  // namespace qib
