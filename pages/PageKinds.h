#pragma once
// The page classes of the content kinds and of the two section pages. Each is for now
// a page that takes notes; its own objects come with its kind.
#include "document/dvlcView.h"

namespace qib {

// Diagram: boxes joined by connectors, drawn by category layers.
class dvlcTopoView : public dvlcView {
  public:
    dvlcTopoView() {
        isMultilayered = true;
        autoCentered = true;
    }
};
class dvlcNumericView : public dvlcView {};
class dvlcTimeView : public dvlcView {};
class dvlcSegmentView : public dvlcView {};
class dvlcRecordView : public dvlcView {};
class dvlcQAview : public dvlcView {};
// The work plan of the assignment and the quiz over the document's pages.
class dvlcProjView : public dvlcView {};
class dvlcGameView : public dvlcView {};

namespace pageKinds {
// Registers every kind's page class with its kind code; once is enough.
void registerPageKinds();
}  // namespace pageKinds

}  // namespace qib
