#include "ScanKit/Readers/NPMParser.h"

#include "Tests/Builders/Printers.h"
#include "Tests/Builders/TemporaryFolder.h"

#include <atomic>

#include <sys/stat.h>

namespace ScanKit::NPMParser {
namespace {

using Names = std::vector<std::string>;
using Paths = std::vector<std::filesystem::path>;

/// A project folder in which packages are installed.
class NpmProject {
public:
    /// Installs a package of that name and version below node_modules, such as "a/node_modules/b".
    std::filesystem::path install(const std::string& below, const std::string& name,
                                  const std::string& version = "1.0.0") const {
        return describe(below, R"({"name": ")" + name + R"(", "version": ")" + version + "\"}");
    }
    std::filesystem::path describe(const std::string& below, const std::string& manifest) const {
        return folder.write("node_modules/" + below + "/package.json", manifest).parent_path();
    }
    std::vector<RawDependency> walk(const ReadControl& control = {}) const {
        Seen seen;
        std::vector<RawDependency> result;
        NPMParser::walk(folder / "node_modules", 0, seen, result, control);
        return result;
    }
    std::vector<RawDependency> locked(std::string_view lockfile, const ReadControl& control = {}) const {
        return dependencies(lockfile, folder.path(), control);
    }

    TemporaryFolder folder;
};

Names identities(const std::vector<RawDependency>& dependencies) {
    Names names;
    for (const RawDependency& dependency : dependencies) {
        names.push_back(dependency.name + "@" + dependency.version);
    }
    return names;
}

std::optional<std::string> ofJson(std::string_view text,
                                  std::optional<std::string> (*read)(const JsonValue&)) {
    JsonReader reader;
    return read(reader.read(text).value());
}

TEST(NpmLockfile, ReadsBothShapesInTheOrderOfInstallPaths) {
    const NpmProject project;
    const Names expected{"@s/c@3", "a@1", "b@2"};
    EXPECT_EQ(identities(project.locked(R"({"packages": {
        "": {"name": "root", "version": "9"}, "packages/app": {"version": "9"},
        "node_modules/a": {"version": "1"}, "node_modules/a/node_modules/b": {"version": "2"},
        "node_modules/@s/c": {"version": "3"}}, "dependencies": {"old": {"version": "1"}}})")),
              expected);
    EXPECT_EQ(identities(project.locked(R"({"dependencies": {"no": 1, "@s/c": {"version": "3"},
        "a": {"version": "1", "dependencies": {"b": {"version": "2", "dependencies": 5}}}}})")),
              expected);
    // "packages" that holds anything but objects does not count.
    EXPECT_EQ(identities(project.locked(R"({"packages": {"node_modules/x": {}, "node_modules/y": 1},
        "dependencies": {"a": {}}})")),
              Names{"a@"});
}

TEST(NpmLockfile, TellsWhatAnEntryStates) {
    const auto found = NpmProject().locked(R"({"packages": {
        "node_modules/alias": {"name": "real", "version": "1", "license": "MIT", "dev": true,
                               "resolved": "https://ada:token@host/real.tgz"},
        "node_modules/b": {"version": 2, "dev": 1, "devOptional": true, "resolved": "  ", "license": " "},
        "node_modules/c": {"version": "3", "dev": false, "devOptional": false, "name": ""}}})");
    EXPECT_EQ(found,
              (std::vector<RawDependency>{{.ecosystem = Ecosystem::npm,
                                           .name = "real",
                                           .version = "1",
                                           .source = "https://host/real.tgz",
                                           .isDev = true,
                                           .declared = "MIT"},
                                          {.ecosystem = Ecosystem::npm, .name = "b", .isDev = true},
                                          {.ecosystem = Ecosystem::npm, .name = "c", .version = "3"}}));
}

TEST(NpmLockfile, LeavesOutLinksLocalPackagesAndRepeats) {
    EXPECT_EQ(NpmProject().locked(R"({"packages": {
        "node_modules/link": {"link": true}, "node_modules/notlink": {"link": "true", "version": "1"},
        "node_modules/f": {"version": "file:../lib"}, "node_modules/l": {"version": "link:../lib"},
        "node_modules/z/node_modules/twice": {"version": "1", "license": "later"},
        "node_modules/a/node_modules/twice": {"version": "1", "license": "first"}}})"),
              (std::vector<RawDependency>{
                  {.ecosystem = Ecosystem::npm, .name = "twice", .version = "1", .declared = "first"},
                  {.ecosystem = Ecosystem::npm, .name = "notlink", .version = "1"}}));
}

