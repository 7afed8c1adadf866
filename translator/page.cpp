#include "translator/page.hpp"

namespace translator {

void writePageHeader(platform::BufferedWriter& page) {
  page.writeLine(R"(<meta http-equiv="Content-Type" content="text/html; charset=windows-1256">)");
  page.writeLine(R"(<!-- font size=+3 face="Times New Roman" -->)");
  page.writeLine("<font size=+3>");
  page.writeLine("<pre>");
  page.endLine();
}

}  // namespace translator
