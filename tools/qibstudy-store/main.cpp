// qibstudy-store: checks, dumps and copies store files, and packs picture
// libraries, through the very reader and writer the application uses. Checking,
// dumping and copying need the store and the value classes alone, so this program
// never loads the framework's graphics libraries; outlining a project document and
// packing pictures draw on them, and are handed to the helper that links them.
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "Json.h"
#include "ValueJson.h"
#include "store/ddFile.h"
#include "text/ValueClasses.h"

namespace qib {
namespace {

constexpr std::string_view kUsage =
    "usage: qibstudy-store check FILE\n"
    "       qibstudy-store dump --json FILE\n"
    "       qibstudy-store copy IN OUT\n"
    "       qibstudy-store outline FILE\n"
    "       qibstudy-store pack-pictures DIR OUT\n"
    "       qibstudy-store --help\n";

// What the manual page says, in short.
constexpr std::string_view kHelp =
    "\n"
    "Checks, dumps, copies and outlines the store files of Qib! Study (.stu, .agda,\n"
    ".vpref) through the program's own reader and writer; never changes the file read.\n"
    "\n"
    "  check FILE            read the whole file and decode every value; nothing is\n"
    "                        printed when it is sound, else the reason and the byte\n"
    "  dump --json FILE      the file's names and records as JSON\n"
    "  copy IN OUT           read IN and save it again as OUT (all at once or not at all)\n"
    "  outline FILE          a project document's kind, sections, indexes and pages as\n"
    "                        JSON; problems on the error output\n"
    "  pack-pictures DIR OUT the picture library OUT from the SVG and PNG pictures of DIR\n"
    "  --help                this summary\n"
    "\n"
    "Exit status: 0 sound (and done); 1 unreadable or damaged, output not written, or\n"
    "problems found by outline; 2 wrong command or arguments.\n"
    "See qibstudy-store(1).\n";

int usage() {
    std::cerr << kUsage;
    return 2;
}

int help() {
    std::cout << kUsage << kHelp;
    return 0;
}

int fail(const std::string& reason) {
    std::cerr << reason << "\n";
    return 1;
}

// Reads a whole file into a depot, every value decoded (and kept, or dropped once it
// decoded); null with the reason when unsound.
std::shared_ptr<ddDepot> readChecked(const files::Path& path, std::string& reason,
                                     ddDepot::Decoded decoded = ddDepot::Decoded::dropped) {
    StoreReadResult result;
    auto depot = readStoreFile(path, result);
    if (result.ok()) result = depot->checkAllValues(decoded);
    if (result.ok()) return depot;
    reason = result.describe();
    return nullptr;
}

int check(const files::Path& path) {
    std::string reason;
    return readChecked(path, reason) ? 0 : fail(reason);
}

void dumpNames(ddDepot& depot) {
    auto names = depot.namedIdentities();
    std::cout << "  \"names\": [";
    for (std::size_t i = 0; i < names.size(); ++i)
        std::cout << (i ? ",\n    " : "\n    ") << "{\"name\": " << json::quote(names[i]->nm)
                  << ", \"id\": " << names[i]->no << "}";
    std::cout << (names.empty() ? "],\n" : "\n  ],\n");
}

void dumpRecords(ddDepot& depot) {
    std::cout << "  \"records\": [";
    bool first = true;
    for (std::int32_t i = 1; i <= depot.lastIndex(); ++i) {
        if (depot.isDead(i)) continue;
        auto obj = depot.getO(i), prp = depot.getP(i);
        std::cout << (first ? "\n    " : ",\n    ") << "{\"record\": " << depot.getN(i)
                  << ", \"object\": " << (obj ? obj->no : 0)
                  << ", \"property\": " << (prp ? prp->no : 0) << ", \"type\": " << depot.getT(i)
                  << ", \"value\": " << valueJson(depot, i) << "}";
        first = false;
    }
    std::cout << (first ? "]\n" : "\n  ]\n");
}

int dumpJson(const files::Path& path) {
    std::string reason;
    auto depot = readChecked(path, reason, ddDepot::Decoded::kept);
    if (!depot) return fail(reason);
    std::cout << "{\n  \"format\": " << json::quote(kStoreMagic) << ",\n";
    dumpNames(*depot);
    dumpRecords(*depot);
    std::cout << "}\n";
    return 0;
}

int copy(const files::Path& in, const files::Path& out) {
    std::string reason;
    auto depot = readChecked(in, reason);
    if (!depot) return fail(reason);
    ddFile file(depot);
    file.linkDirect(out, {}, {});
    auto io = file.write();
    return io.ok ? 0 : fail(io.reason);
}

// The helper beside this program (the build tree) or where an install puts it.
files::Path helperPath() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    const auto folder = error ? files::Path(".") : self.parent_path();
    const auto beside = folder / QIB_STORE_HELPER;
    if (std::filesystem::exists(beside, error)) return beside;
    return (folder / QIB_HELPERS_FROM_PROGRAM / QIB_STORE_HELPER).lexically_normal();
}

// Runs the helper in this process's place with the same arguments; returns only when
// it cannot be run.
int handOver(char** argv) {
    const auto helper = helperPath();
    argv[0] = const_cast<char*>(helper.c_str());
    ::execv(helper.c_str(), argv);
    return fail("cannot run " + helper.string() + ": " + std::strerror(errno));
}

int run(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") return help();
    if (argc < 3) return usage();
    std::string_view command = argv[1];
    if (command == "check" && argc == 3) return check(argv[2]);
    if (command == "dump" && argc == 4 && std::string_view(argv[2]) == "--json")
        return dumpJson(argv[3]);
    if (command == "copy" && argc == 4) return copy(argv[2], argv[3]);
    if ((command == "outline" && argc == 3) || (command == "pack-pictures" && argc == 4))
        return handOver(argv);
    return usage();
}

}  // namespace
}  // namespace qib

int main(int argc, char** argv) {
    qib::registerValueClasses();
    return qib::run(argc, argv);
}
