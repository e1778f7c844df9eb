#pragma once
// The program's own viewer of its documents (PDF files beside the program), so that a document opens
// on every machine the program runs on, with or without a desktop viewer: right to left, page by
// page, with zoom, search and printing.
#include <QDialog>
#include <QSize>
#include <QString>

class QLabel;
class QLineEdit;
class QPdfDocument;
class QPdfView;
class QPrinter;

namespace tarnafal::platform {

class FoundMark;

class DocumentViewer : public QDialog {
  Q_OBJECT
 public:
  // The size the viewer asks for, and what a window manager adds around it (title bar, borders):
  // the viewer is made smaller to fit, frame and all, in the screen it opens on, down to the
  // smallest screen the program is made for (1024 x 768).
  static constexpr QSize kPreferredSize{900, 1000};
  static constexpr QSize kFrameAllowance{16, 48};

  explicit DocumentViewer(QWidget* parent = nullptr);
  ~DocumentViewer() override;

  // Loads the file; false when it is no PDF that can be read. The window is named `title` (the
  // menu entry that opened it), else the document's own title, else its file name.
  bool load(const QString& path, const QString& title = QString());

  int pageCount() const;
  int currentPage() const;  // from 0
  double zoom() const;
  void goToPage(int page);
  void nextPage();
  void previousPage();
  void zoomIn();
  void zoomOut();
  // Shows the next place that holds `text`, after the last one found (from the top of the page
  // shown for a new text), going round to the first page: the place is brought into sight and
  // marked. False when no page holds it. Arabic is compared as its letters: with or without vowel
  // marks, and an alef with or without its hamza, madda or wasla.
  bool find(const QString& text);
  // Prints every page on `printer`, each scaled to the printer's page.
  void printOn(QPrinter* printer);

 private:
  void print();
  void showPosition();

  QPdfDocument* document_ = nullptr;
  QPdfView* view_ = nullptr;
  QLabel* position_ = nullptr;
  QLineEdit* searchBox_ = nullptr;
  FoundMark* mark_ = nullptr;
  QString searchText_;
  int lastFound_ = -1;         // the page of the last place found
  qsizetype lastFoundAt_ = 0;  // and where it begins in the page's text as searched
};

}  // namespace tarnafal::platform
