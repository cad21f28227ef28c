// The store tool run as the program it is: exit codes, one-line reasons, JSON
// dumps, byte-exact copies and picture libraries.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "IndexChain.h"
#include "TempDir.h"
#include "platform/BinaryStream.h"
#include "platform/Picture.h"
#include "store/FourCharCode.h"
#include "store/StoreTestUtil.h"
#include "store/ddDepot.h"
#include "store/ddFile.h"
#include "store/values/pClassID.h"
#include "text/TextValues.h"

namespace qib {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The seed store files that the tests dump, check, copy and damage. QIB_SOURCE_DIR comes from the
// build.
const fs::path kCorpus = fs::path(QIB_SOURCE_DIR) / "fuzz" / "corpus" / "store";
const fs::path kPictures = fs::path(QIB_SOURCE_DIR) / "resources" / "pictures";
// Every one of these seeds must pass check and copy back byte for byte.
const std::vector<std::string> kSeeds = {"document.dd", "empty.dd", "hyper.dd", "text.dd"};

std::string readFile(const fs::path& path) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    // Binary mode, replacing whatever the file held.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string shellQuoted(const std::string& arg) {
    std::string out = "'";
    // Each embedded single quote becomes '\'' (close the quotes, an escaped quote, reopen), so the
    // shell passes the argument unchanged. For example, it's becomes 'it'\''s'.
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct Run {
    // Stays -1 when the tool did not end by exiting, for example when killed by a signal.
    int exit = -1;
    std::string out, err;
};

Run runTool(const TempDir& dir, const std::vector<std::string>& args,
            const std::string& program = QIBSTUDY_STORE) {
    std::string command = shellQuoted(program);
    for (const auto& arg : args) command += " " + shellQuoted(arg);
    auto out = dir / "tool.out", err = dir / "tool.err";
    command += " >" + shellQuoted(out.string()) + " 2>" + shellQuoted(err.string());
    int status = std::system(command.c_str());
    // WEXITSTATUS is only meaningful after a normal exit, so any other ending reports -1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(out), readFile(err)};
}

// ---- a strict JSON reader ---------------------------------------------------

// Numbers and strings keep their source text (strings without the quotes, escapes
// as written), so compact() gives back the input without its whitespace.
struct Json {
    // "literal" covers numbers, true and false. Null has its own kind, and compact() prints it as
    // "null".
    enum class Kind { null, literal, string, array, object } kind = Kind::null;
    std::string text;
    std::vector<Json> items;
    // An object's members: keys and values side by side (a pair would need Json complete).
    std::vector<std::string> keys;
    std::vector<Json> values;

    // A linear search that returns the first matching key and nullptr when the key is absent or
    // the value has no keys.
    const Json* member(std::string_view key) const {
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i] == key) return &values[i];
        return nullptr;
    }
    // Prints the value with no whitespace. Because strings keep their escapes as written, the
    // output equals the input minus its spacing, as the self-check below shows.
    std::string compact() const {
        std::string out;
        switch (kind) {
            case Kind::null:
                return "null";
            case Kind::literal:
                return text;
            case Kind::string:
                return "\"" + text + "\"";
            case Kind::array:
                for (const auto& v : items) out += (out.empty() ? "" : ",") + v.compact();
                return "[" + out + "]";
            case Kind::object:
                for (std::size_t i = 0; i < keys.size(); ++i)
                    out += (out.empty() ? "\"" : ",\"") + keys[i] + "\":" + values[i].compact();
                return "{" + out + "}";
        }
        return out;
    }
};

// A recursive-descent reader over a string_view that the caller must keep alive. pos_ only ever
// moves forward, and the first failure stops the whole read.
class JsonReader {
  public:
    explicit JsonReader(std::string_view s) : s_(s) {}

    // The one value the text holds, or nothing when it is not valid JSON.
    std::optional<Json> document() {
        Json v;
        if (!value(v)) return std::nullopt;
        space();
        // Only whitespace may follow the value, so "[1] 2" is refused.
        if (pos_ != s_.size()) return std::nullopt;
        return v;
    }

  private:
    // Returns '\0' past the end, so every switch and comparison below fails cleanly on truncated
    // input.
    char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
    // Skips whitespace before matching the expected punctuation character.
    bool take(char c) {
        space();
        if (peek() != c) return false;
        ++pos_;
        return true;
    }
    void space() {
        while (pos_ < s_.size() &&
               std::string_view(" \t\r\n").find(s_[pos_]) != std::string_view::npos)
            ++pos_;
    }
    // Returns how many ASCII digits were consumed. Zero lets the caller refuse a number part that
    // is missing.
    std::size_t digits() {
        auto start = pos_;
        while (std::isdigit(static_cast<unsigned char>(peek()))) ++pos_;
        return pos_ - start;
    }

