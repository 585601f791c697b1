// The camera size keeps the design area visible: Both fits the width on screens narrower than the design
// and the height on wider ones; an unchanged screen shape is not applied again unless asked.
#include "gimmicks/CameraSizeUpdater.h"
#include "platform/core/Screen.h"
#include "tests/gimmicks/GimmickTest.h"

using gimmick_test::GimmickTest;
using Base = CameraSizeUpdater::BaseType;

namespace {
CameraSizeUpdater* Sized(mw::Camera*& camera, Base base) {
  mw::GameObject* o = mw::SceneManager::CreateObject("Cam");
  o->SetActive(false);
  camera = o->AddComponent<mw::Camera>();
  auto* updater = o->AddComponent<CameraSizeUpdater>();
  updater->_baseType = base;
  o->SetActive(true);  // wakes: sizes the camera
  return updater;
}
}  // namespace

TEST_F(GimmickTest, CameraSizeUpdaterFitsTheDesignToTheScreen) {
  struct Case {
    int width, height;
    Base base;
    float size;
  };
  const Case cases[] = {
      {1080, 1920, Base::Both, 11.378f},  // narrower than the design: width fit
      {1536, 2048, Base::Both, 9.6f},     // wider: height fit
      {1280, 1920, Base::Both, 9.6f},     // the design itself
      {1080, 1920, Base::Height, 9.6f},  {1536, 2048, Base::Width, 8.533f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    SetUp();
    mw::Screen::SetSize(c.width, c.height);
    mw::Camera* camera = nullptr;
    Sized(camera, c.base);
    EXPECT_NEAR(camera->orthographic_size, c.size, 1e-3);
  }
  mw::Screen::Reset();
}

TEST_F(GimmickTest, CameraSizeUpdaterReappliesOnlyANewShapeOrWhenAsked) {
  mw::Screen::SetSize(1080, 1920);
  mw::Camera* camera = nullptr;
  CameraSizeUpdater* updater = Sized(camera, Base::Both);
  camera->orthographic_size = 5;
  Frames(2);
  updater->UpdateOrthographicSize();
  EXPECT_EQ(camera->orthographic_size, 5);  // same shape: left alone
  updater->OnValidate();
  EXPECT_NEAR(camera->orthographic_size, 11.378f, 1e-3);

  mw::Screen::SetSize(1536, 2048);
  Frames(2);
  EXPECT_NEAR(camera->orthographic_size, 11.378f, 1e-3);  // not watching every frame
  updater->_isAlwaysUpdate = true;
  Frames(1);
  EXPECT_NEAR(camera->orthographic_size, 9.6f, 1e-3);
  mw::Screen::Reset();
}
