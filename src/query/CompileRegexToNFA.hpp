#pragma once

#include <string>

#include "query/NFA.hpp"

namespace varn {

// Compiles a regular expression over single characters into an automaton whose
// empty transitions are labelled " " and whose every state has an empty
// self-loop. Operators: groups "( )", alternatives "|", postfix "*", "+", "?";
// every other character (and any one-character range) is a literal, and a space
// is the empty word. Throws std::invalid_argument
// "ThompsonsConstruction constructor: invalid regex " + regex on a malformed one.
NFA CompileRegexToNFA(std::string const& regex);

}  // namespace varn
