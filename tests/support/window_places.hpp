#pragma once
// Where a window and its controls stand, to show that a fixed window keeps its size and every
// control its place whatever the data it shows: the same window opened over an empty database and
// over the largest data it can hold must give the same places.
#include <gtest/gtest.h>

#include <QRect>
#include <QString>
#include <QWidget>
#include <map>
#include <string>

#include "data/database.hpp"

namespace tarnafal::test_support {

struct WindowPlaces {
  QSize window;  // the whole window, its frame included
  // Every shown control with a name of its own, by name, in the window's coordinates.
  std::map<QString, QRect> controls;
};

inline WindowPlaces placesOf(QWidget* window) {
  WindowPlaces places{window->frameGeometry().size(), {}};
  for (QWidget* w : window->findChildren<QWidget*>()) {
    const QString name = w->objectName();
    if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) || !w->isVisibleTo(window)) continue;
    places.controls.emplace(name, QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
  }
  return places;
}

inline std::string describe(const QRect& r) {
  return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height());
}

// The window of `full` has the fixed size and the size of `empty`, and each control of `empty`
// stands in `full` where it stood, with its size.
inline void expectSamePlaces(const WindowPlaces& empty, const WindowPlaces& full, const std::string& what) {
  EXPECT_EQ(empty.window, QSize(1024, 768)) << what;
  EXPECT_EQ(full.window, QSize(1024, 768)) << what;
  EXPECT_GT(empty.controls.size(), 3u) << what;
  for (const auto& [name, place] : empty.controls) {
    const auto found = full.controls.find(name);
    if (found == full.controls.end()) continue;  // a control the data hides (a list, a frame)
    EXPECT_EQ(found->second, place) << what << ": " << name.toStdString() << " at " << describe(found->second)
                                    << " instead of " << describe(place);
  }
}

// A name as long as a user may give: several names of forebears one after another.
inline std::string longName(int n) {
  std::string name = "عبد الرحمن بن محمد بن عبد الله بن ابراهيم بن اسماعيل بن يوسف ال" + std::to_string(n);
  return name + " الهاشمي القرشي";
}

// The pick lists of the entry windows at their fullest: many preparers and addressees, each with a
// long name.
inline void fillPickLists(data::Database& db, int count) {
  for (int i = 1; i <= count; ++i) {
    db.exec("INSERT OR IGNORE INTO DATA_ENTRY_NAME (DATA_ENTRY_NAME) VALUES (?)", {"المعد " + longName(i)});
    db.exec("INSERT OR IGNORE INTO ADRESS_ENTRY_NAME (ADRESS_ENTRY_NAME) VALUES (?)",
            {"محكمة الاحوال الشخصية في " + longName(i)});
    db.exec("INSERT OR IGNORE INTO currency_name (currency_name) VALUES (?)", {"عملة " + longName(i)});
  }
}

}  // namespace tarnafal::test_support
