#include "results/report_document.hpp"

#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextTable>
#include <QTextTableFormat>
#include <map>

#include "core/report_writer.hpp"
#include "core/text.hpp"
#include "platform/page_breaks.hpp"
#include "platform/qt_text.hpp"
#include "platform/text_table.hpp"
#include "results/results_texts.hpp"

namespace tarnafal::results {

namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// Every text of the report is read on one line: a name stored before the rule for names keeps no
// line break nor any control character in the report.
std::string textOf(const data::Row& row, const std::string& field) { return cleanName(row.text(field)); }

std::string firstText(data::Database& db, const std::string& sql, const std::string& field) {
  const auto row = db.first(sql);
  return row ? textOf(*row, field) : std::string();
}

// A run of letters longer than any word (a name pasted as one string, stored before the entry held
// names to their limits) is given an invisible break opportunity, a zero width space, every few
// letters. Without one the text layout, finding no place to break a line, measures the whole rest
// of the run again for every line it breaks anywhere: a run of 30,000 letters took seconds. The
// letters themselves are kept as they are; a mark stays on its letter.
constexpr qsizetype kLongestWord = 30;  // letters; Arabic words are far shorter
constexpr qsizetype kBreakEvery = 8;    // letters between two breaks in a longer run
constexpr QChar kZeroWidthSpace(0x200B);

QString breakable(const QString& text) {
  auto endOfRun = [&text](qsizetype from) {
    while (from < text.size() && !text.at(from).isSpace() && text.at(from) != kZeroWidthSpace) ++from;
    return from;
  };
  QString out;
  qsizetype at = 0;
  while (at < text.size()) {
    const qsizetype end = endOfRun(at);
    if (end - at <= kLongestWord) {
      out += QStringView(text).mid(at, end - at + (end < text.size() ? 1 : 0));
      at = end + 1;
      continue;
    }
    if (out.isEmpty()) out.reserve(text.size() + text.size() / kBreakEvery);
    qsizetype letters = 0;
    for (; at < end; ++at) {
      const QChar c = text.at(at);
      if (letters >= kBreakEvery && !c.isMark() && !c.isLowSurrogate()) {
        out += kZeroWidthSpace;
        letters = 0;
      }
      out += c;
      ++letters;
    }
    if (at < text.size()) out += text.at(at);
    ++at;
  }
  return out;
}

// Writes the report into a document with a cursor: paragraphs and tables, right to left.
class Writer {
 public:
  explicit Writer(QTextDocument& doc) : doc_(doc), cursor_(&doc) {}

  void paragraph(const QString& text, Qt::Alignment alignment = Qt::AlignRight, double size = 13, bool bold = false,
                 const QColor& colour = Qt::black, double spaceBefore = 0) {
    QTextBlockFormat block;
    block.setLayoutDirection(Qt::RightToLeft);
    block.setAlignment(alignment | Qt::AlignAbsolute);
    block.setTopMargin(spaceBefore);
    if (keepWithNext_) platform::keepWithNext(block);
    keepWithNext_ = false;
    QTextCharFormat chars = charFormat(size, bold, colour);
    if (first_) {
      cursor_.setBlockFormat(block);
      cursor_.setBlockCharFormat(chars);
      first_ = false;
    } else {
      cursor_.insertBlock(block, chars);
    }
    cursor_.insertText(breakable(text), chars);
  }

  // The notes of one deceased, a paragraph each, kept together as the page settler keeps a table's
  // notes: never one or two of them alone at a page's foot or head.
  void notes(const QStringList& lines) {
    ++noteGroups_;
    for (const QString& line : lines) {
      paragraph(line);
      QTextBlockFormat format = cursor_.blockFormat();
      platform::markNoteGroup(format, noteGroups_);
      cursor_.setBlockFormat(format);
    }
  }

  // A paragraph in bold over what follows it (a table, notes): never the last thing on a page.
  void heading(const QString& text, Qt::Alignment alignment, double size, const QColor& colour = Qt::black,
               double spaceBefore = 0) {
    keepWithNext_ = true;
    paragraph(text, alignment, size, true, colour, spaceBefore);
  }

  // A table with a heading row; every cell right to left. `numeric` columns are centred. The first
  // column stands at the right: the document's tables lay their columns out from the left whatever
  // the text direction, so the columns are placed in mirror order. The first column, the serial
  // numbers, is widened to its heading where its share is too narrow for it.
  void table(const QStringList& headings, const std::vector<QStringList>& rows, const std::vector<bool>& numeric,
             const std::vector<double>& widthsPercent) {
    paragraph(QString(), Qt::AlignRight, 4);
    platform::TextTableStyle style;
    style.border = 1;
    style.cellPadding = 4;
    style.headingShade = QColor(225, 225, 225);
    style.chars = [this](bool heading) { return charFormat(12, heading, Qt::black); };
    style.wholeHeadings.assign(static_cast<std::size_t>(headings.size()), false);
    style.wholeHeadings.front() = true;
    std::vector<QStringList> breakableRows;
    for (const QStringList& row : rows) {
      QStringList cells;
      for (const QString& cell : row) cells << breakable(cell);
      breakableRows.push_back(std::move(cells));
    }
    platform::insertRightToLeftTable(cursor_, headings, breakableRows, numeric, widthsPercent, style);
  }

