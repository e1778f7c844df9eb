#pragma once
// Printing a report line by line, the way a line printer is driven: a font size, a text colour,
// lines made of items placed at print zones, the number of the page in hand, the end of the
// document. The real printer draws on a QPrinter (a printer or a PDF file); tests record the calls.
#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class QPrinter;

namespace tarnafal::platform {

enum class PrintColour { Black, Blue, Red };

// A printer that cannot be used (it refused to start the document, the file cannot be written).
class PrintError : public std::runtime_error {
 public:
  explicit PrintError(const std::string& detail, QString userMessage)
      : std::runtime_error(detail), userMessage_(std::move(userMessage)) {}
  const QString& userMessage() const { return userMessage_; }

 private:
  QString userMessage_;
};

class LinePrinter {
 public:
  virtual ~LinePrinter() = default;
  virtual void setFontSize(double points) = 0;
  // Lines start at the right edge and zones are counted from it.
  virtual void setRightToLeft(bool on) = 0;
  virtual void setColour(PrintColour colour) = 0;
  // Sizes the columns of the lines that follow from the lines themselves (item i of a line stands
  // in column i): each column as wide as its widest item, blanks at either end not counted, and
  // two blanks apart. When the paper is too narrow for them all, the widest columns give up room.
  virtual void fitColumns(const std::vector<QStringList>& lines) = 0;
  // One line: item i in column i, the first column where the line starts; an item followed only
  // by blank items may run over their columns. An item too long for its column wraps inside it, so
  // every item stays whole on its own line of the report. Without columns the items stand one after
  // another, two blanks apart. A new page starts by itself when a page is full; a line is never
  // parted over two pages.
  virtual void printLine(const QStringList& items) = 0;
  // The number of the page being printed, from 1.
  virtual int page() const = 0;
  // Ends the document, so that the printer prints it (the file is complete).
  virtual void endDoc() = 0;
};

// Draws on a QPrinter: the printer's own pages, or a PDF file when the printer writes one.
// The text is shaped by Qt (Arabic joins, right to left); nothing runs off the paper.
class QtLinePrinter : public LinePrinter {
 public:
  // `fontFamily`: the family of the printed text.
  QtLinePrinter(QPrinter& printer, const QString& fontFamily);
  ~QtLinePrinter() override;

  void setFontSize(double points) override;
  void setRightToLeft(bool on) override;
  void setColour(PrintColour colour) override;
  void fitColumns(const std::vector<QStringList>& lines) override;
  void printLine(const QStringList& items) override;
  int page() const override { return page_; }
  void endDoc() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int page_ = 1;
};

// A QPrinter that writes a PDF file (A4, high resolution).
std::unique_ptr<QPrinter> pdfPrinter(const QString& path);
// Sets `printer` (made high resolution) up as pdfPrinter() does: a PDF file at `path`, A4.
void setUpPdfPrinter(QPrinter& printer, const QString& path);

// The printers of the system. Tests install their own, so that no test ever reaches a real printer.
class Printers {
 public:
  virtual ~Printers() = default;
  // The default printer, ready to print on; nothing when the system has no printer.
  virtual std::unique_ptr<QPrinter> defaultPrinter() = 0;

  static Printers& instance();
  // Installs a service (tests); returns the previous one. nullptr restores the system's printers.
  static std::unique_ptr<Printers> install(std::unique_ptr<Printers> printers);
};

class SystemPrinters : public Printers {
 public:
  std::unique_ptr<QPrinter> defaultPrinter() override;
};

}  // namespace tarnafal::platform
