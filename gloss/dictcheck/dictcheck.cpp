/*
 * Checks dictionaries in either format against the translator's code table and rules and, when
 * asked, checks plural lists and expressions and measures texts and lemma sets. The arguments
 * become one Options, from which the tables are loaded once into a CheckTables that the checks of
 * entries, expressions and texts share. Each check writes its findings to out as it goes and hands
 * back a count or a result; the summary line and the exit status are drawn from those and from the
 * joined LoadReport. The tables must be filled before the headword index is built, since the index
 * copies the headwords at that moment.
 */
#include "gloss/dictcheck/dictcheck.hpp"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <unordered_set>

#include "gloss/analysis/coverage.hpp"
#include "gloss/analysis/tag_reach.hpp"
#include "gloss/data/expression_list.hpp"
#include "gloss/data/readable_dictionary.hpp"
#include "gloss/data/translator_formats.hpp"
#include "gloss/data/translit_reader.hpp"
#include "gloss/dictcheck/lemma_report.hpp"
#include "gloss/dictcheck/percent.hpp"
#include "gloss/dictcheck/plural_list.hpp"
#include "gloss/dictcheck/stripped_text.hpp"
#include "gloss/text/utf8.hpp"
#include "gloss/text/windows1256.hpp"

namespace gloss {

namespace {

// Room for a large dictionary; the rules are the translator's own files.
constexpr translator::Capacities checkCapacities{
    .dictEntries = 40000, .rules = 200, .translationLength = 25, .dictSlots = 131072};
using CheckDictionary = translator::BasicDictionary<checkCapacities>;
using CheckRules = translator::BasicRuleTable<checkCapacities>;

// Written to out for a lone --help or -h, and to err after the reason on a usage error. The
// options are matched one by one in parse, so a new one has to be added in both places.
constexpr const char* usage =
    "usage: dictcheck [--data DIR] [--translator-format] [--text FILE]... [--strip TABLE]\n"
    "                 [--min-coverage PERCENT] [--glosses] [--lemmas FILE]... [--misses]\n"
    "                 [--plurals FILE]... [--order=rules] [--expressions FILE] DICTIONARY...\n"
    "  --data DIR           folder of arab0.r, arab1.r and pravila.txt (default: .)\n"
    "  --translator-format  the dictionaries are slovarh.txt files, not arabic<TAB>class<TAB>Russian\n"
    "  --text FILE          a text (UTF-8 or windows-1256) whose translated share is measured\n"
    "  --strip TABLE        strip the texts with this replacement table first (1256-strip.zam)\n"
    "  --min-coverage P     a text with a smaller share counts as a problem\n"
    "  --glosses            list every word of the texts with the first entry found for it:\n"
    "                       TEXT<TAB>N<TAB>word<TAB>headword<TAB>class<TAB>translation\n"
    "  --lemmas FILE        a lemma set (form<TAB>lemma<TAB>class a line): the share of its words\n"
    "                       whose first reading in gloss names the annotated lemma, by class\n"
    "  --misses             list each word of the lemma sets whose first reading names another:\n"
    "                       FILE<TAB>LINE<TAB>form<TAB>lemma<TAB>class<TAB>headword<TAB>class<TAB>\n"
    "                       translation<TAB>where the right reading is\n"
    "  --order=rules        measure the readings in the engine's order, as gloss --order=rules\n"
    "                       shows them, instead of ranked\n"
    "  --plurals FILE       a list of plurals (plural<TAB>singular a line): each plural and each\n"
    "                       singular must be the headword of an entry\n"
    "  --expressions FILE   a file of fixed expressions: its lines, and every lemma of them\n"
    "                       the headword of an entry of the dictionaries\n"
    "exit status: 0 nothing found, 1 problems found, 2 usage error\n";

// The command line as parse leaves it. An option with a single value keeps the last one given,
// while the vectors gather their values in the order of the arguments.
struct Options {
  std::string dataDir = ".";
  // Holds for all the dictionaries of a run: it picks the loader in loadChecked and decides
  // whether listGloss turns translations back into Cyrillic.
  bool translatorFormat = false;
  std::vector<std::string> texts;
  // Empty means that the texts are measured with their marks left in.
  std::string stripTable;
  // Without a value no text is ever held to a lowest share.
  std::optional<double> minCoverage;
  bool glosses = false;
  std::vector<std::string> lemmaFiles;
  bool misses = false;
  // Matters only to the lemma check; the coverage of the texts and the --glosses listing do not
  // depend on it.
  bool rulesOrder = false;
  std::vector<std::string> pluralLists;
  std::string expressions;
  std::vector<std::string> dictionaries;
};

// False on a usage error, with its reason.
bool parse(const std::vector<std::string>& args, Options& o, std::string& reason) {
  // An index rather than a range loop, because an option with a value moves i past that value.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the argument after the option and steps i onto it, so that the loop goes on behind it:
    // with "--text a.txt d.txt", i goes from 0 to 1 here and to 2 in the loop, where d.txt is read
    // as a dictionary. The value is taken as it stands, even if it begins with "-".
    auto value = [&](std::string& into) {
      if (i + 1 == args.size()) {
        reason = a + " needs a value";
        return false;
      }
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--data") {
      if (!value(o.dataDir)) return false;
    } else if (a == "--translator-format") {
      o.translatorFormat = true;
    } else if (a == "--glosses") {
      o.glosses = true;
    } else if (a == "--misses") {
      o.misses = true;
    } else if (a == "--order=rules") {
      o.rulesOrder = true;
    } else if (a == "--lemmas") {
      if (!value(v)) return false;
      o.lemmaFiles.push_back(v);
    } else if (a == "--plurals") {
      if (!value(v)) return false;
      o.pluralLists.push_back(v);
    } else if (a == "--text") {
      if (!value(v)) return false;
      o.texts.push_back(v);
    } else if (a == "--expressions") {
      if (!value(o.expressions)) return false;
    } else if (a == "--strip") {
      if (!value(o.stripTable)) return false;
    } else if (a == "--min-coverage") {
      if (!value(v)) return false;
      char* end = nullptr;
      const double p = std::strtod(v.c_str(), &end);
      // strtod stops at the first character it can't use, so the end must be the end of the
      // string: "80%" is refused, "80" and "79.5" pass. The empty string needs its own test, as
      // strtod gives 0 for it with end already at the closing zero.
      if (v.empty() || *end != '\0' || p < 0 || p > 100) {
        reason = "--min-coverage takes a percentage from 0 to 100, not '" + v + "'";
        return false;
      }
      o.minCoverage = p;
    } else if (a.size() > 1 && a[0] == '-') {
      // A lone "-" is too short to get here and counts as a dictionary path. So does --help come
      // here when other arguments stand beside it, and it is then a usage error.
      reason = "unknown option " + a;
      return false;
    } else {
      o.dictionaries.push_back(a);
    }
  }
  // Tested after the loop, since dictionaries may stand anywhere among the options.
  if (o.dictionaries.empty()) {
    reason = "no dictionary given";
    return false;
  }
  return true;
}

// What the checks read. Entries of the dictionary are numbered from 1 to n_slov, and
// sourceOrder[p] is the index in glosses of the gloss that belongs to entry p. The two numberings
// differ, so an entry number must go through sourceOrder before it is used on glosses.
struct CheckTables {
  translator::CodeTable codeTable{};
  std::unique_ptr<CheckRules> rules = std::make_unique<CheckRules>();
  std::unique_ptr<CheckDictionary> dictionary = std::make_unique<CheckDictionary>();
  Glosses glosses;
};

// The entries no lookup ever asks for: their class is that of no tags a
// chain of rules can give a word. Returns their count.
int reportUnreachable(const CheckTables& t, std::ostream& out) {
  // Worked out from the rules alone, so the rules must be loaded by now; the dictionary's own
  // classes have no part in it.
  const ClassSet reached = reachableClasses(*t.rules);
  int count = 0;
  // In file order, as a person reads the report.
  std::vector<int> positionOf(t.glosses.size(), 0);
  // Turns sourceOrder round: if sourceOrder[1] is 3, positionOf[3] becomes 1, and the loop below
  // meets that entry third, where its line stands among the others.
  for (int p = 1; p <= t.dictionary->n_slov; ++p)
    positionOf[static_cast<std::size_t>(t.dictionary->sourceOrder[p])] = p;
  for (std::size_t s = 1; s < positionOf.size(); ++s) {
    const translator::DictKey& key = t.dictionary->entries[positionOf[s]].key;
    const unsigned char cls = key.tags.byte(0);
    // The class is the first byte of the entry's tags, and it is the only part of them tested
    // here.
    if (reached.test(cls)) continue;
    const Gloss& g = t.glosses[s];
    out << g.file.str() << ':' << g.line << ": unreachable: " << g.headword << " with class "
        << static_cast<char>(cls) << ": no chain of rules gives a word of the text the class "
        << static_cast<char>(cls) << "\n";
    ++count;
  }
  return count;
}

// A word of the analysed text (windows-1256) as UTF-8.
std::string utf8FromWindows1256(std::string_view word) {
  std::string u;
  for (const char ch : word) {
    const auto b = static_cast<unsigned char>(ch);
    // Bytes below 128 are the same in both encodings; the others go through the code page, so 0xC7
    // becomes U+0627, the two bytes D8 A7.
    appendUtf8(b < 128 ? static_cast<char32_t>(b) : fromWindows1256(b), u);
  }
  return u;
}

// One line of the --glosses listing: the n-th word of the text and the
// first entry found for it, the translation whole and in Cyrillic; the
// last three fields are empty for a word without a translation.
void listGloss(const CheckTables& t, bool translatorFormat, const std::string& path, std::int64_t n,
               std::string_view word, int entry, std::ostream& out) {
  // Six fields a line, and so five tabs, whether or not an entry was found. The word is turned
  // into UTF-8 because the text was analysed as windows-1256.
  out << path << '\t' << n << '\t' << utf8FromWindows1256(word) << '\t';
  if (entry != 0) {
    const Gloss& g = t.glosses[static_cast<std::size_t>(t.dictionary->sourceOrder[entry])];
    out << g.headword << '\t' << static_cast<char>(t.dictionary->entries[entry].key.tags.byte(0)) << '\t'
        << (translatorFormat ? cyrillicFromTranslit(g.translation) : g.translation);
  } else {
    // Entry 0 stands for no translation. With the tab already written after the word, these two
    // keep the headword, class and translation as three empty fields, so columns don't shift for a
    // program that reads the listing.
    out << "\t\t";
  }
  out << '\n';
}

// The problems kept, then for each file with more the count of the rest.
void printProblems(const LoadReport& report, std::ostream& out) {
  for (const Diagnostic& d : report.diagnostics) out << d.text() << "\n";
  for (const FileProblems& f : report.files) {
    if (f.leftOut != 0) out << f.file << ": " << f.leftOut << " more problems not listed\n";
  }
}

// The data folder as the start of its files' paths.
std::string dataFolder(const Options& o) {
  // An empty folder stays empty, giving the plain "arab0.r"; adding the slash would turn it into
  // "/arab0.r", at the root. "." becomes "./", and "data/" is left alone.
  return o.dataDir.empty() || o.dataDir.back() == '/' ? o.dataDir : o.dataDir + "/";
}

// The code table and the rules, then the dictionaries into t; false (with
// the problems written) when the code table or the rules do not load.
bool loadChecked(const Options& o, platform::FileSystem& fs, CheckTables& t, LoadReport& report,
                 std::ostream& out) {
  const std::string dir = dataFolder(o);
  // Replaces whatever the report held, while the rules' problems are appended, so a failure of
  // both is shown in one go before giving up.
  report = loadCodeTableFiles(fs, dir + "arab0.r", dir + "arab1.r", t.codeTable);
  report.append(loadRuleFile(fs, dir + "pravila.txt", *t.rules));
  // Tested before any dictionary is read, so a problem in a dictionary never ends the run here.
  if (!report.ok()) {
    printProblems(report, out);
    out << "dictcheck: the code table or the rules do not load; nothing checked\n";
    return false;
  }
  if (o.translatorFormat) {
    // Entries of several files meet in one table, as those of one file would.
    EntryList rows;
    std::string bytes;
    for (const std::string& path : o.dictionaries) {
      // An unreadable dictionary is noted and passed over, and the rest are still loaded and
      // checked; the note alone makes the exit status 1.
      if (const int code = readWholeFile(fs, path, bytes); code != 0) {
        report.add(Problem::unreadable, path, 0, failureReason(code));
        continue;
      }
      // The rows of all files gather in one list, so the difference is what this file added: 120
      // before and 200 after make 80 entries of its own.
      const std::size_t before = rows.size();
      const bool roomLeft =
          readSlovarhRows(path, bytes, static_cast<std::size_t>(checkCapacities.dictEntries), rows, report);
      warnOfNoEntries(path, rows.size() - before, report);
      // Once the table has no room left the remaining files are not opened, but the rows gathered
      // so far still fill the dictionary below.
      if (!roomLeft) break;
    }
    fillDictionary(rows, *t.dictionary, t.glosses, report);
  } else {
    // Every class is let in, so that an entry of a class no rule gives is
    // reported as unreachable, with the others.
    report.append(
        loadReadableDictionary(fs, o.dictionaries, t.codeTable, anyClass(), *t.dictionary, t.glosses));
  }
  // True even if the dictionaries had problems: those are in the report, not yet printed, and
  // printing them is left to the caller.
  return true;
}

// What became of one --text.
enum class TextCheck { passed, lowCoverage, failed, stripFailed };

// One text's share of translated words, and its words with --glosses.
TextCheck checkText(const Options& o, platform::FileSystem& fs, const CheckTables& t, const std::string& path,
                    std::ostream& out) {
  std::string text;
  if (const int code = readWholeFile(fs, path, text); code != 0) {
    out << path << ": " << failureReason(code) << "\n";
    return TextCheck::failed;
  }
  // Settled before the conversion, because the line with the share names the encoding the file
  // had. From here on the text is windows-1256, which both the stripping and the measuring are
  // given.
  const bool utf8 = looksLikeUtf8(text);
  if (utf8) text = windows1256FromUtf8(text);
  std::string how = "not stripped of marks";
  if (!o.stripTable.empty()) {
    std::string reason;
    if (!stripWithTable(fs, o.stripTable, text, reason)) {
      out << reason << "\n";
      // Told apart from an unreadable text because the table is the same for all texts:
      // runDictcheck stops at once instead of going on to the next.
      return TextCheck::stripFailed;
    }
    how = "stripped with " + o.stripTable;
  }
  std::int64_t n = 0;
  const Coverage c =
      measureCoverage(text, t.codeTable, *t.dictionary, *t.rules, [&](std::string_view word, int entry) {
        // Counts words with or without a translation, and also when nothing is listed, so the
        // number in the listing is the word's place in the text.
        ++n;
        if (o.glosses) listGloss(t, o.translatorFormat, path, n, word, entry, out);
      });
  out << path << ": " << c.words << " words, " << c.translated << " translated ("
      << percent(c.translated, c.words) << "%); " << (utf8 ? "UTF-8" : "windows-1256") << ", " << how << "\n";
  // For information only; guarded words don't change the result.
  if (c.guardedWords != 0) out << path << ": " << c.guardedWords << " words met a derivation guard\n";
  if (c.unknownProcedure) {
    out << path
        << ": a rule whose procedure the engine does not carry out fits a word; the translator stops "
           "there\n";
    // Comes before the comparison with the lowest share, so such a text counts as failed even when
    // its share is high enough.
    return TextCheck::failed;
  }
  // Multiplied out rather than divided, so that a share equal to the limit passes: 3 of 4 words
  // against 75 compares 300 with 300, which is not smaller. A text without words has no share and
  // is not held to the limit.
  if (o.minCoverage && c.words != 0 &&
      static_cast<double>(c.translated) * 100.0 < *o.minCoverage * static_cast<double>(c.words))
    return TextCheck::lowCoverage;
  return TextCheck::passed;
}

// Whether a word written in Arabic letters is, after the code table's
// folding, the headword of some entry.
class HeadwordIndex {
 public:
  // Keeps a reference to the code table, so the CheckTables must outlive the index. The headwords
  // are copied in their coded form, and entries that differ only in class fall together into one.
  explicit HeadwordIndex(const CheckTables& t) : table_(t.codeTable) {
    for (int p = 1; p <= t.dictionary->n_slov; ++p) words_.emplace(t.dictionary->entries[p].key.word.view());
  }
  bool contains(std::string_view arabic) const {
    translator::DictKey key;
    std::string reason;
    // The word is coded with the same table as the headwords before it is compared, since the set
    // holds no Arabic spelling. A word that can't be coded counts as no headword, and its reason
    // is dropped.
    return codeReadableHeadword(arabic, table_, key, reason) && words_.contains(std::string(key.word.view()));
  }

