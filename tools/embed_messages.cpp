// Build tool: turns a message table into a C++ source file.
//
//   embed_messages <table.tsv> <output.cpp> <Name>
//
// The table is UTF-8, one "key<TAB>english<TAB>french" row a line; lines that begin
// with "#" are comments and empty lines are ignored. Inside a field "\\", "\t", "\n"
// and "\r" stand for a backslash, a tab, a line break and a carriage return. The
// output defines qib::k<Name>Messages and qib::k<Name>MessageCount (app/MessageTable.h).
// Every byte outside printable ASCII is written as an octal escape, so the compiled
// texts never depend on how the compiler reads the source charset. A malformed table
// stops the build with "file:line: reason".
#include <cctype>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Row {
    std::string key;
    std::string english;
    std::string french;
};

// A defect of one line of the table; the line number is added by the reader.
struct BadRow : std::runtime_error {
    using std::runtime_error::runtime_error;
};

unsigned char byteAt(std::string_view s, std::size_t i) {
    return static_cast<unsigned char>(s[i]);
}

// Length of the well-formed UTF-8 sequence that starts at s[i]; 0 when it is not one
// (stray continuation byte, overlong form, surrogate, beyond U+10FFFF, cut short).
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const unsigned char c = byteAt(s, i);
    if (c < 0x80) return 1;
    const std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
    if (n == 0 || c > 0xF4 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byteAt(s, i + k) & 0xC0) != 0x80) return 0;
    }
    const unsigned char d = byteAt(s, i + 1);
    const bool outOfRange = (c == 0xE0 && d < 0xA0) || (c == 0xED && d > 0x9F) ||
                            (c == 0xF0 && d < 0x90) || (c == 0xF4 && d > 0x8F);
    return outOfRange ? 0 : n;
}

void requireUtf8(std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t n = utf8Length(line, i);
        if (n == 0) throw BadRow("not valid UTF-8 at byte " + std::to_string(i + 1));
        i += n;
    }
}

char unescapeOne(char c) {
    switch (c) {
        case '\\':
            return '\\';
        case 't':
            return '\t';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        default:
            throw BadRow(std::string("unknown escape \\") + c);
    }
}

std::string unescape(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] != '\\') {
            out.push_back(field[i]);
            continue;
        }
        if (++i == field.size()) throw BadRow("backslash at the end of a field");
        out.push_back(unescapeOne(field[i]));
    }
    return out;
}

std::vector<std::string_view> splitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return fields;
        start = tab + 1;
    }
}

Row parseRow(std::string_view line) {
    requireUtf8(line);
    const auto fields = splitTabs(line);
    if (fields.size() != 3) {
        throw BadRow("expected 3 tab-separated fields (key, english, french), found " +
                     std::to_string(fields.size()));
    }
    Row row{unescape(fields[0]), unescape(fields[1]), unescape(fields[2])};
    if (row.key.empty()) throw BadRow("empty key");
    if (row.english.empty()) throw BadRow("empty English text for key " + row.key);
    if (row.french.empty()) throw BadRow("empty French text for key " + row.key);
    return row;
}

std::vector<Row> readTable(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path + ": cannot be read");
    std::vector<Row> rows;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.front() == '#') continue;
        try {
            rows.push_back(parseRow(line));
        } catch (const BadRow& e) {
            throw std::runtime_error(path + ":" + std::to_string(number) + ": " + e.what());
        }
    }
    if (rows.empty()) throw std::runtime_error(path + ": the table holds no message");
    return rows;
}

std::string literal(std::string_view text) {
    static const char kOctal[] = "01234567";
    std::string out = "\"";
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (b >= 0x20 && b < 0x7F) {
            out += c;
        } else {
            out += {'\\', kOctal[b >> 6], kOctal[(b >> 3) & 7], kOctal[b & 7]};
        }
    }
    return out + '"';
}

std::string render(const std::vector<Row>& rows, const std::string& source,
                   const std::string& name) {
    std::ostringstream out;
    out << "// Generated by embed_messages from " << source << "; edit the table, not this file.\n"
        << "#include \"app/MessageTable.h\"\n\n#include <iterator>\n\nnamespace qib {\n\n"
        // Declared extern here too, so that tables without a declaration in a header
        // still get external linkage.
        << "extern const MessageRow k" << name << "Messages[];\n"
        << "extern const std::size_t k" << name << "MessageCount;\n\n"
        << "const MessageRow k" << name << "Messages[] = {\n";
    for (const Row& row : rows) {
        out << "    {" << literal(row.key) << ", " << literal(row.english) << ", "
            << literal(row.french) << "},\n";
    }
    out << "};\nconst std::size_t k" << name << "MessageCount = std::size(k" << name
        << "Messages);\n\n}  // namespace qib\n";
    return out.str();
}

bool isIdentifier(std::string_view name) {
    if (name.empty() || !std::isalpha(static_cast<unsigned char>(name.front()))) return false;
    for (const char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || !isIdentifier(argv[3])) {
        std::cerr << "usage: embed_messages <table.tsv> <output.cpp> <Name>\n";
        return 2;
    }
    try {
        const auto rows = readTable(argv[1]);
        const auto source = std::filesystem::path(argv[1]).filename().string();
        writeFile(argv[2], render(rows, source, argv[3]));
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }
    return 0;
}
