// The formatted report with names as long as the entry windows take them: a successive-deaths case
// of three deceased, six heirs each with their notes, and the unified table, every name, the
// preparer and the addressee at the longest length the entry allows (names written as one word
// without a blank, the hardest for line breaking, as a paste of one long string gives them).
//
// BM_ReportShown: the report built and laid out at the viewer's width, as the report viewer shows
// it. BM_ReportToPdf: the same report laid out on A4 pages and written as a PDF file, as the
// viewer's PDF button and printing do. The argument is the length of every name in characters:
// the entry's limits, and 32,767 (what a line edit took before the limits) for comparison.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdlib>
#include <memory>
#include <string>

#include "entry/common/name_limits.hpp"
#include "offscreen_main.hpp"
#include "platform/line_printer.hpp"
#include "results/report_document.hpp"

using namespace tarnafal;

namespace {

// The width at which the report viewer shows its document.
constexpr qreal kViewerWidth = 860;

// A name of `length` characters: Arabic letters without a blank.
std::string longName(int length, char32_t first) {
  static const char32_t kLetters[] = {U'م', U'ح', U'ع', U'ل', U'ي', U'س', U'ن', U'ب', U'ر', U'ه', U'ا', U'ك'};
  std::u32string name;
  name.push_back(first);
  for (int i = 1; i < length; ++i) name.push_back(kLetters[static_cast<std::size_t>(i) % std::size(kLetters)]);
  return QString::fromStdU32String(name).toStdString();
}

results::ReportData reportWithNamesOf(int personLength, int preparerLength, int addresseeLength) {
  results::ReportData data;
  data.mode = "كامل";
  data.school = " وفق المذهب الحنفي   ";
  data.serial = "5";
  data.preparer = longName(preparerLength, U'ا');
  data.addressee = longName(addresseeLength, U'م');
  const char* relations[] = {"زوجة", "ابن", "بنت", "ام", "اب", "اخ"};
  for (int d = 0; d < 3; ++d) {
    results::ReportDeceased deceased;
    deceased.serial = std::to_string(d + 1);
    deceased.openingWords = d == 0 ? "توفي المدعو" : "ثم توفي المدعو";
    deceased.name = longName(personLength, U'ز' + static_cast<char32_t>(d));
    for (int h = 0; h < 6; ++h) {
      deceased.heirs.push_back({std::to_string(h + 1), longName(personLength, U'ب' + static_cast<char32_t>(h)),
                                relations[h], std::to_string(4 * (h + 1))});
      deceased.notes.push_back({std::to_string(h + 1),
                                "يأخذ " + longName(personLength, U'ت' + static_cast<char32_t>(h)) + " الباقي تعصيبا"});
    }
    data.deceased.push_back(std::move(deceased));
  }
  data.unifiedDeceased = data.deceased.front().name;
  for (int h = 0; h < 12; ++h) {
    data.unified.push_back({std::to_string(h + 1), longName(personLength, U'ث' + static_cast<char32_t>(h)),
                            std::to_string(3 * (h + 1)), "", ""});
  }
  return data;
}

// The second argument: 1 when every name is that long, 0 when only one heir's name is (one pasted
// name, the others short): in the heirs table, a note and the unified table.
results::ReportData reportFor(const benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  const bool everyName = state.range(1) != 0;
  if (!everyName) {
    results::ReportData data = reportWithNamesOf(12, 12, 20);
    const std::string name = longName(length, U'ز');
    data.deceased.front().heirs.front().name = name;
    data.deceased.front().notes.front().text = "يأخذ " + name + " الباقي تعصيبا";
    data.unified.front().name = name;
    return data;
  }
  if (length == entry::limits::kPersonName) {
    return reportWithNamesOf(entry::limits::kPersonName, entry::limits::kPreparer, entry::limits::kAddressee);
  }
  return reportWithNamesOf(length, length, length);
}

void BM_ReportShown(benchmark::State& state) {
  const results::ReportData data = reportFor(state);
  for (auto _ : state) {
    std::unique_ptr<QTextDocument> doc = results::buildReportDocument(data);
    doc->setTextWidth(kViewerWidth);
    benchmark::DoNotOptimize(doc->documentLayout()->documentSize());
  }
}

void BM_ReportToPdf(benchmark::State& state) {
  const results::ReportData data = reportFor(state);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
  for (auto _ : state) {
    std::unique_ptr<QTextDocument> doc = results::buildReportDocument(data);
    std::unique_ptr<QPrinter> printer = platform::pdfPrinter(pdf);
    doc->print(printer.get());
  }
}

}  // namespace

// The longest names the entry takes, then longer names stored before the limits.
void lengths(benchmark::internal::Benchmark* b) {
  b->ArgNames({"length", "every"});
  for (int every : {1, 0}) {
    for (int length : {entry::limits::kPersonName, 1000, 32767}) b->Args({length, every});
  }
  b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ReportShown)->Apply(lengths);
BENCHMARK(BM_ReportToPdf)->Apply(lengths);

int main(int argc, char** argv) { return tarnafal::bench::runWindowBenchmarks(argc, argv); }