    bool value(Json& v) {
        space();
        switch (peek()) {
            case '{':
                return object(v);
            case '[':
                return array(v);
            case '"':
                v.kind = Json::Kind::string;
                return string(v.text);
            case 'n':
                return word("null", v);
            case 't':
                return word("true", v);
            case 'f':
                return word("false", v);
            default:
                // Anything that is not a structural character or a keyword is tried as a number,
                // so "" and stray characters fail there.
                return number(v);
        }
    }
    bool word(std::string_view w, Json& v) {
        // A short remainder compares unequal, so "nul" is refused.
        if (s_.substr(pos_, w.size()) != w) return false;
        pos_ += w.size();
        v.kind = w == "null" ? Json::Kind::null : Json::Kind::literal;
        v.text = w;
        return true;
    }
    // Follows JSON's number grammar. A lone leading 0 takes no more digits, so "01" stops after
    // "0" and the whole read fails on the leftover "1". "1." fails because a fraction needs
    // digits. The exponent sign is optional, and the text is kept as written, for example
    // "-0.5e+3".
    bool number(Json& v) {
        auto start = pos_;
        if (peek() == '-') ++pos_;
        if (peek() == '0')
            ++pos_;
        else if (digits() == 0)
            return false;
        if (peek() == '.') {
            ++pos_;
            if (digits() == 0) return false;
        }
        if (peek() == 'e' || peek() == 'E') {
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (digits() == 0) return false;
        }
        v.kind = Json::Kind::literal;
        v.text = s_.substr(start, pos_ - start);
        return true;
    }
    bool string(std::string& out) {
        // start points just past the opening quote. The loop moves one character or escape at a
        // time.
        auto start = ++pos_;
        while (pos_ < s_.size() && s_[pos_] != '"')
            if (!character()) return false;
        // Running off the end without a closing quote fails. Otherwise the text is taken without
        // its quotes and pos_ moves past the closing one.
        if (pos_ == s_.size()) return false;
        out = s_.substr(start, pos_++ - start);
        return true;
    }
    // Control characters, bad escapes and malformed UTF-8 are refused.
    bool character() {
        auto c = static_cast<unsigned char>(s_[pos_]);
        if (c == '\\') return escape();
        if (c >= 0x80) return utf8();
        ++pos_;
        // Raw bytes below 0x20, such as a literal tab, are refused.
        return c >= 0x20;
    }
    bool escape() {
        ++pos_;
        if (std::string_view("\"\\/bfnrt").find(peek()) != std::string_view::npos) {
            ++pos_;
            return true;
        }
        // The pos_ + 5 bound ensures the 'u' and all four digits lie inside the input before they
        // are read.
        if (peek() != 'u' || pos_ + 5 > s_.size()) return false;
        for (std::size_t k = 1; k <= 4; ++k)
            if (!std::isxdigit(static_cast<unsigned char>(s_[pos_ + k]))) return false;
        pos_ += 5;
        return true;
    }
    bool utf8() {
        auto c = static_cast<unsigned char>(s_[pos_]);
        // The lead byte sets the length: F0 to F4 means 4 bytes, E0 to EF means 3, and C2 to DF
        // means 2. Continuation bytes, C0, C1 and F5 or higher as leads are refused.
        std::size_t n = c >= 0xF0 && c <= 0xF4  ? 4
                        : c >= 0xE0 && c < 0xF0 ? 3
                        : c >= 0xC2 && c < 0xE0 ? 2
                                                : 0;
        if (n == 0 || pos_ + n > s_.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s_[pos_ + k]) & 0xC0) != 0x80) return false;
        pos_ += n;
        return true;
    }
    bool array(Json& v) {
        ++pos_;
        v.kind = Json::Kind::array;
        // An empty array is allowed. After a comma another value is required, so "[1,]" fails when
        // number() meets ']'.
        if (take(']')) return true;
        do {
            if (!value(v.items.emplace_back())) return false;
        } while (take(','));
        return take(']');
    }
    bool object(Json& v) {
        ++pos_;
        v.kind = Json::Kind::object;
        if (take('}')) return true;
        do {
            std::string key;
            space();
            // Keys must be strings followed by a colon, so "{\"a\" 1}" is refused. Duplicate keys
            // are all kept.
            if (peek() != '"' || !string(key) || !take(':')) return false;
            v.keys.push_back(key);
            if (!value(v.values.emplace_back())) return false;
        } while (take(','));
        return take('}');
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

TEST(JsonReaderSelfCheck, RefusesWhatIsNotJson) {
    for (std::string bad : {"", "{", "[1,]", "{\"a\" 1}", "01", "1.", "\"a\tb\"", "\"\\x\"",
                            "\"\xe9\"", "nul", "[1] 2"})
        EXPECT_FALSE(JsonReader(bad).document()) << bad;
    // The accepted text mixes spacing, a signed exponent, both literals, null, an escape and raw
    // UTF-8.
    auto good =
        JsonReader(" {\"a\": [1, -0.5e+3, true, null, \"\\u00e9\\\"\xc3\xa9\"], \"b\": {}} ")
            .document();
    ASSERT_TRUE(good);
    EXPECT_EQ(good->compact(), "{\"a\":[1,-0.5e+3,true,null,\"\\u00e9\\\"\xc3\xa9\"],\"b\":{}}");
}

// ---- dumps ---------------------------------------------------------------------

std::string fieldOf(const Json& object, std::string_view key) {
    auto* v = object.member(key);
    // A missing key yields a readable placeholder, so the failing comparison shows what was absent
    // instead of crashing.
    return v ? v->compact() : "<no " + std::string(key) + ">";
}

struct Dump {
    Json root;
    // Each record's JSON by its record number.
    std::map<std::string, Json> records;
    // Identity numbers to names.
    std::map<std::string, std::string> names;

    std::string value(int record) const { return field(record, "value"); }
    std::string field(int record, std::string_view key) const {
        // Records are keyed by the text of their "record" number, so the int is turned into a
        // string for lookup.
        auto it = records.find(std::to_string(record));
        if (it == records.end()) return "<no record " + std::to_string(record) + ">";
        return fieldOf(it->second, key);
    }
};

// Dumps the file; a failed run or output that is not JSON fails the test.
Dump dumpOf(const TempDir& dir, const fs::path& file) {
    // EXPECT rather than ASSERT: a bad run still returns an empty Dump, and the caller's lookups
    // then fail with placeholders.
    auto run = runTool(dir, {"dump", "--json", file.string()});
    EXPECT_EQ(run.exit, 0) << run.err;
    Dump dump;
    auto json = JsonReader(run.out).document();
    EXPECT_TRUE(json) << "not JSON:\n" << run.out;
    if (!json) return dump;
    dump.root = std::move(*json);
    if (auto* records = dump.root.member("records"))
        for (const auto& r : records->items)
            if (auto* no = r.member("record")) dump.records[no->text] = r;
    if (auto* names = dump.root.member("names"))
        for (const auto& n : names->items)
            if (n.member("id") && n.member("name"))
                dump.names[n.member("id")->text] = n.member("name")->text;
    return dump;
}

TEST(StoreTool, DumpsEveryKindOfValueOfTheSeeds) {
    TempDir dir;
    struct Case {
        const char* seed;
        int record;
        std::int32_t type;
        const char* value;
    };
    // Each row gives the record number within its seed, the type code the dump must report and the
    // record's value as compact JSON.
    const Case cases[] = {
        {"document.dd", 1, 6, R"({"string":"Mon projet"})"},
        {"document.dd", 2, 5, R"({"class":"PAGE"})"},
        {"document.dd", 3, 2, R"({"point":[10.5,-3]})"},
        {"document.dd", 4, -1, R"({"id":1})"},
        {"document.dd", 5, 1, R"({"array":[1,0,-5]})"},
        {"document.dd", 6, 7, R"({"doubles":[0.25]})"},
        {"document.dd", 7, 4, R"({"context":{"rot":1,"sx":10,"sy":20,"z":1.5}})"},
        {"document.dd", 8, 14, R"({"color":{"h":0,"s":1,"b":1}})"},
        {"document.dd", 9, 10, R"({"shape":[{"x":0,"y":0},{"x":1,"y":1,"h1":[0,1],"h2":[2,2]}]})"},
        {"document.dd", 10, 11, R"({"bitmap":null})"},
        {"document.dd", 11, 11, R"({"bitmap":{"width":2,"height":1,"mask":true,"png":false}})"},
        {"document.dd", 12, codeFour2int("pntS"), R"({"paintStyle":"2:0.0.0:NIL"})"},
        {"document.dd", 13, -2, R"({"record":3})"},
        {"document.dd", 14, 999, R"({"opaque":"0102"})"},
        {"document.dd", 15, 0, R"({"opaque":"6c6567616379"})"},
        {"document.dd", 16, 103,
         R"({"textLocator":{"ch":3,"pgiNo":0,"wrapLine":0,"h":12,"x":4,"y":8,"inactive":false}})"},
        {"text.dd", 1, 13, R"({"text":{"plain":"Bonjour","paragraphs":1}})"},
        {"text.dd", 2, 15,
         R"({"textStyle":{"font":"Verdana","size":14,"color":[0,0,0],"bold":true,)"
         R"("italic":false,"underline":false,"id":0}})"},
        {"hyper.dd", 1, codeFour2int("pHyP"),
         R"({"hyper":{"indexCode":"idx","pageCode":"page1","subGroup":2,"plain":"Bonjour"}})"},
    };
    std::map<std::string, Dump> dumps;
    for (const auto& c : cases) {
        // Each seed is dumped once, on its first row, and reused by the rows that follow.
        auto [it, fresh] = dumps.try_emplace(c.seed);
        if (fresh) it->second = dumpOf(dir, kCorpus / c.seed);
        EXPECT_EQ(it->second.field(c.record, "type"), std::to_string(c.type))
            << c.seed << " " << c.record;
        EXPECT_EQ(it->second.value(c.record), c.value) << c.seed << " " << c.record;
    }
}

TEST(StoreTool, DumpsTheHeaderAndEveryRecordOfTheSeeds) {
    TempDir dir;
    auto document = dumpOf(dir, kCorpus / "document.dd");
    EXPECT_EQ(fieldOf(document.root, "format"), "\"XELOBAddFile 0.3\"");
    EXPECT_EQ(fieldOf(document.root, "names"),
              R"([{"name":"•DVLC_DOCUMENT","id":-1},{"name":"•TITLE","id":-2},)"
              R"({"name":"•CLASS","id":-3},{"name":"•POS","id":-4},{"name":"Chapter","id":1}])");
    // document.dd holds exactly the 16 records listed in the table above.
    EXPECT_EQ(document.records.size(), 16u);
    EXPECT_EQ(document.field(1, "object"), "-1");
    EXPECT_EQ(document.field(1, "property"), "-2");
    // An empty store still gives the format line and two empty lists.
    EXPECT_EQ(dumpOf(dir, kCorpus / "empty.dd").root.compact(),
              R"({"format":"XELOBAddFile 0.3","names":[],"records":[]})");
}

// ---- hand-made files ---------------------------------------------------------------

// A store file with no names whose records all belong to object -1, property -2.
class FileBuilder {
  public:
    FileBuilder() {
        // The magic token, then a name count of zero. firstRecordAt's arithmetic assumes the token
        // takes one byte more than kStoreMagic.size().
        out_.shortToken(kStoreMagic);
        out_.i32(0);
    }
    // Writes a record header followed by one 32-bit value, with no length and no body.
    FileBuilder& inlineValue(std::int32_t type, std::int32_t value) {
        header(type);
        out_.i32(value);
        return *this;
    }
    // Writes a record header, the body's 32-bit length, then the body bytes.
    FileBuilder& body(std::int32_t type, const Bytes& bytes) {
        header(type);
        out_.i32(static_cast<std::int32_t>(bytes.size()));
        out_.bytes(ByteView(bytes));
        return *this;
    }
    std::string bytes() const { return std::string(out_.data().begin(), out_.data().end()); }

  private:
    // Records are numbered from 1. The header is four 32-bit fields (16 bytes), which is why the
    // damage test finds a value length at first + 16.
    void header(std::int32_t type) {
        out_.i32(++records_);
        out_.i32(-1);
        out_.i32(-2);
        out_.i32(type);
    }
    BinaryWriter out_;
    std::int32_t records_ = 0;
};

Bytes stringBody(std::string_view text) {
    BinaryWriter w;
    w.utf8String(text);
    return w.take();
}

TEST(StoreTool, DumpsEdgeValuesAsValidJson) {
    auto depot = ddDepot::create();
    pTextPresenter text;
    text.chopInParags("Un\rDeux\rTrois");
    TempDir dir;
    // The records cover an inline id of 0, an inline value of unknown type -50, empty bodies for
    // types 0 and 999, a string full of characters that need escaping, and a text of three
    // paragraphs.
    writeFile(dir / "edges.dd", FileBuilder()
                                    .inlineValue(-1, 0)
                                    .inlineValue(-50, 0x01020304)
                                    .body(0, {})
                                    .body(999, {})
                                    .body(6, stringBody("say \"hi\"\\\t\x01\xc3\xa9\xe9"))
                                    .body(13, testing::bodyOf(text, *depot))
                                    .bytes());
    // check must accept the hand-made file before its dump is compared.
    EXPECT_EQ(runTool(dir, {"check", (dir / "edges.dd").string()}).exit, 0);
    auto dump = dumpOf(dir, dir / "edges.dd");
    const char* expected[] = {
        R"({"id":null})",
        R"({"opaque":"01020304"})",
        R"({"opaque":""})",
        R"({"opaque":""})",
        // Bytes that are not UTF-8 are taken as Latin-1.
        R"({"string":"say \"hi\"\\\t\u0001é\u00e9"})",
        R"({"text":{"plain":"Un\rDeux\rTrois","paragraphs":3}})",
    };
    for (int i = 0; i < std::ssize(expected); ++i)
        EXPECT_EQ(dump.value(i + 1), expected[i]) << i + 1;
}

