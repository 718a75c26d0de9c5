// Immediate-mode drawing for OnGUI and the 2D list under it: top-left coordinates, the drawing
// colour and its reset each frame, batching by texture and clip rectangles.
#include "fixture.h"

#include "engine/render/draw_list_2d.h"
#include "engine/render/gui.h"
#include "engine/render/mesh.h"
#include "engine/window/screen.h"
#include "engine/render/texture.h"

namespace testing_render {
namespace {

using engine::Color;
using engine::DrawList2D;
using engine::GUI;
using engine::Rect;

// Two quads share the first command, the third starts one for its texture and the fourth another
// for its clip. Each visible quad adds two triangles, six vertices, so four of them make 24.
TEST(DrawList2D, QuadsShareACommandWhileTextureAndClipStay) {
    DrawList2D list;
    engine::Texture other(2, 2);
    list.AddQuad(Rect{0, 0, 10, 10}, nullptr, Color::White());
    list.AddQuad(Rect{10, 0, 10, 10}, nullptr, Color::White());
    list.AddQuad(Rect{20, 0, 10, 10}, &other, Color::White());
    list.PushClip({0, 0, 50, 50});
    // The overlap of 0 to 50 and 40 to 140 is 40 to 50 on both axes, hence the expected clip {40,
    // 40, 10, 10}. The quad added under it lies wholly outside, yet it is still recorded: the list
    // does not drop quads by their clip.
    list.PushClip({40, 40, 100, 100});  // nested clips intersect
    list.AddQuad(Rect{0, 0, 10, 10}, &other, Color::White());
    list.PopClip();
    list.PopClip();
    list.AddQuad(Rect{0, 0, 10, 10}, &other, Color::Clear());  // invisible: skipped
    ASSERT_EQ(list.commands().size(), 3u);
    EXPECT_EQ(list.commands()[0].count, 12u);
    // A null texture is stored as the shared white one, so plain coloured quads batch together
    // like textured ones.
    EXPECT_EQ(list.commands()[0].texture, engine::Texture::White());
    EXPECT_EQ(list.commands()[1].texture, &other);
    ASSERT_TRUE(list.commands()[2].clip.has_value());
    EXPECT_EQ(*list.commands()[2].clip, (Rect{40, 40, 10, 10}));
    EXPECT_EQ(list.vertices().size(), 24u);
}

class GuiTest : public RenderTest {
  protected:
    void SetUp() override {
        StartHeadless();
        LoadScene("[]");
        engine::Screen::SetSize(800, 600);
    }
};

TEST_F(GuiTest, DrawTextureCountsFromTheTopLeftAndTakesTheDrawingColour) {
    // A frame is run first and the shared list cleared after it, so that the six vertices counted
    // below come from this one call.
    Frames(1);
    DrawList2D& list = DrawList2D::Frame();
    list.Clear();
    GUI::color = {1, 0, 0, 0.5f};
    // The drawing colour multiplies the call's own colour channel by channel: {1, 0, 0, 0.5} times
    // {1, 1, 0.5, 1} gives the {1, 0, 0, 0.5} expected below.
    GUI::DrawTexture(Rect{10, 20, 100, 50}, nullptr, {1, 1, 0.5f, 1});
    ASSERT_EQ(list.vertices().size(), 6u);
    float minY = 1e9f, maxY = -1e9f, minX = 1e9f;
    for (const auto& v : list.vertices()) {
        minY = std::min(minY, v.y);
        maxY = std::max(maxY, v.y);
        minX = std::min(minX, v.x);
    }
    EXPECT_FLOAT_EQ(minX, 10);
    // The list counts y from the bottom. On the 600 high screen the top edge at 20 becomes 580,
    // and the bottom edge at 20 + 50 = 70 becomes 530.
    EXPECT_FLOAT_EQ(maxY, 600 - 20);
    EXPECT_FLOAT_EQ(minY, 600 - 70);
    EXPECT_EQ(list.vertices()[0].color, engine::PackColor({1, 0, 0, 0.5f}));
    // The next frame starts white and with an empty list.
    Frames(1);
    EXPECT_EQ(GUI::color, Color::White());
    EXPECT_TRUE(list.vertices().empty());
}

}  // namespace
}  // namespace testing_render