 private:
  const translator::CodeTable& table_;
  std::unordered_set<std::string> words_;
};

// The lines whose sg= names no entry's headword, in file order. Returns
// their count.
int reportSingulars(const CheckTables& t, const HeadwordIndex& headwords, std::ostream& out) {
  int count = 0;
  // Takes a single gloss so that the homographs kept under an entry are checked like the entry
  // itself, each reported with its own file and line.
  const auto check = [&](const Gloss& g) {
    if (g.columns.sg.empty() || headwords.contains(g.columns.sg)) return;
    out << g.file.str() << ':' << g.line << ": sg=" << g.columns.sg << " is the headword of no entry\n";
    ++count;
  };
  // Starts at 1, as the glosses are numbered from there.
  for (std::size_t s = 1; s < t.glosses.size(); ++s) {
    check(t.glosses[s]);
    for (const Gloss& h : t.glosses[s].homographs) check(h);
  }
  return count;
}

// Each --plurals list against the entries: its damaged lines, and the
// plurals and singulars no entry has. Returns the number of problems.
int reportPluralLists(const Options& o, platform::FileSystem& fs, const HeadwordIndex& headwords,
                      std::ostream& out) {
  int count = 0;
  for (const std::string& path : o.pluralLists) {
    std::string bytes;
    if (const int code = readWholeFile(fs, path, bytes); code != 0) {
      out << path << ": " << failureReason(code) << "\n";
      // A list that can't be read is one problem, and the lists after it are still checked.
      ++count;
      continue;
    }
    count += reportPluralList(
        path, readPluralList(bytes), [&](std::string_view word) { return headwords.contains(word); }, out);
  }
  return count;
}

// What --expressions found: the expressions read and the lemmas no entry has.
struct ExpressionCheck {
  // Tells a run without --expressions from one whose file held none: the summary has a part on
  // expressions only when this is set, even if that part is all zeros.
  bool asked = false;
  std::size_t expressions = 0;
  int repeated = 0;  // lines of the same items or written form as one before
  int lemmasMissing = 0;
};

// Reads the expressions file (its problems into report) and reports each
// lemma of an expression that is the headword of no entry, in file order.
ExpressionCheck checkExpressions(const Options& o, platform::FileSystem& fs, const CheckTables& t,
                                 LoadReport& report, std::ostream& out) {
  ExpressionCheck c;
  if (o.expressions.empty()) return c;
  c.asked = true;
  ExpressionList list;
  const LoadReport read = loadExpressions(fs, o.expressions, t.codeTable, list);
  // Printed here because the main report has already been written out by this time; the append
  // after it is for the counts and the exit status.
  printProblems(read, out);
  report.append(read);
  c.repeated = read.count(Problem::collision);
  std::unordered_set<std::string> headwords;
  for (int p = 1; p <= t.dictionary->n_slov; ++p) headwords.emplace(t.dictionary->entries[p].key.word.view());
  for (const Expression& e : list.expressions()) {
    for (const ExpressionItem& i : e.items) {
      const ExpressionList::Key& k = list.keys()[i.key];
      // An item matched by its written form has no lemma to look for. The others carry their coded
      // form already, so it is compared directly with the coded headwords, without the coding step
      // of HeadwordIndex.
      if (k.written || headwords.contains(k.coded)) continue;
      out << e.file << ':' << e.line << ": the lemma " << k.letters << " of " << e.written
          << " is the headword of no entry\n";
      // Counted once for each place it occurs, so a lemma missing from two expressions counts as
      // 2.
      ++c.lemmasMissing;
    }
  }
  c.expressions = list.expressions().size();
  return c;
}

// Expects a report to which the expressions' problems have been added. The first counts are shown
// even when 0, the later ones only when there is something to tell.
void printSummary(const CheckTables& t, const LoadReport& report, int unreachable, int singulars,
                  int pluralProblems, const ExpressionCheck& expressions, std::ostream& out) {
  // Lines that repeat an expression are collisions in the same report and have their own place
  // further on. With 5 collisions in all and 2 of them from expressions, 3 are left for the
  // dictionaries.
  const int collisions = report.count(Problem::collision) - expressions.repeated;
  // Lines that found no room are counted with the damaged ones.
  const int damaged = report.count(Problem::damaged) + report.count(Problem::overCapacity);
  const int invalid = report.count(Problem::invalidUtf8);
  const int unreadable = report.count(Problem::unreadable);
  out << "dictcheck: " << t.dictionary->n_slov << " entries, " << t.rules->n_pravil << " rules; "
      << collisions << " never found behind an entry of the same headword and class, " << unreachable
      << " of a class no rule chain reaches, " << damaged << " damaged lines, " << invalid
      << " lines not valid UTF-8";
  if (unreadable != 0) out << ", " << unreadable << " files unreadable";
  if (singulars != 0) out << ", " << singulars << " singulars no entry has";
  if (pluralProblems != 0) out << ", " << pluralProblems << " problems of the plural lists";
  if (expressions.asked)
    out << "; " << expressions.expressions << " expressions, " << expressions.repeated
        << " lines repeating one, " << expressions.lemmasMissing << " of their lemmas no entry's headword";
  out << "\n";
}

}  // namespace

