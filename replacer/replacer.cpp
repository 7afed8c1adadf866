#include "replacer/replacer.hpp"

#include <memory>

#include "platform/stop.hpp"
#include "replacer/file_replacement.hpp"
#include "replacer/keys.hpp"
#include "replacer/replacer_state.hpp"
#include "replacer/run_log.hpp"
#include "replacer/statistics.hpp"
#include "replacer/table_load.hpp"

namespace replacer {

int run(const std::vector<std::string>& args, platform::Env& env, const std::string& runLogPath) {
  return platform::guardedRun(env.console, [&]() {
    if (args.size() != 4) {
      printUsage(env.console);
      platform::stop();
    }
    // Logged before the key is judged, so a run that fails later leaves its line.
    if (!hasKeyLetter(args[0], 'n')) appendRunLog(args, env, runLogPath);
    const std::string_view key = keyText(args[0]);
    if (key.empty() || key[0] != '-') {
      env.console.line("1-j param. ne nach. s '-'.");
      platform::stop();
    }
    const std::string tableDir = hasKeyLetter(key, 'c') ? std::string() : ProgName(env.ownPath, env.console);

    // The tables are large; one run's worth is taken once, here.
    auto state = std::make_unique<ReplacerState>();
    loadReplacementTable(tableDir + args[1], hasKeyLetter(key, 'h'), env, state->table);
    state->trie.build(state->table);
    runReplacement(*state, args[2], args[3], env);
    if (hasKeyLetter(key, 'o')) printStatistics(*state, env.console);
    return 0;
  });
}

}  // namespace replacer
