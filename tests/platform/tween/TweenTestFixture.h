#pragma once
// A scene with one object, a clean tween service and a frame driver for tween tests.

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenService.h"

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fv::Engine::Reset();
    fv::SceneManager::Register("T", [](fv::Scene& s) { s.CreateObject("Box"); });
    fv::SceneManager::LoadScene("T");
    box = fv::SceneManager::Find("Box");
    fv::TweenService::Install();
  }
  void TearDown() override { fv::Engine::Reset(); }
  // Runs whole 1/60 s frames through the engine.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) fv::Engine::Step(fv::Engine::kHeadlessFrameSeconds);
  }
  fv::GameObject* box = nullptr;
};
