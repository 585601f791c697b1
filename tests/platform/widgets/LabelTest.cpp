// Labels with the packaged fonts: a fixed layout under a reveal, growing and shrinking text, font
// fallback, and the field values a scene file may give.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/LoadError.h"
#include "platform/core/SceneManager.h"
#include "platform/widgets/Anchor.h"
#include "platform/widgets/FontLibrary.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TweenAlpha.h"

using namespace mw;

namespace {
// A single label, 300 wide at font size 28, in a fresh scene. Each test picks its own overflow
// mode and text.
class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Starts from a stopped engine, whatever ran earlier in the same process.
    Engine::Shutdown();
    SceneManager::SetBuilder([](const std::string& name) { return std::make_unique<Scene>(name); });
    SceneManager::LoadSceneNow("L");
    GameObject* o = SceneManager::CreateObject("text");
    o->SetLayer(Layer::UI);
    label = o->AddComponent<Label>();
    label->width = 300;
    label->font_size = 28;
  }
  void TearDown() override { Engine::Shutdown(); }
  Label* label = nullptr;
};
}  // namespace

// While text is revealed letter by letter, the layout must be that of the whole text. Otherwise a
// word could start on one line and jump to the next as it grows, and the label's height would
// change with it.
TEST_F(LabelTest, RevealDrawsFromTheWholeTextsLayout) {
  ASSERT_TRUE(FontLibrary::Shared().usable()) << "the packaged font list names no installed font";
  label->overflow = Label::Overflow::ResizeHeight;
  label->text = "The [ff0000]kitchen[-] door is locked, but the key might be somewhere in this room.";
  // Kept as a copy, so the layouts made in the loop can't change what they are compared with.
  const TextLayoutResult full = label->layout();
  // Read after layout(), which under ResizeHeight also sets the label's height.
  float height = label->height;
  // With a single line there would be no wrapping for the reveal to disturb.
  ASSERT_GT(full.lines.size(), 1u);
  EXPECT_FLOAT_EQ(height, full.height);
  // From nothing shown to everything shown, with stops inside the text.
  for (int shown : {0, 1, 12, 40, full.char_count}) {
    label->visible_chars = shown;
    label->UpdateLayout();
    const TextLayoutResult& now = label->layout();
    ASSERT_EQ(now.glyphs.size(), full.glyphs.size());
    for (size_t i = 0; i < full.glyphs.size(); ++i) {
      EXPECT_EQ(now.glyphs[i].line, full.glyphs[i].line);
      EXPECT_FLOAT_EQ(now.glyphs[i].x, full.glyphs[i].x);
    }
    EXPECT_FLOAT_EQ(label->height, height);
  }
  EXPECT_EQ(label->CharacterCount(), static_cast<int>(label->DisplayedText().size()));
}

TEST_F(LabelTest, HeightFollowsTheTextAndShrinkFitsTheBox) {
  label->overflow = Label::Overflow::ResizeHeight;
  label->text = "one line";
  label->UpdateLayout();
  float one = label->height;
  EXPECT_GT(one, 0);
  label->text = "first\nsecond\nthird";
  label->UpdateLayout();
  EXPECT_NEAR(label->height, 3 * one, 0.5);
  label->spacing_y = 10;
  label->UpdateLayout();
  // Spacing goes between lines only: three lines have two gaps, so 2 x 10 = 20 is added.
  EXPECT_NEAR(label->height, 3 * one + 20, 0.5);
  label->text = "";
  label->UpdateLayout();
  EXPECT_NEAR(label->height, one, 0.5);  // an empty label keeps one line

  label->overflow = Label::Overflow::Shrink;
  label->spacing_y = 0;
  label->height = 80;
  label->text = "A long description of an item that will never fit into two lines of this label at its size.";
  // Shrink lowers the size used for layout until the text fits the 300 by 80 box. No UpdateLayout
  // is needed first, as the getters take in the new text themselves.
  EXPECT_LT(label->layoutFontSize(), 28);
  EXPECT_LE(label->layout().height, 80.5f);
  label->text = "short";
  // The shrunken size is not kept: short text goes back to the full 28.
  EXPECT_EQ(label->layoutFontSize(), 28);
}

