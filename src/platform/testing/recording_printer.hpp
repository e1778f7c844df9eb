#pragma once
// Printer doubles for tests: one records every call of a line printer, the other stands for the
// system's printers (none, or a PDF file that plays the default printer).
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/line_printer.hpp"

namespace tarnafal::platform::testing {

class RecordingLinePrinter : public LinePrinter {
 public:
  struct Line {
    QStringList items;
    PrintColour colour;
    double fontSize;
    bool rightToLeft;
  };

  // Lines that fill a page; the next line starts a new page.
  explicit RecordingLinePrinter(int linesPerPage = 60) : linesPerPage_(linesPerPage) {}

  void setFontSize(double points) override { fontSize_ = points; }
  void setRightToLeft(bool on) override { rightToLeft_ = on; }
  void setColour(PrintColour colour) override { colour_ = colour; }
  void fitColumns(const std::vector<QStringList>& lines) override { fitted.push_back(lines); }
  void printLine(const QStringList& items) override {
    if (onPage_ == linesPerPage_) {
      ++page_;
      onPage_ = 0;
    }
    lines.push_back({items, colour_, fontSize_, rightToLeft_});
    ++onPage_;
  }
  int page() const override { return page_; }
  void endDoc() override { ++ended; }

  std::vector<Line> lines;
  std::vector<std::vector<QStringList>> fitted;  // every call of fitColumns
  int ended = 0;

 private:
  int linesPerPage_;
  int onPage_ = 0;
  int page_ = 1;
  double fontSize_ = 0;
  bool rightToLeft_ = false;
  PrintColour colour_ = PrintColour::Black;
};

// The system's printers as a test wants them: none, or a "default printer" that writes a PDF file.
class FixedPrinters : public Printers {
 public:
  explicit FixedPrinters(QString pdfPath = QString()) : pdfPath_(std::move(pdfPath)) {}
  std::unique_ptr<QPrinter> defaultPrinter() override {
    ++asked;
    if (pdfPath_.isEmpty()) return nullptr;
    return pdfPrinter(pdfPath_);
  }
  int asked = 0;

 private:
  QString pdfPath_;
};

}  // namespace tarnafal::platform::testing
