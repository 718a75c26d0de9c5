// Links open only as https: pages or mailto: letters, and only as one plain address.
#include "engine/platform/url_opener.h"

#include "engine/platform/clipboard.h"
#include "engine/platform/desktop_services.h"

#include <gtest/gtest.h>

namespace {

TEST(UrlOpener, OnlyHttpsAndMailtoAddressesWithoutSpacesAreOpened) {
    struct Case {
        const char* url;
        bool allowed;
    };
    for (const Case c : {Case{"https://kestrune.example/rate", true},
                         Case{"mailto:support@kestrune.example?subject=A%20B", true},
                         Case{"http://kestrune.example", false}, Case{"file:///etc/passwd", false},
                         Case{"javascript:alert(1)", false}, Case{"https://", false}, Case{"", false},
                         Case{"https://a.example/x y", false}, Case{"https://a.example/\n--flag", false},
                         Case{"HTTPS://a.example", false}, Case{"xdg-open https://a.example", false}})
        EXPECT_EQ(engine::UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
}

// Runs with no desktop set, so Open succeeds by recording the link. The record is static and
// outlives a test, which is why it is cleared first.
TEST(UrlOpener, WithoutADesktopAcceptedLinksAreRecordedAndRefusedOnesAreNot) {
    engine::UrlOpener::ClearOpened();
    EXPECT_TRUE(engine::UrlOpener::Open("https://kestrune.example/videos"));
    EXPECT_FALSE(engine::UrlOpener::Open("ftp://kestrune.example"));
    EXPECT_EQ(engine::UrlOpener::opened(), std::vector<std::string>{"https://kestrune.example/videos"});
}

// A desktop that takes links and refuses the clipboard, as a window's would on a bad day.
std::vector<std::string> gHanded;
// A desktop function answers nullptr for success and a message for failure, so this one accepts
// every link and RefuseText below refuses every text.
const char* TakeUrl(const std::string& url) {
    gHanded.push_back(url);
    return nullptr;
}
const char* RefuseText(const std::string&) {
    return "clipboard owned by another program";
}

TEST(UrlOpener, WithADesktopAcceptedLinksGoToItAndARefusedClipboardIsReported) {
    const engine::DesktopServices desktop{RefuseText, TakeUrl};
    engine::DesktopServices::SetCurrent(&desktop);
    gHanded.clear();
    EXPECT_TRUE(engine::UrlOpener::Open("mailto:support@kestrune.example"));
    EXPECT_FALSE(engine::UrlOpener::Open("file:///etc/passwd"));
    EXPECT_FALSE(engine::Clipboard::SetText("code 1234"));
    // SetCurrent was given the address of a local, so it must be withdrawn before the test
    // returns. The checks above are EXPECTs, which carry on after a failure, so this line is still
    // reached.
    engine::DesktopServices::SetCurrent(nullptr);
    EXPECT_EQ(gHanded, std::vector<std::string>{"mailto:support@kestrune.example"});
    EXPECT_EQ(engine::Clipboard::lastText(), "code 1234");  // still kept for the run
    EXPECT_TRUE(engine::Clipboard::SetText("no desktop"));
}

}  // namespace
