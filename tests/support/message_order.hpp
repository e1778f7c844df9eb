#pragma once
// A message as a message box draws it, and whether its paths and signed numbers read in their own
// order there. The message is laid out as the box lays it out (right to left, in the program's
// font, on one line or wrapped at a box's width), and the order is read off the glyphs where they
// are drawn, not off the characters of the text: a path's slash stands to the left of the name after
// it and to the right of the name before it, a number's minus sign to the left of its digits.
//
//   EXPECT_EQ(drawnOutOfOrder(message), std::vector<std::string>{}) << message;
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QGlyphRun>
#include <QLabel>
#include <QMessageBox>
#include <QRectF>
#include <QString>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialogs.hpp"
#include "platform/testing/modal.hpp"

namespace tarnafal::test_support {

// `message` laid out right to left as a message box lays it out: on one line as wide as it needs,
// or wrapped at `width`.
inline std::unique_ptr<QTextLayout> laidOutAsABox(const QString& message, qreal width = 10000, bool wrapped = false) {
  auto layout = std::make_unique<QTextLayout>(message, QApplication::font());
  QTextOption option(Qt::AlignRight);
  option.setTextDirection(Qt::RightToLeft);
  if (wrapped) option.setWrapMode(QTextOption::WordWrap);
  layout->setTextOption(option);
  layout->beginLayout();
  for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
    line.setLineWidth(width);
    if (!wrapped) break;
  }
  layout->endLayout();
  return layout;
}

// Where the glyphs of the characters `from` .. `from + length` of a laid-out message are drawn; the
// characters that draw nothing (marks, isolates, joiners) left out.
inline QRectF drawnBox(const QTextLayout& layout, int from, int length) {
  QRectF box;
  for (int at = from; at < from + length; ++at) {
    for (const QGlyphRun& run : layout.glyphRuns(at, 1)) {
      if (run.boundingRect().width() > 0) box |= run.boundingRect();
    }
  }
  return box;
}

namespace message_order {

inline bool drawsNothing(QChar c) { return c.category() == QChar::Other_Format; }

// The character before `at` that draws something, or a blank at the message's start.
inline QChar drawnBefore(const QString& text, int at) {
  for (int i = at - 1; i >= 0; --i) {
    if (!drawsNothing(text[i])) return text[i];
  }
  return u' ';
}

// The first character from `at` on that draws something; its place, or the text's end.
inline int nextDrawn(const QString& text, int at) {
  while (at < text.size() && drawsNothing(text[at])) ++at;
  return at;
}

inline bool isDigit(QChar c) { return c.isDigit(); }
// A character of a path's name: anything but a slash, a blank that breaks the line and the end of
// the left-to-right run the path stands in.
inline bool inName(QChar c) { return c != u'/' && c != u' ' && c != u'\n' && c != QChar(0x2069); }

// The end of the name that begins at `at`.
inline int nameEnd(const QString& text, int at) {
  while (at < text.size() && (drawsNothing(text[at]) || inName(text[at]))) {
    if (text[at] == QChar(0x2069)) break;
    ++at;
  }
  return at;
}

// A fault `what` when the characters `left` .. `left + leftLength` and `right` .. `right + rightLength`
// are not drawn on one line, or the first are not drawn to the left of the second.
inline void checkLeftOf(const QTextLayout& layout, int left, int leftLength, int right, int rightLength,
                        const std::string& what, std::vector<std::string>& faults) {
  const int line = layout.lineForTextPosition(left).lineNumber();
  if (layout.lineForTextPosition(left + leftLength - 1).lineNumber() != line ||
      layout.lineForTextPosition(right).lineNumber() != line ||
      layout.lineForTextPosition(right + rightLength - 1).lineNumber() != line) {
    faults.push_back(what + " (on two lines)");
    return;
  }
  const QRectF a = drawnBox(layout, left, leftLength);
  const QRectF b = drawnBox(layout, right, rightLength);
  if (a.isEmpty() || b.isEmpty() || a.right() > b.left() + 0.5) faults.push_back(what);
}

// `text` is what `layout` lays out (a message box's paragraph: the text of a block of its label).
inline void checkLayout(const QTextLayout& layout, const QString& text, const std::string& how,
                        std::vector<std::string>& faults) {
  for (int at = 0; at < text.size(); ++at) {
    const QChar c = text[at];
    if ((c == u'-' || c == QChar(0x2212)) && !drawnBefore(text, at).isLetterOrNumber()) {
      const int digits = nextDrawn(text, at + 1);
      if (digits >= text.size() || !isDigit(text[digits])) continue;
      int end = digits;
      while (end < text.size() && (isDigit(text[end]) || text[end] == u'.')) ++end;
      checkLeftOf(layout, at, 1, digits, end - digits,
                  how + ": the sign of " + text.mid(at, end - at).toStdString() + " is not left of its digits", faults);
    } else if (c == u'/') {
      const int name = nextDrawn(text, at + 1);
      const int after = nameEnd(text, name);
      const std::string slash = how + ": the slash before \"" + text.mid(name, after - name).toStdString() + "\"";
      if (after > name)
        checkLeftOf(layout, at, 1, name, after - name, slash + " is not left of the name after it", faults);
      // The name before it, back to the slash before that or the start of the path.
      int before = at;
      while (before > 0 && (drawsNothing(text[before - 1]) || inName(text[before - 1]))) --before;
      if (before > 0 && text[before - 1] == u'/' && before < at) {
        checkLeftOf(layout, before, at - before, at, 1, slash + " is not right of the name before it", faults);
      }
    }
  }
}

}  // namespace message_order

// Each path slash and each minus sign of `message` that a message box draws out of its order, on one
// line and wrapped at the widths of a wide and of the narrowest box; nothing when all read in order.
// Each line of the message (parted by a line break) is a paragraph of its own, as in the box.
inline std::vector<std::string> drawnOutOfOrder(const QString& message) {
  std::vector<std::string> faults;
  for (const QString& paragraph : message.split(u'\n')) {
    message_order::checkLayout(*laidOutAsABox(paragraph), paragraph, "on one line", faults);
    for (const qreal width : {420.0, 120.0}) {
      message_order::checkLayout(*laidOutAsABox(paragraph, width, true), paragraph,
                                 "wrapped at " + std::to_string(static_cast<int>(width)), faults);
    }
  }
  return faults;
}

// Each path slash and each minus sign that the program's own message box, shown with `message`,
// draws out of its order: read off the box's label as the box has laid it out, at the width the box
// took. The box is closed once read.
inline std::vector<std::string> shownOutOfOrder(const QString& message) {
  std::vector<std::string> faults;
  auto watch = platform::testing::onNextModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    QLabel* label = box ? box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr;
    QTextDocument* document = label ? label->findChild<QTextDocument*>() : nullptr;
    if (document == nullptr) {
      faults.push_back("no message box with a laid-out text");
    } else {
      static_cast<void>(QTest::qWaitForWindowExposed(box));
      document->documentLayout()->documentSize();
      for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        message_order::checkLayout(*block.layout(), block.text(), "in the box", faults);
      }
    }
    modal->close();
  });
  platform::QtDialogs().message(message, platform::BoxIcon::Critical, platform::BoxButtons::Ok, {},
                                platform::BoxDefault::First);
  if (!watch->acted) faults.push_back("no box shown");
  return faults;
}

}  // namespace tarnafal::test_support
