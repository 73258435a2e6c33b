#include "ScanKit/Scan/Scanner.h"

#include "ScanKit/Licenses/LicenseTexts.h"
#include "ScanKit/Scan/DerivedData.h"
#include "ScanKit/Scan/ProjectDetection.h"
#include "Tests/Builders/Printers.h"
#include "Tests/Builders/TemporaryFolder.h"

#include <algorithm>

#include <gmock/gmock.h>

namespace ScanKit {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;
using namespace std::string_literals;

const std::set<Ecosystem> everything{allEcosystems.begin(), allEcosystems.end()};

ScanResult scanned(const TemporaryFolder& project, ScanOptions options = {.ecosystems = everything}) {
    return Scanner::scan(project.path(), options);
}

/// Each dependency as "ecosystem:name@version", with what is special about it.
std::vector<std::string> rows(const ScanResult& result) {
    std::vector<std::string> rows;
    for (const Dependency& dependency : result.dependencies) {
        rows.push_back(dependency.id() + (dependency.isDev ? " dev" : "") +
                       (dependency.license ? " " + *dependency.license : ""));
    }
    return rows;
}

std::vector<std::string> sources(const ScanResult& result) {
    std::vector<std::string> lines;
    for (const ScanSource& source : result.sources) {
        lines.push_back(std::string(rawValue(source.ecosystem)) + " " + source.path + ": " + source.kind);
    }
    return lines;
}

constexpr std::string_view pins =
    R"({"pins": [{"identity": "zeta", "location": "https://example.com/owner/Zeta.git", "state": {"version": "2.0"}},
                 {"identity": "alpha", "location": "https://example.com/owner/alpha", "state": {"version": "1.0"}}]})";

constexpr std::string_view pnpmLockfile = R"(lockfileVersion: '9.0'
importers:
  .:
    dependencies:
      a: {specifier: ^1.0.0, version: 1.0.0}
    devDependencies:
      d: {specifier: ^1.0.0, version: 1.0.0}
  packages/member:
    dependencies:
      c: {specifier: ^1.0.0, version: 1.0.0}
packages:
  a@1.0.0: {resolution: {integrity: x}}
  b@1.0.0: {resolution: {integrity: x}}
  c@1.0.0: {resolution: {integrity: x}}
  d@1.0.0: {resolution: {integrity: x}}
  f@1.0.0: {resolution: {integrity: x}, os: [darwin]}
snapshots:
  a@1.0.0: {dependencies: {b: 1.0.0}, optionalDependencies: {f: 1.0.0}}
  b@1.0.0: {}
  c@1.0.0: {}
  d@1.0.0: {dependencies: {b: 1.0.0}}
  f@1.0.0: {optional: true}
)";

/// The accounts of the lockfiles that were read.
std::vector<std::string> accounts(const ScanResult& result) {
    std::vector<std::string> lines;
    for (const ScanSource& source : result.sources) {
        if (source.entries) {
            lines.push_back(source.path + ": " + inWords(*source.entries));
        }
    }
    return lines;
}

