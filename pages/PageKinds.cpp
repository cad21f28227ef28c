/*
 * Binds each content kind's code to a factory that makes a new page of the matching class;
 * registerPageKinds registers eight such pairs.
 */
#include "pages/PageKinds.h"

#include "document/dvlcKinds.h"

namespace qib::pageKinds {

namespace {

template <class Page>
void kind(std::string_view code) {
    // The lambda captures nothing, and each call to it builds a fresh page.
    globDVLC::registerPageKind(code, [] { return std::make_shared<Page>(); });
}

}  // namespace

void registerPageKinds() {
    kind<dvlcTopoView>(globDVLC::kDiagram);
    kind<dvlcNumericView>(globDVLC::kNumericScale);
    kind<dvlcTimeView>(globDVLC::kTimeline);
    kind<dvlcSegmentView>(globDVLC::kSegmentTimeline);
    kind<dvlcRecordView>(globDVLC::kCard);
    kind<dvlcQAview>(globDVLC::kQuestion);
    kind<dvlcProjView>(globDVLC::kWorkPlan);
    kind<dvlcGameView>(globDVLC::kQuiz);
}

}  // namespace qib::pageKinds
