#include "content.hpp"

#include "verse_font.hpp"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>
#include <set>

#include "core/item_reader.hpp"
#include "core/mailboxes.hpp"
#include "core/report_writer.hpp"
#include "data/database.hpp"
#include "solver/output/report_texts.hpp"
#include "solver/state/class_files.hpp"
#include "solver/state/heir_classes.hpp"
#include "solver/state/rule_files.hpp"
#include "solver/state/solver_state.hpp"
#include "solver/stored/stored_cases.hpp"

namespace tarnafal::documents {

namespace {

using solver::SolverState;
using solver::Whole;

QString q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString pathText(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

QByteArray readWholeFile(const std::filesystem::path& path, const QString& what) {
  QFile file(pathText(path));
  if (!file.open(QIODevice::ReadOnly)) {
    throw DocumentError(QStringLiteral("cannot read %1 %2").arg(what, pathText(path)));
  }
  return file.readAll();
}

// ---- Worked examples ------------------------------------------------------------------------

// Keeps the rows the solver stores for its report, as the report tables would hold them.
class KeptRows : public ReportWriter {
 public:
  struct Row {
    std::string table;
    ReportFields fields;
    std::string text(std::string_view name) const {
      for (const auto& [field, value] : fields) {
        if (field != name) continue;
        if (const auto* s = std::get_if<std::string>(&value)) return *s;
        if (const auto* w = std::get_if<std::int64_t>(&value)) return std::to_string(*w);
        if (const auto* d = std::get_if<double>(&value)) return numberText(*d);
      }
      return {};
    }
  };

  void emptyAll() override {
    rows.clear();
    notePrintTextRewritten();
  }
  void emptyTable(std::string_view table) override {
    std::erase_if(rows, [&](const Row& r) { return r.table == table; });
  }
  void addRow(std::string_view table, const ReportFields& fields) override {
    rows.push_back({std::string(table), fields});
  }
  void setAll(std::string_view, std::string_view, const FieldValue&) override {}
  void commit() override {}

  std::vector<const Row*> of(std::string_view table) const {
    std::vector<const Row*> out;
    for (const Row& r : rows) {
      if (r.table == table) out.push_back(&r);
    }
    return out;
  }

  std::vector<Row> rows;
};

struct CaseHeir {
  QString name;
  QString relation;
};

struct CaseDeceased {
  QString name;
  std::vector<CaseHeir> heirs;
};

struct CaseSource {
  QString label;
  std::vector<int> schools;
  bool named = false;  // the heirs have names of their own (successive deaths)
  std::vector<CaseDeceased> deceased;
};

const QRegularExpression kListSeparator(QStringLiteral("[،,]"));

// The case as the lines between "@case" and "@end" give it.
CaseSource parseCase(const QString& school, const QString& label, const QStringList& lines, const QString& where) {
  CaseSource c;
  c.label = label;
  if (school == QStringLiteral("hanafi")) {
    c.schools = {2};
  } else if (school == QStringLiteral("shafii")) {
    c.schools = {1};
  } else if (school == QStringLiteral("both")) {
    c.schools = {2, 1};
  } else {
    throw DocumentError(where +
                        QStringLiteral(": the school of an example is hanafi, shafii or both, not \"%1\"").arg(school));
  }
  if (label.isEmpty()) throw DocumentError(where + QStringLiteral(": an example needs a label after its school"));
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    CaseDeceased d;
    QString heirs = line;
    const qsizetype colon = line.indexOf(u':');
    if (colon >= 0) {
      c.named = true;
      d.name = line.left(colon).trimmed();
      heirs = line.mid(colon + 1);
    } else {
      d.name = QStringLiteral("المتوفى");
    }
    int n = 0;
    for (const QString& item : heirs.split(kListSeparator, Qt::SkipEmptyParts)) {
      const QString heir = item.trimmed();
      if (heir.isEmpty()) continue;
      const qsizetype eq = heir.indexOf(u'=');
      if (eq >= 0) {
        d.heirs.push_back({heir.left(eq).trimmed(), heir.mid(eq + 1).trimmed()});
      } else {
        // Heirs without names get names of their own, so that two daughters are two persons.
        d.heirs.push_back({QStringLiteral("وارث%1").arg(++n), heir});
      }
    }
    c.deceased.push_back(d);
  }
  if (c.deceased.empty()) throw DocumentError(where + QStringLiteral(": an example without heirs"));
  if (c.deceased.size() > 1 && !c.named) {
    throw DocumentError(
        where + QStringLiteral(": an example of several deceased names each of them (\"name: heir=relation, ...\")"));
  }
  return c;
}

// The case as a model-case record, read back by the model cases' own reader, which holds every heir
// to the rules the intake of a new case applies.
solver::StoredCase caseRecord(const CaseSource& c, int school, const QString& where) {
  std::string text = "ت/ 1\n";
  std::size_t slotCount = 0;
  for (const CaseDeceased& d : c.deceased) slotCount += d.heirs.size();
  text += std::to_string(school) + "," + std::to_string(c.deceased.size()) + "," + std::to_string(slotCount) + "," +
          (c.deceased.size() > 1 ? mailbox::kKindSuccessive : mailbox::kKindSingle) + "\n";
  std::size_t last = 0;
  for (const CaseDeceased& d : c.deceased) {
    last += d.heirs.size();
    text += d.name.toStdString() + "," + std::to_string(last) + "\n";
    for (const CaseHeir& h : d.heirs) {
      const solver::RelationLookup lookup = solver::lookupRelation(h.relation.toStdString());
      if (lookup.kind != solver::RelationLookup::Kind::Heir) {
        throw DocumentError(where + QStringLiteral(": \"%1\" is no relation the program knows").arg(h.relation));
      }
      text += h.name.toStdString() + "," + h.relation.toStdString() + "," + std::to_string(lookup.code) + "\n";
    }
  }
  try {
    solver::StoredCaseReader reader(ItemReader("example", text));
    solver::StoredCase record;
    if (!reader.next(record)) throw DocumentError(where + QStringLiteral(": an empty example"));
    return record;
  } catch (const std::runtime_error& e) {
    if (dynamic_cast<const DocumentError*>(&e)) throw;
    throw DocumentError(where + QStringLiteral(": the example is refused: ") + QString::fromStdString(e.what()));
  }
}

// One deceased of a solved example as its report rows give it.
struct SolvedDeceased {
  QString opening;
  QString name;
  QString base;
  std::vector<QStringList> heirs;  // name, relation, share
  QStringList notes;
};

class Examples {
 public:
  explicit Examples(const ProgramFiles& files) : files_(files) {}

