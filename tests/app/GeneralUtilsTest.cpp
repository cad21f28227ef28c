// Small helpers, file types and the language decision.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "TempDir.h"
#include "app/FileTypes.h"
#include "app/GeneralUtils.h"
#include "app/InitCentral.h"

namespace qib {
namespace {

using namespace generalUtils;

// withoutExtension cuts only after the last dot, and a name whose only dot is its first character
// is kept whole. The temporary name is "T_" then year, month, day, hour, minute and second, with
// the month shown as tm_mon plus one (2 gives "03"). A dot is added only when the extension lacks
// one.
TEST(GeneralUtils, TextHelpers) {
    EXPECT_EQ(withoutExtension("a.b.stu"), "a.b");
    EXPECT_EQ(withoutExtension(".hidden"), ".hidden");
    EXPECT_EQ(withoutExtension("plain"), "plain");
    std::tm when{};
    when.tm_year = 2009 - 1900;
    when.tm_mon = 2;
    when.tm_mday = 7;
    when.tm_hour = 14;
    when.tm_min = 5;
    when.tm_sec = 9;
    EXPECT_EQ(inventTemporaryFileName("dd", when), "T_20090307140509.dd");
    EXPECT_EQ(inventTemporaryFileName(".stu", when), "T_20090307140509.stu");
    // fill0 pads with leading zeros up to the width and never shortens a longer value: 7 at width
    // 3 gives "007", while "1234" at width 2 is kept as it is.
    EXPECT_EQ(fill0(7, 3), "007");
    EXPECT_EQ(fill0("1234", 2), "1234");
    EXPECT_EQ(color2str(Color{255, 128, 0}), "RGB:255.128.0");
    EXPECT_EQ(color2strHSB(Color{255, 0, 0}), "HSB(0, 100, 100)");
    EXPECT_EQ(codeFour2int("pntS"), 1886286931);
    // A code whose four bytes are all 0xFF comes back as -1, so the result is a signed 32-bit
    // value and not an unsigned one.
    EXPECT_EQ(codeFour2int("\xFF\xFF\xFF\xFF"), -1);
}

TEST(GeneralUtils, AsBool) {
    struct Case {
        Value value;
        bool expected;
    } cases[] = {{Value(), false},      {Value(0), false},   {Value(""), false},
                 {Value("abc"), false}, {Value("0"), false}, {Value(3), true},
                 {Value("12"), true},   {Value(true), true}, {Value(false), false},
                 {Value(0.5), false},   {Value(-2.0), true}};
    // A number is judged by its whole part: 0.5 is false while -2.0 is true. A string counts as
    // true only when it reads as a non-zero number, so "abc" and "0" are both false.
    for (const auto& c : cases) EXPECT_EQ(asBool(c.value), c.expected) << c.value.toString();
}

TEST(GeneralUtils, EncodingsAndTextFiles) {
    EXPECT_EQ(asUTF8("caf\x8E"), "caf\xC3\xA9");  // Mac Roman é
    // Text that is already valid UTF-8 comes back unchanged rather than being converted a second
    // time.
    EXPECT_EQ(asUTF8("caf\xC3\xA9"), "caf\xC3\xA9");
    testing::TempDir temp;
    const auto& dir = temp.path();
    ASSERT_TRUE(saveAsTXT(dir / "t.txt", "\xC3\xA9t\xC3\xA9"));
    // The five input bytes become three on disk, because each two-byte letter is stored as one
    // byte. The text file is therefore written in a single-byte encoding, not in UTF-8.
    EXPECT_EQ(std::filesystem::file_size(dir / "t.txt"), 3u);
    EXPECT_FALSE(myPreferencesFolder(dir / "t.txt"));  // a file where the folder should go
}

// One preferences folder whatever the language; the two folders of earlier versions,
// named after the application in each language, hand their files over once.
TEST(GeneralUtils, PreferencesFolderTakesOverTheOldFolders) {
    namespace fs = std::filesystem;
    // The project messages are filled before any call below that may look up texts.
    fillProjectMessages();
    testing::TempDir temp;
    const auto& root = temp.path();
    const auto english = root /
                         "Qib! Study pr\xC3\xA9"
                         "f\xC3\xA9rences";
    const auto french = root /
                        "Qib! \xC3\x89tude pr\xC3\xA9"
                        "f\xC3\xA9rences";
    // The modification time is set back by ageSeconds so the move can tell which copy is newer. An
    // ASSERT inside this void lambda ends only the lambda, not the test.
    auto write = [](const fs::path& file, const std::string& text, int ageSeconds) {
        fs::create_directories(file.parent_path());
        ASSERT_TRUE(saveAsTXT(file, text));
        fs::last_write_time(file,
                            fs::file_time_type::clock::now() - std::chrono::seconds(ageSeconds));
    };
    // The English files are an hour old and the French ones a minute old. recents.txt is in both
    // folders, so the French one must win. lastAgenda.txt is only in English and autoupdate.not
    // (empty) only in French.
    write(english / "recents.txt", "/old.stu", 3600);
    write(english / "lastAgenda.txt", "/plan.agda", 3600);
    write(french / "recents.txt", "/newer.stu", 60);
    write(french / "autoupdate.not", "", 60);

    // The second pass runs the move again on an already merged folder. It checks that repeating
    // the move changes nothing and that the folder is "qibstudy" in either language.
    for (auto language : {kFrench, kEnglish}) {
        theApplicationLanguage = language;
        movePreferencesFromOldFolders(root);
        const auto prefs = myPreferencesFolder(root);
        ASSERT_TRUE(prefs);
        EXPECT_EQ(*prefs, root / "qibstudy");
        auto text = [&](const char* name) {
            auto bytes = files::readAll(*prefs / name);
            return bytes ? std::string(bytes->begin(), bytes->end()) : "(missing)";
        };
        EXPECT_EQ(text("recents.txt"), "/newer.stu");  // the most recent of the two
        EXPECT_EQ(text("lastAgenda.txt"), "/plan.agda");
        EXPECT_EQ(text("autoupdate.not"), "");
        EXPECT_FALSE(fs::exists(french));                  // emptied, gone
        EXPECT_TRUE(fs::exists(english / "recents.txt"));  // the older copy is left alone
    }
    // The global language is restored so that later tests start in English.
    theApplicationLanguage = kEnglish;
}

TEST(GeneralUtils, FontChoices) {
    // Neither list holds a usable system font, so the system font stays "System". The writing font
    // is matched whatever its case and keeps the spelling the list gives.
    chooseFonts({"DejaVu Sans", "times new roman", "Liberation Serif"});
    EXPECT_EQ(theFontSystem, "System");
    EXPECT_EQ(theFontWriting, "times new roman");
    chooseFonts({"Verdana", "Serif"});
    EXPECT_EQ(theFontSystem, "Verdana");
    EXPECT_EQ(theFontWriting, "Serif");
    // The lookup ignores case and returns the spelling held by the most recently chosen list.
    EXPECT_EQ(checkIfFontAvailable("VERDANA", "x"), "Verdana");
    // The size matches the two names of the last list given to chooseFonts.
    EXPECT_EQ(textFontChoices.size(), 2u);
    // The second argument maps a wanted font to a substitute. When the substitute is listed, the
    // wanted name is kept as the writing font.
    chooseFonts({"DejaVu Sans"}, [](std::string_view name) {
        return name == "Times New Roman" ? std::string("Liberation Serif") : std::string();
    });
    EXPECT_EQ(theFontWriting, "Times New Roman");  // drawn with its metric twin
    EXPECT_EQ(theFontSystem, "System");
}

TEST(FileTypes, TableAndTypeNames) {
    EXPECT_EQ(FileTypes::Document_Stu().primaryExtension(), ".stu");
    // The primary extension is the first one in the type's list, here ".jfif" even though ".jpg"
    // is also recognised below.
    EXPECT_EQ(FileTypes::pImageJpeg.primaryExtension(), ".jfif");
    // The extension is matched whatever its case, and the folder part of the path is ignored.
    EXPECT_EQ(FileTypes::typeNameOf("x/Plan.AGDA"), "agenda/stu");
    EXPECT_EQ(FileTypes::typeNameOf("photo.jpg"), "image/jpeg");
    EXPECT_EQ(FileTypes::typeNameOf("help.utf8"), "u8");
    EXPECT_EQ(FileTypes::typeNameOf("faceLib.vpref"), "application/vakPref");
    // A name with no extension has no type and gives an empty string.
    EXPECT_EQ(FileTypes::typeNameOf("README"), "");
    // This count of table entries must follow any type added to or removed from the table.
    EXPECT_EQ(FileTypes::all().size(), 17u);
}

TEST(FileTypes, DialogsNameDocumentKindsInTheLanguageOfTheRun) {
    fillCoreMessages();
    const struct {
        std::int32_t language;
        const FileTypes::FileType& type;
        const char* name;
    } cases[] = {{kEnglish, FileTypes::Document_Stu(), "Qib! Study documents"},
                 {kEnglish, FileTypes::Agenda_Stu(), "Qib! Study planners"},
                 {kFrench, FileTypes::Document_Stu(), "Documents Qib! \xC3\x89tude"},
                 {kFrench, FileTypes::Agenda_Stu(), "Agendas Qib! \xC3\x89tude"}};
    for (const auto& c : cases) {
        theApplicationLanguage = c.language;
        // The filter's name is taken from theApplicationLanguage at the moment of the call, and
        // its extensions are those of the type.
        const auto filter = FileTypes::dialogFilter(c.type);
        EXPECT_EQ(filter.name, c.name);
        EXPECT_EQ(filter.extensions, c.type.extensions);
    }
    // The global language is put back to English for the tests that follow.
    theApplicationLanguage = kEnglish;
}

TEST(Language, FromTheUsersLocaleUnlessAMarkerSaysOtherwise) {
    namespace fs = std::filesystem;
    testing::TempDir temp;
    const auto program = temp.path() / "bin";
    const auto preferences = temp.path() / "config" / "qibstudy";
    fs::create_directories(program);
    fs::create_directories(preferences);
    // The program folder serves as data, and both folders are searched for language markers.
    initCentral::setApplicationFolders({program, {program, preferences}});
    const struct {
        const char* locale;
        std::int32_t language;
    } locales[] = {
        {"fr_FR.UTF-8", kFrench}, {"fr-CA", kFrench},  {"FR_be", kFrench},  {"fr", kFrench},
        {"fr@euro", kFrench},     {"en_GB", kEnglish}, {"de_DE", kEnglish}, {"frr_DE", kEnglish},
        {"C", kEnglish},          {"", kEnglish}};
    // Only the exact two letters "fr", in any case, followed by a region, encoding or "@"
    // modifier, give French. "frr_DE", "C" and the empty locale fall back to English.
    for (const auto& c : locales)
        EXPECT_EQ(initCentral::checkLang(c.locale), c.language) << c.locale;

    // A marker next to the program or in the preferences folder wins; FR.ok over EN.ok.
    fs::create_directories(preferences / "EN.ok");
    // An EN.ok marker in the preferences folder overrides a French locale.
    EXPECT_EQ(initCentral::checkLang("fr_FR.UTF-8"), kEnglish);
    fs::create_directories(program / "FR.ok");
    // Once FR.ok is also present, French wins over both an English locale and the EN.ok marker.
    EXPECT_EQ(initCentral::checkLang("en_US.UTF-8"), kFrench);
    EXPECT_EQ(initCentral::checkLang("fr_FR.UTF-8"), kFrench);
    // The folders are cleared so that no marker affects later tests.
    initCentral::setApplicationFolders({});

    // The big number is major*10000 + minor*100 + patch, so 2, 3, 14 gives 20314. The release code
    // is what follows "2.3.14" in the string, here "b042".
    initCentral::computeVersion(2, 3, 14, "QBST 2.3.14b042");
    EXPECT_EQ(theApplicationVersion, "2.3.14");
    EXPECT_EQ(initCentral::appVersionBigInt, 20314);
    EXPECT_EQ(initCentral::theApplicationReleaseCode, "b042");
}

// The data installed beside the program ("../share/qibstudy" from it) when there is
// some, else the program's own folder as in the build tree.
TEST(ApplicationFolders, DataFoundFromTheProgramsPlace) {
    namespace fs = std::filesystem;
    testing::TempDir temp;
    const auto buildTree = temp.path() / "build" / "QibStudy";
    const auto installed = temp.path() / "usr";
    fs::create_directories(buildTree);
    fs::create_directories(installed / "bin");
    fs::create_directories(installed / "share" / "qibstudy");
    const auto prefs = temp.path() / "config" / "qibstudy";

    // The build tree has no "../share/qibstudy", so its own folder is the data folder.
    auto folders = initCentral::foldersOfProgram(buildTree, prefs);
    EXPECT_EQ(folders.data, buildTree);
    EXPECT_EQ(folders.markers, (std::vector<files::Path>{buildTree, prefs}));
    // The installed layout has "share/qibstudy" beside "bin", so the data is taken from there.
    // Markers are still looked for next to the program.
    folders = initCentral::foldersOfProgram(installed / "bin", prefs);
    EXPECT_EQ(folders.data, installed / "share" / "qibstudy");
    EXPECT_EQ(folders.markers, (std::vector<files::Path>{installed / "bin", prefs}));
    // An empty preferences path is left out of the marker folders.
    EXPECT_EQ(initCentral::foldersOfProgram(buildTree, {}).markers,
              std::vector<files::Path>{buildTree});
}

}  // namespace
}  // namespace qib

#include "platform/Host.h"
#include "platform/Timer.h"

namespace qib {
namespace {

TEST(GeneralUtils, WaitJustAWhileLetsTimersRun) {
    host::ensureApplication();
    int ticks = 0;
    RepeatingTimer timer(10, [&] { ++ticks; });
    timer.start();
    // A timer with a period of 10 ticks more than twice during a wait of 120. The wait therefore
    // lets the timer's events run; a plain sleep would leave ticks at zero.
    generalUtils::waitJustAWhile(120);
    EXPECT_GT(ticks, 2);
}

}  // namespace
}  // namespace qib
