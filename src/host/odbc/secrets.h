#pragma once

#include <string>
#include <string_view>

namespace headerdtc {

// What stands in the place of a secret.
inline constexpr std::string_view MaskedSecret = "***";

// A text without the secrets that can be told from their surroundings, for every message, report
// and log that may quote a connect string: the values of PWD and Password and what they are called
// elsewhere ("PWD=secret;", "password = {a;b}"), and the password of an address
// ("http://user:secret@host"). Rather too much is masked than too little: a value ends only at a
// semicolon or a line end, or at its own brace or quotation mark. An empty one stays empty.
std::string maskSecrets(std::string_view text);

}  // namespace headerdtc