TEST(NpmLockfile, LeavesOutAMissingOptionalPackageOnlyWhereOthersAreInstalled) {
    constexpr std::string_view lockfile = R"({"packages": {
        "node_modules/blank": {"version": "1"}, "node_modules/here": {"version": "1", "license": "MIT"},
        "node_modules/optional": {"version": "1", "optional": true},
        "node_modules/gone": {"version": "1", "license": "ISC"}}})";
    const NpmProject project;
    EXPECT_EQ(identities(project.locked(lockfile)), (Names{"blank@1", "gone@1", "here@1", "optional@1"}));
    const auto blank = project.describe("blank", R"({"name": "", "version": ""})");
    const auto here = project.describe(
        "here", R"({"version": "1.1", "license": "", "repository": "https://a:b@host/o/n.git"})");
    project.folder.write("node_modules/here/LICENSE", "");
    project.folder.write("node_modules/here/NOTICE", "");
    EXPECT_EQ(project.locked(lockfile),
              (std::vector<RawDependency>{
                  {.ecosystem = Ecosystem::npm, .name = "blank", .version = "1", .folder = blank},
                  {.ecosystem = Ecosystem::npm, .name = "gone", .version = "1", .declared = "ISC"},
                  {.ecosystem = Ecosystem::npm,
                   .name = "here",
                   .version = "1.1",
                   .source = "https://host/o/n",
                   .declared = "MIT",
                   .folder = here,
                   .licenseFiles = {here / "LICENSE"},
                   .noticeFiles = {here / "NOTICE"}}}));
}

TEST(NpmLockfile, OpensNothingOutsideTheProject) {
    const NpmProject project;
    project.install("a", "a");
    const TemporaryFolder outside{{"node_modules/x/package.json", R"({"license": "private"})"}};
    for (const std::string& key :
         {outside.path().string() + "/node_modules/x",
          "../" + outside.path().filename().string() + "/node_modules/x",
          std::string("node_modules/../node_modules/a"), std::string(R"(node_modules/a\u0000)")}) {
        const auto found = project.locked(R"({"packages": {")" + key + R"(": {"version": "1"}}})");
        ASSERT_EQ(found.size(), 1U) << key;
        EXPECT_EQ(found[0].folder, std::nullopt) << key;
        EXPECT_EQ(found[0].declared, std::nullopt) << key;
    }
}

TEST(NpmLockfile, SurvivesWhatIsNoLockfile) {
    const NpmProject project;
    std::string deep = "{}";
    for (int i = 0; i < 450; ++i) {
        deep = R"({"dependencies": {"a-name-of-some-length": )" + deep + "}}";
    }
    EXPECT_EQ(identities(project.locked(deep)), Names{"a-name-of-some-length@"});
    for (const std::string_view text :
         {"", "[]", "\"x\"", R"({"packages": []})", R"({"dependencies": [{}]})"}) {
        EXPECT_EQ(identities(project.locked(text)), Names{}) << text;
    }
    EXPECT_EQ(identities(project.locked(R"({"dependencies": {"a": )" + std::string(5000, '['))), Names{});
}

TEST(NpmWalk, FindsPackagesInTheOrderOfTheTree) {
    const NpmProject project;
    project.install("b", "b");
    project.install("a", "a");
    project.install("a/node_modules/z", "z");
    project.install("a/node_modules/z/node_modules/b", "b", "2.0.0");
    project.install("a/node_modules/@s/y", "@s/y");
    project.install("@types/node", "@types/node");
    project.install("c/node_modules/z", "z");  // c itself is no package: what is below it is passed over
    project.install(".bin", "bin");
    project.folder.write("node_modules/.package-lock.json", "{}");
    project.folder.write("node_modules/@types/README", "");
    EXPECT_EQ(identities(project.walk()),
              (Names{"@types/node@1.0.0", "a@1.0.0", "@s/y@1.0.0", "z@1.0.0", "b@2.0.0", "b@1.0.0"}));
}

TEST(NpmWalk, StopsSevenLevelsDown) {
    const NpmProject project;
    std::string below = "p0";
    for (int level = 0; level < 10; ++level) {
        project.install(below, "p" + std::to_string(level));
        below += "/node_modules/p" + std::to_string(level + 1);
    }
    EXPECT_EQ(identities(project.walk()), (Names{"p0@1.0.0", "p1@1.0.0", "p2@1.0.0", "p3@1.0.0", "p4@1.0.0",
                                                 "p5@1.0.0", "p6@1.0.0", "p7@1.0.0"}));
    Seen seen;
    std::vector<RawDependency> nothing;
    NPMParser::walk(project.folder / "node_modules", 8, seen, nothing);
    EXPECT_EQ(identities(nothing), Names{});
    visit(project.folder / "node_modules/p0", 6, seen, nothing);
    EXPECT_EQ(identities(nothing), (Names{"p0@1.0.0", "p1@1.0.0"}));
}

