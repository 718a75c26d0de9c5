// Links open only as https: pages or mailto: letters, and only as one plain address.
#include "engine/platform/url_opener.h"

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

TEST(UrlOpener, WithoutADesktopAcceptedLinksAreRecordedAndRefusedOnesAreNot) {
    engine::UrlOpener::ClearOpened();
    EXPECT_TRUE(engine::UrlOpener::Open("https://kestrune.example/videos"));
    EXPECT_FALSE(engine::UrlOpener::Open("ftp://kestrune.example"));
    EXPECT_EQ(engine::UrlOpener::opened(), std::vector<std::string>{"https://kestrune.example/videos"});
}

}  // namespace