  void write(Book& book, const CaseSource& c, const QString& document, const QString& where,
             std::vector<SolvedExample>& solved) {
    for (int school : c.schools) {
      SolverState& s = state();
      KeptRows rows;
      const solver::StoredCase record = caseRecord(c, school, where);
      // Solved as a new case is solved and shown: the rules with notes of every deceased, then the
      // merge and the unified table where the results window would show them.
      solver::READ_STORED_CASE(s, record);
      s.RUN_KIND = c.deceased.size() > 1 ? solver::RunKind::Successive : solver::RunKind::Single;
      s.SHOW_MODE = 2;
      s.MENU_CHOICE = 0;
      s.SELF_TEST_PENDING = false;
      s.SKIPPED_DETH_COUNT = 0;
      s.UNIT_TEXT.clear();
      s.CONSOLE = nullptr;
      s.REPORTS = &rows;
      try {
        s.SOLVE_EACH_DECEASED();
        s.TASHEEH = s.DETH_TASHEEH.at(1);
        if (s.MERGE_NEEDED()) {
          s.MERGE_SUCCESSIVE_DEATHS();
          s.PRINT_UNIFIED_TABLE("");
        }
      } catch (const std::exception& e) {
        throw DocumentError(where + QStringLiteral(": the solver refused the example: ") +
                            QString::fromStdString(e.what()));
      }
      s.REPORTS = nullptr;

      SolvedExample kept{document, c.label, static_cast<int>(school), s.TASHEEH, {}, {}};
      for (Whole i = 1; i <= s.WARITH_COUNT; ++i) kept.shares.push_back(s.WARITH_SHARES[i]);

      const std::vector<SolvedDeceased> deceased = byDeceased(rows);
      if (c.schools.size() > 1) {
        book.paragraph(q(s.FIXED_TEXT[static_cast<std::size_t>(18 + school)]).trimmed(), 12.5, true, Qt::AlignRight,
                       QColor(0, 90, 0));
        book.keepWithNext();
      }
      for (const SolvedDeceased& d : deceased) {
        if (c.named) {
          book.paragraph(d.opening + QStringLiteral(": ") + d.name, 12, true, Qt::AlignRight, QColor(0, 0, 130));
          book.keepWithNext();
        }
        if (d.heirs.empty()) {
          book.paragraph(QStringLiteral("لم يرث من قبله شيئا، فلا مسألة له."), 11);
          continue;
        }
        std::vector<QStringList> table;
        for (const QStringList& h : d.heirs) {
          // The treasury stands among the heirs without a relation, under its own name.
          table.push_back(c.named ? h : QStringList{h[1].isEmpty() ? h[0] : h[1], h[2]});
        }
        table.push_back(c.named ? QStringList{QStringLiteral("المجموع"), QString(), d.base}
                                : QStringList{QStringLiteral("المجموع"), d.base});
        if (c.named) {
          book.table({QStringLiteral("الوارث"), QStringLiteral("صلته بالمتوفى"), QStringLiteral("السهام")}, table,
                     {false, false, true}, {40, 40, 20});
        } else {
          book.table({QStringLiteral("الوارث"), QStringLiteral("السهام")}, table, {false, true}, {70, 30});
        }
        book.notes(d.notes);
        kept.notes << d.notes;
      }
      const auto unified = rows.of(solver::texts::kTawheedChild);
      if (!unified.empty()) {
        book.paragraph(q(solver::texts::kUnifiedHeading).trimmed(), 12, true, Qt::AlignRight, QColor(140, 0, 0));
        book.keepWithNext();
        std::vector<QStringList> table;
        double sum = 0;
        for (const KeptRows::Row* r : unified) {
          table.push_back({q(r->text("name_deth_chiled")), q(r->text("share"))});
          sum += std::stod(r->text("share"));
        }
        table.push_back({QStringLiteral("المجموع"), q(numberText(sum))});
        book.table({QStringLiteral("الوارث"), QStringLiteral("السهام")}, table, {false, true}, {70, 30});
      }
      solved.push_back(std::move(kept));
    }
  }

