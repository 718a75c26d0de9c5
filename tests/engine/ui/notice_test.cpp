// The program's own notice line: drawn over everything while it lasts, gone after.
#include "engine/ui/ui_module.h"
#include "ui_fixture.h"

namespace testing_ui {
namespace {

using NoticeTest = UiTest;

TEST_F(NoticeTest, ANoticeIsDrawnForItsTimeAndThenDropped) {
    engine::UiModule ui(true);
    engine::DrawList2D& list = engine::DrawList2D::Frame();
    list.Clear();
    ui.Render();
    const size_t without = list.vertices().size();

    ui.ShowNotice("Settings cannot be saved", 1.0);
    list.Clear();
    ui.Render();
    // A band behind the text and one quad per letter (the spaces take none).
    EXPECT_GE(list.vertices().size(), without + 4 * (1 + 22)) << "nothing drawn";

    Frames(61);
    list.Clear();
    ui.Render();
    EXPECT_EQ(list.vertices().size(), without);
    EXPECT_TRUE(ui.notice().empty());
}

}  // namespace
}  // namespace testing_ui
