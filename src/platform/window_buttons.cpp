#include "platform/window_buttons.hpp"

#include <QBoxLayout>
#include <QPushButton>
#include <memory>

#include "data/program_files.hpp"
#include "platform/dialogs.hpp"
#include "platform/program_end.hpp"
#include "platform/push_button.hpp"
#include "platform/qt_text.hpp"

namespace tarnafal::platform {

QBoxLayout* WindowButtons::addRowTo(QBoxLayout* layout) const {
  auto* row = new QHBoxLayout;
  layout->addLayout(row);
  row->addWidget(endProgram);
  row->addWidget(mainMenu);
  row->addWidget(minimise);
  row->addStretch();
  return row;
}

namespace {
enum class WayOut { Stays, Leaves, LeavesWithoutTheCase };

// Whether the window may be left for `where`. A case in hand that cannot be kept, because the
// database refuses to write it, never keeps the user in the window: that it is lost, and why, is
// told once, and the way out goes on.
WayOut wayOut(const WindowButtonTargets& to, Leaving where) {
  if (!to.mayLeave) return WayOut::Leaves;
  try {
    return to.mayLeave(where) ? WayOut::Leaves : WayOut::Stays;
  } catch (const data::DatabaseError& e) {
    const char* lost = where == Leaving::ToMainMenu ? to.lost.onMainMenu : to.lost.onEnd;
    Dialogs::instance().message(toQString(lost) + toQString(e.userMessage()), BoxIcon::Critical);
    return WayOut::LeavesWithoutTheCase;
  }
}
}  // namespace

void connectWindowButtons(FixedWindow* window, const WindowButtons& buttons, WindowButtonTargets targets) {
  const auto to = std::make_shared<WindowButtonTargets>(std::move(targets));
  // A press on a button leaves the focus where it is: the box or grid the user was in does not write
  // what it holds on the way (a write the database refused there would be told while the mouse is
  // down, and the click would never reach the button). The leaving check keeps the case instead, and
  // tells once what it could not keep. Tab still reaches the buttons.
  for (QPushButton* button : {buttons.minimise, buttons.mainMenu, buttons.endProgram}) {
    button->setFocusPolicy(Qt::TabFocus);
  }
  QObject::connect(buttons.minimise, &QPushButton::clicked, window,
                   [window, to] { WindowProtocol::minimise(window, to->solving, to->returnKind); });
  QObject::connect(buttons.mainMenu, &QPushButton::clicked, window, [to] {
    if (wayOut(*to, Leaving::ToMainMenu) == WayOut::Stays) return;
    ProgramEnd::toMainMenu(toQString(data::programSettings(to->programDir).valueOr("companion/program", "")));
  });
  QObject::connect(buttons.endProgram, &QPushButton::clicked, window, [to] {
    const WayOut way = wayOut(*to, Leaving::ToEndOfProgram);
    if (way == WayOut::Stays) return;
    // A database that could not keep the case will not take the end's own writes either, and the
    // user was told already.
    ProgramEnd::endInOrder(
        to->db, way == WayOut::LeavesWithoutTheCase ? ProgramEnd::Failure::AlreadyTold : ProgramEnd::Failure::Tell);
  });
}

WindowButtons makeWindowButtons(FixedWindow* window, const WindowButtonNames& names, WindowButtonTargets targets) {
  WindowButtons buttons;
  buttons.minimise = makeButton(window, names.minimise, toQString(texts::kMinimise));
  buttons.mainMenu = makeButton(window, names.mainMenu, toQString(texts::kMainMenu));
  buttons.endProgram = makeButton(window, names.endProgram, toQString(texts::kEndProgram));
  connectWindowButtons(window, buttons, std::move(targets));
  return buttons;
}

}  // namespace tarnafal::platform
