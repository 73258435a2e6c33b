#include "ScanKit/Support/Links.h"

#include <gtest/gtest.h>

namespace ScanKit {
namespace {

struct Case {
    std::string_view written, shown;
};

constexpr Case cases[] = {
    {"https://ada:token@host/a", "https://host/a"},
    {"HTTPS://token@host", "HTTPS://host"},
    {"http://a:b@c@host:8080?x=y@z", "http://host:8080?x=y@z"},
    {"git+https://ada:token@host/a.git#1", "git+https://host/a.git#1"},
    {"see https://a@one/x and https://b@two/y", "see https://one/x and https://two/y"},
    {"https://user@", "https://"},
    // What is no user information stays.
    {"https://host/@scope/name", "https://host/@scope/name"},
    {"https://host?mail=a@b", "https://host?mail=a@b"},
    {"https://host and a@b", "https://host and a@b"},
    {"git+ssh://git@host/a", "git+ssh://git@host/a"},
    {"git@host:owner/name.git", "git@host:owner/name.git"},
    {"://a@b", "://a@b"},
    {"", ""},
};

TEST(WithoutCredentials, LeavesOutUserInformationOfWebAddressesAlone) {
    for (const auto& [written, shown] : cases) {
        EXPECT_EQ(withoutCredentials(written), shown) << written;
    }
}

}  // namespace
}  // namespace ScanKit
