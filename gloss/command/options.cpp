/*
 * Turns the arguments into an Options, one after another. parseOptions sorts the inputs from the
 * options; for an option, readOption splits off or fetches its value and settles whether it may
 * have one, then setOption checks the value and stores it. The first mistake ends the parsing with
 * a message in error, while what earlier arguments stored in o stays there.
 */
#include "gloss/command/options.hpp"

#include <charconv>

namespace gloss {

// The names, values and defaults are plain text here, so a change to takesValue or setOption has
// to be carried over by hand.
const char* const usageText =
    "Usage: gloss [options] FILE...\n"
    "Translates each Arabic text FILE word by word into Russian and writes an HTML page\n"
    "beside it, named with .html in place of its extension (with --format=tsv a table of\n"
    "its words, .tsv); - reads standard input and writes the page to standard output.\n"
    "\n"
    "Options:\n"
    "  -o DIR                  put the pages into the folder DIR; a DIR/ that is missing is made\n"
    "  -o FILE                 name the page (one input only); - for standard output\n"
    "  --encoding=ENC          read the input as utf-8, windows-1256, utf-16le or utf-16be\n"
    "                          (default: told by its first bytes)\n"
    "  --keep-marks            analyse the words with their diacritics and tatweel\n"
    "  --order=ORDER           the order of each word's readings: ranked (the likeliest first,\n"
    "                          the default) or rules (the order the rules reach the entries)\n"
    "  --data DIR              the folder of arab0.r, arab1.r, pravila.txt and the dictionary\n"
    "  --dict FILE             the dictionary (readable UTF-8 or slovarh.txt format)\n"
    "  --expressions FILE      the fixed expressions, each glossed as one unit (default: the\n"
    "                          data folder's expressions.txt); --expressions none: no units\n"
    "  --translit-glosses=no   show the translations of a slovarh.txt dictionary as they are,\n"
    "                          not read as the toolkit's transliteration of Cyrillic\n"
    "  -j N                    translate N files at once\n"
    "  --format=FORMAT         html: the page, each word with its short gloss under it\n"
    "                          (default); tsv: a table, one line per word: n, form, lemma,\n"
    "                          vocalised, class, segments, gloss, known, unit, readings\n"
    "  --known FILE            the words you know, one a line (UTF-8, # comments): they get\n"
    "                          no short gloss, known=1 in the table, and no vocabulary line\n"
    "  --vocab                 also write NAME.vocab.tsv beside each page: one line per lemma\n"
    "                          of the text's content words (lemma, vocalised, class, gloss,\n"
    "                          count, first sentence), ready for a flash-card import\n"
    "  --debug                 show every form the rules derive, found or not\n"
    "  --help                  show this help and exit\n"
    "  --version               show the version and exit\n"
    "\n"
    "Exit status: 0 when every file was translated, 1 when some file failed, 2 for a usage error.\n";

namespace {

// Takes its own copy of v to fold A to Z, so "UTF-8" and "CP1256" are found too; e is left alone
// when no name fits.
bool encodingNamed(std::string v, Encoding& e) {
  for (char& c : v) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (v == "utf-8" || v == "utf8") {
    e = Encoding::utf8;
    return true;
  }
  if (v == "windows-1256" || v == "cp1256" || v == "1256") {
    e = Encoding::windows1256;
    return true;
  }
  if (v == "utf-16le" || v == "utf16le") {
    e = Encoding::utf16le;
    return true;
  }
  if (v == "utf-16be" || v == "utf16be") {
    e = Encoding::utf16be;
    return true;
  }
  return false;
}

// An option as it stands on the command line: its name and its value.
struct GivenOption {
  std::string name;
  // No value and an empty one differ: "--dict" alone leaves this unset until the next argument is
  // fetched, "--dict=" sets it to "".
  std::optional<std::string> value;
};

// Has to name each option whose value setOption reads. One left out would be refused as taking no
// value when written "--name=value", and would leave a value that stands apart to be taken as an
// input.
bool takesValue(const std::string& name) {
  return name == "-o" || name == "--output" || name == "--encoding" || name == "--data" || name == "--dict" ||
         name == "--expressions" || name == "-j" || name == "--jobs" || name == "--translit-glosses" ||
         name == "--format" || name == "--known" || name == "--order";
}

// The option at args[i] with its value: "--name=value", "--name value",
// "-o value", "-ovalue"; i moves past a value that stands apart.
bool readOption(const std::vector<std::string>& args, std::size_t& i, GivenOption& g, std::string& error) {
  const std::string& a = args[i];
  g.name = a;
  if (a.rfind("--", 0) == 0) {
    // The first = ends the name, so "--dict=a=b" gives the value "a=b". Short options are not
    // split at =: "-o=x" gives "=x".
    if (const std::size_t eq = a.find('='); eq != std::string::npos) {
      g.name = a.substr(0, eq);
      g.value = a.substr(eq + 1);
    }
  } else if (a.size() > 2) {
    // "-j4" becomes "-j" and "4". Flags of one letter cannot be joined: "-hx" becomes "-h" with
    // the value "x" and is refused below.
    g.name = a.substr(0, 2);
    g.value = a.substr(2);
  }
  const bool wantsValue = takesValue(g.name);
  if (wantsValue && !g.value) {
    if (g.name == "--translit-glosses") {
      // Alone it means yes and leaves the next argument where it is, so a no must be joined to it
      // with =.
      g.value = "yes";
    } else if (i + 1 < args.size()) {
      // The next argument is taken whatever it looks like, which lets "-o -" name standard output;
      // "--dict --debug" likewise takes "--debug" as the dictionary.
      g.value = args[++i];
    } else {
      error = "option " + g.name + " needs a value";
      return false;
    }
  }
  // An empty name would stand for another file without a word said: the
  // default data or dictionary, the page beside the input.
  if (wantsValue && g.value->empty() &&
      (g.name == "--dict" || g.name == "--data" || g.name == "--expressions" || g.name == "-o" ||
       g.name == "--output" || g.name == "--known")) {
    // The other options with a value need no place in this list, since an empty value fails their
    // own checks in setOption.
    error = "option " + g.name + " needs a value";
    return false;
  }
  if (!wantsValue && g.value) {
    // A short option is reported whole, as typed: "-x5" gives "unknown option -x5", not a
    // complaint about "-x".
    error = a.rfind("--", 0) == 0 ? "option " + g.name + " takes no value" : "unknown option " + a;
    return false;
  }
  return true;
}

bool setJobs(const std::string& value, Options& o, std::string& error) {
  int n = 0;
  const char* end = value.data() + value.size();
  const auto [p, ec] = std::from_chars(value.data(), end, n);
  // An empty value or a number too large for int sets ec, "4x" stops before end, and "-3" is read
  // but falls below the range. o.jobs changes only after all these checks.
  if (ec != std::errc{} || p != end || n < 1 || n > 256) {
    error = "-j takes a number of jobs from 1 to 256";
    return false;
  }
  o.jobs = n;
  return true;
}

// Sets the option g, written arg on the command line, into o.
bool setOption(const GivenOption& g, const std::string& arg, Options& o, std::string& error) {
  const std::string& name = g.name;
  // Empty for the flags, whose branches do not read it. An option given twice keeps its last
  // value.
  const std::string value = g.value.value_or("");
  if (name == "-o" || name == "--output") {
    o.output = value;
  } else if (name == "--encoding") {
    // Read into a local first, so that o.encoding stays as it was when the name is unknown.
    Encoding e{};
    if (!encodingNamed(value, e)) {
      error = "unknown encoding '" + value + "' (utf-8, windows-1256, utf-16le or utf-16be)";
      return false;
    }
    o.encoding = e;
  } else if (name == "--data") {
    o.dataDir = value;
  } else if (name == "--dict") {
    o.dictionary = value;
  } else if (name == "--expressions") {
    o.expressions = value;
  } else if (name == "--translit-glosses") {
    if (value != "yes" && value != "no") {
      error = "--translit-glosses takes yes or no";
      return false;
    }
    o.translitGlosses = value == "yes";
  } else if (name == "--order") {
    if (value != "ranked" && value != "rules") {
      error = "--order takes ranked or rules";
      return false;
    }
    o.order = value == "rules" ? ReadingOrder::rules : ReadingOrder::ranked;
  } else if (name == "--format") {
    if (value != "html" && value != "tsv") {
      error = "--format takes html or tsv";
      return false;
    }
    o.format = value == "tsv" ? OutputFormat::tsv : OutputFormat::html;
  } else if (name == "-j" || name == "--jobs") {
    return setJobs(value, o, error);
  } else if (name == "--known") {
    o.known = value;
  } else if (name == "--vocab") {
    o.vocab = true;
  } else if (name == "--keep-marks") {
    o.keepMarks = true;
  } else if (name == "--debug") {
    o.debug = true;
  } else if (name == "--help" || name == "-h") {
    o.help = true;
  } else if (name == "--version") {
    o.version = true;
  } else {
    error = "unknown option " + arg;
    return false;
  }
  return true;
}

}  // namespace

// args must come without the program's name, which would be taken for an input as it has no
// leading dash.
bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error) {
  bool onlyFiles = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" is an input, and so is an empty argument. After "--" everything is, even
    // "--debug" or a second "--".
    if (onlyFiles || a == "-" || a.empty() || a[0] != '-') {
      o.inputs.push_back(a);
      continue;
    }
    if (a == "--") {
      onlyFiles = true;
      continue;
    }
    GivenOption g;
    // readOption may move i on to a value that stands apart, and the loop then steps past it; a
    // still refers to the option itself, for the message about an unknown one.
    if (!readOption(args, i, g, error) || !setOption(g, a, o, error)) return false;
  }
  // Help and version need no input, so they are let through before that check. A bad option
  // anywhere on the line still fails first, as in "--help --bogus".
  if (o.help || o.version) return true;
  if (o.inputs.empty()) {
    error = "no input file";
    return false;
  }
  return true;
}

}  // namespace gloss