 private:
  SolverState& state() {
    if (!state_) {
      state_ = std::make_unique<SolverState>();
      try {
        solver::loadClassTables(*state_, files_.assets);
        state_->RULES = solver::readRuleFiles(files_.assets);
      } catch (const std::exception& e) {
        throw DocumentError(QStringLiteral("the solver's files in %1: %2").arg(pathText(files_.assets), e.what()));
      }
    }
    return *state_;
  }

  static std::vector<SolvedDeceased> byDeceased(const KeptRows& rows) {
    std::vector<SolvedDeceased> out;
    std::map<std::string, std::size_t> bySerial;
    // The rows in the order they were stored: the base line "( عــن )" of a problem follows the
    // line of its deceased (a later deceased who received nothing has no problem and no base).
    for (const KeptRows::Row& r : rows.rows) {
      if (r.table == solver::texts::kPrintText2) {
        SolvedDeceased d;
        d.opening = q(out.empty() ? solver::texts::kFirstDeceased : solver::texts::kLaterDeceased).trimmed();
        d.name = q(r.text("name_deth"));
        bySerial[r.text("serial_deth")] = out.size();
        out.push_back(d);
      } else if (r.table == solver::texts::kPrintText && r.text("kinds") == solver::texts::kBaseLabel && !out.empty()) {
        out.back().base = q(r.text("share"));
      } else if (r.table == solver::texts::kPrintText2Child) {
        auto it = bySerial.find(r.text("serial_deth"));
        if (it != bySerial.end()) {
          out[it->second].heirs.push_back({q(r.text("name_deth_chiled")), q(r.text("Relation")), q(r.text("share"))});
        }
      } else if (r.table == solver::texts::kNotesChild) {
        auto it = bySerial.find(r.text("serial_deth"));
        if (it != bySerial.end()) {
          out[it->second].notes << q(r.text("serial_not_chiled")) + QStringLiteral("- ") +
                                       q(r.text("name_not_chiled")).simplified();
        }
      }
    }
    return out;
  }

