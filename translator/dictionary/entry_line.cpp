#include "translator/dictionary/entry_line.hpp"

#include "translator/format/fields.hpp"

namespace translator {

EntryLine parseEntryLine(std::string_view line) {
  EntryLine e;
  if (isCommentLine(line) || onlyBlanks(line)) return e;
  FieldSplitter fields(line);
  const std::string_view headword = fields.next();
  const std::string_view cls = fields.next();
  if (fields.next().empty()) {
    e.kind = EntryLineKind::damaged;
    return e;
  }
  // A third field means a second one before it: cls is not empty.
  e.kind = EntryLineKind::entry;
  e.headword = headword;
  e.classLetter = cls[0];
  e.translation = fields.restFromLast();
  return e;
}

}  // namespace translator