TEST(Scanner, ListsWhatEachPackageManagerInstalled) {
    const std::string store = "node_modules/.pnpm/";
    const TemporaryFolder pnpm{
        {"package.json", "{}"},
        {"pnpm-lock.yaml", pnpmLockfile},
        {"packages/member/package.json", "{}"},
        {"packages/member/node_modules/c/package.json", R"({"name": "c", "version": "1.0.0"})"},
        {store + "a@1.0.0/node_modules/a/package.json",
         R"({"name": "a", "version": "1.0.0", "license": "MIT"})"},
        {store + "a@1.0.0/node_modules/a/node_modules/inner/package.json",
         R"({"name": "inner", "version": "2.0.0"})"},
        {store + "b@1.0.0/node_modules/b/package.json",
         R"({"name": "b", "version": "1.0.0", "license": "ISC"})"},
        {store + "c@1.0.0/node_modules/c/package.json", R"({"name": "c", "version": "1.0.0"})"},
        {store + "d@1.0.0/node_modules/d/package.json", R"({"name": "d", "version": "1.0.0"})"}};
    const ScanResult listed = scanned(pnpm);
    EXPECT_THAT(rows(listed), ElementsAre("npm:a@1.0.0 MIT", "npm:b@1.0.0 ISC", "npm:c@1.0.0",
                                          "npm:d@1.0.0 dev", "npm:inner@2.0.0"))
        << "what a package brings along, too, and a member's packages once";
    EXPECT_THAT(accounts(listed),
                ElementsAre("pnpm-lock.yaml: 5 entries: 4 listed, 1 optional and not installed"));
    EXPECT_THAT(listed.dependencies[1].way, ElementsAre("a@1.0.0", "b@1.0.0"));
    EXPECT_THAT(listed.warnings, IsEmpty());

    const TemporaryFolder withoutLock{
        {"package.json", "{}"},
        {store + "a@1.0.0/node_modules/a/package.json", R"({"name": "a", "version": "1.0.0"})"}};
    EXPECT_THAT(rows(scanned(withoutLock)), ElementsAre("npm:a@1.0.0"));

    const TemporaryFolder yarn{
        {"package.json", R"({"dependencies": {"a": "^1.0.0"}, "devDependencies": {"d": "1"}})"},
        {"yarn.lock",
         "a@^1.0.0:\n  version \"1.0.0\"\n  dependencies:\n    b \"1\"\n\nb@1:\n  version \"1.0.0\"\n\n"
         "d@1:\n  version \"1.0.0\"\n"},
        {"node_modules/.yarn-integrity", "{}"},
        {"node_modules/a/package.json", R"({"name": "a", "version": "1.0.0", "license": "MIT"})"},
        {"node_modules/b/package.json", R"({"name": "b", "version": "1.0.0"})"},
        {"node_modules/d/package.json", R"({"name": "d", "version": "1.0.0"})"}};
    EXPECT_THAT(rows(scanned(yarn)), ElementsAre("npm:a@1.0.0 MIT", "npm:b@1.0.0", "npm:d@1.0.0 dev"));
    EXPECT_THAT(accounts(scanned(yarn)), ElementsAre("yarn.lock: 3 entries"));

    const TemporaryFolder uv{
        {"uv.lock",
         "version = 1\n[[package]]\nname = \"own\"\nversion = \"0\"\nsource = { virtual = \".\" }\n"
         "dependencies = [{ name = \"Six\" }]\n[package.dev-dependencies]\ndev = [{ name = \"lint\" }]\n"
         "[[package]]\nname = \"six\"\nversion = \"1.0\"\n[[package]]\nname = \"lint\"\nversion = \"2.0\"\n"
         "[[package]]\nname = \"six\"\nversion = \"2.0\"\n"}};
    EXPECT_THAT(rows(scanned(uv)), ElementsAre("python:lint@2.0 dev", "python:six@1.0", "python:six@2.0"));
    EXPECT_THAT(accounts(scanned(uv)), ElementsAre("uv.lock: 4 entries: 3 listed, 1 the project's own"));

    const TemporaryFolder npm{{"package.json", "{}"}, {"package-lock.json", R"({"packages": {
            "": {"dependencies": {"a": "1"}, "devDependencies": {"d": "1"}},
            "node_modules/a": {"version": "1", "dependencies": {"b": "1"}},
            "node_modules/a/node_modules/b": {"version": "2"}, "node_modules/b": {"version": "1"},
            "node_modules/d": {"version": "1", "dev": true, "dependencies": {"b": "1"}},
            "node_modules/own": {"resolved": "own", "link": true}, "own": {}}})"}};
    const ScanResult ofNPM = scanned(npm);
    EXPECT_THAT(accounts(ofNPM), ElementsAre("package-lock.json: 7 entries: 4 listed, 3 the project's own"));
    EXPECT_THAT(ofNPM.dependencies[1].way, ElementsAre("d@1", "b@1"));
    EXPECT_THAT(ofNPM.dependencies[2].way, ElementsAre("a@1", "b@2")) << "the nearest folder of the name";
}