 private:
  QTextCharFormat charFormat(double size, bool bold, const QColor& colour) const {
    QTextCharFormat chars;
    chars.setFontFamilies({toQString(kReportFont)});
    chars.setFontPointSize(size);
    chars.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    chars.setForeground(colour);
    return chars;
  }

  QTextDocument& doc_;
  QTextCursor cursor_;
  bool first_ = true;
  bool keepWithNext_ = false;
  int noteGroups_ = 0;
};

const QColor kDeceasedColour(0, 0, 160);
const QColor kHeadingColour(170, 0, 0);

std::string sumText(const std::vector<std::string>& values) {
  double sum = 0;
  for (const std::string& v : values) sum += data::asNumber(v);
  return numberText(sum);
}

void writeDeceased(Writer& w, const ReportDeceased& d) {
  const QString opening = toQString(trimmed(d.openingWords)) + QStringLiteral("  ") + toQString(trimmed(d.name));
  if (d.heirs.empty() && d.notes.empty()) {
    w.paragraph(opening, Qt::AlignRight, 14, true, kDeceasedColour, 14);
  } else {
    w.heading(opening, Qt::AlignRight, 14, kDeceasedColour, 14);
  }
  if (!d.heirs.empty()) {
    std::vector<QStringList> rows;
    std::vector<std::string> shares;
    for (const ReportHeir& h : d.heirs) {
      rows.push_back({toQString(trimmed(h.serial)), toQString(trimmed(h.name)), toQString(trimmed(h.relation)),
                      toQString(trimmed(h.share))});
      shares.push_back(h.share);
    }
    rows.push_back({QString(), QStringLiteral("المجموع"), QString(), toQString(sumText(shares))});
    w.table({QStringLiteral("التسلسل"), QStringLiteral("اسم الوارث"), QStringLiteral("صلته بالمتوفى"),
             QStringLiteral("السهام")},
            rows, {true, false, false, true}, {12, 38, 30, 20});
  }
  if (!d.notes.empty()) {
    w.heading(QStringLiteral("الملاحظات"), Qt::AlignRight, 13, Qt::black, 8);
    QStringList notes;
    for (const ReportNote& n : d.notes) {
      const std::string serial = trimmed(n.serial);
      notes << (serial.empty() ? QString() : toQString(serial) + QStringLiteral(" - ")) + toQString(trimmed(n.text));
    }
    w.notes(notes);
  }
}

void writeUnified(Writer& w, const ReportData& data, bool converted) {
  QString heading = QStringLiteral("توحيد القسامات");
  QString unit;
  if (converted) {
    const bool estate = data.mode == modes::kEstate;
    heading =
        estate ? toQString(trimmed(std::string(layout::kEstateHeading))) : QStringLiteral("طرنفال بالنسب المئوية");
    unit = estate ? toQString(trimmed(data.unified.empty() ? std::string() : data.unified.front().currency))
                  : toQString(kPercentSign);
  }
  w.heading(heading, Qt::AlignHCenter, 16, kHeadingColour, 18);
  if (!data.unifiedDeceased.empty()) {
    w.heading(toQString(kFirstDeceasedWords) + QStringLiteral("  ") + toQString(trimmed(data.unifiedDeceased)),
              Qt::AlignRight, 14, kDeceasedColour, 6);
  }
  if (converted && data.mode == modes::kEstate && !data.unified.empty()) {
    w.heading(QStringLiteral("مقدار التركة : ") + toQString(trimmed(data.unified.front().amount)) +
                  QStringLiteral(" ") + unit,
              Qt::AlignRight, 13);
  }
  std::vector<QStringList> rows;
  std::vector<std::string> shares;
  for (const UnifiedLine& line : data.unified) {
    QString share = toQString(trimmed(line.share));
    if (converted) share += QStringLiteral(" ") + unit;
    rows.push_back({toQString(trimmed(line.serial)), toQString(trimmed(line.name)), share});
    shares.push_back(line.share);
  }
  QString total = toQString(sumText(shares));
  if (converted) total += QStringLiteral(" ") + unit;
  rows.push_back({QString(), QStringLiteral("المجموع"), total});
  w.table({QStringLiteral("التسلسل"), QStringLiteral("اسم الوارث"),
           converted ? QStringLiteral("النصيب") : QStringLiteral("السهام")},
          rows, {true, false, true}, {15, 55, 30});
}

}  // namespace

