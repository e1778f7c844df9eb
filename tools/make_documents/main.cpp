// make_documents --sources DIR --assets DIR --quran DIR --out DIR --version V --lists DIR [--pictures DIR] NAME...
// Makes the documents of the program folder: each NAME.md of the sources folder becomes NAME.pdf in
// the output folder, with the pictures of the windows from the pictures folder. The solved examples,
// the page counts and the tables' rows are listed in the lists folder (examples.tsv, pages.tsv,
// tables.tsv) for the tests, and the text set on each document's pages in NAME.txt.
// Exit 0 when every document was made; 1, with a message naming the document and the reason, when
// one could not be; 2 for a wrong command line.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <map>

#include "book.hpp"
#include "content.hpp"
#include "core/report_writer.hpp"
#include "shell/shell_texts.hpp"

using namespace tarnafal;
using namespace tarnafal::documents;

namespace {

void writeList(const QString& path, const QString& text) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
    throw DocumentError(QStringLiteral("cannot write %1").arg(path));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The build has no display: Qt's text layout and PDF writer need none.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  std::map<QString, QString> options;
  QStringList names;
  const QStringList args = QCoreApplication::arguments();
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i].startsWith(QStringLiteral("--")) && i + 1 < args.size()) {
      options[args[i].mid(2)] = args[i + 1];
      ++i;
    } else {
      names << args[i];
    }
  }
  for (const char* required : {"sources", "assets", "quran", "out", "version", "lists"}) {
    if (!options.contains(QString::fromUtf8(required)) || names.isEmpty()) {
      std::cerr
          << "usage: make_documents --sources DIR --assets DIR --quran DIR --out DIR --version V --lists DIR [--pictures DIR] NAME...\n";
      return 2;
    }
  }

  const ProgramFiles files{
      options["assets"].toStdString(), options["quran"].toStdString(),
      options.contains(QStringLiteral("pictures")) ? options["pictures"].toStdString() : std::string()};
  const QString programLine = QString::fromUtf8(shell::kForm1Caption);
  const QString versionLine = QString::fromUtf8(kVersionPrefix) + options["version"];
  std::vector<SolvedExample> solved;
  QString pages;
  // A line a row: the document, the table's number in it (from 1), the row's (0 the heading row),
  // and its cells, all between tabs.
  QString tables;
  QString current;
  try {
    requireFonts();
    QDir().mkpath(options["out"]);
    QDir().mkpath(options["lists"]);
    for (const QString& name : names) {
      current = name + QStringLiteral(".pdf");
      const std::filesystem::path source =
          std::filesystem::path(options["sources"].toStdString()) / (name.toStdString() + ".md");
      std::unique_ptr<Book> book = buildDocument(source, files, programLine, versionLine, solved);
      // Written beside its place and moved there whole: a failed run leaves no half document.
      const QString target = QDir(options["out"]).filePath(current);
      const QString part = target + QStringLiteral(".part");
      const int count = book->writePdf(part);
      QFile::remove(target);
      if (!QFile::rename(part, target)) throw DocumentError(QStringLiteral("cannot move %1 into place").arg(part));
      pages += current + QStringLiteral("\t") + QString::number(count) + QStringLiteral("\n");
      for (std::size_t t = 0; t < book->tables().size(); ++t) {
        const std::vector<QStringList>& rows = book->tables()[t];
        for (std::size_t r = 0; r < rows.size(); ++r) {
          tables += QStringList{current, QString::number(t + 1), QString::number(r), rows[r].join(u'\t')}.join(u'\t') +
                    QStringLiteral("\n");
        }
      }
      writeList(QDir(options["lists"]).filePath(name + QStringLiteral(".txt")), book->writtenText());
    }
    current.clear();
    QString examples;
    for (const SolvedExample& e : solved) {
      QStringList shares;
      for (double share : e.shares) shares << QString::fromStdString(numberText(share));
      examples += QStringList{e.document,
                              e.label,
                              QString::number(e.school),
                              QString::fromStdString(numberText(e.base)),
                              shares.join(u' '),
                              e.notes.join(QStringLiteral(" | "))}
                      .join(u'\t') +
                  QStringLiteral("\n");
    }
    writeList(QDir(options["lists"]).filePath(QStringLiteral("examples.tsv")), examples);
    writeList(QDir(options["lists"]).filePath(QStringLiteral("pages.tsv")), pages);
    writeList(QDir(options["lists"]).filePath(QStringLiteral("tables.tsv")), tables);
  } catch (const std::exception& e) {
    std::cerr << "make_documents: " << (current.isEmpty() ? std::string() : current.toStdString() + " cannot be made: ")
              << e.what() << "\n";
    return 1;
  }
  std::cout << "made " << names.size() << " documents in " << options["out"].toStdString() << "\n";
  return 0;
}
