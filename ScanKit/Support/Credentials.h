#pragma once

#include <string>
#include <string_view>

namespace ScanKit {

/// The text without the user information of the http and https addresses in it: "https://ada:token@host/x" reads
/// "https://host/x". Package metadata at times holds an access token there, and reports are handed on.
std::string withoutCredentials(std::string_view text);

}  // namespace ScanKit