TEST(Scanner, JoinsEverythingAProjectHolds) {
    const TemporaryFolder project{
        {"Package.resolved", pins},
        {".build/checkouts/zeta/LICENSE", "Licensed under the Apache License, Version 2.0"},
        {".build/checkouts/alpha/LICENSE", *standardText("MIT")},
        {"package.json", "{}"},
        {"package-lock.json", R"({"packages": {"node_modules/b": {"version": "1.0", "license": "ISC"}}})"},
        {"node_modules/b/package.json", R"({"name": "b", "version": "1.0", "license": "ISC"})"},
        {"web/package.json", "{}"},
        {"web/node_modules/B/package.json", R"({"name": "B", "version": "0.9", "license": "MIT"})"},
        {"requirements.txt", "six==1.16\n"},
        {"Requirements-DEV.txt", "lint==2.0\n"},
        {"requirements-test.txt", "check==2.0\n"},
        {"poetry.lock", "[[package]]\nname = \"poet\"\nversion = \"3.0\"\n"},
        {".venv/pyvenv.cfg", ""},
        {".venv/lib/python3.12/site-packages/six-1.16.dist-info/METADATA",
         "Name: six\nVersion: 1.16\nLicense: MIT\n"},
    };
    const EnvironmentVariable date("SOURCE_DATE_EPOCH", "1767621802");
    const ScanResult result = Scanner::scan(project / "web/..", {.ecosystems = everything});
    EXPECT_EQ(result.projectName, project.path().filename());
    EXPECT_EQ(result.rootPath, project.path());
    EXPECT_EQ(result.scannedAt, Date{std::chrono::seconds{1767621802}});
    EXPECT_THAT(rows(result), ElementsAre("swiftpm:alpha@1.0 MIT", "swiftpm:Zeta@2.0 Apache-2.0",
                                          "npm:B@0.9 MIT", "npm:b@1.0 ISC", "python:check@2.0 dev",
                                          "python:lint@2.0 dev", "python:poet@3.0", "python:six@1.16 MIT"));
    EXPECT_THAT(
        sources(result),
        ElementsAre("swiftpm Package.resolved: Package.resolved",
                    "swiftpm .build/checkouts: Checked-out packages", "npm package-lock.json: npm lockfile",
                    "npm node_modules: Installed packages",
                    "npm web/node_modules: Installed packages (no lockfile)",
                    "python Requirements-DEV.txt: requirements", "python requirements-test.txt: requirements",
                    "python requirements.txt: requirements", "python poetry.lock: Poetry lockfile",
                    "python .venv/lib/python3.12/site-packages: Installed packages"));
    EXPECT_THAT(result.warnings, IsEmpty());
}