// ---- check and damage ------------------------------------------------------------------

std::string withI32At(std::string bytes, std::size_t at, std::int32_t value) {
    // Writes the value big-endian over four bytes of a copy. The offset plus 4 must lie within
    // bytes. For example, 11 becomes 00 00 00 0B.
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = static_cast<char>(static_cast<std::uint32_t>(value) >> (24 - 8 * k));
    return bytes;
}

// Where the first record starts: after the magic token, the name count and the names.
std::size_t firstRecordAt(const std::string& file) {
    // Skips the token's leading byte and the token itself, then reads the name count.
    std::size_t at = 1 + kStoreMagic.size();
    auto count = readBigEndianI32(reinterpret_cast<const std::uint8_t*>(file.data() + at));
    at += 4;
    // Each name entry is one length byte, that many bytes, then a 4-byte id. For example,
    // "Chapter" takes 1 + 7 + 4 = 12 bytes.
    for (std::int32_t i = 0; i < count; ++i) at += 1 + static_cast<unsigned char>(file[at]) + 4;
    return at;
}

TEST(StoreTool, UsageErrorsExitTwo) {
    TempDir dir;
    const std::vector<std::string> cases[] = {{},
                                              {"check"},
                                              {"frobnicate", "x.dd"},
                                              {"dump", "x.dd"},
                                              {"copy", "x.dd"},
                                              {"check", "a", "b"},
                                              {"outline", "a", "b"},
                                              {"pack-pictures", "dir"}};
    for (const auto& args : cases) {
        auto run = runTool(dir, args);
        // Every malformed command line, including a missing argument, an extra one or an unknown
        // command, must exit 2 and print the usage line.
        EXPECT_EQ(run.exit, 2) << ::testing::PrintToString(args);
        EXPECT_NE(run.err.find("usage: qibstudy-store"), std::string::npos);
    }
}