ReportData loadReportData(data::Database& db, const std::filesystem::path& reportFile) {
  ReportData data;
  data.mode =
      firstText(db, "SELECT REPORT_DESTRIBUTER FROM main.REPORT_DESTRIBUTER ORDER BY rowid", "REPORT_DESTRIBUTER");
  data.preparer =
      firstText(db, "SELECT DATA_ENTRY_NAME FROM main.DATA_ENTRY_NAME_REPORT ORDER BY rowid", "DATA_ENTRY_NAME");
  data.addressee =
      firstText(db, "SELECT ADRESS_ENTRY_NAME FROM main.ADRESS_ENTRY_NAME_REPORT ORDER BY rowid", "ADRESS_ENTRY_NAME");

  data::Database::ReportAttachment report(db, reportFile);
  data.reportName = firstText(db, "SELECT REPORT_NAME FROM report.REPORT_NAME ORDER BY rowid", "REPORT_NAME");
  if (auto title = db.first("SELECT Title, serial_project FROM report.PRINT_TITLE ORDER BY rowid")) {
    data.school = textOf(*title, "Title");
    data.serial = textOf(*title, "serial_project");
  }
  std::map<std::string, std::size_t> bySerial;
  for (const data::Row& row :
       db.query("SELECT serial_deth, name_deth, and_text FROM report.PRINT_TEXT2 ORDER BY rowid")) {
    ReportDeceased d;
    d.serial = textOf(row, "serial_deth");
    d.name = textOf(row, "name_deth");
    d.openingWords = textOf(row, "and_text");
    bySerial.emplace(d.serial, data.deceased.size());
    data.deceased.push_back(std::move(d));
  }
  for (const data::Row& row : db.query("SELECT serial_deth, serial_deth_chiled, name_deth_chiled, Relation, share "
                                       "FROM report.PRINT_TEXT2_CHILED ORDER BY rowid")) {
    auto it = bySerial.find(textOf(row, "serial_deth"));
    if (it == bySerial.end()) continue;
    data.deceased[it->second].heirs.push_back({textOf(row, "serial_deth_chiled"), textOf(row, "name_deth_chiled"),
                                               textOf(row, "Relation"), textOf(row, "share")});
  }
  for (const data::Row& row :
       db.query("SELECT serial_deth, serial_not_chiled, name_not_chiled FROM report.NOTS_CHILED ORDER BY rowid")) {
    auto it = bySerial.find(textOf(row, "serial_deth"));
    if (it == bySerial.end()) continue;
    data.deceased[it->second].notes.push_back({textOf(row, "serial_not_chiled"), textOf(row, "name_not_chiled")});
  }
  data.unifiedDeceased = firstText(db, "SELECT name_deth FROM report.TAWHEED ORDER BY rowid", "name_deth");
  for (const data::Row& row : db.query("SELECT serial_deth_chiled, name_deth_chiled, share, max_tareka_ammount, "
                                       "currency_type FROM report.TAWHEED_CHILED ORDER BY rowid")) {
    data.unified.push_back({textOf(row, "serial_deth_chiled"), textOf(row, "name_deth_chiled"), textOf(row, "share"),
                            textOf(row, "max_tareka_ammount"), textOf(row, "currency_type")});
  }
  return data;
}

ReportSections sectionsFor(const std::string& mode) {
  if (mode == modes::kNoUnified) return {true, false, false};
  if (mode == modes::kFull) return {true, true, false};
  if (mode == modes::kUnifiedOnly) return {false, true, false};
  if (mode == modes::kEstate || mode == modes::kPercent) return {false, false, true};
  // No mode set: the whole solution as it stands.
  return {true, true, false};
}

std::unique_ptr<QTextDocument> buildReportDocument(const ReportData& data) {
  auto doc = std::make_unique<QTextDocument>();
  QFont font(toQString(kReportFont));
  font.setPointSizeF(13);
  doc->setDefaultFont(font);
  QTextOption option = doc->defaultTextOption();
  option.setTextDirection(Qt::RightToLeft);
  option.setAlignment(Qt::AlignRight);
  doc->setDefaultTextOption(option);
  doc->setDocumentMargin(24);
  doc->setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("تقرير المسألة"));

  Writer w(*doc);
  w.paragraph(toQString(layout::kOpeningLine), Qt::AlignHCenter, 15, true);
  w.paragraph(toQString(kProgramName) + QStringLiteral(" ") + toQString(kTitleLineMarker), Qt::AlignHCenter, 18, true,
              Qt::black, 6);
  if (!trimmed(data.school).empty()) w.paragraph(toQString(trimmed(data.school)), Qt::AlignHCenter, 14, true);
  w.paragraph(QStringLiteral("التسلسل/ ") + toQString(trimmed(data.serial)), Qt::AlignRight, 13, false, Qt::black, 10);
  if (!trimmed(data.preparer).empty()) w.paragraph(QStringLiteral("اعداد : ") + toQString(trimmed(data.preparer)));
  if (!trimmed(data.addressee).empty()) w.paragraph(QStringLiteral("الى : ") + toQString(trimmed(data.addressee)));

  const ReportSections sections = sectionsFor(data.mode);
  if (sections.deceased) {
    for (const ReportDeceased& d : data.deceased) writeDeceased(w, d);
  }
  if ((sections.unified && (!data.unified.empty() || data.mode == modes::kUnifiedOnly || data.mode == modes::kFull)) ||
      sections.converted) {
    writeUnified(w, data, sections.converted);
  }
  return doc;
}

}  // namespace tarnafal::results
