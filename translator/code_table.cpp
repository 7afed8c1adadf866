/*
 * Fills a byte map from two text files read in step: both are opened first, each is moved past its
 * head, and then their lines are paired.
 */
#include "translator/code_table.hpp"

#include "platform/env.hpp"
#include "platform/text_reader.hpp"
#include "translator/format/loader_stop.hpp"
#include "translator/messages.hpp"

namespace translator {

void loadCodeTable(platform::Env& env, const std::string& dataDir, CodeTable& table) {
  // readCodePairs writes just the bytes it finds, so whatever the caller's table held must be
  // replaced first.
  table = identityCodeTable();
  const std::string sourceName(codeSourceFile);
  const std::string targetName(codeTargetFile);
  platform::TextReader source(platform::openReadOrStop(env.fs, dataDir + sourceName, sourceName), sourceName);
  platform::TextReader target(platform::openReadOrStop(env.fs, dataDir + targetName, targetName), targetName);
  if (!skipCodeTableHead(source)) stopAfterEnter(env.console, codeTableStopLine);
  if (!skipCodeTableHead(target)) stopAfterEnter(env.console, codeTableStopLine);
  readCodePairs(source, target, table);
  target.close();
  source.close();
}

}  // namespace translator