TEST(Scanner, WarnsOfWhatTheUserCanMend) {
    using enum ScanWarning::Kind;
    struct Case {
        std::vector<std::pair<const char*, std::string_view>> files;
        std::vector<std::pair<ScanWarning::Kind, std::string>> warnings;  ///< and how they begin
    };
    const Case cases[]{
        {{{"Package.resolved", pins}, {".build/checkouts/zeta/LICENSE", ""}},
         {{swiftPackagesNotCheckedOut, "Some Swift packages"}}},
        {{{"package.json", "{}"}, {"package-lock.json", "{}"}},
         {{npmModulesMissing, "The project has a lockfile"}}},
        {{{"web/package.json", "{}"},
          {"web/package-lock.json", "{}"},
          {"api/package.json", "{}"},
          {"api/npm-shrinkwrap.json", "{}"}},
         {{npmModulesMissing, "api has a lockfile"}, {npmModulesMissing, "web has a lockfile"}}},
        {{{"Package.resolved", "<<<<<<< HEAD"},
          {"package.json", "{}"},
          {"package-lock.json", "<<<<<<< HEAD"},
          {"node_modules/a/package.json", "{}"}},
         {{dependencyFileUnreadable, "Package.resolved couldn't be read"},
          {dependencyFileUnreadable, "package-lock.json couldn't be read"}}},
        {{{"package.json", "{}"}, {"web/package.json", "{}"}},
         {{npmPackagesNotListed, "package.json has no lockfile"}}},
        {{{"requirements.txt", "six\n"}}, {{pythonEnvironmentMissing, "No virtual environment"}}},
        {{{"a/pom.xml", ""}, {"b/pom.xml", ""}, {"Cargo.lock", ""}},
         {{packagesNotRead, "Cargo.lock lists Rust crates, which"},
          {packagesNotRead, "a/pom.xml (and 1 more) lists Maven libraries"}}},
        {{{"Package.swift", ""}}, {{swiftPackagesNotResolved, "Package.swift has no Package.resolved"}}},
        {{{"Package.swift", ""}, {"Package.resolved", R"({"pins": []})"}}, {}},
        {{{"package.json", "{}"}, {"bun.lockb", ""}, {"node_modules/x/package.json", "{}"}},
         {{lockfileIsBinary, "bun.lockb is a lockfile in Bun's binary form"}}},
        {{{"package.json", "{}"},
          {"bun.lockb", ""},
          {"bun.lock", "{\"lockfileVersion\": 1, \"workspaces\": {\"\": {}}, \"packages\": {},}"}},
         {{npmModulesMissing, "The project has a lockfile but no node_modules folder"}}},
        {{{"package.json", "{}"}, {"pnpm-lock.yaml", "<<<<<<< HEAD"}},
         {{dependencyFileUnreadable, "pnpm-lock.yaml couldn't be read"}}},
        {{{"package.json", "{}"}, {"pnpm-lock.yaml", pnpmLockfile}, {".npmrc", ""}},
         {{npmModulesMissing, "The project has a lockfile but no node_modules folder"}}},
        {{{"package.json", "{}"},
          {"package-lock.json", "{}"},
          {"node_modules/.package-lock.json", "{}"},
          {"yarn.lock", ""}},
         {{lockfileSetAside, "yarn.lock was not read: package-lock.json beside it counts."}}},
        {{{"package.json", "{}"},
          {"package-lock.json", "{}"},
          {"node_modules/.modules.yaml", ""},
          {"pnpm-lock.yaml", pnpmLockfile}},
         {{lockfileSetAside, "package-lock.json was not read: pnpm-lock.yaml beside it counts."}}},
        {{{"package.json", R"({"dependencies": {"a": "1"}})"},
          {".pnp.cjs", ""},
          {"yarn.lock",
           "__metadata:\n  version: 8\n\"a@npm:1\":\n  version: 1.0.0\n  resolution: \"a@npm:1.0.0\"\n"}},
         {{npmModulesMissing, "The project keeps its packages packed outside"}}},
        {{{"uv.lock", "version = [\n"}}, {{dependencyFileUnreadable, "uv.lock couldn't be read"}}},
        {{{".venv/pyvenv.cfg", ""}}, {}},
        {{{"requirements.txt", "# nothing\n"}}, {}},
        {{{"web/package.json", "{}"}, {"web/node_modules/x/package.json", "{}"}, {"package.json", "{}"}}, {}},
    };
    for (const Case& one : cases) {
        const TemporaryFolder project;
        for (const auto& [name, content] : one.files) {
            project.write(name, content);
        }
        std::vector<testing::Matcher<ScanWarning>> warnings;
        for (const auto& [kind, start] : one.warnings) {
            warnings.push_back(testing::AllOf(testing::Field(&ScanWarning::kind, kind),
                                              testing::Field(&ScanWarning::sentence, StartsWith(start))));
        }
        EXPECT_THAT(scanned(project).warnings, testing::ElementsAreArray(warnings))
            << one.files.front().first;
    }
}