TEST(NpmWalk, ReadsEachRealFolderOnceAndEndsInALoop) {
    const NpmProject project;
    project.install("a", "a");
    project.install("b", "b");
    project.folder.link("node_modules/a/node_modules", "..");
    project.folder.link("node_modules/b/node_modules/self", "..");
    project.folder.link("node_modules/b/node_modules/@s", "../../../node_modules");
    project.folder.link("node_modules/lost", "gone");
    // A store beside the packages, as some package managers keep it.
    const TemporaryFolder store{{"x/package.json", R"({"name": "x", "version": "1"})"},
                                {"x/node_modules/y/package.json", R"({"name": "y", "version": "1"})"}};
    project.folder.link("node_modules/x", store / "x");
    project.folder.link("node_modules/x-again", store / "x");
    std::atomic<int> reads = 0;
    const auto found = project.walk({.packageRead = [&](std::string_view) { ++reads; }});
    EXPECT_EQ(identities(found), (Names{"a@1.0.0", "b@1.0.0", "x@1", "y@1"}));
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(found.back().folder, project.folder / "node_modules/x/node_modules/y");
}

/// A node_modules that is itself a link, full of links into a store: what lies behind each is listed, and read once.
TEST(NpmWalk, ListsEveryLinkOfALinkedFolder) {
    const NpmProject project;
    for (const char* name : {"one", "two", "three"}) {
        project.folder.write(std::string("store/") + name + "/package.json",
                             R"({"version": "1", "name": ")" + std::string(name) + "\"}");
        project.folder.link(std::string("shared/") + name, "../store/" + std::string(name));
    }
    project.folder.link("shared/@s/three", "../../store/three");
    project.folder.link("shared/@s/back", "../../shared/own");
    project.folder.write("shared/own/package.json", R"({"version": "1", "name": "own"})");
    project.folder.link("node_modules", "shared");
    std::vector<std::string> reads;
    const auto found = project.walk(
        {.threadLimit = 1, .packageRead = [&](std::string_view name) { reads.emplace_back(name); }});
    EXPECT_EQ(identities(found), (Names{"own@1", "three@1", "one@1", "two@1"}));
    EXPECT_EQ(reads, (Names{"own", "three", "one", "two"}));
    EXPECT_EQ(found.at(1).folder, project.folder / "node_modules/@s/three");
}

TEST(NpmWalk, ALongWayOfLinksHidesNothing) {
    // Packages of one workspace that depend on each other in a chain, the last one with a package of its own.
    const NpmProject project;
    Names expected;
    for (int i = 0; i < 10; ++i) {
        const std::string name = "w" + std::to_string(i);
        const std::string next = "w" + std::to_string(i + 1);
        project.install(name, name);
        project.folder.link("node_modules/" + name + "/node_modules/" + next, "../../" + next);
        expected.push_back(name + "@1.0.0");
    }
    project.install("w9/node_modules/own", "own");
    expected.push_back("own@1.0.0");
    EXPECT_EQ(identities(project.walk()), expected);
}

TEST(NpmWalk, IsTheSameOnAnyNumberOfThreadsAndEndsSoonOnceStopped) {
    const NpmProject project;
    for (int i = 0; i < 60; ++i) {
        const std::string name = "p" + std::to_string(i);
        project.install(name, name);
        project.install(name + "/node_modules/shared", "shared", std::to_string(i % 7));
    }
    const auto alone = project.walk({.threadLimit = 1});
    EXPECT_EQ(alone.size(), 67U);
    for (const unsigned threads : {2U, 8U}) {
        EXPECT_EQ(project.walk({.threadLimit = threads}), alone) << threads;
    }
    std::stop_source source;
    source.request_stop();
    const ReadControl stopped{.stop = source.get_token()};
    EXPECT_EQ(identities(project.walk(stopped)), Names{});
    EXPECT_EQ(identities(project.locked(R"({"packages": {"node_modules/a": {}}})", stopped)), Names{});
}

TEST(NpmWalk, PassesOverWhatIsNoPackageDescription) {
    const NpmProject project;
    ASSERT_EQ(mkfifo((project.folder.makeFolder("node_modules/pipe") / "package.json").c_str(), 0600), 0);
    project.folder.makeFolder("node_modules/folder/package.json");
    project.describe("broken", "{");
    project.describe("list", "[]");
    project.describe("deep", std::string(5000, '[') + std::string(5000, ']'));
    project.describe("wrong",
                     R"({"name": 1, "version": {}, "license": 7, "licenses": "x", "repository": []})");
    project.describe("marked", "\xEF\xBB\xBF{\"license\": \"MIT\"}");
    project.describe("\xFF", "{}");
    project.folder.write("node_modules/broken/LICENSE", "");
    const auto found = project.walk();
    EXPECT_EQ(identities(found), (Names{"broken@", "deep@", "list@", "marked@", "wrong@", "\uFFFD@"}));
    const auto broken = project.folder / "node_modules/broken";
    EXPECT_EQ(found.at(0), (RawDependency{.ecosystem = Ecosystem::npm,
                                          .name = "broken",
                                          .folder = broken,
                                          .licenseFiles = {broken / "LICENSE"}}));
    EXPECT_EQ(found.at(3).declared, "MIT");
    EXPECT_EQ(found.at(4).declared, std::nullopt);
    EXPECT_EQ(found.at(5).folder, project.folder / "node_modules/\xFF");
}

