// A failed host call in plain English, for the messages of a program that
// words its own failures: from the host's own error when the failure has
// one, else from its DOS code.
#pragma once

#include <string>

#include "platform/checked_io.hpp"

namespace platform {

// "no such file", "no space left on the device", "is a folder", ...; an
// error without words of its own gives the host's text and name
// ("no such device or address (ENXIO)").
std::string failureText(const IoResult& r);

}  // namespace platform
