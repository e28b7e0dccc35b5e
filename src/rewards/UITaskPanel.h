#pragma once
// The daily task panel: the rows of today's tasks, or a note when every one is claimed.

#include <vector>

#include "ui/UIPanel.h"

namespace fv {
class GameObject;
}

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

  std::vector<Task*> taskList;
  fv::GameObject* noTask = nullptr;

 private:
  // Stacks the shown rows and returns how many there are.
  int PlaceRows();
};

}  // namespace flint