  const ProgramFiles& files_;
  std::unique_ptr<SolverState> state_;
};

// ---- Examples solved by hand ----------------------------------------------------------------

// A view the program does not follow, solved by hand: its title, a line saying that this is not what
// the program computes, and a table of "heir: shares" lines.
void writeHandSolved(Book& book, const QString& title, const QStringList& lines, const QString& where) {
  if (title.isEmpty()) throw DocumentError(where + QStringLiteral(": \"@hand\" needs a title"));
  std::vector<QStringList> rows;
  for (const QString& raw : lines) {
    const QString line = raw.trimmed();
    if (line.isEmpty()) continue;
    const qsizetype colon = line.indexOf(u':');
    if (colon <= 0)
      throw DocumentError(where + QStringLiteral(": a line of \"@hand\" is \"heir: shares\", not \"%1\"").arg(line));
    rows.push_back({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
  }
  if (rows.empty()) throw DocumentError(where + QStringLiteral(": \"@hand\" without heirs"));
  book.paragraph(title, 12.5, true, Qt::AlignRight, QColor(120, 60, 0));
  book.keepWithNext();
  // Said before the table, and kept with it: a line under a table may be left alone at the head of
  // the next page.
  book.paragraph(QStringLiteral("حل باليد لقول لا يتبعه البرنامج."), 10.5, false, Qt::AlignRight, QColor(120, 60, 0));
  book.keepWithNext();
  book.table({QStringLiteral("الوارث"), QStringLiteral("السهام")}, rows, {false, true}, {70, 30});
}

// ---- The heir types ------------------------------------------------------------------------

const QString kMan = QStringLiteral("ذكر");
const QString kWoman = QStringLiteral("أنثى");

// What an heir of a class inherits as, said of the person the relation names (`woman`: a woman).
// The ranges are those of the class table the rules count by.
QString inheritsAs(int code, bool woman) {
  using namespace solver;
  const QString owner = woman ? QStringLiteral("صاحبة فرض") : QStringLiteral("صاحب فرض");
  if (code == kFather) return QStringLiteral("صاحب فرض (السدس)، أو عصبة، أو الاثنان معا");
  if (code == kPaternalGrandfather || code == 97 || code == 98) {
    return QStringLiteral("صاحب فرض أو عصبة كالأب عند عدمه، وله مع الإخوة أحكامه");
  }
  if (code == kMother) return QStringLiteral("صاحبة فرض (الثلث أو السدس أو ثلث الباقي)");
  if (code == kHusband || code == kWife) return owner + QStringLiteral(" بالزوجية");
  if (code >= 7 && code <= 9) return QStringLiteral("صاحبة فرض، أو عصبة بالغير مع من يعصبها");
  if (code == 10 || code == 11) return QStringLiteral("صاحبة فرض، أو عصبة بالغير أو مع الغير");
  if (code == kUterineSiblings) return owner + QStringLiteral(" (السدس أو الثلث)");
  if (code >= 13 && code <= 17) return QStringLiteral("عصبة بالنفس");
  if (code >= 18 && code <= 26) return QStringLiteral("صاحبة فرض (السدس للجدات)");
  if (code >= 27 && code <= 40) return QStringLiteral("عصبة بالنفس");
  if (code >= 41 && code <= 45) return QStringLiteral("عصبة بالسبب (الولاء)");
  if ((code >= 46 && code <= 95) || (code >= 100 && code <= kTreasury)) return QStringLiteral("من ذوي الأرحام");
  return QStringLiteral("—");
}

// The gender of the person a relation names, which its first word gives ("اخ لام" is a man though
// the program counts him in the class "اخت لام"); the class's gender when the first word is none of
// these.
QString genderOf(const QString& relation, Whole classGender) {
  static const QStringList male{QStringLiteral("اب"), QStringLiteral("ابن"), QStringLiteral("اخ"),
                                QStringLiteral("عم"), QStringLiteral("خال"), QStringLiteral("جد"),
                                QStringLiteral("زوج")};
  static const QStringList female{QStringLiteral("ام"),  QStringLiteral("بنت"),  QStringLiteral("اخت"),
                                  QStringLiteral("عمة"), QStringLiteral("خالة"), QStringLiteral("جدة"),
                                  QStringLiteral("زوجة")};
  const QString first = relation.section(u' ', 0, 0);
  if (male.contains(first)) return kMan;
  if (female.contains(first)) return kWoman;
  return classGender == 1 ? kMan : classGender == 2 ? kWoman : QString();
}

void writeHeirTypes(Book& book, const ProgramFiles& files) {
  // The relations every new case database offers, in their order: the entry accepts these.
  std::vector<std::string> relations;
  try {
    QTemporaryDir scratch;
    if (!scratch.isValid()) throw DocumentError(QStringLiteral("cannot make a scratch folder"));
    const std::string schema = readWholeFile(files.assets / "schema.sql", QStringLiteral("the schema")).toStdString();
    data::Database db = data::Database::create(std::filesystem::path(scratch.path().toStdString()) / "relations.db",
                                               "documents", schema);
    for (const data::Row& row : db.query("SELECT relations FROM RELATIONS ORDER BY au, rowid")) {
      relations.push_back(row.text("relations"));
    }
  } catch (const data::DatabaseError& e) {
    throw DocumentError(QStringLiteral("the relation list of schema.sql: ") + QString::fromStdString(e.what()));
  }
  if (relations.empty()) throw DocumentError(QStringLiteral("schema.sql seeds no relation"));

  SolverState s;
  std::vector<std::vector<std::string>> groups;
  try {
    solver::loadClassTables(s, files.assets);
    ItemReader aq = ItemReader::open(files.assets / solver::kFileAQ);
    for (;;) {
      const std::int64_t n = aq.readWhole();
      if (n <= 0) break;
      std::vector<std::string>& group = groups.emplace_back();
      for (std::int64_t i = 0; i < n; ++i) group.push_back(aq.readText());
    }
  } catch (const DataFileError& e) {
    throw DocumentError(QStringLiteral("the class files: ") + QString::fromStdString(e.what()));
  }

  const std::set<std::string> accepted(relations.begin(), relations.end());
  std::set<std::string> listed;
  auto rowOf = [&](const std::string& relation) {
    const solver::RelationLookup lookup = solver::lookupRelation(relation);
    if (lookup.kind != solver::RelationLookup::Kind::Heir) {
      throw DocumentError(
          QStringLiteral("the relation list offers \"%1\", which the solver does not know").arg(q(relation)));
    }
    const int code = lookup.code;
    const Whole gender = s.CLASS_GENDER[static_cast<std::size_t>(code)];
    const QString person = genderOf(q(relation), gender);
    return QStringList{q(relation), QString::number(code), q(solver::kClassNames[static_cast<std::size_t>(code)]),
                       person, inheritsAs(code, person == kWoman)};
  };
  const QStringList headings{QStringLiteral("الصلة"), QStringLiteral("رمز الصنف"), QStringLiteral("يحسب من صنف"),
                             QStringLiteral("الجنس"), QStringLiteral("يرث بوصفه")};
  const std::vector<bool> numeric{false, true, false, true, false};
  const std::vector<double> widths{20, 11, 20, 10, 39};

  // The groups as shown: a group of the class list none of whose relations the entry accepts is
  // left out, and the count in the opening line is the count of the groups shown.
  std::vector<std::vector<QStringList>> shown;
  for (const std::vector<std::string>& group : groups) {
    std::vector<QStringList> rows;
    for (const std::string& relation : group) {
      if (!accepted.contains(relation) || listed.contains(relation)) continue;
      rows.push_back(rowOf(relation));
      listed.insert(relation);
    }
    if (!rows.empty()) shown.push_back(std::move(rows));
  }
  std::vector<QStringList> rest;
  for (const std::string& relation : relations) {
    if (!listed.contains(relation)) rest.push_back(rowOf(relation));
  }
  book.paragraph(QStringLiteral("يقبل البرنامج في حقل الصلة %1 صلة، وهي كلها مدرجة أدناه في %2 مجموعة.")
                     .arg(relations.size())
                     .arg(shown.size() + (rest.empty() ? 0 : 1)),
                 12, true);
  int number = 0;
  for (const std::vector<QStringList>& rows : shown) {
    book.heading(3, QStringLiteral("المجموعة %1").arg(++number));
    book.table(headings, rows, numeric, widths);
  }
  if (!rest.empty()) {
    book.heading(3, QStringLiteral("صلات لا تذكرها قائمة الأصناف"));
    book.table(headings, rest, numeric, widths);
  }
}

// ---- The verses ----------------------------------------------------------------------------

void writeVerses(Book& book, const ProgramFiles& files, int chapter, const std::vector<int>& ids,
                 const QString& where) {
  const std::filesystem::path package = files.quranPackage / "package.json";
  if (!QFile::exists(pathText(package))) {
    throw DocumentError(QStringLiteral("the Qur'an text package is missing: %1 not found. scripts/setup.sh fetches it "
                                       "with npm (npm install quran-json@3.1.2)")
                            .arg(pathText(package)));
  }
  const QJsonObject meta =
      QJsonDocument::fromJson(readWholeFile(package, QStringLiteral("the package description"))).object();
  const QString name = meta.value(QStringLiteral("name")).toString();
  const QString version = meta.value(QStringLiteral("version")).toString();
  if (name != QStringLiteral("quran-json") || version != QStringLiteral("3.1.2")) {
    throw DocumentError(
        QStringLiteral("%1 holds %2 %3, not the pinned quran-json 3.1.2").arg(pathText(package), name, version));
  }
  const std::filesystem::path chapterFile =
      files.quranPackage / "dist" / "chapters" / (std::to_string(chapter) + ".json");
  QJsonParseError error;
  const QJsonDocument doc =
      QJsonDocument::fromJson(readWholeFile(chapterFile, QStringLiteral("the chapter file")), &error);
  if (error.error != QJsonParseError::NoError) {
    throw DocumentError(QStringLiteral("%1: %2").arg(pathText(chapterFile), error.errorString()));
  }
  const QJsonObject object = doc.object();
  const QString chapterName = object.value(QStringLiteral("name")).toString();
  const QJsonArray verses = object.value(QStringLiteral("verses")).toArray();
  for (int id : ids) {
    QString text;
    for (const QJsonValue& v : verses) {
      if (v.toObject().value(QStringLiteral("id")).toInt() == id)
        text = v.toObject().value(QStringLiteral("text")).toString();
    }
    if (text.isEmpty() || chapterName.isEmpty()) {
      throw DocumentError(
          where +
          QStringLiteral(": verse %1 of chapter %2 is not in %3").arg(id).arg(chapter).arg(pathText(chapterFile)));
    }
    const QString drawn = withFontMarks(text) + QStringLiteral(" ") + endOfVerse(id);
    requireVerseFontDraws(drawn, where + QStringLiteral(": verse %1 of chapter %2").arg(id).arg(chapter));
    // Found and copied by its words as a reader types them. (Not with its marks: a text's marks
    // come out of a PDF where their glyphs stand, not after their letters, and break the words
    // they are in; the marked text is the package's, named at the end of the document.)
    book.verse(drawn, plainSpelling(text));
    book.paragraph(QStringLiteral("سورة %1، الآية %2").arg(chapterName).arg(id), 11, false, Qt::AlignHCenter,
                   QColor(0, 90, 0));
  }
}

// The package the verses came from, its version, author and licence, once at the end of a document
// that quotes verses. The licence is the one the package's licence text states (its first line),
// with the short name its README gives that text; the "license" field of its description names
// another (CC-BY-4.0), which the licence text it ships does not bear out, so the stricter text is
// the one named.
void writeVerseSource(Book& book, const ProgramFiles& files) {
  const std::filesystem::path package = files.quranPackage / "package.json";
  const QJsonObject meta =
      QJsonDocument::fromJson(readWholeFile(package, QStringLiteral("the package description"))).object();
  const QString name = meta.value(QStringLiteral("name")).toString();
  const QString version = meta.value(QStringLiteral("version")).toString();
  const QString author = meta.value(QStringLiteral("author")).toObject().value(QStringLiteral("name")).toString();
  const QString home = meta.value(QStringLiteral("homepage")).toString().section(u'#', 0, 0);
  const QString licenceText =
      QString::fromUtf8(readWholeFile(files.quranPackage / "LICENSE.txt", QStringLiteral("the package's licence")))
          .section(u'\n', 0, 0)
          .trimmed();
  if (licenceText.isEmpty()) {
    throw DocumentError(QStringLiteral("the licence text of the Qur'an text package is empty: %1")
                            .arg(pathText(files.quranPackage / "LICENSE.txt")));
  }
  // "## License" in the README, then "[CC-BY-SA 4.0](...LICENSE.txt)".
  QString shortName;
  QFile readme(pathText(files.quranPackage / "README.md"));
  if (readme.open(QIODevice::ReadOnly)) {
    static const QRegularExpression section(QStringLiteral("^## License\\s*\\n+\\[([^\\]]+)\\]\\([^)]*LICENSE"),
                                            QRegularExpression::MultilineOption);
    shortName = section.match(QString::fromUtf8(readme.readAll())).captured(1).trimmed();
  }
  book.paragraph(QStringLiteral("مصدر نص الآيات حزمة من سجل حزم npm، اسمها وإصدارها ومؤلفها أدناه، وترخيصها كما "
                                "ينص عليه ملف الترخيص المرفق بها. نقل منها نص الآيات بحروفه وعلاماته، ولم يغير فيه إلا "
                                "أن علامات التنوين المتتابع رسمت بالرموز التي يرسمها بها خط الآيات."),
                 10, false, Qt::AlignRight, QColor(60, 60, 60));
  book.latinParagraph(QStringLiteral("%1 %2 (npm), %3, %4").arg(name, version, author, home));
  // (No brackets: a reader's text extraction turns them round in a right-to-left page.)
  book.latinParagraph(QStringLiteral("Licence, LICENSE.txt: %1%2")
                          .arg(licenceText, shortName.isEmpty() ? QString() : QStringLiteral(", ") + shortName));
}

// ---- Tables written by hand ------------------------------------------------------------------

// A table the source writes itself, one row a line with its cells between "|"; the first row is the
// heading row. The words after "@table" are the columns' widths in percent, right to left; without
// them the columns share the width equally. A column whose cells are all numbers is centred.
void writeTable(Book& book, const QStringList& widthWords, const QStringList& lines, const QString& where) {
  std::vector<QStringList> rows;
  for (const QString& line : lines) {
    if (line.trimmed().isEmpty()) continue;
    QStringList cells = line.split(u'|');
    for (QString& cell : cells) cell = cell.trimmed();
    rows.push_back(cells);
  }
  if (rows.size() < 2) throw DocumentError(where + QStringLiteral(": a table needs a heading row and a row under it"));
  const QStringList headings = rows.front();
  rows.erase(rows.begin());
  const std::size_t columns = static_cast<std::size_t>(headings.size());
  for (const QStringList& row : rows) {
    if (static_cast<std::size_t>(row.size()) != columns) {
      throw DocumentError(where + QStringLiteral(": the row \"%1\" has not the %2 cells of the heading row")
                                      .arg(row.join(QStringLiteral(" | ")))
                                      .arg(columns));
    }
  }
  std::vector<double> widths(columns, 100.0 / static_cast<double>(columns));
  if (!widthWords.isEmpty()) {
    if (static_cast<std::size_t>(widthWords.size()) != columns) {
      throw DocumentError(
          where + QStringLiteral(": \"@table\" names %1 widths for %2 columns").arg(widthWords.size()).arg(columns));
    }
    for (std::size_t c = 0; c < columns; ++c) {
      bool ok = false;
      widths[c] = widthWords[static_cast<qsizetype>(c)].toDouble(&ok);
      if (!ok || widths[c] <= 0) throw DocumentError(where + QStringLiteral(": a table's widths are numbers above 0"));
    }
  }
  static const QRegularExpression number(QStringLiteral("^[0-9/×+=(). -]+$"));
  std::vector<bool> numeric(columns, true);
  for (const QStringList& row : rows) {
    for (std::size_t c = 0; c < columns; ++c) {
      if (!number.match(row[static_cast<qsizetype>(c)]).hasMatch()) numeric[c] = false;
    }
  }
  book.table(headings, rows, numeric, widths);
}

// ---- Pictures of the windows ------------------------------------------------------------------

void writePicture(Book& book, const ProgramFiles& files, const QString& name, const QString& caption,
                  const QString& where) {
  static const QRegularExpression plainName(QStringLiteral("^[a-z0-9_]+$"));
  if (!plainName.match(name).hasMatch()) {
    throw DocumentError(where +
                        QStringLiteral(": \"@picture NAME\", the name in small Latin letters, digits and \"_\""));
  }
  if (caption.isEmpty()) throw DocumentError(where + QStringLiteral(": the picture %1 needs a caption").arg(name));
  if (files.pictures.empty()) {
    throw DocumentError(where + QStringLiteral(": a picture, and no pictures folder given (--pictures)"));
  }
  const std::filesystem::path file = files.pictures / (name.toStdString() + ".png");
  QImage image;
  if (!image.load(pathText(file), "PNG")) {
    throw DocumentError(where + QStringLiteral(": the picture %1 cannot be read").arg(pathText(file)));
  }
  book.picture(image, name, caption);
}

}  // namespace

std::unique_ptr<Book> buildDocument(const std::filesystem::path& source, const ProgramFiles& files,
                                    const QString& programLine, const QString& versionLine,
                                    std::vector<SolvedExample>& solved) {
  const QString fileName = QString::fromStdString(source.filename().string());
  const QString text = QString::fromUtf8(readWholeFile(source, QStringLiteral("the document source")));
  QStringList lines = text.split(u'\n');
  // Comments for whoever keeps the source (the working of an example by hand): whole lines from
  // "<!--" to "-->", left out of the document. They are blanked rather than removed, so that a
  // message still names the line of the source.
  for (qsizetype i = 0; i < lines.size(); ++i) {
    if (!lines[i].trimmed().startsWith(QStringLiteral("<!--"))) continue;
    const qsizetype opening = i;
    while (i < lines.size() && !lines[i].contains(QStringLiteral("-->"))) lines[i++].clear();
    if (i == lines.size()) {
      throw DocumentError(
          QStringLiteral("%1:%2: a comment \"<!--\" without its end \"-->\"").arg(fileName).arg(opening + 1));
    }
    if (!lines[i].trimmed().endsWith(QStringLiteral("-->"))) {
      throw DocumentError(QStringLiteral("%1:%2: text after the end of a comment").arg(fileName).arg(i + 1));
    }
    lines[i].clear();
  }
  qsizetype at = 0;
  while (at < lines.size() && lines[at].trimmed().isEmpty()) ++at;
  if (at == lines.size() || !lines[at].startsWith(QStringLiteral("# "))) {
    throw DocumentError(fileName + QStringLiteral(": the first line must be the title, \"# ...\""));
  }
  auto book = std::make_unique<Book>(lines[at].mid(2).trimmed(), programLine, versionLine);
  const QString document = QString(fileName).replace(QStringLiteral(".md"), QStringLiteral(".pdf"));
  Examples examples(files);
  QStringList pending;
  bool quotesVerses = false;
  // Writes the text read since the last instruction; whether there was any.
  auto flush = [&] {
    const QString text = pending.join(u'\n');
    book->markdown(text);
    pending.clear();
    return !text.trimmed().isEmpty();
  };
  for (++at; at < lines.size(); ++at) {
    QString line = lines[at];
    if (line.endsWith(u'\r')) line.chop(1);
    if (!line.startsWith(u'@')) {
      pending << line;
      continue;
    }
    const bool afterText = flush();
    const QString where = QStringLiteral("%1:%2").arg(fileName).arg(at + 1);
    const QStringList words = line.mid(1).split(u' ', Qt::SkipEmptyParts);
    const QString instruction = words.value(0);
    // The paragraph right over a table, a worked example or a hand solution states or introduces
    // it (a hand solution's label says that the program does not compute it): it stands on the page
    // of the table.
    if (afterText && (instruction == QStringLiteral("case") || instruction == QStringLiteral("table") ||
                      instruction == QStringLiteral("hand"))) {
      book->introduceNext();
    }
    if (instruction == QStringLiteral("case")) {
      QStringList body;
      for (++at; at < lines.size() && lines[at].trimmed() != QStringLiteral("@end"); ++at) body << lines[at];
      if (at == lines.size()) throw DocumentError(where + QStringLiteral(": \"@case\" without \"@end\""));
      examples.write(*book, parseCase(words.value(1), words.value(2), body, where), document, where, solved);
    } else if (instruction == QStringLiteral("hand")) {
      QStringList body;
      for (++at; at < lines.size() && lines[at].trimmed() != QStringLiteral("@end"); ++at) body << lines[at];
      if (at == lines.size()) throw DocumentError(where + QStringLiteral(": \"@hand\" without \"@end\""));
      writeHandSolved(*book, words.mid(1).join(u' '), body, where);
    } else if (instruction == QStringLiteral("table")) {
      QStringList body;
      for (++at; at < lines.size() && lines[at].trimmed() != QStringLiteral("@end"); ++at) body << lines[at];
      if (at == lines.size()) throw DocumentError(where + QStringLiteral(": \"@table\" without \"@end\""));
      writeTable(*book, words.mid(1), body, where);
    } else if (instruction == QStringLiteral("picture")) {
      QStringList body;
      for (++at; at < lines.size() && lines[at].trimmed() != QStringLiteral("@end"); ++at) body << lines[at].trimmed();
      if (at == lines.size()) throw DocumentError(where + QStringLiteral(": \"@picture\" without \"@end\""));
      writePicture(*book, files, words.value(1), body.join(u' ').simplified(), where);
    } else if (instruction == QStringLiteral("heir-types")) {
      writeHeirTypes(*book, files);
    } else if (instruction == QStringLiteral("verses")) {
      bool ok = words.size() >= 3;
      const int chapter = words.value(1).toInt(&ok);
      std::vector<int> ids;
      for (qsizetype i = 2; ok && i < words.size(); ++i) ids.push_back(words[i].toInt(&ok));
      if (!ok || ids.empty())
        throw DocumentError(where + QStringLiteral(": \"@verses CHAPTER N ...\" with whole numbers"));
      writeVerses(*book, files, chapter, ids, where);
      quotesVerses = true;
    } else if (instruction == QStringLiteral("pagebreak")) {
      book->pageBreak();
    } else {
      throw DocumentError(where + QStringLiteral(": unknown instruction \"@%1\"").arg(instruction));
    }
  }
  flush();
  if (quotesVerses) writeVerseSource(*book, files);
  return book;
}

}  // namespace tarnafal::documents
