#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "IncludeRules.h"
#include "support/TempHome.h"

using testing_support::TempHome;

namespace fs = std::filesystem;

namespace {

IncludeRules rulesFrom(const std::string& text) {
    std::string error;
    auto rules = IncludeRules::parse(text, error);
    EXPECT_TRUE(rules) << error;
    return rules ? *rules : IncludeRules{};
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

std::string describe(const std::vector<IncludeViolation>& violations) {
    std::string text;
    for (const auto& v : violations)
        text += v.file + ":" + std::to_string(v.line) + ": #include \"" + v.included + "\" breaks " + v.edge +
                "\n";
    return text;
}

}  // namespace

// The real tree keeps to its own rules: every include of every source file.
TEST(IncludeRulesTest, TheTreeKeepsToTheRules) {
    const fs::path root = STRATOVANE_SOURCE_DIR;
    std::string error;
    const auto rules = IncludeRules::parse(readFile(root / "tests/layering/include-rules.txt"), error);
    ASSERT_TRUE(rules) << error;
    const auto violations = checkIncludes(root, *rules);
    EXPECT_TRUE(violations.empty()) << describe(violations);
}

// A small tree with one upward include and one include into a closed folder's
// neighbour: each is reported with its file, line and the edge it breaks.
TEST(IncludeRulesTest, AnUpwardIncludeIsReportedWithItsFileLineAndEdge) {
    TempHome home;
    const fs::path root = home.path() / "tree";
    writeFile(root / "platform/core/Clock.h", "#pragma once\n");
    writeFile(root / "state/Store.h", "#pragma once\n#include \"platform/core/Clock.h\"\n");
    writeFile(root / "app/Root.h", "#pragma once\n#include \"state/Store.h\"\n#include \"Local.h\"\n");
    writeFile(root / "app/Local.h", "#pragma once\n");
    writeFile(root / "weather/Model.cpp",
              "#include \"weather/Model.h\"\n#include <vector>\n\n#include \"app/Root.h\"\n");
    writeFile(root / "widget/Face.cpp", "#include \"platform/core/Clock.h\"\n#include \"state/Store.h\"\n");
    writeFile(root / "tests/weather/ModelTest.cpp", "#include \"app/Root.h\"\n");

    const auto rules = rulesFrom(
        "platform/core\nstate\nweather  # data\napp\n"
        "widget: platform\n");
    const auto violations = checkIncludes(root, rules);

    ASSERT_EQ(violations.size(), 2u) << describe(violations);
    EXPECT_EQ(violations[0].file, "weather/Model.cpp");
    EXPECT_EQ(violations[0].line, 4);
    EXPECT_EQ(violations[0].included, "app/Root.h");
    EXPECT_EQ(violations[0].edge, "weather -> app");
    EXPECT_EQ(violations[1].file, "widget/Face.cpp");
    EXPECT_EQ(violations[1].line, 2);
    EXPECT_EQ(violations[1].edge, "widget -> state");
}

// Files and includes in folders the rules do not name are reported, so a new
// folder has to be placed in the table.
TEST(IncludeRulesTest, FoldersMissingFromTheRulesAreReported) {
    TempHome home;
    const fs::path root = home.path() / "tree";
    writeFile(root / "state/Store.h", "#include \"gadgets/Gadget.h\"\n");
    writeFile(root / "gadgets/Gadget.h", "#include \"state/Store.h\"\n");

    const auto violations = checkIncludes(root, rulesFrom("state\n"));
    ASSERT_EQ(violations.size(), 2u) << describe(violations);
    EXPECT_EQ(violations[0].file, "gadgets/Gadget.h");
    EXPECT_EQ(violations[0].edge, "the folder of gadgets/Gadget.h is not in the rules");
    EXPECT_EQ(violations[1].file, "state/Store.h");
    EXPECT_EQ(violations[1].edge, "the folder of gadgets/Gadget.h is not in the rules");
}

// An include without a folder: a file beside the includer passes; a generated header is held to
// the folder the rules place it in; anything else is reported.
TEST(IncludeRulesTest, AnIncludeWithoutAFolderIsANeighbourOrANamedGeneratedHeader) {
    TempHome home;
    const fs::path root = home.path() / "tree";
    writeFile(root / "platform/core/Settings.cpp", "#include \"Settings.h\"\n#include \"BuildSettings.h\"\n");
    writeFile(root / "platform/core/Settings.h", "#pragma once\n");
    writeFile(root / "app/Root.cpp", "#include \"BuildSettings.h\"\n#include \"Missing.h\"\n");
    writeFile(root / "widget/Face.cpp", "#include \"BuildSettings.h\"\n#include \"StoreKeys.h\"\n");

    const auto rules = rulesFrom(
        "platform/core\nstate\napp\nwidget: platform\n"
        "generated BuildSettings.h platform/core\ngenerated StoreKeys.h state\n");
    EXPECT_EQ(rules.generatedFolder("BuildSettings.h"), "platform/core");
    EXPECT_EQ(rules.generatedFolder("Settings.h"), "");
    const auto violations = checkIncludes(root, rules);

    ASSERT_EQ(violations.size(), 2u) << describe(violations);
    EXPECT_EQ(violations[0].file, "app/Root.cpp");
    EXPECT_EQ(violations[0].line, 2);
    EXPECT_EQ(violations[0].edge, "no file Missing.h beside it, and no generated header of that name");
    EXPECT_EQ(violations[1].file, "widget/Face.cpp");
    EXPECT_EQ(violations[1].line, 2);
    EXPECT_EQ(violations[1].edge, "widget -> state");
}

TEST(IncludeRulesTest, LayersAndClosedFolders) {
    const auto rules = rulesFrom(
        "platform/core\nplatform/view\nstate\ninstruments/kit\ninstruments\napp\n"
        "widget: platform intentdefinition\nintentdefinition: platform\n");
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/view", "platform/core", true},
        {"platform/core", "platform/view", false},
        {"app", "state", true},
        {"state", "app", false},
        {"instruments", "instruments/kit", true},
        {"instruments/kit", "instruments", false},
        {"widget", "platform/view", true},
        {"widget", "intentdefinition", true},
        {"widget", "state", false},
        {"app", "widget", false},
        {"intentdefinition", "platform/core", true},
    };
    for (const auto& c : cases) EXPECT_EQ(rules.allows(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
    EXPECT_EQ(rules.folderOf("instruments/thermometer/Tile.h"), "instruments");
    EXPECT_EQ(rules.folderOf("instruments/kit/Gauge.h"), "instruments/kit");
    EXPECT_EQ(rules.folderOf("instrumentsx/Tile.h"), "");
}

TEST(IncludeRulesTest, ARepeatedFolderOrAnUnreadableGeneratedLineIsARulesError) {
    std::string error;
    EXPECT_FALSE(IncludeRules::parse("state\napp\nstate\n", error));
    EXPECT_EQ(error, "line 3: state is listed twice");
    for (const char* line :
         {"generated BuildSettings.h", "generated a/Settings.h platform", "generated A.h b c"}) {
        EXPECT_FALSE(IncludeRules::parse(std::string("state\n") + line + "\n", error)) << line;
        EXPECT_EQ(error, std::string("line 2: not a generated header and its folder: ") + line);
    }
}
