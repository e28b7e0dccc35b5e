#pragma once
// Where a daily task stands today.

namespace flint {

// Stored as its integer value inside a task's record text.
enum class TaskStatus { Uncompleted = 0, Completed = 1, Received = 2 };

}  // namespace flint
