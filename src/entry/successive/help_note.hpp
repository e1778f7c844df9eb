#pragma once
// The note shown beside the relation list (Frame_help): every relation is the heir's relation to the
// deceased of his block, never to another heir. Its parts keep their colours.
class QGroupBox;
class QWidget;

namespace tarnafal::entry::successive {

QGroupBox* makeHelpNote(QWidget* parent);

}  // namespace tarnafal::entry::successive
