#include "entry/successive/help_note.hpp"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "entry/successive/successive_texts.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::entry::successive {

namespace {
// The platform's colour values: green 49152 (0, 192, 0), red 255 (255, 0, 0).
QColor green() { return QColor(0, 192, 0); }
QColor red() { return QColor(255, 0, 0); }

void paint(QWidget* w, const QColor& colour) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::WindowText, colour);
  w->setPalette(palette);
}
}  // namespace

QGroupBox* makeHelpNote(QWidget* parent) {
  auto* frame = new QGroupBox(toQString(texts::kHelpTitle), parent);
  frame->setObjectName("Frame_help");
  paint(frame, red());
  // The note stands over the window's other controls while it shows: it hides them, so it is read.
  frame->setAutoFillBackground(true);
  auto* lines = new QVBoxLayout(frame);
  lines->setSpacing(2);
  QHBoxLayout* line = nullptr;
  int lineNumber = -1;
  int part = 0;
  for (const texts::NotePart& p : texts::kHelpNote) {
    if (p.line != lineNumber) {
      if (line) line->addStretch();
      line = new QHBoxLayout;
      line->setSpacing(4);
      lines->addLayout(line);
      lineNumber = p.line;
    }
    auto* label = new QLabel(toQString(p.text), frame);
    label->setObjectName(QStringLiteral("Label_help%1").arg(++part));
    // The frame's caption is red; each part sets its own colour, plain parts the usual text colour.
    paint(label, p.colour == texts::NoteColour::Green ? green()
                 : p.colour == texts::NoteColour::Red ? red()
                                                      : parent->palette().color(QPalette::WindowText));
    line->addWidget(label);
  }
  if (line) line->addStretch();
  frame->setVisible(false);
  return frame;
}

}  // namespace tarnafal::entry::successive