// The summary names every command of the manual page's synopsis, and its exit codes.
TEST(StoreTool, HelpSaysWhatTheManualPageSays) {
    TempDir dir;
    const auto run = runTool(dir, {"--help"});
    EXPECT_EQ(run.exit, 0);
    std::ifstream page(fs::path(QIB_SOURCE_DIR) / "packaging" / "man" / "qibstudy-store.1");
    std::vector<std::string> commands;
    // Reads only the synopsis, which stops at ".SH DESCRIPTION". Backslashes are removed and
    // substr(3) drops the ".B " prefix, leaving the command text as --help should print it.
    for (std::string line; std::getline(page, line) && line != ".SH DESCRIPTION";) {
        if (!line.starts_with(".B qibstudy\\-store ")) continue;
        std::erase(line, '\\');
        commands.push_back(line.substr(3));
    }
    EXPECT_EQ(commands.size(), 6u);
    for (const auto& command : commands)
        EXPECT_NE(run.out.find(command), std::string::npos) << command;
    // The help text must also list the three exit codes.
    EXPECT_NE(run.out.find("0 sound"), std::string::npos);
    EXPECT_NE(run.out.find("1 unreadable or damaged"), std::string::npos);
    EXPECT_NE(run.out.find("2 wrong command"), std::string::npos);
}