/// What packages call themselves reaches reports and terminals as it stands here.
TEST(Scanner, KeepsRecordsOnTheirLinesAndWithoutTokens) {
    const TemporaryFolder project{
        {"Package.resolved",
         R"({"pins": [{"identity": "s\u0007", "location": "https://ada:token@host/s\u2028.git",
                                           "state": {"version": "1\r\n=cmd"}}]})"},
        {"package.json", "{}"},
        {"package-lock.json", R"({"packages": {"node_modules/n\u202e": {
            "version": "git+https://ci:token@host/n#1\u0085", "license": "a\r\nb\rc https://ada:token@host\n"}}})"},
        {"web/package.json", "{}"},
        {"web/node_modules/w/package.json",
         R"({"name": "w\n", "version": "2", "homepage": "http://ada@host"})"},
        {"requirements.txt", "\xFF\xFEp\0=\0=\0001\0\n\0"s},
        {"env/lib/site-packages/q.dist-info/METADATA",
         "Name: q\x1b\nVersion: 1\nHome-page: https://a:b@host\n"}};
    const ScanResult result =
        scanned(project, {.ecosystems = everything, .pythonEnvironments = {project / "env"}});
    std::vector<std::string> records;
    for (const Dependency& one : result.dependencies) {
        records.push_back(one.name + "|" + one.version + "|" + one.source.value_or("") + "|" +
                          one.declared.value_or(""));
    }
    EXPECT_THAT(records, ElementsAre("s\uFFFD|1\uFFFD\uFFFD=cmd|https://host/s\uFFFD.git|",
                                     "n\uFFFD|git+https://host/n#1\uFFFD||a\nb\nc https://host\n",
                                     "w\uFFFD|2|http://host|", "p|1||", "q\uFFFD|1|https://host|"));
    EXPECT_EQ(Scanner::scan(project.makeFolder("a\nb"), {}).projectName, "a\uFFFDb");
}

TEST(Scanner, TakesPathsFromTheWorkingFolder) {
    const TemporaryFolder project{
        {"env/lib/site-packages/six-1.dist-info/METADATA", "Name: six\nVersion: 1\n"},
        {"work/requirements.txt", "six\n"},
        {"work/pods/zeta/LICENSE", ""},
        {"work/Package.resolved", pins}};
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(project / "work");
    const ScanResult result = Scanner::scan(
        ".", {.ecosystems = everything, .checkoutFolders = {"pods/"}, .pythonEnvironments = {"../env/"}});
    EXPECT_EQ(detect("").requirementFiles, std::vector{project / "work/requirements.txt"});
    std::filesystem::current_path(before);
    EXPECT_EQ(result.projectName, "work");
    EXPECT_EQ(result.rootPath, project / "work");
    EXPECT_THAT(sources(result),
                ElementsAre("swiftpm Package.resolved: Package.resolved",
                            "swiftpm pods: Checked-out packages", "python requirements.txt: requirements",
                            testing::EndsWith("env/lib/site-packages: Installed packages")));
}

TEST(Scanner, ReadsOnlyWhatItIsAskedFor) {
    const TemporaryFolder project{{"requirements.txt", "six==1.16\n"}, {"Package.resolved", pins}};
    const TemporaryFolder checkoutsAlone{{".build/checkouts/zeta/LICENSE", ""}};
    for (const ScanResult& nothing :
         {scanned(checkoutsAlone), scanned(project, {.ecosystems = {Ecosystem::npm}}),
          // A detection that is passed is not made again.
          Scanner::scan(project.path(), {.ecosystems = everything}, Detection{})}) {
        EXPECT_THAT(nothing.dependencies, IsEmpty());
        EXPECT_THAT(nothing.warnings, IsEmpty());
        EXPECT_THAT(nothing.sources, IsEmpty());
    }
}

TEST(Scanner, TakesChosenEnvironmentsInPlaceOfTheDetectedOnes) {
    const TemporaryFolder project{
        {".venv/pyvenv.cfg", ""},
        {".venv/lib/python3.12/site-packages/own-1.0.dist-info/METADATA", "Name: own\nVersion: 1.0\n"},
        {"chosen/site-packages/other-1.0.dist-info/METADATA", "Name: other\nVersion: 1.0\n"},
        {"second/site-packages/other-2.0.dist-info/METADATA", "Name: other\nVersion: 2.0\n"},
    };
    const auto found = [&](const std::vector<std::filesystem::path>& environments) {
        return rows(scanned(project, {.ecosystems = everything, .pythonEnvironments = environments}));
    };
    const auto chosen = project / "chosen/site-packages";
    EXPECT_THAT(found({}), ElementsAre("python:own@1.0"));
    EXPECT_THAT(found({chosen}), ElementsAre("python:other@1.0"));
    EXPECT_THAT(found({project / "second/site-packages", chosen}), ElementsAre("python:other@2.0"));
}

