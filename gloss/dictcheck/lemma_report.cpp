/*
 * Loads the tables gloss analyses with, measures each lemma set against them and prints the
 * figures. The tables and the strip table, if one is named, come first, and a failure in either
 * ends the run before a set is read. Each set is then read, measured and printed, and its result
 * is kept, so that the register and overall totals, and last the misses, come from stored results.
 * The tables and the strip map must live as long as the measure, which holds them by reference and
 * pointer.
 */
#include "gloss/dictcheck/lemma_report.hpp"

#include <map>
#include <memory>

#include "gloss/data/readable_dictionary.hpp"
#include "gloss/data/translator_formats.hpp"
#include "gloss/data/translit_reader.hpp"
#include "gloss/dictcheck/lemma_measure.hpp"
#include "gloss/dictcheck/percent.hpp"

namespace gloss {

namespace {

// The dictionaries into the tables gloss analyses with, as gloss loads its
// one dictionary; only what leaves entries out of them is told here, the
// check of the same files telling the rest.
bool loadGlossTables(const LemmaCheck& c, platform::FileSystem& fs, Tables& t, std::ostream& out) {
  LoadReport report = loadCodeTableFiles(fs, c.dataDir + "arab0.r", c.dataDir + "arab1.r", t.codeTable);
  report.append(loadRuleFile(fs, c.dataDir + "pravila.txt", t.rules));
  if (!report.ok()) return false;  // the check has said why
  if (c.translatorFormat) {
    t.format = DictFormat::translator;
    // All files share one row list, which fills the dictionary once, after the loop. A file that
    // cannot be read is passed over, while a false from the row reader ends the loop and leaves
    // the later files unread.
    EntryList rows;
    std::string bytes;
    for (const std::string& path : c.dictionaries) {
      if (readWholeFile(fs, path, bytes) == 0 &&
          !readSlovarhRows(path, bytes, static_cast<std::size_t>(capacities.dictEntries), rows, report))
        break;
    }
    fillDictionary(rows, t.dictionary, t.glosses, report);
  } else {
    ClassSet classes = classesGivenBy(t.rules);
    classes.set('x');
    report.append(loadReadableDictionary(fs, c.dictionaries, t.codeTable, classes, t.dictionary, t.glosses));
  }
  bool whole = true;
  for (const Diagnostic& d : report.diagnostics) {
    if (d.problem != Problem::overCapacity) continue;
    out << d.text() << "\n";
    whole = false;
  }
  return whole;
}

// The counts nest: a right first reading is also a right reading, and a right reading puts the
// lemma in the dictionary. So firstRight can be set against inDictionary as well as words: 5 right
// of 8 words, 6 of them in the dictionary, print as 62.50% and 83.33%.
void printFigures(const std::string& scope, const LemmaFigures& f, std::ostream& out) {
  out << scope << ": " << f.words << " words, " << f.inDictionary
      << " with the lemma in the dictionary; first reading right: " << f.firstRight << " ("
      << percent(f.firstRight, f.words) << "% of all, " << percent(f.firstRight, f.inDictionary)
      << "% of those in the dictionary); right among the readings: " << f.anyRight << " ("
      << percent(f.anyRight, f.words) << "%)\n";
}

void printFigures(const std::string& scope, const ClassFigures& f, std::ostream& out) {
  printFigures(scope, f.all, out);
  for (std::size_t c = 0; c < wordClassCount; ++c) {
    if (f.byClass[c].words != 0)
      printFigures(scope + ": " + std::string(wordClassNames[c]), f.byClass[c], out);
  }
}

const char* missedText(MissedLemma m) {
  switch (m) {
    case MissedLemma::amongTheOthers:
      return "among the others";
    case MissedLemma::notAmongTheReadings:
      return "not among the readings";
    case MissedLemma::notInTheDictionary:
      return "not in the dictionary";
  }
  return "";
}

// FILE, LINE, form, lemma, class, the first reading's headword, class and
// translation (empty when there is none), where the right one was.
void printMiss(const std::string& path, const Tables& t, const LemmaMiss& m, std::ostream& out) {
  const AnnotatedWord& w = *m.word;
  out << path << '\t' << w.line << '\t' << w.form << '\t' << w.lemma << '\t'
      << wordClassNames[static_cast<std::size_t>(w.wordClass)] << '\t';
  // Dictionary positions start at 1, which leaves 0 free to mean that the word had no reading.
  if (m.firstEntry != 0) {
    // The glosses are not in dictionary order; sourceOrder leads from the entry's position to its
    // gloss.
    const Gloss& g = t.glosses[static_cast<std::size_t>(t.dictionary.sourceOrder[m.firstEntry])];
    const std::string& translation = t.translation(m.firstEntry);
    out << g.headword << '\t' << static_cast<char>(t.dictionary.entries[m.firstEntry].key.tags.byte(0))
        << '\t' << (t.format == DictFormat::translator ? cyrillicFromTranslit(translation) : translation);
  } else {
    // With the tab before and the one after, this leaves three empty fields, so the last column
    // keeps its place.
    out << "\t\t";
  }
  out << '\t' << missedText(m.right) << '\n';
}

// The misses in result point into set.words, so the two are kept together and set must not change
// once measured.
struct MeasuredFile {
  std::string path;
  LemmaSet set;
  LemmaResult result;
};

// One file read and measured into files; false when it cannot be read or
// has lines that are no word.
bool measureFile(const std::string& path, platform::FileSystem& fs, LemmaMeasure& measure,
                 std::vector<std::unique_ptr<MeasuredFile>>& files, std::ostream& out) {
  std::string bytes;
  if (const int code = readWholeFile(fs, path, bytes); code != 0) {
    out << path << ": " << failureReason(code) << "\n";
    return false;
  }
  // Added only after the bytes are read, so an unreadable file has no share in the totals.
  auto& f = *files.emplace_back(std::make_unique<MeasuredFile>());
  f.path = path;
  f.set = readLemmaSet(bytes);
  f.result = measure.measure(f.set);
  for (const LemmaLineProblem& p : f.result.problems)
    out << path << ':' << p.line << ": " << p.reason << "\n";
  if (!f.set.registerName.empty()) out << path << ": register: " << f.set.registerName << "\n";
  printFigures(path, f.result.figures, out);
  // A problem line fails the file, yet its good words are already counted and still go into the
  // totals.
  return f.result.problems.empty();
}

// The registers that more than one file names, then all files together.
void printTotals(const std::vector<std::unique_ptr<MeasuredFile>>& files, std::ostream& out) {
  std::map<std::string, std::pair<int, ClassFigures>> registers;
  ClassFigures all;
  for (const auto& f : files) {
    // Done before the skip below, so a file without a register still counts in the overall
    // figures.
    all.add(f->result.figures);
    if (f->set.registerName.empty()) continue;
    auto& [count, figures] = registers[f->set.registerName];
    ++count;
    figures.add(f->result.figures);
  }
  // A register that one file names would only repeat that file's figures. The map gives the
  // registers in the order of their names.
  for (const auto& [name, counted] : registers) {
    if (counted.first > 1) printFigures("register " + name, counted.second, out);
  }
  printFigures("all files", all, out);
}

}  // namespace

bool reportLemmas(const LemmaCheck& check, platform::FileSystem& fs, std::ostream& out) {
  auto tables = std::make_unique<Tables>();
  if (!loadGlossTables(check, fs, *tables, out)) return false;
  StripMap strip;
  if (!check.stripTable.empty()) {
    std::string error;
    if (!strip.load(fs, check.stripTable, error)) {
      out << check.stripTable << ": the strip table does not load: " << error << "\n";
      return false;
    }
  }
  LemmaMeasure measure(*tables, check.stripTable.empty() ? nullptr : &strip, check.order);
  std::vector<std::unique_ptr<MeasuredFile>> files;
  bool ok = true;
  // The call stands before ok, so a file that fails does not keep the later ones from being
  // measured.
  for (const std::string& path : check.lemmaFiles) ok = measureFile(path, fs, measure, files, out) && ok;
  printTotals(files, out);
  if (check.misses) {
    for (const auto& f : files) {
      for (const LemmaMiss& m : f->result.misses) printMiss(f->path, *tables, m, out);
    }
  }
  return ok;
}

}  // namespace gloss
