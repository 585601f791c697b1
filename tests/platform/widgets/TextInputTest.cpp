// Text fields: a tap takes the focus, typing goes to the focused field within its length in characters,
// and submitting gives the focus up.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/widgets/TextInput.h"
#include "tests/platform/EmptyScene.h"

using namespace mw;

namespace {
// Two text fields, one above the other, that share the counters for change and submit events.
class TextInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    a_ = Field("A", 0);
    b_ = Field("B", 400);
  }
  void TearDown() override { Engine::Shutdown(); }
  // Builds a field 400 by 100 centred at the given height. Scene y grows upwards and screen y
  // downwards, so A at 0 is tapped at 960 and B at 400 is tapped at 960 - 400 = 560.
  TextInput* Field(const std::string& name, float y) {
    GameObject* o = SceneManager::CreateObject(name);
    o->SetLayer(Layer::UI);
    o->localPosition = {0, y, 0};
    o->AddComponent<BoxCollider2D>()->size = {400, 100};
    auto* t = o->AddComponent<TextInput>();
    t->on_change.AddListener("changes", [this] { ++changes_; });
    t->on_submit.AddListener("submits", [this] { ++submits_; });
    return t;
  }
  void Tap(Vec2 at) {
    Input::QueuePointerDown(at);
    Input::QueuePointerUp(at);
    for (int i = 0; i < 3; ++i) Engine::Tick(1.0f / 60);
  }
  TextInput* a_ = nullptr;
  TextInput* b_ = nullptr;
  int changes_ = 0, submits_ = 0;
};
}  // namespace

TEST_F(TextInputTest, TapFocusesAndTypingGoesToTheFocusedField) {
  EXPECT_FALSE(TextInput::Type("x"));  // nothing focused: nothing typed
  Tap({640, 960});
  EXPECT_EQ(TextInput::Focused(), a_);
  EXPECT_TRUE(TextInput::Type("ab"));
  Tap({640, 560});
  EXPECT_EQ(TextInput::Focused(), b_);
  EXPECT_FALSE(a_->focused);
  TextInput::Type("c");
  EXPECT_EQ(a_->value, "ab");
  EXPECT_EQ(b_->value, "c");
  // One event for each Type call that changed something, not for each character: "ab" and "c" make
  // two.
  EXPECT_EQ(changes_, 2);

  b_->Submit();
  EXPECT_EQ(submits_, 1);
  EXPECT_EQ(TextInput::Focused(), nullptr);

  a_->Focus();
  a_->gameObject()->SetActive(false);  // a hidden field loses the focus
  EXPECT_EQ(TextInput::Focused(), nullptr);
  EXPECT_FALSE(TextInput::Type("z"));
}

// The limit counts characters, not bytes. With a maximum of 4, "ab" leaves room for two of the
// three-byte characters, so the value holds 4 characters in 8 bytes.
TEST_F(TextInputTest, LengthCountsCharactersAndNeverSplitsOne) {
  a_->max_length = 4;
  a_->Focus();
  TextInput::Type("ab");
  TextInput::Type("\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e");  // three characters, only two fit
  EXPECT_EQ(a_->value, "ab\xe6\x97\xa5\xe6\x9c\xac");
  int before = changes_;
  TextInput::Type("x");  // full: no change, no event
  EXPECT_EQ(changes_, before);
  // Removes a whole character, all three bytes of it.
  a_->Backspace();
  EXPECT_EQ(a_->value, "ab\xe6\x97\xa5");
  a_->Clear();
  a_->Clear();
  EXPECT_EQ(a_->value, "");
  // Backspace and the first Clear each raise an event; the second Clear finds the field already
  // empty and raises none.
  EXPECT_EQ(changes_, before + 2);
}
