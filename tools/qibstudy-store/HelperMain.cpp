// qibstudy-store-gui: the commands of qibstudy-store that need the document library
// or the framework's picture codecs. qibstudy-store hands them over with its own
// arguments.
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "Outline.h"
#include "PictureLibrary.h"
#include "platform/Host.h"
#include "text/ValueClasses.h"

namespace qib {
namespace {

int pack(const files::Path& folder, const files::Path& out) {
    auto result = packPictures(folder, out);
    if (!result.ok) {
        std::cerr << result.message << "\n";
        return 1;
    }
    std::cout << result.pictures << " pictures packed into " << out.string() << "\n";
    return 0;
}

int run(int argc, char** argv) {
    std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "outline" && argc == 3) return outlineDocument(argv[2]);
    if (command == "pack-pictures" && argc == 4) return pack(argv[2], argv[3]);
    std::cerr << "usage: qibstudy-store outline FILE\n"
                 "       qibstudy-store pack-pictures DIR OUT\n";
    return 2;
}

}  // namespace
}  // namespace qib

int main(int argc, char** argv) {
    // The tool never shows anything; artwork rendering must not need a display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qib::host::installDrawing();
    qib::registerValueClasses();
    return qib::run(argc, argv);
}
