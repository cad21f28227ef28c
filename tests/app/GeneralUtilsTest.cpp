// Small helpers, file types and the language decision.
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDir.h"
#include "app/FileTypes.h"
#include "app/GeneralUtils.h"
#include "app/InitCentral.h"

namespace qib {
namespace {

using namespace generalUtils;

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
    EXPECT_EQ(fill0(7, 3), "007");
    EXPECT_EQ(fill0("1234", 2), "1234");
    EXPECT_EQ(color2str(Color{255, 128, 0}), "RGB:255.128.0");
    EXPECT_EQ(color2strHSB(Color{255, 0, 0}), "HSB(0, 100, 100)");
    EXPECT_EQ(codeFour2int("pntS"), 1886286931);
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
    for (const auto& c : cases) EXPECT_EQ(asBool(c.value), c.expected) << c.value.toString();
}

TEST(GeneralUtils, EncodingsAndTextFiles) {
    EXPECT_EQ(asUTF8("caf\x8E"), "caf\xC3\xA9");  // Mac Roman é
    EXPECT_EQ(asUTF8("caf\xC3\xA9"), "caf\xC3\xA9");
    testing::TempDir temp;
    const auto& dir = temp.path();
    ASSERT_TRUE(saveAsTXT(dir / "t.txt", "\xC3\xA9t\xC3\xA9"));
    EXPECT_EQ(std::filesystem::file_size(dir / "t.txt"), 3u);
    theApplicationName = "Qib! Study";
    auto prefs = myPreferencesFolder(dir);
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->filename().string(),
              "Qib! Study pr\xC3\xA9"
              "f\xC3\xA9rences");
    EXPECT_TRUE(std::filesystem::is_directory(*prefs));
    EXPECT_FALSE(myPreferencesFolder(dir / "t.txt"));  // a file where the folder should go
}

TEST(GeneralUtils, FontChoices) {
    chooseFonts({"DejaVu Sans", "times new roman", "Liberation Serif"});
    EXPECT_EQ(theFontSystem, "System");
    EXPECT_EQ(theFontWriting, "times new roman");
    chooseFonts({"Verdana", "Serif"});
    EXPECT_EQ(theFontSystem, "Verdana");
    EXPECT_EQ(theFontWriting, "Serif");
    EXPECT_EQ(checkIfFontAvailable("VERDANA", "x"), "Verdana");
    EXPECT_EQ(textFontChoices.size(), 2u);
    chooseFonts({"DejaVu Sans"}, [](std::string_view name) {
        return name == "Times New Roman" ? std::string("Liberation Serif") : std::string();
    });
    EXPECT_EQ(theFontWriting, "Times New Roman");  // drawn with its metric twin
    EXPECT_EQ(theFontSystem, "System");
}

TEST(FileTypes, TableAndTypeNames) {
    EXPECT_EQ(FileTypes::Document_Stu().primaryExtension(), ".stu");
    EXPECT_EQ(FileTypes::pImageJpeg.primaryExtension(), ".jfif");
    EXPECT_EQ(FileTypes::typeNameOf("x/Plan.AGDA"), "agenda/stu");
    EXPECT_EQ(FileTypes::typeNameOf("photo.jpg"), "image/jpeg");
    EXPECT_EQ(FileTypes::typeNameOf("help.utf8"), "u8");
    EXPECT_EQ(FileTypes::typeNameOf("faceLib.vpref"), "application/vakPref");
    EXPECT_EQ(FileTypes::typeNameOf("README"), "");
    EXPECT_EQ(FileTypes::all().size(), 17u);
}

TEST(Language, FromVersionMarkersAndBuild) {
    testing::TempDir temp;
    const auto& dir = temp.path();
    EXPECT_EQ(initCentral::checkLang("QBET 1.0", dir), kFrench);
    EXPECT_EQ(initCentral::checkLang("QBST 1.0", dir), kEnglish);
    EXPECT_EQ(initCentral::checkLang("QBES 1.0", dir), kEnglish);
    EXPECT_EQ(initCentral::checkLang("XXXX", dir), kFrench);
    std::filesystem::create_directories(dir / "EN.ok");
    EXPECT_EQ(initCentral::checkLang("QBET", dir), kEnglish);
    std::filesystem::create_directories(dir / "FR.ok");
    EXPECT_EQ(initCentral::checkLang("QBST", dir), kFrench);  // both markers: French

    initCentral::computeVersion(2, 3, 14, "QBST 2.3.14b042");
    EXPECT_EQ(theApplicationVersion, "2.3.14");
    EXPECT_EQ(initCentral::appVersionBigInt, 20314);
    EXPECT_EQ(initCentral::theApplicationReleaseCode, "b042");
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
    generalUtils::waitJustAWhile(120);
    EXPECT_GT(ticks, 2);
}

}  // namespace
}  // namespace qib
