#include "Tests/Builders/Printers.h"
#include "Tests/Builders/TemporaryFolder.h"

#include <sys/stat.h>

namespace ScanKit::PythonParser {
namespace {

using Paths = std::vector<std::filesystem::path>;
using Names = std::vector<std::string>;

/// One distribution's metadata folder.
class Distribution {
public:
    explicit Distribution(const std::string& headers)
        : Distribution("METADATA", "Name: pkg\nVersion: 1.0\n" + headers) {}
    Distribution(const char* metadataName, const std::string& metadata) { write(metadataName, metadata); }
    void write(const std::string& below, const std::string& content = "") const {
        site.write(name + "/" + below, content);
    }
    std::filesystem::path path() const { return site / name; }
    std::optional<Installed> read() const { return distribution(path()); }
    Names licenseFiles() const {
        const Installed found = read().value();
        Names names;
        for (const auto& file : found.licenseFiles) {
            names.push_back(file.lexically_relative(path()).string());
        }
        return names;
    }

    std::string name = "pkg-1.0.dist-info";
    TemporaryFolder site;
};

Names identities(const std::vector<RawDependency>& dependencies) {
    Names names;
    for (const RawDependency& dependency : dependencies) {
        names.push_back(dependency.name + "@" + dependency.version);
    }
    return names;
}

TEST(PythonRequirements, ReadsNameAndExactVersionOfALine) {
    const std::pair<const char*, Requirement> cases[] = {
        {"requests==2.31.0", {"requests", "2.31.0"}},
        {"requests === 2.31.0", {"requests", "2.31.0"}},
        {"requests==2.31.0; python_version < '3'", {"requests", "2.31.0"}},
        {"requests[security] ==2.31.0 --hash=x", {"requests", "2.31.0"}},
        {"requests>=2.0,==2.31.*", {"requests", "2.31.*"}},
        {"requests~=2.0 ; x==1", {"requests"}},
        {"  zope.interface_x-y  ", {"zope.interface_x-y"}},
        {"foo # ==1.0", {"foo"}},
        {"foo#bar", {"foo"}},
        {"foo\u00A0#bar==1", {"foo"}},
    };
    for (const auto& [line, requirement] : cases) {
        EXPECT_EQ(requirementsFromText(line, false), std::vector{requirement}) << line;
    }
    EXPECT_EQ(requirementsFromText("a\r\nb\rc\u2028d\n\n", true),
              (std::vector<Requirement>{{"a", {}, true}, {"b", {}, true}, {"c", {}, true}, {"d", {}, true}}));
}

TEST(PythonRequirements, PassesOverALineThatNamesNoPackage) {
    for (const char* line : {"# comment", "-r other.txt", "--hash=sha256:0", "./local/pkg", "/local/pkg",
                             "pkg @ https://host/pkg.whl", ";x", "\xC3\xA9t\xC3\xA9", " \t"}) {
        EXPECT_EQ(requirementsFromText(line, false), std::vector<Requirement>{}) << line;
    }
}

TEST(PythonRequirements, ReadsBlocksOfAPoetryLock) {
    const auto found = requirementsFromPoetryLock(R"(name = "before"
[[package]]
name = "alpha"
version = '1.0'
category = "dev"
files = [
    {file = "alpha.whl"},
]

[package.dependencies]
name = "not-this"
version = "9"
[[package]]
  version="2.0"
  name="beta"
namespace = "no"
[[package]]
version = "3.0"
[[package]]
name = "gamma"
category = "main"
[metadata]
version = "9"
)");
    EXPECT_EQ(found, (std::vector<Requirement>{{"alpha", "1.0", true}, {"beta", "2.0"}, {"gamma"}}));
}

TEST(PythonNames, SpellingsOfOnePackageAreTheSame) {
    EXPECT_EQ(normalizedName("Django_REST.framework"), "django-rest-framework");
    EXPECT_EQ(normalizedName("a-_.-b"), "a-b");
    EXPECT_EQ(normalizedName("_a_"), "-a-");
}

TEST(PythonEnvironments, FindsSitePackagesOfEveryLayoutOnce) {
    const TemporaryFolder env{{"lib/python3.12/site-packages/x", ""},
                              {"lib/python3.9/site-packages/x", ""},
                              {"lib/site-packages/x", ""},
                              {"lib/python/site-packages/x", ""},
                              {"lib/python/python3/site-packages/x", ""},
                              {"lib/ruby/site-packages/x", ""},
                              {"lib/python2/site-packages", "a file"}};
    env.link("lib/python3", "python3.12");
    EXPECT_EQ(
        sitePackages(env.path()),
        (Paths{env / "lib/site-packages", env / "lib/python/site-packages", env / "lib/python3/site-packages",
               env / "lib/python3.9/site-packages", env / "lib/python/python3/site-packages"}));
    const TemporaryFolder windows{{"Lib/site-packages/x", ""}};
    ASSERT_EQ(sitePackages(windows.path()).size(), 1U);
    EXPECT_EQ(sitePackages(env / "lib/site-packages/"), Paths{env / "lib/site-packages/"});
    EXPECT_EQ(sitePackages("/usr/lib/python3/dist-packages"), Paths{"/usr/lib/python3/dist-packages"});
    EXPECT_TRUE(sitePackages(env / "gone").empty());
}

TEST(PythonDistribution, ReadsHeadersUpToTheFirstEmptyLine) {
    const Distribution package(
        "METADATA",
        "\xEF\xBB\xBFmetadata-version: 2.1\r\nNAME:  My.Pkg \r\nVersion: 1:2\r\nno colon\r\n"
        "License: first\r\n        |second\r\n\tthird\r\n   \r\n"
        "License: fourth\r\nName: Other\r\nVersion: 2\r\n"
        "Classifier: License :: OSI Approved :: MIT License\r\nClassifier: Topic :: X\r\n"
        "Summary: na\xEFve\r\n\r\nLicense-Expression: MIT\r\n");
    EXPECT_EQ(package.read(),
              (Installed{.name = "My.Pkg",
                         .version = "1:2",
                         .license = "first\nsecond\nthird",
                         .classifiers = {"License :: OSI Approved :: MIT License", "Topic :: X"},
                         .folder = package.path()}));
}

TEST(PythonDistribution, IsNoneWithoutReadableNameAndVersion) {
    for (const char* metadata : {"Name: a\n", "Version: 1\n\nName: a\n", "Name:  \nVersion: 1\n", ""}) {
        EXPECT_EQ(Distribution("METADATA", metadata).read(), std::nullopt) << metadata;
    }
    EXPECT_EQ(Distribution("PKG-INFO", "Name: a\nVersion: 1\n").read(), std::nullopt)
        << "METADATA counts here";
    const TemporaryFolder site{{"a.egg-info/PKG-INFO", "Name: a\nVersion: 1\n"}};
    EXPECT_TRUE(distribution(site / "a.egg-info"));
    ASSERT_EQ(mkfifo((site.makeFolder("p.dist-info") / "METADATA").c_str(), 0600), 0);
    EXPECT_EQ(distribution(site / "p.dist-info"), std::nullopt);
}

TEST(PythonDistribution, TakesNothingFromAHeaderThatSaysNothing) {
    for (const std::string license : {"UNKNOWN", "none", "Unknown", " ", ""}) {
        const auto read =
            Distribution("License: " + license + "\nLicense-Expression:  \nLicense: MIT\n").read();
        EXPECT_EQ(read.value().license, std::nullopt) << license;
        EXPECT_EQ(read.value().licenseExpression, std::nullopt);
    }
}

TEST(PythonDistribution, LinksToTheHomePageElseToTheSource) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Home-page: https://home\nProject-URL: Source, https://source\n", "https://home"},
        {"Home-page: UNKNOWN\nProject-URL: Docs, https://docs\nProject-URL: Source Code, https://source,x\n",
         "https://source,x"},
        {"Home-page:\nProject-URL: Homepage,\nProject-URL: REPOSITORY, https://repo\n", "https://repo"},
        {"Project-URL: Home, https://no\nProject-URL: homepage, https://home\nProject-URL: Source, "
         "https://s\n",
         "https://home"},
        {"Project-URL: homepage https://no-comma\n", std::nullopt},
        {"Project-URL: Open source, https://other\n", std::nullopt},
    };
    for (const auto& [headers, link] : cases) {
        EXPECT_EQ(Distribution(headers).read().value().homepage, link) << headers;
    }
}

