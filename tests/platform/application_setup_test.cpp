// The application's set-up: captions with access keys drawn whole, and Qt's own dialogs in Arabic.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTranslator>
#include <functional>
#include <vector>

#include "platform/application_setup.hpp"

using namespace tarnafal::platform;

namespace {

bool isArabic(const QString& text) {
  for (QChar c : text) {
    if (c.unicode() >= 0x0600 && c.unicode() <= 0x06FF) return true;
  }
  return false;
}

QImage drawn(QWidget& widget) {
  widget.setFixedSize(180, 40);
  widget.show();
  return widget.grab().toImage();
}

}  // namespace

TEST(InterfaceStyle, ACaptionWithAnAccessKeyIsDrawnAsTheWholeCaptionIsAndKeepsItsAccessKey) {
  EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_UnderlineShortcut), 0);
  struct Case {
    const char* kind;
    std::function<QAbstractButton*(const QString&)> make;
  };
  const Case kinds[] = {
      {"push button", [](const QString& t) { return new QPushButton(t); }},
      {"radio button", [](const QString& t) { return new QRadioButton(t); }},
      {"check box", [](const QString& t) { return new QCheckBox(t); }},
  };
  const QString captions[] = {QStringLiteral("&خزن"), QStringLiteral("ت&عديل"), QStringLiteral("&حذف"),
                              QStringLiteral("ال&قائمة الرئيسية")};
  for (const Case& kind : kinds) {
    for (const QString& caption : captions) {
      SCOPED_TRACE(std::string(kind.kind) + " " + caption.toStdString());
      std::unique_ptr<QAbstractButton> withKey(kind.make(caption));
      std::unique_ptr<QAbstractButton> plain(kind.make(QString(caption).remove(QLatin1Char('&'))));
      // No underline and no break in the joining: pixel for pixel the caption without its key.
      EXPECT_EQ(drawn(*withKey), drawn(*plain));
    }
  }
  // The access key stays: Alt with the marked letter still presses the button.
  QPushButton save(QStringLiteral("&خزن"));
  EXPECT_EQ(save.shortcut(), QKeySequence(Qt::ALT | static_cast<Qt::Key>(QChar(u'خ').unicode())));
}

namespace {

// A desktop whose theme puts icons on the buttons of dialogs, as X11 desktops do (the offscreen
// platform of the tests does not).
class IconsOnDialogButtons : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

struct CaptionPlace {
  bool hasIcon = false;
  int inkFromLeft = 0;  // columns between the button's left edge and the caption's first ink
  int inkFromRight = 0;
};

// The buttons of a message box ("نعم", "لا", "موافق", "الغاء") as a dialog under `style` makes them.
std::vector<CaptionPlace> dialogButtons(QStyle* style) {
  QDialogButtonBox box;
  box.setLayoutDirection(Qt::RightToLeft);
  box.setStyle(style);
  box.setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Ok |
                         QDialogButtonBox::Cancel);
  const std::pair<QDialogButtonBox::StandardButton, const char*> captions[] = {{QDialogButtonBox::Yes, "نعم"},
                                                                               {QDialogButtonBox::No, "لا"},
                                                                               {QDialogButtonBox::Ok, "موافق"},
                                                                               {QDialogButtonBox::Cancel, "الغاء"}};
  for (const auto& [which, caption] : captions) box.button(which)->setText(QString::fromUtf8(caption));
  box.show();
  std::vector<CaptionPlace> places;
  for (const auto& [which, caption] : captions) {
    QPushButton* button = box.button(which);
    const QImage image = button->grab().toImage();
    const int face = qGray(image.pixel(image.width() / 2, 3));
    auto dark = [&](int x) {
      for (int y = image.height() / 4; y < image.height() * 3 / 4; ++y) {
        if (qGray(image.pixel(x, y)) < face - 80) return true;
      }
      return false;
    };
    CaptionPlace place;
    place.hasIcon = !button->icon().isNull();
    int first = -1;
    int last = -1;
    for (int x = 2; x < image.width() - 2; ++x) {
      if (!dark(x)) continue;
      if (first < 0) first = x;
      last = x;
    }
    place.inkFromLeft = first;
    place.inkFromRight = image.width() - 1 - last;
    places.push_back(place);
  }
  return places;
}

}  // namespace

TEST(InterfaceStyle, DialogButtonsCarryTheirCaptionAloneAndItFitsTheButton) {
  // On such a desktop Qt's own style puts the icon in, and the caption runs to the left edge.
  IconsOnDialogButtons desktop;
  const std::vector<CaptionPlace> withIcons = dialogButtons(&desktop);
  ASSERT_TRUE(withIcons.front().hasIcon);
  EXPECT_LE(withIcons.front().inkFromLeft, 4);

  InterfaceStyle style(new IconsOnDialogButtons);
  for (const CaptionPlace& place : dialogButtons(&style)) {
    EXPECT_FALSE(place.hasIcon);
    EXPECT_GT(place.inkFromLeft, 4);
    EXPECT_GT(place.inkFromRight, 4);
  }
}

TEST(QtArabic, QtsOwnDialogsSpeakArabicWhileTheCatalogueIsLoaded) {
  auto cancelCaption = [] {
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
  };
  auto fileDialogLabel = [] {
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    return dialog.labelText(QFileDialog::LookIn);
  };
  auto previewTitle = [] {
    QPrinter printer;
    QPrintPreviewDialog dialog(&printer);
    return dialog.windowTitle();
  };
  ASSERT_FALSE(isArabic(cancelCaption()));
  {
    std::unique_ptr<QTranslator> arabic = loadQtArabic();
    ASSERT_NE(arabic, nullptr) << "qtbase_ar from qt6-translations-l10n";
    EXPECT_TRUE(isArabic(cancelCaption())) << cancelCaption().toStdString();
    // The whole word, not the catalogue's bare imperative that reads as cut short.
    EXPECT_EQ(cancelCaption(), QStringLiteral("الغاء"));
    QPushButton plain(QCoreApplication::translate("QPlatformTheme", "&Cancel"));
    EXPECT_EQ(plain.text(), QStringLiteral("الغاء"));
    EXPECT_TRUE(isArabic(fileDialogLabel())) << fileDialogLabel().toStdString();
    EXPECT_TRUE(isArabic(previewTitle())) << previewTitle().toStdString();
  }
  // Gone with its translator: the next test finds Qt as it was.
  EXPECT_FALSE(isArabic(cancelCaption()));
}

TEST(QtArabic, AMissingCatalogueLoadsNothingAndStopsNothing) {
  EXPECT_EQ(loadQtArabic(QStringLiteral("/nonexistent/translations")), nullptr);
  QDialogButtonBox box(QDialogButtonBox::Cancel);
  EXPECT_FALSE(isArabic(box.button(QDialogButtonBox::Cancel)->text()));
}