// Outlining and packing are its helper's: without the helper the tool says what it
// could not run instead of failing silently.
TEST(StoreTool, SaysWhenTheHelperOfItsOtherCommandsIsMissing) {
    TempDir dir;
    // Only the tool is copied into the temporary folder, so nothing else sits beside it.
    const auto alone = dir / "qibstudy-store";
    fs::copy_file(QIBSTUDY_STORE, alone);
    const std::vector<std::string> cases[] = {
        {"outline", (fs::path(QIB_SOURCE_DIR) / "tests" / "fixtures" / "project.stu").string()},
        {"pack-pictures", kPictures.string(), (dir / "lib.vpref").string()}};
    for (const auto& args : cases) {
        auto run = runTool(dir, args, alone.string());
        EXPECT_EQ(run.exit, 1) << args[0];
        EXPECT_NE(run.err.find("cannot run"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("qibstudy-store-gui"), std::string::npos) << run.err;
    }
    // Checking does not depend on the helper.
    EXPECT_EQ(runTool(dir, {"check", (kCorpus / "document.dd").string()}, alone.string()).exit, 0);
}

TEST(StoreTool, CheckAcceptsTheSeeds) {
    TempDir dir;
    for (const auto& seed : kSeeds) {
        auto run = runTool(dir, {"check", (kCorpus / seed).string()});
        EXPECT_EQ(run.exit, 0) << seed << ": " << run.err;
        // A sound file must also produce nothing on stderr.
        EXPECT_EQ(run.err, "") << seed;
    }
}

TEST(StoreTool, CheckAndDumpRefuseUnsoundFilesWithOneLine) {
    const auto document = readFile(kCorpus / "document.dd");
    // The header takes 16 bytes, so the value length sits at first + 16 and the body at first +
    // 20. The body opens with the string's own 4-byte length, so its text starts at bodyAt + 4.
    const auto first = firstRecordAt(document), lengthAt = first + 16, bodyAt = first + 20;
    // The damage below is aimed at the first record, the string "Mon projet".
    ASSERT_EQ(document.substr(bodyAt + 4, 10), "Mon projet");
    // Every reason starts with the byte offset where reading failed.
    const auto at = [](std::size_t n) { return "damaged at byte " + std::to_string(n) + ": "; };
    struct Case {
        const char* label;
        std::string bytes;
        std::string reason;
    };
    // Offset 17 is where the name count starts, just past the magic token. Cutting at first + 10
    // breaks the header and is reported at the record's start. The value length is 14, the
    // string's 4-byte length plus 10 characters, and a negative length is reported as reaching
    // past the end.
    const Case cases[] = {
        {"foreign file", "PK\x03\x04 an archive, not a store", "not a store file"},
        {"empty file", "", "not a store file"},
        {"magic token only", document.substr(0, 17),
         at(17) + "no name table (unexpected end of data)"},
        {"impossible name count", withI32At(document, 17, 1000000),
         at(17) + "impossible name count 1000000"},
        {"cut in a record header", document.substr(0, first + 10), at(first) + "truncated record"},
        {"cut in a value", document.substr(0, bodyAt + 3),
         at(lengthAt) + "value length 14 past the end of the file"},
        {"value length past the end", withI32At(document, lengthAt, 5000),
         at(lengthAt) + "value length 5000 past the end of the file"},
        {"negative value length", withI32At(document, lengthAt, -1),
         at(lengthAt) + "value length -1 past the end of the file"},
        // The string's own length claims one byte more than its body holds.
        {"string length too long", withI32At(document, bodyAt, 11),
         at(bodyAt + 4) + "record 1: unexpected end of data"},
        {"string length negative", withI32At(document, bodyAt, -3),
         at(bodyAt + 4) + "record 1: negative length"},
    };
    TempDir dir;
    for (const auto& c : cases) {
        auto file = dir / "unsound.dd";
        writeFile(file, c.bytes);
        // check and dump must give the same single-line reason and exit 1, and dump must print
        // nothing on stdout.
        auto run = runTool(dir, {"check", file.string()});
        EXPECT_EQ(run.exit, 1) << c.label;
        EXPECT_EQ(run.err, c.reason + "\n") << c.label;
        run = runTool(dir, {"dump", "--json", file.string()});
        EXPECT_EQ(run.exit, 1) << c.label;
        EXPECT_EQ(run.err, c.reason + "\n") << c.label;
        EXPECT_EQ(run.out, "") << c.label;
    }
}

TEST(StoreTool, CheckReportsAFileThatCannotBeRead) {
    TempDir dir;
    // Covers both a missing path and a folder.
    for (const auto& path : {dir / "missing.dd", dir.path()}) {
        auto run = runTool(dir, {"check", path.string()});
        EXPECT_EQ(run.exit, 1) << path;
        EXPECT_EQ(run.err.rfind("cannot read: ", 0), 0u) << run.err;
        // The only newline is the final one, so the error is exactly one line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

// ---- copy ---------------------------------------------------------------------------------

TEST(StoreTool, CopiesAreByteIdentical) {
    TempDir dir;
    for (const auto& seed : kSeeds) {
        // Copying the copy checks that the writer's output reads back into the same bytes.
        auto once = dir / ("once-" + seed), twice = dir / ("twice-" + seed);
        ASSERT_EQ(runTool(dir, {"copy", (kCorpus / seed).string(), once.string()}).exit, 0) << seed;
        ASSERT_EQ(runTool(dir, {"copy", once.string(), twice.string()}).exit, 0) << seed;
        EXPECT_EQ(readFile(once), readFile(kCorpus / seed)) << seed;
        EXPECT_EQ(readFile(twice), readFile(once)) << seed;
    }
}

TEST(StoreTool, CopyRefusesADamagedFileAndWritesNothing) {
    TempDir dir;
    auto document = readFile(kCorpus / "document.dd");
    auto damaged = dir / "damaged.dd";
    // The seed minus its last byte, which truncates the last record.
    writeFile(damaged, document.substr(0, document.size() - 1));
    auto fresh = dir / "fresh.dd", existing = dir / "existing.dd";
    writeFile(existing, "keep me");
    // Covers both a new target and an existing file; neither may be touched.
    for (const auto& out : {fresh, existing}) {
        auto run = runTool(dir, {"copy", damaged.string(), out.string()});
        EXPECT_EQ(run.exit, 1) << out;
        EXPECT_EQ(run.err.rfind("damaged at byte ", 0), 0u) << run.err;
    }
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(readFile(existing), "keep me");
}

// ---- picture libraries -------------------------------------------------------------------

// The artwork's picture names by kind of file.
std::vector<std::string> artworkNamed(std::string_view extension) {
    std::vector<std::string> names;
    // Lists only the top level of the folder, unsorted, returning file stems without the
    // extension.
    for (const auto& entry : fs::directory_iterator(kPictures))
        if (entry.path().extension() == extension) names.push_back(entry.path().stem().string());
    return names;
}

// The "width":W,"height":H of a bitmap's JSON.
std::string sizeJson(int width, int height) {
    return "\"width\":" + std::to_string(width) + ",\"height\":" + std::to_string(height);
}

TEST(StoreTool, PacksTheArtworkAtTwoSizesWithTheCursorsHotSpots) {
    TempDir dir;
    auto library = dir / "pictures.vpref";
    auto run = runTool(dir, {"pack-pictures", kPictures.string(), library.string()});
    ASSERT_EQ(run.exit, 0) << run.err;
    const auto pngs = artworkNamed(".png");
    std::vector<std::string> svgs, icons;
    // SVGs whose names start with "i " are the inline icons.
    for (const auto& name : artworkNamed(".svg"))
        (name.starts_with("i ") ? icons : svgs).push_back(name);
    ASSERT_FALSE(svgs.empty());
    std::sort(icons.begin(), icons.end());
    EXPECT_EQ(icons, (std::vector<std::string>{"i chk0", "i chk1", "i folder", "i goFILE",
                                               "i goHELP", "i goVIEW", "i goWEB", "i pageDG",
                                               "i pageQA", "i pageRC", "i pageTL"}));
    // Every SVG is stored twice (its own size and twice that), an inline icon at its
    // five sizes, a PNG once.
    const auto stored = 2 * svgs.size() + 5 * icons.size() + pngs.size();
    // rfind(..., 0) == 0 checks that the output begins with this text.
    EXPECT_EQ(run.out.rfind(std::to_string(stored) + " pictures packed into ", 0), 0u) << run.out;
    EXPECT_EQ(runTool(dir, {"check", library.string()}).exit, 0);

    auto dump = dumpOf(dir, library);
    // Values by property name, all held by the library object.
    std::map<std::string, std::string> bitmaps, hotSpots;
    // Values that open with {"point": are hot spots; all others are bitmaps. Both are keyed by
    // property name, and every record must belong to the •BMP object.
    for (const auto& [no, record] : dump.records) {
        EXPECT_EQ(dump.names[fieldOf(record, "object")], "•BMP") << no;
        const auto value = fieldOf(record, "value");
        auto& kind = value.rfind("{\"point\":", 0) == 0 ? hotSpots : bitmaps;
        kind[dump.names[fieldOf(record, "property")]] = value;
    }
    // Bitmaps alone match the packed count, so hot spots are extra records beyond it.
    EXPECT_EQ(bitmaps.size(), stored);
    for (const auto& name : svgs)
        for (const auto& stem : {name, name + "@2x"})
            EXPECT_EQ(bitmaps["•" + stem].rfind("{\"bitmap\":{\"width\":", 0), 0u) << stem;
    // Each icon size is as tall as the line height it was drawn for.
    const std::pair<int, int> iconHeights[] = {{10, 12}, {12, 15}, {14, 17}, {18, 22}, {24, 29}};
    for (const auto& name : icons)
        for (const auto& [size, height] : iconHeights) {
            const auto stem = name + " " + std::to_string(size);
            // The trailing comma keeps a height of 17 from also matching 170.
            EXPECT_NE(bitmaps["•" + stem].find("\"height\":" + std::to_string(height) + ","),
                      std::string::npos)
                << stem << bitmaps["•" + stem].substr(0, 60);
        }
    const std::tuple<const char*, int, int> sizes[] = {
        {"progress", 372, 102},
        {"splashEN", 404, 294},
        {"splashFR", 404, 294},
        {"cursDoigt", 32, 32},
    };
    for (const auto& [name, w, h] : sizes) {
        EXPECT_NE(bitmaps[std::string("•") + name].find(sizeJson(w, h)), std::string::npos) << name;
        // The @2x copy must be exactly twice the base size in both directions.
        EXPECT_NE(bitmaps[std::string("•") + name + "@2x"].find(sizeJson(2 * w, 2 * h)),
                  std::string::npos)
            << name;
    }

    // The hot spots the cursors' artwork names, and no others.
    const std::map<std::string, std::string> expectedSpots = {
        {"•cursCenter hotspot", "[16,16]"}, {"•cursDoigt hotspot", "[13,2]"},
        {"•cursFleche hotspot", "[4,3]"},   {"•cursGrid hotspot", "[11,11]"},
        {"•cursMain hotspot", "[14,14]"},   {"•cursNote hotspot", "[3,2]"},
        {"•cursPrends hotspot", "[16,16]"}, {"•cursPris hotspot", "[16,16]"},
        {"•cursTexte hotspot", "[16,16]"},  {"•cursTraine hotspot", "[4,3]"},
        {"•cursZoomIn hotspot", "[13,13]"}, {"•cursZoomOut hotspot", "[13,13]"},
    };
    std::map<std::string, std::string> expected;
    // Each expected point is wrapped the way the dump writes it, so the whole map can be compared
    // at once.
    for (const auto& [name, point] : expectedSpots) expected[name] = "{\"point\":" + point + "}";
    EXPECT_EQ(hotSpots, expected);
}

TEST(StoreTool, PacksAPngAtItsOwnSizeOnly) {
    TempDir dir;
    auto folder = dir / "art";
    fs::create_directories(folder);
    auto png = codecs::encodePng(Picture(6, 5));
    writeFile(folder / "dot.png", std::string(png.begin(), png.end()));
    fs::copy_file(kPictures / "cursNote.svg", folder / "cursNote.svg");
    auto library = dir / "pictures.vpref";
    auto run = runTool(dir, {"pack-pictures", folder.string(), library.string()});
    ASSERT_EQ(run.exit, 0) << run.err;
    // The 6 × 5 PNG is packed once and cursNote at 32 and 64 pixels, making 3 pictures. The hot
    // spot adds a fourth record.
    EXPECT_EQ(run.out.rfind("3 pictures packed into ", 0), 0u) << run.out;
    std::map<std::string, std::string> values;
    auto dump = dumpOf(dir, library);
    for (const auto& [no, record] : dump.records)
        values[dump.names[fieldOf(record, "property")]] = fieldOf(record, "value");
    ASSERT_EQ(values.size(), 4u);
    EXPECT_NE(values["•dot"].find(sizeJson(6, 5)), std::string::npos) << values["•dot"];
    EXPECT_NE(values["•cursNote"].find(sizeJson(32, 32)), std::string::npos);
    EXPECT_NE(values["•cursNote@2x"].find(sizeJson(64, 64)), std::string::npos);
    EXPECT_EQ(values["•cursNote hotspot"], "{\"point\":[3,2]}");
}

TEST(StoreTool, PackRefusesAnUnreadablePictureABadHotSpotOrAFolder) {
    TempDir dir;
    const std::string cursorHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    const std::string cursorBody =
        "\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\">"
        "<rect width=\"8\" height=\"8\"/></svg>\n";
    // The files are an unreadable PNG, a hot spot with an x of 32 in a 32-wide cursor, a hot spot
    // with one coordinate, and one with a word for a number.
    const std::pair<const char*, std::string> art[] = {
        {"torn.png", "not a picture at all"},
        {"far.svg", cursorHead + "<!-- hotspot 32 4 -->" + cursorBody},
        {"half.svg", cursorHead + "<!-- hotspot 4 -->" + cursorBody},
        {"words.svg", cursorHead + "<!-- hotspot four 4 -->" + cursorBody},
    };
    std::vector<std::pair<fs::path, std::string>> cases;
    for (const auto& [file, bytes] : art) {
        auto folder = dir / (std::string("art ") + file);
        fs::create_directories(folder);
        // Each folder also holds a good picture, so only the bad file can cause the refusal.
        fs::copy_file(kPictures / "progress.svg", folder / "progress.svg");
        writeFile(folder / file, bytes);
        const bool svg = fs::path(file).extension() == ".svg";
        cases.push_back({folder, (svg ? "bad hot spot in " : "cannot read picture ") +
                                     (folder / file).string()});
    }
    // A source path that does not exist.
    cases.push_back({dir / "nowhere", "not a folder: " + (dir / "nowhere").string()});
    for (const auto& [source, reason] : cases) {
        auto out = dir / "library.vpref";
        auto run = runTool(dir, {"pack-pictures", source.string(), out.string()});
        EXPECT_EQ(run.exit, 1) << source;
        EXPECT_NE(run.err.find(reason + "\n"), std::string::npos) << run.err;
        // A refused pack must leave no library behind.
        EXPECT_FALSE(fs::exists(out)) << source;
    }
}

}  // namespace
}  // namespace qib

namespace qib {
namespace {

const fs::path kProjectFixture = fs::path(QIB_SOURCE_DIR) / "tests" / "fixtures" / "project.stu";

// The fixture with one card entry's kind changed to one nobody knows.
fs::path projectWithUnknownEntry(const TempDir& dir) {
    // The copy is read and written back through the store classes, which leaves the fixture itself
    // untouched.
    const auto file = dir / "unknown-entry.stu";
    fs::copy_file(kProjectFixture, file);
    ddFile store(ddDepot::create());
    store.linkDirect(file, "document/stu", ".stu");
    EXPECT_TRUE(store.read().ok());
    auto& depot = *store.depot;
    const auto classProperty = depot.propertyID("CLASS");
    for (std::int32_t i = 1; i <= depot.lastIndex(); ++i) {
        auto value = depot.getV(i).as<pClassID>();
        // as<pClassID>() is empty for values that are not class ids. Only CLASS values of "dIRC"
        // are changed.
        if (depot.getP(i) == classProperty && value && value->k4 == "dIRC") value->k4 = "zzzz";
    }
    depot.touch();
    EXPECT_TRUE(store.write().ok);
    return file;
}

// The fixture with a chain of indexes nested deeper than any index is shown.
fs::path projectTooDeep(const TempDir& dir) {
    const auto file = dir / "too-deep.stu";
    fs::copy_file(kProjectFixture, file);
    // Appends a chain of 20,000 nested indexes to the copy.
    test::appendIndexChain(file, 20'000);
    return file;
}

TEST(StoreTool, OutlinesAProjectDocumentAsJson) {
    TempDir dir;
    const auto run = runTool(dir, {"outline", kProjectFixture.string()});
    ASSERT_EQ(run.exit, 0) << run.err;
    auto json = JsonReader(run.out).document();
    ASSERT_TRUE(json) << run.out;
    // Strings hold their text without quotes, so names compare directly.
    EXPECT_EQ(json->member("kind")->text, "project");
    EXPECT_EQ(json->member("name")->text, "School assignment");
    EXPECT_EQ(json->member("type")->text, "Project");
    const auto& sections = json->member("sections")->items;
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(sections[0].member("section")->text, "workPlan");
    EXPECT_EQ(sections[2].member("section")->text, "quiz");
    const auto& top = sections[1];
    EXPECT_EQ(top.member("family")->text, "anyv");
    const auto& entries = top.member("entries")->items;
    ASSERT_EQ(entries.size(), 2u);
    // entries[0] is itself a group: its own entries hold the diagram one level further down.
    const auto& second = entries[0].member("entries")->items;
    ASSERT_EQ(second.size(), 2u);
    const auto& diagram = second[0].member("entries")->items.at(0);
    EXPECT_EQ(diagram.member("kind")->text, "dlDG");
    EXPECT_EQ(diagram.member("title")->text, "Diagram 001");
    EXPECT_EQ(diagram.member("number")->text, "1");
    EXPECT_EQ(diagram.member("checked")->text, "false");
    EXPECT_EQ(diagram.member("objects")->text, "0");
    EXPECT_EQ(entries[1].member("title")->text, "Card 001");
    EXPECT_EQ(entries[1].member("number")->text, "2");
}

TEST(StoreTool, OutlineExitCodesSayWhetherEveryEntryIsShown) {
    TempDir dir;
    const auto damaged = dir / "damaged.stu";
    // The fixture's first 60 bytes, too short to read as a project.
    writeFile(damaged, readFile(kProjectFixture).substr(0, 60));
    struct Row {
        fs::path file;
        int exit;
        std::string inOut, inErr;
    } rows[] = {
        {kProjectFixture, 0, "\"project\"", ""},
        {fs::path(QIB_SOURCE_DIR) / "fuzz" / "corpus" / "document" / "notes.stu", 0, "\"base\"",
         ""},
        {projectWithUnknownEntry(dir), 1, "\"project\"", "no page of a known kind"},
        {projectTooDeep(dir), 1, "\"project\"", "nested more than 64 levels deep"},
        {damaged, 1, "", ""},
    };
    for (const auto& row : rows) {
        const auto run = runTool(dir, {"outline", row.file.string()});
        EXPECT_EQ(run.exit, row.exit) << row.file << run.err;
        // An empty expected text is always found, so the damaged row checks only its exit code.
        EXPECT_NE(run.out.find(row.inOut), std::string::npos) << row.file << run.out;
        EXPECT_NE(run.err.find(row.inErr), std::string::npos) << row.file << run.err;
    }
}

}  // namespace
}  // namespace qib