TEST_F(LabelTest, CharactersNoFontHasFallBackAndAMissingListStillMeasures) {
  FontLibrary& fonts = FontLibrary::Shared();
  ASSERT_TRUE(fonts.usable());
  // FontFor gives a position in the font list, so 0 is the first font and 1 the fallback after it.
  EXPECT_EQ(fonts.FontFor(U'A'), 0);
  ASSERT_EQ(fonts.FontNames().size(), 2u);
  EXPECT_EQ(fonts.FontFor(U'\u3042'), 1);  // あ comes from the CJK font
  EXPECT_GT(fonts.Advance(U'\u3042', 28), 20);

  // glyphs are rendered white on any renderer, here a software one with no window
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* sw = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sw, nullptr);
  FontLibrary::Glyph g = fonts.GlyphFor(sw, U'W', 40);
  EXPECT_NE(g.texture, nullptr);
  EXPECT_GT(g.width, 10);
  EXPECT_EQ(fonts.GlyphFor(sw, U'W', 40).texture, g.texture);  // cached
  // Cached glyph textures belong to this renderer and die with it, so the library must drop them
  // first. The surface goes last because the renderer draws into it.
  fonts.ForgetRenderer(sw);
  SDL_DestroyRenderer(sw);
  SDL_FreeSurface(surface);

  // A separate library, so the failed loads leave the shared one alone.
  FontLibrary lonely;
  EXPECT_FALSE(lonely.Load(::testing::TempDir() + "/no_such_fonts.yaml"));
  EXPECT_FALSE(lonely.usable());
  // Without any font the measurements are still positive, so text can be laid out even though it
  // can't be drawn.
  EXPECT_GT(lonely.Advance(U'a', 20), 0);
  EXPECT_GT(lonely.LineHeight(20), 20);
  std::string list = ::testing::TempDir() + "/fonts_missing.yaml";
  // The list itself is readable, but neither file it names exists, and that must fail as well. The
  // temporary stream closes here, before Load reads the file.
  std::ofstream(list) << "fonts:\n  - name: Gone\n    files: [gone.ttf, /nowhere/gone.ttf]\n";
  EXPECT_FALSE(lonely.Load(list));
}

TEST_F(LabelTest, NamedValuesInSceneFilesAreCheckedAtLoad) {
  // Find below only knows types that have been registered.
  Label::Register();
  Anchor::Register();
  TweenAlpha::Register();
  struct Case {
    const char* type;
    const char* field;
    const char* yaml;
    bool ok;
  } cases[] = {
      {"Label", "overflow", "resize_height", true}, {"Label", "overflow", "shrink", true},
      {"Label", "overflow", "grow", false},         {"Anchor", "side", "top_left", true},
      {"Anchor", "side", "upper", false},           {"TweenAlpha", "style", "ping_pong", true},
      {"TweenAlpha", "style", "[1]", false},
  };
  for (const Case& c : cases) {
    const TypeInfo* t = TypeRegistry::Find(c.type);
    ASSERT_NE(t, nullptr) << c.type;
    auto it = t->fields.find(c.field);
    ASSERT_NE(it, t->fields.end()) << c.field;
    // The reader is called directly on a fresh component, with no scene loaded around it.
    std::unique_ptr<Component> comp = t->create();
    LoadContext ctx;
    ctx.file = "scene.yaml";
    YAML::Node n = YAML::Load(c.yaml);
    if (c.ok) {
      EXPECT_NO_THROW(it->second.read(*comp, n, ctx)) << c.yaml;
    } else {
      try {
        it->second.read(*comp, n, ctx);
        // Reached only if read did not throw, which would mean a bad value slipped through.
        ADD_FAILURE() << c.yaml << " was accepted";
      } catch (const LoadError& e) {
        // The message must let the writer of a scene find the mistake: it names the file and says
        // what was expected.
        EXPECT_NE(std::string(e.what()).find("scene.yaml"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("expected"), std::string::npos) << e.what();
      }
    }
  }
}

TEST_F(LabelTest, ANewColourReachesTheGlyphsButMarkupColoursStay) {
  label->text = "plain [ff0000]red[-]";
  label->color = {1, 1, 1, 1};
  // Lays the text out once in white, so the next colour has to reach a layout that already exists.
  label->UpdateLayout();
  label->color = {0, 0, 1, 1};
  label->UpdateLayout();
  const TextLayoutResult& l = label->layout();
  ASSERT_FALSE(l.glyphs.empty());
  EXPECT_EQ(l.glyphs.front().color.r, 0);  // "p" follows the label's colour
  EXPECT_EQ(l.glyphs.front().color.b, 1);
  EXPECT_EQ(l.glyphs.back().color.r, 1);  // "d" keeps its own red
  EXPECT_EQ(l.glyphs.back().color.b, 0);
}