constexpr const char* derivedData = "Library/Developer/Xcode/DerivedData/";

/// The project's own checkouts come first, then the user's, then those of the development tools, when asked for.
TEST(Scanner, SearchesCheckoutsWhereItIsTold) {
    const TemporaryFolder home;
    const EnvironmentVariable variable("HOME", home.path().string());
    const TemporaryFolder project{{"Package.resolved", R"({"pins": [{"identity": "a"}, {"identity": "b"},
                                      {"identity": "c"}, {"identity": "d"}]})"},
                                  {"App.xcodeproj/x", ""},
                                  {".build/checkouts/a/LICENSE", *standardText("MIT")},
                                  {"chosen/a/LICENSE", *standardText("ISC")},
                                  {"chosen/b/LICENSE", *standardText("ISC")},
                                  {"second/b/LICENSE", *standardText("0BSD")},
                                  {"second/c/LICENSE", *standardText("0BSD")}};
    const std::string derived = derivedData + std::string("App-1/SourcePackages/checkouts");
    for (const char* name : {"/a", "/b", "/c", "/d"}) {
        home.write(derived + name + "/LICENSE", *standardText("Zlib"));
    }
    ScanOptions options{.ecosystems = everything,
                        .checkoutFolders = {project / "chosen", project / "second"}};
    const auto found = [&] { return rows(scanned(project, options)); };
    EXPECT_THAT(found(), ElementsAre("swiftpm:a@unversioned MIT", "swiftpm:b@unversioned ISC",
                                     "swiftpm:c@unversioned 0BSD", "swiftpm:d@unversioned"));
    options.useXcodeDerivedData = true;
    EXPECT_THAT(found(), ElementsAre("swiftpm:a@unversioned MIT", "swiftpm:b@unversioned ISC",
                                     "swiftpm:c@unversioned 0BSD", "swiftpm:d@unversioned Zlib"));
    EXPECT_THAT(sources(scanned(project, options)),
                ElementsAre("swiftpm Package.resolved: Package.resolved",
                            "swiftpm .build/checkouts: Checked-out packages",
                            "swiftpm chosen: Checked-out packages", "swiftpm second: Checked-out packages",
                            "swiftpm ~/" + derived + ": Checked-out packages"));
}

TEST(DerivedDataCheckouts, AreAProjectsFoldersNewestFirst) {
    const TemporaryFolder home{{derivedData + std::string("MyApp-ddd/info.plist"), ""}};
    const EnvironmentVariable variable("HOME", home.path().string());
    const auto now = std::filesystem::file_time_type::clock::now();
    const auto checkouts = [&](const std::string& name, int millisecondsAgo) {
        const auto folder = home.makeFolder(derivedData + name + "/SourcePackages/checkouts");
        std::filesystem::last_write_time(folder, now - std::chrono::milliseconds(millisecondsAgo));
        return folder;
    };
    const auto old = checkouts("MyApp-aaa", 9000), late = checkouts("MyApp-bbb", 6000),
               alsoOld = checkouts("MyApp-ccc", 9000);
    const auto other = checkouts("Other-1", 5999);
    for (const char* name : {"MyAppTests-1", "myapp-1", "MyApp"}) {
        checkouts(name, 0);
    }
    EXPECT_THAT(Scanner::derivedDataCheckouts({"MyApp"}), ElementsAre(late, old, alsoOld));
    EXPECT_THAT(Scanner::derivedDataCheckouts({"Other", "MyApp"}), ElementsAre(other, late, old, alsoOld));
    EXPECT_THAT(Scanner::derivedDataCheckouts({}), IsEmpty());
    EXPECT_THAT(Scanner::derivedDataCheckouts({"My*"}), IsEmpty());
}