// Returns 0, 1 or 2 as the usage text says. If the code table, the rules or the strip table fail,
// it returns 1 early, without a summary.
int runDictcheck(const std::vector<std::string>& args, platform::FileSystem& fs, std::ostream& out,
                 std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << usage;
    return 0;
  }
  Options o;
  std::string reason;
  if (!parse(args, o, reason)) {
    err << "dictcheck: " << reason << "\n" << usage;
    return 2;
  }
  CheckTables t;
  LoadReport report;
  if (!loadChecked(o, fs, t, report, out)) return 1;
  printProblems(report, out);
  const int unreachable = reportUnreachable(t, out);
  // Built once, after loading, and shared by the checks of singulars and plurals.
  const HeadwordIndex headwords(t);
  const int singulars = reportSingulars(t, headwords, out);
  const int pluralProblems = reportPluralLists(o, fs, headwords, out);
  LoadReport expressionProblems;
  const ExpressionCheck expressions = checkExpressions(o, fs, t, expressionProblems, out);

  bool lowCoverage = false;
  bool textFailed = false;
  for (const std::string& path : o.texts) {
    const TextCheck c = checkText(o, fs, t, path, out);
    if (c == TextCheck::stripFailed) return 1;
    // Kept across the texts, so a later text that passes doesn't clear an earlier one's result.
    lowCoverage = lowCoverage || c == TextCheck::lowCoverage;
    textFailed = textFailed || c == TextCheck::failed;
  }
  bool lemmasFailed = false;
  if (!o.lemmaFiles.empty()) {
    // Filled by position, so the order must follow the members of LemmaCheck. It is given paths
    // and options, not the tables loaded above. Without a --lemmas file this block is skipped, and
    // --misses and --order=rules then have no effect.
    const LemmaCheck lemmas{dataFolder(o),
                            o.translatorFormat,
                            o.dictionaries,
                            o.stripTable,
                            o.lemmaFiles,
                            o.misses,
                            o.rulesOrder ? ReadingOrder::rules : ReadingOrder::ranked};
    lemmasFailed = !reportLemmas(lemmas, fs, out);
  }
  // Must come before the summary, which subtracts the repeated expressions from the collisions of
  // the joined report; without this step the count would come out too low.
  report.append(expressionProblems);
  printSummary(t, report, unreachable, singulars, pluralProblems, expressions, out);
  // A problem of any kind in the report is enough for 1, warnings noted while loading included.
  // Low coverage, failed texts and failed lemma sets show only here and in their own output, as
  // the summary doesn't name them.
  const bool problems = !report.diagnostics.empty() || unreachable != 0 || singulars != 0 ||
                        pluralProblems != 0 || expressions.lemmasMissing != 0 || lowCoverage || textFailed ||
                        lemmasFailed;
  return problems ? 1 : 0;
}

}  // namespace gloss