TEST(NpmEnrich, PutsTheFileThatThePackageNamesFirst) {
    const NpmProject project;
    project.folder.write("secret", "");
    const auto package = project.install("a", "a");
    for (const char* file : {"LICENSE", "LICENSE.txt", "docs/Terms"}) {
        project.folder.write(std::string("node_modules/a/") + file, "");
    }
    project.folder.link("node_modules/a/out", "../../secret");
    const auto filesFor = [&](const std::string& declared) {
        RawDependency dependency{.declared = declared};
        enrich(dependency, package);
        EXPECT_EQ(dependency.declared, declared);
        return dependency.licenseFiles;
    };
    const Paths found{package / "LICENSE", package / "LICENSE.txt"};
    EXPECT_EQ(filesFor("see License in  docs/Terms "),
              (Paths{package / "docs/Terms", package / "LICENSE", package / "LICENSE.txt"}));
    EXPECT_EQ(filesFor("SEE LICENSE IN ./LICENSE.txt"),
              (Paths{package / "LICENSE.txt", package / "LICENSE"}));
    for (const char* declared : {"SEE LICENSE IN out", "SEE LICENSE IN ../../secret", "SEE LICENSE IN ",
                                 "SEE LICENSE IN gone", "SEE LICENSE INdocs/Terms", "docs/Terms"}) {
        EXPECT_EQ(filesFor(declared), found) << declared;
    }
}

TEST(NpmDescription, ReadsADeclaredLicenseInEveryForm) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {R"({"license": "MIT", "licenses": ["ISC"]})", "MIT"},
        {R"({"license": {"type": "MIT", "url": "x"}})", "MIT"},
        {R"({"license": {"name": "MIT"}})", std::nullopt},
        {R"({"licenses": [{"type": "MIT"}, {"type": "Apache-2.0"}]})", "(MIT OR Apache-2.0)"},
        {R"({"licenses": [3, {"type": "MIT"}, {"type": 1}, ""]})", "MIT"},
        {R"({"license": " \t", "licenses": ["MIT", "ISC"]})", "(MIT OR ISC)"},
        {R"({"licenses": "MIT"})", std::nullopt},
        {R"({"license": ["MIT"]})", std::nullopt},
        {"[]", std::nullopt},
    };
    for (const auto& [text, declared] : cases) {
        EXPECT_EQ(ofJson(text, declaredLicense), declared) << text;
    }
}

TEST(NpmDescription, FindsTheRepositoryElseTheHomepage) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {R"({"repository": "o/n", "homepage": "h"})", "o/n"},
        {R"({"repository": {"type": "git", "url": "u"}, "homepage": "h"})", "u"},
        {R"({"repository": {"url": ""}, "homepage": "h"})", "h"},
        {R"({"repository": 1, "homepage": "h"})", "h"},
        {R"({"repository": "git+", "homepage": "h"})", "h"},
        {R"({"homepage": "git+"})", std::nullopt},
        {R"({"homepage": " "})", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const auto& [text, link] : cases) {
        EXPECT_EQ(ofJson(text, repositoryLink), link) << text;
    }
}

TEST(NpmDescription, TurnsEverySpellingOfARepositoryIntoAWebLink) {
    constexpr std::pair<const char*, const char*> cases[] = {
        {"owner/name", "https://github.com/owner/name"},
        {"github:owner/name", "https://github.com/owner/name"},
        {"git+github:owner/name", "https://github.com/owner/name"},
        {"owner/name.git", "https://github.com/owner/name"},
        {"owner/name/", "https://github.com/owner/name/"},
        {"a/b/c", "a/b/c"},
        {"name", "name"},
        {"gist:123", "gist:123"},
        {"git+https://host/owner/name.git", "https://host/owner/name"},
        {"git://host/owner/name.git", "https://host/owner/name"},
        {"git+ssh://git@host/owner/name.git", "https://host/owner/name"},
        {"ssh://ada@host/owner/name", "ssh://ada@host/owner/name"},
        {"git@host:owner/name.git", "git@host:owner/name"},
        {"GIT+https://host/x", "GIT+https://host/x"},
    };
    for (const auto& [written, link] : cases) {
        EXPECT_EQ(webLink(written), link) << written;
    }
}

}  // namespace
}  // namespace ScanKit::NPMParser
