#pragma once

#include <string>
#include <string_view>

// The text with its first character (a base letter with any combining marks
// after it) in capitals and the rest unchanged, without regard to language:
// "lun" -> "Lun", "été" -> "Été", "1st" -> "1st", "" -> "".
std::string capitalizingFirstLetter(std::string_view text);

// The same, in place.
void capitalizeFirstLetter(std::string& text);
