#pragma once
// The text console of the solving windows, without any drawing: a page of lines on which items are
// placed at character columns (counted from 1). The solver and the case run print through it;
// a console view draws it right to left.
//
//  - text prints at the current column as it stands, on one line: a name stored before the rule for
//    names keeps no line break nor any control character there (cleanName of core/text.hpp);
//  - a number prints with one blank before it (a minus sign in its place when negative) and one after;
//  - spc(n) prints n blanks; tab(n) moves to column n, or to column n of the next line when the line
//    is already past it;
//  - zone() moves to the start of the next print zone; zones start every 14 columns (1, 15, 29, ...);
//  - a print statement ends its line unless its last item is a zone step.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

namespace tarnafal {

class Console {
 public:
  static constexpr int kZoneWidth = 14;

  // One piece of text placed on a line; columns count code points.
  struct Segment {
    int column = 1;
    std::string text;
  };

  // Items of a print statement.
  struct Spc {
    int count;
  };
  struct Tab {
    int column;
  };
  struct Zone {};
  using Item = std::variant<std::string, const char*, double, long long, int, Spc, Tab, Zone>;

  Console();
  virtual ~Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // One print statement: its items in order; the line ends unless the last item is a zone step.
  // A statement without items prints an empty line.
  void print(std::initializer_list<Item> items);
  void print(const std::vector<Item>& items);

  // Erase everything and start again at the top line, column 1.
  void clear();

  // A page break of a long listing: the page hook runs first (the successive-deaths run waits for
  // the user there), then the console is cleared.
  void pageBreak();
  void setPageHook(std::function<void()> hook) { pageHook_ = std::move(hook); }

  // Called after every change, so a view can repaint.
  void setChangedHook(std::function<void()> hook) { changedHook_ = std::move(hook); }

  // The lines printed since the last clear, each as its segments.
  const std::vector<std::vector<Segment>>& lines() const { return lines_; }
  // A line as plain text, blanks filling the columns between its segments.
  std::string lineText(std::size_t line) const;
  std::size_t lineCount() const { return lines_.size(); }
  // The current print position (line index from 0, column from 1).
  std::size_t currentLine() const { return line_; }
  int currentColumn() const { return column_; }

  // How a number prints: " 24 ", "-3 ", " 2.5 ".
  static std::string formatNumber(double value);

 private:
  void apply(const Item& item);
  void putText(const std::string& text);
  void newLine();
  void changed();

  std::vector<std::vector<Segment>> lines_;
  std::size_t line_ = 0;
  int column_ = 1;
  std::function<void()> pageHook_;
  std::function<void()> changedHook_;
};

}  // namespace tarnafal
