#pragma once
// The report viewer: a laid-out report shown read-only, right to left, with print preview, printing
// on a printer of the user's choice and saving as a PDF file.
#include <QDialog>
#include <QString>
#include <memory>

class QPrinter;
class QTextBrowser;
class QTextDocument;

namespace tarnafal::platform {

class ReportViewer : public QDialog {
  Q_OBJECT
 public:
  // Takes the document over. `pdfFileName`: the name the save box proposes for the PDF, in the
  // folder where the user last saved (saveFolder()).
  ReportViewer(std::unique_ptr<QTextDocument> document, const QString& title, const QString& pdfFileName,
               QWidget* parent = nullptr);
  ~ReportViewer() override;

  QTextDocument& document() { return *document_; }

  // Writes the report as a PDF file and says so with the file's name, and the next save box opens in
  // its folder; false, after a message that names the file (and the folder, when it is missing or
  // may not be written), when it could not be.
  bool saveAsPdf(const QString& path);

 private:
  void preview();
  void print();
  void askAndSavePdf();
  // Lays the document out on the pages of `printer` and prints them.
  void printOn(QPrinter* printer);
  // The preview's pages drawn from the PDF the report prints to.
  void previewFromPdf(QPrinter* preview);

  std::unique_ptr<QTextDocument> document_;
  QString pdfFileName_;
  QTextBrowser* view_ = nullptr;
};

}  // namespace tarnafal::platform
