#pragma once
// The daily task panel: the rows of today's tasks, or a note when every one is claimed.

#include <vector>

#include "ui/UIPanel.h"

namespace fv {
class GameObject;
class Text;
}  // namespace fv

namespace flint {

class Task;

class UITaskPanel : public UIPanel {
 public:
  const char* TypeName() const override { return "UITaskPanel"; }
  void OnEnable() override;
  void LateUpdate() override;

  void Active();
  void UnActive();
  // Shows the note exactly when no row is shown.
  void ShowNoTask();

  // Rows stack downwards from the top of their list in sibling order, this far apart.
  static constexpr float kRowSpacing = 205.0f;
  static constexpr float kFirstRowY = -100.0f;
  // The window's height with its rows, and with the note alone: a picture, the note and when
  // the tasks come back need no full-height parchment.
  static constexpr float kFullHeight = 1480.0f;
  static constexpr float kEmptyHeight = 840.0f;

  std::vector<Task*> taskList;
  fv::GameObject* noTask = nullptr;
  // "New tasks in 7h 12m", under the note.
  fv::Text* backText = nullptr;

 private:
  // Stacks the shown rows and returns how many there are.
  int PlaceRows();
  // The note, the window's height and the time till tomorrow's tasks, for a list that is empty
  // or not.
  void ShowEmpty(bool empty);
  // The seconds until the tasks come back (local midnight), as last written.
  double shownBack_ = -1;
};

}  // namespace flint