TEST(PythonDistribution, FindsLicenseFilesWhereMetadataOfAnyAgePutsThem) {
    const Distribution named(
        "License-File: LICENSE\nLicense-File: AUTHORS\nLicense-File: vendor/LICENSE\nLicense-File: "
        "licenses/LICENSE\n"
        "License-File: sub/NOTES\nLicense-File: gone\n");
    for (const char* file : {"LICENSE", "licenses/LICENSE", "AUTHORS", "licenses/vendor/LICENSE", "sub/NOTES",
                             "licenses/sub/NOTES", "COPYING"}) {
        named.write(file);
    }
    EXPECT_EQ(named.licenseFiles(),
              (Names{"licenses/LICENSE", "AUTHORS", "licenses/vendor/LICENSE", "sub/NOTES"}));
    const Distribution searched("License-File: gone\n");
    for (const char* file : {"COPYING", "LICENSE", "licenses/LICENSE.txt", "licenses/NOTICE"}) {
        searched.write(file);
    }
    EXPECT_EQ(searched.licenseFiles(), (Names{"LICENSE", "COPYING", "licenses/LICENSE.txt"}));
}

TEST(PythonDistribution, TakesNoLicenseFileOutsideItsFolder) {
    const Distribution package(
        "License-File: ../secret\nLicense-File: /etc/passwd\nLicense-File: out\nLicense-File: "
        "licenses/LICENSE\n");
    package.site.write("secret", "");
    package.site.write("private/LICENSE", "");
    package.site.link(package.name + "/out", "../secret");
    package.site.link(package.name + "/LICENSE", "../secret");
    package.site.link(package.name + "/licenses", "../private");
    EXPECT_EQ(package.licenseFiles(), Names{});
}

