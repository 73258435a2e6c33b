#include "ScanKit/Readers/SwiftPMParser.h"

#include "Tests/Builders/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace ScanKit::SwiftPMParser {
namespace {

using Paths = std::vector<std::filesystem::path>;

Pin pin(const std::string& identity, const std::string& location = "", const std::string& version = "1.0.0") {
    return {.identity = identity, .name = identity, .location = location, .version = version};
}

TEST(SwiftPins, ReadsEveryFormatVersionAlike) {
    const auto first = pins(R"({"object": {"pins": [
        {"package": "Example", "repositoryURL": "https://host/o/Example.git",
         "state": {"branch": null, "revision": "0123456789", "version": "1.2.3"}}]}, "version": 1})");
    const auto second = pins(R"({"pins": [
        {"identity": "example", "kind": "remoteSourceControl", "location": "https://host/o/Example.git",
         "state": {"revision": "0123456789", "version": "1.2.3"}}], "version": 2})");
    EXPECT_EQ(first, (std::vector<Pin>{{.identity = "example",
                                        .name = "Example",
                                        .location = "https://host/o/Example.git",
                                        .version = "1.2.3",
                                        .revision = "0123456789"}}));
    EXPECT_EQ(second, first);
}

TEST(SwiftPins, CompletesWhatAPinLacksAndDropsLocalOnes) {
    const auto read = pins(R"({"pins": [
        {"location": 7, "repositoryURL": "git@host:Repo.git", "identity": false, "state": []},
        {"identity": "AsWritten", "package": "", "kind": "registry"},
        {"kind": "remoteSourceControl", "location": "/"},
        {"identity": "local", "kind": "fileSystem"},
        {"identity": "local", "kind": "localSourceControl"}]})");
    EXPECT_EQ(read, (std::vector<Pin>{{.identity = "repo", .name = "Repo", .location = "git@host:Repo.git"},
                                      {.identity = "AsWritten", .name = ""}}));
}

TEST(SwiftPins, ReadsNothingFromWhatIsNoResolvedFile) {
    for (const std::string& text :
         {std::string(), std::string("[]"), std::string("{"), std::string(R"({"pins": {}})"),
          std::string(R"({"pins": [{"identity": "a"}, 1]})"), std::string(R"({"object": {"pins": [null]}})"),
          std::string("{\"pins\": [{\"identity\": \"\xFF\"}]}"),
          "{\"pins\": " + std::string(100'000, '[') + std::string(100'000, ']') + "}"}) {
        EXPECT_TRUE(pins(text).empty()) << text.substr(0, 60);
    }
    // A list that does not count leaves the other one to be read.
    EXPECT_EQ(pins(R"({"object": {"pins": [1]}, "pins": [{"identity": "a"}]})").size(), 1U);
}

TEST(SwiftPins, NamesAPackageAfterItsLocation) {
    constexpr std::pair<const char*, const char*> cases[] = {{"https://host/owner/Repo.git", "Repo"},
                                                             {"git@host:Repo.git", "Repo"},
                                                             {"git@host:owner/Repo", "Repo"},
                                                             {"https://host/owner/Repo//", "Repo"},
                                                             {"Repo.GIT", "Repo.GIT"},
                                                             {"https://host/.git", ""},
                                                             {"ssh://git@host:22/Repo.git", "Repo"},
                                                             {"///", ""},
                                                             {"", ""}};
    for (const auto& [location, name] : cases) {
        EXPECT_EQ(packageName(location), name) << location;
    }
}

TEST(SwiftPins, ShowsTheVersionElseBranchAndShortRevision) {
    EXPECT_EQ((Pin{.version = "1.2.3", .branch = "main", .revision = "0123"}.displayVersion()), "1.2.3");
    EXPECT_EQ((Pin{.branch = "main", .revision = "0123456789abcdef"}.displayVersion()), "main @ 0123456");
    EXPECT_EQ((Pin{.revision = "0123456789abcdef"}.displayVersion()), "0123456");
    EXPECT_EQ((Pin{.revision = "0123"}.displayVersion()), "0123");
    EXPECT_EQ((Pin{.branch = "main"}.displayVersion()), "main");
    EXPECT_EQ(Pin{}.displayVersion(), "unversioned");
}

TEST(SwiftDependencies, FindsFoldersByIdentityThenLocationThenName) {
    const TemporaryFolder folder{{"one/Swift-Log/LICENSE.txt", ""},
                                 {"one/Swift-Log/NOTICE", ""},
                                 {"two/swift-log/LICENSE", ""},
                                 {"two/byname/x", ""},
                                 {"two/afile", ""},
                                 {"two/UPPER/LICENSE", ""}};
    folder.link("two/afile-link", "afile");
    Pin byLocation = pin("other", "https://ada:token@host/o/UPPER.git");
    Pin byName = pin("third");
    byName.name = "ByName";
    const auto found = dependencies({pin("swift-log"), byLocation, byName, pin("UPPER"), pin("afile")},
                                    {folder / "gone", folder / "one", folder / "two"});
    ASSERT_EQ(found.size(), 5U);
    EXPECT_EQ(found[0].folder, folder / "one/Swift-Log");
    EXPECT_EQ(found[0].licenseFiles, Paths{folder / "one/Swift-Log/LICENSE.txt"});
    EXPECT_EQ(found[0].noticeFiles, Paths{folder / "one/Swift-Log/NOTICE"});
    EXPECT_EQ(found[0].source, std::nullopt);
    EXPECT_EQ(found[1].folder, folder / "two/UPPER");
    EXPECT_EQ(found[1].source, "https://host/o/UPPER.git");
    EXPECT_EQ(found[2].folder, folder / "two/byname");
    EXPECT_EQ(found[3].folder,
              folder / "two/UPPER");  // the name in lower case finds what the identity does not
    EXPECT_EQ(found[4].folder, std::nullopt);
}

TEST(SwiftDependencies, ReportsAnIdentityOnceFromItsFirstPin) {
    const auto found =
        dependencies({pin("b", "", "1"), pin("a", "", "2"), pin("b", "", "3"), pin("B", "", "4")}, {});
    ASSERT_EQ(found.size(), 3U);
    EXPECT_EQ(found[0].version, "1");
    EXPECT_EQ(found[1].name, "a");
    EXPECT_EQ(found[2].version, "4");
}

}  // namespace
}  // namespace ScanKit::SwiftPMParser
