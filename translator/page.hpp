// The fixed head of the output page.
#pragma once

#include "platform/buffered_io.hpp"

namespace translator {

void writePageHeader(platform::BufferedWriter& page);

}  // namespace translator