TEST(PythonInstalled, KeepsTheFirstOfEachNameOnAnyNumberOfThreads) {
    const TemporaryFolder env;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "pkg" + std::to_string(i);
        env.write("one/" + name + ".dist-info/METADATA", "Name: " + name + "\nVersion: 1\n");
        env.write("two/" + name + ".egg-info/PKG-INFO", "Name: " + name + "\nVersion: 2\n");
    }
    env.write("two/Other_Name.dist-info/METADATA", "Name: Other_Name\nVersion: 3\n");
    env.write("two/file.egg-info", "Name: file\nVersion: 1\n");
    env.write("two/folder.dist-info-old/METADATA", "Name: old\nVersion: 1\n");
    const Paths sites{env / "gone", env / "one", env / "two"};
    const InstalledPackages alone = installed(sites, {.threadLimit = 1});
    ASSERT_EQ(alone.size(), 41U);
    EXPECT_EQ(alone.at("pkg7").version, "1");
    EXPECT_EQ(alone.at("other-name").name, "Other_Name");
    EXPECT_EQ(installed(sites, {.threadLimit = 8}), alone);
}

TEST(PythonDependencies, JoinsWhatIsDeclaredWithWhatIsInstalled) {
    const InstalledPackages packages{
        {"pip", {.name = "pip", .version = "24"}},
        {"setuptools", {.name = "setuptools", .version = "69"}},
        {"wheel", {.name = "wheel", .version = "1"}},
        {"my-lib",
         {.name = "My_Lib",
          .version = "1.5",
          .license = "old",
          .licenseExpression = "MIT",
          .classifiers = {"License :: OSI Approved", "Topic :: X", "license :: no"},
          .homepage = "https://ada:token@host/lib",
          .folder = "/env/My_Lib.dist-info",
          .licenseFiles = {"/env/My_Lib.dist-info/LICENSE"}}},
        {"extra", {.name = "extra", .version = "2", .license = "BSD"}}};
    const auto found =
        dependencies({{"my.lib", "1.0", true}, {"SetupTools"}, {"absent"}, {"Pinned", "3"}}, packages);
    EXPECT_EQ(identities(found), (Names{"extra@2", "My_Lib@1.5", "setuptools@69", "absent@any", "Pinned@3"}));
    EXPECT_EQ(found.at(0).declared, "BSD");
    EXPECT_EQ(found.at(1), (RawDependency{.ecosystem = Ecosystem::python,
                                          .name = "My_Lib",
                                          .version = "1.5",
                                          .source = "https://host/lib",
                                          .isDev = true,
                                          .declared = "MIT",
                                          .classifiers = {"License :: OSI Approved"},
                                          .folder = "/env/My_Lib.dist-info",
                                          .licenseFiles = {"/env/My_Lib.dist-info/LICENSE"}}));
    EXPECT_EQ(found.at(3),
              (RawDependency{.ecosystem = Ecosystem::python, .name = "absent", .version = "any"}));
}

TEST(PythonDependencies, ALaterRequirementCountsUnlessItForgetsTheVersion) {
    const auto found =
        dependencies({{"a", "1"}, {"A", {}, true}, {"b", "1"}, {"B", "2", true}, {"c"}, {"C"}}, {});
    EXPECT_EQ(identities(found), (Names{"a@1", "B@2", "C@any"}));
    EXPECT_FALSE(found.at(0).isDev);
    EXPECT_TRUE(found.at(1).isDev);
}

}  // namespace
}  // namespace ScanKit::PythonParser
