#include "platform/window_buttons.hpp"

#include <QBoxLayout>
#include <QPushButton>
#include <memory>

#include "data/program_files.hpp"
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

void connectWindowButtons(FixedWindow* window, const WindowButtons& buttons, WindowButtonTargets targets) {
  const auto to = std::make_shared<WindowButtonTargets>(std::move(targets));
  QObject::connect(buttons.minimise, &QPushButton::clicked, window,
                   [window, to] { WindowProtocol::minimise(window, to->solving, to->returnKind); });
  QObject::connect(buttons.mainMenu, &QPushButton::clicked, window, [to] {
    if (to->mayLeave && !to->mayLeave(Leaving::ToMainMenu)) return;
    ProgramEnd::toMainMenu(toQString(data::programSettings(to->programDir).valueOr("companion/program", "")));
  });
  QObject::connect(buttons.endProgram, &QPushButton::clicked, window, [to] {
    if (to->mayLeave && !to->mayLeave(Leaving::ToEndOfProgram)) return;
    ProgramEnd::endInOrder(to->db);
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
