#include "ScanKit/Readers/Python/RequirementFiles.h"

#include "ScanKit/Readers/Python/Requirements.h"
#include "Tests/Builders/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace ScanKit::PythonParser {
namespace {

/// What became of the files, one a line: name, "?" when it was not read, then the requirements with their versions, and "~"
/// behind those for development.
std::string told(const TemporaryFolder& project, const std::vector<std::string>& detected) {
    std::vector<std::filesystem::path> paths;
    for (const std::string& name : detected) {
        paths.push_back(project / name);
    }
    std::string text = "\n";
    for (const RequirementFile& file : readRequirementFiles(paths, project.path())) {
        const std::string below = file.path.lexically_relative(project.path()).string();
        text += (below.empty() ? file.path.string() : below) + (file.isRead ? ":" : "?");
        for (const Requirement& requirement : file.requirements) {
            text += " " + requirement.name + (requirement.version ? "=" + *requirement.version : "") +
                    (requirement.isDev ? "~" : "");
        }
        text += "\n";
    }
    return text;
}

TEST(RequirementFiles, AreReadAsDetectedWhereNoneIncludesAnother) {
    const TemporaryFolder project{{"requirements.txt", "a==1\nb\n"},
                                  {"requirements-Dev.txt", "c\n"},
                                  {"sub/requirements_test.txt",
                                   "\xFF\xFE"
                                   "d"}};
    EXPECT_EQ(
        told(project, {"sub/requirements_test.txt", "requirements.txt", "gone.txt", "requirements-Dev.txt"}),
        "\nsub/requirements_test.txt:\nrequirements.txt: a=1 b\ngone.txt?\nrequirements-Dev.txt: c~\n");
}

TEST(RequirementFiles, ShipWhatAFileThatShipsIncludes) {
    const TemporaryFolder project{
        {"requirements.txt", "-r base.txt\n--requirement=dev/shared-dev.txt # of both\na\n"},
        {"base.txt", "b\n-r requirements.txt\n-rbase.txt"},
        {"dev/shared-dev.txt", "c\n--requirement '../more of it.txt'"},
        {"more of it.txt", "d"},
        {"requirements-dev.txt", "-r dev/shared-dev.txt\n-r tools.txt\ne"},
        {"tools.txt", "f"},
        {"requirements-test.txt", "g"},
    };
    EXPECT_EQ(
        told(project, {"requirements-dev.txt", "requirements-test.txt", "requirements.txt"}),
        "\nrequirements-dev.txt: e~\nrequirements-test.txt: g~\nrequirements.txt: a\ndev/shared-dev.txt: c\n"
        "tools.txt: f~\nbase.txt: b\nmore of it.txt: d\n");
    project.write("requirements.txt", "-r requirements-test.txt");
    EXPECT_EQ(told(project, {"requirements-test.txt", "requirements.txt"}),
              "\nrequirements-test.txt: g\nrequirements.txt:\n")
        << "detected and included: once, and it ships";
}

TEST(RequirementFiles, TakeOnlyVersionsFromConstraints) {
    const TemporaryFolder project{
        {"requirements.txt", "-c pins/all.txt\n-r base.txt\nMy.Pkg\nb==1\n"},
        {"base.txt", "c>=2"},
        {"pins/all.txt", "my_pkg==3\nb==9\nunused==1\n-r more.txt"},
        {"pins/more.txt", "c==2.5\nmy-pkg==4"},
        {"requirements-dev.txt", "--constraint requirements.txt\nb\nc"},
    };
    EXPECT_EQ(
        told(project, {"requirements.txt", "requirements-dev.txt"}),
        "\nrequirements.txt: My.Pkg=3 b=1\nrequirements-dev.txt: b=1~ c=2.5~\npins/all.txt:\nbase.txt: c=2.5\n"
        "pins/more.txt:\n")
        << "what is detected stays a requirements file, whoever takes its versions";
}

TEST(RequirementFiles, SayWhatWasIncludedAndCouldNotBeRead) {
    const TemporaryFolder outside{{"secret.txt", "secret"}};
    const TemporaryFolder project{{"requirements.txt",
                                   "-r gone.txt\n-r ../../etc/hostname\n-r link.txt\n-r folder\n"
                                   "-r https://ada:token@host/r.txt\n-r\n-c gone.txt\na"}};
    project.link("link.txt", outside / "secret.txt");
    project.makeFolder("folder");
    const std::string text = told(project, {"requirements.txt"});
    EXPECT_TRUE(
        text.starts_with("\nrequirements.txt: a\ngone.txt?\n../../etc/hostname?\nlink.txt?\nfolder?\n"))
        << text;
    EXPECT_TRUE(text.ends_with("host/r.txt?\n") && text.find("token") == std::string::npos) << text;
}

TEST(RequirementFiles, AreBoundedInNumber) {
    const TemporaryFolder project;
    for (int i = 0; i < 1003; ++i) {
        project.write("r" + std::to_string(i), "-r r" + std::to_string(i + 1) + "\np" + std::to_string(i));
    }
    const auto files = readRequirementFiles({project / "r0"}, project.path());
    ASSERT_EQ(files.size(), 1002U);
    EXPECT_TRUE(files[1000].isRead);
    EXPECT_FALSE(files[1001].isRead) << "the first beyond the limit is told";
}

TEST(RequirementFiles, ContinueALineBehindABackslash) {
    const std::pair<const char*, std::vector<Requirement>> cases[] = {
        {"a==1 \\\n    --hash=sha256:00 \\\n    --hash=sha256:11\nb", {{"a", "1"}, {"b"}}},
        {"a \\\r\n  ==1; python_version \\\r\n > '3'\r\nb", {{"a", "1"}, {"b"}}},
        {"# a comment ends \\\nb\n", {{"b"}}},
        {"a\\", {{"a"}}},
        {"a \\\n\nb", {{"a"}, {"b"}}},
        {"a --global-option=\"==2\"", {{"a"}}},
        {"-r \\\nother.txt\nb", {{"b"}}},
    };
    for (const auto& [text, requirements] : cases) {
        EXPECT_EQ(requirementsFromText(text, false), requirements) << text;
    }
    EXPECT_EQ(
        includesOfText("-r \\\n a.txt\n--constraint\tb\n--requirements x\n-c=d\n# -r e\n--index-url f -r g"),
        (std::vector<RequirementInclude>{{"a.txt"}, {"b", true}, {"=d", true}}));
}

}  // namespace
}  // namespace ScanKit::PythonParser