TEST(Scanner, PassesOverFilesThatCannotBeRead) {
    const TemporaryFolder project{{"a/Package.resolved", pins}, {"package.json", "{}"}};
    project.link("b/Package.resolved", "gone");
    project.makeFolder("package-lock.json");
    project.link("requirements.txt", "gone");
    const ScanResult result = scanned(project);
    EXPECT_THAT(sources(result), ElementsAre("swiftpm a/Package.resolved: Package.resolved"));
    EXPECT_THAT(rows(result), ElementsAre("swiftpm:alpha@1.0", "swiftpm:Zeta@2.0"));
}

/// A project with packages that share texts, link to each other and lack parts.
void fill(const TemporaryFolder& project) {
    project.write("package.json", "{}");
    for (int i = 0; i < 60; ++i) {
        const std::string folder = "node_modules/p" + std::to_string(i * 7 % 60);
        const char* const licenses[]{"MIT", "ISC", "Apache-2.0", "Custom"};
        project.write(folder + "/package.json", R"({"name": "P)" + std::to_string(i % 50) +
                                                    R"(", "version": "1", "license": ")" + licenses[i % 4] +
                                                    "\"}");
        project.write(folder + "/LICENSE", std::string(standardText(i % 3 == 0 ? "MIT" : "Zlib").value()) +
                                               std::to_string(i % 10));
        const std::string nested = folder + "/node_modules/n" + std::to_string(i % 9);
        project.write(nested + "/package.json", R"({"version": "2"})");
    }
    project.link("node_modules/linked", "p7");
    project.link("node_modules/p1/node_modules/up", "../..");
}

TEST(Scanner, GivesTheSameWhateverTheNumberOfThreads) {
    const EnvironmentVariable date("SOURCE_DATE_EPOCH", "1767621802");
    const TemporaryFolder project;
    fill(project);
    const auto scan = [&](unsigned threads) {
        return Scanner::scan(project.path(), {.ecosystems = everything}, {}, {.threadLimit = threads});
    };
    const ScanResult alone = scan(1);
    EXPECT_GT(alone.dependencies.size(), 50U);
    for (int round = 0; round < 5; ++round) {
        EXPECT_EQ(scan(8), alone);
    }
}

TEST(Scanner, SortsByNameWhateverItsCaseThenByVersion) {
    const TemporaryFolder project{{"package.json", "{}"}, {"package-lock.json", R"({"packages": {
        "node_modules/a": {"version": "1.0"}, "node_modules/c/node_modules/A": {"version": "0.9"},
        "node_modules/d/node_modules/a": {"version": "1.0-b"}, "node_modules/B": {"version": "2"}}})"}};
    EXPECT_THAT(rows(scanned(project)), ElementsAre("npm:A@0.9", "npm:a@1.0", "npm:a@1.0-b", "npm:B@2"));
}

TEST(Scanner, TellsItsProgressAndStopsWhenAsked) {
    const TemporaryFolder project;
    fill(project);
    // Stopped while reading, nothing is identified; stopped at the first license, no further one is.
    for (const bool isReading : {true, false}) {
        std::stop_source source;
        const auto progress = [&](const ScanProgress& now) {
            EXPECT_FALSE(now.name.empty());
            EXPECT_TRUE(now.total == 0 || now.done <= now.total) << now.done << " of " << now.total;
            if ((now.total == 0) == isReading) {
                source.request_stop();
            }
        };
        const ScanResult result =
            Scanner::scan(project.path(), {.ecosystems = everything}, {},
                          {.progress = progress, .stop = source.get_token(), .threadLimit = 1});
        EXPECT_TRUE(source.stop_requested());
        EXPECT_EQ(std::ranges::count(result.dependencies, "", &Dependency::name) + (isReading ? 0 : 1),
                  std::ssize(result.dependencies));
    }
}

}  // namespace
}  // namespace ScanKit
